/*
 * Puts the C runtime's descriptors behind stdin, stdout and stderr into untranslated binary mode.
 */
#include "tools/calc-replay/binary_streams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace orvane::replay {

void UseBinaryStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace orvane::replay

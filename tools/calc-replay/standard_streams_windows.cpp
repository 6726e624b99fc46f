#include "tools/calc-replay/standard_streams.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>

namespace orvane::replay {
namespace {

// The errors of a pipe whose far end has been closed, or is being closed.
bool IsPipeWithoutReader(unsigned long error) {
  return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED;
}

}  // namespace

// Windows has no SIGPIPE: a write to a pipe without a reader fails already.
void PrepareStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// Wine gives a program started without a standard output a handle all the
// same: what tells is whether the system knows it, asked by a write of no
// bytes. A full disk or a pipe without a reader fails at the first line.
bool HasStandardOutput() {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (output == nullptr || output == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  return WriteFile(output, "", 0, &written, nullptr) != FALSE || GetLastError() != ERROR_INVALID_HANDLE;
}

// The C library gives a pipe without a reader errno EINVAL, as it gives
// other faults; the system's own error tells them apart.
bool WriteFoundNoReader() { return errno == EPIPE || IsPipeWithoutReader(_doserrno); }

}  // namespace orvane::replay

#include "tools/calc-replay/binary_streams.h"

namespace orvane::replay {

// POSIX streams have no text mode: they carry bytes as they are already.
void UseBinaryStreams() {}

}  // namespace orvane::replay

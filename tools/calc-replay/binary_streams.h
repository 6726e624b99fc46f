#pragma once

namespace orvane::replay {

// Makes standard input and output carry bytes as they are, so that every
// system reads the same keys and prints the same lines: no CR LF for LF, no
// end of input at a Ctrl+Z byte.
void UseBinaryStreams();

}  // namespace orvane::replay

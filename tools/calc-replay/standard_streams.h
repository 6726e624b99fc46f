#pragma once

namespace orvane::replay {

// Makes standard input and output carry bytes as they are, so that every
// system reads the same keys and prints the same lines: no CR LF for LF, no
// end of input at a Ctrl+Z byte. A write to a pipe whose reader has gone
// then fails on every system, as it does on Windows, where POSIX would end
// the program by a signal.
void PrepareStandardStreams();

// Whether the program was given a standard output that takes writes at all,
// so that a run with no line to print fails without one as well.
[[nodiscard]] bool HasStandardOutput();

// Whether the write that has just failed found the reader of its pipe gone;
// asked at once, while the system still holds the cause.
[[nodiscard]] bool WriteFoundNoReader();

}  // namespace orvane::replay

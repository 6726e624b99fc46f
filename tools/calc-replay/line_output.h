#pragma once

#include <cstdio>
#include <string_view>

namespace orvane::replay {

// Lines written to a stream, each handed on as soon as it is whole, so that
// whoever reads them sees a key's line at once. The first write that fails
// ends the output: the lines after it are dropped, and the failure is kept
// for the program to report.
class LineOutput {
 public:
  explicit LineOutput(std::FILE* stream) : stream_(stream) {}
  LineOutput(const LineOutput&) = delete;
  LineOutput& operator=(const LineOutput&) = delete;

  void Print(std::string_view line);
  // Flushes and closes the stream: what the system could not write until
  // now fails here, and counts as any other failed write.
  void Close();

  [[nodiscard]] bool Failed() const { return error_ != 0; }
  // The errno of the first failure, or 0.
  [[nodiscard]] int Error() const { return error_; }
  // Whether that failure was a pipe whose reader had stopped reading.
  [[nodiscard]] bool ReaderGone() const { return readerGone_; }

 private:
  void KeepFailure();

  std::FILE* stream_;
  int error_ = 0;
  bool readerGone_ = false;
};

}  // namespace orvane::replay

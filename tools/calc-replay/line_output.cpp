/*
 * Writes and flushes line by line; errno is cleared before each attempt, so that KeepFailure reads
 * that attempt's own cause, and keeps the first.
 */
#include "tools/calc-replay/line_output.h"

#include "tools/calc-replay/standard_streams.h"

#include <cerrno>

namespace orvane::replay {

void LineOutput::KeepFailure() {
  if (error_ != 0) return;
  readerGone_ = WriteFoundNoReader();
  // A stream may fail without the system naming a cause.
  error_ = errno != 0 ? errno : EIO;
}

void LineOutput::Print(std::string_view line) {
  if (stream_ == nullptr || Failed()) return;
  errno = 0;
  const bool written = std::fwrite(line.data(), 1, line.size(), stream_) == line.size() &&
                       std::fputc('\n', stream_) != EOF && std::fflush(stream_) == 0;
  if (!written) KeepFailure();
}

void LineOutput::Close() {
  if (stream_ == nullptr) return;
  errno = 0;
  if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0) KeepFailure();
  errno = 0;
  if (std::fclose(stream_) != 0) KeepFailure();
  // Even a failed fclose ends the stream's use: null makes a later Print or second Close do
  // nothing.
  stream_ = nullptr;
}

}  // namespace orvane::replay

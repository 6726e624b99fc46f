#include "tools/calc-replay/key_reader.h"

#include <cerrno>

namespace orvane::replay {
namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

}  // namespace

int KeyReader::Read() {
  errno = 0;
  const int c = std::getc(input_);
  // A stream may fail without the system naming a cause.
  if (c == EOF && std::ferror(input_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
  return c;
}

int KeyReader::Get() {
  if (readAhead_.empty()) return Read();
  const int c = static_cast<unsigned char>(readAhead_.front());
  readAhead_.erase(0, 1);
  return c;
}

// Reads no further than the mark's first byte that differs, so that a pipe
// is never waited on for more than the mark.
void KeyReader::SkipByteOrderMark() {
  for (const unsigned char expected : kByteOrderMark) {
    const int c = Read();
    if (c == EOF) return;
    readAhead_ += static_cast<char>(c);
    if (c != expected) return;
  }
  readAhead_.clear();
}

// Byte by byte through stdio, which hands on what a pipe holds as soon as it
// arrives: a person or a program can type a key and see its line at once.
std::optional<KeyReader::Word> KeyReader::Next() {
  if (atStart_) {
    atStart_ = false;
    SkipByteOrderMark();
  }
  int c = Get();
  while (IsSpace(c)) c = Get();
  if (c == EOF) return std::nullopt;

  Word word;
  while (c != EOF && !IsSpace(c)) {
    if (word.text.size() < kLongestKept) {
      word.text += static_cast<char>(c);
    } else {
      // No key is this long: the caller gives up on it, so read no further.
      word.cut = true;
      break;
    }
    c = Get();
  }
  return word;
}

}  // namespace orvane::replay

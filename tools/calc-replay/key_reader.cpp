#include "key_reader.h"

namespace orvane::replay {
namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

int KeyReader::Get() {
  if (at_ == size_) {
    size_ = std::fread(buffer_, 1, sizeof buffer_, input_);
    at_ = 0;
    if (size_ == 0) return EOF;
  }
  return static_cast<unsigned char>(buffer_[at_++]);
}

std::optional<KeyReader::Word> KeyReader::Next() {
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

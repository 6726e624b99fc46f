#include "key_reader.h"

namespace orvane::replay {
namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

// Byte by byte through stdio, which hands on what a pipe holds as soon as it
// arrives: a person or a program can type a key and see its line at once.
std::optional<KeyReader::Word> KeyReader::Next() {
  int c = std::getc(input_);
  while (IsSpace(c)) c = std::getc(input_);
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
    c = std::getc(input_);
  }
  return word;
}

}  // namespace orvane::replay

#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace orvane::replay {

// Splits a stream into white-space separated words, holding at most a few
// bytes of each: no key name is longer, so a longer word is cut short and
// marked, whatever its length.
class KeyReader {
 public:
  static constexpr std::size_t kLongestKept = 32;

  explicit KeyReader(std::FILE* input) : input_(input) {}

  struct Word {
    std::string text;   // the first kLongestKept bytes
    bool cut = false;   // the word went on beyond them
  };

  // The next word, or nothing at the end of the input.
  std::optional<Word> Next();

 private:
  int Get();

  std::FILE* input_;
  char buffer_[1 << 16];
  std::size_t size_ = 0;
  std::size_t at_ = 0;
};

}  // namespace orvane::replay

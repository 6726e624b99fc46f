#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace orvane::replay {

// Splits a stream into white-space separated words, holding at most a few
// bytes of each: no key name is longer, so a longer word is cut short and
// marked, whatever its length. A UTF-8 byte-order mark at the very start,
// which Windows editors write, is no part of the first word.
class KeyReader {
 public:
  static constexpr std::size_t kLongestKept = 32;

  explicit KeyReader(std::FILE* input) : input_(input) {}

  struct Word {
    std::string text;   // the first kLongestKept bytes
    bool cut = false;   // the word went on beyond them
  };

  // The next word, or nothing at the end of the input or once a read failed.
  std::optional<Word> Next();
  // The errno of the read that failed, or 0: the input then ended early.
  [[nodiscard]] int Error() const { return error_; }

 private:
  // The next byte, the ones read ahead at the start first.
  int Get();
  // The next byte from the stream, a failure kept.
  int Read();
  void SkipByteOrderMark();

  std::FILE* input_;
  int error_ = 0;
  bool atStart_ = true;
  std::string readAhead_;
};

}  // namespace orvane::replay

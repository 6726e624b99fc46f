/*
 * Decides whether a text has a form the readout may show, as the fuzz target checks after each key
 * press. Both tests walk the text from left to right with an index and accept it only if nothing
 * is left over. They are written apart from the conversion code, so they do not inherit its
 * mistakes.
 */
#include "fuzz/readout_forms.h"

#include <cstddef>

namespace orvane::fuzz {
namespace {

// Must equal the digit count that ToText rounds to, or valid results are reported as broken.
constexpr std::size_t kMostSignificantDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t DigitsAt(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - at;
}

}  // namespace

bool IsEntryText(std::string_view text, std::string_view separator) {
  std::size_t at = text.starts_with('-') ? 1 : 0;
  const std::size_t whole = DigitsAt(text, at);
  if (whole == 0) return false;
  at += whole;
  // The separator is compulsory here, even with no digits after it: "5." is an entry, "5" only a
  // result.
  if (!text.substr(at).starts_with(separator)) return false;
  at += separator.size();
  return at + DigitsAt(text, at) == text.size();
}

bool IsResultText(std::string_view text, std::string_view separator) {
  std::size_t at = text.starts_with('-') ? 1 : 0;
  const std::size_t whole = DigitsAt(text, at);
  if (whole == 0) return false;
  const std::string_view wholeDigits = text.substr(at, whole);
  at += whole;
  std::string_view fraction;
  if (text.substr(at).starts_with(separator)) {
    at += separator.size();
    fraction = text.substr(at, DigitsAt(text, at));
    if (fraction.empty() || fraction.back() == '0') return false;  // no trailing zeros
    at += fraction.size();
  }
  // Text left after the number can only be an exponent; the branch below refuses anything else.
  const bool exponentForm = at < text.size();
  if (exponentForm) {
    // d[Sddd]E±dd: one digit before the separator, two or more in the exponent.
    if (whole != 1 || wholeDigits == "0") return false;
    if (text.substr(at, 1) != "E" || at + 1 >= text.size() || (text[at + 1] != '+' && text[at + 1] != '-')) return false;
    at += 2;
    const std::size_t exponent = DigitsAt(text, at);
    if (exponent < 2 || at + exponent != text.size()) return false;
  } else if (whole > 1 && wholeDigits.front() == '0') {
    return false;
  }
  // Significant digits: everything after the leading zeros.
  std::size_t significant = 0;
  // Leading zeros do not count, so 0.00012 has two significant digits.
  bool started = false;
  for (const std::string_view part : {wholeDigits, fraction}) {
    for (const char c : part) {
      started = started || c != '0';
      if (started) ++significant;
    }
  }
  // All digits are zero: ToText writes plain "0" for both zeros, so "-0" is refused.
  if (significant == 0) return text == "0";
  if (!exponentForm && fraction.empty()) {
    // A plain whole number keeps its zeros but has at most 15 digits.
    return wholeDigits.size() <= kMostSignificantDigits;
  }
  return significant <= kMostSignificantDigits;
}

}  // namespace orvane::fuzz

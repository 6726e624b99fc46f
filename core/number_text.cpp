/*
 * Converts between readout texts and doubles in both directions, keeping no state: the caller
 * hands in the decimal separator on each call. A text is first checked against a strict grammar
 * and rewritten with "." before the double-conversion parser sees it, and a failure comes back as
 * a NumberFault. A double is turned into at most 15 digits and a point position, from which the
 * plain or exponent form is laid out. Because of that rounding, a shown result can differ slightly
 * from the double behind it.
 */
#include "core/number_text.h"

#include <double-conversion/double-to-string.h>
#include <double-conversion/string-to-double.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace orvane {
namespace {

// Hides binary noise: 0.1 + 0.2 is shown as 0.3.
constexpr int kSignificantDigits = 15;
// Results with a decimal exponent outside [-4, 14] are written in exponent form.
constexpr int kSmallestPlainExponent = -4;
// Plain form thus has at most 15 whole digits, so padding zeros never replace digits lost to
// rounding.
constexpr int kLargestPlainExponent = 14;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the readout grammar and rewrites the text with "." as separator, the
// only form the locale-independent parser takes.
bool ToParserText(std::string_view text, std::string_view separator, std::string& out) {
  out.clear();
  out.reserve(text.size());
  std::size_t i = 0;
  const auto takeDigits = [&] {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) out += text[i++];
    return i > start;
  };
  if (i < text.size() && text[i] == '-') out += text[i++];
  // At least one digit must follow the optional sign, so "-" and ".5" are refused.
  if (!takeDigits()) return false;
  // The digits after the separator may be missing, because a typed whole number ends in it, as in
  // "7.". An empty separator is skipped, as it would match everywhere.
  if (!separator.empty() && text.substr(i).starts_with(separator)) {
    i += separator.size();
    out += '.';
    takeDigits();
  }
  if (i < text.size() && text[i] == 'E') {
    out += text[i++];
    // The sign is required: "1E+05" passes, "1E5" does not.
    if (i == text.size() || (text[i] != '+' && text[i] != '-')) return false;
    out += text[i++];
    if (!takeDigits()) return false;
  }
  // Anything left over refuses the whole text, such as "1.5" while the separator is ",".
  return i == text.size();
}

Converted<double> TextToNumber(const std::string& text, std::string_view separator) {
  std::string plain;
  if (!ToParserText(text, separator, plain)) return {0.0, NumberFault::NotANumber};

  const double_conversion::StringToDoubleConverter parser(
      double_conversion::StringToDoubleConverter::NO_FLAGS, 0.0,
      std::numeric_limits<double>::quiet_NaN(), nullptr, nullptr);
  int processed = 0;
  const double value = parser.StringToDouble(plain.data(), static_cast<int>(plain.size()), &processed);
  if (static_cast<std::size_t>(processed) != plain.size() || std::isnan(value)) {
    return {0.0, NumberFault::NotANumber};
  }
  // "1E+400" ends here, whereas "1E-400" underflows to 0 without a fault.
  if (std::isinf(value)) return {0.0, NumberFault::OutOfRange};
  return {value, NumberFault::None};
}

void AppendExponent(std::string& out, int exponent) {
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
}

}  // namespace

std::string FormatZero(std::string_view pattern, std::string_view separator) {
  std::string text;
  for (const char c : pattern) {
    if (c == '.') {
      text += separator;
    } else {
      text += c;
    }
  }
  return text;
}

Converted<double> ToNumber(const CalcValue& value, std::string_view separator) {
  struct Reader {
    std::string_view separator;
    Converted<double> operator()(std::monostate) const { return {0.0}; }
    Converted<double> operator()(std::int16_t whole) const { return {static_cast<double>(whole)}; }
    Converted<double> operator()(double number) const { return {number}; }
    Converted<double> operator()(const std::string& text) const { return TextToNumber(text, separator); }
  };
  return std::visit(Reader{separator}, value);
}

std::string ToText(double value, std::string_view separator) {
  if (value == 0.0) return "0";  // negative zero shows as plain zero
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

  // The extra place holds the terminating null.
  char digits[kSignificantDigits + 1];
  bool negative = false;
  int length = 0;
  // Where the decimal point falls relative to the digits: 12.5 gives "125" with point 2, 0.05
  // gives "5" with point -1.
  int point = 0;
  // Precision mode rounds the exact binary value, so a decimal tie such as
  // 100000000000000.5 goes away from zero, unlike printf's round-half-even.
  double_conversion::DoubleToStringConverter::DoubleToAscii(
      value, double_conversion::DoubleToStringConverter::PRECISION, kSignificantDigits, digits,
      static_cast<int>(sizeof digits), &negative, &length, &point);
  while (length > 1 && digits[length - 1] == '0') --length;
  const std::string_view mantissa(digits, static_cast<std::size_t>(length));

  std::string text = negative ? "-" : "";
  // Taken after rounding, so 999999999999999.9 counts as 1E+15.
  const int exponent = point - 1;
  if (exponent < kSmallestPlainExponent || exponent > kLargestPlainExponent) {
    text += mantissa.front();
    if (mantissa.size() > 1) {
      text += separator;
      text += mantissa.substr(1);
    }
    AppendExponent(text, exponent);
  } else if (point <= 0) {
    text += '0';
    text += separator;
    // 0.05 has point -1 and gets one zero here; 0.5 has point 0 and gets none.
    text.append(static_cast<std::size_t>(-point), '0');
    text += mantissa;
  } else if (static_cast<std::size_t>(point) >= mantissa.size()) {
    text += mantissa;
    // 1200 arrives as "12" with point 4, so two zeros are added.
    text.append(static_cast<std::size_t>(point) - mantissa.size(), '0');
  } else {
    const auto whole = static_cast<std::size_t>(point);
    text += mantissa.substr(0, whole);
    text += separator;
    text += mantissa.substr(whole);
  }
  return text;
}

std::string ToText(const CalcValue& value, std::string_view separator) {
  struct Writer {
    std::string_view separator;
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(std::int16_t whole) const { return std::to_string(whole); }
    // Picks the double overload; without it the number would convert back to CalcValue and recurse
    // endlessly.
    std::string operator()(double number) const { return ToText(number, separator); }
    std::string operator()(const std::string& text) const { return text; }
  };
  return std::visit(Writer{separator}, value);
}

bool IsUsableSeparator(std::string_view separator) {
  if (separator.empty()) return false;
  for (const char c : separator) {
    // Where char is signed, bytes of a multi-byte UTF-8 separator are negative and would otherwise
    // fail the 0x20 test.
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'E' || byte <= 0x20) return false;
  }
  return true;
}

}  // namespace orvane

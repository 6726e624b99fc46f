#pragma once

#include "core/calc_value.h"

#include <string>
#include <string_view>

namespace orvane {

// Why a text could not be read as a number.
enum class NumberFault {
  None,
  NotANumber,  // not one of the readout forms, such as the lone "-"
  OutOfRange,  // a number whose magnitude rounds beyond the largest double
};

template <class T>
struct Converted {
  T value{};
  NumberFault fault = NumberFault::None;

  [[nodiscard]] bool ok() const { return fault == NumberFault::None; }
};

// Zero written with one of the entry patterns "0.", "-0." or ".": each "."
// becomes the decimal separator, everything else stands as it is.
[[nodiscard]] std::string FormatZero(std::string_view pattern, std::string_view separator);

// Reads a readout text: an optional "-", digits, optionally the separator and
// more digits, optionally "E", a sign and digits. Nothing reads as 0.
[[nodiscard]] Converted<double> ToNumber(const CalcValue& value, std::string_view separator);

// The readout text of a value. Texts pass through untouched; a double is
// rounded to 15 significant digits (exact ties away from zero) and written
// without trailing zeros, in exponent form below 1E-04 and from 1E+15 on.
[[nodiscard]] std::string ToText(const CalcValue& value, std::string_view separator);
[[nodiscard]] std::string ToText(double value, std::string_view separator);

// Whether a separator can stand in number texts without being mistaken for
// another part of them: not empty, and no digit, sign, "E", space or control
// character in it.
[[nodiscard]] bool IsUsableSeparator(std::string_view separator);

}  // namespace orvane

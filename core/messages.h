#pragma once

#include <string_view>

namespace orvane::messages {

inline constexpr std::string_view kTitle = "Calculator";
inline constexpr std::string_view kDivideByZero = "Can't divide by zero";
inline constexpr std::string_view kOverflow = "Overflow";
// A readout that no longer reads as a number, as after the user's locale
// changed its separator in the middle of a calculation.
inline constexpr std::string_view kInvalidNumber = "Invalid number";

}  // namespace orvane::messages

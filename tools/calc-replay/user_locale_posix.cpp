#include "tools/calc-replay/user_locale.h"

#include <locale>
#include <stdexcept>

namespace orvane::replay {
namespace {

std::string ToUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string SeparatorOfEnvironment() {
  try {
    // The wide facet, because some locales' separator is not one byte.
    const std::locale user("");
    const wchar_t point = std::use_facet<std::numpunct<wchar_t>>(user).decimal_point();
    return ToUtf8(static_cast<char32_t>(point));
  } catch (const std::runtime_error&) {
    return ".";
  }
}

}  // namespace

// Looked up once: the environment that names the locale is the program's own
// and does not change while it runs, and building a locale for every readout
// would cost more than the calculation.
std::string UserDecimalSeparator() {
  static const std::string separator = SeparatorOfEnvironment();
  return separator;
}

}  // namespace orvane::replay

#include "user_locale.h"

#include <windows.h>

namespace orvane::replay {

// Asked of the system at every call: the user may change the setting while
// the program runs, and mingw's C++ library knows no locale but "C".
std::string UserDecimalSeparator() {
  wchar_t wide[8] = {};
  const int wideLength = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, wide, 8);
  if (wideLength <= 1) return ".";
  char utf8[32] = {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, wideLength - 1, utf8, sizeof utf8, nullptr, nullptr);
  if (length <= 0) return ".";
  return std::string(utf8, static_cast<std::size_t>(length));
}

}  // namespace orvane::replay

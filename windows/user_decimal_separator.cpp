#include "windows/user_decimal_separator.h"

#include "windows/wide_text.h"

#include <windows.h>

#include <array>

namespace orvane::win {

std::string UserDecimalSeparator() {
  // LOCALE_SDECIMAL allows at most three characters and the terminator.
  std::array<wchar_t, 8> separator{};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator.data(),
                                     static_cast<int>(separator.size()));
  if (length <= 1) return ".";
  return Narrow(std::wstring_view(separator.data(), static_cast<std::size_t>(length - 1)));
}

}  // namespace orvane::win

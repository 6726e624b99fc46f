#pragma once

#include <string>
#include <string_view>

namespace orvane::win {

// The core speaks UTF-8; the W functions of Windows speak UTF-16.
[[nodiscard]] std::wstring Widen(std::string_view text);
[[nodiscard]] std::string Narrow(std::wstring_view text);

}  // namespace orvane::win

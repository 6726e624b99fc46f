#pragma once

#include <array>
#include <string_view>

namespace test {

// The keys by caption in the order Tab walks them from the first, which has
// the focus at start. Written out, not read from the layout table, so that a
// change to the table shows as a failing test on both windows.
inline constexpr std::array<std::string_view, 19> kTabOrder = {
    "7", "8", "9", "C", "CE", "4", "5", "6", "+", "-", "1", "2", "3", "X", "/", "0", ".", "=", "%",
};

}  // namespace test

#pragma once

#include <array>
#include <string_view>

// What the window is, as the window tests of both front ends expect it, in
// 96-dpi pixels. Written out, not read from the layout table, so that a
// change to the table shows as a failing test on both windows.
namespace test {

struct Extent {
  int width, height;
};

struct Place {
  int x, y;
};

// The rounded rectangle that shows, its corner ellipse and the client area beneath it.
inline constexpr Extent kOutline{171, 240};
inline constexpr Extent kCorner{46, 44};
inline constexpr Extent kClient{179, 267};
// Where the window opens on a screen with room for it.
inline constexpr Place kStartPlace{188, 166};

// The keys by caption in the order Tab walks them from the first, which has
// the focus at start.
inline constexpr std::array<std::string_view, 19> kTabOrder = {
    "7", "8", "9", "C", "CE", "4", "5", "6", "+", "-", "1", "2", "3", "X", "/", "0", ".", "=", "%",
};

}  // namespace test

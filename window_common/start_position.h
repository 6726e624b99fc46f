#pragma once

#include <cstddef>
#include <span>

namespace orvane::start {

// A rectangle on the desktop, in pixels; width and height are never negative.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Where a window first shows. The window has no title bar to pull it back by,
// and without a window manager only Esc ends it, so it must start where it
// can be seen: at its own place when that is wholly on one screen's usable
// area; otherwise moved just enough to be wholly on the screen that holds
// most of it, or on the primary screen when none holds any of it. A window
// larger than that screen keeps its top left corner on it.
// `screens` are the screens' usable areas (without panels or docks);
// `primary` indexes the primary one. With no screens the window stays.
[[nodiscard]] Point StartPosition(Rect window, std::span<const Rect> screens, std::size_t primary);

}  // namespace orvane::start

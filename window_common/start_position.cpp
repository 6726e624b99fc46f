#include "window_common/start_position.h"

#include <algorithm>
#include <cstdint>

namespace orvane::start {
namespace {

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

std::int64_t OverlapArea(const Rect& a, const Rect& b) {
  const std::int64_t width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const std::int64_t height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return width > 0 && height > 0 ? width * height : 0;
}

// The nearest start on [low, low + room) for a length; the low end wins when
// the length does not fit.
int Clamp(int start, int length, int low, int room) { return std::max(low, std::min(start, low + room - length)); }

}  // namespace

Point StartPosition(Rect window, std::span<const Rect> screens, std::size_t primary) {
  const Point own{window.x, window.y};
  if (screens.empty()) return own;
  for (const Rect& screen : screens) {
    if (Contains(screen, window)) return own;
  }
  // Of screens holding equal parts of the window, the first listed wins.
  std::size_t best = primary < screens.size() ? primary : 0;
  std::int64_t bestArea = 0;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const std::int64_t area = OverlapArea(screens[i], window);
    if (area > bestArea) {
      best = i;
      bestArea = area;
    }
  }
  const Rect& screen = screens[best];
  return {Clamp(window.x, window.width, screen.x, screen.width), Clamp(window.y, window.height, screen.y, screen.height)};
}

}  // namespace orvane::start

#include "window_common/outline.h"
#include "windows/monitor_start_position.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace orvane::win {
namespace {

// The shared rule is tested with every arrangement of screens in the
// window_common suite; here, that the window's outline is held to the work
// area Windows reports, the taskbar left out.
TEST(StartPosition, KeepsAVisiblePlaceAndMovesAnyOtherJustEnoughOntoTheWorkArea) {
  const RECT work = [] {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
  }();
  const SIZE size{outline::kWidth, outline::kHeight};
  const LONG w = size.cx, h = size.cy;
  struct Case {
    POINT wanted;
    POINT expected;
  };
  const std::vector<Case> cases = {
      {{188, 166}, {188, 166}},
      {{work.right - 100, 166}, {work.right - w, 166}},
      {{188, work.bottom - 10}, {188, work.bottom - h}},
      {{-500, -500}, {work.left, work.top}},
      {{work.right + 4000, work.bottom + 4000}, {work.right - w, work.bottom - h}},
  };
  for (const Case& c : cases) {
    const POINT start = VisibleStartPosition(c.wanted, size);
    EXPECT_EQ(start.x, c.expected.x) << "from " << c.wanted.x << ", " << c.wanted.y;
    EXPECT_EQ(start.y, c.expected.y) << "from " << c.wanted.x << ", " << c.wanted.y;
  }
}

}  // namespace
}  // namespace orvane::win

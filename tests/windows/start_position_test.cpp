#include "tests/window_common/design_facts.h"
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
  const SIZE size{::test::kOutline.width, ::test::kOutline.height};
  const LONG w = size.cx, h = size.cy;
  const LONG x = ::test::kStartPlace.x, y = ::test::kStartPlace.y;
  struct Case {
    POINT wanted;
    POINT expected;
  };
  const std::vector<Case> cases = {
      {{x, y}, {x, y}},
      {{work.right - 100, y}, {work.right - w, y}},
      {{x, work.bottom - 10}, {x, work.bottom - h}},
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

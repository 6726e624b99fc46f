#include "start_position.h"

#include <algorithm>

namespace orvane::win {
namespace {

// Moves [start, start + length) into [low, high) as little as possible; the
// low end wins when it does not fit.
LONG Kept(LONG start, LONG length, LONG low, LONG high) { return std::max(low, std::min(start, high - length)); }

}  // namespace

POINT VisibleStartPosition(POINT wanted, SIZE size) {
  const RECT wantedArea{wanted.x, wanted.y, wanted.x + size.cx, wanted.y + size.cy};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromRect(&wantedArea, MONITOR_DEFAULTTOPRIMARY), &monitor)) return wanted;
  const RECT& work = monitor.rcWork;
  return {Kept(wanted.x, size.cx, work.left, work.right), Kept(wanted.y, size.cy, work.top, work.bottom)};
}

}  // namespace orvane::win

/*
 * Gathers the work area of each monitor that Windows enumerates, notes which one is primary, and
 * passes both on with the wanted place and size to the shared start rule, whose answer is returned
 * as a POINT.
 */
#include "windows/monitor_start_position.h"

#include "window_common/start_position.h"

#include <cstddef>
#include <vector>

namespace orvane::win {
namespace {

struct Monitors {
  std::vector<start::Rect> workAreas;
  std::size_t primary = 0;
};

BOOL CALLBACK AddMonitor(HMONITOR handle, HDC /*dc*/, LPRECT /*clip*/, LPARAM context) {
  auto& monitors = *reinterpret_cast<Monitors*>(context);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(handle, &info)) {
    // Taken before the push, so it is the index of the entry about to be added: 2 when two areas
    // are already stored.
    if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0) monitors.primary = monitors.workAreas.size();
    const RECT& work = info.rcWork;
    monitors.workAreas.push_back({work.left, work.top, work.right - work.left, work.bottom - work.top});
  }
  return TRUE;
}

}  // namespace

POINT VisibleStartPosition(POINT wanted, SIZE size) {
  Monitors monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  const start::Point place =
      start::StartPosition({wanted.x, wanted.y, size.cx, size.cy}, monitors.workAreas, monitors.primary);
  return {place.x, place.y};
}

}  // namespace orvane::win

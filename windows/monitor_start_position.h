#pragma once

#include <windows.h>

namespace orvane::win {

// Where a window whose visible outline is `size` first shows: the shared
// start rule, fed with every monitor's work area (without the taskbar).
[[nodiscard]] POINT VisibleStartPosition(POINT wanted, SIZE size);

}  // namespace orvane::win

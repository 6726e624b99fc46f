#pragma once

#include <windows.h>

namespace orvane::win {

// Where a window of this size starts: at the wanted place if it is wholly on
// a monitor's work area there; otherwise moved just enough to be wholly on
// the monitor that holds most of it, or on the primary one if none does.
[[nodiscard]] POINT VisibleStartPosition(POINT wanted, SIZE size);

}  // namespace orvane::win

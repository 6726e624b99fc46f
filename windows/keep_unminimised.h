#pragma once

#include <windows.h>

namespace orvane::win {

// A box of the window's never stays minimised: the window has no taskbar
// button to bring it back, a window manager minimises the box's owner with
// it, and the owner waits for the box. Watches `box` from now until it is
// destroyed, and restores it whenever it has been minimised.
void KeepUnminimised(HWND box);

}  // namespace orvane::win

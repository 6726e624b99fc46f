#pragma once

#include <windows.h>

namespace orvane::win {

// A new region handle of the window's rounded outline; whoever takes it owns it.
[[nodiscard]] HRGN BuildWindowRegion();

}  // namespace orvane::win

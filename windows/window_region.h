#pragma once

#include <windows.h>

namespace orvane::win {

// A new region handle of the window's rounded outline at a density (each
// length of the 96-dpi outline scaled); whoever takes it owns it.
[[nodiscard]] HRGN BuildWindowRegion(UINT dpi);

}  // namespace orvane::win

#pragma once

#include <windows.h>

namespace orvane::win {

// A new font for the keys' captions at a density: the system's default face
// for controls, at its size scaled from the system's density to that one.
// Whoever takes it deletes it.
[[nodiscard]] HFONT CreateKeyFont(UINT dpi);

}  // namespace orvane::win

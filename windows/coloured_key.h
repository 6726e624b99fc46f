#pragma once

#include <windows.h>

namespace orvane::win {

// Draws an owner-drawn push button as a standard key with a face of one colour.
void DrawColouredKey(const DRAWITEMSTRUCT& item, COLORREF face);

}  // namespace orvane::win

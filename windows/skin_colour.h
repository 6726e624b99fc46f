/*
 * Packs a skin colour's three channels into the COLORREF GDI takes.
 */
#pragma once

#include "window_common/skin.h"

#include <windows.h>

namespace orvane::win {

[[nodiscard]] constexpr COLORREF ColourOf(skin::Colour colour) { return RGB(colour.red, colour.green, colour.blue); }

}  // namespace orvane::win

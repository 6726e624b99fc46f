/*
 * Turns a skin colour into an opaque QColor, usable in constants.
 */
#pragma once

#include "window_common/skin.h"

#include <QColor>

namespace orvane {

[[nodiscard]] constexpr QColor ColourOf(skin::Colour colour) { return {colour.red, colour.green, colour.blue}; }

}  // namespace orvane

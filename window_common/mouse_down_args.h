#pragma once

#include <cstdint>

// The values a mouse-down handler receives, whatever the toolkit reports.
namespace orvane::mouse {

// Button
inline constexpr std::int16_t kLeftButton = 1;
inline constexpr std::int16_t kRightButton = 2;
inline constexpr std::int16_t kMiddleButton = 4;

// Shift: the keys held during the press, one bit each.
inline constexpr std::int16_t kShiftMask = 1;
inline constexpr std::int16_t kCtrlMask = 2;
inline constexpr std::int16_t kAltMask = 4;

// X and Y are in twips, at the resolution the layout was drawn for.
inline constexpr float kTwipsPerPixel = 15.0F;

}  // namespace orvane::mouse

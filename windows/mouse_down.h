#pragma once

#include <windows.h>

#include <cstdint>

namespace orvane::win {

// A mouse-down as the handlers take it (values in mouse_down_args.h).
struct MouseDown {
  std::int16_t button;
  std::int16_t shift;
  float x;
  float y;
};

// The press that a button-down message reports; button 0 for other messages.
[[nodiscard]] MouseDown MouseDownOf(UINT message, WPARAM wParam, LPARAM lParam);

// Whether the left button is held down now, not when the message being
// handled was made: a tap may be over by the time its press is handled.
[[nodiscard]] bool IsLeftButtonStillDown();

}  // namespace orvane::win

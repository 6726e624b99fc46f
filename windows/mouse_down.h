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

}  // namespace orvane::win

#pragma once

#include <Qt>

#include <cstdint>

namespace orvane {

// A press as the mouse-down handlers take it (values in mouse_down_args.h):
// the button that went down, and the keys held with it.
[[nodiscard]] std::int16_t ButtonOf(Qt::MouseButton button);
[[nodiscard]] std::int16_t ShiftOf(Qt::KeyboardModifiers modifiers);

}  // namespace orvane

#pragma once

#include <cstdint>

class QMouseEvent;

namespace orvane {

// A mouse-down as the handlers take it (values in mouse_down_args.h): the
// button that went down, the keys held with it, and where, in twips.
struct MouseDown {
  std::int16_t button;
  std::int16_t shift;
  float x;
  float y;
};

[[nodiscard]] MouseDown MouseDownOf(const QMouseEvent& event);

}  // namespace orvane

#pragma once

#include "window_common/layout.h"
#include "window_common/outline.h"
#include "windows/dpi_scale.h"

#include <windows.h>

// The layout table's places at a density: the same window, with every
// length scaled from its 96-dpi value.
namespace orvane::win::scaled {

[[nodiscard]] inline RECT Key(const layout::Control& control, UINT dpi) {
  return ScaledRect(control.x, control.y, control.width, control.height, dpi);
}

[[nodiscard]] inline RECT Picture(UINT dpi) {
  return ScaledRect(layout::kPictureX, layout::kPictureY, layout::kPictureWidth, layout::kPictureHeight, dpi);
}

[[nodiscard]] inline RECT Readout(UINT dpi) {
  return ScaledRect(layout::kReadoutX, layout::kReadoutY, layout::kReadoutWidth, layout::kReadoutHeight, dpi);
}

[[nodiscard]] inline SIZE Client(UINT dpi) {
  return {Scaled(layout::kClientWidth, dpi), Scaled(layout::kClientHeight, dpi)};
}

// Where the window's outline stands at the design position.
[[nodiscard]] inline RECT Outline(UINT dpi) {
  return ScaledRect(layout::kFirstX, layout::kFirstY, outline::kWidth, outline::kHeight, dpi);
}

}  // namespace orvane::win::scaled

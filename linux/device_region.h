#pragma once

#include "window_common/outline.h"

#include <vector>

namespace orvane {

// The window's outline for a screen with the given device pixel ratio: the
// same rounded-rectangle rule applied to the window's size and corners in
// device pixels, so that a dense screen gets a smooth curve, not the 1x
// steps made larger. One span per device-pixel row.
std::vector<RowSpan> DeviceWindowRows(double devicePixelRatio);

}  // namespace orvane

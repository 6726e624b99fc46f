#pragma once

#include "window_common/outline.h"

class QRegion;

namespace orvane {

// The window's outline as the Qt window counts it: every one of its
// 171 x 240 pixels.
[[nodiscard]] QRegion BuildWindowRegion();

}  // namespace orvane

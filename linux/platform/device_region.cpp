#include "device_region.h"

#include <cmath>

namespace orvane {

std::vector<RowSpan> DeviceWindowRows(double devicePixelRatio) {
  // Qt rounds a window's device size the same way.
  auto device = [devicePixelRatio](int logical) {
    return static_cast<int>(std::lround(logical * devicePixelRatio));
  };
  return RoundedRectSpans(device(kRegionWidth), device(kRegionHeight), device(kCornerEllipseWidth),
                          device(kCornerEllipseHeight));
}

}  // namespace orvane

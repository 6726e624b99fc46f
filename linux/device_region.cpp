#include "linux/device_region.h"

#include <cmath>

namespace orvane {

std::vector<RowSpan> DeviceWindowRows(double devicePixelRatio) {
  // Qt rounds a window's device size the same way.
  auto device = [devicePixelRatio](int logical) {
    return static_cast<int>(std::lround(logical * devicePixelRatio));
  };
  return RoundedRectSpans(device(outline::kWidth), device(outline::kHeight), device(outline::kCornerWidth),
                          device(outline::kCornerHeight));
}

}  // namespace orvane

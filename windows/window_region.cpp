#include "window_region.h"

namespace orvane::win {

HRGN BuildWindowRegion() {
  HRGN dest = CreateRectRgn(0, 0, 0, 0);
  HRGN shape = CreateRoundRectRgn(0, 0, 171, 240, 46, 44);
  CombineRgn(dest, shape, shape, RGN_COPY);
  DeleteObject(shape);
  return dest;
}

}  // namespace orvane::win

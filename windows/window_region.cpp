#include "window_region.h"

#include "dpi_scale.h"

namespace orvane::win {

HRGN BuildWindowRegion(UINT dpi) {
  HRGN dest = CreateRectRgn(0, 0, 0, 0);
  HRGN shape =
      CreateRoundRectRgn(0, 0, Scaled(171, dpi), Scaled(240, dpi), Scaled(46, dpi), Scaled(44, dpi));
  CombineRgn(dest, shape, shape, RGN_COPY);
  DeleteObject(shape);
  return dest;
}

}  // namespace orvane::win

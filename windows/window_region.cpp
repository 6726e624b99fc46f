#include "windows/window_region.h"

#include "window_common/outline.h"
#include "windows/dpi_scale.h"

namespace orvane::win {

HRGN BuildWindowRegion(UINT dpi) {
  HRGN dest = CreateRectRgn(0, 0, 0, 0);
  // The call the window has always been cut by, which GDI makes one pixel
  // narrower and shorter than the outline's size.
  HRGN shape = CreateRoundRectRgn(0, 0, Scaled(outline::kWidth, dpi), Scaled(outline::kHeight, dpi),
                                  Scaled(outline::kCornerWidth, dpi), Scaled(outline::kCornerHeight, dpi));
  CombineRgn(dest, shape, shape, RGN_COPY);
  DeleteObject(shape);
  return dest;
}

}  // namespace orvane::win

/*
 * Builds the window's Qt region from the rounded outline's bands, one rectangle each.
 */
#include "linux/window_region.h"

#include <QList>
#include <QRect>
#include <QRegion>

namespace orvane {

QRegion BuildWindowRegion() {
  QList<QRect> rects;
  for (const RowBand& band :
       BandsOf(RoundedRectSpans(outline::kWidth, outline::kHeight, outline::kCornerWidth, outline::kCornerHeight))) {
    // The right edge is exclusive, so the difference is the full width.
    rects.append(QRect(band.left, band.top, band.right - band.left, band.height));
  }
  QRegion region;
  region.setRects(rects.constData(), static_cast<int>(rects.size()));
  return region;
}

}  // namespace orvane

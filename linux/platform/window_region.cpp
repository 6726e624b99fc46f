#include "window_region.h"

#include <QList>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cstdint>

namespace orvane {
namespace {

// For each height y above the centre of an ellipse with half axes a and b
// (0 <= y <= b), the widest x that the integer midpoint algorithm reaches on
// that row. The decision variables are kept four times their value so that
// the half-pixel midpoints stay in integers.
std::vector<int> QuadrantExtents(int a, int b) {
  std::vector<int> extent(static_cast<std::size_t>(b) + 1, 0);
  if (a <= 0 || b <= 0) return extent;
  const std::int64_t a2 = std::int64_t{a} * a;
  const std::int64_t b2 = std::int64_t{b} * b;
  std::int64_t x = 0;
  std::int64_t y = b;
  auto reach = [&] {
    auto& widest = extent[static_cast<std::size_t>(y)];
    widest = std::max(widest, static_cast<int>(x));
  };

  // Upper half of the quadrant, where the curve is flatter than 45 degrees:
  // x always steps, y steps when the midpoint below lies outside.
  std::int64_t d = 4 * b2 - 4 * a2 * b + a2;
  reach();
  while (a2 * (2 * y - 1) > 2 * b2 * (x + 1)) {
    if (d < 0) {
      d += 4 * b2 * (2 * x + 3);
    } else {
      d += 4 * b2 * (2 * x + 3) - 8 * a2 * (y - 1);
      --y;
    }
    ++x;
    reach();
  }

  // Lower half, steeper than 45 degrees: y always steps, x steps when the
  // midpoint beside lies inside.
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y > 0) {
    if (d > 0) {
      d += 4 * a2 * (3 - 2 * y);
    } else {
      d += 8 * b2 * (x + 1) + 4 * a2 * (3 - 2 * y);
      ++x;
    }
    --y;
    reach();
  }
  return extent;
}

}  // namespace

std::vector<RowSpan> RoundedRectSpans(int width, int height, int ellipseWidth, int ellipseHeight) {
  std::vector<RowSpan> rows(static_cast<std::size_t>(std::max(height, 0)), RowSpan{0, std::max(width, 0)});
  const int a = std::min(ellipseWidth, width) / 2;
  const int b = std::min(ellipseHeight, height) / 2;
  const std::vector<int> extent = QuadrantExtents(a, b);
  // Row r of the top corners lies b - r above the ellipse's centre; the
  // bottom corners mirror them.
  for (int r = 0; r < b; ++r) {
    const int inset = a - extent[static_cast<std::size_t>(b - r)];
    const RowSpan span{inset, width - inset};
    rows[static_cast<std::size_t>(r)] = span;
    rows[static_cast<std::size_t>(height - 1 - r)] = span;
  }
  return rows;
}

QRegion WindowRegionShape() {
  const std::vector<RowSpan> rows =
      RoundedRectSpans(kRegionWidth, kRegionHeight, kCornerEllipseWidth, kCornerEllipseHeight);
  // Rows with the same span become one band, which keeps the X shape short.
  QList<QRect> bands;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    const RowSpan& span = rows[static_cast<std::size_t>(y)];
    if (!bands.isEmpty() && bands.back().left() == span.left && bands.back().right() == span.right - 1 &&
        bands.back().bottom() == y - 1) {
      bands.back().setBottom(y);
    } else {
      bands.append(QRect(span.left, y, span.right - span.left, 1));
    }
  }
  QRegion region;
  region.setRects(bands.constData(), static_cast<int>(bands.size()));
  return region;
}

}  // namespace orvane

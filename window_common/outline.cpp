#include "window_common/outline.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane {
namespace {

// The leftmost pixel of each row of the upper half of an ellipse that fills
// the pixels 0..width-1 x 0..height-1, as GDI's regions draw it: an integer
// error walk along the outline (the rectangle form of Alois Zingl's ellipse
// rasterizer), which handles even and odd sizes alike. Its rows, not those of
// an exact ellipse or of the textbook midpoint walk, are what GDI gives: both
// of those differ from it by a pixel on some rows.
std::vector<int> UpperHalfInsets(int width, int height) {
  const int rows = (height + 1) / 2;
  std::vector<int> inset(static_cast<std::size_t>(rows), width);
  if (width <= 0 || height <= 0) return inset;
  const std::int64_t a = width - 1;
  const std::int64_t b = height - 1;
  // An even height has two middle rows, an odd one a single one.
  const std::int64_t twoMiddleRows = b & 1;
  std::int64_t dx = 4 * (1 - a) * b * b;
  std::int64_t dy = 4 * (twoMiddleRows + 1) * a * a;
  std::int64_t err = dx + dy + twoMiddleRows * a * a;
  // The walk starts at the left end of the middle rows and goes up (and, in
  // mirror, down) while it goes right, until it meets the other side.
  std::int64_t left = 0;
  std::int64_t right = a;
  std::int64_t upper = (b + 1) / 2 - twoMiddleRows;
  std::int64_t lower = (b + 1) / 2;
  auto reach = [&](std::int64_t x, std::int64_t y) {
    if (y < 0 || y >= rows) return;
    auto& row = inset[static_cast<std::size_t>(y)];
    row = std::min(row, static_cast<int>(std::max<std::int64_t>(x, 0)));
  };
  do {
    reach(left, upper);
    const std::int64_t e2 = 2 * err;
    if (e2 <= dy) {
      ++lower;
      --upper;
      dy += 8 * a * a;
      err += dy;
    }
    if (e2 >= dx || 2 * err > dy) {
      ++left;
      --right;
      dx += 8 * b * b;
      err += dx;
    }
  } while (left <= right);
  // A very flat ellipse stops before its tips; they continue the last column.
  while (lower - upper < b) {
    reach(left - 1, upper);
    ++lower;
    --upper;
  }
  return inset;
}

}  // namespace

std::vector<RowSpan> RoundedRectSpans(int width, int height, int ellipseWidth, int ellipseHeight) {
  std::vector<RowSpan> rows(static_cast<std::size_t>(std::max(height, 0)), RowSpan{0, std::max(width, 0)});
  const std::vector<int> insets = UpperHalfInsets(std::min(ellipseWidth, width), std::min(ellipseHeight, height));
  // The upper half of the ellipse rounds the top corners; the bottom corners
  // mirror them, the right ones the left.
  for (std::size_t r = 0; r < insets.size() && r < rows.size(); ++r) {
    const RowSpan span{insets[r], width - insets[r]};
    rows[r] = span;
    rows[rows.size() - 1 - r] = span;
  }
  return rows;
}

std::vector<RowBand> BandsOf(const std::vector<RowSpan>& rows) {
  std::vector<RowBand> bands;
  for (std::size_t y = 0; y < rows.size(); ++y) {
    const RowSpan& span = rows[y];
    if (span.right <= span.left) continue;
    const int top = static_cast<int>(y);
    if (!bands.empty() && bands.back().left == span.left && bands.back().right == span.right &&
        bands.back().top + bands.back().height == top) {
      ++bands.back().height;
    } else {
      bands.push_back({span.left, span.right, top, 1});
    }
  }
  return bands;
}

}  // namespace orvane

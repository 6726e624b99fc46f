#pragma once

#include <vector>

class QRegion;

namespace orvane {

// The pixels [left, right) of one row of a shape.
struct RowSpan {
  int left = 0;
  int right = 0;
  friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// Scan-converts a width x height rectangle whose corners are the quarters of
// an ellipse ellipseWidth x ellipseHeight into one span per pixel row, hard
// edged, the way GDI-style rounded-rectangle regions are built.
std::vector<RowSpan> RoundedRectSpans(int width, int height, int ellipseWidth, int ellipseHeight);

// The shape of the calculator's window: 171 x 240 px, corners 46 x 44.
inline constexpr int kRegionWidth = 171;
inline constexpr int kRegionHeight = 240;
inline constexpr int kCornerEllipseWidth = 46;
inline constexpr int kCornerEllipseHeight = 44;

QRegion WindowRegionShape();

}  // namespace orvane

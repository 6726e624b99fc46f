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

// One span per pixel row of a width x height rectangle whose corners are the
// quarters of an ellipse ellipseWidth x ellipseHeight pixels, hard edged,
// exactly as GDI builds a rounded-rectangle region. GDI's own calls name the
// rectangle one pixel larger each way: CreateRoundRectRgn(0, 0, width + 1,
// height + 1, ellipseWidth, ellipseHeight) gives these rows.
std::vector<RowSpan> RoundedRectSpans(int width, int height, int ellipseWidth, int ellipseHeight);

// Rows that follow one another with the same span, as one rectangle: a
// shape given in bands keeps the window system's request short.
struct RowBand {
  int left = 0;
  int right = 0;
  int top = 0;
  int height = 0;
};
std::vector<RowBand> BandsOf(const std::vector<RowSpan>& rows);

// The shape of the calculator's window: 171 x 240 px, corners 46 x 44.
inline constexpr int kRegionWidth = 171;
inline constexpr int kRegionHeight = 240;
inline constexpr int kCornerEllipseWidth = 46;
inline constexpr int kCornerEllipseHeight = 44;

QRegion WindowRegionShape();

}  // namespace orvane

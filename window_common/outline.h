#pragma once

#include <vector>

namespace orvane {

// The window's outline: 171 x 240 px, its corners the quarters of an ellipse
// 46 x 44 px, its rightmost column (x = 170) showing the window's own
// background beside the picture.
//
// The two windows read these four numbers in two ways, on purpose. The Win32
// window hands them to CreateRoundRectRgn(0, 0, 171, 240, 46, 44), the call
// the window has always been cut by; GDI leaves a region's right column and
// bottom row out of such a call, so its outline is 170 x 239 px and the
// column x = 170 lies outside it. The Qt window has no GDI call to keep: it
// counts the numbers as pixels, which are GDI's rows of
// CreateRoundRectRgn(0, 0, 172, 241, 46, 44), so that its outline is the
// 171 x 240 px the layout is drawn for, the column x = 170 among it. The
// start position is worked out for 171 x 240 in both.
namespace outline {
inline constexpr int kWidth = 171;
inline constexpr int kHeight = 240;
inline constexpr int kCornerWidth = 46;
inline constexpr int kCornerHeight = 44;
}  // namespace outline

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

}  // namespace orvane

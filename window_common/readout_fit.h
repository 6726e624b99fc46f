#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orvane::readout {

// The readout's font, in pixels at 96 dpi: 12 pt, and the smallest size that
// still reads well (about 8 pt).
inline constexpr int kNormalPixelSize = 16;
inline constexpr int kSmallestPixelSize = 11;
// U+2026, drawn before a number whose left end had to be cut.
inline constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// What the readout draws: the whole text at the largest size that fits, or,
// when even the smallest size is too narrow, the text's right end after an
// ellipsis, so that a cut is never silent.
struct Fit {
  std::string text;
  int pixelSize;
  [[nodiscard]] bool IsCut() const;
};

// The width in pixels of a text drawn in the readout's font at a pixel size;
// it grows with every character added to the text, by a pixel at least.
using MeasureText = std::function<int(std::string_view text, int pixelSize)>;

// The sizes the fit walks down through, from the normal to the smallest; a
// dense screen gives them more pixels each.
struct PixelSizes {
  int normal = kNormalPixelSize;
  int smallest = kSmallestPixelSize;
};

[[nodiscard]] Fit FitReadout(std::string_view text, int availableWidth, const MeasureText& measure,
                             PixelSizes sizes = {});

}  // namespace orvane::readout

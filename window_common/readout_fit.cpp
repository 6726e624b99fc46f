/*
 * Fits a text into a width by trying the font sizes from the largest down; only if the smallest is
 * still too wide are characters cut from the left.
 */
#include "window_common/readout_fit.h"

#include <cstddef>

namespace orvane::readout {
namespace {

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

// Drops one character (not one byte) from the front: a multi-byte decimal
// separator is never split.
std::string_view DropFirstCharacter(std::string_view text) {
  std::size_t next = 1;
  while (next < text.size() && IsContinuationByte(text[next])) ++next;
  return text.substr(next);
}

}  // namespace

bool Fit::IsCut() const { return text.starts_with(kEllipsis); }

Fit FitReadout(std::string_view text, int availableWidth, const MeasureText& measure, PixelSizes sizes) {
  for (int size = sizes.normal; size >= sizes.smallest; --size) {
    if (measure(text, size) <= availableWidth) return {std::string(text), size};
  }
  std::string_view kept = text;
  std::string shown;
  // The ellipsis takes room too, so one character goes before the first measurement: "12345" is
  // tried as "…2345", then "…345". If nothing fits, the ellipsis is returned alone, without a
  // check that it fits.
  do {
    kept = DropFirstCharacter(kept);
    shown = std::string(kEllipsis) + std::string(kept);
  } while (!kept.empty() && measure(shown, sizes.smallest) > availableWidth);
  return {shown, sizes.smallest};
}

}  // namespace orvane::readout

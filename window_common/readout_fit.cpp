#include "window_common/readout_fit.h"

#include <cstddef>
#include <vector>

namespace orvane::readout {
namespace {

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

// Where each of the text's last characters begins, the last one first: a
// cut there never splits a multi-byte decimal separator. Walks back over at
// most `most` characters, so a long text costs no more than a short one.
std::vector<std::size_t> LastCharacterStarts(std::string_view text, std::size_t most) {
  std::vector<std::size_t> starts;
  std::size_t start = text.size();
  while (start > 0 && starts.size() < most) {
    --start;
    while (start > 0 && IsContinuationByte(text[start])) --start;
    starts.push_back(start);
  }
  return starts;
}

}  // namespace

bool Fit::IsCut() const { return text.starts_with(kEllipsis); }

// Every width in the readout grows with each character added to the left,
// and no character is narrower than a pixel. So a text of more characters
// than the readout has pixels fits at no size and is never measured whole,
// and the longest right end that fits after the ellipsis is found by
// doubling the kept characters until they no longer fit, then halving the
// step: a fit measures about as much at a hundred thousand digits as at
// twenty, and never much more than it shows.
Fit FitReadout(std::string_view text, int availableWidth, const MeasureText& measure, PixelSizes sizes) {
  const std::size_t mostShown = availableWidth > 0 ? static_cast<std::size_t>(availableWidth) : 0;
  // One more than can ever be shown, to tell a text that is too long.
  const std::vector<std::size_t> starts = LastCharacterStarts(text, mostShown + 1);
  const bool mayFitWhole = starts.size() <= mostShown;
  if (mayFitWhole) {
    for (int size = sizes.normal; size >= sizes.smallest; --size) {
      if (measure(text, size) <= availableWidth) return {std::string(text), size};
    }
  }

  // At least the first character goes; a text too long to fit whole has one
  // start more than can be shown.
  const std::size_t mostKept = starts.empty() ? 0 : starts.size() - 1;
  const auto shownKeeping = [&](std::size_t kept) {
    std::string shown(kEllipsis);
    if (kept > 0) shown += text.substr(starts[kept - 1]);
    return shown;
  };
  const auto fits = [&](std::size_t kept) { return measure(shownKeeping(kept), sizes.smallest) <= availableWidth; };

  // The ellipsis alone is what is left when no character fits beside it; a
  // doubling that passes the most that may be kept leaves the rest to the
  // halving.
  std::size_t fitting = 0;
  std::size_t tooMany = mostKept + 1;
  for (std::size_t kept = 1; kept <= mostKept; kept *= 2) {
    if (!fits(kept)) {
      tooMany = kept;
      break;
    }
    fitting = kept;
  }
  while (tooMany - fitting > 1) {
    const std::size_t middle = fitting + (tooMany - fitting) / 2;
    if (fits(middle)) {
      fitting = middle;
    } else {
      tooMany = middle;
    }
  }
  return {shownKeeping(fitting), sizes.smallest};
}

}  // namespace orvane::readout

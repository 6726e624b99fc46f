#pragma once

#include <cstdint>
#include <string_view>

// The window's colours and the readout's font, the same in every window.
namespace orvane::skin {

struct Colour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// The face of CE, the one key that is not grey.
inline constexpr Colour kCancelEntryFace{0xFF, 0x00, 0x00};
// The window's own background, seen only in the column right of the picture:
// the night blue of the picture's edge, so that it reads as part of it.
inline constexpr Colour kBackColour{0x1D, 0x15, 0x35};
inline constexpr Colour kReadoutText{0xFF, 0xFF, 0x00};

// The readout's faces, the first one the system has serving; its text is
// bold.
inline constexpr std::string_view kReadoutFace = "MS Sans Serif";
// Windows' outline face drawn after the bitmap one, with its letters and
// widths, on every Windows since 2000.
inline constexpr std::string_view kReadoutOutlineFace = "Microsoft Sans Serif";
inline constexpr int kReadoutWeight = 700;

}  // namespace orvane::skin

#pragma once

#include <windows.h>

#include <array>
#include <string_view>

namespace orvane::win {

// The readout's font at each pixel size the fitting rule may choose, made on
// first use and measured on a screen-compatible device context.
class ReadoutFonts {
 public:
  ReadoutFonts();
  ~ReadoutFonts();
  ReadoutFonts(const ReadoutFonts&) = delete;
  ReadoutFonts& operator=(const ReadoutFonts&) = delete;

  [[nodiscard]] HFONT AtPixelSize(int pixelSize);
  // The width of a UTF-8 text in pixels at that size.
  [[nodiscard]] int Measure(std::string_view text, int pixelSize);

 private:
  static constexpr int kSizes = 16;
  std::array<HFONT, kSizes + 1> fonts_{};
  HDC measuring_ = nullptr;
};

}  // namespace orvane::win

#pragma once

#include "window_common/readout_fit.h"

#include <windows.h>

#include <map>
#include <string>
#include <string_view>

namespace orvane::win {

// The readout's font at each pixel size the fitting rule may choose at the
// window's density, made on first use and measured on a screen-compatible
// device context.
class ReadoutFonts {
 public:
  explicit ReadoutFonts(UINT dpi);
  ~ReadoutFonts();
  ReadoutFonts(const ReadoutFonts&) = delete;
  ReadoutFonts& operator=(const ReadoutFonts&) = delete;

  // Drops the fonts made for the density before.
  void SetDpi(UINT dpi);
  [[nodiscard]] readout::PixelSizes Sizes() const { return sizes_; }

  [[nodiscard]] HFONT AtPixelSize(int pixelSize);
  // The width of a UTF-8 text in pixels at that size.
  [[nodiscard]] int Measure(std::string_view text, int pixelSize);

 private:
  void Release();

  HDC measuring_ = nullptr;
  readout::PixelSizes sizes_;
  std::wstring face_;
  std::map<int, HFONT> fonts_;
};

}  // namespace orvane::win

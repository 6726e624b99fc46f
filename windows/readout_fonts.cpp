#include "readout_fonts.h"

#include "wide_text.h"

#include <algorithm>
#include <string>

namespace orvane::win {

ReadoutFonts::ReadoutFonts() : measuring_(CreateCompatibleDC(nullptr)) {}

ReadoutFonts::~ReadoutFonts() {
  for (HFONT font : fonts_) {
    if (font != nullptr) DeleteObject(font);
  }
  if (measuring_ != nullptr) DeleteDC(measuring_);
}

HFONT ReadoutFonts::AtPixelSize(int pixelSize) {
  const auto slot = static_cast<std::size_t>(std::clamp(pixelSize, 1, kSizes));
  if (fonts_[slot] == nullptr) {
    // A negative height asks for the character height, as point sizes mean it.
    fonts_[slot] = CreateFontW(-static_cast<int>(slot), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                               L"MS Sans Serif");
  }
  return fonts_[slot];
}

int ReadoutFonts::Measure(std::string_view text, int pixelSize) {
  const std::wstring wide = Widen(text);
  HGDIOBJ previous = SelectObject(measuring_, AtPixelSize(pixelSize));
  SIZE extent{};
  GetTextExtentPoint32W(measuring_, wide.c_str(), static_cast<int>(wide.size()), &extent);
  SelectObject(measuring_, previous);
  return extent.cx;
}

}  // namespace orvane::win

#include "windows/readout_fonts.h"

#include "window_common/skin.h"
#include "windows/dpi_scale.h"
#include "windows/wide_text.h"

#include <algorithm>

namespace orvane::win {
namespace {

HFONT CreateReadoutFont(const wchar_t* face, int pixelSize) {
  // A negative height asks for the character height, as point sizes mean it.
  return CreateFontW(-pixelSize, 0, 0, 0, skin::kReadoutWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, face);
}

// "MS Sans Serif" is a bitmap face with a few sizes only, which GDI would
// otherwise blow up pixel by pixel; it serves where the system has it at
// exactly the readout's normal size (or as an outline face, at any size).
bool HasReadoutFaceAt(HDC dc, int pixelSize) {
  const std::wstring readoutFace = Widen(skin::kReadoutFace);
  HFONT font = CreateReadoutFont(readoutFace.c_str(), pixelSize);
  HGDIOBJ previous = SelectObject(dc, font);
  wchar_t chosen[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, chosen);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  DeleteObject(font);
  if (lstrcmpiW(chosen, readoutFace.c_str()) != 0) return false;
  const bool scalable = (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0;
  return scalable || metrics.tmHeight - metrics.tmInternalLeading == pixelSize;
}

}  // namespace

ReadoutFonts::ReadoutFonts(UINT dpi) : measuring_(CreateCompatibleDC(nullptr)) { SetDpi(dpi); }

ReadoutFonts::~ReadoutFonts() {
  Release();
  if (measuring_ != nullptr) DeleteDC(measuring_);
}

void ReadoutFonts::Release() {
  for (const auto& [size, font] : fonts_) DeleteObject(font);
  fonts_.clear();
}

void ReadoutFonts::SetDpi(UINT dpi) {
  Release();
  sizes_ = {Scaled(readout::kNormalPixelSize, dpi), Scaled(readout::kSmallestPixelSize, dpi)};
  face_ = Widen(HasReadoutFaceAt(measuring_, sizes_.normal) ? skin::kReadoutFace : skin::kReadoutOutlineFace);
}

HFONT ReadoutFonts::AtPixelSize(int pixelSize) {
  const int size = std::clamp(pixelSize, 1, sizes_.normal);
  auto found = fonts_.find(size);
  if (found == fonts_.end()) found = fonts_.emplace(size, CreateReadoutFont(face_.c_str(), size)).first;
  return found->second;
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

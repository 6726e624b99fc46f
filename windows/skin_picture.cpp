/*
 * Holds one bitmap of the background suited to the current density and copies parts of it on
 * request. SetDpi uses the decoded picture as it is at the design density and at twice that; for
 * other densities it resizes the larger picture and keeps only the result. Draw does no scaling,
 * so its source offsets are in pixels of the current density.
 */
#include "windows/skin_picture.h"

#include "windows/dpi_scale.h"

namespace orvane::win {
namespace {

// HALFTONE gives each target pixel the average of the source pixels under
// it (both Windows and Wine do), which is what a photograph shrunk by a
// fraction needs; the default mode would drop whole rows and columns.
HBITMAP Resized(HBITMAP source, SIZE size) {
  BITMAP info{};
  if (source == nullptr || GetObjectW(source, sizeof(info), &info) == 0) return nullptr;
  HDC screen = GetDC(nullptr);
  // Based on the screen because a new memory context holds a one-bit bitmap, and one compatible
  // with that would be monochrome.
  HBITMAP resized = CreateCompatibleBitmap(screen, size.cx, size.cy);
  HDC from = CreateCompatibleDC(screen);
  HDC into = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previousFrom = SelectObject(from, source);
  HGDIOBJ previousInto = SelectObject(into, resized);
  SetStretchBltMode(into, HALFTONE);
  SetBrushOrgEx(into, 0, 0, nullptr);  // as HALFTONE asks
  StretchBlt(into, 0, 0, size.cx, size.cy, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  // A bitmap can be selected into only one context at a time, and Draw will select this one into
  // its own.
  SelectObject(into, previousInto);
  SelectObject(from, previousFrom);
  DeleteDC(into);
  DeleteDC(from);
  return resized;
}

}  // namespace

SkinPicture::SkinPicture(HINSTANCE instance, int oneXResource, int twoXResource, SIZE designSize, UINT dpi)
    : instance_(instance), oneXResource_(oneXResource), twoXResource_(twoXResource), designSize_(designSize) {
  SetDpi(dpi);
}

SkinPicture::~SkinPicture() { ReleaseResized(); }

void SkinPicture::ReleaseResized() {
  if (resized_ != nullptr) DeleteObject(resized_);
  resized_ = nullptr;
}

void SkinPicture::SetDpi(UINT dpi) {
  // Saves decoding again; the constructor's call loads a picture only if dpi_ starts out
  // different.
  if (dpi == dpi_) return;
  dpi_ = dpi;
  ReleaseResized();
  if (dpi == kDesignDpi) {
    decoded_ = std::make_unique<JpegPicture>(instance_, oneXResource_);
    return;
  }
  decoded_ = std::make_unique<JpegPicture>(instance_, twoXResource_);
  if (dpi == 2 * kDesignDpi) return;
  // At 144 dpi a design width of 200 becomes 300.
  resized_ = Resized(decoded_->Bitmap(), {Scaled(designSize_.cx, dpi), Scaled(designSize_.cy, dpi)});
  decoded_.reset();
}

void SkinPicture::Draw(HDC target, const RECT& area, int sourceX, int sourceY) const {
  // At most one of the two is held after SetDpi; with neither, nothing is drawn.
  HBITMAP shown = resized_ != nullptr ? resized_ : (decoded_ != nullptr ? decoded_->Bitmap() : nullptr);
  if (shown == nullptr) return;
  HDC source = CreateCompatibleDC(target);
  HGDIOBJ previous = SelectObject(source, shown);
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, source, sourceX, sourceY,
         SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
}

}  // namespace orvane::win

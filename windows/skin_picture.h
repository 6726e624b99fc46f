#pragma once

#include "windows/jpeg_picture.h"

#include <windows.h>

#include <memory>

namespace orvane::win {

// The background picture at the window's density: at 96 dpi the 1x drawing
// and at 192 the 2x drawing, each pixel as drawn; at any other density the
// 2x drawing resized smoothly, so that no scale shows the 1x picture's
// pixels enlarged.
class SkinPicture {
 public:
  // The two drawings are JPEG resources; `designSize` is the 1x one's.
  SkinPicture(HINSTANCE instance, int oneXResource, int twoXResource, SIZE designSize, UINT dpi);
  ~SkinPicture();
  SkinPicture(const SkinPicture&) = delete;
  SkinPicture& operator=(const SkinPicture&) = delete;

  void SetDpi(UINT dpi);
  // Copies the part of the picture from (sourceX, sourceY) onto the device
  // context's rectangle.
  void Draw(HDC target, const RECT& area, int sourceX, int sourceY) const;

 private:
  void ReleaseResized();

  HINSTANCE instance_;
  int oneXResource_;
  int twoXResource_;
  SIZE designSize_;
  UINT dpi_ = 0;
  std::unique_ptr<JpegPicture> decoded_;
  // Owned; only where the decoded drawing was resized (then decoded_ is gone).
  HBITMAP resized_ = nullptr;
};

}  // namespace orvane::win

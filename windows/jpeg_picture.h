#pragma once

#include <windows.h>

struct IPicture;

namespace orvane::win {

// A JPEG picture decoded by OLE from an RCDATA resource of the program file.
// It owns the decoded bitmap, which is null when the picture is empty.
class JpegPicture {
 public:
  JpegPicture(HINSTANCE instance, int resourceId);
  ~JpegPicture();
  JpegPicture(const JpegPicture&) = delete;
  JpegPicture& operator=(const JpegPicture&) = delete;

  // Still owned by the picture.
  [[nodiscard]] HBITMAP Bitmap() const { return bitmap_; }

 private:
  IPicture* picture_ = nullptr;
  HBITMAP bitmap_ = nullptr;
};

}  // namespace orvane::win

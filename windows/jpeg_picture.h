#pragma once

#include <windows.h>

struct IPicture;

namespace orvane::win {

// A JPEG picture decoded by OLE from an RCDATA resource of the program file.
// It owns the decoded bitmap; an empty picture draws nothing.
class JpegPicture {
 public:
  JpegPicture(HINSTANCE instance, int resourceId);
  ~JpegPicture();
  JpegPicture(const JpegPicture&) = delete;
  JpegPicture& operator=(const JpegPicture&) = delete;

  // Copies the part of the picture from (sourceX, sourceY) onto the device
  // context's rectangle.
  void Draw(HDC target, const RECT& area, int sourceX, int sourceY) const;

 private:
  IPicture* picture_ = nullptr;
  HBITMAP bitmap_ = nullptr;
};

}  // namespace orvane::win

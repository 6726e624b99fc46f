#pragma once

#include "windows/readout_fonts.h"
#include "windows/window_class.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace orvane::win {

class SkinPicture;

// The readout: a bordered, transparent label over the picture that shows a
// number right-aligned in yellow, smaller or cut at the left (and then marked)
// when it is too long. Its window text is always the whole number, for anyone
// who reads it from outside, and its font (WM_GETFONT) the one of its normal
// size. Presses on it end here.
class ReadoutView {
 public:
  // The picture is the parent's, drawn at the parent's (0, 0).
  ReadoutView(HWND parent, const RECT& placement, const SkinPicture& picture, UINT dpi);
  ~ReadoutView();
  ReadoutView(const ReadoutView&) = delete;
  ReadoutView& operator=(const ReadoutView&) = delete;

  [[nodiscard]] HWND Handle() const { return hwnd_; }
  void SetText(std::string_view text);
  // Placed and lettered anew for another density.
  void Rescale(const RECT& placement, UINT dpi);

 private:
  friend ReadoutView* OwnerOfWindow<ReadoutView>(HWND hwnd, UINT message, LPARAM lParam);
  void AttachHandle(HWND hwnd) { hwnd_ = hwnd; }

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  const SkinPicture& picture_;
  ReadoutFonts fonts_;
  // The text's margin inside the border at the window's density, in pixels.
  int margin_;
  std::string text_;
  HWND hwnd_ = nullptr;
};

}  // namespace orvane::win

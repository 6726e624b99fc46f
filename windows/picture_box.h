#pragma once

#include "windows/mouse_down.h"
#include "windows/readout_view.h"
#include "windows/skin_picture.h"
#include "windows/window_class.h"

#include <windows.h>

#include <functional>
#include <memory>

namespace orvane::win {

// Picture1: the background picture at the window's density, holding the
// readout. Presses on it that no key or readout takes go to its mouse-down
// handler.
class PictureBox {
 public:
  using MouseDownHandler = std::function<void(const MouseDown&)>;

  PictureBox(HWND parent, const RECT& placement, const RECT& readoutPlacement, UINT dpi,
             MouseDownHandler onMouseDown);
  ~PictureBox();
  PictureBox(const PictureBox&) = delete;
  PictureBox& operator=(const PictureBox&) = delete;

  [[nodiscard]] HWND Handle() const { return hwnd_; }
  [[nodiscard]] ReadoutView& Readout() { return *readout_; }
  // Placed and drawn anew, with the readout, for another density.
  void Rescale(const RECT& placement, const RECT& readoutPlacement, UINT dpi);

 private:
  friend PictureBox* OwnerOfWindow<PictureBox>(HWND hwnd, UINT message, LPARAM lParam);
  void AttachHandle(HWND hwnd) { hwnd_ = hwnd; }

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  SkinPicture picture_;
  MouseDownHandler onMouseDown_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<ReadoutView> readout_;
};

}  // namespace orvane::win

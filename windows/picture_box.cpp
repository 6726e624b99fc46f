#include "windows/picture_box.h"

#include "window_common/layout.h"
#include "windows/class_names.h"
#include "windows/resource_ids.h"

#include <utility>

namespace orvane::win {
namespace {

HINSTANCE InstanceOf(HWND window) { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)); }

}  // namespace

PictureBox::PictureBox(HWND parent, const RECT& placement, const RECT& readoutPlacement, UINT dpi,
                       MouseDownHandler onMouseDown)
    : picture_(InstanceOf(parent), ORVANE_BACKGROUND, ORVANE_BACKGROUND_2X,
               {layout::kPictureWidth, layout::kPictureHeight}, dpi),
      onMouseDown_(std::move(onMouseDown)) {
  RegisterWindowClass(InstanceOf(parent), kPictureClass, &PictureBox::WindowProc, CS_DBLCLKS);
  // Clipping the keys keeps the picture from painting over them.
  hwnd_ = CreateWindowExW(0, kPictureClass, L"Picture1", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                          placement.left, placement.top, placement.right - placement.left,
                          placement.bottom - placement.top, parent, nullptr, InstanceOf(parent), this);
  readout_ = std::make_unique<ReadoutView>(hwnd_, readoutPlacement, picture_, dpi);
}

void PictureBox::Rescale(const RECT& placement, const RECT& readoutPlacement, UINT dpi) {
  // First, because MoveWindow may repaint at once and would otherwise show the picture of the old
  // density.
  picture_.SetDpi(dpi);
  MoveWindow(hwnd_, placement.left, placement.top, placement.right - placement.left, placement.bottom - placement.top,
             TRUE);
  readout_->Rescale(readoutPlacement, dpi);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

PictureBox::~PictureBox() {
  // The readout goes while its parent window and the picture it refers to still exist.
  readout_.reset();
  // False when the parent's destruction has already taken this child window with it.
  if (hwnd_ != nullptr && IsWindow(hwnd_)) {
    // DestroyWindow calls WindowProc before it returns; with the pointer cleared, those messages
    // are not led to an object being torn down.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

LRESULT CALLBACK PictureBox::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = OwnerOfWindow<PictureBox>(hwnd, message, lParam);
  if (box == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the picture covers every pixel
    case WM_PAINT:
      box->Paint();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (box->onMouseDown_) box->onMouseDown_(MouseDownOf(message, wParam, lParam));
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void PictureBox::Paint() {
  PAINTSTRUCT paint{};
  HDC target = BeginPaint(hwnd_, &paint);
  // Picture and client area share their origin, so the damaged corner is also the source offset:
  // damage starting at (40, 10) is filled from picture pixel (40, 10).
  picture_.Draw(target, paint.rcPaint, paint.rcPaint.left, paint.rcPaint.top);
  EndPaint(hwnd_, &paint);
}

}  // namespace orvane::win

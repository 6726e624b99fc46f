#include "picture_box.h"

#include <utility>

namespace orvane::win {
namespace {

constexpr wchar_t kClassName[] = L"OrvanePicture";

HINSTANCE InstanceOf(HWND window) { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)); }

}  // namespace

PictureBox::PictureBox(HWND parent, const RECT& placement, const RECT& readoutPlacement, int pictureResource,
                       MouseDownHandler onMouseDown)
    : picture_(InstanceOf(parent), pictureResource), onMouseDown_(std::move(onMouseDown)) {
  RegisterWindowClass(InstanceOf(parent), kClassName, &PictureBox::WindowProc, CS_DBLCLKS);
  // Clipping the keys keeps the picture from painting over them.
  hwnd_ = CreateWindowExW(0, kClassName, L"Picture1", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                          placement.left, placement.top, placement.right - placement.left,
                          placement.bottom - placement.top, parent, nullptr, InstanceOf(parent), this);
  readout_ = std::make_unique<ReadoutView>(hwnd_, readoutPlacement, picture_);
}

PictureBox::~PictureBox() {
  readout_.reset();
  if (hwnd_ != nullptr && IsWindow(hwnd_)) {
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
  picture_.Draw(target, paint.rcPaint, paint.rcPaint.left, paint.rcPaint.top);
  EndPaint(hwnd_, &paint);
}

}  // namespace orvane::win

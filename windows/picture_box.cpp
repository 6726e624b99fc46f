#include "picture_box.h"

#include <utility>

namespace orvane::win {
namespace {

constexpr wchar_t kClassName[] = L"OrvanePicture";

HINSTANCE InstanceOf(HWND window) { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)); }

void RegisterOnce(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);  // fails harmlessly when already registered
}

}  // namespace

PictureBox::PictureBox(HWND parent, const RECT& placement, const RECT& readoutPlacement, int pictureResource,
                       MouseDownHandler onMouseDown)
    : picture_(InstanceOf(parent), pictureResource), onMouseDown_(std::move(onMouseDown)) {
  RegisterOnce(InstanceOf(parent), &PictureBox::WindowProc);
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
  if (message == WM_NCCREATE) {
    auto* created = static_cast<PictureBox*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    created->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* box = reinterpret_cast<PictureBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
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

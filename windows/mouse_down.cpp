#include "windows/mouse_down.h"

#include "window_common/mouse_down_args.h"

#include <windowsx.h>

namespace orvane::win {
namespace {

std::int16_t ButtonOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return mouse::kLeftButton;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      return mouse::kRightButton;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return mouse::kMiddleButton;
    default:
      return 0;
  }
}

}  // namespace

MouseDown MouseDownOf(UINT message, WPARAM wParam, LPARAM lParam) {
  std::int16_t shift = 0;
  if ((wParam & MK_SHIFT) != 0) shift |= mouse::kShiftMask;
  if ((wParam & MK_CONTROL) != 0) shift |= mouse::kCtrlMask;
  if ((GetKeyState(VK_MENU) & 0x8000) != 0) shift |= mouse::kAltMask;
  return {ButtonOf(message), shift, static_cast<float>(GET_X_LPARAM(lParam)) * mouse::kTwipsPerPixel,
          static_cast<float>(GET_Y_LPARAM(lParam)) * mouse::kTwipsPerPixel};
}

bool IsLeftButtonStillDown() {
  // A release already waiting behind the press counts. Looking for it also
  // has Wine read the window system's events that came in meanwhile: the
  // asynchronous state below follows a release only once it has been read.
  MSG release;
  if (PeekMessageW(&release, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE) != 0) return false;
  // The asynchronous state is the physical button's: with the buttons
  // swapped, the left button of messages is the right one of the mouse.
  const int physical = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
  return (GetAsyncKeyState(physical) & 0x8000) != 0;
}

}  // namespace orvane::win

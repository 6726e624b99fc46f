#include "mouse_down.h"

#include <windowsx.h>

namespace orvane::win {
namespace {

// Twips per pixel at the resolution the layout was drawn for.
constexpr float kTwipsPerPixel = 15.0F;

std::int16_t ButtonOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      return 2;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

MouseDown MouseDownOf(UINT message, WPARAM wParam, LPARAM lParam) {
  std::int16_t shift = 0;
  if ((wParam & MK_SHIFT) != 0) shift |= 1;
  if ((wParam & MK_CONTROL) != 0) shift |= 2;
  if ((GetKeyState(VK_MENU) & 0x8000) != 0) shift |= 4;
  return {ButtonOf(message), shift, static_cast<float>(GET_X_LPARAM(lParam)) * kTwipsPerPixel,
          static_cast<float>(GET_Y_LPARAM(lParam)) * kTwipsPerPixel};
}

}  // namespace orvane::win

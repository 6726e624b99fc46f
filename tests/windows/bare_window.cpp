// The least a window of the calculator's kind can do, to measure the
// program's start-up against: the same size, outline and picture at the
// monitor's density, decoded the same way, and nothing else.
#include "tests/window_common/design_facts.h"
#include "windows/dpi_scale.h"
#include "windows/resource_ids.h"
#include "windows/skin_picture.h"
#include "windows/window_region.h"

#include <objbase.h>
#include <windows.h>

namespace {

LRESULT CALLBACK BareProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    // Used without a null check, so WinMain has to store the pointer before the window is shown.
    const auto* picture = reinterpret_cast<const orvane::win::SkinPicture*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    PAINTSTRUCT paint{};
    // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
    HDC target = BeginPaint(hwnd, &paint);
    const UINT dpi = orvane::win::WindowDpi(hwnd);
    picture->Draw(target, {0, 0, orvane::win::Scaled(171, dpi), orvane::win::Scaled(240, dpi)},
                  orvane::win::Scaled(1, dpi), 0);
    EndPaint(hwnd, &paint);
    return 0;
  }
  // DestroyWindow sends WM_DESTROY before it returns, and the quit message posted there ends the
  // loop in WinMain.
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE) DestroyWindow(hwnd);
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*show*/) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &BareProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"OrvaneBareWindow";
  RegisterClassExW(&windowClass);
  // Created hidden and at its 96-dpi size, because the density is read from the window itself and
  // so needs one to exist.
  HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, windowClass.lpszClassName, L"bare", WS_POPUP,
                              test::kStartPlace.x, test::kStartPlace.y, test::kClient.width,
                              test::kClient.height, nullptr, nullptr, instance, nullptr);
  const UINT dpi = orvane::win::WindowDpi(hwnd);
  using orvane::win::Scaled;
  // Place and size both scale: at 144 dpi the left edge moves from 188 to 282.
  SetWindowPos(hwnd, nullptr, Scaled(test::kStartPlace.x, dpi), Scaled(test::kStartPlace.y, dpi),
               Scaled(test::kClient.width, dpi), Scaled(test::kClient.height, dpi),
               SWP_NOZORDER | SWP_NOACTIVATE);
  // The window keeps only a pointer to this local, which has to outlive the message loop.
  const orvane::win::SkinPicture picture(instance, ORVANE_BACKGROUND, ORVANE_BACKGROUND_2X,
                                            {test::kOutline.width, test::kOutline.height}, dpi);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&picture));
  // The system owns the region once it is set, so it must not be deleted here.
  SetWindowRgn(hwnd, orvane::win::BuildWindowRegion(dpi), TRUE);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  // The loop ends on WM_QUIT (0) and on an error (-1). Escape is read from WM_KEYDOWN, so no
  // TranslateMessage is needed.
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  CoUninitialize();
  return 0;
}

// The least a window of the calculator's kind can do, to measure the
// program's start-up against: the same size, outline and picture, decoded
// the same way, and nothing else.
#include "jpeg_picture.h"
#include "resource_ids.h"
#include "window_region.h"

#include <objbase.h>
#include <windows.h>

namespace {

LRESULT CALLBACK BareProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    const auto* picture = reinterpret_cast<const orvane::win::JpegPicture*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    PAINTSTRUCT paint{};
    HDC target = BeginPaint(hwnd, &paint);
    picture->Draw(target, {0, 0, 171, 240}, 1, 0);
    EndPaint(hwnd, &paint);
    return 0;
  }
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE) DestroyWindow(hwnd);
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*show*/) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const orvane::win::JpegPicture picture(instance, ORVANE_BACKGROUND);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &BareProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"OrvaneBareWindow";
  RegisterClassExW(&windowClass);
  HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, windowClass.lpszClassName, L"bare", WS_POPUP, 188, 166,
                              179, 267, nullptr, nullptr, instance, nullptr);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&picture));
  SetWindowRgn(hwnd, orvane::win::BuildWindowRegion(), TRUE);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  CoUninitialize();
  return 0;
}

#include "windows/dpi_scale.h"

namespace orvane::win {
namespace {

// Looked up at run time: an .exe that named them outright would not start
// on a Windows older than 10.
template <class Function>
Function User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

UINT ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

}  // namespace

UINT WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  // Zero for a handle that is not a window.
  const UINT dpi = getDpiForWindow != nullptr ? getDpiForWindow(window) : 0;
  return dpi != 0 ? dpi : ScreenDpi();
}

UINT SystemDpi() {
  using GetDpiForSystemFunction = UINT(WINAPI*)();
  const auto getDpiForSystem = User32Function<GetDpiForSystemFunction>("GetDpiForSystem");
  const UINT dpi = getDpiForSystem != nullptr ? getDpiForSystem() : 0;
  return dpi != 0 ? dpi : ScreenDpi();
}

}  // namespace orvane::win

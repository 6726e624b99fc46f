// Reads the running calculator's window from outside, for the end-to-end
// test: Wine has no accessibility bridge, and X knows nothing of the
// controls inside a window.
//
//   window_query readout   the readout's whole text
//   window_query focus     the caption of the control with the focus
//   window_query region    the window region's rows: "y x0 x1" (x1 exclusive)
//   window_query pressed   the caption of each key drawn pressed, one a line
//   window_query dpi       the window's density and its DPI awareness as the
//                          system keeps it (0 unaware, 1 system, 2 per monitor)
//   window_query boxes     each other top-level window of the calculator's
//                          thread: "title|text|owned|owner-enabled|topmost"
//
// Exit status 0 with the answer on stdout, 1 when there is no calculator.
#include "tests/windows/window_text.h"
#include "windows/class_names.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

using orvane::win::kMainWindowClass;
using orvane::win::kPictureClass;
using orvane::win::kReadoutClass;
using test::TextOf;

HWND Calculator() { return FindWindowW(kMainWindowClass, nullptr); }

int Readout(HWND calculator) {
  HWND picture = FindWindowExW(calculator, nullptr, kPictureClass, nullptr);
  HWND readout = picture != nullptr ? FindWindowExW(picture, nullptr, kReadoutClass, nullptr) : nullptr;
  if (readout == nullptr) return 1;
  std::printf("%s\n", TextOf(readout).c_str());
  return 0;
}

int Focus(HWND calculator) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(calculator, nullptr), &info)) return 1;
  std::printf("%s\n", info.hwndFocus != nullptr ? TextOf(info.hwndFocus).c_str() : "");
  return 0;
}

int Region(HWND calculator) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(calculator, region) == ERROR) return 1;
  const DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<char> bytes(size);
  auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
  GetRegionData(region, size, data);
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    for (LONG y = rects[i].top; y < rects[i].bottom; ++y) std::printf("%ld %ld %ld\n", y, rects[i].left, rects[i].right);
  }
  DeleteObject(region);
  return 0;
}

BOOL CALLBACK PrintPressed(HWND control, LPARAM /*unused*/) {
  // A versioned class name ("6.0...!Button") where common controls 6 serve.
  std::array<wchar_t, 64> className{};
  const int length = GetClassNameW(control, className.data(), static_cast<int>(className.size()));
  if (std::wstring_view(className.data(), static_cast<std::size_t>(length)).ends_with(L"Button")) {
    DWORD_PTR state = 0;
    SendMessageTimeoutW(control, BM_GETSTATE, 0, 0, SMTO_BLOCK, 2000, &state);
    if ((state & BST_PUSHED) != 0) std::printf("%s\n", TextOf(control).c_str());
  }
  return TRUE;
}

int Pressed(HWND calculator) {
  EnumChildWindows(calculator, &PrintPressed, 0);
  return 0;
}

int Dpi(HWND calculator) {
  // Windows 10's, looked up so that this program too starts on older ones.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  using DpiForWindow = UINT(WINAPI*)(HWND);
  using WindowContext = HANDLE(WINAPI*)(HWND);
  using AwarenessOf = int(WINAPI*)(HANDLE);
  const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
  const auto windowContext = reinterpret_cast<WindowContext>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
  const auto awarenessOf = reinterpret_cast<AwarenessOf>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  if (dpiForWindow == nullptr || windowContext == nullptr || awarenessOf == nullptr) return 1;
  std::printf("%u %d\n", dpiForWindow(calculator), awarenessOf(windowContext(calculator)));
  return 0;
}

struct BoxSearch {
  HWND calculator;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectBox(HWND window, LPARAM search) {
  auto& boxes = *reinterpret_cast<BoxSearch*>(search);
  if (window != boxes.calculator && IsWindowVisible(window)) boxes.found.push_back(window);
  return TRUE;
}

int Boxes(HWND calculator) {
  BoxSearch search{calculator, {}};
  EnumThreadWindows(GetWindowThreadProcessId(calculator, nullptr), &CollectBox, reinterpret_cast<LPARAM>(&search));
  for (HWND box : search.found) {
    // A message box's text is the static control with identifier 0xFFFF.
    HWND text = GetDlgItem(box, 0xFFFF);
    const bool topmost = (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    std::printf("%s|%s|%d|%d|%d\n", TextOf(box).c_str(), text != nullptr ? TextOf(text).c_str() : "",
                GetWindow(box, GW_OWNER) == calculator ? 1 : 0, IsWindowEnabled(calculator) ? 1 : 0, topmost ? 1 : 0);
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  _setmode(_fileno(stdout), _O_BINARY);
  HWND calculator = Calculator();
  if (argc != 2 || calculator == nullptr) return 1;
  const std::string_view what = argv[1];
  if (what == "readout") return Readout(calculator);
  if (what == "focus") return Focus(calculator);
  if (what == "region") return Region(calculator);
  if (what == "boxes") return Boxes(calculator);
  if (what == "pressed") return Pressed(calculator);
  if (what == "dpi") return Dpi(calculator);
  return 1;
}

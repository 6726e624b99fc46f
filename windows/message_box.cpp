#include "windows/message_box.h"

#include "windows/keep_unminimised.h"
#include "windows/wide_text.h"

#include <array>
#include <string>

namespace orvane::win {
namespace {

bool IsDialog(HWND window) {
  std::array<wchar_t, 8> name{};
  const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
  return std::wstring_view(name.data(), static_cast<std::size_t>(length > 0 ? length : 0)) == L"#32770";
}

// MessageBoxW makes its box and runs it before it returns: the box is the
// dialog the thread creates meanwhile.
LRESULT CALLBACK WatchForTheBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && IsDialog(reinterpret_cast<HWND>(wParam))) {
    KeepUnminimised(reinterpret_cast<HWND>(wParam));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void RunMessageBox(HWND owner, UINT icon, std::string_view text, std::string_view title) {
  const std::wstring wideText = Widen(text);
  const std::wstring wideTitle = Widen(title);
  // A box owned by a topmost window is topmost itself; saying so also tells
  // a window manager that keeps its own stacking.
  const bool ownerOnTop = (GetWindowLongW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  HHOOK watch = SetWindowsHookExW(WH_CBT, &WatchForTheBox, nullptr, GetCurrentThreadId());
  MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), MB_OK | icon | (ownerOnTop ? MB_TOPMOST : 0U));
  if (watch != nullptr) UnhookWindowsHookEx(watch);
}

}  // namespace orvane::win

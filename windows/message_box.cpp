#include "windows/message_box.h"

#include "windows/wide_text.h"

#include <string>

namespace orvane::win {

void RunMessageBox(HWND owner, UINT icon, std::string_view text, std::string_view title) {
  const std::wstring wideText = Widen(text);
  const std::wstring wideTitle = Widen(title);
  // A box owned by a topmost window is topmost itself; saying so also tells
  // a window manager that keeps its own stacking.
  const bool ownerOnTop = (GetWindowLongW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  MessageBoxW(owner, wideText.c_str(), wideTitle.c_str(), MB_OK | icon | (ownerOnTop ? MB_TOPMOST : 0U));
}

}  // namespace orvane::win

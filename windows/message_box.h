#pragma once

#include <windows.h>

#include <string_view>

namespace orvane::win {

// A modal box owned by `owner` with an OK button and `icon` (MB_ICON...),
// above the owner even while that is topmost, which returns once the box
// is closed.
void RunMessageBox(HWND owner, UINT icon, std::string_view text, std::string_view title);

}  // namespace orvane::win

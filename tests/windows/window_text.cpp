/*
 * Fetches a window's text with a timed WM_GETTEXT and converts it to UTF-8.
 */
#include "tests/windows/window_text.h"

#include "windows/wide_text.h"

#include <string_view>
#include <vector>

namespace test {

std::string TextOf(HWND window) {
  // Holds 511 characters and the terminating null; longer text comes back cut.
  std::vector<wchar_t> text(512, L'\0');
  DWORD_PTR length = 0;
  if (SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_BLOCK, 2000,
                          &length) == 0) {
    return {};
  }
  return orvane::win::Narrow(std::wstring_view(text.data(), static_cast<std::size_t>(length)));
}

}  // namespace test

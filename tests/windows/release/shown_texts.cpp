// shown_texts TITLE
// Prints the text of every control that shows in the top-level window whose
// title begins with TITLE (a wizard adds to its title page by page), one a
// line in UTF-8: what a person reads on the window's current page. Exit
// status 1 while no such window is shown.
#include "windows/wide_text.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::wstring TextOf(HWND window) {
  std::vector<wchar_t> text(512, L'\0');
  DWORD_PTR length = 0;
  if (SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_BLOCK, 2000,
                          &length) == 0) {
    return {};
  }
  return {text.data(), static_cast<std::size_t>(length)};
}

struct Search {
  std::wstring_view title;
  HWND found = nullptr;
};

BOOL CALLBACK FindTitled(HWND window, LPARAM search) {
  auto& wanted = *reinterpret_cast<Search*>(search);
  if (!IsWindowVisible(window) || !TextOf(window).starts_with(wanted.title)) return TRUE;
  wanted.found = window;
  return FALSE;
}

BOOL CALLBACK PrintShown(HWND control, LPARAM /*unused*/) {
  if (IsWindowVisible(control)) std::printf("%s\n", orvane::win::Narrow(TextOf(control)).c_str());
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc != 2) return 2;
  Search search{argv[1]};
  EnumWindows(&FindTitled, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return 1;
  EnumChildWindows(search.found, &PrintShown, 0);
  return 0;
}

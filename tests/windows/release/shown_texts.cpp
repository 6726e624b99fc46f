// shown_texts TITLE
// Prints the text of every control that shows in the top-level window whose
// title begins with TITLE (a wizard adds to its title page by page), one a
// line in UTF-8: what a person reads on the window's current page. Exit
// status 1 while no such window is shown.
#include "tests/windows/window_text.h"
#include "windows/wide_text.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
  std::string title;
  HWND found = nullptr;
};

BOOL CALLBACK FindTitled(HWND window, LPARAM search) {
  auto& wanted = *reinterpret_cast<Search*>(search);
  if (!IsWindowVisible(window) || !test::TextOf(window).starts_with(wanted.title)) return TRUE;
  wanted.found = window;
  return FALSE;
}

BOOL CALLBACK PrintShown(HWND control, LPARAM /*unused*/) {
  if (IsWindowVisible(control)) std::printf("%s\n", test::TextOf(control).c_str());
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc != 2) return 2;
  Search search{orvane::win::Narrow(argv[1])};
  EnumWindows(&FindTitled, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return 1;
  EnumChildWindows(search.found, &PrintShown, 0);
  return 0;
}

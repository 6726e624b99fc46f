#pragma once

#include <windows.h>

#include <string>

namespace test {

// A window's text in UTF-8, as a program outside it reads it: a window that
// gives no answer within two seconds reads as empty, so a hung program never
// hangs the one that looks at it.
[[nodiscard]] std::string TextOf(HWND window);

}  // namespace test

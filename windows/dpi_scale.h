#pragma once

#include <windows.h>

namespace orvane::win {

// The density the layout's lengths are given for: a screen at 100 %.
inline constexpr UINT kDesignDpi = 96;

// A length of the layout at another density, rounded as the system rounds.
[[nodiscard]] inline int Scaled(int length, UINT dpi) {
  return MulDiv(length, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

// A rectangle of the layout (position and size each scaled on its own, as
// the layout table gives them) at another density.
[[nodiscard]] inline RECT ScaledRect(int x, int y, int width, int height, UINT dpi) {
  const int left = Scaled(x, dpi);
  const int top = Scaled(y, dpi);
  return {left, top, left + Scaled(width, dpi), top + Scaled(height, dpi)};
}

// The density a window is drawn at: its monitor's, where the system keeps
// one per monitor (Windows 10 1607 on), else the screen's one density.
[[nodiscard]] UINT WindowDpi(HWND window);

// The density the system's own objects, such as its stock fonts, were made
// for: the primary monitor's when the user signed in.
[[nodiscard]] UINT SystemDpi();

}  // namespace orvane::win

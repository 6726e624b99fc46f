#pragma once

#include <windows.h>

namespace orvane::win {

// The window's popup menu (menu::kItems), On Top with its check mark.
class PopupMenu {
 public:
  enum Command : UINT { kNone = 0, kOnTop = 1, kInfo = 2, kExit = 3 };

  PopupMenu();
  ~PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  void SetOnTopChecked(bool checked);
  [[nodiscard]] bool IsOnTopChecked() const;
  // Shows the menu at the pointer, owned by the window, and returns the
  // chosen command once it has closed.
  [[nodiscard]] Command Track(HWND owner) const;

 private:
  HMENU menu_;
};

}  // namespace orvane::win

/*
 * Builds the menu once, keeps the On Top state in the menu item itself rather than in a separate
 * flag, and runs the menu until it closes, handing back the choice as a return value instead of a
 * WM_COMMAND.
 */
#include "windows/popup_menu.h"

#include "window_common/menu.h"
#include "windows/wide_text.h"

namespace orvane::win {

PopupMenu::PopupMenu() : menu_(CreatePopupMenu()) {
  AppendMenuW(menu_, MF_STRING, kOnTop, Widen(menu::kOnTop.caption).c_str());
  AppendMenuW(menu_, MF_STRING, kInfo, Widen(menu::kInfo.caption).c_str());
  AppendMenuW(menu_, MF_STRING, kExit, Widen(menu::kExit.caption).c_str());
}

PopupMenu::~PopupMenu() { DestroyMenu(menu_); }

void PopupMenu::SetOnTopChecked(bool checked) {
  CheckMenuItem(menu_, kOnTop, static_cast<UINT>(MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED)));
}

bool PopupMenu::IsOnTopChecked() const {
  return (GetMenuState(menu_, kOnTop, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

PopupMenu::Command PopupMenu::Track(HWND owner) const {
  POINT pointer{};
  GetCursorPos(&pointer);
  // Without this the menu would stay open after a click elsewhere.
  SetForegroundWindow(owner);
  const BOOL chosen = TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, pointer.x, pointer.y, 0,
                                     owner, nullptr);
  // Makes the owner's queue turn over once, without which the next menu could close as soon as it
  // opens.
  PostMessageW(owner, WM_NULL, 0, 0);
  // Dismissing the menu gives 0, which is kNone.
  return static_cast<Command>(chosen);
}

}  // namespace orvane::win

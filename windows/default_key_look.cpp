#include "windows/default_key_look.h"

#include <commctrl.h>

namespace orvane::win {
namespace {

constexpr UINT_PTR kSubclassId = 1;

// Only takes the frame away: when Tab moved the focus, the dialog manager
// gives the frame to the new key after this, and it would take it away again
// from a key that wore it already.
void TakeDefaultLookFromAllBut(HWND focused) {
  for (HWND sibling = GetWindow(GetParent(focused), GW_CHILD); sibling != nullptr;
       sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    // As the dialog manager tells push buttons from the rest: the red key
    // draws itself and has no default look to lose or gain.
    const auto code = static_cast<UINT>(SendMessageW(sibling, WM_GETDLGCODE, 0, 0));
    if (sibling != focused && (code & DLGC_DEFPUSHBUTTON) != 0) {
      SendMessageW(sibling, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
  }
}

LRESULT CALLBACK KeyProc(HWND key, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                         DWORD_PTR /*data*/) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(key, &KeyProc, kSubclassId);
  const LRESULT result = DefSubclassProc(key, message, wParam, lParam);
  if (message == WM_SETFOCUS) TakeDefaultLookFromAllBut(key);
  return result;
}

}  // namespace

void FollowFocusWithDefaultLook(HWND key) { SetWindowSubclass(key, &KeyProc, kSubclassId, 0); }

}  // namespace orvane::win

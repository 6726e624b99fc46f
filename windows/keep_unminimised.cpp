#include "windows/keep_unminimised.h"

#include <commctrl.h>

namespace orvane::win {
namespace {

constexpr UINT_PTR kSubclassId = 1;

// Wine hands an X window manager's minimise on to a window only if the
// window has a minimise box; Windows would draw one as a button, which a box
// has not.
bool RunsUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

LRESULT CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                         DWORD_PTR /*data*/) {
  if (message == WM_NCDESTROY) RemoveWindowSubclass(box, &BoxProc, kSubclassId);
  const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
  if (message == WM_WINDOWPOSCHANGED && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) != 0 &&
      RunsUnderWine()) {
    // Only once the box is shown: Wine has told the window manager then
    // that the box asks for no minimise, which the managers that honour it
    // keep to; the box only has to come back from the others.
    SetWindowLongPtrW(box, GWL_STYLE, GetWindowLongPtrW(box, GWL_STYLE) | WS_MINIMIZEBOX);
  }
  // Posted, so that the minimise has ended when the box comes back;
  // restoring activates it too.
  if (message == WM_SIZE && wParam == SIZE_MINIMIZED) PostMessageW(box, WM_SYSCOMMAND, SC_RESTORE, 0);
  return result;
}

}  // namespace

void KeepUnminimised(HWND box) { SetWindowSubclass(box, &BoxProc, kSubclassId, 0); }

}  // namespace orvane::win

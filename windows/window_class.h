#pragma once

#include <windows.h>

namespace orvane::win {

// Registers one of the program's window classes with the arrow cursor. A
// second registration of the same class fails harmlessly, so every window
// of a class may ask.
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, UINT style = 0,
                         HICON icon = nullptr, HICON smallIcon = nullptr, int windowExtraBytes = 0);

// The object a window of ours stands for: handed over as the creation
// parameter, kept with the window from its first message on, and told its
// handle then, before CreateWindowExW has returned it. Null once the object
// has detached itself (SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0)).
template <class Owner>
Owner* OwnerOfWindow(HWND hwnd, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = static_cast<Owner*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    created->AttachHandle(hwnd);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    return created;
  }
  return reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

}  // namespace orvane::win

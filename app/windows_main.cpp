#include "windows/main_window.h"

#include <objbase.h>
#include <windows.h>

namespace {

// Runs until the window has gone; the exit status its end posted.
int RunMessageLoop(const orvane::MainWindow& window) {
  MSG message{};
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    if (got == -1) return 1;
    // The dialog manager gives the keys Tab, Enter, Space and Esc.
    HWND owner = window.Handle();
    if (owner != nullptr && IsDialogMessageW(owner, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*show*/) {
  // OLE decodes the skin's picture.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int status = 1;
  {
    orvane::MainWindow window(instance);
    // Without its window the program could only wait for nothing.
    if (window.Handle() != nullptr) {
      window.Show();
      status = RunMessageLoop(window);
    }
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return status;
}

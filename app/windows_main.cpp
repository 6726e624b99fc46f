#include "main_window.h"

#include <objbase.h>
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*show*/) {
  // OLE decodes the skin's picture.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int status = 0;
  {
    orvane::MainWindow window(instance);
    window.Show();
    MSG message{};
    BOOL got = 0;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
      if (got == -1) {
        status = 1;
        break;
      }
      // The dialog manager gives the keys Tab, Enter, Space and Esc.
      HWND owner = window.Handle();
      if (owner != nullptr && IsDialogMessageW(owner, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (got == 0) status = static_cast<int>(message.wParam);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return status;
}

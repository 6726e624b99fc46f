/*
 * Polls the watched window's thread from a second thread, records each visible dialog or menu
 * once, then posts the message that closes it. Watch gathers handles through Collect and fills the
 * list that Seen copies out under the same mutex. Polling runs from construction until the
 * destructor, so a watcher has to exist before the call that opens a modal window.
 */
#include "tests/windows/modal_watcher.h"

#include <algorithm>
#include <array>

namespace orvane::test {
namespace {

std::wstring ClassOf(HWND window) {
  std::array<wchar_t, 64> name{};
  const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
  return {name.data(), static_cast<std::size_t>(std::max(length, 0))};
}

// The window belongs to another thread, so the wait is limited to one second; on a timeout the
// length stays 0 and the text is empty.
std::wstring TextOf(HWND window) {
  std::array<wchar_t, 1024> text{};
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_BLOCK, 1000,
                      &length);
  return {text.data(), static_cast<std::size_t>(length)};
}

struct Found {
  std::vector<HWND> windows;
};

// Matches the system classes of dialogs (#32770) and popup menus (#32768). Returning TRUE keeps
// the enumeration going.
BOOL CALLBACK Collect(HWND window, LPARAM found) {
  const std::wstring name = ClassOf(window);
  if (IsWindowVisible(window) && (name == L"#32770" || name == L"#32768")) {
    reinterpret_cast<Found*>(found)->windows.push_back(window);
  }
  return TRUE;
}

}  // namespace

// The thread starts in the last initializer because Watch uses the other members at once; watcher_
// must stay declared last.
ModalWatcher::ModalWatcher(HWND window)
    : window_(window), thread_(GetWindowThreadProcessId(window, nullptr)), watcher_([this] { Watch(); }) {}

// The flag has to be set before the join, or Watch would never return.
ModalWatcher::~ModalWatcher() {
  stop_ = true;
  watcher_.join();
}

std::vector<SeenModal> ModalWatcher::Seen() {
  std::lock_guard lock(mutex_);
  return seen_;
}

void ModalWatcher::Watch() {
  while (!stop_) {
    Found found;
    EnumThreadWindows(thread_, &Collect, reinterpret_cast<LPARAM>(&found));
    for (HWND modal : found.windows) {
      std::lock_guard lock(mutex_);
      // Closing is only posted, so a window may still be open at the next poll.
      if (std::find(closed_.begin(), closed_.end(), modal) != closed_.end()) continue;
      SeenModal seen;
      seen.className = ClassOf(modal);
      seen.title = TextOf(modal);
      if (HWND text = GetDlgItem(modal, 0xFFFF)) seen.text = TextOf(text);
      // Owner and style are read before the closing message is posted, while the window is still
      // up.
      seen.ownedByWindow = GetWindow(modal, GW_OWNER) == window_;
      seen.ownerDisabled = IsWindowEnabled(window_) == FALSE;
      seen.topmost = (GetWindowLongPtrW(modal, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
      seen_.push_back(seen);
      closed_.push_back(modal);
      // A menu is cancelled through its owner window, a dialog by a posted OK command.
      if (seen.className == L"#32768") {
        PostMessageW(window_, WM_CANCELMODE, 0, 0);
      } else {
        PostMessageW(modal, WM_COMMAND, IDOK, 0);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace orvane::test

#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvane::test {

// What a modal window (a message box or a popup menu) of the window's thread
// looked like while it was open.
struct SeenModal {
  std::wstring className;
  std::wstring title;
  std::wstring text;
  bool ownedByWindow = false;
  bool ownerDisabled = false;
  bool topmost = false;
};

// Watches the thread under test from a thread of its own, and closes each
// message box or popup menu it finds, so that a handler running a modal loop
// returns. Cancelling a menu chooses nothing.
class ModalWatcher {
 public:
  explicit ModalWatcher(HWND window);
  ~ModalWatcher();
  ModalWatcher(const ModalWatcher&) = delete;
  ModalWatcher& operator=(const ModalWatcher&) = delete;

  [[nodiscard]] std::vector<SeenModal> Seen();

 private:
  void Watch();

  HWND window_;
  DWORD thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<SeenModal> seen_;
  std::vector<HWND> closed_;
  std::thread watcher_;
};

}  // namespace orvane::test

// What a typed number of many digits costs the Windows window: one digit key
// clicked with the readout repainted at once, at 20, 2,000 and 100,000
// characters, the median of some presses (9, or the count given). Under Wine
// in an X server:
//   xvfb-run -a bash tools/wine-env.sh run PREFIX build-windows/readout_benchmark.exe [PRESSES]
#include "windows/main_window.h"

#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void Pump() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

double MillisecondsBetween(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The median press, with `length` characters in the readout before each.
double MedianPress(HINSTANCE instance, long length, int presses) {
  orvane::MainWindow window(instance);
  HWND one = window.Key("1");
  HWND two = window.Key("2");
  // Typed while the window is hidden, so that nothing is drawn until the
  // number is as long as asked.
  const auto click = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(one)), BN_CLICKED);
  for (long typed = 1; typed < length; ++typed) {
    SendMessageW(window.Handle(), WM_COMMAND, click, reinterpret_cast<LPARAM>(one));
  }
  window.Show();
  RedrawWindow(window.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  std::vector<double> times;
  for (int press = 0; press < presses; ++press) {
    LARGE_INTEGER start{};
    LARGE_INTEGER end{};
    QueryPerformanceCounter(&start);
    SendMessageW(press % 2 == 0 ? one : two, BM_CLICK, 0, 0);
    UpdateWindow(window.Readout());
    QueryPerformanceCounter(&end);
    times.push_back(MillisecondsBetween(start, end));
    Pump();
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  for (const long length : {20L, 2'000L, 100'000L}) {
    const double median = MedianPress(GetModuleHandleW(nullptr), length, presses);
    std::printf("press with %6ld characters in the readout: %9.3f ms (median of %d)\n", length, median, presses);
    std::fflush(stdout);
  }
  CoUninitialize();
  return 0;
}

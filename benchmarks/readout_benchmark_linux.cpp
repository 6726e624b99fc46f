// What a typed number of many digits costs the Linux window: the readout's
// fit alone, which every repaint runs, and one digit key pressed through the
// window with the readout repainted at once. Both at 20, 2,000 and 100,000
// characters; in a real X server the repaint reaches it:
//   xvfb-run -a env QT_QPA_PLATFORM=xcb build/benchmarks/readout_benchmark
#include "linux/main_window.h"
#include "linux/readout_view.h"
#include "window_common/layout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// The lengths of the readout text, its separator included.
void ReadoutLengths(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(20)->Arg(2'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
}

void BM_ReadoutFit(benchmark::State& state) {
  orvane::ReadoutView readout(nullptr);
  readout.resize(orvane::layout::kReadoutWidth, orvane::layout::kReadoutHeight);
  readout.setText(QString(static_cast<qsizetype>(state.range(0) - 1), '7') + '.');
  for (auto _ : state) benchmark::DoNotOptimize(readout.Fitted());
}
BENCHMARK(BM_ReadoutFit)->Apply(ReadoutLengths);

bool WaitUntilExposed(QWidget& window) {
  QElapsedTimer waited;
  waited.start();
  while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
    if (waited.hasExpired(60'000)) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

void BM_DigitPress(benchmark::State& state) {
  orvane::MainWindow window;
  auto* one = window.findChild<QPushButton*>("Number(1)");
  auto* two = window.findChild<QPushButton*>("Number(2)");
  // Typed while the window is hidden, so that nothing is drawn until the
  // number is as long as asked.
  for (std::int64_t typed = 1; typed < state.range(0); ++typed) one->click();
  window.show();
  if (!WaitUntilExposed(window)) {
    state.SkipWithError("the window was never shown");
    return;
  }
  QApplication::processEvents();
  bool second = false;
  for (auto _ : state) {
    (second ? two : one)->click();
    window.Readout()->repaint();
    QApplication::processEvents();
    second = !second;
  }
}
// A fixed count: every run types the whole number anew.
BENCHMARK(BM_DigitPress)->Apply(ReadoutLengths)->Iterations(20)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

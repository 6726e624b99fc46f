// Random presses through the real MainWindow: keys, C, CE, the menu's On Top,
// and the warnings closed as they come up. After every press the readout must
// be what calc-replay prints for the same keys, and the memory in use must
// not creep.
#include "linux/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <array>
#include <random>
#include <string_view>
#include <vector>

namespace {

constexpr int kPresses = 100'000;
constexpr int kWarmPresses = 1'000;
constexpr long kMostGrowthKiB = 1024;
constexpr std::string_view kOnTop = "mnuTop";

// A key by its caption, which is also calc-replay's name for it, as the
// end-to-end tests name the keys.
struct Key {
  std::string_view caption;  // or kOnTop
  int weight;
};

constexpr std::array<Key, 20> kKeys = {{
    {"0", 8}, {"1", 8}, {"2", 8}, {"3", 8}, {"4", 8}, {"5", 8}, {"6", 8},  {"7", 8},  {"8", 8}, {"9", 8},
    {".", 6}, {"/", 6}, {"+", 6}, {"X", 6}, {"-", 8}, {"=", 6}, {"%", 4}, {"CE", 2}, {"C", 1}, {kOnTop, 1},
}};

// What calc-replay showed after one key: its warnings, then the readout.
struct Expected {
  QStringList warnings;
  QString readout;
};

std::vector<Expected> Replay(const std::vector<const Key*>& keys, const QString& separator) {
  QByteArray script;
  for (const Key* key : keys) {
    if (key->caption != kOnTop) script += QByteArray(key->caption.data(), static_cast<int>(key->caption.size())) + ' ';
  }
  QProcess replay;
  replay.start(QStringLiteral(CALC_REPLAY), {QStringLiteral("--decimal"), separator});
  replay.write(script);
  replay.closeWriteChannel();
  if (!replay.waitForFinished(120'000) || replay.exitCode() != 0) qFatal("calc-replay did not run");

  std::vector<Expected> expected;
  Expected next;
  for (const QByteArray& line : replay.readAllStandardOutput().split('\n')) {
    if (line.startsWith("! ")) {
      next.warnings << QString::fromUtf8(line.mid(2));
    } else {
      next.readout = QString::fromUtf8(line);
      expected.push_back(next);
      next = {};
    }
  }
  expected.pop_back();  // after the last newline
  return expected;
}

long MemoryInUseKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
  }
  return -1;
}

}  // namespace

class WindowSoak : public QObject {
  Q_OBJECT

 private slots:
  void readoutFollowsTheCoreThroughEveryPress() {
    std::mt19937 random(20261218);
    std::vector<int> weights;
    for (const Key& key : kKeys) weights.push_back(key.weight);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    std::vector<const Key*> keys;
    for (int i = 0; i < kPresses; ++i) keys.push_back(&kKeys[pick(random)]);

    orvane::MainWindow window;
    window.show();
    const std::vector<Expected> expected = Replay(keys, QLocale().decimalPoint());
    QCOMPARE(expected.size() + static_cast<std::size_t>(std::count_if(keys.begin(), keys.end(),
                                                                        [](const Key* k) { return k->caption == kOnTop; })),
             keys.size());

    QHash<QString, QPushButton*> buttons;
    for (QPushButton* button : window.findChildren<QPushButton*>()) buttons.insert(button->text(), button);

    // Warnings run their own modal loop; this closes each as soon as it shows.
    QStringList warningsSeen;
    QTimer closer;
    closer.setInterval(0);
    connect(&closer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        warningsSeen << box->text();
        box->done(QMessageBox::Ok);
      }
    });
    closer.start();

    QElapsedTimer clock;
    clock.start();
    long warmKiB = 0;
    std::size_t step = 0;
    int warnings = 0;
    for (int i = 0; i < kPresses; ++i) {
      const Key& key = *keys[static_cast<std::size_t>(i)];
      if (key.caption == kOnTop) {
        window.mnuTop_Click();
        continue;
      }
      QPushButton* button = buttons.value(QString::fromLatin1(key.caption.data(), static_cast<int>(key.caption.size())));
      QVERIFY2(button, key.caption.data());
      warningsSeen.clear();
      button->click();
      const Expected& want = expected[step++];
      warnings += static_cast<int>(want.warnings.size());
      if (window.Readout()->text() != want.readout || warningsSeen != want.warnings) {
        QFAIL(qPrintable(QStringLiteral("press %1 (%2): window shows '%3' after %4, calc-replay '%5' after %6")
                             .arg(i)
                             .arg(QString::fromLatin1(key.caption.data(), static_cast<int>(key.caption.size())))
                             .arg(window.Readout()->text(), warningsSeen.join(QStringLiteral("; ")), want.readout,
                                  want.warnings.join(QStringLiteral("; ")))));
      }
      if (i % 1000 == 999) QCoreApplication::processEvents();  // let repaints and deferred deletes happen
      if (i + 1 == kWarmPresses) warmKiB = MemoryInUseKiB();
    }
    QCoreApplication::processEvents();
    const long endKiB = MemoryInUseKiB();
    qInfo("soak: %d presses (%d warnings closed) in %lld ms; memory in use %ld KiB after %d presses, %ld KiB at the end",
          kPresses, warnings, static_cast<long long>(clock.elapsed()), warmKiB, kWarmPresses, endKiB);
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory back in quarantine: only a plain
    // build's figures tell whether memory creeps.
    if (warmKiB > 0) QVERIFY2(endKiB - warmKiB <= kMostGrowthKiB, "memory grew by more than 1 MiB");
#endif
  }
};

QTEST_MAIN(WindowSoak)
#include "window_soak.moc"

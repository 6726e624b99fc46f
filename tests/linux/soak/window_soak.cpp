// Random presses through the real MainWindow: keys, C, CE, the menu's On Top,
// and the warnings closed as they come up. After every press the readout and
// the warnings must be what the independent model of the calculator
// (tests/tools/model) shows for the same keys, and the memory in use must not
// creep.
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

#include <vector>

namespace {

constexpr int kPresses = 100'000;
constexpr int kWarmPresses = 1'000;
constexpr long kMostGrowthKiB = 1024;
constexpr int kRandomState = 20261218;
const QString kOnTop = QStringLiteral("mnuTop");

// One press as the model gives it: the key by its caption (or kOnTop), the
// warnings it raises, and the readout after it.
struct Press {
  QString key;
  QString readout;
  QStringList warnings;
};

std::vector<Press> ModelPresses(const QString& separator) {
  QProcess model;
  model.start(QStringLiteral(SYSTEM_PYTHON),
              {QStringLiteral(SOAK_PRESSES), QString::number(kPresses), QString::number(kRandomState), separator});
  if (!model.waitForFinished(120'000) || model.exitCode() != 0) {
    qFatal("the model did not run: %s", model.readAllStandardError().constData());
  }
  std::vector<Press> presses;
  for (const QByteArray& line : model.readAllStandardOutput().split('\n')) {
    if (line.isEmpty()) continue;
    QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
    if (fields.size() < 2) qFatal("the model printed a bad line: %s", line.constData());
    Press press{fields.takeFirst(), fields.takeFirst(), {}};
    press.warnings = fields;
    presses.push_back(press);
  }
  return presses;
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
  void readoutFollowsTheModelThroughEveryPress() {
    orvane::MainWindow window;
    window.show();
    const std::vector<Press> presses = ModelPresses(QLocale().decimalPoint());
    QCOMPARE(presses.size(), static_cast<std::size_t>(kPresses));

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
    int warnings = 0;
    for (int i = 0; i < kPresses; ++i) {
      const Press& want = presses[static_cast<std::size_t>(i)];
      if (want.key == kOnTop) {
        window.mnuTop_Click();
        continue;
      }
      QPushButton* button = buttons.value(want.key);
      QVERIFY2(button, qPrintable(want.key));
      warningsSeen.clear();
      button->click();
      warnings += static_cast<int>(want.warnings.size());
      if (window.Readout()->text() != want.readout || warningsSeen != want.warnings) {
        QFAIL(qPrintable(QStringLiteral("press %1 (%2): window shows '%3' after %4, the model '%5' after %6")
                             .arg(i)
                             .arg(want.key, window.Readout()->text(), warningsSeen.join(QStringLiteral("; ")),
                                  want.readout, want.warnings.join(QStringLiteral("; ")))));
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

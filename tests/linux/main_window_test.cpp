/*
 * Drives the calculator's main window the way a user would, by mouse, keyboard and menu, and
 * checks what it then shows, reports and does. A fresh window is shown and active before each test
 * function and each data row, and destroyed afterwards, so tests share no calculator state.
 * Presses go in by key caption, and results are read back from the readout, the focus, the window
 * flags and the accessibility interface. Warnings, the info box and the menu block the handler
 * that opens them, so a test must set up its timer-driven watcher before the press, and the
 * watcher inspects and closes them from inside that nested event loop.
 */
#include "linux/main_window.h"
#include "tests/linux/gdi_region_fixture.h"
#include "tests/window_common/design_facts.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

using orvane::MainWindow;

namespace {

// Compares the whole caption and returns the first match. A caption that isn't there ends the run
// through qFatal, so callers need no null check.
QPushButton* Key(MainWindow& window, const QString& caption) {
  for (QPushButton* key : window.findChildren<QPushButton*>()) {
    if (key->text() == caption) return key;
  }
  qFatal("no key %s", qPrintable(caption));
}

// Captions are separated by spaces, so the number 200 has to be written "2 0 0", while "CE" is one
// key. Each click runs its handler before the next one is sent; if a handler opens a modal box,
// this call doesn't return until the box is closed.
void Press(MainWindow& window, const QString& keys) {
  for (const QString& caption : keys.split(' ', Qt::SkipEmptyParts)) QTest::mouseClick(Key(window, caption), Qt::LeftButton);
}

// The topmost flag as the widget and as its live window hold it.
std::pair<bool, bool> Topmost(MainWindow& window) {
  // The native window handle exists only once the window has been created, so this needs the
  // show() done in init().
  return {window.windowFlags().testFlag(Qt::WindowStaysOnTopHint),
          window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint)};
}
// Both halves have to agree: a widget whose flag changed without its live window gives {true,
// false}, which equals neither constant.
const std::pair<bool, bool> kOnTop{true, true};
const std::pair<bool, bool> kNotOnTop{false, false};

// Watches for the modal box or popup menu that a handler opens, lets the test
// look at it while the handler waits, and closes it.
class ModalWatch {
 public:
  // Polls from a timer because the test's own code is stuck inside the press until the box or menu
  // closes. The nested event loop still delivers timeouts, so the lambda runs there.
  explicit ModalWatch(std::function<void(QWidget*)> look = {}) : look_(std::move(look)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // A popup menu is looked for first; the modal box is the fallback when no popup is open.
      QWidget* open = QApplication::activePopupWidget();
      if (open == nullptr) open = QApplication::activeModalWidget();
      // A box can already be the active modal widget before it is on screen. Such a tick is
      // skipped and the next one, 5 ms later, tries again.
      if (open == nullptr || !open->isVisible()) return;
      ++seen_;
      // A QVERIFY or QCOMPARE that fails in the look returns from the look alone, so the close
      // below still runs and the waiting handler isn't left hanging.
      if (look_) look_(open);
      open->close();
    });
    timer_.start();
  }
  // Read this after the press has returned. A count of 1 shows both that something opened and that
  // nothing followed it.
  [[nodiscard]] int Seen() const { return seen_; }

 private:
  std::function<void(QWidget*)> look_;
  // Being a member, the timer stops when the watch goes out of scope, so its lambda can't run with
  // a dangling this.
  QTimer timer_;
  int seen_ = 0;
};

// Counts the times the window was hidden: the topmost state must change in place.
class HideCounter : public QObject {
 public:
  // Qt hides a widget whose flags are changed through setWindowFlags, so a topmost switch done
  // that way would be counted here.
  int hides = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Hide) ++hides;
    // False passes the event on, so the window behaves as it would without the filter.
    return false;
  }
};

}  // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each run. A slot ending in _data isn't a test itself: it supplies the rows for the slot of the
// same name without the ending.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startsAsLoaded();
  void keysDriveTheReadout_data();
  void keysDriveTheReadout();
  void longNumbersAreDrawnWhole_data();
  void longNumbersAreDrawnWhole();
  void aTooLongTypedNumberShowsItsCut();
  void readoutFontIsTheSameOnEveryMachine();
  void divisionByZeroWarnsBeforeTheReadoutChanges();
  void boxesHaveATitleAndACloseButtonOnly();
  void focusWalksTheKeysInTableOrder();
  void menuItems();
  void onTopTogglesInPlaceAndCRestoresIt();
  void infoBox();
  void rightPressOpensTheMenuAndWaitsForIt();
  void leftDragOnAFreeSpotMovesTheWindow_data();
  void leftDragOnAFreeSpotMovesTheWindow();
  void pressesThatDoNothing_data();
  void pressesThatDoNothing();
  void noKeyStaysDownWhenTheMenuTakesItsRelease();
  void escapeAndExitEndTheProgram_data();
  void escapeAndExitEndTheProgram();

 private:
  std::unique_ptr<MainWindow> window_;
};

void MainWindowTest::init() {
  // A row of keysDriveTheReadout may have left a German default locale behind, so it is put back
  // before the window is built.
  QLocale::setDefault(QLocale::c());
  window_ = std::make_unique<MainWindow>();
  window_->show();
  // Keyboard focus is only dependable in an active window. If activation fails, the test function
  // is skipped and reported as failed.
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

// Runs after a failed test too. Without it the next init() would build its window while the old
// one still existed.
void MainWindowTest::cleanup() { window_.reset(); }

void MainWindowTest::startsAsLoaded() {
  MainWindow& window = *window_;
  QCOMPARE(window.Readout()->text(), QString("0."));
  // The outline of 171 x 240 pixels, GDI's rows of the call's 172 x 241.
  QCOMPARE(window.mask().boundingRect(), QRect(0, 0, test::kOutline.width, test::kOutline.height));
  // The bounding box alone would also fit a plain rectangle; this compares the left and right end
  // of every row, rounded corners included.
  QVERIFY(test::RowsOf(window.mask(), test::kOutline.height) == test::ReferenceRows("round-rect-172x241-46x44.txt"));
  QCOMPARE(Topmost(window), kOnTop);
  QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
  QVERIFY(window.IsOnTopChecked());
  QCOMPARE(QApplication::focusWidget(), Key(window, "7"));
  QCOMPARE(window.windowTitle(), QString("Orvane Calculator"));
  // Screen readers read the readout's text, not a fixed name.
  QVERIFY(window.Readout()->accessibleName().isEmpty());
  QVERIFY(!window.Readout()->accessibleDescription().isEmpty());
}

// Some rows pin down arithmetic that may surprise: "2 + 3 X 4" gives 20, not 14, as there is no
// precedence; "2 0 0 + 1 0 %" gives 10 / 100 = 0.1, not a tenth of 200; and CE drops only the 4,
// leaving 9 + 1 = 10.
void MainWindowTest::keysDriveTheReadout_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("readout");
  QTest::newRow("sum") << "C" << "5 + 3 =" << "8";
  QTest::newRow("sign first") << "C" << "- 5 + 2 =" << "-3";
  QTest::newRow("fraction") << "C" << "0 . 1 + 0 . 2 =" << "0.3";
  QTest::newRow("percent") << "C" << "2 0 0 + 1 0 %" << "0.1";
  QTest::newRow("thirds") << "C" << "1 / 3 =" << "0.333333333333333";
  QTest::newRow("left to right") << "C" << "2 + 3 X 4 =" << "20";
  QTest::newRow("clear entry") << "C" << "9 + 4 CE 1 =" << "10";
  QTest::newRow("clear") << "C" << "9 + 4 C" << "0.";
  QTest::newRow("comma locale") << "de_DE" << "1 . 5 X 2 =" << "3";
  QTest::newRow("comma entry") << "de_DE" << "1 . 5" << "1,5";
  QTest::newRow("comma clear") << "de_DE" << "7 C" << "0,";
}

void MainWindowTest::keysDriveTheReadout() {
  QFETCH(QString, locale);
  QFETCH(QString, keys);
  QFETCH(QString, readout);
  // The window was already built under the C locale in init(), so the comma rows pass only if the
  // separator follows the default locale after that. The key's caption stays "." throughout.
  QLocale::setDefault(QLocale(locale));
  Press(*window_, keys);
  QCOMPARE(window_->Readout()->text(), readout);
}

// The readout's text stays the whole number, which screen readers read; what
// is drawn of it fits inside the border.
void MainWindowTest::longNumbersAreDrawnWhole_data() {
  // The third column tells whether the number must be drawn below the normal size. The long
  // results carry 15 significant digits, and "1 - 2 / 3" runs left to right as (1 - 2) / 3, which
  // is where the minus sign comes from.
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("readout");
  QTest::addColumn<bool>("smaller");
  QTest::newRow("short, at 12 pt") << "1 / 4 =" << "0.25" << false;
  QTest::newRow("a typed 14-digit number at 12 pt") << "1 2 3 4 5 6 7 8 9 0 1 2 3 4" << "12345678901234." << false;
  QTest::newRow("fifteen digits") << "1 / 3 =" << "0.333333333333333" << true;
  QTest::newRow("the sign of a long result") << "1 - 2 / 3 =" << "-0.333333333333333" << true;
  QTest::newRow("an exponent") << "1 2 3 4 5 6 7 8 9 X 1 2 3 4 5 6 7 8 9 X 1 2 3 4 5 6 7 8 9 ="
                               << "1.88167637178915E+24" << true;
  QTest::newRow("a negative exponent") << "1 - 2 / 3 / 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ="
                                       << "-3.33333333333333E-16" << true;
}

void MainWindowTest::longNumbersAreDrawnWhole() {
  QFETCH(QString, keys);
  QFETCH(QString, readout);
  QFETCH(bool, smaller);
  Press(*window_, keys);
  QCOMPARE(window_->Readout()->text(), readout);
  const orvane::readout::Fit drawn = window_->ReadoutDrawn();
  QCOMPARE(QString::fromStdString(drawn.text), readout);
  QCOMPARE(drawn.pixelSize < orvane::readout::kNormalPixelSize, smaller);
  QVERIFY(drawn.pixelSize >= orvane::readout::kSmallestPixelSize);
  // A copy of the label's font, so setting the drawn size on it for measuring leaves the label
  // unchanged.
  QFont font = window_->Readout()->font();
  font.setPixelSize(drawn.pixelSize);
  QVERIFY(QFontMetrics(font).horizontalAdvance(readout) <= window_->Readout()->contentsRect().width());
  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(window_->Readout());
  QCOMPARE(label->text(QAccessible::Name), readout);
}

// Only a typed number too long even at the smallest size is cut, at the left,
// and the cut is shown.
void MainWindowTest::aTooLongTypedNumberShowsItsCut() {
  // Forty digits, typed one key at a time, since Press needs a space between captions.
  const QString typed = QString("1234567890").repeated(4);
  QStringList keys;
  for (const QChar digit : typed) keys << digit;
  Press(*window_, keys.join(' '));
  QCOMPARE(window_->Readout()->text(), typed + ".");
  const orvane::readout::Fit drawn = window_->ReadoutDrawn();
  QVERIFY(drawn.IsCut());
  QCOMPARE(drawn.pixelSize, orvane::readout::kSmallestPixelSize);
  const QString shown = QString::fromStdString(drawn.text);
  QVERIFY(shown.startsWith(QChar(0x2026)));
  // Takes off the ellipsis in front and the point at the end, as typed has no point. Text such as
  // an ellipsis followed by "7890." leaves "7890", which must be the tail of what was typed.
  QVERIFY(typed.endsWith(shown.mid(1).chopped(1)));
  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(window_->Readout());
  QCOMPARE(label->text(QAccessible::Name), typed + ".");
}

void MainWindowTest::readoutFontIsTheSameOnEveryMachine() {
  // QFontInfo reports the font actually in use, not the one asked for, so a missing family shows
  // up here as its substitute.
  const QFontInfo resolved(window_->Readout()->font());
#ifdef Q_OS_WIN
  QCOMPARE(resolved.family(), QString("MS Sans Serif"));
#else
  QCOMPARE(resolved.family(), QString("Liberation Sans"));
#endif
  QVERIFY(resolved.bold());
  QCOMPARE(resolved.pixelSize(), orvane::readout::kNormalPixelSize);
}

void MainWindowTest::divisionByZeroWarnsBeforeTheReadoutChanges() {
  MainWindow& window = *window_;
  Press(window, "7 / 0");
  QString readoutWhileOpen;
  ModalWatch watch([&](QWidget* open) {
    auto* box = qobject_cast<QMessageBox*>(open);
    QVERIFY(box != nullptr);
    QCOMPARE(box->windowTitle(), QString("Calculator"));
    QCOMPARE(box->text(), QString("Can't divide by zero"));
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box->parentWidget(), &window);
    // Kept for after the press, because the readout changes again once the box is closed.
    readoutWhileOpen = window.Readout()->text();
  });
  Press(window, "=");
  QCOMPARE(watch.Seen(), 1);
  // While the box is open the readout still shows the typed divisor, 0; the 7 comes back only
  // after the box has been closed.
  QCOMPARE(readoutWhileOpen, QString("0."));
  QCOMPARE(window.Readout()->text(), QString("7."));
}

// A box has no minimise or maximise button, and is wide enough for its title
// in a title bar with a few buttons beside it.
void MainWindowTest::boxesHaveATitleAndACloseButtonOnly() {
  MainWindow& window = *window_;
  // 400 nines are beyond the double range: "Overflow", the shortest text.
  QTest::qWait(0);
  for (int i = 0; i < 400; ++i) Key(window, "9")->click();
  Qt::WindowFlags flags;
  QString title;
  QString text;
  int width = 0;
  int needed = 0;
  // Starts as true so that the final check fails if the look never ran.
  bool minimised = true;
  ModalWatch watch([&](QWidget* open) {
    // The facts are copied out here and compared after the press, when the box has been closed.
    flags = open->windowFlags();
    title = open->windowTitle();
    text = qobject_cast<QMessageBox*>(open)->text();
    width = open->width();
    QFont titleFont = open->font();
    titleFont.setBold(true);
    // Room for the title in bold plus three squares of title bar height: a 70 px title with a 20
    // px bar would need 70 + 3 * 20 = 130 px.
    needed = QFontMetrics(titleFont).horizontalAdvance(title) +
             3 * open->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // A window manager that minimises it anyway, and the owner with it.
    open->setWindowState(open->windowState() | Qt::WindowMinimized);
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
    // Lets the state changes be delivered. By the end of this wait both the box and its owner must
    // have come back from minimised.
    QTest::qWait(20);
    minimised = open->isMinimized() || window.isMinimized();
  });
  Press(window, "+");
  QCOMPARE(watch.Seen(), 1);
  QCOMPARE(text, QString("Overflow"));
  QCOMPARE(title, QString("Calculator"));
  QVERIFY(flags.testFlag(Qt::WindowTitleHint) && flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint) && !flags.testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY2(width >= needed, qPrintable(QString("%1 px wide, %2 needed").arg(width).arg(needed)));
  QVERIFY(!minimised);
}

void MainWindowTest::focusWalksTheKeysInTableOrder() {
  MainWindow& window = *window_;
  // A lap, and back to the first key.
  QStringList order;
  for (std::string_view caption : test::kTabOrder) order.append(QString::fromUtf8(caption));
  order.append(order.front());
  for (const QString& caption : order) {
    QCOMPARE(QApplication::focusWidget(), Key(window, caption));
    // Tab is also sent after the last check, so the loop ends with the focus on the second key of
    // the order, not the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // Space and Enter both press the focused key ("8" now).
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(window.Readout()->text(), QString("88."));
  // This button takes no focus by Tab or by click, so it has no place in the lap above.
  QCOMPARE(Key(window, "Command1")->focusPolicy(), Qt::NoFocus);
}

void MainWindowTest::menuItems() {
  QMenu* menu = window_->mnuF();
  const QList<QAction*> items = menu->actions();
  struct Expected {
    QString caption;
    QString name;
    QKeySequence accessKey;
  };
  const QList<Expected> expected = {{"On&Top", "mnuTop", QKeySequence(Qt::ALT | Qt::Key_T)},
                                    {"In&fo", "mnuH", QKeySequence(Qt::ALT | Qt::Key_F)},
                                    {"E&xit", "mnuX", QKeySequence(Qt::ALT | Qt::Key_X)}};
  // Must come before the loop: a failed QCOMPARE leaves the function, so the indexes below stay
  // within both lists.
  QCOMPARE(items.size(), expected.size());
  for (qsizetype i = 0; i < items.size(); ++i) {
    QCOMPARE(items[i]->text(), expected[i].caption);
    QCOMPARE(items[i]->objectName(), expected[i].name);
    // The access key comes from the letter after the ampersand: "On&Top" gives Alt+T. The order of
    // the items matters too, as other tests trigger them by index.
    QCOMPARE(QKeySequence::mnemonic(items[i]->text()), expected[i].accessKey);
  }
  QVERIFY(items[0]->isCheckable());
  QVERIFY(items[0]->isChecked());
  QVERIFY(!items[1]->isCheckable() && !items[2]->isCheckable());
}

void MainWindowTest::onTopTogglesInPlaceAndCRestoresIt() {
  MainWindow& window = *window_;
  HideCounter hides;
  // The counter is destroyed before the window, and Qt drops a destroyed filter by itself, so it
  // needs no removal.
  window.installEventFilter(&hides);
  QAction* onTop = window.mnuF()->actions().at(0);

  onTop->trigger();
  QCOMPARE(Topmost(window), kNotOnTop);
  QVERIFY(!onTop->isChecked() && !window.IsOnTopChecked());
  onTop->trigger();
  QCOMPARE(Topmost(window), kOnTop);
  QVERIFY(onTop->isChecked() && window.IsOnTopChecked());

  // Switched off first, so that C has something to restore.
  onTop->trigger();
  Press(window, "C");
  QCOMPARE(Topmost(window), kOnTop);
  QVERIFY(onTop->isChecked() && window.IsOnTopChecked());

  // Covers all four changes above: off, on, off, and on again through C.
  QCOMPARE(hides.hides, 0);
  QVERIFY(window.isVisible());
}

void MainWindowTest::infoBox() {
  ModalWatch watch([&](QWidget* open) {
    auto* box = qobject_cast<QMessageBox*>(open);
    QVERIFY(box != nullptr);
    QCOMPARE(box->windowTitle(), QString("Orvane Calculator"));
    QCOMPARE(box->text(),
             QString("Thanks for downloading the ''Orvane'' calculator v1.0. If you have any questions or comments "
                     "please E-mail me at orvane-calculator@example.com. Please check out my Orvane Media Player at "
                     "https://orvane.example.com/media-player/.  I'm in no way associated with anyone who owns the "
                     "rights to Nightfall Harbour"));
    QCOMPARE(box->icon(), QMessageBox::Information);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box->parentWidget(), window_.get());
  });
  // trigger() runs the handler directly and returns once the info box has been closed, so the
  // count is final on the next line.
  window_->mnuF()->actions().at(1)->trigger();
  QCOMPARE(watch.Seen(), 1);
}

void MainWindowTest::rightPressOpensTheMenuAndWaitsForIt() {
  MainWindow& window = *window_;
  ModalWatch watch([&](QWidget* open) { QCOMPARE(open, window.mnuF()); });
  // Sent to the native window rather than to a widget, so Qt itself finds what lies under the
  // point, as with a real mouse.
  QTest::mousePress(window.windowHandle(), Qt::RightButton, {}, QPoint(40, 220));
  // The press returned only after the menu was closed.
  QCOMPARE(watch.Seen(), 1);
  // Ends the press, so no button counts as held when the next test starts.
  QTest::mouseRelease(window.windowHandle(), Qt::RightButton, {}, QPoint(40, 220));
}

// Offscreen there is no window manager to move the window, so the window
// follows the mouse itself.
void MainWindowTest::leftDragOnAFreeSpotMovesTheWindow_data() {
  QTest::addColumn<QPoint>("from");
  QTest::newRow("picture") << QPoint(40, 220);
  QTest::newRow("free column") << QPoint(170, 100);
}

void MainWindowTest::leftDragOnAFreeSpotMovesTheWindow() {
  QFETCH(QPoint, from);
  MainWindow& window = *window_;
  QWindow* handle = window.windowHandle();
  const QPoint start = window.pos();
  QTest::mousePress(handle, Qt::LeftButton, {}, from);
  QTest::mouseMove(handle, from + QPoint(60, 40));
  // qWaitFor rather than QTRY_COMPARE: newer Qt's macro narrows its own
  // timeout inside this file, which -Wconversion rejects.
  (void)QTest::qWaitFor([&] { return window.pos() == start + QPoint(60, 40); });
  // The wait's result is dropped because this comparison fails anyway if the move never came, and
  // prints both positions.
  QCOMPARE(window.pos(), start + QPoint(60, 40));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, from);
  // With the button up, a further move must leave the window where the drag put it.
  QTest::mouseMove(handle, from + QPoint(20, 20));
  QCOMPARE(window.pos(), start + QPoint(60, 40));
}

void MainWindowTest::pressesThatDoNothing_data() {
  QTest::addColumn<QPoint>("at");
  QTest::addColumn<Qt::MouseButton>("button");
  QTest::addColumn<QString>("readout");
  // The readout column also tells the test where the focus belongs: "0." means nothing was typed
  // and the focus stays on 7, while "5." means it moved to 5.
  QTest::newRow("middle on the picture") << QPoint(40, 220) << Qt::MiddleButton << "0.";
  QTest::newRow("middle on the free column") << QPoint(170, 100) << Qt::MiddleButton << "0.";
  QTest::newRow("left on the readout") << QPoint(60, 33) << Qt::LeftButton << "0.";
  QTest::newRow("right on the readout") << QPoint(60, 33) << Qt::RightButton << "0.";
  // A key takes no other button than the left, and hands none on to the
  // window's mouse-down handlers either.
  QTest::newRow("right on a key") << QPoint(50, 118) << Qt::RightButton << "0.";
  QTest::newRow("middle on a key") << QPoint(50, 118) << Qt::MiddleButton << "0.";
  // A key takes the press and never drags the window.
  QTest::newRow("left on a key") << QPoint(50, 118) << Qt::LeftButton << "5.";
}

void MainWindowTest::pressesThatDoNothing() {
  QFETCH(QPoint, at);
  QFETCH(Qt::MouseButton, button);
  QFETCH(QString, readout);
  MainWindow& window = *window_;
  QWindow* handle = window.windowHandle();
  const QPoint start = window.pos();
  // Has no look function: it just counts and closes, so a menu opened by mistake fails the test
  // instead of blocking it.
  ModalWatch watch;
  QTest::mousePress(handle, button, {}, at);
  // Short enough to stay on the key, so that its click still counts.
  QTest::mouseMove(handle, at + QPoint(5, 3));
  QTest::mouseRelease(handle, button, {}, at + QPoint(5, 3));
  // Gives the 5 ms timer several ticks, so a menu that opens late is still counted.
  QTest::qWait(20);
  QCOMPARE(watch.Seen(), 0);
  QCOMPARE(window.pos(), start);
  QCOMPARE(window.Readout()->text(), readout);
  // Only the left press that typed moved the focus, onto its key.
  QCOMPARE(QApplication::focusWidget(), Key(window, readout == "0." ? "7" : "5"));
}

// A key held down (Space) while the menu opens: the menu takes the release,
// which the key never sees. It must not stay drawn and reported pressed.
void MainWindowTest::noKeyStaysDownWhenTheMenuTakesItsRelease() {
  MainWindow& window = *window_;
  QPushButton* five = Key(window, "5");
  five->setFocus();
  // A press without its release holds the key down, which the next line confirms before the menu
  // comes in.
  QTest::keyPress(five, Qt::Key_Space);
  QVERIFY(five->isDown());
  // Runs while the right press below is still waiting on the menu, so the release goes to the menu
  // and not to the key.
  ModalWatch watch([](QWidget* menu) { QTest::keyRelease(menu, Qt::Key_Space); });
  QTest::mousePress(window.windowHandle(), Qt::RightButton, {}, QPoint(40, 220));
  QCOMPARE(watch.Seen(), 1);
  QTest::mouseRelease(window.windowHandle(), Qt::RightButton, {}, QPoint(40, 220));
  QVERIFY(!five->isDown());
  // Checked apart from isDown() because screen readers get the pressed state through this
  // interface.
  QVERIFY(!QAccessible::queryAccessibleInterface(five)->state().pressed);
  // No click came of it, and the key works as before.
  QCOMPARE(window.Readout()->text(), QString("0."));
  QTest::mouseClick(five, Qt::LeftButton);
  QCOMPARE(window.Readout()->text(), QString("5."));
}

void MainWindowTest::escapeAndExitEndTheProgram_data() {
  QTest::addColumn<bool>("escape");
  QTest::newRow("Esc") << true;
  QTest::newRow("Exit") << false;
}

void MainWindowTest::escapeAndExitEndTheProgram() {
  QFETCH(bool, escape);
  MainWindow& window = *window_;
  // exec() below blocks, so the action is queued first and runs as soon as the loop is going.
  QTimer::singleShot(0, &window, [&] {
    if (escape) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
      window.mnuF()->actions().at(2)->trigger();
    }
  });
  // Guards the test against an event loop that never ends.
  QTimer::singleShot(5000, &window, [] { QApplication::exit(1); });
  // The exit code tells the two endings apart: 0 from the program's own end, 1 from the guard.
  // Both timers are bound to the window, so cleanup() drops a guard still pending, and the one
  // from the "Esc" row can't end the loop of the "Exit" row.
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(!window.isVisible());
}

// Creates the QApplication before the test object, as widgets need one. The moc file is included
// below because a Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

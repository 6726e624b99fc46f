#include "linux/main_window.h"

#include "linux/coloured_key.h"
#include "linux/device_region.h"
#include "linux/keep_unminimised.h"
#include "linux/message_box.h"
#include "linux/monitor_start_position.h"
#include "linux/mouse_down.h"
#include "linux/paint_inside_outline.h"
#include "linux/picture_box.h"
#include "linux/platform/platform_window.h"
#include "linux/popup_menu.h"
#include "linux/readout_view.h"
#include "linux/skin_colour.h"
#include "linux/window_region.h"
#include "window_common/about_text.h"
#include "window_common/key_press.h"
#include "window_common/layout.h"
#include "window_common/mouse_down_args.h"
#include "window_common/outline.h"
#include "window_common/readout_fit.h"
#include "window_common/skin.h"

#include <QAction>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QWindow>

#include <cstddef>
#include <vector>

namespace orvane {
namespace {

constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::FramelessWindowHint;

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent, kWindowFlags), calculator_(*this) {
  // Closing the one window ends the program, whatever the application's
  // other settings.
  setAttribute(Qt::WA_QuitOnClose, true);
  // A window system that cannot cut the window to its outline shows what
  // lies behind it outside the outline, where nothing is painted.
  if (!platform::CutsWindowsToShape()) setAttribute(Qt::WA_TranslucentBackground);
  setWindowTitle(QString::fromUtf8(about::kTitle));
  setFixedSize(layout::kClientWidth, layout::kClientHeight);
  // The outline is what must be seen; the client area beyond it is not drawn.
  move(VisibleStartPosition({layout::kFirstX, layout::kFirstY}, {outline::kWidth, outline::kHeight}));
  BuildControls();
  Form_Load();
}

MainWindow::~MainWindow() = default;

void MainWindow::LoadFirstFrameFonts() const {
  // Measuring a text loads the font that draws it. Every key shares one font,
  // Command1's among them.
  static_cast<void>(QFontMetrics(readout_->font()).horizontalAdvance(readout_->text()));
  static_cast<void>(QFontMetrics(command1_->font()).horizontalAdvance(command1_->text()));
}

void MainWindow::BuildControls() {
  picture_ = new PictureBox(*this, {[this](QMouseEvent* event) { PressOn(event, true); },
                                     [this](QMouseEvent* event) { FollowDrag(event); },
                                     [this](QMouseEvent* event) { EndDrag(event); }});
  picture_->setObjectName("Picture1");
  picture_->setGeometry(layout::kPictureX, layout::kPictureY, layout::kPictureWidth, layout::kPictureHeight);

  readout_ = new ReadoutView(picture_);
  readout_->setObjectName("Readout");
  readout_->setGeometry(layout::kReadoutX, layout::kReadoutY, layout::kReadoutWidth, layout::kReadoutHeight);

  for (const layout::Control& control : layout::kControls) {
    const QString caption = QString::fromUtf8(control.caption);
    auto* key = control.handler == layout::Handler::CancelEntry_Click
                    ? new ColouredKey(caption, ColourOf(skin::kCancelEntryFace), this)
                    : new QPushButton(caption, this);
    key->setObjectName(QString::fromUtf8(control.name));
    key->setGeometry(control.x, control.y, control.width, control.height);
    key->setAccessibleName(QString::fromUtf8(control.accessibleName));
    key->installEventFilter(this);
    if (TakesFocus(control)) {
      // The focus comes by Tab, or with a left press (the window's filter):
      // another button's press must not move it either.
      key->setFocusPolicy(Qt::TabFocus);
      // Enter presses the focused key too, as Space does.
      key->setAutoDefault(true);
    } else {
      key->setFocusPolicy(Qt::NoFocus);
      key->setAutoDefault(false);
    }
    if (control.handler == layout::Handler::Command1_Click) {
      connect(key, &QPushButton::clicked, this, &MainWindow::Command1_Click);
      command1_ = key;
    } else {
      connect(key, &QPushButton::clicked, this, [this, &control] {
        RunCalculatorHandler(calculator_, control);
        ShowReadout();
      });
    }
  }

  const std::vector<std::size_t> tabOrder = TabOrder();
  QWidget* previous = nullptr;
  for (const std::size_t row : tabOrder) {
    auto* key = findChild<QPushButton*>(QString::fromUtf8(layout::kControls[row].name), Qt::FindDirectChildrenOnly);
    if (previous != nullptr) setTabOrder(previous, key);
    previous = key;
  }
  if (!tabOrder.empty()) findChild<QWidget*>(QString::fromUtf8(layout::kControls[tabOrder.front()].name))->setFocus();

  // Esc clicks the hidden Command1 wherever the focus is in the window.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, command1_, &QPushButton::click);
}

void MainWindow::Form_Load() {
  calculator_.ResetCalculator();
  ShowReadout();
  ApplyWindowSetup();
}

void MainWindow::ApplyWindowSetup() {
  setMask(BuildWindowRegion());
  ApplyDeviceShape();
  PaintOnlyInsideOutline(*this);
  ApplyOnTop(kTrue);
  SetOnTopChecked(true);
}

void MainWindow::ApplyOnTop(std::int16_t onTop) {
  const bool on = onTop == kTrue;
  Qt::WindowFlags flags = windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  // QWidget::setWindowFlags would hide the window; the live window takes the
  // new flag in place (on X11 Qt asks the window manager for the state), and
  // the widget is told of it without a re-show.
  overrideWindowFlags(flags);
  if (QWindow* handle = windowHandle()) handle->setFlags(flags);
}

void MainWindow::ApplyDeviceShape() {
  if (QWindow* handle = windowHandle()) {
    platform::SetDeviceShape(*handle, DeviceWindowRows(handle->devicePixelRatio()));
  }
}

void MainWindow::SetOnTopChecked(bool checked) {
  onTopChecked_ = checked;
  if (mnuTop_ != nullptr) mnuTop_->setChecked(checked);
}

readout::Fit MainWindow::ReadoutDrawn() const { return readout_->Fitted(); }

void MainWindow::ShowReadout() { readout_->setText(QString::fromStdString(calculator_.Readout())); }

std::string MainWindow::DecimalSeparator() const { return QLocale().decimalPoint().toStdString(); }

void MainWindow::ShowWarning(std::string_view text, std::string_view title) {
  RunBox(QMessageBox::Warning, text, title);
}

void MainWindow::ReleaseHeldKeys() {
  for (QPushButton* key : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
    if (key->isDown()) key->setDown(false);
  }
}

void MainWindow::RunBox(QMessageBox::Icon icon, std::string_view text, std::string_view title) {
  ReleaseHeldKeys();
  RunMessageBox(*this, icon, text, title);
  // The window manager need not hand the focus back to a window without a
  // taskbar entry once the box is gone, nor tell the window of a focus it
  // gave it while the box was open.
  activateWindow();
  if (QWindow* handle = windowHandle()) platform::ResumeHeldFocus(*handle);
}

void MainWindow::Command1_Click() { close(); }

void MainWindow::Picture1_MouseDown(std::int16_t Button, std::int16_t /*Shift*/, float /*X*/, float /*Y*/) {
  WindowMouseDown(Button);
}

void MainWindow::Form_MouseDown(std::int16_t Button, std::int16_t /*Shift*/, float /*X*/, float /*Y*/) {
  WindowMouseDown(Button);
}

void MainWindow::WindowMouseDown(std::int16_t Button) {
  if (Button == mouse::kLeftButton) {
    QWindow* handle = windowHandle();
    systemMove_ = handle != nullptr && platform::StartSystemMove(*handle, pressInWindow_);
    // Without a window manager's move the window follows the mouse itself
    // until the button is released.
    ownDrag_ = !systemMove_;
    dragWindowStart_ = pos();
  } else if (Button == mouse::kRightButton) {
    ReleaseHeldKeys();
    mnuF()->exec(QCursor::pos());
  }
}

void MainWindow::PressOn(QMouseEvent* event, bool onPicture) {
  event->accept();
  pressGlobal_ = event->globalPosition().toPoint();
  pressInWindow_ = event->scenePosition();
  const MouseDown down = MouseDownOf(*event);
  if (onPicture) {
    Picture1_MouseDown(down.button, down.shift, down.x, down.y);
  } else {
    Form_MouseDown(down.button, down.shift, down.x, down.y);
  }
}

void MainWindow::FollowDrag(QMouseEvent* event) {
  event->accept();
  if (!ownDrag_) return;
  if (!(event->buttons() & Qt::LeftButton)) {
    ownDrag_ = false;
    return;
  }
  move(dragWindowStart_ + (event->globalPosition().toPoint() - pressGlobal_));
}

void MainWindow::EndDrag(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  ownDrag_ = false;
  if (systemMove_) {
    systemMove_ = false;
    if (QWindow* handle = windowHandle()) platform::EndSystemMove(*handle);
  }
}

void MainWindow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // Outside the outline a see-through window must stay unpainted.
  if (!mask().isEmpty()) painter.setClipRegion(mask());
  painter.fillRect(rect(), ColourOf(skin::kBackColour));
}

void MainWindow::mousePressEvent(QMouseEvent* event) { PressOn(event, false); }
void MainWindow::mouseMoveEvent(QMouseEvent* event) { FollowDrag(event); }
void MainWindow::mouseReleaseEvent(QMouseEvent* event) { EndDrag(event); }

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) KeepUnminimised(*this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A key takes only the left button, whose press also gives it the focus.
  // Any other press would travel on to the window's own mouse-down handler
  // and open the menu from a key.
  const QEvent::Type type = event->type();
  auto* key = qobject_cast<QPushButton*>(watched);
  if (key != nullptr && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
      event->accept();
      return true;
    }
    if (key->focusPolicy() != Qt::NoFocus) key->setFocus(Qt::MouseFocusReason);
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->spontaneous()) return;
  if (QWindow* handle = windowHandle()) {
    platform::PrepareForMap(*handle);
    connect(handle, &QWindow::screenChanged, this, &MainWindow::Rescale, Qt::UniqueConnection);
  }
  ApplyDeviceShape();
  // A window without a taskbar entry gets no focus of its own from some
  // window managers; the focus on the first key needs an active window.
  activateWindow();
}

void MainWindow::Rescale() {
  // Qt keeps the window's size in device pixels when it crosses to a screen
  // of another density, so that it would count fewer or more logical pixels
  // than the layout's. Once Qt has settled the new geometry, the window
  // takes the layout's size again, and its outline and picture are made for
  // the new screen's pixels.
  QMetaObject::invokeMethod(
      this,
      [this] {
        resize(layout::kClientWidth, layout::kClientHeight);
        setMask(BuildWindowRegion());
        ApplyDeviceShape();
        update();
      },
      Qt::QueuedConnection);
}

QMenu* MainWindow::mnuF() {
  if (menu_ != nullptr) return menu_;
  const PopupMenu popup = MakePopupMenu(*this);
  menu_ = popup.menu;
  mnuTop_ = popup.onTop;
  mnuTop_->setChecked(onTopChecked_);
  // The action's own toggle is overruled: the check mark follows mnuTop_Click.
  connect(mnuTop_, &QAction::triggered, this, [this] {
    mnuTop_->setChecked(onTopChecked_);
    mnuTop_Click();
  });
  connect(popup.info, &QAction::triggered, this, &MainWindow::mnuH_Click);
  connect(popup.exit, &QAction::triggered, this, &MainWindow::mnuX_Click);
  return menu_;
}

void MainWindow::mnuTop_Click() {
  if (onTopChecked_) {
    SetOnTopChecked(false);
    ApplyOnTop(kFalse);
  } else {
    SetOnTopChecked(true);
    ApplyOnTop(kTrue);
  }
}

void MainWindow::mnuH_Click() { RunBox(QMessageBox::Information, about::InfoText(), about::kTitle); }

void MainWindow::mnuX_Click() { close(); }

}  // namespace orvane

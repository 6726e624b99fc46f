#pragma once

#include "core/calculator.h"
#include "core/calculator_host.h"
#include "linux/readout_view.h"
#include "window_common/readout_fit.h"

#include <QMessageBox>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace orvane {

class PictureBox;

// The calculator's only window: the skin, the keys and the readout, and the
// owner of the one Calculator. A key press enters here, runs exactly one of
// the calculator's handlers, and the readout then shows the calculator's text.
class MainWindow : public QWidget, private CalculatorHost {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The first frame would load its fonts only once the window manager has
  // mapped the window; called right after show(), they load while it does.
  void LoadFirstFrameFonts() const;

  // Start-up: the calculator's half, then the window's (shape, topmost, the
  // check mark of On Top). C runs it again.
  void Form_Load();
  // Only -1 makes the window topmost; any other value ends that.
  void ApplyOnTop(std::int16_t onTop);

  void Command1_Click();
  // X and Y are in twips, as the mouse-down events report them; only Button
  // is used.
  void Picture1_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void Form_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void mnuTop_Click();
  void mnuH_Click();
  void mnuX_Click();

  // The popup menu (menu::kItems). Made on first use.
  QMenu* mnuF();
  [[nodiscard]] bool IsOnTopChecked() const { return onTopChecked_; }
  [[nodiscard]] QLabel* Readout() const { return readout_; }
  // What the readout draws of its text, and at which pixel size.
  [[nodiscard]] readout::Fit ReadoutDrawn() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // CalculatorHost
  [[nodiscard]] std::string DecimalSeparator() const override;
  void ShowWarning(std::string_view text, std::string_view title) override;
  void ApplyWindowSetup() override;

  void BuildControls();
  void ShowReadout();
  // Hands the window system the outline in its own pixels where the
  // logical mask would come out in steps.
  void ApplyDeviceShape();
  // A window moved to a screen of another density is made anew for it.
  void Rescale();
  void SetOnTopChecked(bool checked);
  // Runs a modal box owned by this window, and takes the focus back after.
  void RunBox(QMessageBox::Icon icon, std::string_view text, std::string_view title);
  // A menu or box about to take the mouse and keyboard would swallow the
  // release of a key held down: the key is let up first, without a click.
  void ReleaseHeldKeys();

  // What both mouse-down handlers do.
  void WindowMouseDown(std::int16_t Button);
  // Glue between the toolkit's mouse events and the mouse-down handlers, and
  // the window's own move where the window system refuses one.
  void PressOn(QMouseEvent* event, bool onPicture);
  void FollowDrag(QMouseEvent* event);
  void EndDrag(QMouseEvent* event);

  Calculator calculator_;
  PictureBox* picture_ = nullptr;
  ReadoutView* readout_ = nullptr;
  QPushButton* command1_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* mnuTop_ = nullptr;
  bool onTopChecked_ = false;

  // The press that may start a move, and the move the window does itself
  // when the window system's move is not to be had.
  QPoint pressGlobal_;
  QPointF pressInWindow_;
  QPoint dragWindowStart_;
  bool ownDrag_ = false;
  bool systemMove_ = false;
};

}  // namespace orvane

#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>

class QMouseEvent;
class QPaintEvent;

namespace orvane {

// Picture1: the background picture at the window's density, with the readout
// on it. Presses on it that no key or readout takes go to its mouse-down
// handler; the moves and the release after one, to the window's drag.
class PictureBox final : public QWidget {
 public:
  using MouseHandler = std::function<void(QMouseEvent*)>;
  struct MouseHandlers {
    MouseHandler onPress;
    MouseHandler onMove;
    MouseHandler onRelease;
  };

  PictureBox(QWidget& parent, MouseHandlers handlers);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  MouseHandlers handlers_;
  QPixmap picture_;
  QPixmap densePicture_;
};

}  // namespace orvane

#pragma once

#include <QPixmap>
#include <QWidget>

class QMouseEvent;
class QPaintEvent;

namespace orvane {

class MainWindow;

// Picture1: the background picture at the window's density, with the readout
// on it. Presses on it that no key or readout takes go to the window's
// mouse-down handler.
class PictureBox final : public QWidget {
 public:
  explicit PictureBox(MainWindow& window);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  MainWindow& window_;
  QPixmap picture_;
  QPixmap densePicture_;
};

}  // namespace orvane

#include "linux/picture_box.h"

#include "linux/main_window.h"

#include <QPainter>
#include <QRect>

namespace orvane {

PictureBox::PictureBox(MainWindow& window) : QWidget(&window), window_(window), picture_(":/orvane/background.jpg") {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (devicePixelRatioF() <= 1.0) {
    painter.drawPixmap(0, 0, picture_);
    return;
  }
  // A dense screen gets the picture drawn at twice the size, shrunk
  // smoothly where the screen is less than twice as dense.
  if (densePicture_.isNull()) {
    densePicture_.load(":/orvane/background@2x.jpg");
    densePicture_.setDevicePixelRatio(2.0);
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(QRect(0, 0, picture_.width(), picture_.height()), densePicture_);
}

void PictureBox::mousePressEvent(QMouseEvent* event) { window_.PressOn(event, true); }
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) { window_.PressOn(event, true); }
void PictureBox::mouseMoveEvent(QMouseEvent* event) { window_.FollowDrag(event); }
void PictureBox::mouseReleaseEvent(QMouseEvent* event) { window_.EndDrag(event); }

}  // namespace orvane

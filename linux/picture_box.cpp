#include "linux/picture_box.h"

#include <QPainter>
#include <QRect>

#include <utility>

namespace orvane {

PictureBox::PictureBox(QWidget& parent, MouseHandlers handlers)
    : QWidget(&parent), handlers_(std::move(handlers)), picture_(":/orvane/background.jpg") {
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

void PictureBox::mousePressEvent(QMouseEvent* event) { handlers_.onPress(event); }
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) { handlers_.onPress(event); }
void PictureBox::mouseMoveEvent(QMouseEvent* event) { handlers_.onMove(event); }
void PictureBox::mouseReleaseEvent(QMouseEvent* event) { handlers_.onRelease(event); }

}  // namespace orvane

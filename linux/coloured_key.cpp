/*
 * Paints a push button in three layers, the style's bevel, a coloured face and the style's label.
 */
#include "linux/coloured_key.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace orvane {

void ColouredKey::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  constexpr int kFrame = 2;
  // The inset leaves the bevel's edge visible; the label follows because this fill would cover it.
  painter.fillRect(rect().adjusted(kFrame, kFrame, -kFrame, -kFrame), isDown() ? face_.darker(120) : face_);
  painter.drawControl(QStyle::CE_PushButtonLabel, option);
}

}  // namespace orvane

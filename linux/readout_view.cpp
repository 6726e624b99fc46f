#include "linux/readout_view.h"

#include "linux/skin_colour.h"
#include "window_common/skin.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>

#include <string_view>

namespace orvane {

ReadoutView::ReadoutView(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  QPalette readoutColours = palette();
  readoutColours.setColor(QPalette::WindowText, ColourOf(skin::kReadoutText));
  setPalette(readoutColours);
  // The Windows names first; on Linux one packaged font with the same
  // widths everywhere, so a number fits the readout alike on every machine.
  QFont readoutFont;
  readoutFont.setFamilies(
      {QString::fromUtf8(skin::kReadoutFace), QString::fromUtf8(skin::kReadoutOutlineFace), "Liberation Sans"});
  readoutFont.setStyleHint(QFont::SansSerif);
  readoutFont.setPixelSize(readout::kNormalPixelSize);
  readoutFont.setWeight(static_cast<QFont::Weight>(skin::kReadoutWeight));
  setFont(readoutFont);
  // A description, not a name: a screen reader then reads the text itself.
  setAccessibleDescription("Readout");
}

QFont ReadoutView::FontAt(int pixelSize) const {
  QFont sized = font();
  sized.setPixelSize(pixelSize);
  return sized;
}

readout::Fit ReadoutView::Fitted() const {
  return readout::FitReadout(text().toStdString(), contentsRect().width(),
                             [this](std::string_view shown, int pixelSize) {
                               return QFontMetrics(FontAt(pixelSize)).horizontalAdvance(QString::fromUtf8(shown));
                             });
}

void ReadoutView::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ReadoutView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void ReadoutView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  drawFrame(&painter);
  const readout::Fit fit = Fitted();
  painter.setFont(FontAt(fit.pixelSize));
  const QRect inside = contentsRect();
  painter.setClipRect(inside);
  style()->drawItemText(&painter, inside, static_cast<int>(alignment()), palette(), isEnabled(),
                        QString::fromUtf8(fit.text), foregroundRole());
}

}  // namespace orvane

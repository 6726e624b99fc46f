#pragma once

#include "window_common/readout_fit.h"

#include <QFont>
#include <QLabel>

class QMouseEvent;
class QPaintEvent;
class QWidget;

namespace orvane {

// The readout: a bordered label over the picture that shows a number
// right-aligned in yellow. It takes mouse presses and does nothing with
// them: QLabel would hand them on to the picture below, which would drag the
// window or open the menu. Its text is always the whole readout, which is
// what screen readers get; a number too wide for it is drawn smaller, and
// only past the smallest size cut at the left behind an ellipsis.
class ReadoutView final : public QLabel {
 public:
  explicit ReadoutView(QWidget* parent);

  // The readout's font at one of the fit's pixel sizes.
  [[nodiscard]] QFont FontAt(int pixelSize) const;
  [[nodiscard]] readout::Fit Fitted() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane

#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

class QPaintEvent;
class QWidget;

namespace orvane {

// A key in the graphical button style: the style's frame around a face of
// one colour. Styles differ in whether they honour a palette's button
// colour, so the face is painted here.
class ColouredKey final : public QPushButton {
 public:
  ColouredKey(const QString& caption, QColor face, QWidget* parent) : QPushButton(caption, parent), face_(face) {}

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor face_;
};

}  // namespace orvane

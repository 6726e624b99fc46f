#include "linux/keep_unminimised.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace orvane {
namespace {

class Unminimiser : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()) {
      KeepUnminimised(*static_cast<QWidget*>(watched));
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void KeepUnminimised(QWidget& window) {
  if (!window.isMinimized()) return;
  // Once the window system has finished minimising it. A window manager
  // that gave the keyboard elsewhere meanwhile (KWin) does not give it back
  // to a window restored so.
  QMetaObject::invokeMethod(
      &window,
      [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.activateWindow();
      },
      Qt::QueuedConnection);
}

QObject* MakeUnminimiser(QObject& parent) { return new Unminimiser(&parent); }

}  // namespace orvane

/*
 * Turns Qt's screen list into the plain rectangles the shared start rule works on, and its answer
 * back into a QPoint.
 */
#include "linux/monitor_start_position.h"

#include "window_common/start_position.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <cstddef>
#include <vector>

namespace orvane {

QPoint VisibleStartPosition(QPoint wanted, QSize size) {
  std::vector<start::Rect> screens;
  std::size_t primary = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    // Taken before the push, the size is the index this screen is about to get: 1 for the second
    // one listed.
    if (screen == QGuiApplication::primaryScreen()) primary = screens.size();
    const QRect usable = screen->availableGeometry();
    screens.push_back({usable.x(), usable.y(), usable.width(), usable.height()});
  }
  const start::Point place =
      start::StartPosition({wanted.x(), wanted.y(), size.width(), size.height()}, screens, primary);
  return {place.x, place.y};
}

}  // namespace orvane

#pragma once

#include <QPoint>
#include <QSize>

namespace orvane {

// Where a window whose visible outline is `size` first shows: the shared
// start rule, fed with every screen's available area (without the panels).
[[nodiscard]] QPoint VisibleStartPosition(QPoint wanted, QSize size);

}  // namespace orvane

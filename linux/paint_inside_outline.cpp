#include "linux/paint_inside_outline.h"

#include "linux/platform/platform_window.h"

#include <QRegion>
#include <QWidget>

namespace orvane {

void PaintOnlyInsideOutline(QWidget& window) {
  if (platform::CutsWindowsToShape()) return;
  // The toolkit does not clip a see-through window's children to its mask.
  // A child wholly outside it (Command1, which Esc still clicks) is never
  // shown.
  const QRegion outline = window.mask();
  for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    const QRegion inside = outline.intersected(child->geometry()).translated(-child->pos());
    if (inside.isEmpty()) {
      child->hide();
    } else if (inside != QRegion(child->rect())) {
      child->setMask(inside);
    }
  }
}

}  // namespace orvane

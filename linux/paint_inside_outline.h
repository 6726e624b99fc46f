#pragma once

class QWidget;

namespace orvane {

// Where the window system does not cut a window to its mask, the window is
// see-through, and whatever its children paint shows: each child is held to
// the part of the mask it covers. Called whenever the mask has changed;
// where the window system cuts the window itself it does nothing.
void PaintOnlyInsideOutline(QWidget& window);

}  // namespace orvane

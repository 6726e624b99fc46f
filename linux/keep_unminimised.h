#pragma once

class QObject;
class QWidget;

namespace orvane {

// Neither the window, which has no taskbar button to bring it back, nor a
// box it owns stays minimised: called when the window's state has changed,
// it restores a minimised one.
void KeepUnminimised(QWidget& window);

// Restores the windows it watches (installEventFilter) whenever they are
// minimised. Owned by `parent`.
[[nodiscard]] QObject* MakeUnminimiser(QObject& parent);

}  // namespace orvane

#pragma once

#include <thread>

class QWindow;

// What Qt cannot say portably about a top-level window. Where the window
// system needs nothing beyond Qt's own flags, it does nothing.
namespace orvane::platform {

// Before the window is first mapped: no taskbar or pager entry. The topmost
// state needs no help: Qt's WindowStaysOnTopHint sets it before the map and
// changes it on the live window.
void PrepareForMap(QWindow& window);

// Called when the window itself saw the release of the button that started a
// system move. A window manager that took the move request only after the
// release (a quick click) would keep the window on the pointer until the next
// click: the move is cancelled. A move that the release has already ended is
// left alone.
void EndSystemMove(QWindow& window);

// Reading the system's font configuration is the longest single step before
// the first frame, and nothing needs it before the first text is measured:
// begun before the QApplication, on a thread of its own, it is done by the
// time the window shows. Join the thread before the first frame's fonts load.
// Where the toolkit's fonts need no such reading, the thread is empty.
[[nodiscard]] std::jthread ReadFontConfigurationAhead();

}  // namespace orvane::platform

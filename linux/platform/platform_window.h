#pragma once

#include "window_common/outline.h"

#include <thread>
#include <vector>

class QPointF;
class QWindow;

// What Qt cannot say portably about a top-level window. Where the window
// system needs nothing beyond Qt's own flags, it does nothing.
namespace orvane::platform {

// Called first thing, while the program has one thread, before the
// QApplication. Where the user named no window system and an X server is
// there, the program runs on X11, through XWayland on a Wayland session:
// only there can a window stay on top, keep off the taskbar, start where it
// was placed and be cut to a shape. Wayland stays the fallback.
void ChooseWindowSystem();

// Whether the window system cuts a window to its mask. Where it does not
// (Wayland), the window must be see-through and paint only inside its
// outline; presses outside the mask still fall through there.
[[nodiscard]] bool CutsWindowsToShape();

// Before the window is first mapped: no taskbar, pager or switcher entry,
// and the window's class names the program's desktop entry, so that the
// desktop matches the window to its entry and icon. The topmost state needs
// no help: Qt's WindowStaysOnTopHint sets it before the map and changes it
// on the live window.
void PrepareForMap(QWindow& window);

// Cuts the window to rows given in device pixels, one span per row from the
// top. The toolkit's own mask is in logical pixels and comes out as steps of
// whole logical pixels on a dense screen. Where the window system has no
// shapes, or the window is not created yet, nothing is done.
void SetDeviceShape(QWindow& window, const std::vector<RowSpan>& rows);

// Asks the window manager to move the window with the pointer while the left
// button is held, as a title bar's drag does, from the press at `press` (in
// the window's logical pixels). Returns false where nobody can move the
// window for it; the window then follows the pointer itself. A press whose
// button is already up by now starts nothing, and counts as done: a quick
// tap must not leave the window stuck to the pointer.
[[nodiscard]] bool StartSystemMove(QWindow& window, QPointF press);

// Called when the window itself saw the release of the button that started a
// system move. A window manager that took the move request only after the
// release (a quick click) would keep the window on the pointer until the next
// click: the move is cancelled. A move that the release has already ended is
// left alone.
void EndSystemMove(QWindow& window);

// Called once a box of the window's own has closed. Where the window system's
// keyboard focus is on the window while the toolkit counts none of its
// windows active, the toolkit is told once more that the window has it;
// elsewhere nothing is done.
void ResumeHeldFocus(QWindow& window);

// Reading the system's font configuration is the longest single step before
// the first frame, and nothing needs it before the first text is measured:
// begun before the QApplication, on a thread of its own, it is done by the
// time the window shows. Join the thread before the first frame's fonts load.
// Where the toolkit's fonts need no such reading, the thread is empty.
[[nodiscard]] std::jthread ReadFontConfigurationAhead();

}  // namespace orvane::platform

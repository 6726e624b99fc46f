#pragma once

#include <windows.h>

namespace orvane::win {

// What a screen reader learns of the readout, a window of the program's own
// class that no standard proxy knows: static text whose name is the whole
// number, the window's text, even while the readout shows it cut.
//
// The answer to WM_GETOBJECT for the readout window: its accessible object
// for OBJID_CLIENT, nothing (0, so the system answers) for any other object.
[[nodiscard]] LRESULT AnswerGetObject(HWND readout, WPARAM wParam, LPARAM lParam);

// Tells screen readers that the readout's name is now another.
void AnnounceNameChange(HWND readout);

}  // namespace orvane::win

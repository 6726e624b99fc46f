#pragma once

#include <windows.h>

namespace orvane::win {

// The keys are push buttons in a dialog box. The dialog manager moves the
// default button's frame along with the focus only when Tab moves it (under
// Wine at least); a click on another key would leave the frame where Tab put
// it, and two keys would look chosen. A key given to this takes the frame from
// every sibling whenever it takes the focus, so that the frame is on the
// focused key or on none.
void FollowFocusWithDefaultLook(HWND key);

}  // namespace orvane::win

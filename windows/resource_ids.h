#pragma once

// Shared by the resource script and the code that loads what it holds.
#define ORVANE_ICON 1
#define ORVANE_BACKGROUND 2
#define ORVANE_BACKGROUND_2X 3

#pragma once

#include "calculator.h"

#include <string_view>

namespace orvane {

// Presses the key with this caption: "0" to "9", ".", "+", "-", "X", "/",
// "=", "%", "C" or "CE". Returns false, and presses nothing, for any other text.
bool PressKey(Calculator& calculator, std::string_view caption);

}  // namespace orvane

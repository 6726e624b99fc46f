#pragma once

#include "core/calculator.h"
#include "window_common/layout.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace orvane {

// Runs the calculator's handler of a key's row. Command1's handler is the
// window's own: for its row nothing runs here, and the answer is false.
bool RunCalculatorHandler(Calculator& calculator, const layout::Control& key);

// Presses the key with this caption: "0" to "9", ".", "+", "-", "X", "/",
// "=", "%", "C" or "CE". Returns false, and presses nothing, for any other text.
bool PressKey(Calculator& calculator, std::string_view caption);

// Whether Tab stops at the key: at every key but Command1, whose focus nobody
// could see, and on which Space would close the program.
[[nodiscard]] bool TakesFocus(const layout::Control& key);

// The rows of layout::kControls that Tab walks through, in its order.
[[nodiscard]] std::vector<std::size_t> TabOrder();

}  // namespace orvane

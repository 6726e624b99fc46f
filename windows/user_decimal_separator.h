#pragma once

#include <string>

namespace orvane::win {

// The decimal separator of the user's locale as the control panel has it
// now, in UTF-8; "." if Windows cannot say.
[[nodiscard]] std::string UserDecimalSeparator();

}  // namespace orvane::win

#pragma once

#include <string>

namespace orvane::replay {

// The decimal separator of the user's locale as the environment names it
// (LC_ALL, LC_NUMERIC, LANG), in UTF-8; "." where that locale is unknown.
std::string UserDecimalSeparator();

}  // namespace orvane::replay

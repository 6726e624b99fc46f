#include "tools/calc-replay/user_locale.h"

#include "windows/user_decimal_separator.h"

namespace orvane::replay {

// Asked of the system at every call, as the window asks it: the user may
// change the setting while the program runs, and mingw's C++ library knows no
// locale but "C".
std::string UserDecimalSeparator() { return win::UserDecimalSeparator(); }

}  // namespace orvane::replay

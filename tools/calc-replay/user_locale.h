#pragma once

#include <string>

namespace orvane::replay {

// The decimal separator of the user's locale, in UTF-8; "." where that
// locale is unknown. On POSIX systems the environment names the locale
// (LC_ALL, LC_NUMERIC, LANG); on Windows the user's regional settings hold it.
std::string UserDecimalSeparator();

}  // namespace orvane::replay

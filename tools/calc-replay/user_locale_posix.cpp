#include "tools/calc-replay/user_locale.h"

#include <langinfo.h>
#include <locale.h>

namespace orvane::replay {
namespace {

// The locale's own bytes for the separator, which are UTF-8 in the UTF-8
// locales a desktop runs in. A locale of its own, so that the program's
// global locale (and with it every number it parses) stays "C".
std::string SeparatorOfEnvironment() {
  const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return ".";
  std::string separator = nl_langinfo_l(RADIXCHAR, user);
  freelocale(user);
  return separator.empty() ? "." : separator;
}

}  // namespace

// Looked up once: the environment that names the locale is the program's own
// and does not change while it runs, and building a locale for every readout
// would cost more than the calculation.
std::string UserDecimalSeparator() {
  static const std::string separator = SeparatorOfEnvironment();
  return separator;
}

}  // namespace orvane::replay

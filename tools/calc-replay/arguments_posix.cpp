#include "tools/calc-replay/arguments.h"

namespace orvane::replay {

// The bytes as given: a POSIX system hands them over untranslated, and a
// UTF-8 terminal types UTF-8.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

}  // namespace orvane::replay

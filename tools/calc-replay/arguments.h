#pragma once

#include <string>
#include <vector>

namespace orvane::replay {

// The program's arguments after its name, in UTF-8 whatever the system: a
// separator given on the command line is printed as the same bytes
// everywhere.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace orvane::replay

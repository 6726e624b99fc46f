#include "tools/calc-replay/arguments.h"

#include "windows/wide_text.h"

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

namespace orvane::replay {

// From the UTF-16 command line: the narrow argv holds the ANSI code page's
// bytes, where "€" is 0x80 and most other characters are lost.
std::vector<std::string> Utf8Arguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (words == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(win::Narrow(words[i]));
  LocalFree(words);
  return arguments;
}

}  // namespace orvane::replay

#pragma once

#include <string>
#include <string_view>

namespace orvane::test {

// A number text written with "." in the tests, shown with the separator under test.
inline std::string WithSeparator(std::string_view text, std::string_view separator) {
  std::string shown;
  for (const char c : text) {
    if (c == '.') {
      shown += separator;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace orvane::test

#pragma once

#include <string_view>

namespace orvane::fuzz {

// The texts the readout can hold with this separator.
bool IsEntryText(std::string_view text, std::string_view separator);   // -?D+ S D*
bool IsResultText(std::string_view text, std::string_view separator);  // what ToText writes for a double

}  // namespace orvane::fuzz

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orvane::fuzz {

// How an input byte becomes a key press: its value modulo the table's size
// picks the entry; the last entry is no key but a change of the decimal
// separator, as when the user switches locale while the calculator is open.
inline constexpr std::array<std::string_view, 20> kByteKeys = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "+", "-", "X", "/", "=", "%", "C", "CE", "",
};

inline std::string_view KeyOfByte(std::uint8_t byte) { return kByteKeys[byte % kByteKeys.size()]; }

}  // namespace orvane::fuzz

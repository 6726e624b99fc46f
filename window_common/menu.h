#pragma once

#include <array>
#include <string_view>

// The popup menu a right press opens, the same in every window.
namespace orvane::menu {

struct Item {
  std::string_view name;     // the item's name, and its object name
  std::string_view caption;  // "&" marks the access key
};

inline constexpr Item kOnTop{"mnuTop", "On&Top"};
inline constexpr Item kInfo{"mnuH", "In&fo"};
inline constexpr Item kExit{"mnuX", "E&xit"};

// Top to bottom.
inline constexpr std::array<Item, 3> kItems = {kOnTop, kInfo, kExit};

}  // namespace orvane::menu

#pragma once

#include <QString>

#include <string_view>

namespace orvane {

// The core speaks UTF-8; Qt's strings are UTF-16.
[[nodiscard]] inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace orvane

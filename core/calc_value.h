#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace orvane {

// What the calculator keeps in its operand fields. The kind travels with the
// value on every copy: a readout text stays text until an evaluation reads it.
//   std::monostate  nothing: never assigned; reads as 0 and as empty text
//   std::int16_t    a whole number; only C stores one (0)
//   std::string     a readout text, exactly as it was shown
//   double          the result of an evaluation
using CalcValue = std::variant<std::monostate, std::int16_t, std::string, double>;

}  // namespace orvane

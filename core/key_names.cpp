/*
 * Turns a key's caption into a call of the calculator's matching handler, trying digits first,
 * then operators, then the remaining keys.
 */
#include "key_names.h"

namespace orvane {

bool PressKey(Calculator& calculator, std::string_view caption) {
  if (caption.size() == 1 && caption[0] >= '0' && caption[0] <= '9') {
    calculator.Number_Click(static_cast<std::int16_t>(caption[0] - '0'));
    return true;
  }
  // The place in the table is the Index that Operator_Click expects: "X" stands at 2.
  for (std::size_t i = 0; i < kOperatorCaptions.size(); ++i) {
    if (caption == kOperatorCaptions[i]) {
      calculator.Operator_Click(static_cast<std::int16_t>(i));
      return true;
    }
  }
  if (caption == ".") {
    calculator.Decimal_Click();
  } else if (caption == "%") {
    calculator.Percent_Click();
  } else if (caption == "C") {
    calculator.Cancel_Click();
  } else if (caption == "CE") {
    calculator.CancelEntry_Click();
  } else {
    return false;
  }
  return true;
}

}  // namespace orvane

#pragma once

#include "core/calculator_host.h"
#include "core/calculator_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// The calculator: its state, the readout text beside it, and one handler per
// key. Each handler runs to completion; a warning it raises is closed before
// the readout changes.
class Calculator {
 public:
  explicit Calculator(CalculatorHost& host) : host_(host) {}

  [[nodiscard]] const std::string& Readout() const { return readout_; }
  [[nodiscard]] const CalculatorState& State() const { return state_; }

  // The calculator's half of start-up; C runs it again.
  void ResetCalculator();

  void Number_Click(std::int16_t Index);    // Index 0..9 is the digit
  void Decimal_Click();
  void CancelEntry_Click();                 // CE
  void Cancel_Click();                      // C
  void Operator_Click(std::int16_t Index);  // Index into "/", "+", "X", "-", "="
  void Percent_Click();

 private:
  [[nodiscard]] std::string DecimalSeparator() const { return host_.DecimalSeparator(); }
  [[nodiscard]] std::string FormatZero(std::string_view pattern) const;

  // Applies PendingOp to Accumulator and Operand. A refused evaluation leaves
  // Accumulator as it was and returns the warning to show.
  [[nodiscard]] std::optional<std::string_view> Evaluate();
  void Warn(std::string_view text);

  CalculatorHost& host_;
  CalculatorState state_;
  std::string readout_;
};

}  // namespace orvane

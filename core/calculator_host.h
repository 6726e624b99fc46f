#pragma once

#include <string>
#include <string_view>

namespace orvane {

// What the calculator needs from whoever owns it: the window in the program,
// a fake in the tests, the command line in calc-replay.
class CalculatorHost {
 public:
  // The user's decimal separator right now. The calculator asks at every use,
  // so a change of locale reaches the very next key.
  [[nodiscard]] virtual std::string DecimalSeparator() const = 0;

  // Shows a warning and returns once the user has closed it.
  virtual void ShowWarning(std::string_view text, std::string_view title) = 0;

  // The window's half of start-up (shape, topmost state, its menu check
  // mark), which C repeats. Without a window there is nothing to do.
  virtual void ApplyWindowSetup() = 0;

 protected:
  CalculatorHost() = default;
  CalculatorHost(const CalculatorHost&) = default;
  CalculatorHost& operator=(const CalculatorHost&) = default;
  ~CalculatorHost() = default;
};

}  // namespace orvane

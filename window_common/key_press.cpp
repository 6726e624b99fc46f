/*
 * Turns a caption or a table row into a call on the calculator, and derives the focus order from
 * the same table. PressKey finds the row and passes it to RunCalculatorHandler, which picks the
 * call by the row's handler, not by its caption. A compile-time check therefore ties the captions
 * of digits and operators to their indexes.
 */
#include "window_common/key_press.h"

#include "core/calculator_state.h"

#include <algorithm>

namespace orvane {
namespace {

// A caption pressed through the table runs the handler its row names, with
// the row's Index; the calculator reads its operators by that Index.
constexpr bool CaptionsMatchTheirIndex() {
  for (const layout::Control& key : layout::kControls) {
    // The row captioned "7" must carry index 7, as '0' + 7 is '7'.
    if (key.handler == layout::Handler::Number_Click &&
        (key.caption.size() != 1 || key.caption[0] != '0' + key.index)) {
      return false;
    }
    if (key.handler == layout::Handler::Operator_Click &&
        key.caption != kOperatorCaptions.at(static_cast<std::size_t>(key.index))) {
      return false;
    }
  }
  return true;
}
// A mismatched row stops the build instead of entering a wrong digit or operator at run time.
static_assert(CaptionsMatchTheirIndex());

}  // namespace

bool RunCalculatorHandler(Calculator& calculator, const layout::Control& key) {
  switch (key.handler) {
    case layout::Handler::Number_Click:
      calculator.Number_Click(key.index);
      return true;
    case layout::Handler::Decimal_Click:
      calculator.Decimal_Click();
      return true;
    case layout::Handler::CancelEntry_Click:
      calculator.CancelEntry_Click();
      return true;
    case layout::Handler::Cancel_Click:
      calculator.Cancel_Click();
      return true;
    case layout::Handler::Operator_Click:
      calculator.Operator_Click(key.index);
      return true;
    case layout::Handler::Percent_Click:
      calculator.Percent_Click();
      return true;
    case layout::Handler::Command1_Click:
      return false;
  }
  // Reached only by a value outside the enumerators, as every named handler returns above.
  return false;
}

bool PressKey(Calculator& calculator, std::string_view caption) {
  const auto* key = std::find_if(layout::kControls.begin(), layout::kControls.end(),
                                 [caption](const layout::Control& control) { return control.caption == caption; });
  // The end test must come first, since the end iterator may not be dereferenced. The match is
  // exact, so "x" finds no key, while "Command1" finds its row but still yields false.
  return key != layout::kControls.end() && RunCalculatorHandler(calculator, *key);
}

bool TakesFocus(const layout::Control& key) { return key.handler != layout::Handler::Command1_Click; }

std::vector<std::size_t> TabOrder() {
  std::vector<std::size_t> rows;
  for (std::size_t row = 0; row < layout::kControls.size(); ++row) {
    if (TakesFocus(layout::kControls[row])) rows.push_back(row);
  }
  // Sorts row numbers, not rows, so the results still index kControls. Rows with equal tabIndex
  // would keep their table order.
  std::stable_sort(rows.begin(), rows.end(), [](std::size_t a, std::size_t b) {
    return layout::kControls[a].tabIndex < layout::kControls[b].tabIndex;
  });
  return rows;
}

}  // namespace orvane

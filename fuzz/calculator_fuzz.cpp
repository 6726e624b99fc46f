// libFuzzer target: input bytes become key presses; after every key the
// calculator must still be in a state it can be in.
#include "core/calculator.h"
#include "fuzz/key_bytes.h"
#include "fuzz/readout_forms.h"
#include "window_common/key_press.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

class FuzzHost final : public orvane::CalculatorHost {
 public:
  std::string separator = ".";
  std::string DecimalSeparator() const override { return separator; }
  void ShowWarning(std::string_view, std::string_view) override {}
  void ApplyWindowSetup() override {}
};

[[noreturn]] void Broken(const char* what, std::string_view readout) {
  std::fprintf(stderr, "broken invariant: %s (readout '%.*s')\n", what, static_cast<int>(readout.size()),
               readout.data());
  std::abort();
}

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> literals) {
  for (const std::string_view literal : literals) {
    if (value == literal) return true;
  }
  return false;
}

bool IsShowable(std::string_view readout, std::string_view separator, const orvane::CalculatorState& state) {
  using namespace orvane::fuzz;
  if (readout.empty()) return std::holds_alternative<std::monostate>(state.Accumulator);
  return readout == "-" || IsEntryText(readout, separator) || IsResultText(readout, separator);
}

void Check(const orvane::Calculator& calculator, std::string_view separator, bool separatorChanged) {
  namespace E = orvane::Entry;
  namespace O = orvane::Op;
  const orvane::CalculatorState& state = calculator.State();
  const std::string& readout = calculator.Readout();
  if (state.OperandCount < 0 || state.OperandCount > 2) Broken("operand count", readout);
  if (!IsOneOf(state.EntryState, {E::NONE, E::NUMS, E::OPS, E::Ops, E::NEG, E::CE})) Broken("entry state", readout);
  if (!IsOneOf(state.PendingOp, {O::None, O::Divide, O::Add, O::Multiply, O::Subtract, O::Equals, O::Percent})) {
    Broken("pending operator", readout);
  }
  if (state.FractionMode != orvane::kTrue && state.FractionMode != orvane::kFalse) Broken("fraction flag", readout);
  // Once the separator has changed, a text typed before may still hold the other one.
  const std::string_view other = separator == "." ? "," : ".";
  if (!IsShowable(readout, separator, state) && !(separatorChanged && IsShowable(readout, other, state))) {
    Broken("readout form", readout);
  }
}

}  // namespace

// Key presses made by this process, told when it ends, so a run can say how
// much it covered.
std::uint64_t& PressCount() {
  static std::uint64_t presses = 0;
  return presses;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit([] { std::fprintf(stderr, "calculator_fuzz: %llu key presses\n", static_cast<unsigned long long>(PressCount())); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHost host;
  // The first byte picks the separator the run starts with.
  if (size > 0 && (data[0] & 1) != 0) host.separator = ",";
  orvane::Calculator calculator(host);
  calculator.ResetCalculator();
  bool separatorChanged = false;
  for (std::size_t i = 0; i < size; ++i) {
    const std::string_view key = orvane::fuzz::KeyOfByte(data[i]);
    if (key.empty()) {
      host.separator = host.separator == "." ? "," : ".";
      separatorChanged = true;
      continue;
    }
    orvane::PressKey(calculator, key);
    ++PressCount();
    Check(calculator, host.separator, separatorChanged);
  }
  return 0;
}

#include "core/calculator.h"

#include "core/messages.h"
#include "core/number_text.h"

#include <cmath>

namespace orvane {
namespace {

// A sign typed where no digit has followed yet; it is no number to compute with.
constexpr std::string_view kLoneMinus = "-";

// The lone sign, and the empty text that shows an accumulator never set (after
// a refused first operand), stand for no number: keys that take an operand
// leave such a readout alone.
bool HoldsNoNumber(std::string_view readout) { return readout.empty() || readout == kLoneMinus; }

std::string Negated(std::string_view text) {
  std::string negated(kLoneMinus);
  negated += text;
  return negated;
}

std::string_view FaultMessage(NumberFault fault) {
  return fault == NumberFault::OutOfRange ? messages::kOverflow : messages::kInvalidNumber;
}

}  // namespace

std::string Calculator::FormatZero(std::string_view pattern) const {
  return orvane::FormatZero(pattern, DecimalSeparator());
}

void Calculator::Warn(std::string_view text) { host_.ShowWarning(text, messages::kTitle); }

void Calculator::ResetCalculator() {
  state_.FractionMode = kFalse;
  state_.OperandCount = 0;
  state_.EntryState = Entry::NONE;
  state_.PendingOp = Op::None;
  readout_ = FormatZero("0.");
}

void Calculator::Number_Click(std::int16_t Index) {
  if (Index < 0 || Index > 9) return;
  const char digit = static_cast<char>('0' + Index);
  const std::string separator = DecimalSeparator();

  // A readout without the current separator (the locale changed it while the
  // number was typed) cannot take another digit, so a new number begins.
  if (state_.EntryState != Entry::NUMS || readout_.find(separator) == std::string::npos) {
    readout_ = separator;
    state_.FractionMode = kFalse;
  }
  if (state_.FractionMode != kFalse) {
    readout_ += digit;
  } else {
    // The whole part grows in front of the separator, which stays last.
    readout_.resize(readout_.find(separator));
    readout_ += digit;
    readout_ += separator;
  }
  if (state_.EntryState == Entry::NEG) readout_ = Negated(readout_);
  state_.EntryState = Entry::NUMS;
}

void Calculator::Decimal_Click() {
  if (state_.EntryState == Entry::NEG) {
    readout_ = FormatZero("-0.");
  } else if (state_.EntryState != Entry::NUMS) {
    readout_ = FormatZero("0.");
  }
  state_.FractionMode = kTrue;
  state_.EntryState = Entry::NUMS;
}

void Calculator::CancelEntry_Click() {
  readout_ = FormatZero("0.");
  state_.FractionMode = kFalse;
  state_.EntryState = Entry::CE;
}

void Calculator::Cancel_Click() {
  readout_ = FormatZero("0.");
  state_.Accumulator = std::int16_t{0};
  state_.Operand = std::int16_t{0};
  ResetCalculator();
  host_.ApplyWindowSetup();
}

void Calculator::Operator_Click(std::int16_t Index) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= kOperatorCaptions.size()) return;
  const std::string_view key = kOperatorCaptions[static_cast<std::size_t>(Index)];

  state_.ReadoutCopy = readout_;
  // A typed number counts once, at the first operator after it; the count
  // never passes two, so a later operator always evaluates again.
  if (state_.EntryState == Entry::NUMS && state_.OperandCount < 2) ++state_.OperandCount;

  switch (state_.OperandCount) {
    case 0:
      if (key == Op::Subtract && state_.EntryState != Entry::NEG) {
        readout_ = Negated(readout_);
        state_.EntryState = Entry::NEG;
      }
      break;
    case 1: {
      if (!HoldsNoNumber(readout_)) {
        const Converted<double> taken = ToNumber(readout_, DecimalSeparator());
        if (!taken.ok()) {
          // Refused like a division by zero: the accumulator stays and shows.
          Warn(FaultMessage(taken.fault));
          readout_ = ToText(state_.Accumulator, DecimalSeparator());
          state_.EntryState = Entry::OPS;
          state_.PendingOp = key;
          return;
        }
        state_.Accumulator = readout_;
      }
      // After "=" a minus always subtracts; elsewhere, with no number typed
      // since the last operator, it is the sign of the next number.
      if (key == Op::Subtract && state_.EntryState != Entry::NUMS && state_.PendingOp != Op::Equals) {
        readout_ = kLoneMinus;
        state_.EntryState = Entry::NEG;
      }
      break;
    }
    case 2:
      state_.Operand = state_.ReadoutCopy;
      if (const auto refusal = Evaluate()) Warn(*refusal);
      readout_ = ToText(state_.Accumulator, DecimalSeparator());
      state_.OperandCount = 1;
      break;
    default:
      break;
  }

  // A minus that became a sign keeps the operator pending before it, so that
  // 5 X - 3 = multiplies by -3.
  if (state_.EntryState != Entry::NEG) {
    state_.EntryState = Entry::OPS;
    state_.PendingOp = key;
  }
}

std::optional<std::string_view> Calculator::Evaluate() {
  const std::string separator = DecimalSeparator();
  const std::string_view op = state_.PendingOp;
  if (op == Op::None) return std::nullopt;

  // The divisor is tested for zero before anything else is read: a divisor
  // beyond range is an overflow, one that reads as zero a division by zero.
  const Converted<double> b = ToNumber(state_.Operand, separator);
  if (!b.ok()) return FaultMessage(b.fault);
  if (op == Op::Divide && b.value == 0.0) return messages::kDivideByZero;
  if (op == Op::Equals) {
    state_.Accumulator = b.value;
    return std::nullopt;
  }
  const Converted<double> a = ToNumber(state_.Accumulator, separator);
  if (!a.ok()) return FaultMessage(a.fault);

  double result = a.value;
  if (op == Op::Add) {
    result = a.value + b.value;
  } else if (op == Op::Subtract) {
    result = a.value - b.value;
  } else if (op == Op::Multiply || op == Op::Percent) {
    result = a.value * b.value;
  } else if (op == Op::Divide) {
    result = a.value / b.value;
  }
  if (!std::isfinite(result)) return messages::kOverflow;
  state_.Accumulator = result;
  return std::nullopt;
}

void Calculator::Percent_Click() {
  if (HoldsNoNumber(readout_)) return;
  const Converted<double> number = ToNumber(readout_, DecimalSeparator());
  if (!number.ok()) {
    Warn(FaultMessage(number.fault));
    return;
  }
  readout_ = ToText(number.value / 100.0, DecimalSeparator());
  state_.EntryState = Entry::Ops;
  state_.PendingOp = Op::Percent;
  if (state_.OperandCount < 2) ++state_.OperandCount;
  state_.FractionMode = kTrue;
}

}  // namespace orvane

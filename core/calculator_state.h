#pragma once

#include "core/calc_value.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// Entry-state tags, compared exactly: "OPS" and "Ops" are two different tags.
namespace Entry {
inline constexpr std::string_view NONE = "NONE";  // nothing typed since start-up or C
inline constexpr std::string_view NUMS = "NUMS";  // a number is being typed
inline constexpr std::string_view OPS = "OPS";    // an operator was just taken
inline constexpr std::string_view Ops = "Ops";    // a percentage was just shown
inline constexpr std::string_view NEG = "NEG";    // the next number typed is negative
inline constexpr std::string_view CE = "CE";      // the entry was cleared
}  // namespace Entry

// The operator that the next evaluation applies.
namespace Op {
inline constexpr std::string_view None = " ";
inline constexpr std::string_view Divide = "/";
inline constexpr std::string_view Add = "+";
inline constexpr std::string_view Multiply = "X";
inline constexpr std::string_view Subtract = "-";
inline constexpr std::string_view Equals = "=";
inline constexpr std::string_view Percent = "%";
}  // namespace Op

// The captions of the operator keys; a key's Index is its place here.
inline constexpr std::array<std::string_view, 5> kOperatorCaptions = {Op::Divide, Op::Add, Op::Multiply,
                                                                      Op::Subtract, Op::Equals};

inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

struct CalculatorState {
  CalcValue Accumulator;                   // running result, first operand of the next evaluation
  CalcValue Operand;                       // second operand of the last evaluation
  std::int16_t FractionMode = kFalse;      // digits now go after the separator
  std::int16_t OperandCount = 0;           // operands taken since the last reset: 0, 1 or 2
  std::string EntryState{Entry::NONE};
  std::string PendingOp{Op::None};
  CalcValue ReadoutCopy;                   // the readout as it was at the last operator key
};

}  // namespace orvane

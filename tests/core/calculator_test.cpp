/*
 * Presses named keys on a calculator whose host records warnings and window setups instead of
 * showing them. Readouts go into the same log as the warnings, so one comparison checks both the
 * values and their order. Short sequences are checked after every key, and numbers of hundreds of
 * digits by the last lines of the log. Single tests then look at stored values, a separator that
 * changes midway and indexes out of range.
 */
#include "core/calculator.h"
#include "tests/core/with_separator.h"
#include "window_common/key_press.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

class FakeHost final : public CalculatorHost {
 public:
  std::string separator = ".";
  // ShowWarning adds the warnings and the tests add the readouts, so a warning raised by a key
  // stands before that key's own readout.
  std::vector<std::string> log;  // "! message" lines, as calc-replay prints them
  std::string lastTitle;
  int windowSetups = 0;

  std::string DecimalSeparator() const override { return separator; }
  void ShowWarning(std::string_view text, std::string_view title) override {
    log.push_back("! " + std::string(text));
    lastTitle = title;
  }
  void ApplyWindowSetup() override { ++windowSetups; }
};

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Expected output is written with "." as separator; readout words are shown
// with the separator under test, and "!zero" and "!overflow" stand for the
// warning lines.
std::vector<std::string> ExpectedLines(const std::string& expected, const std::string& separator) {
  std::vector<std::string> lines;
  for (std::string word : Words(expected)) {
    if (word == "!zero") {
      lines.push_back("! Can't divide by zero");
    } else if (word == "!overflow") {
      lines.push_back("! Overflow");
    } else {
      // An empty readout would vanish when the line is split at spaces, so the tables write it as
      // two quotes.
      if (word == "''") word.clear();
      lines.push_back(test::WithSeparator(word, separator));
    }
  }
  return lines;
}

// Each copy ends in a space, so more keys can be appended directly; Words drops the space left at
// the end.
std::string Repeat(const std::string& keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys + " ";
  return out;
}

struct KeyCase {
  const char* name;
  std::string keys;
  std::string readouts;  // after each key, in order
};

void PrintTo(const KeyCase& keyCase, std::ostream* out) { *out << keyCase.name; }

class KeySequenceTest : public ::testing::TestWithParam<std::tuple<KeyCase, std::string>> {};

TEST_P(KeySequenceTest, ReadoutAfterEveryKey) {
  const auto& [keyCase, separator] = GetParam();
  FakeHost host;
  host.separator = separator;
  Calculator calculator(host);
  calculator.ResetCalculator();
  for (const std::string& key : Words(keyCase.keys)) {
    ASSERT_TRUE(PressKey(calculator, key)) << key;
    host.log.push_back(calculator.Readout());
  }
  // A warning adds a line of its own: the six keys of DivideByZero give seven lines, with !zero
  // just before the 7. that = leaves.
  EXPECT_EQ(host.log, ExpectedLines(keyCase.readouts, separator)) << keyCase.keys;
  const auto& state = calculator.State();
  EXPECT_GE(state.OperandCount, 0);
  EXPECT_LE(state.OperandCount, 2);
}

// A typed number ends in the separator, as in 3., and a computed result does not, as in 8; so 5 +
// = ends in 5., since nothing was computed. Percent divides the number by 100, and = then
// multiplies: 200 + 10 % = shows 0.1 and then 20, not 220. In 5 + 2 % 3 = the 3 replaces the 0.02,
// which gives 5 times 3. An operator pressed on a lone minus changes nothing, so 5 X - + 3 = is
// still 5 times -3.
const KeyCase kKeyCases[] = {
    // Entry
    {"Digits", "1 2 3", "1. 12. 123."},
    {"LeadingZerosStay", "0 0 5", "0. 00. 005."},
    {"Fraction", ". 5", "0. 0.5"},
    {"SecondPointChangesNothing", "1 . . 5", "1. 1. 1. 1.5"},
    {"TrailingZerosStay", "1 2 . 5 0", "1. 12. 12. 12.5 12.50"},
    {"ClearEntry", "5 CE 7", "5. 0. 7."},
    {"ClearEntryKeepsThePendingOperation", "5 + 3 CE 4 =", "5. 5. 3. 0. 4. 9"},
    {"ClearAll", "5 + 3 C 2 =", "5. 5. 3. 0. 2. 2."},
    {"DigitAfterPercentStartsANumber", "5 % 7", "5. 0.05 7."},
    // Chains, left to right
    {"Add", "5 + 3 = + 2 =", "5. 5. 3. 8 8 2. 10"},
    {"OperatorEvaluates", "5 + 3 + 2 =", "5. 5. 3. 8 2. 10"},
    {"NoPrecedence", "2 + 3 X 4 =", "2. 2. 3. 5 4. 20"},
    {"NumberAfterEqualsStartsAgain", "5 + 3 = 4 + 1 =", "5. 5. 3. 8 4. 4 1. 5"},
    {"MinusAfterEqualsSubtracts", "5 + 3 = - 2 =", "5. 5. 3. 8 8 2. 6"},
    {"OperatorWithoutSecondNumber", "5 + =", "5. 5. 5."},
    {"RepeatedEqualsKeepsTheResult", "5 + 3 = = =", "5. 5. 3. 8 8 8"},
    {"OneThird", "1 / 3 =", "1. 1. 3. 0.333333333333333"},
    {"TenthsAddUp", "0 . 1 + 0 . 2 =", "0. 0. 0.1 0.1 0. 0. 0.2 0.3"},
    {"ExponentForm", Repeat("9", 16) + "X 1 0 =",
     "9. 99. 999. 9999. 99999. 999999. 9999999. 99999999. 999999999. 9999999999. 99999999999. 999999999999. "
     "9999999999999. 99999999999999. 999999999999999. 9999999999999999. 9999999999999999. 1. 10. 1E+17"},
    {"SmallResult", "1 / 8 0 0 0 0 0 =", "1. 1. 8. 80. 800. 8000. 80000. 800000. 1.25E-06"},
    // The minus as a sign, in each place where no operand waits
    {"SignAtStart", "- 5 + 2 =", "-0. -5. -5. 2. -3"},
    {"SignAtStartThenPoint", "- . 5", "-0. -0. -0.5"},
    {"SignAfterMultiply", "5 X - 3 =", "5. 5. - -3. -15"},
    {"SignAfterMinus", "5 - - 3 =", "5. 5. - -3. 8"},
    {"SignAfterPlus", "5 + - 3 =", "5. 5. - -3. 2"},
    {"SignAfterPercent", "5 0 % - 3 =", "5. 50. 0.5 - -3. -1.5"},
    {"SignThenPoint", "5 X - . 5 =", "5. 5. - -0. -0.5 -2.5"},
    {"ClearEntryDropsTheSign", "- CE 5", "-0. 0. 5."},
    {"SecondMinusAtStartChangesNothing", "- -", "-0. -0."},
    // Percent
    {"PercentOfAnOperand", "2 0 0 + 1 0 % =", "2. 20. 200. 200. 1. 10. 0.1 20"},
    {"PercentAlone", "5 0 % X 2 =", "5. 50. 0.5 0.5 2. 1"},
    {"TwoPercentsFromNothing", "5 % % =", "5. 0.05 0.0005 0"},  // the accumulator was never set
    // Division by zero and what follows it
    {"DivideByZero", "7 / 0 = 2 =", "7. 7. 0. !zero 7. 2. 2"},
    {"DivideByZeroInAChain", "8 / 0 + 2 =", "8. 8. 0. !zero 8. 2. 10"},
    {"DivideByTypedZeros", "6 / 0 . 0 0 =", "6. 6. 0. 0. 0.0 0.00 !zero 6."},
    {"DivideByZeroAfterAResult", "3 X 4 = / 0 =", "3. 3. 4. 12 12 0. !zero 12"},
    {"DivideByNegativeZero", "6 / - 0 =", "6. 6. - -0. !zero 6."},
    {"DivideByAFractionOfOne", "3 / . 5 =", "3. 3. 0. 0.5 6"},
    // Mends: the operand count stops at two...
    {"NumberAfterPercentCounts", "5 + 2 % 3 =", "5. 5. 2. 0.02 3. 15"},
    {"SecondPercentCounts", "5 + 2 % % 3 =", "5. 5. 2. 0.02 0.0002 3. 15"},
    {"ChainsAfterPercentKeepWorking", "5 + 2 % 3 = + 1 =", "5. 5. 2. 0.02 3. 15 15 1. 16"},
    // ...the lone minus is no operand...
    {"OperatorOnTheLoneMinus", "5 X - + 3 =", "5. 5. - - -3. -15"},
    {"PercentOnTheLoneMinus", "5 X - % 3 =", "5. 5. - - -3. -15"},
    {"EqualsOnTheLoneMinus", "5 X - = 2 =", "5. 5. - - -2. -10"},
};

// Runs each case with both separators. GoogleTest takes only letters, digits and underscores in
// these names, so the separator is spelled out as a word.
INSTANTIATE_TEST_SUITE_P(Keys, KeySequenceTest,
                         ::testing::Combine(::testing::ValuesIn(kKeyCases), ::testing::Values(".", ",")),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) +
                                  (std::get<1>(p.param) == "." ? "_Point" : "_Comma");
                         });

// Numbers too long to list key by key: the last lines of the output tell.
class LongNumberTest : public ::testing::TestWithParam<std::string> {
 protected:
  // Host and calculator are new for each test but not for each call: a second Press adds to the
  // same log, so its output must be read from the end.
  std::vector<std::string> Press(const std::string& keys) {
    host.separator = GetParam();
    calculator.ResetCalculator();
    for (const std::string& key : Words(keys)) {
      PressKey(calculator, key);
      host.log.push_back(calculator.Readout());
    }
    return host.log;
  }
  std::vector<std::string> Tail(const std::string& keys, std::size_t lines) {
    const std::vector<std::string> log = Press(keys);
    // The count must not exceed the log's length, or the iterator would start before the vector.
    // Each key logs at least one line.
    return {log.end() - static_cast<std::ptrdiff_t>(lines), log.end()};
  }
  std::vector<std::string> Lines(const std::string& expected) { return ExpectedLines(expected, GetParam()); }

  FakeHost host;
  // Must stay below host: members are built in order of declaration, and the calculator is built
  // from the host.
  Calculator calculator{host};
};

const std::string kNines200 = Repeat("9", 200);  // about 1E+200
const std::string kNines400 = Repeat("9", 400);  // beyond any double
std::string Typed(const std::string& keys) {
  std::string text;
  for (const std::string& key : Words(keys)) text += key;
  return text + ".";
}

TEST_P(LongNumberTest, AResultBeyondRangeIsRefused) {
  // Each factor is near 1E+200 and fits a double, but the product near 1E+400 does not. The four
  // lines are the warning, the first number back in the readout, and the readouts after 1 and =.
  EXPECT_EQ(Tail(kNines200 + "X " + kNines200 + "= 1 =", 4), Lines("!overflow " + Typed(kNines200) + " 1. 1"));
  EXPECT_EQ(host.lastTitle, "Calculator");
}

TEST_P(LongNumberTest, ATypedNumberBeyondRangeIsRefused) {
  // The accumulator was never set, so the readout shows nothing until a new number.
  EXPECT_EQ(Tail(kNines400 + "+ 5 =", 4), Lines("!overflow '' 5. 5"));
  EXPECT_EQ(calculator.State().EntryState, "OPS");
}

TEST_P(LongNumberTest, ADivisorBeyondRangeIsRefused) {
  EXPECT_EQ(Tail("8 / " + kNines400 + "=", 2), Lines("!overflow 8."));
  // The refused = still becomes the pending operation, and the 8 remains as the one operand.
  EXPECT_EQ(calculator.State().PendingOp, "=");
  EXPECT_EQ(calculator.State().OperandCount, 1);
}

TEST_P(LongNumberTest, PercentOfANumberBeyondRangeChangesNothing) {
  const std::string typed = Typed(kNines400);
  // The typed text is 400 nines and a point. Taking 400 characters drops the point, so the 1 joins
  // the same number: the refused percent has not ended the entry.
  EXPECT_EQ(Tail(kNines400 + "% 1", 3), Lines("!overflow " + typed + " " + typed.substr(0, 400) + "1."));
}

TEST_P(LongNumberTest, UnderflowIsNoFault) {
  // This types 1E-401, far below the smallest double of about 4.9E-324. It reads as zero without a
  // warning, so adding 2 gives 2.
  const std::string tiny = ". " + Repeat("0", 400) + "1 ";
  EXPECT_EQ(Tail(tiny + "+ 2 =", 2), Lines("2. 2"));
  EXPECT_EQ(Tail("C 1 / " + tiny + "=", 2), Lines("!zero 1."));  // a divisor that reads as zero
}

INSTANTIATE_TEST_SUITE_P(Separators, LongNumberTest, ::testing::Values(".", ","));

TEST(Calculator, ClearResetsEverythingAndTheWindow) {
  FakeHost host;
  Calculator calculator(host);
  calculator.ResetCalculator();
  // Ends with an operation pending and a sign begun, so that C has more to clear than a finished
  // result.
  for (const char* key : {"5", "+", "3", "=", "X", "-"}) PressKey(calculator, key);
  PressKey(calculator, "C");

  const CalculatorState& state = calculator.State();
  EXPECT_EQ(calculator.Readout(), "0.");
  EXPECT_EQ(state.OperandCount, 0);
  EXPECT_EQ(state.PendingOp, " ");
  EXPECT_EQ(state.EntryState, "NONE");
  EXPECT_EQ(state.FractionMode, 0);
  // C leaves a 16-bit zero here, whereas ResetCalculator alone leaves an empty value, as the next
  // test checks.
  EXPECT_EQ(state.Accumulator, CalcValue{std::int16_t{0}});
  EXPECT_EQ(state.Operand, CalcValue{std::int16_t{0}});
  EXPECT_EQ(state.ReadoutCopy, CalcValue{std::string("8")});  // C leaves the last copy alone
  EXPECT_EQ(host.windowSetups, 1);
}

TEST(Calculator, KeepsEveryKindOfValueAsItCame) {
  FakeHost host;
  Calculator calculator(host);
  calculator.ResetCalculator();
  EXPECT_EQ(calculator.State().Accumulator, CalcValue{});
  for (const char* key : {"5", "+"}) PressKey(calculator, key);
  // Typed text is stored as it stood in the readout, separator included. After = the accumulator
  // is the double 8.0, while the operand is still the text "3.".
  EXPECT_EQ(calculator.State().Accumulator, CalcValue{std::string("5.")});
  for (const char* key : {"3", "="}) PressKey(calculator, key);
  EXPECT_EQ(calculator.State().Accumulator, CalcValue{8.0});
  EXPECT_EQ(calculator.State().Operand, CalcValue{std::string("3.")});
}

TEST(Calculator, AChangedSeparatorNeverBreaksEntry) {
  FakeHost host;
  Calculator calculator(host);
  calculator.ResetCalculator();
  for (const char* key : {"1", "2"}) PressKey(calculator, key);
  host.separator = ",";
  PressKey(calculator, "3");  // "12." holds no comma: a new number begins
  EXPECT_EQ(calculator.Readout(), "3,");
  // The plus takes "3," while the comma is still the separator; = has to read it after the change
  // back to a point.
  PressKey(calculator, "+");
  host.separator = ".";
  for (const char* key : {"4", "="}) PressKey(calculator, key);
  // "3," no longer reads as a number: refused with a warning, never a crash.
  EXPECT_EQ(host.log, std::vector<std::string>{"! Invalid number"});
  PressKey(calculator, "C");
  for (const char* key : {"2", "X", "4", "="}) PressKey(calculator, key);
  EXPECT_EQ(calculator.Readout(), "8");
}

TEST(Calculator, IgnoresIndexesOutsideItsKeys) {
  FakeHost host;
  Calculator calculator(host);
  calculator.ResetCalculator();
  // 10 and -1 lie just beyond the digits 0 to 9 on either side. Neither they nor the operator
  // index 5 may change the readout or the entry state.
  calculator.Number_Click(10);
  calculator.Number_Click(-1);
  calculator.Operator_Click(5);
  EXPECT_EQ(calculator.Readout(), "0.");
  EXPECT_EQ(calculator.State().EntryState, "NONE");
  EXPECT_FALSE(PressKey(calculator, "x"));
}

}  // namespace
}  // namespace orvane

/*
 * Checks both directions between stored values and readout text, with the decimal separator passed
 * to each call. Most tests run once for each of three separators, one of them two bytes long, and
 * their tables are written with a point that is replaced just before use. Reading gives a value or
 * a fault, which tells text that is no number from a number too large for a double.
 */
#include "core/number_text.h"
#include "tests/core/with_separator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace orvane {
namespace {

std::string With(std::string_view text, std::string_view separator) { return test::WithSeparator(text, separator); }

class NumberTextTest : public ::testing::TestWithParam<std::string> {
 protected:
  std::string sep() const { return GetParam(); }
};

TEST_P(NumberTextTest, FormatZeroPutsTheSeparatorForThePoint) {
  EXPECT_EQ(FormatZero("0.", sep()), "0" + sep());
  EXPECT_EQ(FormatZero("-0.", sep()), "-0" + sep());
  EXPECT_EQ(FormatZero(".", sep()), sep());
}

TEST_P(NumberTextTest, ToTextOfDoubles) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {8, "8"},
      {0.5, "0.5"},
      {-15, "-15"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.1 + 0.2, "0.3"},
      {1e15, "1E+15"},
      {9999999999999999.0, "1E+16"},
      {999999999999999.0, "999999999999999"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {100000000000000.5, "100000000000001"},  // an exact tie rounds away from zero
      {-100000000000000.5, "-100000000000001"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-0.000123456, "-0.000123456"},
      {-0.0000123456, "-1.23456E-05"},
      {1e-300, "1E-300"},
      {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {-0.0, "0"},
      {1234.5, "1234.5"},
      {0.012, "0.012"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToText(c.value, sep()), With(c.text, sep())) << c.value;
  }
}

TEST_P(NumberTextTest, ToTextOfTheOtherKinds) {
  // An empty value has no text, yet ToNumber reads it as 0.
  EXPECT_EQ(ToText(CalcValue{}, sep()), "");
  EXPECT_EQ(ToText(CalcValue{std::int16_t{0}}, sep()), "0");
  EXPECT_EQ(ToText(CalcValue{std::string("7.")}, sep()), "7.");  // text is never reformatted
  EXPECT_EQ(ToText(CalcValue{8.0}, sep()), "8");
}

TEST_P(NumberTextTest, ToNumberReadsEveryReadoutForm) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12.", 12},        {"005.", 5},      {"-3.", -3},     {"-0.", 0},           {"12.5", 12.5},
      {"0.000", 0},       {"8", 8},         {"1E+15", 1e15}, {"-1.5E-07", -1.5e-7},
      {"4.94065645841247E-324", 5e-324},
  };
  for (const auto& c : cases) {
    const std::string text = With(c.text, sep());
    const Converted<double> number = ToNumber(CalcValue{text}, sep());
    ASSERT_TRUE(number.ok()) << text;
    // The two zeros compare equal, so this does not check whether "-0." keeps its sign.
    EXPECT_EQ(number.value, c.value) << text;
  }
  EXPECT_EQ(ToNumber(CalcValue{}, sep()).value, 0);
  EXPECT_EQ(ToNumber(CalcValue{std::int16_t{0}}, sep()).value, 0);
  EXPECT_EQ(ToNumber(CalcValue{2.5}, sep()).value, 2.5);
}

// An exponent needs a capital E, a sign and digits: 1E+15 is read, but 1E5 and 1e+5 are refused.
// Blanks, hexadecimal and a leading plus are refused too.
TEST_P(NumberTextTest, ToNumberRefusesWhatIsNoReadout) {
  for (const char* text : {"-", "", ".", ".5", "1..", "1.2.", "--1.", "1E5", "1E+", "E+1", "1e+5", " 1.", "1. ", "0x10", "inf",
                           "nan", "1,5.", "+1."}) {
    const std::string withSep = With(text, sep());
    EXPECT_EQ(ToNumber(CalcValue{withSep}, sep()).fault, NumberFault::NotANumber) << "'" << withSep << "'";
  }
}

TEST_P(NumberTextTest, ToNumberTellsOverflowFromUnderflow) {
  const std::string huge(400, '9');
  EXPECT_EQ(ToNumber(CalcValue{huge + sep()}, sep()).fault, NumberFault::OutOfRange);
  EXPECT_EQ(ToNumber(CalcValue{"-" + huge + sep()}, sep()).fault, NumberFault::OutOfRange);
  EXPECT_EQ(ToNumber(CalcValue{With("1E+309", sep())}, sep()).fault, NumberFault::OutOfRange);
  // Rounded up to 15 digits, the largest double no longer reads back.
  EXPECT_EQ(ToNumber(CalcValue{With("1.79769313486232E+308", sep())}, sep()).fault, NumberFault::OutOfRange);

  const Converted<double> tiny = ToNumber(CalcValue{"0" + sep() + std::string(400, '0') + "1"}, sep());
  ASSERT_TRUE(tiny.ok());
  EXPECT_EQ(tiny.value, 0);
  // 1E-310 is below the smallest normal double, about 2.2E-308, but can still be held with less
  // precision, so it must not become 0.
  const Converted<double> denormal = ToNumber(CalcValue{With("1E-310", sep())}, sep());
  ASSERT_TRUE(denormal.ok());
  EXPECT_GT(denormal.value, 0);
}

// The names go by position, so a new or moved separator needs a change here too. A fourth would
// repeat ArabicPoint, and GoogleTest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Separators, NumberTextTest, ::testing::Values(".", ",", "\xD9\xAB"),
                         [](const auto& p) { return std::string(p.index == 0 ? "Point" : p.index == 1 ? "Comma" : "ArabicPoint"); });

TEST(NumberText, CommaTextIsNotReadWithAPoint) {
  EXPECT_EQ(ToNumber(CalcValue{std::string("12,5")}, ",").value, 12.5);
  EXPECT_EQ(ToNumber(CalcValue{std::string("12,5")}, ".").fault, NumberFault::NotANumber);
  EXPECT_EQ(ToNumber(CalcValue{std::string("12.5")}, ",").fault, NumberFault::NotANumber);
  EXPECT_EQ(ToText(0.5, ","), "0,5");
}

TEST(NumberText, AUsableSeparatorIsNoOtherPartOfANumber) {
  for (const std::string_view usable : {".", ",", "\xD9\xAB", "\xE2\x82\xAC", "::"}) {
    EXPECT_TRUE(IsUsableSeparator(usable)) << usable;
  }
  // One unfit character is enough to rule out a longer separator, as ",5" and "x-" show.
  for (const std::string_view unusable : {"", "5", "-", "+", "E", " ", "\t", ",5", "x-"}) {
    EXPECT_FALSE(IsUsableSeparator(unusable)) << "'" << unusable << "'";
  }
}

}  // namespace
}  // namespace orvane

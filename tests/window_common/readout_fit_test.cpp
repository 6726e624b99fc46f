#include "window_common/readout_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::readout {
namespace {

// A font whose every character is as wide as half its pixel size, the
// ellipsis included: easy to reason about, and the sizes still matter.
int HalfSizeCharacters(std::string_view text, int pixelSize) {
  int characters = 0;
  for (char byte : text) {
    if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) ++characters;
  }
  return characters * pixelSize / 2;
}

constexpr int kWidth = 139;

TEST(ReadoutFit, KeepsTheWholeTextAtTheLargestSizeThatFits) {
  struct Case {
    std::string_view text;
    int pixelSize;
  };
  // 17 characters need 8 px each, 21 at 13 px come to 136.
  for (const Case& c : {Case{"0.", 16}, Case{"12345678901234567", 16}, Case{"123456789012345678", 15},
                        Case{"-0.333333333333333", 15}, Case{"1.79769313486232E+308", 13},
                        Case{"-1.79769313486232E+308", 12}, Case{"1234567890123456789012345", 11}}) {
    const Fit fit = FitReadout(c.text, kWidth, HalfSizeCharacters);
    EXPECT_EQ(fit.text, c.text);
    EXPECT_EQ(fit.pixelSize, c.pixelSize) << c.text;
    EXPECT_FALSE(fit.IsCut());
  }
}

TEST(ReadoutFit, CutsOnlyBelowTheSmallestSizeAndShowsTheCut) {
  const std::string typed(30, '9');
  const Fit fit = FitReadout(typed + ".", kWidth, HalfSizeCharacters);
  EXPECT_EQ(fit.pixelSize, kSmallestPixelSize);
  EXPECT_TRUE(fit.IsCut());
  EXPECT_LE(HalfSizeCharacters(fit.text, kSmallestPixelSize), kWidth);
  // The right end stays, and as much of it as fits.
  EXPECT_EQ(fit.text, std::string(kEllipsis) + std::string(23, '9') + ".");
}

TEST(ReadoutFit, NeverSplitsAMultiByteSeparator) {
  // U+066B, the Arabic decimal separator, is two bytes.
  const std::string separator = "\xD9\xAB";
  const std::string typed = std::string(24, '1') + separator + "5";
  const Fit fit = FitReadout(typed, kWidth, HalfSizeCharacters);
  ASSERT_TRUE(fit.IsCut());
  EXPECT_EQ(fit.text, std::string(kEllipsis) + std::string(22, '1') + separator + "5");

  // Narrow enough that the separator would be the first character kept.
  const Fit narrow = FitReadout(typed, 3 * kSmallestPixelSize / 2 + 1, HalfSizeCharacters);
  EXPECT_EQ(narrow.text, std::string(kEllipsis) + separator + "5");
}

TEST(ReadoutFit, OnADenseScreenWalksTheScaledSizes) {
  // At 200 %: the readout twice as wide and every size doubled give every
  // text twice its size at 96 dpi or one pixel more (the steps between
  // sizes are finer), and the same cut.
  const PixelSizes doubled{2 * kNormalPixelSize, 2 * kSmallestPixelSize};
  for (const std::string_view text : {"0.", "123456789012345678", "-1.79769313486232E+308"}) {
    const Fit atDesign = FitReadout(text, kWidth, HalfSizeCharacters);
    const Fit atDouble = FitReadout(text, 2 * kWidth, HalfSizeCharacters, doubled);
    EXPECT_EQ(atDouble.text, text);
    EXPECT_GE(atDouble.pixelSize, 2 * atDesign.pixelSize) << text;
    EXPECT_LE(atDouble.pixelSize, 2 * atDesign.pixelSize + 1) << text;
  }
  const std::string typed = std::string(30, '9') + ".";
  const Fit cut = FitReadout(typed, 2 * kWidth, HalfSizeCharacters, doubled);
  EXPECT_EQ(cut.pixelSize, doubled.smallest);
  EXPECT_EQ(cut.text, FitReadout(typed, kWidth, HalfSizeCharacters).text);
  EXPECT_TRUE(cut.IsCut());
}

// Digits of two widths, a narrow sign, separator and exponent letter, and an
// ellipsis (as every character past ASCII) narrower than most digits, in
// eighths of the pixel size: where a search for the cut could land one
// character off, it shows here.
int UnevenCharacters(std::string_view text, int pixelSize) {
  int eighths = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0U) == 0x80U) continue;
    if (byte == '1' || byte == '-' || byte >= 0x80U) {
      eighths += 3;
    } else if (byte == 'E') {
      eighths += 5;
    } else if (byte == '.') {
      eighths += 2;
    } else {
      eighths += (byte % 2 == 0) ? 4 : 5;
    }
  }
  return eighths * pixelSize / 8;
}

// The fit as a reader would work it out by hand: every size for the whole
// text, then one character fewer at a time.
Fit FitOneCharacterAtATime(std::string_view text, int width, PixelSizes sizes) {
  for (int size = sizes.normal; size >= sizes.smallest; --size) {
    if (UnevenCharacters(text, size) <= width) return {std::string(text), size};
  }
  std::string_view kept = text;
  while (!kept.empty()) {
    kept.remove_prefix(1);
    while (!kept.empty() && (static_cast<unsigned char>(kept.front()) & 0xC0U) == 0x80U) kept.remove_prefix(1);
    const std::string shown = std::string(kEllipsis) + std::string(kept);
    if (UnevenCharacters(shown, sizes.smallest) <= width) return {shown, sizes.smallest};
  }
  return {std::string(kEllipsis), sizes.smallest};
}

TEST(ReadoutFit, ChoosesWhatTheFitOneCharacterAtATimeChooses) {
  const std::string separator = "\xD9\xAB";
  const PixelSizes doubled{2 * kNormalPixelSize, 2 * kSmallestPixelSize};
  for (const std::string_view digits : {"1", "9", "18", "2468", "10293847"}) {
    for (std::size_t length = 0; length <= 60; ++length) {
      std::string whole;
      while (whole.size() < length) whole += digits;
      whole.resize(length);
      for (const std::string& text : {whole, "-" + whole + separator + "5", whole + "." + whole,
                                      "-" + whole + "E+" + std::to_string(length)}) {
        for (const int width : {0, 1, 4, 5, 30, 61, 100, kWidth, 150, 2 * kWidth}) {
          for (const PixelSizes sizes : {PixelSizes{}, doubled}) {
            const Fit fit = FitReadout(text, width, UnevenCharacters, sizes);
            const Fit expected = FitOneCharacterAtATime(text, width, sizes);
            EXPECT_EQ(fit.text, expected.text) << text << " in " << width << " px from " << sizes.normal;
            EXPECT_EQ(fit.pixelSize, expected.pixelSize) << text << " in " << width << " px";
          }
        }
      }
    }
  }
}

std::size_t Characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U; }));
}

// What a fit asked to have measured: how often, and the most characters at
// once. Past a budget every text is said to fit, so that a fit which would
// measure without end stops at once, and fails.
class MeasureLog {
 public:
  explicit MeasureLog(int budget) : budget_(budget) {}

  [[nodiscard]] MeasureText Measure() {
    return [this](std::string_view text, int pixelSize) {
      ++calls_;
      if (calls_ > budget_) return 0;
      longest_ = std::max(longest_, Characters(text));
      return HalfSizeCharacters(text, pixelSize);
    };
  }
  [[nodiscard]] int Calls() const { return calls_; }
  [[nodiscard]] std::size_t Longest() const { return longest_; }

 private:
  int budget_;
  int calls_ = 0;
  std::size_t longest_ = 0;
};

TEST(ReadoutFit, MeasuresAsLittleForAHundredThousandDigitsAsForTwenty) {
  // Two measures for each doubling of what is kept, with room to spare: far
  // fewer than one for each character.
  constexpr int kBudget = 24;
  const PixelSizes doubled{2 * kNormalPixelSize, 2 * kSmallestPixelSize};
  for (const auto& [width, sizes] : {std::pair{kWidth, PixelSizes{}}, std::pair{2 * kWidth, doubled}}) {
    std::vector<int> callsWhenCut;
    for (const std::size_t length : {std::size_t{20}, std::size_t{2'000}, std::size_t{100'000}}) {
      const std::string typed = std::string(length - 1, '7') + "3.";
      MeasureLog log(kBudget);
      const Fit fit = FitReadout(typed, width, log.Measure(), sizes);
      EXPECT_LE(log.Calls(), kBudget) << length << " characters";
      // No more characters than the readout has pixels could ever be shown.
      EXPECT_LE(log.Longest(), static_cast<std::size_t>(width)) << length << " characters";
      if (fit.IsCut()) {
        EXPECT_TRUE(fit.text.ends_with("73.")) << fit.text;
        EXPECT_LE(log.Longest(), 2 * Characters(fit.text)) << "measured far more than it shows";
        callsWhenCut.push_back(log.Calls());
      }
    }
    ASSERT_EQ(callsWhenCut.size(), 2U);
    EXPECT_EQ(callsWhenCut[0], callsWhenCut[1]) << "a longer text cost more measures";
  }
}

TEST(ReadoutFit, AnEmptyReadoutStaysEmpty) {
  const Fit fit = FitReadout("", kWidth, HalfSizeCharacters);
  EXPECT_EQ(fit.text, "");
  EXPECT_EQ(fit.pixelSize, kNormalPixelSize);
}

}  // namespace
}  // namespace orvane::readout

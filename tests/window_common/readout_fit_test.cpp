#include "window_common/readout_fit.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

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

TEST(ReadoutFit, AnEmptyReadoutStaysEmpty) {
  const Fit fit = FitReadout("", kWidth, HalfSizeCharacters);
  EXPECT_EQ(fit.text, "");
  EXPECT_EQ(fit.pixelSize, kNormalPixelSize);
}

}  // namespace
}  // namespace orvane::readout

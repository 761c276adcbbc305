/*
 * Pins down both text scramblers by fixed outputs. Golden pairs run in each direction, so a
 * changed mapping fails even if it still undoes itself.
 */
#include <gtest/gtest.h>

#include "foundation/utility/TWUtility.h"

namespace {

// Saved profiles hold these texts: they must never change.
TEST(ScrambleTest, GoldenVectors) {
  struct Case {
    const char* plain;
    const char* scrambled;
  };
  const Case cases[] = {
      {"", ""},
      {"0", "_"},
      {"-12", "\\`a"},
      {"2147483647", "a`cfcgbecf"},
      {"-2147483648", "\\a`cfcgbecg"},
      {"Coins", "r@:?D"},
      {"TotalCoins", "%@E2=r@:?D"},
      {"MusicMuted", "|FD:4|FE65"},
      {"Hello World!", "w6==@ (@C=5P"},
      {"a b~", "2 3O"},
      {"caf\xC3\xA9", "427\xC3\xA9"},  // non-ASCII bytes kept: still UTF-8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TWUtility::ScrambleStringFlip(c.plain), c.scrambled) << c.plain;
    EXPECT_EQ(TWUtility::ScrambleStringFlip(c.scrambled), c.plain) << "self-inverse";
  }
  // This mapping differs from the flip: letters move 13 places and digits 5 within their own
  // ranges, so A becomes N, 0 becomes 5, 9 wraps to 4, and the dash stays.
  EXPECT_EQ(TWUtility::ScrambleString("Abc-09"), "Nop-54");
}

TEST(ScrambleTest, EveryVisibleCharacterChanges) {
  for (int c = 0x21; c <= 0x7E; ++c) {
    const std::string one(1, static_cast<char>(c));
    const std::string scrambled = TWUtility::ScrambleStringFlip(one);
    ASSERT_EQ(scrambled.size(), 1u);
    EXPECT_NE(scrambled, one) << c;
    EXPECT_GE(scrambled[0], 0x21);
    EXPECT_LE(scrambled[0], 0x7E);
  }
  // Blanks lie outside the flipped range 0x21 to 0x7E and pass through.
  EXPECT_EQ(TWUtility::ScrambleStringFlip("  \t"), "  \t");
}

}  // namespace

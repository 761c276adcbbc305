/*
 * Checks that float parsing follows one fixed number format whatever locale is active. The same
 * table is read under the default locale and under a comma-decimal one, and the throwing and the
 * optional-returning parser must refuse the same bad texts.
 */
#include "foundation/extensions/FloatExtensions.h"

#include <gtest/gtest.h>

#include "tests/platform/text/CommaDecimalLocale.h"

namespace TWExtensions {
namespace {

struct Case {
  const char* text;
  float expected;
};

const Case kNumbers[] = {
    {"2.5", 2.5f},        {" 2.5 ", 2.5f}, {"-1.50", -1.5f}, {"39.99", 39.99f},
    {"1,000.5", 1000.5f}, {"1e2", 100.0f}, {"+0.25", 0.25f}, {"7", 7.0f},
};
// "1e99" is well formed but lies beyond the float range of about 3.4e38, so overflow counts as a
// failure too.
const char* const kBad[] = {"", "  ", "abc", "2.5.1", "1.5f", "--1", "1e99"};

TEST(FloatExtensionsTest, ReadsTheInvariantForm) {
  for (const auto& c : kNumbers)
    EXPECT_EQ(FloatExtensions::FloatForeignCharacterParse(c.text), c.expected) << c.text;
  for (const char* bad : kBad) {
    EXPECT_THROW(FloatExtensions::FloatForeignCharacterParse(bad), FormatException) << bad;
    EXPECT_EQ(FloatExtensions::TryFloatForeignCharacterParse(bad), std::nullopt) << bad;
  }
}

TEST(FloatExtensionsTest, CommaDecimalCultureReadsTheSame) {
  // The locale has to be in place before the first parse.
  engine::testing::CommaDecimalLocale comma;
  for (const auto& c : kNumbers)
    EXPECT_EQ(FloatExtensions::FloatForeignCharacterParse(c.text), c.expected) << c.text;
  // Level vectors are three numbers split on ',': a comma never is a decimal point.
  EXPECT_EQ(FloatExtensions::FloatForeignCharacterParse("2.5"), 2.5f);
  EXPECT_EQ(FloatExtensions::TryFloatForeignCharacterParse("2;5"), std::nullopt);
}

}  // namespace
}  // namespace TWExtensions

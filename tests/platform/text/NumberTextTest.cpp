/*
 * Pins down the text that numbers are written as and the text they are read from, independent of
 * the process locale. Tables of value, format and expected text cover writing; reading is checked
 * against a table of accepted and refused forms and against std::from_chars on generated decimals.
 * Further tests send values through both directions, and the last one repeats a few calls under a
 * comma-decimal locale.
 */
#include "platform/text/NumberText.h"

#include <gtest/gtest.h>

#include <ostream>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <system_error>

#include "tests/platform/text/CommaDecimalLocale.h"

namespace engine::text {
namespace {

// An empty format writes up to seven significant digits and turns to an exponent from 1E+07
// upwards and below 0.0001. Custom formats round those digits, not the binary value: 2.675f is
// stored slightly below 2.675, but its seven digits read 2.675, a tie, which goes away from zero
// to 2.68.
struct FloatCase {
  float value;
  const char* format;
  const char* expected;
};

// Readable case names in test listings.
void PrintTo(const FloatCase& c, std::ostream* os) {
  *os << c.value << " as \"" << c.format << "\"";
}

// The texts players and saved files see; each row is one rule of the formats.
const FloatCase kFloatCases[] = {
    {2.5f, "", "2.5"},
    {0.1f, "", "0.1"},
    {-3.0f, "", "-3"},
    {0.0f, "", "0"},
    {-0.0f, "", "0"},
    {1.0f / 3.0f, "", "0.3333333"},
    {1234567.0f, "", "1234567"},
    {1e7f, "", "1E+07"},
    {16777216.0f, "", "1.677722E+07"},
    {0.0001f, "", "0.0001"},
    {0.00001f, "", "1E-05"},
    {1.234568e-6f, "", "1.234568E-06"},
    {2.5f, "0.00", "2.50"},
    {2.675f, "0.00", "2.68"},  // half away from zero on the float's own digits
    {2.5f, "0", "3"},
    {-2.5f, "0", "-3"},
    {-0.001f, "0.00", "0.00"},  // no minus on a value that rounds to zero
    {1234.5f, "#,##0.0", "1,234.5"},
    {0.5f, "#.##", ".5"},
    {1.5f, ".00", "1.50"},
    {7.0f, "00", "07"},
    {1.05f, "0.##", "1.05"},
    {1.5f, "0.##", "1.5"},
    {0.256f, "0%", "26%"},
    {3.14159f, "F2", "3.14"},
    {3.14159f, "F", "3.14"},
    {1234567.8f, "N0", "1,234,568"},
    {1234.5f, "N", "1,234.50"},
    {1234.5f, "E2", "1.23E+003"},
    {0.5f, "P0", "50 %"},
    {-5.0f, "0.0;(0.0)", "(5.0)"},
    {5.0f, "'x'0", "x5"},
    {std::numeric_limits<float>::infinity(), "", "Infinity"},
    {std::nanf(""), "0.00", "NaN"},
};

class FloatFormatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatFormatTest, WritesInvariantText) {
  const auto& c = GetParam();
  EXPECT_EQ(FormatFloat(c.value, c.format), c.expected) << "format \"" << c.format << "\"";
}

INSTANTIATE_TEST_SUITE_P(Table, FloatFormatTest, ::testing::ValuesIn(kFloatCases));

TEST(NumberTextTest, DoublesUseFifteenDigits) {
  EXPECT_EQ(FormatDouble(0.1), "0.1");
  EXPECT_EQ(FormatDouble(1.0 / 3.0), "0.333333333333333");
  // Cut to fifteen digits, 123456789012345|678 rounds up in its last place to ...346.
  EXPECT_EQ(FormatDouble(123456789012345678.0), "1.23456789012346E+17");
  // 0.125 is exact in binary, so this is a true tie: away from zero gives 0.13, where rounding
  // half to even would give 0.12.
  EXPECT_EQ(FormatDouble(0.125, "0.00"), "0.13");
  EXPECT_EQ(FormatDouble(0.1, "R"), "0.1");
}

TEST(NumberTextTest, IntegersUnderEveryIntegerFormat) {
  struct Case {
    std::int64_t value;
    const char* format;
    const char* expected;
  };
  // The lowest 64-bit value is included because its magnitude does not fit the signed type, so
  // negating it first would overflow. D counts digits without the sign, so -5 under D3 is -005.
  // The case of X picks the case of the hex letters, and "#" writes nothing at all for zero.
  const Case cases[] = {
      {0, "", "0"},
      {-42, "", "-42"},
      {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
      {1234567, "N0", "1,234,567"},
      {-1234567, "N0", "-1,234,567"},
      {999, "N0", "999"},
      {5, "D2", "05"},
      {-5, "D3", "-005"},
      {255, "X4", "00FF"},
      {255, "x", "ff"},
      {5, "0.00", "5.00"},
      {1250, "F1", "1250.0"},
      {12345, "G2", "1.2E+04"},
      {42, "#,##0", "42"},
      {0, "#", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatInt(c.value, c.format), c.expected) << c.value << " \"" << c.format << "\"";
  EXPECT_EQ(FormatUInt(4294967295u, "N0"), "4,294,967,295");
  EXPECT_EQ(FormatGrouped(1000), "1,000");
}

// A plain decimal (sign, digits, point) is read straight from its text: the value must be
// the one the full reading gives, bit for bit, at every count of digits and decimals.
TEST(NumberTextTest, PlainDecimalsReadAsTheFullReadingDoes) {
  // A fixed seed gives the same 20000 texts on each run, so a failure can be repeated.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    const int whole = static_cast<int>(rng() % 12);
    const int decimals = static_cast<int>(rng() % 12);
    std::string text = rng() % 2 == 0 ? "-" : "";
    // One digit is written first, then up to 11 more and up to 11 decimals: 23 digits at most,
    // well past what a double holds exactly. Texts without decimals end in a bare point half the
    // time, as in "12.".
    text += std::to_string(rng() % 10);
    for (int d = 0; d < whole; ++d)
      text += static_cast<char>('0' + rng() % 10);
    if (decimals > 0 || rng() % 2 == 0)
      text += '.';
    for (int d = 0; d < decimals; ++d)
      text += static_cast<char>('0' + rng() % 10);
    // The float reference is read from the text itself and not narrowed from the double, since
    // rounding twice can end on a neighbouring float.
    float f = 0.0f;
    double d = 0.0;
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), f).ec, std::errc()) << text;
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), d).ec, std::errc()) << text;
    float read = 1.0f;
    ASSERT_TRUE(TryParseFloat(text, read)) << text;
    // Bits are compared because -0.0 == 0.0 holds: a lost sign on "-0.0" would otherwise pass.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(f)) << text;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*ParseFloat(text)), std::bit_cast<std::uint32_t>(f))
        << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*ParseDouble(text)), std::bit_cast<std::uint64_t>(d))
        << text;
  }
  float untouched = 4.0f;
  EXPECT_FALSE(TryParseFloat("1.2.3", untouched));
  EXPECT_EQ(untouched, 4.0f);
}

TEST(NumberTextTest, ParsesTheInvariantGrammar) {
  struct Case {
    const char* text;
    std::optional<float> expected;
  };
  // Blanks are dropped at the ends but not after a sign. A group comma needs a digit before it but
  // no groups of three, so "2,5" is 25. A point needs a digit on at least one side. Too large a
  // value is refused, while too small a one becomes zero.
  const Case cases[] = {
      {"2.5", 2.5f},
      {"  -2.5 \t", -2.5f},
      {"+3", 3.0f},
      {"1,000.5", 1000.5f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"1.5e3", 1500.0f},
      {"1E-2", 0.01f},
      {"1e-60", 0.0f},  // too small to hold reads as zero
      {"", std::nullopt},
      {"   ", std::nullopt},
      {".", std::nullopt},
      {"2,5", 25.0f},  // ',' groups digits in the invariant form
      {",5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e", std::nullopt},
      {"abc", std::nullopt},
      {"1e60", std::nullopt},
      {"NaN", std::nullopt},
      {"Infinity", std::nullopt},
      {"0x10", std::nullopt},
      {"- 1", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseFloat(c.text), c.expected) << "\"" << c.text << "\"";
  EXPECT_EQ(ParseFloat("1,000", {.allowGroupSeparators = false}), std::nullopt);
  EXPECT_EQ(ParseDouble("0.1"), 0.1);
}

// Each limit is tried at its last good value or one past it. A point is refused even in "4.0", and
// an unsigned number takes a minus only when the value is zero.
TEST(NumberTextTest, ParsesWholeNumbersWithinRange) {
  EXPECT_EQ(ParseInt(" 42 "), 42);
  EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<int>::min());
  EXPECT_EQ(ParseInt("2147483648"), std::nullopt);
  EXPECT_EQ(ParseInt("+7"), 7);
  EXPECT_EQ(ParseInt("+-7"), std::nullopt);
  EXPECT_EQ(ParseInt("4.0"), std::nullopt);
  EXPECT_EQ(ParseInt(""), std::nullopt);
  EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(ParseUInt32("4294967295"), 4294967295u);
  EXPECT_EQ(ParseUInt32("-1"), std::nullopt);
  EXPECT_EQ(ParseUInt32("-0"), 0u);
  EXPECT_EQ(ParseUInt64("18446744073709551616"), std::nullopt);
}

// "R" has to write as many digits as the value needs. The default fifteen would not do for a
// double: 0.333333333333333 reads back as a different number than 1.0 / 3.0.
TEST(NumberTextTest, GeneralTextReadsBackToTheSameFloat) {
  for (float v : {0.1f, 2.5f, -1234.567f, 3.4e38f, 1.17549435e-38f, 0.3333333f})
    EXPECT_EQ(ParseFloat(FormatFloat(v, "R")), v) << v;
  for (double v : {0.1, 1.0 / 3.0, -1e300, 123456.789})
    EXPECT_EQ(ParseDouble(FormatDouble(v, "R")), v) << v;
}

TEST(NumberTextTest, ProcessLocaleChangesNothing) {
  const std::string written = FormatFloat(1234.5f, "N2") + "|" + FormatFloat(2.5f) + "|" +
                              FormatDouble(0.25, "0.00") + "|" + FormatInt(1234567, "N0");
  // The expected text is written before this line, under the locale the test started with. The
  // object restores that locale when the test ends, also when the assertion below returns early.
  // Where no German C locale is installed, that proof is skipped but the C++ locale is still
  // switched.
  testing::CommaDecimalLocale comma;
  if (comma.CLocaleSet()) {
    // Proof that the locale is really in force for the C library.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
    ASSERT_STREQ(buffer, "2,5");
  }
  EXPECT_EQ(FormatFloat(1234.5f, "N2") + "|" + FormatFloat(2.5f) + "|" +
                FormatDouble(0.25, "0.00") + "|" + FormatInt(1234567, "N0"),
            written);
  EXPECT_EQ(ParseFloat("2.5"), 2.5f);
  EXPECT_EQ(ParseFloat("1,000.25"), 1000.25f);
  EXPECT_EQ(ParseDouble("-0.125"), -0.125);
}

}  // namespace
}  // namespace engine::text

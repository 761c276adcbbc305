/*
 * Checks the stateless helpers of TWUtility (rounding, text layout, dates, curves, digests and URL
 * escaping) mostly through tables of input and expected output. Where a helper refuses its input,
 * the test also counts the log lines, so both the fallback value and the report are part of the
 * contract. The touch modifier is the exception to statelessness: it remembers its first answer,
 * and its test has to reset that state between rows.
 */
#include "foundation/utility/TWUtility.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/device/Device.h"

namespace {

using engine::ConsoleCapture;
using engine::DateTime;
using engine::DayOfWeek;
using engine::LogType;
using engine::TimeSpan;

// An exact half goes down here (2.5 gives 2, 0.5 gives 0) while 2.51 gives 3. Rounding up means
// towards positive infinity, so -2.7 becomes -2, not -3.
TEST(TWUtilityTest, RoundingHelpers) {
  const struct {
    float value;
    int toInt;
    int up;
  } cases[] = {
      {2.5f, 2, 3},  {2.51f, 3, 3}, {-2.7f, -2, -2}, {0.5f, 0, 1},
      {0.51f, 1, 1}, {-0.9f, 0, 0}, {3.0f, 3, 3},    {2.01f, 2, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TWUtility::RoundFloatToInt(c.value), c.toInt) << c.value;
    EXPECT_EQ(TWUtility::RoundUp(c.value), c.up) << c.value;
  }
}

// The result is the multiple of the step reached by dropping the remainder towards zero: 39 with
// step 10 gives 30, and -5 gives 0 rather than -10.
TEST(TWUtilityTest, RoundToNumber) {
  const struct {
    int value, step, expected;
  } cases[] = {{25, 10, 20}, {9, 10, 0}, {10, 10, 10}, {39, 10, 30}, {-5, 10, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(TWUtility::RoundToNumber(c.value, c.step), c.expected) << c.value << "/" << c.step;
  // A zero or negative step returns the value unchanged and logs one error per call.
  ConsoleCapture console;
  EXPECT_EQ(TWUtility::RoundToNumber(25, 0), 25);
  EXPECT_EQ(TWUtility::RoundToNumber(25, -5), 25);
  EXPECT_EQ(console.Count(LogType::Error), 2);
}

// Ties go to the even neighbour, and negative digits round left of the decimal point: 1250 at -2
// is 12.5 hundreds and gives 1200, while 1350 is 13.5 hundreds and gives 1400. Digits past 15 in
// either direction throw.
TEST(TWUtilityTest, RoundHalvesToEven) {
  const struct {
    double value;
    int digits;
    double expected;
  } cases[] = {{2.5, 0, 2.0},    {3.5, 0, 4.0},    {-2.5, 0, -2.0},    {1.25, 1, 1.2},
               {1250, -2, 1200}, {1350, -2, 1400}, {1.2345, 3, 1.234}, {7.0, 15, 7.0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(TWUtility::Round(c.value, c.digits), c.expected) << c.value << "," << c.digits;
  EXPECT_THROW(TWUtility::Round(2.5, 16), std::out_of_range);
  EXPECT_THROW(TWUtility::Round(2.5, -16), std::out_of_range);
}

TEST(TWUtilityTest, NumberWithCommas) {
  EXPECT_EQ(TWUtility::NumberWithCommas(1234567), "1,234,567");
  EXPECT_EQ(TWUtility::NumberWithCommas(-1000), "-1,000");
  EXPECT_EQ(TWUtility::NumberWithCommas(12), "12");
}

// Lengths count characters, not bytes, so the two-byte letters in "Zoë Ü." still fit in 6. A name
// that is too long is first cut to its first word and an initial; "Annabel L." needs 10, so at 8
// the name is simply truncated, trailing space included.
TEST(TWUtilityTest, ShortenName) {
  const struct {
    const char* name;
    int length;
    const char* expected;
  } cases[] = {
      {"Annabel Lee", 20, "Annabel Lee"},
      {"Annabel Lee", 11, "Annabel Lee"},
      {"Annabel Lee", 10, "Annabel L."},
      {"Annabel Lee", 8, "Annabel "},
      {"Annabel Lee", 5, "Annab"},
      {"Zoë Ürban", 6, "Zoë Ü."},
      {"Zoë Ürban", 2, "Zo"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TWUtility::ShortenName(c.name, c.length), c.expected) << c.name << " " << c.length;
  // With no second word there is no initial to use, so the cut is also logged as a warning.
  ConsoleCapture console;
  EXPECT_EQ(TWUtility::ShortenName("Supercalifragilistic", 6), "Superc");
  EXPECT_EQ(console.Count(LogType::Warning), 1);
}

// Words longer than the width are split, blanks at a break are dropped, and each output line ends
// in a newline. A width of 0 returns the text untouched, without that newline.
TEST(TWUtilityTest, WordWrap) {
  const struct {
    const char* text;
    int width;
    const char* expected;
  } cases[] = {
      {"aaa bbb ccc", 7, "aaa bbb\nccc\n"},
      {"aaa bbb ccc", 2, "aa\na\nbb\nb\ncc\nc\n"},
      {"", 5, ""},
      {"short", 10, "short\n"},
      {"a\n\nb", 3, "a\n\nb\n"},
      {"one  two", 4, "one\ntwo\n"},
      {"keep as is", 0, "keep as is"},
      {"  lead", 2, "\nle\nad\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TWUtility::WordWrap(c.text, c.width), c.expected) << c.text << " @" << c.width;
  // BreakLine answers the length of the line that starts at the given position: the full width
  // when there is no blank, otherwise up to the last word with its trailing blanks left out.
  EXPECT_EQ(TWUtility::BreakLine("abcdef", 0, 3), 3);
  EXPECT_EQ(TWUtility::BreakLine("ab   cdef", 0, 4), 2);
}

// A time already past on the same weekday moves a full week on, from the 15th to the 22nd, while a
// time equal to the date counts as the next occurrence.
TEST(TWUtilityTest, GetNextOccurringDay) {
  const DateTime saturday10(2024, 6, 15, 10, 0, 0);  // a Saturday
  ASSERT_EQ(saturday10.DayOfWeek(), DayOfWeek::Saturday);
  const struct {
    DateTime date;
    DayOfWeek day;
    TimeSpan time;
    DateTime expected;
  } cases[] = {
      {saturday10, DayOfWeek::Saturday, TimeSpan::FromHours(9), DateTime(2024, 6, 22, 9, 0, 0)},
      {saturday10, DayOfWeek::Saturday, TimeSpan::FromHours(10), saturday10},
      {DateTime(2024, 6, 9, 12, 0, 0), DayOfWeek::Saturday, TimeSpan(), DateTime(2024, 6, 15)},
      {DateTime(2024, 6, 12, 8, 0, 0), DayOfWeek::Monday, TimeSpan::FromHours(7),
       DateTime(2024, 6, 17, 7, 0, 0)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TWUtility::GetNextOccurringDay(c.date, c.day, c.time), c.expected)
        << c.date.ToIsoString();
  // The two-argument form stays in the week, even before the date.
  EXPECT_EQ(TWUtility::GetNextOccurringDay(DateTime(2024, 6, 12, 8, 0, 0), DayOfWeek::Monday),
            DateTime(2024, 6, 10));
}

struct Vec {
  float x = 0, y = 0, z = 0;
  Vec operator+(Vec o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec operator-(Vec o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec operator*(float s) const { return {x * s, y * s, z * s}; }
  bool operator==(const Vec&) const = default;
};

// The parameter is clamped to 0..1, so 1.5 gives the last point. For three points at 0.5 the
// weights are 0.25, 0.5 and 0.25, which makes (1, 1, 0).
TEST(TWUtilityTest, Bezier) {
  const std::vector<Vec> two = {{0, 0, 0}, {4, 8, -4}};
  const std::vector<Vec> three = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
  const struct {
    const std::vector<Vec>* points;
    float t;
    Vec expected;
  } cases[] = {
      {&two, 0.25f, {1, 2, -1}},
      {&two, 1.5f, {4, 8, -4}},
      {&two, -1.0f, {0, 0, 0}},
      {&three, 0.5f, {1, 1, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TWUtility::Bezier(*c.points, c.t), c.expected) << c.t;
  EXPECT_EQ(TWUtility::Bezier(std::vector<Vec>{{3, 4, 5}}, 0.7f), (Vec{3, 4, 5}));
  ConsoleCapture console;
  EXPECT_EQ(TWUtility::Bezier(std::vector<Vec>{}, 0.5f), Vec{});
  EXPECT_EQ(console.Count(LogType::Error), 1);
}

TEST(TWUtilityTest, DigestAndEscaping) {
  EXPECT_EQ(TWUtility::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(TWUtility::Md5Sum("The quick brown fox jumps over the lazy dog"),
            "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(TWUtility::Md5Sum("\xC3\xA9").size(), 32u);
  // Characters that structure a URL stay as they are; the space, percent sign, quote and non-ASCII
  // bytes are escaped.
  EXPECT_EQ(TWUtility::URLEscape("_f=level/add&name=my tile&v=100%"),
            "_f=level/add&name=my%20tile&v=100%25");
  EXPECT_EQ(TWUtility::URLEscape("http://h/p?q=\"é\"#f"), "http://h/p?q=%22%C3%A9%22#f");
}

TEST(TWUtilityTest, TouchInputModifierUsesTheProfiledDensity) {
  const struct {
    const char* model;
    float screenDpi;
    float expected;
  } cases[] = {
      {"samsung GT-I9300", 500, 1.5f},
      {"Macmini5,1", 500, 1.0f},  // listed with density 0
      {"Unlisted Phone", 600, 0.5f},
      {"SAMSUNG GT-I9300", 150, 2.0f},  // exact, case-sensitive match
  };
  for (const auto& c : cases) {
    // The modifier is computed once and kept, so without this reset later rows would see the first
    // row's answer.
    engine::StaticState::ResetAll();
    engine::Device::SetModel(c.model);
    engine::Device::SetDpi(c.screenDpi);
    EXPECT_FLOAT_EQ(TWUtility::TouchInputModifier(), c.expected) << c.model;
    engine::Device::SetDpi(1);
    EXPECT_FLOAT_EQ(TWUtility::TouchInputModifier(), c.expected) << "taken once";
  }
}

}  // namespace

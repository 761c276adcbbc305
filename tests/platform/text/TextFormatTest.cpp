/*
 * Checks text formatting against literal results: Format fills numbered placeholders, while
 * FormatDateTime and FormatTimeSpan render dates and spans by pattern. Each test is
 * self-contained, and tables are used where many short patterns go through the same call. The two
 * halves meet where a DateTime is passed to Format with a pattern after the colon. Malformed
 * formats must still return text, so their errors are observed through ConsoleCapture.
 */
#include "platform/text/TextFormat.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/text/DateText.h"

namespace engine::text {
namespace {

// Stands for a user-defined argument that offers nothing but ToString() to turn it into text.
struct Named {
  std::string ToString() const { return "named"; }
};

TEST(TextFormatTest, FillsNumberedPlaceholders) {
  EXPECT_EQ(Format("a {0} b {1:0.00}", 5, 2.5f), "a 5 b 2.50");
  // Placeholders pick arguments by number, so they may repeat and come in any order.
  EXPECT_EQ(Format("{1}{0}{1}", "x", 'y'), "yxy");
  EXPECT_EQ(Format("{0} {1} {2}", true, false, Named{}), "True False named");
  EXPECT_EQ(Format("{0:N0} coins", 1234567), "1,234,567 coins");
  // The number after the comma is a field width. 42 fills two of five places, and the sign decides
  // whether the three spaces go before or after it.
  EXPECT_EQ(Format("[{0,5}] [{0,-5}]", 42), "[   42] [42   ]");
  // Doubled braces come out as single ones and do not open a placeholder, so only the second {0}
  // is filled.
  EXPECT_EQ(Format("{{0}} {0}", 1), "{0} 1");
  EXPECT_EQ(Format("plain"), "plain");
  EXPECT_EQ(Format("{0}", std::string("text")), "text");
  EXPECT_EQ(Format("{0:D2}:{1:D2}", 5u, 7L), "05:07");
}

TEST(TextFormatTest, BadPlaceholderIsLoggedAndLeftAsWritten) {
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {"{1} and {0}", "{1} and a"},
      {"open { here", "open { here"},
      {"close } here", "close } here"},
      {"{x}", "{x}"},
      {"{0", "{0"},
  };
  for (const auto& c : cases) {
    // A capture per row ties exactly one error to each format. In "{1} and {0}" index 1 has no
    // argument and stays as written, yet {0} is still filled.
    ConsoleCapture capture;
    EXPECT_EQ(Format(c.format, "a"), c.expected);
    EXPECT_EQ(capture.Count(LogType::Error), 1) << c.format;
  }
}

TEST(TextFormatTest, DatesAndSpans) {
  const DateTime t(2024, 3, 9, 14, 5, 7, 250);
  EXPECT_EQ(FormatDateTime(t, "yyyy-MMM-dd HH-mm-ss"), "2024-Mar-09 14-05-07");
  // The offset is only printed by zzz. It does not shift the clock, which still reads 14:05:07.
  EXPECT_EQ(FormatDateTime(t, "yyyy-MM-dd HH:mm:ss zzz", TimeSpan::FromHours(-5.5)),
            "2024-03-09 14:05:07 -05:30");
  EXPECT_EQ(FormatDateTime(t, "dddd d/M/yy h:mm tt fff"), "Saturday 9/3/24 2:05 PM 250");
  EXPECT_EQ(FormatDateTime(t, ""), "03/09/2024 14:05:07");
  EXPECT_EQ(FormatDateTime(t, "'at' HH\\h"), "at 14h");
  EXPECT_EQ(FormatTimeSpan(TimeSpan::FromSeconds(3725), "hh'h'mm'm'ss's'"), "01h02m05s");
  // 90000 s is 25 hours, and hh shows the hours left after whole days, hence 01.
  EXPECT_EQ(FormatTimeSpan(TimeSpan::FromSeconds(90000), "hh'h'mm'm'ss's'"), "01h00m00s");
  EXPECT_EQ(FormatTimeSpan(TimeSpan::FromSeconds(90061.5), ""), "1.01:01:01.5000000");
  EXPECT_EQ(Format("{0:yyyy}", t), "2024");
}

TEST(TextFormatTest, PatternRunsLettersAndLiterals) {
  const DateTime t(2024, 3, 9, 14, 5, 7, 250);
  const DateTime midnight(2024, 1, 1, 0, 0, 0, 0);
  // The fraction here is .2500000, so FFFF drops trailing zeros and gives 25 while ffff keeps them
  // and gives 2500. A pattern of just s, o or u selects a whole layout instead of one field.
  const struct {
    DateTime value;
    const char* pattern;
    const char* text;
  } dates[] = {
      {t, "F FFFF ffff", "2 25 2500"},
      {t, "fffffffff", "2500000"},  // no more digits than a tick holds
      {t, "y yyyyy", "24 02024"},
      {t, "MMMM ddd HHH h t", "March Sat 14 2 P"},
      {midnight, "hh tt", "12 AM"},
      {t, "s", "2024-03-09T14:05:07"},
      {t, "o", "2024-03-09T14:05:07.2500000"},
      {t, "u", "2024-03-09 14:05:07Z"},
      {t, "q-Q", "q-Q"},         // no field letters: copied as they stand
      {t, "HH'open", "14open"},  // an unclosed quote runs to the end
      {t, "HH\\", "14"},         // a trailing escape escapes nothing
  };
  for (const auto& c : dates) {
    EXPECT_EQ(FormatDateTime(c.value, c.pattern), c.text) << c.pattern;
  }
  EXPECT_EQ(FormatDateTime(t, "z zz", TimeSpan::FromHours(2)), "+2 +02");

  // 90061.5 s is 1 day, 1 hour, 1 minute and 1.5 seconds, which is where the ones and the 5 come
  // from.
  const struct {
    TimeSpan value;
    const char* pattern;
    const char* text;
  } spans[] = {
      {TimeSpan::FromSeconds(90061.5), "dd\\.hh d", "01.01 1"},
      {TimeSpan::FromSeconds(90061.5), "FFF fff", "5 500"},
      {TimeSpan::FromSeconds(90061.5), "x m", "x 1"},
      {TimeSpan::FromSeconds(-61), "mm:ss", "01:01"},  // custom patterns show no sign
      {TimeSpan::FromSeconds(-61), "c", "-00:01:01"},
  };
  for (const auto& c : spans) {
    EXPECT_EQ(FormatTimeSpan(c.value, c.pattern), c.text) << c.pattern;
  }
}

}  // namespace
}  // namespace engine::text

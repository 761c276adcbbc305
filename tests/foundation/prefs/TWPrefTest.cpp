/*
 * Checks the typed preference fields for bools, numbers and strings. SetValue writes to the store
 * at once, the first read of Value loads from it, and later reads use the value held in the field.
 * The tests plant raw PlayerPrefs entries to act as earlier data and open new fields over the same
 * keys to see what was saved.
 */
#include "foundation/prefs/TWPref.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Console.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/platform/text/CommaDecimalLocale.h"

namespace {

using engine::PlayerPrefs;

// Each typed field writes its value in its own encoding and reads it back.
TEST(TWPrefTest, EveryEncodingRoundTrips) {
  TWPrefBool b("b", false);
  TWPrefInt i("i", 0);
  TWPrefFloat f("f", 0.0f);
  TWPrefDouble d("d", 0.0);
  TWPrefLong l("l", 0);
  TWPrefUint u("u", 0);
  TWPrefString s("s", "");
  b.SetValue(true);
  i.SetValue(-7);
  f.SetValue(2.5f);
  d.SetValue(0.1);
  // The lowest signed 64-bit number and, below, the highest unsigned 32-bit one do not fit an int
  // entry, which is why these types are kept as text.
  l.SetValue(std::numeric_limits<std::int64_t>::min());
  u.SetValue(4294967295u);
  s.SetValue("héllo");

  EXPECT_EQ(PlayerPrefs::GetInt("b"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("i"), -7);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
  // The text is the short form, yet it reads back as exactly the same double further down.
  EXPECT_EQ(PlayerPrefs::GetString("d"), "0.1");
  EXPECT_EQ(PlayerPrefs::GetString("l"), "-9223372036854775808");
  EXPECT_EQ(PlayerPrefs::GetString("u"), "4294967295");
  EXPECT_EQ(PlayerPrefs::GetString("s"), "héllo");

  // Fresh fields over the same keys load what was written.
  EXPECT_TRUE(TWPrefBool("b", false).Value());
  EXPECT_EQ(TWPrefInt("i", 0).Value(), -7);
  EXPECT_EQ(TWPrefFloat("f", 0.0f).Value(), 2.5f);
  EXPECT_EQ(TWPrefDouble("d", 0.0).Value(), 0.1);
  EXPECT_EQ(TWPrefLong("l", 0).Value(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(TWPrefUint("u", 0).Value(), 4294967295u);
  EXPECT_EQ(TWPrefString("s", "").Value(), "héllo");
}

TEST(TWPrefTest, BoolIsTrueOnlyForAStoredOne) {
  // The default passed is true, so a false result for 0, 2 or -1 shows that the stored number was
  // judged and not replaced by the default.
  const struct {
    int stored;
    bool expected;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    PlayerPrefs::SetInt("TWMusicMute", c.stored);
    EXPECT_EQ(TWPrefBool("TWMusicMute", true).Value(), c.expected) << c.stored;
  }
  EXPECT_TRUE(TWPrefBool("missing", true).Value());
}

TEST(TWPrefTest, FirstReadLoadsOnceThenIgnoresTheStore) {
  PlayerPrefs::SetInt("TWSFXMute", 1);
  TWPrefBool field("TWSFXMute", false);
  EXPECT_TRUE(field.Value());
  // The field loaded its value on the read above, so a change made directly in the store is no
  // longer seen.
  PlayerPrefs::SetInt("TWSFXMute", 0);
  EXPECT_TRUE(field.Value());
}

TEST(TWPrefTest, SetBeforeReadWinsOverTheStoredValue) {
  PlayerPrefs::SetInt("k", 5);
  TWPrefInt field("k", 0);
  // Set before any read: the later Value must give 9, neither the 5 stored earlier nor the default
  // 0.
  field.SetValue(9);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 9);
  EXPECT_EQ(field.Value(), 9);
}

TEST(TWPrefTest, StaticBoolDoesNotWriteOnRead) {
  EXPECT_TRUE(TWPrefBool::GetBool("TWRateMeShown", true));
  EXPECT_FALSE(PlayerPrefs::HasKey("TWRateMeShown"));
  TWPrefBool::SetBool("TWRateMeShown", false);
  // The 7 would show up if the key were missing, so 0 proves that false was written.
  EXPECT_EQ(PlayerPrefs::GetInt("TWRateMeShown", 7), 0);
  EXPECT_FALSE(TWPrefBool::GetBool("TWRateMeShown", true));
}

TEST(TWPrefTest, NumberTextThatDoesNotParseKeepsTheDefault) {
  engine::ConsoleCapture console;
  // The text must parse as a whole: taking just the leading 2 would be wrong. Likewise -3 is
  // refused for an unsigned field and does not wrap round to 4294967293.
  PlayerPrefs::SetString("d", "2,5x");
  PlayerPrefs::SetString("u", "-3");
  EXPECT_EQ(TWPrefDouble("d", 1.5).Value(), 1.5);
  EXPECT_EQ(TWPrefUint("u", 4).Value(), 4u);
  EXPECT_EQ(console.Count(engine::LogType::Warning), 2);
}

TEST(TWPrefTest, DoubleTextIgnoresTheProcessLocale) {
  // In force until the end of the test. Text written with a decimal comma would not read back
  // where a point is expected, so the stored form must not follow the locale.
  engine::testing::CommaDecimalLocale comma;
  TWPrefDouble field("d", 0.0);
  field.SetValue(1234.5);
  EXPECT_EQ(PlayerPrefs::GetString("d"), "1234.5");
  EXPECT_EQ(TWPrefDouble("d", 0.0).Value(), 1234.5);
}

}  // namespace

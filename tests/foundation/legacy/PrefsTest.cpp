/*
 * Exercises a preference wrapper that keeps a value twice: readable under a scrambled key, and
 * scrambled under the plain key. A checked read returns the value only when both copies agree and
 * otherwise gives the caller's default. The tests write through the wrapper, then look at or alter
 * the raw PlayerPrefs entries to show the layout and the mismatch handling. Integer arrays stored
 * as comma-separated text and the count of set calls since the last save are covered too.
 */
#include "foundation/legacy/Prefs.h"

#include <gtest/gtest.h>

#include "foundation/legacy/Utility.h"
#include "platform/core/Console.h"
#include "platform/prefs/PreferenceStore.h"

namespace TWSharedScripts {
namespace {

using engine::PlayerPrefs;

TEST(LegacyPrefsTest, CheckedValuesReadBackAndUnwrittenOnesGiveTheirDefaults) {
  EXPECT_EQ(Prefs::GetIntSecure("Coins", 7), 7);
  // The scrambled empty text equals the missing check text.
  EXPECT_EQ(Prefs::GetStringSecure("Name", "default"), "");
  EXPECT_FALSE(Prefs::GetBoolSecure("Muted"));
  EXPECT_TRUE(Prefs::GetBoolSecure("Muted", true));
  EXPECT_EQ(Prefs::GetDateTimeSecure("Last"), engine::DateTime::MinValue());

  const engine::DateTime when(2015, 4, 20, 10, 27, 40);
  Prefs::SetInt("Coins", 1250);
  Prefs::SetString("Name", "Zoë & co");
  Prefs::SetBool("Muted", true);
  Prefs::SetFloat("Volume", 0.25f);
  Prefs::SetDateTimeSecure("Last", when);
  EXPECT_EQ(Prefs::GetInt("Coins", 0), 1250);
  EXPECT_EQ(Prefs::GetString("Name"), "Zoë & co");
  EXPECT_TRUE(Prefs::GetBool("Muted", false));
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume", 1.0f), 0.25f);
  EXPECT_EQ(Prefs::GetDateTimeSecure("Last"), when);

  // The layout: value under the scrambled key, scrambled copy under the plain one.
  EXPECT_EQ(PlayerPrefs::GetInt(Utility::ScrambleStringFlip("Coins")), 1250);
  // The number becomes text before it is scrambled, so 1250 is compared as the text "1250".
  EXPECT_EQ(PlayerPrefs::GetString("Coins"), Utility::ScrambleStringFlip("1250"));
  // A bool is stored as 1 under the scrambled key and leaves no entry under the plain one.
  EXPECT_EQ(PlayerPrefs::GetInt(Utility::ScrambleStringFlip("Muted")), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("Muted"));
}

TEST(LegacyPrefsTest, AValueChangedBehindItsTwinReadsAsTheDefault) {
  Prefs::SetIntSecure("Coins", 10);
  Prefs::SetStringSecure("Name", "Ann");
  // Only the readable copy changes. The twin under the plain key still stands for 10, so the pair
  // disagrees and -1 comes back.
  PlayerPrefs::SetInt(Utility::ScrambleStringFlip("Coins"), 999999);
  PlayerPrefs::SetString(Utility::ScrambleStringFlip("Name"), "Bob");
  EXPECT_EQ(Prefs::GetIntSecure("Coins", -1), -1);
  EXPECT_EQ(Prefs::GetStringSecure("Name", "none"), "none");
  // Both copies agree here, so it is turning the text into a date that fails.
  Prefs::SetStringSecure("Last", "not a date");
  EXPECT_EQ(Prefs::GetDateTimeSecure("Last", engine::DateTime(2000, 1, 1)),
            engine::DateTime(2000, 1, 1));
}

TEST(LegacyPrefsTest, IntArraysRoundTripAndSkipPiecesThatAreNotNumbers) {
  const int values[] = {1, 2, 3};
  Prefs::SaveIntArray("Levels", values);
  EXPECT_EQ(PlayerPrefs::GetString("Levels"), "1,2,3,");
  EXPECT_EQ(Prefs::LoadIntArray("Levels"), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(Prefs::LoadIntArray("Missing").empty());

  engine::ConsoleCapture console;
  // Piece by piece: 4, -6 and 8 load; x, the value too large for an int and the 7 with a trailing
  // space each warn; the empty piece is skipped silently.
  PlayerPrefs::SetString("Levels", "4,x,,-6,99999999999,7 ,8");
  EXPECT_EQ(Prefs::LoadIntArray("Levels"), (std::vector<int>{4, -6, 8}));
  EXPECT_EQ(console.Count(engine::LogType::Warning), 3);
}

TEST(LegacyPrefsTest, SetCallsAreCountedUntilSave) {
  Prefs::SetInt("A", 1);
  Prefs::SetInt("A", 2);
  Prefs::SetInt("B", 3);
  // A is written twice and counts twice, since calls are counted and not distinct keys.
  EXPECT_EQ(Prefs::KeysSaved(), 3);
  Prefs::SetIntSecure("C", 4);  // the secure forms are not counted
  EXPECT_EQ(Prefs::KeysSaved(), 3);
  Prefs::Save();
  EXPECT_EQ(Prefs::KeysSaved(), 0);
  EXPECT_TRUE(Prefs::ENCRYPTION_KEY().empty());
}

}  // namespace
}  // namespace TWSharedScripts

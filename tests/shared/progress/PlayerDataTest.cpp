/*
 * Checks how player values reach the preference store: their defaults, keys, secure layout,
 * caching and flushing, and the two timers that compare a saved time with the clock. A secure int
 * is kept as two halves, the number under the scrambled key and its scrambled text under the plain
 * key, and a read gives the default unless they agree. A secure bool has only the half under the
 * scrambled key. Properties cache what they read, so tests go around them to PlayerPrefs or the
 * secure functions when they need to change the store behind the cache. There is no fixture, and
 * several tests count on an empty store and empty caches.
 */
#include "shared/progress/PlayerData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/utility/TWUtility.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// Gives access to what the preference interface hides: the raw values, exact keys and the number
// of saves. The cast is to a reference, so it throws std::bad_cast if another kind of store is
// installed.
engine::MemoryPreferenceStore& RawStore() {
  return dynamic_cast<engine::MemoryPreferenceStore&>(engine::PlayerPrefs::Store());
}

// Reads go through double so that ints, floats and flags fit one table; a flag reads as 1 or 0,
// and 0.5 is exact in both float and double.
struct DefaultCase {
  const char* name;
  std::function<double()> read;
  double expected;
};

// Most values start at 0, so the first seven rows are the ones where a missing key must give
// something else.
TEST(PlayerDataTest, FreshStoreReadsEveryDefault) {
  const DefaultCase cases[] = {
      {"Gems", [] { return PlayerData::Gems(); }, 10},
      {"Helmet", [] { return PlayerData::Helmet(); }, 6},
      {"ShowingNewMissionTag", [] { return PlayerData::ShowingNewMissionTag(); }, 1},
      {"ShowingNewDailyMissionTag", [] { return PlayerData::ShowingNewDailyMissionTag(); }, 1},
      {"Sensitivity", [] { return PlayerData::Sensitivity(); }, 0.5},
      {"Music", [] { return PlayerData::Music(); }, 1},
      {"Sound", [] { return PlayerData::Sound(); }, 1},
      {"SavedNumberOfRuns", [] { return PlayerData::SavedNumberOfRuns(); }, 0},
      {"RunsDone", [] { return PlayerData::RunsDone(); }, 0},
      {"NumTimesPlayed", [] { return PlayerData::NumTimesPlayed(); }, 0},
      {"ShownMonthlyPopup", [] { return PlayerData::ShownMonthlyPopup(); }, 0},
      {"CompletedTutorial", [] { return PlayerData::CompletedTutorial(); }, 0},
      {"FirstTime", [] { return PlayerData::FirstTime(); }, 0},
      {"PlayedBefore", [] { return PlayerData::PlayedBefore(); }, 0},
      {"TwitterLiked", [] { return PlayerData::TwitterLiked(); }, 0},
      {"BeenOnHill", [] { return PlayerData::BeenOnHill(); }, 0},
      {"Glided", [] { return PlayerData::Glided(); }, 0},
      {"CoinDoubler", [] { return PlayerData::CoinDoubler(); }, 0},
      {"AskedToRate", [] { return PlayerData::AskedToRate(); }, 0},
      {"Revived", [] { return PlayerData::Revived(); }, 0},
      {"Tutorial", [] { return PlayerData::Tutorial(); }, 0},
      {"Coins", [] { return PlayerData::Coins(); }, 0},
      {"FurthestDistance", [] { return PlayerData::FurthestDistance(); }, 0},
      {"MostCoins", [] { return PlayerData::MostCoins(); }, 0},
      {"TotalDistance", [] { return PlayerData::TotalDistance(); }, 0},
      {"BestScore", [] { return PlayerData::BestScore(); }, 0},
      {"TotalCoins", [] { return PlayerData::TotalCoins(); }, 0},
      {"HelmetUsed", [] { return PlayerData::HelmetUsed(); }, 0},
      {"SuperBoostUsed", [] { return PlayerData::SuperBoostUsed(); }, 0},
      {"DeathRocketUsed", [] { return PlayerData::DeathRocketUsed(); }, 0},
      {"NumDiffConsumablesUsed", [] { return PlayerData::NumDiffConsumablesUsed(); }, 0},
      {"PickedUpMagnet", [] { return PlayerData::PickedUpMagnet(); }, 0},
      {"PickedUpScoreMultiplier", [] { return PlayerData::PickedUpScoreMultiplier(); }, 0},
      {"PickedUpJetpack", [] { return PlayerData::PickedUpJetpack(); }, 0},
      {"NumDiffPowerupsUsed", [] { return PlayerData::NumDiffPowerupsUsed(); }, 0},
      {"Magnet", [] { return PlayerData::Magnet(); }, 0},
      {"Glider", [] { return PlayerData::Glider(); }, 0},
      {"DoubleJump", [] { return PlayerData::DoubleJump(); }, 0},
      {"ScoreDoubler", [] { return PlayerData::ScoreDoubler(); }, 0},
      {"CharacterSelected", [] { return PlayerData::CharacterSelected(); }, 0},
      {"BikeSelected", [] { return PlayerData::BikeSelected(); }, 0},
      {"GliderSelected", [] { return PlayerData::GliderSelected(); }, 0},
      {"DeathRocket", [] { return PlayerData::DeathRocket(); }, 0},
      {"SuperBoost", [] { return PlayerData::SuperBoost(); }, 0},
      {"CoinSkinPack", [] { return PlayerData::CoinSkinPack(); }, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(c.read(), c.expected) << c.name;
  }
  // Reading never writes.
  EXPECT_TRUE(RawStore().Values().empty());
}

// A setter paired with the key it must write. The key is part of the saved format: a changed one
// would leave the value in existing profiles unread.
struct KeyCase {
  const char* key;
  std::function<void()> write;
};

TEST(PlayerDataTest, PropertiesWriteUnderTheirExactKeys) {
  // These are stored without scrambling. Several keys differ from their property's name, so a key
  // cannot be worked out from the name.
  const KeyCase plain[] = {
      {"SAVEDNUMBEROFRUNS", [] { PlayerData::SetSavedNumberOfRuns(1); }},
      {"TimesPlayed", [] { PlayerData::SetNumTimesPlayed(1); }},
      {"MonthlyPopup1.0.0", [] { PlayerData::SetShownMonthlyPopup(1); }},
      {"likfK", [] { PlayerData::SetTwitterLiked(1); }},
      {"Rated", [] { PlayerData::SetAskedToRate(1); }},
      {"GliderLevel", [] { PlayerData::SetGlider(1); }},
      {"Coins", [] { PlayerData::SetCoins(1); }},
      {"CharacterSelected", [] { PlayerData::SetCharacterSelected(1); }},
      {"Sensitivity", [] { PlayerData::SetSensitivity(1); }},
  };
  for (const auto& c : plain) {
    c.write();
    EXPECT_TRUE(RawStore().HasKey(c.key)) << c.key;
  }
  // Both halves must be there, since a read rejects a number without its check text.
  const KeyCase secure[] = {
      {"GemValue", [] { PlayerData::SetGems(3); }},
      {"dblCoins", [] { PlayerData::SetCoinDoubler(1); }},
      {"NumDiffPowerupsUsed", [] { PlayerData::SetNumDiffPowerupsUsed(2); }},
  };
  for (const auto& c : secure) {
    c.write();
    EXPECT_TRUE(RawStore().HasKey(c.key)) << c.key;
    EXPECT_TRUE(RawStore().HasKey(TWUtility::ScrambleStringFlip(c.key))) << c.key;
  }
  // The value sits under the scrambled key alone, so a bool has no second half to be compared
  // with.
  const KeyCase flags[] = {
      {"CompTut", [] { PlayerData::SetCompletedTutorial(true); }},
      {"FirstPlay", [] { PlayerData::SetPlayedBefore(true); }},
      {"ShowingNewDailyMissionTag", [] { PlayerData::SetShowingNewDailyMissionTag(false); }},
  };
  for (const auto& c : flags) {
    c.write();
    EXPECT_TRUE(RawStore().HasKey(TWUtility::ScrambleStringFlip(c.key))) << c.key;
    EXPECT_FALSE(RawStore().HasKey(c.key)) << c.key << ": a secure bool has no plain half";
  }
}

TEST(PlayerDataTest, SecureIntLayoutFollowsTheFrozenScrambler) {
  PlayerData::SetIntSecure("GemValue", 25);
  // Frozen: a changed scrambler makes every existing profile unreadable.
  EXPECT_EQ(TWUtility::ScrambleStringFlip("GemValue"), "v6>'2=F6");
  EXPECT_EQ(TWUtility::ScrambleStringFlip("25"), "ad");
  // The same 25 is kept twice: as a plain number under the scrambled key, and as scrambled text
  // under the plain key. Swapping the two would break reading of saved profiles.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("v6>'2=F6"), 25);
  EXPECT_EQ(engine::PlayerPrefs::GetString("GemValue"), "ad");
}

TEST(PlayerDataTest, ScramblerKeepsLengthAndIsDeterministic) {
  // Length is counted in bytes. The last text has three characters but five bytes, and bytes
  // outside ASCII must neither be dropped nor expanded. The key with a trailing space is one that
  // is really used.
  for (const std::string text : {"", "TimeClickedVideo ", "-5", "0", "\xC3\xA9t\xC3\xA9"}) {
    EXPECT_EQ(TWUtility::ScrambleStringFlip(text).size(), text.size());
    EXPECT_EQ(TWUtility::ScrambleStringFlip(text), TWUtility::ScrambleStringFlip(text));
  }
  EXPECT_NE(TWUtility::ScrambleStringFlip("0"), "");
}

TEST(PlayerDataTest, SecureIntRoundTripsAndRejectsTampering) {
  // The limits of int are included because the check half goes through text. The lowest value is
  // written as a subtraction because 2147483648 does not fit an int literal. The fallback of 77 is
  // none of the values, so a rejected read would show.
  for (const int value : {0, 1, -5, 2147483647, -2147483647 - 1}) {
    PlayerData::SetIntSecure("Value", value);
    EXPECT_EQ(PlayerData::GetIntSecure("Value", 77), value);
  }

  PlayerData::SetIntSecure("Edited", 40);
  // Changes the number while the check text still stands for 40, so the halves disagree and the
  // fallback of 7 is returned, not either number.
  engine::PlayerPrefs::SetInt(TWUtility::ScrambleStringFlip("Edited"), 99999);
  EXPECT_EQ(PlayerData::GetIntSecure("Edited", 7), 7) << "edited number half";

  PlayerData::SetIntSecure("Check", 40);
  // The text names the right number but is not scrambled, so it does not match what the setter
  // would have written.
  engine::PlayerPrefs::SetString("Check", "40");
  EXPECT_EQ(PlayerData::GetIntSecure("Check", 7), 7) << "check text written by hand";

  PlayerData::SetIntSecure("Half", 40);
  // The number half is still there, but without its check text it is not accepted.
  engine::PlayerPrefs::DeleteKey("Half");
  EXPECT_EQ(PlayerData::GetIntSecure("Half", 7), 7) << "check text deleted";

  PlayerData::SetIntSecure("Both", 40);
  // With nothing stored the caller's fallback is used, or 0 if none is given.
  engine::PlayerPrefs::DeleteKey("Both");
  engine::PlayerPrefs::DeleteKey(TWUtility::ScrambleStringFlip("Both"));
  EXPECT_EQ(PlayerData::GetIntSecure("Both", 7), 7) << "both halves deleted";
  EXPECT_EQ(PlayerData::GetIntSecure("Both"), 0);

  // The gem balance is a secure int: an edited store reads its default.
  PlayerData::SetGems(500);
  // Gems pass their own default of 10 as the fallback, so the edited balance gives neither 5000
  // nor the earlier 500.
  engine::PlayerPrefs::SetInt(TWUtility::ScrambleStringFlip("GemValue"), 5000);
  EXPECT_EQ(PlayerData::Gems(), 10);
}

TEST(PlayerDataTest, SecureBoolReadsOnlyOneAsTrue) {
  // The fallback counts only while the key is missing. Once a number is stored it decides alone,
  // so the 2 written below reads as false even with a fallback of true.
  EXPECT_TRUE(PlayerData::GetBoolSecure("Flag", true));
  EXPECT_FALSE(PlayerData::GetBoolSecure("Flag"));
  PlayerData::SetBoolSecure("Flag", true);
  EXPECT_TRUE(PlayerData::GetBoolSecure("Flag", false));
  engine::PlayerPrefs::SetInt(TWUtility::ScrambleStringFlip("Flag"), 2);
  EXPECT_FALSE(PlayerData::GetBoolSecure("Flag", true));
}

TEST(PlayerDataTest, FlushingSettersSaveTheStore) {
  // For these setters the write must be followed by exactly one save, as the running count checks
  // after each call.
  const std::function<void()> flushing[] = {
      [] { PlayerData::SetNumTimesPlayed(1); },
      [] { PlayerData::SetPlayedBefore(true); },
      [] { PlayerData::SetBeenOnHill(true); },
      [] { PlayerData::SetGlided(true); },
      [] { PlayerData::SetCoinDoubler(1); },
      [] { PlayerData::SetCoinSkinPack(1); },
      [] { PlayerData::SetShowingNewMissionTag(false); },
      [] { PlayerData::SetShowingNewDailyMissionTag(false); },
      [] { PlayerData::SaveAll(); },
  };
  int expected = 0;
  for (const auto& write : flushing) {
    write();
    EXPECT_EQ(RawStore().SaveCount(), ++expected);
  }
  // These change the store's values without saving it, so the count must stay where the loop left
  // it.
  PlayerData::SetCoins(5);
  PlayerData::SetGems(5);
  PlayerData::SetRevived(true);
  EXPECT_EQ(RawStore().SaveCount(), expected) << "plain setters only write through";
}

TEST(PlayerDataTest, PickUpsCountEachDifferentKindOnce) {
  // The second call finds the flag already set and leaves the counter alone. The two other kinds
  // then bring it from 1 to 3.
  PlayerData::SetPickedUpMagnet(true);
  PlayerData::SetPickedUpMagnet(true);
  EXPECT_EQ(PlayerData::NumDiffPowerupsUsed(), 1);
  PlayerData::SetPickedUpScoreMultiplier(true);
  PlayerData::SetPickedUpJetpack(true);
  EXPECT_EQ(PlayerData::NumDiffPowerupsUsed(), 3);
  EXPECT_EQ(PlayerData::LocalNumDiffPowerupsUsed(), 3);
  EXPECT_TRUE(PlayerData::PickedUpMagnet());
}

TEST(PlayerDataTest, FlagsLoadedAtFirstUseStopRepeatsAfterARestart) {
  // Written through the secure functions rather than the properties, so the setters' own counting
  // does not run and the stored count is exactly 1.
  PlayerData::SetBoolSecure("PickedUpMagnet", true);
  PlayerData::SetBoolSecure("HelmetUsed", true);
  PlayerData::SetIntSecure("NumDiffPowerupsUsed", 1);
  // Drops the cached values but keeps the store, so the flags have to be read from it again.
  PlayerData::Reset();  // a new process over the same store

  // The setter has to load the stored flag before deciding. If it started from false, the magnet
  // would be counted again and the result would be 2.
  PlayerData::SetPickedUpMagnet(true);
  EXPECT_EQ(PlayerData::NumDiffPowerupsUsed(), 1);
  PlayerData::SetHelmetUsed(false);
  EXPECT_TRUE(PlayerData::HelmetUsed()) << "false never clears a used flag";
  // The stored flag already marks the helmet as used, so this is no first use and the consumable
  // counter stays at 0.
  PlayerData::SetHelmetUsed(true);
  EXPECT_EQ(PlayerData::NumDiffConsumablesUsed(), 0);
}

TEST(PlayerDataTest, CachedValuesAreNotReadAgain) {
  PlayerData::SetCharacterSelected(5);
  // Changes the store behind the property's back; the cached 5 must win over the 2.
  engine::PlayerPrefs::SetInt("CharacterSelected", 2);
  EXPECT_EQ(PlayerData::CharacterSelected(), 5);

  // This first read caches false. The direct write after it goes unnoticed, and only the
  // property's own setter updates the cached value.
  EXPECT_FALSE(PlayerData::CompletedTutorial());
  PlayerData::SetBoolSecure("CompTut", true);
  EXPECT_FALSE(PlayerData::CompletedTutorial()) << "read once per process";
  PlayerData::SetCompletedTutorial(true);
  EXPECT_TRUE(PlayerData::CompletedTutorial());
}

TEST(PlayerDataTest, BestScoreIsStoredTruncated) {
  // The fraction is cut off, not rounded: 12.9 becomes 12.
  PlayerData::SetBestScore(12.9f);
  EXPECT_FLOAT_EQ(PlayerData::BestScore(), 12.0f);
}

TEST(PlayerDataTest, GemVideoWaitsMoreThanADay) {
  // A fixed clock makes the waiting times exact, so the tests can stand on the limit and one
  // second past it.
  engine::WallClock::SetFixed(engine::DateTime(2024, 3, 1, 9, 0, 0));
  EXPECT_TRUE(PlayerData::CanShowGemVideo());
  PlayerData::GemVideoWatched();
  // The trailing space belongs to the stored key; without it the saved time would not be found.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TimeClickedVideo "),
            engine::WallClock::UtcNow().ToUnixSeconds());
  // The comparison is strict: 86400 seconds after the video is still too early, and 86401 is
  // enough.
  engine::WallClock::Advance(engine::TimeSpan::FromSeconds(86400));
  EXPECT_FALSE(PlayerData::CanShowGemVideo()) << "exactly a day is not enough";
  engine::WallClock::Advance(engine::TimeSpan::FromSeconds(1));
  EXPECT_TRUE(PlayerData::CanShowGemVideo());
}

TEST(PlayerDataTest, FriendCheckWaitsItsDrawnDelay) {
  engine::WallClock::SetFixed(engine::DateTime(2024, 3, 1, 9, 0, 0));
  // With nothing saved the check passes at once, and the same call stores the delay for the next
  // one, which is read back below.
  EXPECT_TRUE(PlayerData::TimeForFriendUpdate());
  const int delay = engine::PlayerPrefs::GetInt("TimeBeforeNextFriendCheck");
  EXPECT_GE(delay, 10);
  EXPECT_LE(delay, 99);
  engine::WallClock::Advance(engine::TimeSpan::FromSeconds(delay));
  // A refused check must not restart the wait. The delay is at least 10 seconds, so if it did, the
  // single second added next would not be enough.
  EXPECT_FALSE(PlayerData::TimeForFriendUpdate());
  engine::WallClock::Advance(engine::TimeSpan::FromSeconds(1));
  EXPECT_TRUE(PlayerData::TimeForFriendUpdate());
}

// Spot checks on the tables: two price lists must stay equal, and the last daily reward is a
// negative number, so users of that table cannot treat its entries as plain amounts.
TEST(PlayerDataTest, BalanceTables) {
  EXPECT_EQ(PlayerData::MagnetPrices.back(), 75000);
  EXPECT_EQ(PlayerData::DoubleJumpPrices[3], 5000);
  EXPECT_EQ(PlayerData::ScoreDoublerPrices, PlayerData::GliderPrices);
  EXPECT_FLOAT_EQ(PlayerData::MagnetLengths[7], 25.5f);
  EXPECT_FLOAT_EQ(PlayerData::GliderLengths[7], 20.5f);
  EXPECT_EQ(PlayerData::DailyRewards.back(), -5);
}

}  // namespace

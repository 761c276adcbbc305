/*
 * Checks how progress reaches the achievement records, when a record completes, and what is saved,
 * reset and loaded again. The records sit in a static table addressed by index, and progress is
 * sent by type, by exact amount or to one index. A changed record is dirty until saved, and
 * completion saves it at once through PlayerData.
 */
#include "shared/progress/Achievements.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "shared/progress/PlayerData.h"

namespace {

// The index must lie within 0 to 22; the cast would turn a negative one into a huge offset.
Achievements& At(int index) {
  return Achievements::AchievementsArray[static_cast<std::size_t>(index)];
}

TEST(AchievementsTest, RecordsAsBuilt) {
  ASSERT_EQ(Achievements::AchievementList.size(), 23u);
  EXPECT_EQ(At(0).Name(), "Point Horde");
  EXPECT_EQ(At(22).Name(), "Inconceivable");
  EXPECT_EQ(At(6).Steps(), 100);
  EXPECT_TRUE(At(6).Incremental());
  EXPECT_EQ(At(16).Steps(), 25);
  EXPECT_FALSE(At(7).Incremental());
  EXPECT_EQ(At(5).Type(), AchievementType::AirTime);
}

TEST(AchievementsTest, ReachingTheGoalCompletesAndSavesAtOnce) {
  // The goal is 9001, so 9000 falls one short. The 9500 that follows completes the record and is
  // cut to 9001.
  Achievements::AddProgressToAchievements(AchievementType::HaveCoins, 9000.0f);
  EXPECT_FALSE(At(10).IsComplete());
  Achievements::AddProgressToAchievements(AchievementType::HaveCoins, 9500.0f);
  EXPECT_TRUE(At(10).IsComplete());
  EXPECT_FLOAT_EQ(At(10).Progress(), 9001.0f);
  EXPECT_EQ(PlayerData::GetIntSecure("AchievIt's Over 9000"), 9001);
  EXPECT_TRUE(PlayerData::GetBoolSecure("CompletedAchieveIt's Over 9000"));
  EXPECT_FALSE(At(10).IsDirty());

  // A lower amount can't pull a completed record back.
  Achievements::AddProgressToAchievements(AchievementType::HaveCoins, 5.0f);
  EXPECT_FLOAT_EQ(At(10).Progress(), 9001.0f);
  EXPECT_FALSE(At(10).IsDirty()) << "progress after completion changes nothing";
}

TEST(AchievementsTest, ExactCoinsCompleteOnlyTheMatchingRecord) {
  struct Case {
    float coins;
    int completed;  // index, or -1
  };
  const Case cases[] = {{316, 7}, {317, -1}, {434, 8}, {619, 9}, {315, -1}};
  for (const auto& c : cases) {
    // Without the reset, a record completed by an earlier case would still be complete in this
    // one.
    Achievements::Reset();
    Achievements::AddExactProgressToAchievements(AchievementType::CollectExactCoins, c.coins);
    // Records 7 to 9 want exactly 316, 434 and 619. With 317 the first is passed but not met, so
    // it stays incomplete and its progress stays 0.
    for (int i = 7; i <= 9; ++i) {
      EXPECT_EQ(At(i).IsComplete(), i == c.completed) << c.coins << " coins, record " << i;
      EXPECT_FLOAT_EQ(At(i).Progress(), i == c.completed ? c.coins : 0.0f);
    }
  }
}

TEST(AchievementsTest, TypeReachesEveryRecordOfIt) {
  // Ten missions complete record 15, while 16 to 18 have higher goals and only move to 10.
  Achievements::AddProgressToAchievements(AchievementType::CompleteMission, 10.0f);
  EXPECT_TRUE(At(15).IsComplete());
  for (int i = 16; i <= 18; ++i) {
    EXPECT_FLOAT_EQ(At(i).Progress(), 10.0f);
  }
  // Types without a record are accepted.
  Achievements::AddProgressToAchievements(AchievementType::UnlockCorey, 1.0f);
}

TEST(AchievementsTest, OneRunRecordsResetUnlessComplete) {
  At(0).SetProgress(50000.0f);
  At(4).SetProgress(2.0f);
  At(11).SetProgress(40.0f);  // lifetime
  // Saving clears the dirty marks first, so the mark checked on record 0 can only come from the
  // reset. Record 4 is complete at 2 and therefore keeps its progress.
  Achievements::SaveAll();
  Achievements::ResetOneRunAchievements();
  EXPECT_FLOAT_EQ(At(0).Progress(), 0.0f);
  EXPECT_TRUE(At(0).IsDirty()) << "the reset goes through the setter";
  EXPECT_FLOAT_EQ(At(4).Progress(), 2.0f);
  EXPECT_FLOAT_EQ(At(11).Progress(), 40.0f);
}

TEST(AchievementsTest, SpecificIndexAndAnIndexOutsideTheTable) {
  Achievements::AddProgressToSpecificAchievements(5, 12.5f);
  EXPECT_FLOAT_EQ(At(5).Progress(), 12.5f);
  engine::ConsoleCapture log;
  // 23 is one past the last record. Both calls must only log a warning and touch nothing in the
  // table.
  Achievements::AddProgressToSpecificAchievements(23, 1.0f);
  Achievements::AddProgressToSpecificAchievements(-1, 1.0f);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
}

TEST(AchievementsTest, SaveAndLoadRoundTrip) {
  At(11).SetProgress(42.9f);
  At(14).SetProgress(1.0f);
  Achievements::SaveAll();
  // Set after SaveAll, so the flag read at the end does not depend on that call.
  Achievements::SetSentToPlay(true);
  Achievements::Reset();
  Achievements::LoadAll();
  // Progress is stored as a whole number, so 42.9 comes back as 42.
  EXPECT_FLOAT_EQ(At(11).Progress(), 42.0f);
  EXPECT_TRUE(At(14).IsComplete());
  EXPECT_FALSE(At(13).IsComplete());
  EXPECT_TRUE(Achievements::SentToPlay());
}

}  // namespace

/*
 * Drives the static mission table, its three slots and the rank counters through the life of a
 * mission, and checks the outcome in memory, in the secure store and at the menu manager. Progress
 * goes to missions held in a slot, and reaching the goal marks a mission complete and announces
 * it. Settling is a separate, later step: it pays the mission's stars into the rank, raises its
 * level and draws a replacement into the slot. Because this state is static, the tests set slots,
 * levels and rank fields by hand first, then complete a mission, then settle it.
 */
#include "shared/progress/Mission.h"

#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <string>

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/shared/progress/RecordingMenuManager.h"
#include "tests/support/EngineFixture.h"

namespace {

// Returns a reference to the live table entry, so what a test changes here is what Mission itself
// works on. Callers pass table positions from 0 to 37, which differ from the numbers in the names:
// position 37 is "Mission 46".
Mission& At(int index) {
  return Mission::OneStarMissions[static_cast<std::size_t>(index)];
}

// Reaches completion the way play does, by setting progress to the goal, so the announcement and
// analytics event happen too. The goal is read at the time of the call, so a test that wants a
// higher level has to set it before calling this.
void Complete(int index) {
  At(index).SetProgress(static_cast<float>(At(index).Goal()));
}

// The game scene's menu manager is there to hear of completed missions.
class MissionTest : public engine::testing::EngineFixture {
 protected:
  // The base set-up comes first, and the menu object is created after the scene is loaded so that
  // it lives in that scene.
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    menus = engine::GameObject::Create("Menus")->AddComponent<RecordingMenuManager>();
  }

  // Points at the component on the "Menus" object and does not own it; tests use it to read the
  // notifications that completions have queued.
  RecordingMenuManager* menus = nullptr;
};

TEST_F(MissionTest, TablesAsBuilt) {
  EXPECT_EQ(At(0).Name(), "Mission 1");
  EXPECT_EQ(At(37).Name(), "Mission 46");
  EXPECT_EQ(At(37).Type(), MissionType::ChangeLanes);
  EXPECT_EQ(Mission::m_MissionList.size(), 38u);
  for (int i = 0; i < Mission::kMissionCount; ++i) {
    EXPECT_TRUE(At(i).Loopable());
    // The list holds pointers to the same table entries, not copies, so a change made through one
    // is seen through the other.
    EXPECT_EQ(Mission::m_MissionList[static_cast<std::size_t>(i)], &At(i));
  }
  // Level 3 is the fourth and last level: stars are the completed count plus one, giving 4 here,
  // and the goal follows the level too.
  At(12).SetTimesCompleted(3);
  EXPECT_EQ(At(12).Goal(), 500000);
  EXPECT_EQ(At(12).Stars(), 4);

  struct RankCase {
    int index, stars, coins;
    Mission::RankRewards reward;
  };
  // The rows sit on both sides of the places where the table changes. Indexes start at 0 while
  // names start at 1, so index 34, "RANK 35", is the last row here with a multiplier and index 35
  // the first with a mystery box.
  const RankCase ranks[] = {
      {0, 3, 200, Mission::RankRewards::Multiplier},
      {4, 4, 400, Mission::RankRewards::Multiplier},
      {19, 9, 1000, Mission::RankRewards::Multiplier},
      {34, 15, 1500, Mission::RankRewards::Multiplier},
      {35, 15, 1500, Mission::RankRewards::MysteryBox},
      {94, 15, 1500, Mission::RankRewards::MysteryBox},
      {95, 20, 1500, Mission::RankRewards::MysteryBox},
      {97, 30, 1500, Mission::RankRewards::MysteryBox},
      {98, 30, 9999, Mission::RankRewards::MysteryBox},
  };
  for (const auto& r : ranks) {
    const Mission::Rank& rank = Mission::Ranks[static_cast<std::size_t>(r.index)];
    EXPECT_EQ(rank.Name, "RANK " + std::to_string(r.index + 1));
    EXPECT_EQ(rank.StarsInLevel, r.stars) << rank.Name;
    EXPECT_EQ(rank.CoinReward, r.coins) << rank.Name;
    EXPECT_EQ(rank.Reward, r.reward) << rank.Name;
  }
}

TEST_F(MissionTest, FreshProfileStartsWithTheFirstThreeMissions) {
  Mission::UpdateCurrentMissionSet();
  EXPECT_EQ(At(Mission::CurrentMissionA).Name(), "Mission 1");
  EXPECT_EQ(At(Mission::CurrentMissionB).Name(), "Mission 6");
  EXPECT_EQ(At(Mission::CurrentMissionC).Name(), "Mission 27");
  // A fresh profile also gets its slots written to the store. Slot A is left out here because its
  // index is 0, which a missing key would read as well.
  EXPECT_EQ(PlayerData::GetIntSecure("CurrentMissionB"), 1);
  EXPECT_EQ(PlayerData::GetIntSecure("CurrentMissionC"), 2);
}

TEST_F(MissionTest, CompletionIsAnnouncedAndThenIgnoresProgress) {
  Mission::UpdateCurrentMissionSet();
  Mission::AddProgressToMissions(MissionType::CollectCoins, 200.0f);
  EXPECT_FALSE(At(1).IsComplete());
  // 200 + 80 makes 280, which passes the goal of 250, so the stored progress must stop at 250.
  Mission::AddProgressToMissions(MissionType::CollectCoins, 80.0f);
  EXPECT_TRUE(At(1).IsComplete());
  EXPECT_FLOAT_EQ(At(1).Progress(), 250.0f) << "capped at the goal";
  EXPECT_TRUE(Mission::CompletedAMission);
  EXPECT_EQ(engine::AnalyticsService::Events().back(),
            (engine::AnalyticsEvent{"Mission", "Completed", "Mission 6-1"}));
  ASSERT_EQ(menus->PendingNotifications().size(), 1u);
  EXPECT_EQ(
      menus->PendingNotifications().front(),
      (RecordingMenuManager::Notification{"Mission Complete", "Collect 250 coins in one run."}));

  // Still in its slot but already complete, the mission must take no more progress and queue no
  // second notification.
  Mission::AddProgressToMissions(MissionType::CollectCoins, 80.0f);
  EXPECT_FLOAT_EQ(At(1).Progress(), 250.0f);
  EXPECT_EQ(menus->PendingNotifications().size(), 1u) << "completes once";
  At(1).SetProgress(0.0f);
  EXPECT_FLOAT_EQ(At(1).Progress(), 0.0f) << "0 is always accepted";
}

TEST_F(MissionTest, ASkipIsReportedAsSkipped) {
  // The flag changes only how the next completion is reported, and that completion clears it, so a
  // later one would not count as a skip.
  At(2).Skip = true;
  Complete(2);
  EXPECT_FALSE(At(2).Skip);
  EXPECT_EQ(engine::AnalyticsService::Events().back(),
            (engine::AnalyticsEvent{"Mission", "Skipped", "Mission 27-1"}));
}

TEST_F(MissionTest, ProgressCountsOnlyForMissionsInASlot) {
  Mission::CurrentMissionA = 22;  // Jumps, lifetime
  Mission::CurrentMissionB = 2;   // Jumps, one run
  Mission::CurrentMissionC = 23;  // Slide
  // Two slots hold the same type, and each gets the full 3 rather than a share of it. The slide
  // mission is in a slot as well but has another type, so it stays at 0.
  Mission::AddProgressToMissions(MissionType::Jumps, 3.0f);
  EXPECT_FLOAT_EQ(At(22).Progress(), 3.0f);
  EXPECT_FLOAT_EQ(At(2).Progress(), 3.0f);
  EXPECT_FLOAT_EQ(At(23).Progress(), 0.0f);
  EXPECT_FLOAT_EQ(At(24).Progress(), 0.0f) << "a slide mission outside the slots";
  Mission::AddProgressToMissions(MissionType::VisitPark, 1.0f);  // no mission counts it
}

struct PayCase {
  const char* what;
  int rank;
  int starsInRank;
  int level;  // of the finished mission: it pays level + 1 stars
  int coinsPaid;
  int rankAfter;
  int starsAfter;
  int multiplierAfter;
};

// GoogleTest finds this overload by argument type and prints the case's description instead of its
// raw bytes.
void PrintTo(const PayCase& c, std::ostream* os) {
  *os << c.what;
}

class MissionPayTest : public MissionTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(MissionPayTest, SettlingPaysStarsIntoTheRank) {
  const PayCase& c = GetParam();
  // Loads the balance of an empty profile, so it starts at 0 and the balance after settling equals
  // the coins paid.
  GameData::LoadSavedData();
  Mission::CurrentRank = c.rank;
  Mission::StarsInRank = c.starsInRank;
  Mission::CurrentMissionA = 5;
  Mission::CurrentMissionB = 6;
  Mission::CurrentMissionC = 7;
  // The level goes in before the completion, since it decides the stars paid: level 3 pays 4.
  At(5).SetTimesCompleted(c.level);
  Complete(5);
  // The slot is passed as a variable that settling overwrites with the new mission, and the text
  // is the key it is stored under, so the two must name the same slot.
  Mission::CheckComplete(Mission::CurrentMissionA, "CurrentMissionA");
  EXPECT_EQ(GameData::CoinsToSpend(), c.coinsPaid) << c.what;
  EXPECT_EQ(PlayerData::Coins(), c.coinsPaid) << c.what;
  EXPECT_EQ(Mission::CurrentRank, c.rankAfter) << c.what;
  EXPECT_EQ(Mission::StarsInRank, c.starsAfter) << c.what;
  EXPECT_EQ(Mission::CurrentMultiplier, c.multiplierAfter) << c.what;
  EXPECT_EQ(PlayerData::GetIntSecure("CurrentRank"), c.rankAfter) << "saved at once";
}

// Stars beyond the rank's need carry over. In the second row 2 + 3 = 5 stars meet a rank of 3,
// leaving 2, paying 200 coins and adding one multiplier. The mystery-box row has 14 + 1 = 15, an
// exact fit, and leaves the multiplier alone. The last rank has no successor: 29 + 1 = 30 pays
// 9999 coins, empties the stars and keeps index 98.
INSTANTIATE_TEST_SUITE_P(
    Ranks, MissionPayTest,
    ::testing::Values(PayCase{"no rank-up", 0, 0, 0, 0, 0, 1, 0},
                      PayCase{"3 stars with 2 in the rank", 0, 2, 2, 200, 1, 2, 1},
                      PayCase{"4 stars crossing a rank of 4", 3, 3, 3, 200, 4, 3, 1},
                      PayCase{"mystery-box rank", 40, 14, 0, 1500, 41, 0, 0},
                      PayCase{"last rank pays and stays", 98, 29, 0, 9999, 98, 0, 0}));

TEST_F(MissionTest, ARankUpReportsItsAchievementAndMission) {
  GameData::LoadSavedData();
  Mission::CurrentMissionA = 5;
  Mission::CurrentMissionB = 6;
  Mission::CurrentMissionC = 7;
  // Two stars plus the one paid by a level 0 mission make 3, just enough to fill the first rank.
  Mission::StarsInRank = 2;
  Complete(5);
  Mission::CheckComplete(Mission::CurrentMissionA, "CurrentMissionA");
  EXPECT_TRUE(Achievements::AchievementsArray[20].IsComplete()) << "A New Power Is Rising";
  EXPECT_FLOAT_EQ(Achievements::AchievementsArray[21].Progress(), 1.0f);
  for (int i = 15; i <= 18; ++i) {
    EXPECT_FLOAT_EQ(Achievements::AchievementsArray[static_cast<std::size_t>(i)].Progress(), 1.0f)
        << "every CompleteMission record";
  }
}

TEST_F(MissionTest, SettlingMovesTheFinishedMissionOnAndRefillsTheSlot) {
  Mission::CurrentMissionA = 5;
  Mission::CurrentMissionB = 6;
  Mission::CurrentMissionC = 7;
  // The tag reads as true on a fresh store, so it is lowered first; otherwise the later check
  // would pass without settling having raised it.
  PlayerData::SetShowingNewMissionTag(false);
  Complete(5);
  Mission::CheckComplete(Mission::CurrentMissionA, "CurrentMissionA");
  // The new mission may be neither the one just finished nor one held by the other two slots.
  EXPECT_NE(Mission::CurrentMissionA, 5);
  EXPECT_NE(Mission::CurrentMissionA, 6);
  EXPECT_NE(Mission::CurrentMissionA, 7);
  EXPECT_EQ(PlayerData::GetIntSecure("CurrentMissionA"), Mission::CurrentMissionA);
  EXPECT_TRUE(PlayerData::ShowingNewMissionTag());
  EXPECT_FALSE(At(5).IsComplete());
  EXPECT_EQ(At(5).TimesCompleted(), 1);
  EXPECT_FLOAT_EQ(At(5).Progress(), 0.0f);
  EXPECT_EQ(PlayerData::GetIntSecure("TimesCompletedMMission 4"), 1);

  // At the last level a loopable mission repeats it.
  Mission::CurrentMissionA = 5;
  At(5).SetTimesCompleted(3);
  Complete(5);
  Mission::CheckComplete(Mission::CurrentMissionA, "CurrentMissionA");
  EXPECT_EQ(At(5).TimesCompleted(), 3);
  EXPECT_FALSE(At(5).IsComplete());
}

// One pool of missions for the draw. A level of 1 means two stars and a level of 3 means four, the
// last level.
struct DrawCase {
  const char* what;
  int rank;
  std::set<int> atLevel1;  // every other mission stays at level 0 unless listed
  std::set<int> atLevel3;
  std::set<int> expected;  // the only missions the draw may give
};

void PrintTo(const DrawCase& c, std::ostream* os) {
  *os << c.what;
}

class MissionDrawTest : public MissionTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(MissionDrawTest, DrawFollowsTheRankTier) {
  const DrawCase& c = GetParam();
  // Seeded once, outside the loop, so the rounds keep drawing different numbers while the whole
  // test stays repeatable. With up to 35 candidates, 200 draws make it likely but not certain that
  // each turns up, so the seed matters for the exact comparison of sets.
  engine::Random::InitState(1234);
  std::set<int> drawn;
  for (int round = 0; round < 200; ++round) {
    // Each round starts from clean missions, because the previous one finished mission 0 and
    // changed slot A.
    Mission::Reset();
    Mission::CurrentRank = c.rank;
    Mission::StarsInRank = -1000;  // no rank-up disturbs the tier
    // Starts at 3 because 0 to 2 fill the slots. They must not be drawn, and that includes mission
    // 0, which is being settled.
    for (int i = 3; i < Mission::kMissionCount; ++i) {
      At(i).SetTimesCompleted(c.atLevel1.contains(i) ? 1 : (c.atLevel3.contains(i) ? 3 : 0));
    }
    Mission::CurrentMissionA = 0;
    Mission::CurrentMissionB = 1;
    Mission::CurrentMissionC = 2;
    Complete(0);
    Mission::CheckComplete(Mission::CurrentMissionA, "CurrentMissionA");
    drawn.insert(Mission::CurrentMissionA);
  }
  EXPECT_EQ(drawn, c.expected) << c.what;
}

// Both ends are included: Range(3, 35) gives 33 indexes.
std::set<int> Range(int from, int to) {
  std::set<int> out;
  for (int i = from; i <= to; ++i) {
    out.insert(i);
  }
  return out;
}

// The first two rows share one pool, with 3 to 35 at two stars and 36 and 37 at one, so only the
// rank differs: index 4 draws just the one-star pair, index 5 draws from both groups.
INSTANTIATE_TEST_SUITE_P(
    Tiers, MissionDrawTest,
    ::testing::Values(
        DrawCase{"rank 4 prefers one-star levels", 4, Range(3, 35), {}, {36, 37}},
        DrawCase{"rank 5 takes two-star levels too", 5, Range(3, 35), {}, Range(3, 37)},
        DrawCase{"last levels only when nothing else is left", 20, {}, Range(3, 36), {37}},
        DrawCase{"all at the last level: drawn from them", 20, {}, Range(3, 37), Range(3, 37)}));

TEST_F(MissionTest, AnEmptyPoolKeepsTheSlot) {
  Mission::CurrentMissionA = 0;
  Mission::CurrentMissionB = 1;
  Mission::CurrentMissionC = 2;
  // Completed missions cannot be drawn, so marking 3 to 37 complete leaves no candidate. Mission 0
  // is still settled and counted, but it stays in its slot and a warning is logged.
  for (int i = 3; i < Mission::kMissionCount; ++i) {
    At(i).SetIsComplete(true);
  }
  Complete(0);
  engine::ConsoleCapture log;
  Mission::CheckComplete(Mission::CurrentMissionA, "CurrentMissionA");
  EXPECT_EQ(Mission::CurrentMissionA, 0);
  EXPECT_EQ(At(0).TimesCompleted(), 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no mission left"));
}

TEST_F(MissionTest, OneRunResetClearsOnlyUnfinishedOneRunProgress) {
  Mission::CurrentMissionA = 21;  // one run, goal 1
  Mission::CurrentMissionB = 20;  // lifetime
  Mission::CurrentMissionC = 24;  // one run, goal 25
  // 24.6 is just short of the goal of 25, so the mission counts as unfinished and must lose its
  // progress; rounding up would have completed it.
  At(24).SetProgress(24.6f);
  At(20).SetProgress(1.0f);
  Complete(21);
  Mission::ResetOneRunMissions();
  EXPECT_FLOAT_EQ(At(24).Progress(), 0.0f);
  EXPECT_FLOAT_EQ(At(20).Progress(), 1.0f);
  EXPECT_FLOAT_EQ(At(21).Progress(), 1.0f);
  EXPECT_TRUE(At(21).IsComplete());
}

TEST_F(MissionTest, SaveTruncatesAndLoadRestores) {
  At(3).SetProgress(12.7f);
  At(3).SetTimesCompleted(2);
  Mission::CurrentRank = 40;
  Mission::StarsInRank = 7;
  // The rank fields were written directly, so the flag that marks them as changed is raised by
  // hand before saving.
  Mission::M_IsRankDirty = true;
  Mission::SaveAll();
  EXPECT_EQ(PlayerData::GetIntSecure("MMission 2"), 12);
  // The multiplier was not set in this test, so 35 comes from the rank: of the ranks below index
  // 40, those from 0 to 34 give one each.
  EXPECT_EQ(PlayerData::GetIntSecure("CurrentMultiplier"), 35);
  EXPECT_FALSE(At(3).IsDirty());

  // Clears the values in memory, so what is read after loading can only come from the store.
  Mission::Reset();
  Mission::LoadAll();
  EXPECT_FLOAT_EQ(At(3).Progress(), 12.0f);
  EXPECT_EQ(At(3).TimesCompleted(), 2);
  EXPECT_EQ(Mission::CurrentRank, 40);
  EXPECT_EQ(Mission::StarsInRank, 7);
  EXPECT_EQ(Mission::CurrentMultiplier, 35);
}

// Bad slot indexes fall back to 0, 1 and 2 for A, B and C. The table ends at 37, levels at 3 and
// ranks at 98, so 38, 9 and 99 are each just or well outside, and the negative values fail at the
// other end.
TEST_F(MissionTest, EditedIndexesFallBackToTheDefaults) {
  PlayerData::SetIntSecure("CurrentMissionA", -4);
  PlayerData::SetIntSecure("CurrentMissionB", -1);
  PlayerData::SetIntSecure("CurrentMissionC", 38);  // beyond the table: repaired too
  PlayerData::SetIntSecure("TimesCompletedMMission 6", 9);
  PlayerData::SetIntSecure("TimesCompletedMMission 27", -1);
  PlayerData::SetIntSecure("CurrentRank", 99);
  engine::ConsoleCapture log;
  Mission::LoadAll();
  Mission::UpdateCurrentMissionSet();
  EXPECT_EQ(Mission::CurrentMissionA, 0);
  EXPECT_EQ(Mission::CurrentMissionB, 1);
  EXPECT_EQ(Mission::CurrentMissionC, 2);
  // The fallback of -1 tells a repaired value in the store from a missing or unreadable one.
  EXPECT_EQ(PlayerData::GetIntSecure("CurrentMissionC", -1), 2) << "and stored repaired";
  EXPECT_EQ(At(1).TimesCompleted(), 0);
  EXPECT_EQ(At(2).TimesCompleted(), 0);
  EXPECT_EQ(Mission::CurrentRank, 0);
  EXPECT_GE(log.Count(engine::LogType::Warning), 5);

  // Progress after the repair shows that the slots index the table properly again.
  Mission::AddProgressToMissions(MissionType::CollectCoins, 10.0f);
  EXPECT_FLOAT_EQ(At(1).Progress(), 10.0f);

  PlayerData::SetIntSecure("CurrentRank", -3);
  Mission::LoadRank();
  EXPECT_EQ(Mission::CurrentRank, 0);
}

TEST_F(MissionTest, DescriptionsFollowTypeGoalAndRun) {
  struct Case {
    int index;
    int level;
    int multiplier;
    const char* text;
  };
  // Goals depend on the level and get thousands separators. The row with multiplier 4 has no
  // multiplier in its text, so that number appears only for the mission type that asks for it.
  const Case cases[] = {
      {11, 0, 4, "Score 25,000 points in one run."},
      {12, 3, 0, "Score 500,000 points."},
      {14, 0, 1, "Score 2,000 points with 2X multiplier in one run."},
      {6, 3, 0, "Collect 10,000 coins."},
      {7, 0, 0, "Use 5 Hover(s)."},
      {15, 0, 0, "Go over/through 2 tunnels in one run."},
      {23, 0, 0, "Slide (swipe down) 50 Time(s)."},
      {26, 1, 0, "Ride 10 times."},
  };
  for (const auto& c : cases) {
    Mission::CurrentMultiplier = c.multiplier;
    At(c.index).SetTimesCompleted(c.level);
    EXPECT_EQ(Mission::GenerateDescriptionFromMission(At(c.index)), c.text);
  }
}

}  // namespace

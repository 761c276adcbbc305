// Profiles edited by hand: values outside what the game can reach read as their
// defaults with a warning, and extreme values never overflow where they meet.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "platform/core/Console.h"
#include "platform/prefs/PreferenceStore.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"

namespace {

using engine::ConsoleCapture;
using engine::LogType;

struct EditedValue {
  const char* name;
  const char* key;
  int stored;
  int (*read)();
  int expected;
};

class EditedRankValues : public ::testing::TestWithParam<EditedValue> {};

TEST_P(EditedRankValues, LoadTheDefaultWithAWarning) {
  const EditedValue& edit = GetParam();
  PlayerData::SetIntSecure(edit.key, edit.stored);
  ConsoleCapture console;
  Mission::LoadAll();
  Mission::UpdateCurrentMissionSet();
  EXPECT_EQ(edit.read(), edit.expected);
  ASSERT_GE(console.Count(LogType::Warning), 1);
  EXPECT_TRUE(console.Contains(LogType::Warning, edit.key));
  EXPECT_TRUE(console.Contains(LogType::Warning, std::to_string(edit.stored)));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditedRankValues,
    ::testing::Values(
        EditedValue{"SlotAAt50", "CurrentMissionA", 50, [] { return Mission::CurrentMissionA; }, 0},
        // With slot A at the first mission, an empty B takes the second.
        EditedValue{"SlotBAt50", "CurrentMissionB", 50, [] { return Mission::CurrentMissionB; }, 1},
        EditedValue{"SlotCAtTheTableEnd", "CurrentMissionC", Mission::kMissionCount,
                    [] { return Mission::CurrentMissionC; }, 2},
        EditedValue{"MultiplierOfTwoBillion", "CurrentMultiplier", 2000000000,
                    [] { return Mission::CurrentMultiplier; }, 0},
        EditedValue{"MultiplierBelowZero", "CurrentMultiplier", -1,
                    [] { return Mission::CurrentMultiplier; }, 0},
        EditedValue{"StarsBelowZero", "StarsInRank", -1, [] { return Mission::StarsInRank; }, 0},
        // Rank 1 needs 3 stars: holding 3 would have ranked up.
        EditedValue{"StarsOfAFullRank", "StarsInRank", 3, [] { return Mission::StarsInRank; }, 0},
        EditedValue{"RankBeyondTheLast", "CurrentRank", Mission::kRankCount,
                    [] { return Mission::CurrentRank; }, 0}),
    [](const ::testing::TestParamInfo<EditedValue>& param) {
      return std::string(param.param.name);
    });

TEST(EditedRankValuesInRange, LoadAsStored) {
  PlayerData::SetIntSecure("CurrentRank", 98);
  PlayerData::SetIntSecure("CurrentMultiplier", 35);
  PlayerData::SetIntSecure("StarsInRank", 29);
  ConsoleCapture console;
  Mission::LoadRank();
  EXPECT_EQ(Mission::CurrentRank, 98);
  EXPECT_EQ(Mission::CurrentMultiplier, 35);
  EXPECT_EQ(Mission::StarsInRank, 29);
  EXPECT_EQ(console.Count(LogType::Warning), 0);
}

// Where stored numbers meet, the result stops at the ends of int (a build with the
// undefined-behaviour sanitizer also proves no step overflows on the way).
TEST(ExtremeProfileValues, ScoreMultiplierAndPointGoalsStopAtTheLargestInt) {
  GameData::SetScoreMultiplier(INT_MAX);
  Mission::CurrentMultiplier = 35;
  GameData::PickupMultipier = 2;
  EXPECT_EQ(GameData::ScoreMultipluerNoDouble(), INT_MAX);
  EXPECT_EQ(GameData::ScoreMultiplier(), INT_MAX);
  Mission& points = Mission::OneStarMissions[12];  // "Mission 15", GainPoints
  points.SetTimesCompleted(3);
  EXPECT_EQ(points.Goal(), INT_MAX);
  EXPECT_NE(Mission::GenerateDescriptionFromMission(points).find("2,147,483,647"),
            std::string::npos);
}

TEST(ExtremeProfileValues, BestScoreAtTheLargestIntLoadsAsIt) {
  PlayerData::SetBestScore(static_cast<float>(INT_MAX));  // rounds up beyond int
  EXPECT_EQ(engine::PlayerPrefs::GetInt("BestScore"), INT_MAX);
  GameData::LoadSavedData();
  EXPECT_EQ(GameData::BestScore, INT_MAX);
  PlayerData::SetBestScore(-1e30f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("BestScore"), INT_MIN);
  PlayerData::SetBestScore(std::nanf(""));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("BestScore"), 0);
}

TEST(ExtremeProfileValues, CoinBalancesAtTheEndsOfInt) {
  PlayerData::SetCoins(INT_MIN);
  GameData::LoadSavedData();  // a spend of 2^31 from the balance of 0
  EXPECT_EQ(GameData::CoinsToSpend(), INT_MIN);
  GameData::SetCoinsToSpend(INT_MAX);
  EXPECT_EQ(GameData::CoinsToSpend(), INT_MAX);

  // A rank-up pays its reward into a full balance.
  PlayerData::SetCoins(INT_MAX);
  PlayerData::SetIntSecure("StarsInRank", 2);
  PlayerData::SetBoolSecure("CompletedMMission 1", true);
  Mission::LoadAll();
  Mission::UpdateCurrentMissionSet();
  EXPECT_EQ(Mission::CurrentRank, 1);
  EXPECT_EQ(PlayerData::Coins(), INT_MAX);
}

TEST(ExtremeProfileValues, RunTotalsStopAtTheLargestInt) {
  PlayerData::SetHelmet(INT_MAX);
  PlayerData::SetSuperBoost(INT_MAX);
  PlayerData::SetDeathRocket(INT_MAX);
  PlayerData::SetCoinDoubler(1);
  GameData::ResetData();
  EXPECT_EQ(GameData::HelmetQuantity(), INT_MAX);
  GameData::CoinMultiplier = INT_MAX;
  GameData::AddCoinsToRun(INT_MAX);
  GameData::AddCoinsToRun(1);
  EXPECT_EQ(GameData::CoinsCollectedOnRun, INT_MAX);
  GameData::AddDistanceToRun(INT_MAX);
  GameData::AddDistanceToRun(INT_MAX);
  EXPECT_EQ(GameData::DistanceThisRun, INT_MAX);
}

}  // namespace

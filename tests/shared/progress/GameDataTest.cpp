/*
 * Checks the static run and profile state in GameData and the reports its setters send out. Coins
 * and score added to a run raise the totals and pass progress to the missions in the three slots.
 * Setting a balance or a consumable count compares it with the value in memory, and the difference
 * feeds achievements, use flags and analytics. LoadSavedData goes through the same comparison, so
 * what memory holds before a load matters. Where cases must not affect each other, the test resets
 * the state between them.
 */
#include "shared/progress/GameData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/PreferenceStore.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/GameConstants.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"

namespace {

// Finds a shared record by name, so later progress shows through the returned reference. A
// misspelt name throws with that name instead of handing back null.
Achievements& Record(const std::string& name) {
  for (Achievements* record : Achievements::AchievementList) {
    if (record->Name() == name) {
      return *record;
    }
  }
  throw std::runtime_error("no record " + name);
}

// Slot A holds the mission under test; B and C hold missions of other types.
void Watch(int index) {
  Mission::CurrentMissionA = index;
  Mission::CurrentMissionB = 3;  // SecondsInClouds
  Mission::CurrentMissionC = 4;  // GrindForSeconds
}

TEST(GameDataTest, InitialValues) {
  EXPECT_EQ(GameData::GameState, GameState::MainMenu);
  EXPECT_FLOAT_EQ(GameData::HelmetTimeRemaining, 30.0f);
  EXPECT_FLOAT_EQ(GameData::MagnetTimeRemaining, -10000.0f);
  EXPECT_FLOAT_EQ(GameData::DoubleJumpTimeRemaining, -1000.0f);
  EXPECT_FLOAT_EQ(GameData::PlayerRunSpeed, 0.4f);
  EXPECT_EQ(GameData::CharacterUsedOnRun, 3);
  EXPECT_EQ(GameData::PlayerPosition, engine::Vector3::zero());
  EXPECT_EQ(GameData::CurrentSubTheme, enCellSubTheme::City);
  EXPECT_EQ(GameData::ScoreMultiplier(), 1);
  EXPECT_EQ(GameData::VersionNumber, "1.0.0");
  EXPECT_EQ(GameConstants::VersionNumber(), "1.0.0");
}

TEST(GameDataTest, CoinsAreDoubledMultipliedAndReported) {
  GameData::HasDoubleCoinsUpgrade = true;
  GameData::CoinMultiplier = 2;
  GameData::CoinMultiplierTimeRemaining = 5.0f;
  Watch(1);                      // "Mission 6": collect 250 coins in one run
  Mission::CurrentMissionB = 7;  // unrelated
  // The upgrade and the running multiplier each double the 10 coins: 10 * 2 * 2 = 40. The mission
  // is told the multiplied number, not the 10 picked up.
  GameData::AddCoinsToRun(10);
  EXPECT_EQ(GameData::CoinsCollectedOnRun, 40);
  EXPECT_FLOAT_EQ(Mission::OneStarMissions[1].Progress(), 40.0f);
}

TEST(GameDataTest, CoinReportsDependOnTheStateAtTheMoment) {
  struct Case {
    const char* what;
    int mission;  // its type is the report under test
    float magnet, coinMultiplier;
    bool flying;
    float expected;
  };
  const Case cases[] = {
      {"magnet running", 9, 1.0f, -1.0f, false, 5.0f},
      {"magnet over", 9, 0.0f, -1.0f, false, 0.0f},
      {"magnet over while gliding", 9, -5.0f, 1.0f, true, 0.0f},
  };
  for (const auto& c : cases) {
    // Without a reset the 5 coins of progress from the first case would still be there in the
    // cases that expect 0.
    Mission::Reset();
    GameData::Reset();
    Watch(c.mission);
    GameData::MagnetTimeRemaining = c.magnet;
    GameData::CoinMultiplierTimeRemaining = c.coinMultiplier;
    // The unary plus turns each captureless lambda into a plain function pointer, giving both
    // branches one type.
    GameData::CurrentPlayerState =
        c.flying ? +[] { return PlayerState::Flying; } : +[] { return PlayerState::Running; };
    GameData::AddCoinsToRun(5);
    EXPECT_FLOAT_EQ(Mission::OneStarMissions[static_cast<std::size_t>(c.mission)].Progress(),
                    c.expected)
        << c.what;
  }
}

TEST(GameDataTest, ScoreAndDistanceReportTheirMissions) {
  Watch(11);                      // "Mission 14": points in one run
  Mission::CurrentMissionB = 13;  // points with the multiplier
  GameData::AddScoreToRun(300.0f);
  EXPECT_TRUE(GameData::ScoreChanged);
  EXPECT_FLOAT_EQ(GameData::ScoreThisRun, 300.0f);
  EXPECT_FLOAT_EQ(Mission::OneStarMissions[11].Progress(), 300.0f);
  // No score multiplier is running yet, so these 300 points reach the plain points mission only.
  EXPECT_FLOAT_EQ(Mission::OneStarMissions[13].Progress(), 0.0f);
  GameData::ScoreMultiplierTimeRemaining = 2.0f;
  // Only points added while the multiplier runs count for the second mission: 50, not 350.
  GameData::AddScoreToRun(50.0f);
  EXPECT_FLOAT_EQ(Mission::OneStarMissions[13].Progress(), 50.0f);

  GameData::AddDistanceToRun(25);
  GameData::AddDistanceToRun(25);
  EXPECT_EQ(GameData::DistanceThisRun, 50);
}

TEST(GameDataTest, CoinBalanceFeedsTheCoinAchievements) {
  Achievements& rain = Record("Make It Rain");
  Achievements& over9000 = Record("It's Over 9000");
  GameData::SetCoinsToSpend(100);
  // The fall from 100 to 0 counts as 100 coins spent; the rise before it adds no progress.
  GameData::SetCoinsToSpend(0);
  EXPECT_FLOAT_EQ(rain.Progress(), 100.0f);
  GameData::SetCoinsToSpend(8000);
  GameData::SetCoinsToSpend(9000);
  // The limit is strict, and a balance that falls short leaves no partial progress.
  EXPECT_FLOAT_EQ(over9000.Progress(), 0.0f) << "9000 is not above 9000";
  GameData::SetCoinsToSpend(9001);
  EXPECT_TRUE(over9000.IsComplete());
  EXPECT_EQ(GameData::CoinsToSpend(), 9001);
}

TEST(GameDataTest, FirstLoadOfASavedBalanceCountsAsHavingIt) {
  // Written to the profile directly, so GameData still holds 0. The load then sees a rise from 0
  // to 10000 and reports it as if the coins had just been earned.
  PlayerData::SetCoins(10000);
  GameData::LoadSavedData();
  EXPECT_EQ(GameData::CoinsToSpend(), 10000);
  EXPECT_TRUE(Record("It's Over 9000").IsComplete());
}

TEST(GameDataTest, ConsumableDecreaseCountsAsAUse) {
  struct Case {
    void (*set)(int);
    const char* event;
    bool (*used)();
  };
  // The reported names do not all match the setters: a super boost is sent as "Helicopter".
  const Case cases[] = {
      {&GameData::SetHelmetQuantity, "Helmet", &PlayerData::HelmetUsed},
      {&GameData::SetSuperBoostQuantity, "Helicopter", &PlayerData::SuperBoostUsed},
      {&GameData::SetDeathRocketQuantity, "Death Rocket", &PlayerData::DeathRocketUsed},
  };
  for (const auto& c : cases) {
    c.set(3);
    EXPECT_FALSE(c.used()) << c.event << ": a rise is no use";
    c.set(2);
    EXPECT_TRUE(c.used()) << c.event;
    EXPECT_EQ(engine::AnalyticsService::Events().back(),
              (engine::AnalyticsEvent{"Boost", "Used", c.event}));
  }
  // The third different kind completes the achievement once; the count then reads 4.
  EXPECT_TRUE(Record("Feed Me More").IsComplete());
  EXPECT_EQ(PlayerData::NumDiffConsumablesUsed(), 4);
  // The helmet is already marked as used, so falling from 2 to 0 does not raise the count of
  // different kinds.
  GameData::SetHelmetQuantity(0);
  EXPECT_EQ(PlayerData::NumDiffConsumablesUsed(), 4);
}

TEST(GameDataTest, ASavedCountBelowTheOneInMemoryIsAUse) {
  // Memory holds 8 while the profile is then changed to 5 behind its back, so the load sees a
  // decrease.
  GameData::SetHelmetQuantity(8);
  PlayerData::SetHelmet(5);
  GameData::LoadSavedData();
  EXPECT_EQ(GameData::HelmetQuantity(), 5);
  EXPECT_TRUE(PlayerData::HelmetUsed());
  // The rise to 8 sends nothing, and the drop of three is one event, not three.
  ASSERT_EQ(engine::AnalyticsService::Events().size(), 1u);
}

TEST(GameDataTest, ResetDataStartsARunFromTheProfile) {
  PlayerData::SetCoinDoubler(1);
  PlayerData::SetMagnet(3);
  PlayerData::SetBestScore(4321.0f);
  GameData::ScoreThisRun = 10;
  GameData::CoinsCollectedOnRun = 10;
  GameData::BoughtResurrectionsThisRun = 2;
  GameData::SpawnBoostTiles = true;
  GameData::PlayerPosition = {1.5f, 0.0f, 80.0f};
  // Reads the doubler, magnet level and best score again from the profile and clears the run's own
  // counters. The values set above differ from their defaults, so each check can tell a reset
  // value from a kept one.
  GameData::ResetData();
  EXPECT_TRUE(GameData::HasDoubleCoinsUpgrade);
  EXPECT_EQ(GameData::MagnetLevel, 3);
  EXPECT_EQ(GameData::BestScore, 4321);
  EXPECT_FLOAT_EQ(GameData::ScoreThisRun, 0.0f);
  EXPECT_EQ(GameData::CoinsCollectedOnRun, 0);
  EXPECT_EQ(GameData::CoinHUDString, "0");
  EXPECT_FLOAT_EQ(GameData::ResurrectionCooldownLeft, 4.0f);
  EXPECT_FALSE(GameData::SpawnBoostTiles);
  EXPECT_EQ(GameData::BoughtResurrectionsThisRun, 2) << "kept across runs";
  EXPECT_EQ(GameData::PlayerPosition, (engine::Vector3{1.5f, 0.0f, 80.0f})) << "kept across runs";
}

TEST(GameDataTest, ChristmasWindowIsFixedAtFirstUse) {
  struct Case {
    engine::DateTime now;
    bool inWindow;
    int daysLeft;
  };
  // The days left are whole days up to 5 January 2017. From 1 November that is 30 + 31 + 4 = 65,
  // and from noon on 4 January only half a day remains, which reads 0. Midnight on 5 January
  // itself still counts as inside.
  const Case cases[] = {
      {engine::DateTime(2016, 10, 31, 23, 59, 59), false, 0},
      {engine::DateTime(2016, 11, 1), true, 65},
      {engine::DateTime(2017, 1, 4, 12, 0, 0), true, 0},
      {engine::DateTime(2017, 1, 5), true, 0},
      {engine::DateTime(2024, 12, 25), false, 0},
  };
  for (const auto& c : cases) {
    // Drops the answer remembered from the previous case. The clock has to be set before the first
    // question, since that one fixes the result.
    GameData::Reset();
    engine::WallClock::SetFixed(c.now);
    EXPECT_EQ(GameData::ChristmasTime(), c.inWindow) << c.now.ToIsoString();
    EXPECT_EQ(GameData::DaysRemainOfChristmas(), c.daysLeft) << c.now.ToIsoString();
    // This date lies inside the window, so the cases that answered false show that the clock is
    // not read again.
    engine::WallClock::SetFixed(engine::DateTime(2016, 12, 1));
    EXPECT_EQ(GameData::ChristmasTime(), c.inWindow) << "taken once per process";
  }
}

TEST(GameDataTest, ScoreMultiplierCombinesItsParts) {
  GameData::SetScoreMultiplier(2);
  Mission::CurrentMultiplier = 3;
  GameData::PickupMultipier = 2;
  // The stored and mission parts are added and the pickup multiplies the sum: (2 + 3) * 2 = 10.
  // The variant without the double leaves the pickup out and gives 5.
  EXPECT_EQ(GameData::ScoreMultiplier(), 10);
  EXPECT_EQ(GameData::ScoreMultipluerNoDouble(), 5);
}

}  // namespace

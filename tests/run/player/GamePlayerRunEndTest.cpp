/*
 * Ends runs through SendToDeathMenu and checks what is saved, which screens follow and what is
 * reported. A memory store stands in for the preferences and counts its saves, while the menus
 * record their calls and run a callback when a result screen comes up. That callback is how the
 * tests prove order: it reads the store and the profile at the moment of the screen, when the run
 * must already be saved. GameData carries the run's own figures into the call, and PlayerData
 * holds the lasting ones afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Time.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"
#include "tests/run/player/ContactFixture.h"
#include "tests/support/MemoryStore.h"

namespace {

using runtest::CollisionFixture;

class RunEndTest : public CollisionFixture {
 protected:
  void SetUp() override {
    // Installed before the fixture's own SetUp, so that whatever the fixture saves goes to this
    // store too.
    store = engine::testing::InstallMemoryStore();
    CollisionFixture::SetUp();
    // High enough that a run sets no new best unless a test arranges it, since a new best changes
    // the screen.
    PlayerData::SetBestScore(1e6f);
  }

  // The run's end as the revive menu hands it over: the car is dead.
  void EndRun() {
    // Drops the calls made during set-up, so the list compared later holds only those of the run's
    // end.
    menus->calls.clear();
    player->currentPlayerState = PlayerState::Dead;
    player->SendToDeathMenu();
  }

  engine::MemoryPreferenceStore* store = nullptr;
};

// Coins are added up, 10 + 30 = 40 to spend and 100 + 30 = 130 in total, while records change only
// when beaten: 30 coins leave the record of 50, but a distance of 250 replaces 200. The score of
// 150.75 is cut to 150 before it is kept.
TEST_F(RunEndTest, TheRunsTotalsAndBestsAreSavedAndFlushedBeforeAnyScreen) {
  PlayerData::SetTotalCoins(100);
  PlayerData::SetTotalDistance(1000);
  PlayerData::SetMostCoins(50);
  PlayerData::SetFurthestDistance(200);
  PlayerData::SetCoins(10);
  PlayerData::SetBestScore(100.0f);
  GameData::CoinsCollectedOnRun = 30;
  GameData::DistanceThisRun = 250;
  GameData::ScoreThisRun = 150.75f;
  GameData::BestScoreWeekly = 120;
  GameData::SetHelmetQuantity(2);
  GameData::SetDeathRocketQuantity(1);
  // Starting at -1 makes the checks fail if no result screen ever runs the callback.
  int savesAtScreen = -1;
  int coinsAtScreen = -1;
  const int savesBefore = store->SaveCount();
  menus->onResultScreen = [&] {
    savesAtScreen = store->SaveCount();
    coinsAtScreen = PlayerData::Coins();
  };
  EndRun();
  EXPECT_GT(savesAtScreen, savesBefore);
  EXPECT_EQ(coinsAtScreen, 40);
  EXPECT_EQ(PlayerData::TotalCoins(), 130);
  EXPECT_EQ(PlayerData::TotalDistance(), 1250);
  EXPECT_EQ(PlayerData::MostCoins(), 50);
  EXPECT_EQ(PlayerData::FurthestDistance(), 250);
  EXPECT_EQ(GameData::CoinsToSpend(), 40);
  EXPECT_EQ(PlayerData::Helmet(), 2);
  EXPECT_EQ(PlayerData::DeathRocket(), 1);
  EXPECT_FLOAT_EQ(PlayerData::BestScore(), 150.0f);  // the profile keeps it whole
  EXPECT_EQ(GameData::BestScore, 150);
  EXPECT_EQ(GameData::BestScoreWeekly, 150);
  EXPECT_EQ(GameData::GameState, GameState::Death);
  EXPECT_EQ(player->currentPlayerState, PlayerState::Dead);
  EXPECT_EQ(player->PlayerTransform(), nullptr);
  // A new best shows the high-score screen in the same call.
  EXPECT_EQ(menus->calls, std::vector<std::string>{"DisplayMenuHighScore(0)"});
}

// The second call must change nothing. Otherwise the 30 coins would be paid again, making 70, the
// run counted twice and a second screen shown.
TEST_F(RunEndTest, ARunEndsOnce) {
  PlayerData::SetCoins(10);
  GameData::CoinsCollectedOnRun = 30;
  EndRun();
  const int runs = PlayerData::SavedNumberOfRuns();
  player->SendToDeathMenu();
  EXPECT_EQ(PlayerData::Coins(), 40);
  EXPECT_EQ(PlayerData::SavedNumberOfRuns(), runs);
  EXPECT_EQ(menus->calls.size(), 1u);
}

// Which screens follow a run.
struct ScreenCase {
  const char* name;
  bool mission;
  bool best;
  bool box;
  bool santa;
  std::vector<std::string> screens;
};

class ResultScreenTest : public RunEndTest, public ::testing::WithParamInterface<ScreenCase> {};

// A completed mission takes precedence over a new best, as the case with both shows only the
// mission's screen. A box or an unlock adds further calls after the death menu, and with both the
// card is dealt before the unlock is displayed.
TEST_P(ResultScreenTest, TheResultScreenFollowsWhatTheRunAchieved) {
  const ScreenCase& c = GetParam();
  Mission::CompletedAMission = c.mission;
  // The profile's best is a million, so 2e6 beats it and 10 does not.
  GameData::ScoreThisRun = c.best ? 2e6f : 10.0f;
  GameData::GotMysteryBoxThisRun = c.box;
  GameData::UnlockedSanta = c.santa;
  int owedAtScreen = -1;
  // Read while the screen is coming up, so the box must already be owed by then and not only once
  // its card is dealt.
  menus->onResultScreen = [&] { owedAtScreen = PlayerData::OwedMysteryCards(); };
  EndRun();
  EXPECT_EQ(menus->calls, c.screens);
  EXPECT_EQ(owedAtScreen, c.box ? 1 : 0) << "the box is a card owed from the run end's flush";
  // The flags are static and would otherwise carry over into the next run's result.
  EXPECT_FALSE(Mission::CompletedAMission);
  EXPECT_FALSE(GameData::GotMysteryBoxThisRun);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ResultScreenTest,
    ::testing::Values(
        ScreenCase{"plain", false, false, false, false, {"OnDeathMenuShow(0)"}},
        ScreenCase{"mission_and_best", true, true, false, false, {"DisplayMissionCompleteMenu(0)"}},
        ScreenCase{"best", false, true, false, false, {"DisplayMenuHighScore(0)"}},
        ScreenCase{"box", false, false, true, false, {"OnDeathMenuShow(1)", "DealOwedMysteryCard"}},
        ScreenCase{
            "box_and_santa",
            false,
            false,
            true,
            true,
            {"OnDeathMenuShow(1)", "DealOwedMysteryCard", "DisplayMenuCardCharacterUnlock(6)"}},
        ScreenCase{"santa",
                   false,
                   false,
                   false,
                   true,
                   {"OnDeathMenuShow(1)", "DisplayMenuCardCharacterUnlock(6)"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Every fifth run completed is reported, with the count.
struct ReportCase {
  int runsBefore;
  const char* reported;  // null: nothing
};

class RunReportTest : public RunEndTest, public ::testing::WithParamInterface<ReportCase> {};

// The count goes up before it is tested: 4 runs before make this the fifth, reported as "5", while
// 5 before make it the sixth and nothing is sent.
TEST_P(RunReportTest, EveryFifthRunIsReported) {
  const ReportCase c = GetParam();
  GameData::SavedNumberOfRuns = c.runsBefore;
  // Clears earlier events, so that a match can only come from this run's end.
  engine::AnalyticsService::Reset();
  EndRun();
  EXPECT_EQ(PlayerData::SavedNumberOfRuns(), c.runsBefore + 1);
  const std::vector<engine::AnalyticsEvent> events = engine::AnalyticsService::Events();
  const auto run = std::find_if(events.begin(), events.end(), [](const auto& e) {
    return e.name == "Run" && e.paramName == "Completed";
  });
  if (c.reported == nullptr) {
    EXPECT_EQ(run, events.end());
  } else {
    // Must stop the test when nothing was found, because the end iterator may not be dereferenced
    // below.
    ASSERT_NE(run, events.end());
    EXPECT_EQ(run->paramValue, c.reported);
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, RunReportTest,
                         ::testing::Values(ReportCase{4, "5"}, ReportCase{9, "10"},
                                           ReportCase{5, nullptr}, ReportCase{0, nullptr}));

// The rate prompt: once per profile, after five minutes of play, never after a box.
struct RateCase {
  const char* name;
  float uptime;
  bool box;
  int askedBefore;
  int askedAfter;
};

class RatePromptTest : public RunEndTest, public ::testing::WithParamInterface<RateCase> {};

// Five minutes are 300 s, so an uptime of 301 is just past the limit. With a box the flag stays 0,
// which leaves the prompt open for a later run; once it is 1 it stays so.
TEST_P(RatePromptTest, TheRatePromptComesOncePerProfileAfterFiveMinutes) {
  const RateCase c = GetParam();
  engine::Time::BeginFrame(c.uptime);
  PlayerData::SetAskedToRate(c.askedBefore);
  GameData::GotMysteryBoxThisRun = c.box;
  EndRun();
  EXPECT_EQ(PlayerData::AskedToRate(), c.askedAfter);
}

INSTANTIATE_TEST_SUITE_P(Uptimes, RatePromptTest,
                         ::testing::Values(RateCase{"early", 10.0f, false, 0, 0},
                                           RateCase{"late", 301.0f, false, 0, 1},
                                           RateCase{"late_with_a_box", 301.0f, true, 0, 0},
                                           RateCase{"asked_already", 301.0f, false, 1, 1}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The coins and the score outlast the reset because the results still need them. What belongs to
// the ride itself is cleared: power-up time, revive protection, an armed rocket, the jump velocity
// and the open revive menu. The run speed is back at its starting value of 0.4.
TEST_F(RunEndTest, ResettingTheRunKeepsItsTotalsForTheResults) {
  GameData::CoinsCollectedOnRun = 7;
  GameData::ScoreThisRun = 99.0f;
  GameData::MagnetTimeRemaining = 3.0f;
  GameData::IsResurrectionActive = true;
  GameData::ShouldDeathRocket = true;
  player->timeRunning = 50.0f;
  movement().m_PlayerJumpVelocity = 3.0f;
  player->m_IsInResurrectionMenu = true;
  player->ResetPlayerData();
  EXPECT_EQ(GameData::CoinsCollectedOnRun, 7);
  EXPECT_FLOAT_EQ(GameData::ScoreThisRun, 99.0f);
  EXPECT_FLOAT_EQ(GameData::MagnetTimeRemaining, 0.0f);
  EXPECT_FALSE(GameData::IsResurrectionActive);
  EXPECT_FALSE(GameData::ShouldDeathRocket);
  EXPECT_FLOAT_EQ(player->timeRunning, 0.0f);
  EXPECT_FLOAT_EQ(movement().m_PlayerJumpVelocity, 0.0f);
  EXPECT_FALSE(player->m_IsInResurrectionMenu);
  EXPECT_FLOAT_EQ(GameData::PlayerRunSpeed, 0.4f);
}

}  // namespace

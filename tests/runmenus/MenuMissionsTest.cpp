/*
 * Exercises the missions screen's rank bar: setting it from the mission system, animated fills,
 * the queue behind a running fill, rank-ups and paid skips. The fixture opens the screen at rank
 * 17 with 7 of 9 stars and waits out the slide-in, so tests begin with the buttons live. A fill is
 * requested with the stars to add and the stars and rank it starts from, because the mission
 * system may already have moved on. Frames are stepped at 60 a second, and a fill within one rank
 * takes about half a second.
 */
#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"
#include "tests/menus/MenuSceneFixture.h"
#include "tests/runmenus/MissionTabParts.h"
#include "tests/runmenus/RankPanelParts.h"

namespace {

using runmenus_testing::BarFill;

// The missions screen over the main menu, its rank panel authored, in a rank of 9 stars.
class MenuMissionsTest : public menus_testing::MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    missions = manager->m_MenuMissions;
    runmenus_testing::BuildRankPanel(*missions);
    // Ranks and multipliers count from zero, and the labels add one: 17 reads as level 18 and x18.
    Mission::CurrentRank = 17;
    Mission::CurrentMultiplier = 17;
    Mission::StarsInRank = 7;
    GameData::GameState = GameState::MainMenu;
    manager->DisplayMissionsMenu();
    StepFrames(30);  // the slide-in is over
  }

  static std::string Text(const engine::Handle<engine::TextMesh2D>& label) { return label->text(); }

  MenuMissions* missions = nullptr;
};

TEST_F(MenuMissionsTest, ShowSetsTheBarAndThePanelFromTheMissionSystem) {
  EXPECT_FLOAT_EQ(BarFill(*missions), 7.0f);
  EXPECT_EQ(Text(missions->CurrentLevel), "18");
  EXPECT_EQ(Text(missions->NextLevel), "19");
  EXPECT_EQ(Text(missions->CurrentMultiplier), "x18 multiplier");
  EXPECT_EQ(Text(missions->NextMultiplier), "x19 multiplier");
  EXPECT_EQ(Text(missions->NextMultiplierStar), "x19");
  EXPECT_EQ(Text(missions->ProgressToNext), "7/9");
  EXPECT_EQ(Text(missions->NextRankCoinAmount), "800");
}

TEST_F(MenuMissionsTest, AFillPastTheRankPlaysTheRankUpAndCarriesTheRestIntoTheNext) {
  // A 3-star skip with 7 of 9: the mission system has already moved on a rank.
  Mission::CurrentRank = 18;
  Mission::CurrentMultiplier = 18;
  Mission::StarsInRank = 1;
  // Adds 3 stars to 7 at rank 17. Two of them fill the bar to 9, and the third is carried into
  // rank 18, which matches the single star set above.
  missions->RequestFill(3, 7, 17);
  StepFrames(15);
  EXPECT_GT(BarFill(*missions), 7.0f);
  EXPECT_LT(BarFill(*missions), 9.0f);
  EXPECT_EQ(Text(missions->CurrentLevel), "18") << "the rank changes with the rank-up";
  StepFrames(16);  // the bar is full: the rank-up empties it and pulses for 0.7 s
  EXPECT_FLOAT_EQ(BarFill(*missions), 0.0f);
  // Partway through the pulse the labels already show the new rank.
  StepFrames(25);
  EXPECT_EQ(Text(missions->CurrentLevel), "19");
  EXPECT_EQ(Text(missions->NextLevel), "20");
  StepFrames(50);  // the carried star fills a ninth of the new rank
  EXPECT_NEAR(BarFill(*missions), 1.0f, 1e-4f);
  EXPECT_FALSE(missions->FillRunning());
}

TEST_F(MenuMissionsTest, ASecondFillWaitsInTheQueueUntilTheFirstHasEnded) {
  engine::ConsoleCapture console;
  Mission::StarsInRank = 0;
  missions->SetBarFromMissions();
  // The first request starts at once. The second begins at 1 star, where the first will end, and
  // is queued.
  missions->RequestFill(1, 0, 17);
  missions->RequestFill(1, 1, 17);
  EXPECT_TRUE(console.Contains("SIZE 1"));
  EXPECT_EQ(missions->QueuedFills(), 1u);
  // 28 frames are about 0.47 s, just short of the first fill's end; the 4 frames after them pass
  // it and let the second start.
  StepFrames(28);
  EXPECT_LT(BarFill(*missions), 1.0f);
  EXPECT_EQ(missions->QueuedFills(), 1u) << "still waiting while the first runs";
  StepFrames(4);
  EXPECT_GE(BarFill(*missions), 1.0f);
  EXPECT_EQ(missions->QueuedFills(), 0u) << "the second took its turn";
  StepFrames(32);
  EXPECT_NEAR(BarFill(*missions), 2.0f, 1e-4f);
  EXPECT_FALSE(missions->FillRunning());
}

TEST_F(MenuMissionsTest, AtTheLastRankTheRankUpKeepsTheNumberAndEmptiesTheNextText) {
  // Rank 98 is shown as level 99, the last one. The one star requested below fills it from 29,
  // which sets off a rank-up with no next rank to name.
  Mission::CurrentRank = 98;
  Mission::StarsInRank = 29;
  missions->SetBarFromMissions();
  missions->RequestFill(1, 29, 98);
  StepFrames(90);
  EXPECT_EQ(Text(missions->CurrentLevel), "99");
  EXPECT_EQ(Text(missions->NextLevel), "");
}

TEST_F(MenuMissionsTest, AMysteryBoxRankShowsTheNextStarWithoutARise) {
  Mission::CurrentRank = 35;
  Mission::CurrentMultiplier = 35;
  missions->SetMultiplierText(35);
  // For 35 the star shows x36, the multiplier already held, while the text beside it names x37. At
  // an ordinary rank such as 17 both say x19.
  EXPECT_EQ(Text(missions->NextMultiplierStar), "x36");
  EXPECT_EQ(Text(missions->NextMultiplier), "x37 multiplier");
}

TEST_F(MenuMissionsTest, BackDuringTheSlidesDoesNothingAndAfterThemLeaves) {
  // SetUp has waited out the first slide-in, so the screen is closed and opened again to get a
  // fresh one.
  manager->PopMenu();
  manager->DisplayMissionsMenu();
  missions->OnBackButtonPressed();  // during the slide-in
  StepFrames(30);
  EXPECT_EQ(manager->TopMenu(), missions);
  missions->OnBackButtonPressed();
  // This second press must be dropped, so that leaving takes one screen off the stack and the main
  // menu stays.
  missions->OnBackButtonPressed();  // during the slide-out
  StepFrames(30);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"MenuMain2"}));
}

TEST_F(MenuMissionsTest, TheDailyTabLeavesForTheDailyTaskOverTheMainMenu) {
  missions->DailyTaskButtonOnClick();
  StepFrames(30);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"MenuMain2", "MenuDailyTask"}));
}

TEST_F(MenuMissionsTest, ARunStartingStopsTheFillAndTheNextShowStartsAfresh) {
  Mission::StarsInRank = 0;
  missions->SetBarFromMissions();
  // The fill from 0 to 4 runs while the one behind it waits, so the later show has both a running
  // and a queued fill to drop.
  missions->RequestFill(4, 0, 17);
  missions->RequestFill(1, 4, 17);
  StepFrames(10);
  GameData::GameState = GameState::Playing;
  // A full second is longer than the fill needs, so a bar still below 4 has stopped and is not
  // merely slow.
  StepFrames(60);
  const float stopped = BarFill(*missions);
  EXPECT_LT(stopped, 4.0f);
  EXPECT_TRUE(missions->FillRunning()) << "it stands where it stopped";
  GameData::GameState = GameState::MainMenu;
  // Differs from both the stopped bar and the requested 4, so a bar at 5 can only come from the
  // mission system.
  Mission::StarsInRank = 5;
  missions->Show();
  EXPECT_FALSE(missions->FillRunning());
  EXPECT_EQ(missions->QueuedFills(), 0u);
  EXPECT_FLOAT_EQ(BarFill(*missions), 5.0f);
}

TEST_F(MenuMissionsTest, APaidSkipRefreshesTheCoinsAndFillsTheBarByTheMissionsStars) {
  // This test skips a mission through its tab, so it builds the tabs that the fixture leaves out.
  for (int k = 0; k < 3; ++k)
    missions->MissionTabs[static_cast<std::size_t>(k)] =
        runmenus_testing::BuildTab("Tab" + std::to_string(k), {0.0f, 100.0f * k, 0.0f});
  Mission::UpdateCurrentMissionSet();
  Mission::StarsInRank = 2;
  missions->SetBarFromMissions();
  Mission& mission = *Mission::MissionAt(Mission::CurrentMissionA);
  mission.SetTimesCompleted(1);  // worth 2 stars: 5,000 coins
  // 6,000 less the price of 5,000 leaves the 1,000 expected on the coin label.
  GameData::SetCoinsToSpend(6000);
  PlayerData::SetCoins(6000);
  missions->FinishMissionAOnClick();
  // The question box needs a frame to appear before its Yes can be pressed.
  StepFrames(1);
  box->ButtonYes_OnClick();
  EXPECT_EQ(missions->CoinAmount->text(), "1,000");
  StepFrames(40);
  EXPECT_NEAR(BarFill(*missions), 4.0f, 1e-4f) << "two stars on two of nine";
}

}  // namespace

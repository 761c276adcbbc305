/*
 * Drives the daily task screen inside a menu scene whose wall clock is pinned to 10:00 on 3 March
 * 2025, then reads back its labels, ticks and active holders. The fixture adds the task manager
 * and hands the screen its labels and holders before the first frame runs. Tests set the manager's
 * day, or award letters, before opening the screen, because what it shows is compared soon after.
 * The clock moves when a test advances it, so countdown values are exact.
 */
#include <gtest/gtest.h>

#include "platform/core/WallClock.h"
#include "run/daily/DailyTaskManager.h"
#include "shared/progress/PlayerData.h"
#include "tests/menus/MenuSceneFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using engine::WallClock;

// The daily task screen with its parts, and the scene's daily word on a fixed clock.
class MenuDailyTaskTest : public menus_testing::MenuSceneFixture {
 protected:
  void SetUp() override {
    // The clock is fixed before the scene is built, so whatever reads the date during set-up
    // already sees the test's day.
    WallClock::SetFixed(DateTime(2025, 3, 3, 10, 0, 0));
    MenuSceneFixture::SetUp();
    daily = engine::GameObject::Create("Daily")->AddComponent<DailyTaskManager>();
    screen = manager->m_MenuDailyTask;
    screen->TimeRemainingLabel = Label("Countdown");
    screen->WODOutline = Label("Word");
    screen->WOD = Label("Letters");
    screen->Prize = Label("Prize");
    screen->WODHolder = engine::GameObject::Create("WODHolder");
    screen->DayCompleteHolder = engine::GameObject::Create("DayComplete");
    screen->PrizeCoin = engine::GameObject::Create("Coin");
    screen->PrizeGem = engine::GameObject::Create("Gem");
    Panels(5);
    StepFrames(1);
  }

  void TearDown() override {
    MenuSceneFixture::TearDown();
    // The clock is shared static state. It goes back to system time after the scene is torn down,
    // so the next test does not inherit a fixed date.
    WallClock::UseSystemClock();
  }

  static engine::TextMesh2D* Label(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::TextMesh2D>();
  }

  // Clearing first lets a test call this again to replace the five panels from SetUp, and a count
  // of 0 leaves the list empty.
  void Panels(int count) {
    screen->TaskPanels.clear();
    for (int i = 0; i < count; ++i) {
      MenuDailyTask::TaskPanel panel;
      panel.Prize = Label("DayPrize" + std::to_string(i));
      panel.CompleteTick = engine::GameObject::Create("Tick" + std::to_string(i));
      screen->TaskPanels.push_back(panel);
    }
  }

  // The missions screen's daily tab: over the main menu.
  void Open() {
    manager->DisplayDailyTaskMenu();
    StepFrames(1);
  }

  // Read in panel order, so entry 0 is the first day's tick.
  std::vector<bool> Ticks() const {
    std::vector<bool> ticks;
    for (const auto& panel : screen->TaskPanels)
      ticks.push_back(panel.CompleteTick->activeSelf());
    return ticks;
  }

  DailyTaskManager* daily = nullptr;
  MenuDailyTask* screen = nullptr;
};

TEST_F(MenuDailyTaskTest, OnTheThirdDayTwoTicksAndTheThousandCoinPrize) {
  // The day counts from zero: 2 means two days are done, so panels 0 and 1 are ticked and the
  // prize on offer is the third day's.
  daily->CurrentDay = 2;
  Open();
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(screen->Prize->text(), "WIN 1000");
  EXPECT_TRUE(screen->PrizeCoin->activeSelf());
  EXPECT_FALSE(screen->PrizeGem->activeSelf());
  // The panels name the unit in their text, while the large prize shows just a number and leaves
  // the unit to the coin or gem icon.
  EXPECT_EQ(screen->TaskPanels[1].Prize->text(), "500 COINS");
  EXPECT_EQ(screen->TaskPanels[4].Prize->text(), "5 GEMS");
}

TEST_F(MenuDailyTaskTest, FromTheFourthDayDoneThePrizeIsFiveGems) {
  // Day 5 is one past the last panel index, 4. The prize stays at the last day's 5 gems rather
  // than running off the end.
  daily->CurrentDay = 5;
  Open();
  EXPECT_EQ(screen->Prize->text(), "WIN 5");
  EXPECT_FALSE(screen->PrizeCoin->activeSelf());
  EXPECT_TRUE(screen->PrizeGem->activeSelf());
}

TEST_F(MenuDailyTaskTest, TheWordShowsItsCollectedLettersUntilTheDayIsDone) {
  daily->AwardLetter();
  Open();
  const std::string word = daily->GetCurrentWord();
  ASSERT_FALSE(word.empty());
  EXPECT_EQ(screen->WOD->text().size(), 1u);
  // The outline text begins with the collected letter, so the two labels agree on the same word
  // from its first character.
  EXPECT_EQ(screen->WODOutline->text().substr(0, 1), screen->WOD->text());
  EXPECT_TRUE(screen->WODHolder->activeSelf());
  EXPECT_FALSE(screen->DayCompleteHolder->activeSelf());
  // The word's length is not fixed here, so letters are awarded until no word is left for the day.
  while (DailyTaskManager::WordAvailable())
    daily->AwardLetter();
  // The screen is already on the stack; calling Show directly refreshes its holders without
  // opening it a second time.
  screen->Show();
  EXPECT_FALSE(screen->WODHolder->activeSelf());
  EXPECT_TRUE(screen->DayCompleteHolder->activeSelf());
}

TEST_F(MenuDailyTaskTest, OpeningClearsTheNewDailyTaskMarker) {
  // Raised first, so that the check after opening proves the screen lowered it.
  PlayerData::SetShowingNewDailyMissionTag(true);
  Open();
  EXPECT_FALSE(PlayerData::ShowingNewDailyMissionTag());
}

TEST_F(MenuDailyTaskTest, TheCountdownTicksOncePerSecondAndANewDayBringsANewWord) {
  while (DailyTaskManager::WordAvailable())
    daily->AwardLetter();
  // Two seconds before midnight, hence a countdown of 00:00:02.
  WallClock::SetFixed(DateTime(2025, 3, 3, 23, 59, 58));
  Open();
  EXPECT_EQ(screen->TimeRemainingLabel->text(), "00:00:02");
  EXPECT_TRUE(screen->DayCompleteHolder->activeSelf());
  WallClock::Advance(TimeSpan::FromSeconds(1.0));
  StepFrames(1);
  EXPECT_EQ(screen->TimeRemainingLabel->text(), "00:00:01");
  // 23:59:59 plus 1.5 s is half a second into 4 March. That leaves 23:59:59.5 to the next
  // midnight, shown cut down to whole seconds.
  WallClock::Advance(TimeSpan::FromSeconds(1.5));  // past midnight
  StepFrames(1);
  EXPECT_EQ(screen->TimeRemainingLabel->text(), "23:59:59");
  WallClock::Advance(TimeSpan::FromSeconds(15.0));  // the word looks at the date every 10 s
  screen->Show();
  EXPECT_TRUE(screen->WODHolder->activeSelf()) << "the new day's word";
  EXPECT_EQ(screen->WOD->text(), "");
}

TEST_F(MenuDailyTaskTest, BackDuringTheSlidesDoesNothingAndThenShowsTheMainMenu) {
  Open();
  // One frame after opening the slide-in is still running, so this press is dropped; the same
  // press 30 frames later is obeyed.
  screen->OnBackButtonPressed();
  StepFrames(30);
  EXPECT_EQ(manager->TopMenu(), screen);
  screen->OnBackButtonPressed();
  StepFrames(30);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"MenuMain2"}));
}

TEST_F(MenuDailyTaskTest, TheMissionsTabLeadsBackToTheMissionsScreen) {
  Open();
  StepFrames(30);
  screen->MissionsButtonOnClick();
  StepFrames(30);
  // The daily screen is gone from the stack: the missions screen takes its place over the main
  // menu instead of lying on top of it.
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"MenuMain2", "MenuMissions"}));
}

// A scene may hold more day panels than there are prizes, or fewer.
class DailyPanelCountTest : public MenuDailyTaskTest, public ::testing::WithParamInterface<int> {};

TEST_P(DailyPanelCountTest, OnlyThePanelsWithAPrizeAreFilled) {
  Panels(GetParam());
  // Day 3 offers the fourth prize, 1500, and that holds whatever the number of panels.
  daily->CurrentDay = 3;
  Open();
  for (std::size_t i = 0; i < screen->TaskPanels.size(); ++i) {
    const bool hasPrize = i < PlayerData::DailyRewards.size();
    EXPECT_EQ(screen->TaskPanels[i].Prize->text().empty(), !hasPrize) << "panel " << i;
  }
  EXPECT_EQ(screen->Prize->text(), "WIN 1500");
}

// With 0 panels the loop has nothing to check and the large prize alone is tested; 3 and 7 stand
// for a short and a long row.
INSTANTIATE_TEST_SUITE_P(Counts, DailyPanelCountTest, ::testing::Values(0, 3, 7));

}  // namespace

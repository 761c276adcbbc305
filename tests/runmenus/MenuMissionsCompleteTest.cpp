/*
 * Checks the screen shown after a run in which missions were finished. The fixture stores the bar
 * as it stood at the run start, rank 17 with 3 of 9 stars, and then moves the game to its death
 * state. Tests finish missions and open the screen, which pays the stars at once but lets the bar
 * and the finished tabs catch up over later frames. The stored bar must therefore be set before
 * the screen opens.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "tests/menus/MenuSceneFixture.h"
#include "tests/runmenus/MissionTabParts.h"
#include "tests/runmenus/RankPanelParts.h"

namespace {

using runmenus_testing::BarFill;

// A run has ended with missions done: the run start set the bar, and the screen is next.
class MenuMissionsCompleteTest : public menus_testing::MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    screen = manager->m_MenuMissionsComplete;
    runmenus_testing::BuildRankPanel(*screen);
    for (int k = 0; k < 3; ++k)
      screen->MissionTabs[static_cast<std::size_t>(k)] =
          runmenus_testing::BuildTab("Tab" + std::to_string(k), {0.0f, 100.0f * k, 0.0f});
    // Picks the missions for the three slots; Finish looks them up through those slots.
    Mission::UpdateCurrentMissionSet();
    // Ranks count from zero, and the labels show one more: rank 18 reads "19".
    Mission::CurrentRank = 17;  // 9 stars
    Mission::StarsInRank = 3;
    screen->SetBarExternal();
    manager->PlayGame();
    GameData::GameState = GameState::Death;
  }

  // The slot's mission, worth `stars`, reaches its goal during the run.
  void Finish(int abc, int stars) {
    Mission& mission = *Mission::MissionAt(MissionTabHolder::SlotIndex(abc));
    // A mission is worth one star more than the times it was completed before, so 2 stars need a
    // count of 1. The argument must be at least 1.
    mission.SetTimesCompleted(stars - 1);
    mission.SetProgress(static_cast<float>(mission.Goal()));
  }

  bool Animating(int abc) const {
    return screen->MissionTabs[static_cast<std::size_t>(abc)].IsAnimating;
  }

  MenuMissionsComplete* screen = nullptr;
};

TEST_F(MenuMissionsCompleteTest,
       OneFinishedMissionMovesTheBarToTheNewCountAndItsTabAfterHalfASecond) {
  Finish(0, 2);
  EXPECT_FLOAT_EQ(BarFill(*screen), 3.0f);
  manager->DisplayMissionCompleteMenu(false);
  EXPECT_EQ(Mission::StarsInRank, 5) << "the stars are paid as the screen opens";
  EXPECT_EQ(screen->ProgressToNext->text(), "3/9") << "as the run start left it";
  // 15 frames are 0.25 s, about halfway through the half-second fill, so the bar lies between 3
  // and 5.
  StepFrames(15);
  EXPECT_GT(BarFill(*screen), 3.0f);
  EXPECT_LT(BarFill(*screen), 5.0f);
  // 31 frames in all, about 0.52 s: the fill has just ended at 3 + 2 = 5 and the tab has just
  // begun.
  StepFrames(16);
  EXPECT_NEAR(BarFill(*screen), 5.0f, 1e-4f);
  EXPECT_EQ(screen->ProgressToNext->text(), "5/9");
  EXPECT_TRUE(Animating(0)) << "its tab started at 0.5 s";
  EXPECT_TRUE(Mission::M_IsRankDirty);
}

struct DelayCase {
  const char* name;
  std::array<bool, 3> finished;
  std::array<float, 3> startsAt;  // 0 for a tab that does not animate
};

// Lets a failing case print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const DelayCase& c) {
  return out << c.name;
}

class MissionsCompleteDelayTest : public MenuMissionsCompleteTest,
                                  public ::testing::WithParamInterface<DelayCase> {};

TEST_P(MissionsCompleteDelayTest, FinishedTabsSlideInOneAfterAnother) {
  const DelayCase& c = GetParam();
  for (int abc = 0; abc < 3; ++abc)
    if (c.finished[static_cast<std::size_t>(abc)])
      Finish(abc, 1);
  manager->DisplayMissionCompleteMenu(false);
  // Zero means that the tab has not been seen moving yet, so the first frame in which it animates
  // is the one kept.
  std::array<float, 3> seen{};
  // 90 frames are 1.5 s, well past the latest expected start at 1.1 s.
  for (int frame = 1; frame <= 90; ++frame) {
    StepFrames(1);
    for (int abc = 0; abc < 3; ++abc)
      if (seen[static_cast<std::size_t>(abc)] == 0.0f && Animating(abc))
        seen[static_cast<std::size_t>(abc)] = static_cast<float>(frame) / 60.0f;
  }
  for (std::size_t abc = 0; abc < 3; ++abc)
    EXPECT_NEAR(seen[abc], c.startsAt[abc], 0.03f) << "tab " << abc;
}

// The first finished tab starts at 0.5 s and each further one 0.3 s later. Unfinished slots take
// no turn: with A and C done, C starts at 0.8 s, not 1.1 s.
INSTANTIATE_TEST_SUITE_P(
    Slots, MissionsCompleteDelayTest,
    ::testing::Values(DelayCase{"AAndC", {true, false, true}, {0.5f, 0.0f, 0.8f}},
                      DelayCase{"BAndC", {false, true, true}, {0.0f, 0.5f, 0.8f}},
                      DelayCase{"All", {true, true, true}, {0.5f, 0.8f, 1.1f}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(MenuMissionsCompleteTest, ARankCompletedInTheRunDropsTheBarToEmptyAtOnce) {
  // 8 + 1 = 9 stars complete rank 17. The bar is stored again because SetUp stored it with 3
  // stars.
  Mission::StarsInRank = 8;
  screen->SetBarExternal();
  Finish(1, 1);
  manager->DisplayMissionCompleteMenu(false);
  EXPECT_EQ(Mission::CurrentRank, 18);
  StepFrames(1);
  EXPECT_FLOAT_EQ(BarFill(*screen), 0.0f);
  StepFrames(45);
  EXPECT_EQ(screen->CurrentLevel->text(), "19") << "the new rank once the fill ends";
}

TEST_F(MenuMissionsCompleteTest, ContinueWaitsForTheSlideAndThenLeadsToTheDeathScreen) {
  Finish(0, 1);
  manager->DisplayMissionCompleteMenu(false);
  // No frame has run since opening, so the slide-in drops this press.
  screen->OnBackButtonPressed();
  StepFrames(30);
  EXPECT_EQ(manager->TopMenu(), screen);
  screen->OnBackButtonPressed();
  StepFrames(30);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"MenuMain2", "MenuDeath"}));
}

TEST_F(MenuMissionsCompleteTest, TheBarWaitsForTheRunStartValuesWhileHidden) {
  // The screen is never opened here: storing the run-start values writes the bar and its text even
  // while the panel is hidden.
  Mission::StarsInRank = 6;
  screen->SetBarExternal();
  EXPECT_FLOAT_EQ(BarFill(*screen), 6.0f);
  EXPECT_EQ(screen->ProgressToNext->text(), "6/9");
  EXPECT_FALSE(screen->IsPanelShowing());
}

}  // namespace

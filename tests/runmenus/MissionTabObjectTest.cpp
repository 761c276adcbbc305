/*
 * Checks one mission tab on its own: what it shows for an open or a done mission, where it rests,
 * and the animation that carries it to the next mission. Tests feed it through UpdateWithMission
 * and AnimateComplete, step frames and read the scene parts back. The first UpdateWithMission
 * notes the resting place, and passing true as its second argument puts the tab back there and
 * ends an animation. The game state matters as well, since the animation only moves on while no
 * run is being played.
 */
#include "runmenus/MissionTabObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "tests/menus/MenuSceneFixture.h"
#include "tests/runmenus/MissionTabParts.h"
#include "tests/support/VectorExpect.h"

namespace {

// Away from the origin on two axes, so a tab that went back to zero instead of its resting place
// would be noticed.
constexpr engine::Vector3 kRest{10.0f, 20.0f, 0.0f};

// Returns a reference into the shared mission table, so the tests can compare addresses to see
// which mission a tab holds.
Mission& At(int index) {
  return Mission::OneStarMissions[static_cast<std::size_t>(index)];
}

// "Mission 5": collect 2,500 / 5,000 / 8,000 / 10,000 coins, one star more per level.
constexpr int kCoins = 6;

class MissionTabObjectTest : public menus_testing::MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    tab = runmenus_testing::BuildTab("Tab", kRest);
    GameData::GameState = GameState::Pause;
  }

  // Returns the index of the badge that is showing, or -1 when none is. It walks the whole list
  // rather than stopping at the first hit, so a second active badge fails the test.
  int ActiveStar() const {
    int found = -1;
    for (std::size_t i = 0; i < tab.Stars.size(); ++i) {
      if (tab.Stars[i].Get()->activeSelf()) {
        EXPECT_EQ(found, -1) << "at most one badge";
        found = static_cast<int>(i);
      }
    }
    return found;
  }

  engine::Vector3 TabPosition() const {
    return tab.ParentObject.Get()->transform().localPosition();
  }

  MissionTabObject tab;
};

struct ShowCase {
  const char* name;
  int level;
  float progress;
  const char* caption;
  bool done;
  const char* progressText;
};

std::ostream& operator<<(std::ostream& out, const ShowCase& c) {
  return out << c.name;
}

class MissionTabShowTest : public MissionTabObjectTest,
                           public ::testing::WithParamInterface<ShowCase> {};

TEST_P(MissionTabShowTest, ShowsTheMissionOpenOrDone) {
  const ShowCase& c = GetParam();
  Mission& mission = At(kCoins);
  mission.SetTimesCompleted(c.level);
  mission.SetProgress(c.progress);
  // The mission's level and progress are set first because the tab takes its texts and badge from
  // them during this call.
  tab.UpdateWithMission(&mission, false);

  EXPECT_EQ(tab.Skip.Get()->text(), c.caption);
  EXPECT_EQ(tab.SkipBack.Get()->text(), c.caption);
  EXPECT_EQ(tab.SkipMission.Get()->activeSelf(), !c.done);
  EXPECT_EQ(tab.CompleteMission.Get()->activeSelf(), c.done);
  // Badges count from 0, so level 2, worth 3 stars, shows the badge at index 2.
  EXPECT_EQ(ActiveStar(), c.level) << "the badge of a mission worth level + 1 stars";
  EXPECT_EQ(tab.activeStars, c.level);
  EXPECT_EQ(tab.Progress.Get()->text(), c.progressText);
  EXPECT_EQ(tab.Description.Get()->text(), Mission::GenerateDescriptionFromMission(mission));
  EXPECT_EQ(tab.currentMission, &mission);
}

// 1234.6 is rounded up to 1,235 rather than cut to 1,234; progress equal to the goal of 8,000 is
// done; and level 3 reaches the last of the four badges.
INSTANTIATE_TEST_SUITE_P(
    Missions, MissionTabShowTest,
    ::testing::Values(ShowCase{"OpenRoundsItsProgress", 0, 1234.6f, "SKIP", false, "1,235 / 2,500"},
                      ShowCase{"DoneAtItsGoal", 2, 8000.0f, "COMPLETE", true, "8,000 / 8,000"},
                      ShowCase{"FourStars", 3, 0.0f, "SKIP", false, "0 / 10,000"}),
    [](const ::testing::TestParamInfo<ShowCase>& each) { return std::string(each.param.name); });

TEST_F(MissionTabObjectTest, TheFirstMissionCapturesTheRestingPlaceThatResetsReturnTo) {
  tab.UpdateWithMission(&At(0), false);
  engine::testing::ExpectNear(tab.startPos, kRest, 1e-6f);
  // Moved by hand after the capture, so the refreshes below can tell the place the tab is at from
  // the place it remembers.
  tab.ParentObject.Get()->transform().SetLocalPosition({3.0f, 4.0f, 0.0f});
  tab.IsAnimating = true;
  // Without the reset a refresh changes only the mission shown: position and animation flag are
  // left as they were.
  tab.UpdateWithMission(&At(1), false);
  engine::testing::ExpectNear(TabPosition(), {3.0f, 4.0f, 0.0f}, 1e-6f,
                              "a later place is not captured");
  EXPECT_TRUE(tab.IsAnimating);
  tab.UpdateWithMission(&At(1), true);
  engine::testing::ExpectNear(TabPosition(), kRest, 1e-6f);
  EXPECT_FALSE(tab.IsAnimating);
}

TEST_F(MissionTabObjectTest, TheCompletionPulsesTheBadgeScrollsAndEndsOnTheNextMission) {
  tab.UpdateWithMission(&At(0), true);
  engine::GameObject* star = tab.Stars[0].Get();
  tab.AnimateComplete(&At(1));
  EXPECT_TRUE(tab.IsAnimating);

  float biggest = 0.0f;
  float farthestRight = kRest.x;
  bool sawLeft = false;
  // Ends with the animation; the limit of 150 frames only keeps a tab that never finishes from
  // looping forever.
  for (int frame = 0; frame < 150 && tab.IsAnimating; ++frame) {
    StepFrames(1);
    biggest = std::max(biggest, star->transform().localScale().x);
    farthestRight = std::max(farthestRight, TabPosition().x);
    // Kept once seen, because the tab is left of zero only in passing and ends at x = 10.
    sawLeft = sawLeft || TabPosition().x < 0.0f;
  }
  EXPECT_FALSE(tab.IsAnimating) << "a pulse of 0.7 s and a scroll of 1 s";
  // The scale is read once a frame, so the peak can fall between two readings; hence the wider
  // tolerance.
  EXPECT_NEAR(biggest, 1.2f, 0.03f);
  EXPECT_NEAR(star->transform().localScale().x, 1.0f, 1e-4f) << "the badge shrinks back";
  EXPECT_GT(farthestRight, 4.0f) << "off to the right";
  EXPECT_TRUE(sawLeft) << "and in from the left";
  engine::testing::ExpectNear(TabPosition(), kRest, 1e-3f);
  EXPECT_EQ(tab.currentMission, &At(1));
  EXPECT_EQ(tab.Description.Get()->text(), Mission::GenerateDescriptionFromMission(At(1)));
}

TEST_F(MissionTabObjectTest, ARunBeingPlayedStopsTheAnimationWhereItIsUntilTheNextRefresh) {
  tab.UpdateWithMission(&At(0), true);
  tab.AnimateComplete(&At(1));
  StepFrames(60);  // into the scroll
  GameData::GameState = GameState::Playing;
  // Lets the routine meet the new game state before the position is noted as the stopping place.
  StepFrames(2);
  const engine::Vector3 stopped = TabPosition();
  StepFrames(60);
  // The animation is held, not ended: the flag stays set until a refresh with reset clears it.
  EXPECT_TRUE(tab.IsAnimating);
  engine::testing::ExpectNear(TabPosition(), stopped, 1e-6f);
  tab.UpdateWithMission(&At(2), true);
  engine::testing::ExpectNear(TabPosition(), kRest, 1e-6f);
  EXPECT_FALSE(tab.IsAnimating);
}

TEST_F(MissionTabObjectTest, WithNoBadgeToPulseTheTabKeepsTheFinishedMission) {
  // Nothing has been shown yet, so there is no badge to pulse: the next mission is noted, but no
  // animation begins.
  tab.AnimateComplete(&At(1));
  EXPECT_FALSE(tab.IsAnimating) << "no mission shown yet";
  EXPECT_EQ(tab.nextMission, &At(1));
  tab.UpdateWithMission(&At(0), true);
  // With the badges gone the routine has nothing to pulse, so it ends without moving on to the
  // next mission.
  tab.Stars.clear();
  tab.AnimateComplete(&At(1));
  StepFrames(120);
  EXPECT_FALSE(tab.IsAnimating);
  EXPECT_EQ(tab.currentMission, &At(0));
}

TEST_F(MissionTabObjectTest, ATabThatGoesMidAnimationLeavesItsRoutinesHarmless) {
  // A copy on the heap can be destroyed in the middle of its animation, which the fixture's own
  // tab can't.
  auto owned = std::make_unique<MissionTabObject>(tab);
  owned->UpdateWithMission(&At(0), true);
  owned->AnimateComplete(&At(1));
  StepFrames(20);
  owned.reset();
  // Gives the routines started by the destroyed copy time to run on, so a use of the freed tab
  // would have its chance to show.
  StepFrames(120);
  GameData::GameState = GameState::Pause;
  tab.UpdateWithMission(&At(0), true);
  tab.AnimateComplete(&At(2));
  StepFrames(5);
  EXPECT_TRUE(tab.IsAnimating) << "a copy animates on its own";
}

}  // namespace

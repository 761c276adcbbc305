// The run-end screen shows the car and wing set of the run in its window.

#include <gtest/gtest.h>

#include "menus/MenuModels.h"
#include "menus/NMenuManager.h"
#include "platform/core/GameObject.h"
#include "shared/progress/GameData.h"
#include "tests/scenes/menus/GameSceneMenus.h"

namespace {

// Sets the ids of a finished run, shows the run-end menu and inspects the models it hangs under
// its holder, along with its two leaderboard scrolls.
class DeathScreenModelTest : public menus_testing::GameSceneMenus {
 protected:
  void SetUp() override {
    GameSceneMenus::SetUp();
    WithoutNetwork();
    Load();
  }
  // The run's ids go into GameData before the show, since the call that shows the screen isn't
  // given them.
  MenuDeath* ShowAfterARun(int car, int wings) {
    GameData::CharacterUsedOnRun = car;
    GameData::BikeUsedOnRun = wings;
    GameData::JustRun = true;
    menus->DisplayPlayMenu();  // the run's heads-up display, which the run end replaces
    menus->OnDeathMenuShow(false);
    StepFrames(1);
    return menus->m_MenuDeath;
  }
  // Searches depth first below the given transform, leaving out that transform itself, and returns
  // the first match or null. It also reaches objects that are switched off, which the roll bar
  // check needs.
  static engine::GameObject* Named(engine::Transform& under, const std::string& name) {
    for (int i = 0; i < under.childCount(); ++i) {
      engine::Transform* child = under.GetChild(i);
      if (child->gameObject().name() == name)
        return &child->gameObject();
      if (engine::GameObject* found = Named(*child, name))
        return found;
    }
    return nullptr;
  }
};

TEST_F(DeathScreenModelTest, TheRunsCarStandsUnderTheHolderWithItsWingsAtSevenTenths) {
  MenuDeath* death = ShowAfterARun(2, 3);  // the buggy whose roll bar the menus hide
  engine::GameObject* car = death->m_PlayerObject.Get();
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->transform().IsChildOf(death->CharacterHolder.Get()->transform()));
  EXPECT_EQ(car->transform().localScale(), (engine::Vector3{0.7f, 0.7f, 0.7f}));
  EXPECT_EQ(car->layer(), MenuModels::kBikeLayer);
  engine::GameObject* wings = death->m_PlayerBikeObject.Get();
  ASSERT_NE(wings, nullptr);
  EXPECT_EQ(wings->transform().parent(), &car->transform());
  EXPECT_EQ(wings->layer(), MenuModels::kBikeLayer);
  engine::GameObject* rollBar = Named(car->transform(), "RollBar");
  ASSERT_NE(rollBar, nullptr);
  EXPECT_FALSE(rollBar->activeSelf()) << "the helmet's optional item is hidden";

  menus->PopMenu();
  death = ShowAfterARun(5, 0);  // the next run-end shows the next run's car alone
  // Gives the previous run's car a further frame to disappear before the scene is searched for its
  // parts.
  StepFrames(1);
  ASSERT_NE(death->m_PlayerObject.Get(), nullptr);
  // The old pointer is compared but not followed, as its object may be gone.
  EXPECT_NE(death->m_PlayerObject.Get(), car);
  EXPECT_EQ(engine::GameObject::Find("RollBar"), nullptr) << "the last run's car is gone";
}

// Each reset must move its own list alone: after the first, the weekly list still stands at 0.6.
TEST_F(DeathScreenModelTest, TheLeaderboardsScrollBackToTheirStartWithoutAScrollEvent) {
  MenuDeath* death = ShowAfterARun(0, 0);
  int scrolls = 0;
  for (auto* area : {death->ScoreScroll.Get(), death->WeeklyScoreScroll.Get()}) {
    ASSERT_NE(area, nullptr);
    area->SetValue(0.6f, false);
    // Attached after the starting value is set, so the count covers just the two resets.
    area->OnScroll += [&scrolls](engine::ScrollArea2D*) { ++scrolls; };
  }
  death->Reset();
  EXPECT_EQ(death->ScoreScroll.Get()->Value(), 0.0f);
  EXPECT_EQ(death->WeeklyScoreScroll.Get()->Value(), 0.6f);
  death->ResetWeekly();
  EXPECT_EQ(death->WeeklyScoreScroll.Get()->Value(), 0.0f);
  EXPECT_EQ(scrolls, 0);
}

}  // namespace

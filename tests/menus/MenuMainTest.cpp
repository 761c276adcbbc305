// The first-run menu's older chooser: which car, wings and glider each side gives, and
// that a second tap waits for the next show.
#include "menus/MenuMain.h"

#include <gtest/gtest.h>

#include "shared/progress/CharacterData.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/WingsData.h"
#include "tests/menus/MenuSceneFixture.h"

namespace {

// The ids a side must give. `wings` is checked against both the bike and the glider, so one number
// covers the two.
struct ChooserCase {
  const char* name;
  bool right;
  int car, wings;
};

class MenuMainChooserTest : public menus_testing::MenuSceneFixture,
                            public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(MenuMainChooserTest, ATapGivesItsCarAndWingsAndStartsTheRunOnceTheFrameIsOver) {
  const ChooserCase& c = GetParam();
  MenuMain* first = manager->m_MenuMain;
  // Marks the chooser as not yet used, so the first tap counts.
  first->selectedChar = false;
  if (c.right)
    first->TapToPlayRightOnClick();
  else
    first->TapToPlayLeftOnClick();
  EXPECT_EQ(PlayerData::CharacterSelected(), c.car);
  EXPECT_EQ(PlayerData::BikeSelected(), c.wings);
  EXPECT_EQ(PlayerData::GliderSelected(), c.wings);
  EXPECT_TRUE(CharacterData::GetDataForID(c.car)->IsUnlocked());
  EXPECT_TRUE(WingsData::GetDataForID(c.wings)->IsUnlocked());
  EXPECT_TRUE(PlayerData::PlayedBefore());
  // The choice is saved within the tap itself, but the run must not start until a frame has
  // passed.
  EXPECT_NE(GameData::GameState, GameState::Playing);
  StepFrames(1);
  EXPECT_EQ(GameData::GameState, GameState::Playing);

  // The other side waits for the next show.
  if (c.right)
    first->TapToPlayLeftOnClick();
  else
    first->TapToPlayRightOnClick();
  // The other side would give a different car, so an unchanged id shows that the second tap was
  // ignored.
  EXPECT_EQ(PlayerData::CharacterSelected(), c.car);
}

// Left gives car 0 with wings 4, and right gives car 4 with wings 1. The two differ in both ids,
// so swapped sides would fail.
INSTANTIATE_TEST_SUITE_P(Sides, MenuMainChooserTest,
                         ::testing::Values(ChooserCase{"left", false, 0, 4},
                                           ChooserCase{"right", true, 4, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

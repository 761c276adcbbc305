// The run-end screens as the window shows them: what is drawn, and taps on what is drawn
// leading through the stack.
#include <gtest/gtest.h>

#include "menus/NMenuManager.h"
#include "scenes/menus/MenuSceneContent.h"
#include "shared/progress/GameData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/WidgetClicks.h"

namespace {

using engine::testing::ClickText;
using engine::testing::ScreenQuads;
using engine::testing::TextQuad;
using Names = std::vector<std::string>;

class RunEndScreensTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterScene("Menus", &scenes::BuildMenus);
    LoadScene("Menus");
    StepFrames(60 * 6 + 30);  // past the main menu's loading bar
    manager = NMenuManager::Manager;
  }

  Names StackNames() const {
    Names names;
    for (IMenu* menu : manager->Stack())
      names.push_back(menu->gameObject().name());
    return names;
  }

  bool Shows(const std::string& text) const { return TextQuad(ScreenQuads(), text) != nullptr; }

  NMenuManager* manager = nullptr;
};

TEST_F(RunEndScreensTest, TheDeathScreenTalliesThenLeadsThroughTheCarSelectIntoTheNextRun) {
  manager->PlayGame();
  GameData::GameState = GameState::Death;
  GameData::JustRun = true;
  GameData::ScoreThisRun = 1000.0f;
  GameData::DistanceThisRun = 250;
  GameData::CoinsCollectedOnRun = 12;
  manager->OnDeathMenuShow(false);
  StepFrames(180);
  EXPECT_TRUE(Shows("1,000"));
  EXPECT_TRUE(Shows("250m"));
  EXPECT_TRUE(Shows("x2"));
  EXPECT_TRUE(Shows("24")) << "the video would double the coins";
  ASSERT_TRUE(ClickText("No Thanks"));
  StepFrames(1);
  ASSERT_TRUE(ClickText("Cars"));
  StepFrames(30);
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuCharacterSelect"}));
  ASSERT_TRUE(ClickText("Play"));
  StepFrames(1);
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuPlay"})) << "no death screen below";
}

TEST_F(RunEndScreensTest, AfterAWatchedCoinVideoCarsStillLeadsToTheCarSelect) {
  NMenuManager::ShowRewardVideo = [](NMenuManager::RewardVideoCallback done) { done(true); };
  manager->PlayGame();
  manager->OpenResurrectionMenu();
  StepFrames(1);
  manager->m_MenuResurrection->OnBackButtonPressed();
  StepFrames(5);
  GameData::JustRun = true;
  GameData::CoinsCollectedOnRun = 9;
  manager->OnDeathMenuShow(false);
  StepFrames(120);
  ASSERT_TRUE(ClickText("Watch Video"));
  StepFrames(2);
  ASSERT_TRUE(ClickText("OK"));
  StepFrames(2);
  ASSERT_TRUE(ClickText("Cars"));
  StepFrames(30);
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuCharacterSelect"}));
}

TEST_F(RunEndScreensTest, TheReviveOfferAndTheMissionScreensDrawTheirParts) {
  manager->PlayGame();
  manager->OpenResurrectionMenu();
  StepFrames(1);
  EXPECT_TRUE(Shows("SAVE ME?"));
  manager->PopMenu();
  manager->PopMenu(false);
  manager->EndGame();
  manager->DisplayMissionsMenu();
  StepFrames(30);
  EXPECT_TRUE(Shows("MISSIONS"));
  EXPECT_TRUE(Shows("RANK REWARD"));
  ASSERT_TRUE(ClickText("Daily"));
  StepFrames(30);
  EXPECT_TRUE(Shows("WORD OF THE DAY"));
  EXPECT_TRUE(Shows("5 GEMS"));
}

}  // namespace

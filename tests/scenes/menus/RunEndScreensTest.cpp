// The run-end screens as the window shows them: what is drawn, and taps on what is drawn
// leading through the stack.
#include <gtest/gtest.h>

#include "menus/NMenuManager.h"
#include "platform/display/WidgetLayer.h"
#include "runmenus/MenuResurrection.h"
#include "scenes/menus/MenuSceneContent.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/WidgetClicks.h"

namespace {

using engine::testing::ButtonOverText;
using engine::testing::ClickText;
using engine::testing::ScreenQuads;
using engine::testing::TextQuad;
using Names = std::vector<std::string>;

// Works from the player's side: it looks for text among the quads on screen and taps by label, and
// uses the manager to set up a run and to read the stack.
class RunEndScreensTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterScene("Menus", &scenes::BuildMenus);
    LoadScene("Menus");
    // 390 frames, six and a half seconds at 60 a second.
    StepFrames(60 * 6 + 30);  // past the main menu's loading bar
    manager = NMenuManager::Manager;
  }

  // Lists the stack from the bottom up, so the main menu comes first and the screen in front comes
  // last.
  Names StackNames() const {
    Names names;
    for (IMenu* menu : manager->Stack())
      names.push_back(menu->gameObject().name());
    return names;
  }

  // Searches the drawn quads and not the menu objects, so a label that exists but is not on screen
  // does not count.
  bool Shows(const std::string& text) const { return TextQuad(ScreenQuads(), text) != nullptr; }

  NMenuManager* manager = nullptr;
};

TEST_F(RunEndScreensTest, TheDeathScreenTalliesThenLeadsThroughTheCarSelectIntoTheNextRun) {
  manager->PlayGame();
  // The run's results are planted by hand in place of a played run, and must be in place before
  // the death screen is shown and tallies them.
  GameData::GameState = GameState::Death;
  GameData::JustRun = true;
  GameData::ScoreThisRun = 1000.0f;
  GameData::DistanceThisRun = 250;
  GameData::CoinsCollectedOnRun = 12;
  manager->OnDeathMenuShow(false);
  // Three seconds, so the counting figures have reached their final values; 12 coins doubled by
  // the offered video make the 24 below.
  StepFrames(180);
  EXPECT_TRUE(Shows("1,000"));
  EXPECT_TRUE(Shows("250m"));
  EXPECT_TRUE(Shows("x2"));
  EXPECT_TRUE(Shows("24")) << "the video would double the coins";
  ASSERT_TRUE(ClickText("No Thanks"));
  StepFrames(1);
  ASSERT_TRUE(ClickText("Cars"));
  StepFrames(30);
  // The whole stack is compared, not just its top: a death screen left under the car select would
  // come back once that closes.
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuCharacterSelect"}));
  ASSERT_TRUE(ClickText("Play"));
  StepFrames(1);
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuPlay"})) << "no death screen below";
}

TEST_F(RunEndScreensTest, AfterAWatchedCoinVideoCarsStillLeadsToTheCarSelect) {
  // Stands in for the video player and reports a watched video at once, inside the call, so the
  // reward path runs without waiting.
  NMenuManager::ShowRewardVideo = [](NMenuManager::RewardVideoCallback done) { done(true); };
  manager->PlayGame();
  manager->OpenResurrectionMenu();
  StepFrames(1);
  // Turns the revive offer down first, so the run's end is reached the way a declined offer
  // reaches it.
  manager->m_MenuResurrection->OnBackButtonPressed();
  StepFrames(5);
  GameData::JustRun = true;
  GameData::CoinsCollectedOnRun = 9;
  manager->OnDeathMenuShow(false);
  StepFrames(120);
  ASSERT_TRUE(ClickText("Watch Video"));
  StepFrames(2);
  // The reward's message box has to be dismissed before the buttons of the death screen are
  // tapped.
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
  // The offer lies over the play menu, so two pops take both away before the missions open from
  // the main menu.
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

// The skip is the whole screen off the card, as the window's clicks find it: the corners,
// the shade between the card and the edges, and the caption that names it.
TEST_F(RunEndScreensTest, ATapAnywhereOffTheReviveCardSkipsTheClock) {
  PlayerData::SetCompletedTutorial(true);
  manager->PlayGame();
  manager->OpenResurrectionMenu();
  StepFrames(30);  // the card has popped in and the clock runs
  MenuResurrection* offer = manager->m_MenuResurrection;
  ASSERT_EQ(manager->TopMenu(), offer);
  engine::ui::ButtonEventHandler* skip = offer->TapToSkip.Get();
  ASSERT_NE(skip, nullptr);
  const auto quads = ScreenQuads();
  // Two points sit just inside opposite corners and two on the middle column near the top and
  // bottom edges. Each must resolve to the same skip button.
  for (const engine::Vector2 point :
       {engine::Vector2{2.0f, 2.0f}, engine::Vector2{637.0f, 957.0f},
        engine::Vector2{320.0f, 40.0f}, engine::Vector2{320.0f, 930.0f}})
    EXPECT_EQ(engine::display::WidgetLayer::ButtonAt(quads, point), skip)
        << "at (" << point.x << ", " << point.y << ")";
  EXPECT_EQ(ButtonOverText("tap to skip"), skip);
  // The card shows either the video or the gem button. A missing label is passed over, so the
  // count is what fails the test if neither, or both, are drawn.
  int offers = 0;
  for (const char* label : {"Watch Video", "Save Me"}) {
    if (TextQuad(quads, label) == nullptr)
      continue;
    ++offers;
    EXPECT_NE(ButtonOverText(label), skip) << "the card's own buttons stay its own";
  }
  EXPECT_EQ(offers, 1);

  ASSERT_TRUE(ClickText("tap to skip"));
  // The tap does not close the offer by itself; the frames give the clock the step on which it
  // acts.
  StepFrames(2);
  EXPECT_FALSE(offer->m_Showing) << "declined on the clock's next step";
  EXPECT_NE(manager->TopMenu(), offer);
}

}  // namespace

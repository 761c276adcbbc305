/*
 * Loads the real menus scene through the engine fixture and judges it by what is drawn and by the
 * menu stack. Clicks are made by the text on a button, so a test steps frames until the sliding
 * menus have settled before it looks for the next label. The quads come back as a list, searched
 * by text for what is visible and by position in the list for what lies behind what.
 */
#include "scenes/menus/MenuSceneContent.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "menus/NMenuManager.h"
#include "platform/display/WidgetLayer.h"
#include "platform/input/Input.h"
#include "platform/ui/ButtonEventHandler.h"
#include "scenes/GameScenes.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/WidgetClicks.h"

namespace {

using engine::display::WidgetQuad;
using engine::testing::ClickText;
using engine::testing::TextQuad;

class MenuSceneContentTest : public engine::testing::EngineFixture {
 protected:
  // The builder has to be registered under the name before LoadScene asks for that name. The wait
  // comes to 390 frames, so each test begins with the main menu at rest.
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterScene("Menus", &scenes::BuildMenus);
    LoadScene("Menus");
    // The first show runs the loading bar; the buttons slide in after it.
    StepFrames(60 * 6 + 30);
  }

  static std::vector<WidgetQuad> Quads() { return engine::testing::ScreenQuads(); }
};

TEST_F(MenuSceneContentTest, TheMainMenuIsOnScreenInsideTheDesignScreen) {
  ASSERT_NE(NMenuManager::Manager, nullptr);
  const auto stack = NMenuManager::Manager->Stack();
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack[0], NMenuManager::Manager->m_MenuMain2);
  // Hidden menus are checked here as well as the one shown: each IMenu that is found must have its
  // Panel set.
  for (IMenu* menu : engine::Object::FindObjectsOfType<IMenu>()) {
    EXPECT_NE(menu->Panel.Get(), nullptr) << menu->gameObject().name();
  }

  const auto quads = Quads();
  ASSERT_NE(TextQuad(quads, "Tap To Play"), nullptr);
  EXPECT_EQ(TextQuad(quads, "Paused"), nullptr) << "hidden menus draw nothing";
  for (const WidgetQuad& q : quads) {
    // The paint splat's strips are widened past the edges on purpose.
    if (q.kind != engine::display::WidgetKind::Text)
      continue;
    // Text may stray one unit past an edge of the 640 by 960 screen. A label at x = -0.5 that is
    // 641 wide ends at 640.5 and passes; one that ends at 642 fails.
    EXPECT_GE(q.rect.x, -1.0f);
    EXPECT_LE(q.rect.x + q.rect.width, 641.0f);
    EXPECT_GE(q.rect.y, -1.0f);
    EXPECT_LE(q.rect.y + q.rect.height, 961.0f);
  }
}

TEST_F(MenuSceneContentTest, TheButtonsLeadThroughTheStack) {
  NMenuManager* menus = NMenuManager::Manager;
  ASSERT_TRUE(ClickText("Shop"));
  StepFrames(30);  // the main menu slides out first
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuShop);
  ASSERT_TRUE(ClickText("Back"));
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
  StepFrames(30);

  ASSERT_TRUE(ClickText("Tap To Play"));
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuPlay);
  // Four digits, so that the display has to put in the thousands separator.
  GameData::CoinsCollectedOnRun = 1234;
  menus->UpdateCoinDisplay();
  EXPECT_NE(TextQuad(Quads(), "1,234"), nullptr) << "the heads-up display shows the coins";
  GameData::GameState = GameState::Playing;  // as the run sets it; this scene has no run
  PlayerData::SetCompletedTutorial(true);    // home shows only past the tutorial
  ASSERT_TRUE(ClickText("II"));
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuPause);
  StepFrames(40);  // the pause menu's blocks slide in
  ASSERT_TRUE(ClickText("Home"));
  StepFrames(2);
  ASSERT_TRUE(ClickText("Yes")) << "home asks first";
  StepFrames(40);  // and slides the blocks out before it acts
  // The size is checked along with the top, since home must also leave no menu stacked under the
  // main one.
  EXPECT_EQ(menus->Stack().size(), 1u);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
}

TEST_F(MenuSceneContentTest, TheSharedDarkBackdropLiesBehindTheScreenThatAsksForIt) {
  NMenuManager::Manager->DisplaySettingsMenu();
  StepFrames(30);
  const auto quads = Quads();
  // Gives the index of the first quad whose widget sits directly under an object of that name, or
  // -1 when there is none. A lower index is drawn earlier and so lies further back.
  const auto drawnAt = [&](const std::string& parent) {
    for (std::size_t i = 0; i < quads.size(); ++i) {
      const engine::Transform* up =
          quads[i].widget != nullptr ? quads[i].widget->transform().parent() : nullptr;
      if (up != nullptr && up->gameObject().name() == parent)
        return static_cast<int>(i);
    }
    return -1;
  };
  const int shade = drawnAt("ShadowBackground");
  const int screen = drawnAt("Holder");
  // Without these two checks a missing backdrop would pass: -1 is less than any index found for
  // the screen.
  ASSERT_GE(shade, 0);
  ASSERT_GE(screen, 0);
  EXPECT_LT(shade, screen);
}

TEST_F(MenuSceneContentTest, AMessageBoxShowsOverTheMenusAndItsButtonAnswers) {
  // Turns true on a NO alone, so a box that closed with another response would fail the test.
  bool answered = false;
  TWMsgBox::Show("Quit", "Leave the game?", TWMsgBoxType::YES_NO,
                 [&](TWMsgBoxResponse r) { answered = r == TWMsgBoxResponse::NO; });
  StepFrames(30);
  // The title was given as "Quit" and is drawn in capitals, so the search is for the capitals.
  ASSERT_NE(TextQuad(Quads(), "QUIT"), nullptr);
  ASSERT_TRUE(ClickText("No"));
  EXPECT_TRUE(answered);
  StepFrames(1);
  EXPECT_EQ(TextQuad(Quads(), "QUIT"), nullptr);
}

}  // namespace

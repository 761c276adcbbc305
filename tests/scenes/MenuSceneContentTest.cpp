#include "scenes/menus/MenuSceneContent.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "menus/NMenuManager.h"
#include "platform/display/WidgetLayer.h"
#include "platform/input/Input.h"
#include "platform/ui/ButtonEventHandler.h"
#include "progress/GameData.h"
#include "progress/PlayerData.h"
#include "scenes/GameScenes.h"
#include "services/popups/TWMsgBox.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::display::WidgetLayer;
using engine::display::WidgetQuad;

class MenuSceneContentTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterScene("Menus", &scenes::BuildMenus);
    LoadScene("Menus");
    StepFrames(2);
  }

  static std::vector<WidgetQuad> Quads() { return WidgetLayer::Collect(640, 960); }

  static const WidgetQuad* TextQuad(const std::vector<WidgetQuad>& quads, const std::string& text) {
    const auto found = std::find_if(quads.begin(), quads.end(), [&](const WidgetQuad& q) {
      return q.kind == engine::display::WidgetKind::Text && q.text == text;
    });
    return found == quads.end() ? nullptr : &*found;
  }

  // Clicks the button under the centre of a shown text.
  static bool ClickText(const std::string& text) {
    const auto quads = Quads();
    const WidgetQuad* label = TextQuad(quads, text);
    if (label == nullptr)
      return false;
    const engine::Vector2 centre{label->rect.x + label->rect.width * 0.5f,
                                 label->rect.y + label->rect.height * 0.5f};
    auto* button = WidgetLayer::ButtonAt(quads, centre);
    if (button == nullptr)
      return false;
    button->Click();
    return true;
  }
};

TEST_F(MenuSceneContentTest, TheMainMenuIsOnScreenInsideTheDesignScreen) {
  ASSERT_NE(NMenuManager::Manager, nullptr);
  const auto stack = NMenuManager::Manager->Stack();
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack[0], NMenuManager::Manager->m_MenuMain2);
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
    EXPECT_GE(q.rect.x, -1.0f);
    EXPECT_LE(q.rect.x + q.rect.width, 641.0f);
    EXPECT_GE(q.rect.y, -1.0f);
    EXPECT_LE(q.rect.y + q.rect.height, 961.0f);
  }
}

TEST_F(MenuSceneContentTest, TheButtonsLeadThroughTheStack) {
  NMenuManager* menus = NMenuManager::Manager;
  ASSERT_TRUE(ClickText("Shop"));
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuShop);
  ASSERT_TRUE(ClickText("Back"));
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);

  ASSERT_TRUE(ClickText("Tap To Play"));
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuPlay);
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
  EXPECT_EQ(menus->Stack().size(), 1u);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
}

TEST_F(MenuSceneContentTest, AMessageBoxShowsOverTheMenusAndItsButtonAnswers) {
  bool answered = false;
  TWMsgBox::Show("Quit", "Leave the game?", TWMsgBoxType::YES_NO,
                 [&](TWMsgBoxResponse r) { answered = r == TWMsgBoxResponse::NO; });
  StepFrames(30);
  ASSERT_NE(TextQuad(Quads(), "QUIT"), nullptr);
  ASSERT_TRUE(ClickText("No"));
  EXPECT_TRUE(answered);
  StepFrames(1);
  EXPECT_EQ(TextQuad(Quads(), "QUIT"), nullptr);
}

}  // namespace

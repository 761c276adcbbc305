// The older toolkit's gift panel and offers screen, as the scene builds them.
#include <gtest/gtest.h>

#include "menus/NMenuManager.h"
#include "menus/legacy/MenuFreeGemsInfoPanel.h"
#include "menus/legacy/MenuGetJar.h"
#include "platform/core/Object.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/menus/MenuSceneContent.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/WidgetClicks.h"

namespace {

using engine::testing::ClickText;
using engine::testing::ScreenQuads;
using engine::testing::TextQuad;

// Builds just the menus as a scene and checks two older panels by pushing them on the menu
// manager's stack, stepping frames and clicking their texts. Balances are set before Load, which
// starts the scene and looks up the manager and both panels. The pointers belong to the scene
// loaded last, so a restart has to go through Load again. Presses made during a panel's animation
// are expected to do nothing.
class LegacyMenusTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Only registered here, not loaded, so that a test can still write the profile first.
    RegisterScene("Menus", &scenes::BuildMenus);
  }

  void Load() {
    LoadScene("Menus");
    StepFrames(2);
    menus = NMenuManager::Manager;
    ASSERT_NE(menus, nullptr);
    gift = engine::Object::FindObjectOfType<MenuFreeGemsInfoPanel>();
    jar = engine::Object::FindObjectOfType<MenuGetJar>();
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(jar, nullptr);
  }

  NMenuManager* menus = nullptr;
  MenuFreeGemsInfoPanel* gift = nullptr;
  MenuGetJar* jar = nullptr;
};

TEST_F(LegacyMenusTest, TheGiftIsFiveGemsOncePerProfileAndAPressWhileItGrowsIsIgnored) {
  PlayerData::SetGems(3);
  Load();
  menus->PushMenu(gift);
  StepFrames(10);
  // The click finds the button 10 frames into the growth and is dropped; after 45 more the same
  // click pays, 3 + 5 = 8.
  ASSERT_TRUE(ClickText("Get 5 Gems"));  // still growing in: nothing
  EXPECT_EQ(PlayerData::Gems(), 3);
  StepFrames(45);
  ASSERT_TRUE(ClickText("Get 5 Gems"));
  EXPECT_EQ(PlayerData::Gems(), 8);
  // The saved balance and the one the shops spend from are separate values, and the gift has to
  // raise both.
  EXPECT_EQ(GameData::GemsToSpend, 8);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MenuFreeGemsInfoPanel::kAwardedKey), 1);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2) << "the panel closed";

  // Open again, in this run and after a new start of the scene: nothing more.
  for (int start = 0; start < 2; ++start) {
    // The second round loads the scene anew, so the panel is a new object and only the saved award
    // flag can stop another payment.
    if (start == 1)
      Load();
    menus->PushMenu(gift);
    StepFrames(60);
    ASSERT_TRUE(ClickText("Get 5 Gems"));
    EXPECT_EQ(PlayerData::Gems(), 8) << start;
    EXPECT_EQ(menus->TopMenu(), gift) << "the panel stays open";
    // An unpaid press does not close the panel, so the test takes it off the stack itself before
    // the next round.
    menus->PopMenu();
  }
}

TEST_F(LegacyMenusTest, TheOffersScreenSlidesInWithTheBalancesAndABackDuringItsSlideOutIsIgnored) {
  PlayerData::SetCoins(1234567);
  PlayerData::SetGems(42);
  Load();
  menus->PushMenu(jar);
  // Checked before a frame is stepped: pushing must put the panel at its start, clear and 100
  // units off, or it would flash in place before sliding.
  EXPECT_FLOAT_EQ(jar->BackgroundSprite->color().a, 0.0f);
  EXPECT_FLOAT_EQ(jar->TopAnchorOffsetObject->transform().localPosition().y, 100.0f);
  StepFrames(30);
  EXPECT_FLOAT_EQ(jar->BackgroundSprite->color().a, 1.0f);
  EXPECT_FLOAT_EQ(jar->TopAnchorOffsetObject->transform().localPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(jar->BottomAnchorOffsetObject->transform().localPosition().y, 0.0f);
  EXPECT_NE(TextQuad(ScreenQuads(), "1,234,567"), nullptr);
  EXPECT_NE(TextQuad(ScreenQuads(), "42"), nullptr);

  ASSERT_TRUE(ClickText("Back"));
  // Called directly while the first Back is still sliding out; the pop comes at the slide's end
  // and must happen once.
  jar->OnBackButtonPressed();  // during the slide-out: ignored
  StepFrames(30);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2) << "popped once";
  EXPECT_EQ(menus->Stack().size(), 1u);
  EXPECT_FALSE(engine().HasQuit()) << "a second pop would have emptied the stack";
  EXPECT_FLOAT_EQ(jar->TopAnchorOffsetObject->transform().localPosition().y, 100.0f)
      << "hidden, it is back at its start";
  EXPECT_FLOAT_EQ(jar->BackgroundSprite->color().a, 0.0f);
}

}  // namespace

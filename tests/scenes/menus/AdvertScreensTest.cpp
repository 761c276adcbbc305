// The game scene with the advertising stand-in as the game runs it: the banner is up
// on the main menu and away during a run, and a rewarded video asked for from the
// menus is drawn over the game and pays.
#include <gtest/gtest.h>

#include "menuservices/ads/Ads.h"
#include "menuservices/ads/Banner.h"
#include "menuservices/consent/AdMobConsent.h"
#include "menuservices/consent/GDPRPopUp.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Console.h"
#include "run/PauseController.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"
#include "tests/scenes/menus/GameSceneMenus.h"

namespace {

using engine::ads::AdFormat;
using Network = engine::ads::ScriptedAdNetwork;

class AdvertScreensTest : public menus_testing::GameSceneMenus {
 protected:
  void SetUp() override {
    GameSceneMenus::SetUp();
    Ads::OnLoad();  // the boot scene's start-up
    Load();
    StepFrames(menus_testing::kSlideFrames);
  }
  static bool OverlayPart(const char* name) {
    engine::GameObject* overlay = engine::GameObject::Find("AdOverlay");
    if (overlay == nullptr)
      return false;
    for (int i = 0; i < overlay->transform().childCount(); ++i) {
      engine::GameObject& child = overlay->transform().GetChild(i)->gameObject();
      if (child.name() == name)
        return child.activeSelf();
    }
    return false;
  }
};

TEST_F(AdvertScreensTest, TheBannerIsUpOnTheMainMenuAndAwayDuringARun) {
  EXPECT_NE(Network::VisibleBanner(), nullptr);
  EXPECT_TRUE(OverlayPart("Banner"));
  menus->PlayGame();
  StepFrames(menus_testing::kSlideFrames);
  EXPECT_EQ(Network::VisibleBanner(), nullptr);
  EXPECT_FALSE(OverlayPart("Banner"));
}

TEST_F(AdvertScreensTest, ARewardedVideoFromTheMenusIsDrawnPausesAndPays) {
  std::vector<bool> answers;
  NMenuManager::AttemptShowVideo([&](bool watched) { answers.push_back(watched); });
  StepFrames(2);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  TWMsgBox::_Instance->ButtonYes_OnClick();
  StepFrames(2);
  EXPECT_TRUE(Network::Showing(AdFormat::RewardedVideo));
  EXPECT_TRUE(OverlayPart("FullScreen"));
  EXPECT_TRUE(PauseController::paused());
  StepFrames(static_cast<int>(Network::kAutoFillShowSeconds * 60.0f) + 3);
  EXPECT_FALSE(OverlayPart("FullScreen"));
  EXPECT_FALSE(PauseController::paused());
  EXPECT_EQ(answers, std::vector<bool>{true});
}

// The network's reward (the stand-in's "coins") is not what the game pays: the log says
// what the player was given.
TEST_F(AdvertScreensTest, TheFreeGemVideoLogsTheGemItGave) {
  engine::ConsoleCapture log;
  const int gems = GameData::GemsToSpend;
  menus->ShowCoinGemsRewardVideo(NMenuManager::gem);
  StepFrames(2);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  TWMsgBox::_Instance->ButtonYes_OnClick();
  StepFrames(static_cast<int>(Network::kAutoFillShowSeconds * 60.0f) + 5);
  EXPECT_EQ(GameData::GemsToSpend, gems + 1);
  EXPECT_TRUE(log.Contains("Reward user: gems - 1"));
  EXPECT_FALSE(log.Contains("Reward user: coins")) << "no line says coins were given";
}

TEST_F(AdvertScreensTest, TheConsentQuestionOpensFromTheMenusAndTakesTheAnswer) {
  EXPECT_FALSE(PopUps::GDPRPopUp::IsOpen);
  AdMobConsent::ShowConsentForm();  // the options' consent button
  StepFrames(3);
  ASSERT_TRUE(PopUps::GDPRPopUp::IsOpen);
  auto* popup = engine::Object::FindObjectOfType<PopUps::GDPRPopUp>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->raycastBlock.Get()->activeSelf());
  engine::ui::ButtonEventHandler* yes = nullptr;
  for (int i = 0; i < popup->transform().childCount(); ++i) {
    engine::GameObject& child = popup->transform().GetChild(i)->gameObject();
    if (child.name() == "Yes")
      yes = child.GetComponent<engine::ui::ButtonEventHandler>();
  }
  ASSERT_NE(yes, nullptr);
  yes->Click();
  StepFrames(3);
  EXPECT_FALSE(PopUps::GDPRPopUp::IsOpen);
  EXPECT_TRUE(AdMobConsent::DoesHaveConsent());
  EXPECT_TRUE(AdMobConsent::Consent());
}

}  // namespace

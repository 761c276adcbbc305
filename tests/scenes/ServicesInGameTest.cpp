// The platform services as the running game scene starts and reaches them: the profile
// is saved when the game goes away, the reminders are cleared on every return, the
// house-advert block stands in for a missing interstitial after a declined revive, the
// menus that ask for it muffle the sound, and the consent question follows a run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "menus/NMenuManager.h"
#include "menus/widgets/FrameRateCounter.h"
#include "menuservices/consent/AdMobConsent.h"
#include "menuservices/consent/GDPRPopUp.h"
#include "menuservices/houseads/TWHouseAdManager.h"
#include "menuservices/notifications/NotificationsManager.h"
#include "menuservices/startup/PluginInitializer.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/core/GameObject.h"
#include "platform/display/InputMapping.h"
#include "platform/display/ScreenLayout.h"
#include "platform/graphics/Texture.h"
#include "platform/native/NativePlugin.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/keystore/PluginInterface.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/scenes/menus/GameSceneMenus.h"
#include "tests/support/FakeHttpTransport.h"

namespace {

// Leaves the call to Load() to each test, because several must first set up what the scene meets
// as it starts: a profile on disk, the advert network's mode, a held web answer or the kind of
// build.
class ServicesInGameTest : public menus_testing::GameSceneMenus {
 protected:
  void SetUp() override {
    GameSceneMenus::SetUp();
    WithoutNetwork();
  }
  // Counts over the whole call record, adding 1 for each call whose method matches. The total only
  // grows while the record is kept, so a test takes a count beforehand and compares against it.
  static int Clears() {
    int count = 0;
    for (const auto& call : engine::NativePlugin::Calls())
      count += call.method == "clearNotifications";
    return count;
  }
};

TEST_F(ServicesInGameTest, LosingTheWindowsFocusSavesTheProfileSoAKillKeepsIt) {
  engine::testing::DiskProfile profile;
  Load();
  ASSERT_TRUE(PluginInitializer::InstanceExists()) << "the scene starts the services";
  PlayerData::SetCoins(4321);  // written, not flushed
  // The event is built by hand and passed through InputMapping, so the test covers the path from a
  // window event to the save and not just the save itself.
  engine::display::ScreenLayout layout;
  engine::display::InputMapping window(layout);
  engine::display::WindowEvent lost;
  lost.kind = engine::display::WindowEventKind::FocusLost;
  window.Handle(lost);  // the player switched to another window
  KillAndRestart(profile);
  EXPECT_EQ(PlayerData::Coins(), 4321);
}

TEST_F(ServicesInGameTest, TheRemindersAreClearedAtTheStartAndOnEveryReturn) {
  Load();
  ASSERT_TRUE(NotificationsManager::InstanceExists());
  EXPECT_FALSE(NotificationsManager::Instance()->notificationDictionary.empty());
  const int atStart = Clears();
  EXPECT_GE(atStart, 1);
  // A pause and a return together must add exactly one clear. With 1 counted at the start the
  // total has to be 2; a clear on both changes would make it 3.
  engine().SetPaused(true);
  engine().SetPaused(false);
  EXPECT_EQ(Clears(), atStart + 1);
}

TEST_F(ServicesInGameTest, ADeclinedReviveWithoutAnInterstitialShowsTheHouseAdvertBlock) {
  engine::testing::TempFolder folder;
  // The network answers nothing, so no interstitial is loaded.
  engine::ads::ScriptedAdNetwork::SetMode(engine::ads::ScriptedAdNetwork::Mode::Scripted);
  Load();
  TWHouseAdManager* houseAds = TWHouseAdManager::Instance();
  // Declares one slot and then puts its picture into the cache folder by hand, so the block has an
  // advert to show although nothing can be downloaded.
  ASSERT_TRUE(houseAds->ParseJsonFile(R"({"slots":[{"slotid":"DeathScreen","updatetime":1}]})"));
  const std::string path = TWHouseAdManager::cachedAdvertPath("DeathScreen_1.png");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const auto png = engine::Texture(4, 4).EncodeToPNG();
  // The stream is a temporary, closed at the end of this statement, so the whole picture is on
  // disk before the game looks for it. Binary mode keeps the PNG's bytes unchanged.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  engine::GameObject* block = engine::GameObject::Find("HouseAdBlock");
  ASSERT_EQ(block, nullptr) << "hidden until revealed";

  menus->PlayGame();
  StepFrames(1);
  MenuResurrection* offer = menus->m_MenuResurrection;
  // Replaced with a callback that does nothing, so declining the offer does not lead on to the
  // death menu. It can be set only after Load(), once the menu exists.
  offer->SendPlayerToDeathMenu = [] {};
  menus->OpenResurrectionMenu();
  StepFrames(1);
  offer->BackButtonOnClick();
  StepFrames(4);  // the advert step finds no interstitial loaded
  // Looked up again by name, because the earlier search gave null while the block was hidden.
  block = engine::GameObject::Find("HouseAdBlock");
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->activeInHierarchy());
}

TEST_F(ServicesInGameTest, TheMenusThatAskForItMuffleMusicAndEffects) {
  Load();
  // Active() is compared with this very filter, so another filter being switched on would not
  // pass. It must be null both before the settings menu opens and after it is popped.
  const engine::AudioLowPassFilter* filter = menus->lowPassFilter.Get();
  ASSERT_NE(filter, nullptr) << "on the camera that hears the game";
  EXPECT_EQ(engine::AudioLowPassFilter::Active(), nullptr);
  menus->DisplaySettingsMenu();
  EXPECT_EQ(engine::AudioLowPassFilter::Active(), filter);
  menus->PopMenu();
  EXPECT_EQ(engine::AudioLowPassFilter::Active(), nullptr);
}

TEST_F(ServicesInGameTest, TheConsentQuestionFollowsARunWhenTheStatusWasLearnedDuringIt) {
  // The key is set before EndpointAddress() is called, so the scripted answer is filed under the
  // same address that the game will ask for.
  PluginInterface::SetKey("AdMob/ConsentServer", "https://consent.test");
  web->Script(engine::HttpMethod::Get, TWPlugins::AdMobConsent::EndpointAddress(),
              testsupport::FakeHttpTransport::Ok(R"({"is_request_in_eea_or_unknown":true})"));
  // Holding has to start before Load(), or the answer could arrive in time for the main menu's own
  // check and the late case would not be tested.
  web->SetHolding(true);  // the answer comes late
  Load();
  StepFrames(60);  // the main menu's check has run: the status was not known then
  ASSERT_FALSE(PopUps::GDPRPopUp::IsOpen);
  web->SetHolding(false);
  // At least one released answer proves that the request was made and was waiting. With none, the
  // checks below would say nothing about a late status.
  ASSERT_GE(web->Release(), 1);  // learned while the run went on
  StepFrames(10);
  ASSERT_TRUE(TWPlugins::AdMobConsent::inEU());
  EXPECT_FALSE(PopUps::GDPRPopUp::IsOpen) << "the answer itself asks nothing";
  // No run was played here, so the flag is set by hand before the death screen is shown.
  GameData::JustRun = true;
  menus->OnDeathMenuShow(false);
  StepFrames(1);
  EXPECT_TRUE(PopUps::GDPRPopUp::IsOpen) << "asked by the death screen";
}

struct BuildCase {
  const char* name;
  bool debug;
};

// Runs the same body for both builds. Most checks compare with the debug flag itself, so the
// release case proves that the notice and the counter are absent.
class BuildNoticeTest : public ServicesInGameTest,
                        public ::testing::WithParamInterface<BuildCase> {};

TEST_P(BuildNoticeTest, OnlyADevelopmentBuildSaysSoAndCountsItsFrames) {
  // Set before Load(), since the scene's start is what shows the notice and creates the counter.
  engine::Application::SetDebugBuild(GetParam().debug);
  Load();
  StepFrames(40);
  EXPECT_EQ(TWMsgBox::IsShowingDialog(), GetParam().debug);
  // The box object must exist in both builds; the flag decides whether it is showing a dialog.
  const TWMsgBox* box = engine::Object::FindObjectOfType<TWMsgBox>();
  ASSERT_NE(box, nullptr);
  if (GetParam().debug) {
    EXPECT_EQ(box->TitleLabel.Get()->text(), "DEBUG MODE!");
  }
  const auto* counter = engine::Object::FindObjectOfType<FrameRateCounter>();
  ASSERT_EQ(counter != nullptr, GetParam().debug);
  if (counter != nullptr) {
    EXPECT_EQ(counter->label.Get()->text(), "60 FPS");
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, BuildNoticeTest,
                         ::testing::Values(BuildCase{"Release", false}, BuildCase{"Debug", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

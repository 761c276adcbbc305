// The advert pop-ups as the running game scene shows them: a video asked for with none
// loaded brings up the no-video notice, which holds input until it closes and retries
// the same request; the interstitial hand-over freezes the game and hands over to the
// house-advert list; the rate questions lead to the store's rating page.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "menus/MenuMain2.h"
#include "menus/NMenuManager.h"
#include "menuservices/adpopups/InterstitialActivator.h"
#include "menuservices/houseads/HouseAdsScrollPopUp.h"
#include "menuservices/houseads/TWHouseAdManager.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/Texture.h"
#include "platform/native/NativePlugin.h"
#include "platform/ui/ModalLayer.h"
#include "runmenus/MenuPlay.h"
#include "services/popups/Activators.h"
#include "services/popups/BackKey.h"
#include "shared/progress/GameData.h"
#include "tests/scenes/menus/GameSceneMenus.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WidgetClicks.h"

namespace {

using engine::ads::AdFormat;
using Network = engine::ads::ScriptedAdNetwork;

// Shared ground for the pop-up tests. SetUp does not load the scene; each test calls Load()
// itself, so it can put files such as the house advert in place first. The pop-ups are then
// checked by object name and by which modal layer is on top.
class AdPopUpsInGameTest : public menus_testing::GameSceneMenus {
 protected:
  void SetUp() override {
    GameSceneMenus::SetUp();
    WithoutNetwork();
    // The network answers only when the test says, so no video is loaded.
    Network::SetMode(Network::Mode::Scripted);
  }

  // The pop-up's object is up (it is built closed and inactive).
  static bool IsUp(const char* name) {
    // A name that finds nothing counts as not up, the same as an object that is inactive or sits
    // under an inactive parent.
    const engine::GameObject* go = engine::GameObject::Find(name);
    return go != nullptr && go->activeInHierarchy();
  }
  // Only the topmost modal layer counts: a pop-up that is showing underneath another layer does
  // not hold input by this test.
  static bool HoldsInput(const char* name) {
    const engine::ui::ModalLayer* top = engine::ui::ModalLayer::Top();
    return top != nullptr && top->gameObject().name() == name;
  }
  // The main menu's card reward asks for a video at once.
  void AskForTheCardVideo() {
    // Calls the button's handler directly, then steps three frames so that what the request opens
    // is up before the caller looks.
    menus->m_MenuMain2->MysteryCardOnClick();
    StepFrames(3);
  }
  // A cached image advert in the feed's slot the house-advert views show.
  void HouseImageAdvert() {
    ASSERT_TRUE(TWHouseAdManager::Instance()->ParseJsonFile(
        R"({"slots":[{"slotid":"DeathScreen","updatetime":1}]})"));
    // The file name has to agree with the feed above: slot id DeathScreen and update time 1 give
    // DeathScreen_1.png.
    const std::string path = TWHouseAdManager::cachedAdvertPath("DeathScreen_1.png");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const auto png = engine::Texture(8, 4).EncodeToPNG();
    // The stream is a temporary, so it is flushed and closed when this statement ends and the
    // whole image is on disk before the scene loads. Binary mode keeps the PNG bytes from being
    // altered as line ends.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  static bool Frozen() { return engine::Time::timeScale() == 0.0f; }

  engine::testing::TempFolder folder;
};

// One way to close the notice. The member is a plain function pointer, so the lambdas given for it
// can capture nothing.
struct ClosingCase {
  const char* name;
  void (*close)();
};
// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const ClosingCase& c, std::ostream* os) {
  *os << c.name;
}

class NoVideoNoticeClosing : public AdPopUpsInGameTest,
                             public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(NoVideoNoticeClosing, HoldsInputWhileUpAndClosesBackToTheMenuWithNoReward) {
  Load();
  StepFrames(menus_testing::kSlideFrames);
  ASSERT_EQ(menus->TopMenu(), menus->m_MenuMain2);
  // Taken before the notice opens, so the null result for the same button below is the notice's
  // doing and not a button that was never there.
  ASSERT_NE(engine::testing::ButtonOverText("Tap To Play"), nullptr);

  AskForTheCardVideo();
  ASSERT_TRUE(IsUp("NoVideoAdPopUp")) << "the tap on the video opens the notice";
  EXPECT_TRUE(HoldsInput("NoVideoAdPopUp"));
  EXPECT_EQ(engine::testing::ButtonOverText("Tap To Play"), nullptr) << "the menu is held";

  GetParam().close();
  StepFrames(3);
  EXPECT_FALSE(IsUp("NoVideoAdPopUp"));
  EXPECT_EQ(engine::ui::ModalLayer::Top(), nullptr);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2) << "the back key reached no menu";
  // Closing the notice is not watching a video, so no card may be owed afterwards.
  EXPECT_EQ(PlayerData::OwedMysteryCards(), 0);
  EXPECT_NE(engine::testing::ButtonOverText("Tap To Play"), nullptr) << "the menu answers again";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NoVideoNoticeClosing,
    ::testing::Values(ClosingCase{"CloseButton",
                                  [] { ASSERT_TRUE(engine::testing::ClickText("Close")); }},
                      ClosingCase{"BackKey", [] { ASSERT_TRUE(BackKey::Dispatch(false)); }}),
    [](const auto& p) { return std::string(p.param.name); });

// Three tries at one request: the first tap and the first retry find no video, and the second
// retry runs after one is filled. Nothing asks for the card again, so the card menu at the end
// shows that the notice kept the original request.
TEST_F(AdPopUpsInGameTest, TheNoticesRetryStaysWithoutAVideoAndPaysTheSameRequestOnceOneLoads) {
  Load();
  StepFrames(menus_testing::kSlideFrames);
  AskForTheCardVideo();
  ASSERT_TRUE(IsUp("NoVideoAdPopUp"));

  ASSERT_TRUE(engine::testing::ClickText("Retry"));
  StepFrames(3);
  EXPECT_TRUE(IsUp("NoVideoAdPopUp")) << "still no video: the notice stays";
  EXPECT_TRUE(HoldsInput("NoVideoAdPopUp"));

  ASSERT_TRUE(Network::Fill(AdFormat::RewardedVideo));
  ASSERT_TRUE(engine::testing::ClickText("Retry"));
  StepFrames(3);
  EXPECT_FALSE(IsUp("NoVideoAdPopUp"));
  ASSERT_TRUE(Network::Showing(AdFormat::RewardedVideo));
  ASSERT_TRUE(Network::WatchToEnd(AdFormat::RewardedVideo));
  StepFrames(3);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMysteryCard) << "the card the first tap asked for";
}

TEST_F(AdPopUpsInGameTest, AskedForInARunTheNoticeHoldsTheRunUntilItCloses) {
  Load();
  StepFrames(menus_testing::kSlideFrames);
  menus->PlayGame();
  // Gives the run up to 1200 frames to cover a distance of 30 and fails if it does not get there.
  ASSERT_TRUE(StepUntil([] { return GameData::DistanceThisRun >= 30; }, 60 * 20));
  ASSERT_EQ(GameData::GameState, GameState::Playing);
  menus->m_MenuPlay->BoostButtonOnClick();  // the free boost's video
  StepFrames(3);
  ASSERT_TRUE(IsUp("NoVideoAdPopUp"));
  // The baseline for both halves: the distance must equal it after 600 frames under the notice,
  // then pass it within 300 frames of the close.
  const float distance = GameData::DistanceThisRun;
  StepFrames(60 * 10);  // long enough for a car no one steers to crash
  EXPECT_EQ(GameData::GameState, GameState::Playing);
  EXPECT_EQ(GameData::DistanceThisRun, distance) << "the run waits for the notice";

  ASSERT_TRUE(engine::testing::ClickText("Close"));
  EXPECT_TRUE(StepUntil([&] { return GameData::DistanceThisRun > distance; }, 60 * 5))
      << "and goes on once it is closed";
}

TEST_F(AdPopUpsInGameTest, TheHandOverFreezesTheGameThenTheHouseAdvertListTakesTheBackKey) {
  // Before Load(), so the feed and its image are already there when the scene starts.
  HouseImageAdvert();
  Load();
  StepFrames(menus_testing::kSlideFrames);
  Activators::InterstitialActivator::shown = 1;  // a slot of the house adverts
  Activators::InterstitialActivator::Activate();
  // No frame is stepped between Activate() and these checks, so they see the hand-over itself
  // before the list comes up.
  EXPECT_TRUE(IsUp("InterstitialLoadingPopUp"));
  EXPECT_TRUE(Frozen());
  // True means the key was used up, yet the next line finds the screen still up: the press is
  // swallowed and closes nothing.
  EXPECT_TRUE(BackKey::Dispatch(false)) << "held while the screen hands over";
  EXPECT_TRUE(IsUp("InterstitialLoadingPopUp"));

  StepFrames(3);
  ASSERT_TRUE(IsUp("HouseAdsScrollPopUp"));
  EXPECT_TRUE(HoldsInput("HouseAdsScrollPopUp"));
  const auto* list = engine::Object::FindObjectOfType<TWPlugins::HouseAdsScrollPopUp>();
  ASSERT_NE(list, nullptr);
  // Only one advert was cached, yet the list must still hold its minimum number of entries.
  EXPECT_EQ(list->listingsParent()->childCount(), TWPlugins::HouseAdsScrollPopUp::minListings);
  EXPECT_TRUE(Frozen());

  // One press has to clear both the list and the hand-over screen beneath it, and set time running
  // again.
  ASSERT_TRUE(BackKey::Dispatch(false));
  StepFrames(3);
  EXPECT_FALSE(IsUp("HouseAdsScrollPopUp"));
  EXPECT_FALSE(IsUp("InterstitialLoadingPopUp")) << "the screen goes with the list";
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(engine::ui::ModalLayer::Top(), nullptr);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
}

// The same hand-over with no advert cached: no list takes over, so the game stays frozen until the
// player closes the screen.
TEST_F(AdPopUpsInGameTest, WithoutHouseAdvertsTheHandOverStaysUntilItsCloseButton) {
  Load();
  StepFrames(menus_testing::kSlideFrames);
  Activators::InterstitialActivator::shown = 1;
  Activators::InterstitialActivator::Activate();
  StepFrames(3);
  EXPECT_TRUE(IsUp("InterstitialLoadingPopUp"));
  EXPECT_FALSE(IsUp("HouseAdsScrollPopUp"));
  EXPECT_TRUE(Frozen());

  ASSERT_TRUE(engine::testing::ClickText("Close"));
  StepFrames(3);
  EXPECT_FALSE(IsUp("InterstitialLoadingPopUp"));
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(engine::ui::ModalLayer::Top(), nullptr);
}

// The labels to click, in order, through the questions, and whether that path should end at the
// store. For example, "Yes" then "Rate" opens it, while "No" ends after one click.
struct RateCase {
  const char* name;
  std::vector<const char*> clicks;
  bool storeOpened;
};
void PrintTo(const RateCase& c, std::ostream* os) {
  *os << c.name;
}

class RateQuestions : public AdPopUpsInGameTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateQuestions, EveryAnswerRecordsTheQuestionAsAskedAndOnlyRateOpensTheStore) {
  Load();
  StepFrames(menus_testing::kSlideFrames);
  Activators::RateMeActivator::Activate();
  StepFrames(3);
  ASSERT_TRUE(IsUp("EnjoyGamePopUp"));
  for (const char* click : GetParam().clicks) {
    ASSERT_TRUE(engine::testing::ClickText(click)) << click;
    // Lets the answer take effect, so the next question's buttons are up before the next label is
    // looked for.
    StepFrames(3);
  }
  EXPECT_FALSE(IsUp("EnjoyGamePopUp"));
  EXPECT_FALSE(IsUp("RateGamePopUp"));
  EXPECT_EQ(engine::ui::ModalLayer::Top(), nullptr);
  EXPECT_TRUE(Activators::RateMeActivator::RateMeShown());
  int opened = 0;
  // Each matching call adds one, so the check below fails on a second opening as well as on a
  // missing one.
  for (const auto& call : engine::NativePlugin::Calls())
    opened += call.method == "openStoreToRate";
  EXPECT_EQ(opened, GetParam().storeOpened ? 1 : 0);
}

// The names become part of the test names, so they keep to letters and digits.
INSTANTIATE_TEST_SUITE_P(Answers, RateQuestions,
                         ::testing::Values(RateCase{"NotEnjoying", {"No"}, false},
                                           RateCase{"EnjoyingNotNow", {"Yes", "Not Now"}, false},
                                           RateCase{"EnjoyingRate", {"Yes", "Rate"}, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

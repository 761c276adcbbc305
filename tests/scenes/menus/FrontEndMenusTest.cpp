// The front end in the game scene as the window shows it: the first run, the main
// menu's loading bar, slides, mask and quit question, and the settings screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menus/MenuMain2.h"
#include "menus/NMenuManager.h"
#include "menuservices/consent/AdMobConsent.h"
#include "menuservices/consent/GDPRPopUp.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/display/WidgetLayer.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/GameScenes.h"
#include "services/analytics/FireBaseController.h"
#include "services/keystore/PluginInterface.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/CharacterData.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/WingsData.h"
#include "tests/scenes/ScreenRects.h"
#include "tests/scenes/menus/GameSceneMenus.h"
#include "tests/support/WidgetClicks.h"

namespace {

using engine::testing::ButtonOverText;
using engine::testing::ClickText;
using engine::testing::ScreenQuads;
using engine::testing::TextQuad;

using menus_testing::kSlideFrames;

// Drives the game scene's menus frame by frame and reads the outcome from the drawn quads, the
// menu stack and the saved profile. The fixture sets nothing up beyond its base: a test changes
// the profile, device or web answers first, then calls Load, because the scene reads them as it
// starts. Tests that need the main menu's buttons first step past the loading bar, which takes 360
// frames, six seconds at 60 frames a second. Clicks take effect over later frames, so checks are
// separated by stepped slides.
constexpr int kLoadingFrames = 6 * 60;

class FrontEndMenusTest : public menus_testing::GameSceneMenus {
 protected:
  // Steps 360 + 30 = 390 frames: the bar has to fill before the buttons begin their slide, so the
  // slide's frames are added on top.
  void LoadPastTheLoadingBar() {
    Load();
    StepFrames(kLoadingFrames + kSlideFrames);
  }

  // True for a drawn text even if it lies partly or wholly past the screen's edge; OnScreen is the
  // stricter check for things that slide.
  static bool Shown(const std::string& text) { return TextQuad(ScreenQuads(), text) != nullptr; }

  // Shown and wholly inside the design screen.
  static bool OnScreen(const std::string& text) {
    // The list stays in a local because q points at one of its quads, whose rectangle is read
    // after the lookup.
    const auto quads = ScreenQuads();
    const auto* q = TextQuad(quads, text);
    return q != nullptr && q->rect.x >= 0.0f && q->rect.x + q->rect.width <= 640.0f &&
           q->rect.y >= 0.0f && q->rect.y + q->rect.height <= 960.0f;
  }

  // The tap is only queued on the input device; the menus hear it in the frame stepped here.
  void PressBack() {
    engine::Input::Device().TapKey(engine::KeyCode::Escape);
    StepFrames(1);
  }
};

TEST_F(FrontEndMenusTest, AFreshProfileGetsItsFirstCarAndWingsThenATapOnTheMainMenuStartsARun) {
  // Guards the precondition: on a profile already marked as played, the values below would prove
  // nothing about the first run.
  ASSERT_FALSE(PlayerData::PlayedBefore());
  Load();
  EXPECT_TRUE(PlayerData::PlayedBefore());
  EXPECT_EQ(PlayerData::CharacterSelected(), 0);
  EXPECT_EQ(PlayerData::BikeSelected(), 4);
  EXPECT_EQ(PlayerData::GliderSelected(), 4) << "the glider flies the first wings too";
  EXPECT_TRUE(CharacterData::GetDataForID(0)->IsUnlocked());
  EXPECT_TRUE(WingsData::GetDataForID(4)->IsUnlocked());
  ASSERT_EQ(menus->Stack().size(), 1u);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
  EXPECT_FALSE(menus->m_MenuMain->IsPanelShowing());
  EXPECT_EQ(PlayerData::ShownMonthlyPopup(), 1) << "what's new is marked as seen";
  EXPECT_FALSE(menus->m_MonthlyPopup->IsPanelShowing()) << "but only its button opens it";

  // The loading bar first; the buttons come in when it is full.
  EXPECT_TRUE(OnScreen("Loading..."));
  // OnScreen rather than Shown: the text may already be drawn while it waits outside the screen
  // for its slide.
  EXPECT_FALSE(OnScreen("Tap To Play"));
  EXPECT_FALSE(Shown("Free Gem"));
  StepFrames(kLoadingFrames / 2);
  // At half the time the bar is three quarters full, so it fills quickly at first and slows
  // towards the end; a linear fill would give 0.5 and fail here.
  EXPECT_NEAR(menus->m_MenuMain2->LoadingBar->clipRect().width, 0.75f, 0.02f);
  StepFrames(kLoadingFrames / 2 + kSlideFrames);
  EXPECT_FALSE(Shown("Loading..."));
  EXPECT_TRUE(OnScreen("Tap To Play"));
  EXPECT_TRUE(OnScreen("Free Gem"));

  ASSERT_TRUE(ClickText("Tap To Play"));
  EXPECT_EQ(GameData::GameState, GameState::Playing);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuPlay);
  EXPECT_FALSE(menus->m_MenuMain2->IsPanelShowing());
}

// What the first-run menu leaves of a profile that has played before.
struct ProfileCase {
  const char* name;
  int car, wings, glider;
};

class PlayedBeforeTest : public FrontEndMenusTest,
                         public ::testing::WithParamInterface<ProfileCase> {};

// The selections are written before Load so that the start finds them. A start that wrongly ran
// the first-run setup would replace 3, 2, 1 with 0, 4, 4 and fail the "other" case.
TEST_P(PlayedBeforeTest, KeepsItsSelectionsAndStillRestsOnTheMainMenu) {
  const ProfileCase& c = GetParam();
  PlayerData::SetPlayedBefore(true);
  PlayerData::SetCharacterSelected(c.car);
  PlayerData::SetBikeSelected(c.wings);
  PlayerData::SetGliderSelected(c.glider);
  Load();
  EXPECT_EQ(PlayerData::CharacterSelected(), c.car);
  EXPECT_EQ(PlayerData::BikeSelected(), c.wings);
  EXPECT_EQ(PlayerData::GliderSelected(), c.glider);
  ASSERT_EQ(menus->Stack().size(), 1u);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
}

// The "defaults" case equals what the first run writes, so its selections can't show an overwrite;
// it covers a played profile that looks like a new one and still has to rest on the main menu.
INSTANTIATE_TEST_SUITE_P(Profiles, PlayedBeforeTest,
                         ::testing::Values(ProfileCase{"other", 3, 2, 1},
                                           ProfileCase{"defaults", 0, 4, 4}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FrontEndMenusTest, TheBackKeyAsksBeforeQuittingAndYesSlidesOutThenQuits) {
  LoadPastTheLoadingBar();
  PressBack();
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  const auto* question = TWMsgBox::_Instance->CurrentMessage();
  ASSERT_NE(question, nullptr);
  // The question names the selected character, which is ID 0 because this profile is fresh and the
  // first run chose it.
  EXPECT_EQ(question->Message, CharacterData::GetDataForID(0)->Name +
                                   " still needs your help!\nAre you sure you want to quit?");
  StepFrames(kSlideFrames);
  ASSERT_TRUE(ClickText("No"));
  StepFrames(kSlideFrames);
  EXPECT_FALSE(engine().HasQuit());
  EXPECT_TRUE(OnScreen("Tap To Play"));

  PressBack();
  StepFrames(kSlideFrames);
  ASSERT_TRUE(ClickText("Yes"));
  // 20 frames are a third of a second, short of the 0.4 s slide, so the quit must still be
  // pending; the 10 after them bring it to half a second, past the slide's end.
  StepFrames(20);
  EXPECT_FALSE(engine().HasQuit()) << "the buttons slide out first";
  EXPECT_FALSE(OnScreen("Tap To Play"));
  StepFrames(10);
  EXPECT_TRUE(engine().HasQuit());
  EXPECT_FALSE(MenuMain::ShownMenuBefore) << "the next start shows the loading bar again";
}

TEST_F(FrontEndMenusTest, ANavigationPressMasksTheMenuSoASecondPressOpensNothingMore) {
  LoadPastTheLoadingBar();
  engine::ui::ButtonEventHandler* settings = ButtonOverText("Settings");
  ASSERT_NE(settings, nullptr);
  settings->Click();
  // ButtonOverText gives the button that a click at the text would reach, so getting anything but
  // Shop shows that the mask is on top.
  EXPECT_NE(ButtonOverText("Shop"), menus->m_MenuMain2->Shop.Get())
      << "the mask lies over the other buttons";
  // Clicking the handler and calling the shop's method directly both go round the hit test, so
  // these two lines check the menu's own refusal and not the mask.
  settings->Click();  // refused while the slide-out runs
  menus->m_MenuMain2->ShopButtonOnClick();
  StepFrames(kSlideFrames);
  // Two entries are the main menu and the settings; a press that got through would have added
  // another.
  ASSERT_EQ(menus->Stack().size(), 2u);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuSettings);

  // ClickText returning true says only that a button was found and clicked; whether the menu acted
  // on it shows in the stack after the next slide.
  ASSERT_TRUE(ClickText("Close"));  // still sliding in: refused
  StepFrames(kSlideFrames);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuSettings);
  ASSERT_TRUE(ClickText("Close"));
  StepFrames(kSlideFrames);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
  StepFrames(kSlideFrames);
  EXPECT_TRUE(OnScreen("Tap To Play")) << "shown again, the menu slides in and drops its mask";
  ASSERT_TRUE(ClickText("Shop"));
  StepFrames(kSlideFrames);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuShop);
}

// The bar is cut off after 60 of its 360 frames. With the 2 hidden frames and one slide, the
// buttons are in by frame 92, about a second and a half after loading.
TEST_F(FrontEndMenusTest, HiddenWhileLoadingTheBarStopsAndTheButtonsStillComeIn) {
  Load();
  StepFrames(60);
  menus->m_MenuMain2->Hide();
  StepFrames(2);
  menus->m_MenuMain2->Show();
  StepFrames(kSlideFrames);
  EXPECT_FALSE(Shown("Loading..."));
  EXPECT_TRUE(OnScreen("Tap To Play")) << "long before the six seconds are over";
}

TEST_F(FrontEndMenusTest, AfterARunTheMainMenuSlidesInAgainWithTapToPlayVisible) {
  LoadPastTheLoadingBar();
  ASSERT_TRUE(ClickText("Tap To Play"));
  StepFrames(kSlideFrames);
  // The run is ended before its display is popped, which uncovers the main menu still lying
  // beneath it on the stack.
  menus->EndGame();
  menus->PopMenu();
  StepFrames(kSlideFrames);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
  EXPECT_FALSE(Shown("Loading...")) << "the loading bar runs once per start";
  const auto quads = ScreenQuads();
  const auto* play = TextQuad(quads, "Tap To Play");
  ASSERT_NE(play, nullptr) << "the slide-out's fade is undone when the menu comes back";
  // Finding the text is not enough, since a half-faded one is drawn too; full alpha shows that the
  // fade was wholly reset.
  EXPECT_FLOAT_EQ(play->color.a, 1.0f);
}

// The car on the street stands whole above the tap-to-play band: the first time the menu
// shows, and after a run has left its view of the street behind.
TEST_F(FrontEndMenusTest, TheMainMenusCarStandsAboveTheBandBeforeAndAfterARun) {
  // Compares the car's lower edge with the highest upper edge among the quads under the splat or
  // the tap-to-play object; y grows upwards on this screen. It runs twice, so `when` tells the two
  // failures apart.
  const auto carClearOfTheBand = [this](const char* when) {
    const engine::Rect car = engine::testing::CarOnScreen();
    EXPECT_TRUE(engine::testing::Inside(car, engine::testing::kScreen)) << when << ": " << car;
    // Starting from zero lets the check after the loop tell a missing band from a low one; without
    // it, a band that wasn't drawn would let the car pass anywhere.
    float bandTop = 0.0f;
    const engine::Transform& band = menus->m_MenuMain2->PaintSplatObject.Get()->transform();
    const engine::Transform& play = menus->m_MenuMain2->TapToPlayObject.Get()->transform();
    for (const engine::display::WidgetQuad& q : ScreenQuads())
      if (q.widget->transform().IsChildOf(band) || q.widget->transform().IsChildOf(play))
        bandTop = std::max(bandTop, q.rect.y + q.rect.height);
    EXPECT_GT(bandTop, 0.0f) << when << ": no band";
    EXPECT_GE(car.y, bandTop) << when << ": the car at " << car << " reaches into the band";
  };
  LoadPastTheLoadingBar();
  carClearOfTheBand("first");
  ASSERT_TRUE(ClickText("Tap To Play"));
  for (int frame = 0; frame < 180; ++frame) {
    // Set again before each of the 180 frames, so that the protection holds through the three
    // seconds even if a frame clears it.
    GameData::IsInvincible = true;  // the run goes on through whatever stands in the lane
    StepFrames(1);
  }
  ASSERT_EQ(GameData::GameState, GameState::Playing);
  PressBack();  // the pause menu, then home
  StepFrames(kSlideFrames);
  ASSERT_TRUE(ClickText("Home"));
  StepFrames(kSlideFrames);
  ASSERT_TRUE(ClickText("Yes"));
  // Two slides' time, 60 frames, lets the question close and the main menu come fully back before
  // the car is measured.
  StepFrames(2 * kSlideFrames);
  ASSERT_EQ(menus->TopMenu(), menus->m_MenuMain2);
  carClearOfTheBand("after a run");
}

TEST_F(FrontEndMenusTest, AEuropeanWithoutAnAnswerIsAskedHalfASecondAfterTheMainMenuStarts) {
  // The services' start asks for the status; the answer that the player is in the EU
  // comes while the main menu starts, and the menu's check asks the question.
  WithoutNetwork();
  // WithoutNetwork has to come first because it fills `web`, and the answer has to be scripted
  // before Load because the request goes out during the start.
  PluginInterface::SetKey("AdMob/ConsentServer", "https://consent.test");
  web->Script(engine::HttpMethod::Get, TWPlugins::AdMobConsent::EndpointAddress(),
              testsupport::FakeHttpTransport::Ok(R"({"is_request_in_eea_or_unknown":true})"));
  Load();
  EXPECT_TRUE(TWPlugins::AdMobConsent::inEU());
  // The EU answer has already arrived here, so the closed question shows that the menu's delayed
  // check opens it and not the answer itself. The 30 frames below are that half second.
  EXPECT_FALSE(PopUps::GDPRPopUp::IsOpen);
  StepFrames(30);
  EXPECT_TRUE(PopUps::GDPRPopUp::IsOpen);  // the scene's consent question
}

class MysteryCardVideoTest : public FrontEndMenusTest,
                             public ::testing::WithParamInterface<bool> {};

// The parameter is the video's result, handed to the callback at once, inside the click. The menu
// must nevertheless still be on top straight after it, because opening the cards is left to a
// later frame.
TEST_P(MysteryCardVideoTest, AWatchedVideoOpensTheCardsOneFrameLaterAndIsReported) {
  const bool watched = GetParam();
  LoadPastTheLoadingBar();
  NMenuManager::ShowRewardVideo = [watched](NMenuManager::RewardVideoCallback done) {
    done(watched);
  };
  // Adds the controller's queue to the events already with the service, so an event counts once
  // whether it is still waiting or has been passed on.
  const auto logged = [] {
    return FireBaseController::Instance()->QueuedCount() +
           engine::AnalyticsService::Events().size();
  };
  // Loading may log events of its own, so only the difference from this count is checked.
  const std::size_t before = logged();
  ASSERT_TRUE(ClickText("Cards"));
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
  StepFrames(2);
  // Comparing with `watched` covers both cases: a skipped video must leave the card screen closed.
  EXPECT_EQ(menus->TopMenu() == menus->m_MenuMysteryCard, watched);
  EXPECT_EQ(logged(), before + (watched ? 1u : 0u));
}

INSTANTIATE_TEST_SUITE_P(Answers, MysteryCardVideoTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "watched" : "skipped"; });

// The strip and the preloader were drawn for a 3:5 screen and are fitted to others.
struct ScreenCase {
  const char* name;
  int width, height;
  // Both are factors on the authored size, so 1 means unchanged.
  float splatWidening, preloaderScale;
};

class ScreenFitTest : public FrontEndMenusTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenFitTest, TheSplatAndThePreloaderFitTheScreen) {
  const ScreenCase& c = GetParam();
  // Set before Load, because the menu fits its strip and preloader to the screen as it starts.
  engine::Device::SetScreenSize(c.width, c.height);
  Load();
  MenuMain2* main = menus->m_MenuMain2;
  // The authored sizes: the strip as wide as the virtual screen, the preloader 1.
  const float authoredWidth = 640.0f * 1133.0f / 960.0f;
  // The strip follows the screen's ratio over 3:5: 1080/1920 = 0.5625, and 0.5625/0.6 = 0.9375.
  // Dividing by the authored width, about 755.3, leaves just that factor.
  EXPECT_NEAR(main->PaintSplat->transform().localScale().x / authoredWidth, c.splatWidening, 1e-3f);
  // The preloader grows on both sides of 3:5: the narrower 9:16 screen gives 1/0.9375 = 1.0667 and
  // the wider 2:3 gives 0.6667/0.6 = 1.1111.
  EXPECT_NEAR(main->Preloader->transform().localScale().x, c.preloaderScale, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitTest,
                         ::testing::Values(ScreenCase{"threeByFive", 600, 1000, 1.0f, 1.0f},
                                           ScreenCase{"sixteenByNine", 1080, 1920, 0.9375f,
                                                      1.0667f},
                                           ScreenCase{"twoByThree", 640, 960, 1.1111f, 1.1111f}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

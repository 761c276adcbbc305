// The game in its window, driven by window events as a player's mouse and keyboard send
// them: a click where a button of the screen behind a question shows changes nothing,
// the question draws over everything behind it, and once answered the game answers
// again. The frames are saved under screenshots/ for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menus/MenuCharacterSelect.h"
#include "menus/MenuOptions.h"
#include "menus/NMenuManager.h"
#include "menuservices/adpopups/InterstitialActivator.h"
#include "menuservices/consent/GDPRPopUp.h"
#include "menuservices/houseads/TWHouseAdManager.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Time.h"
#include "platform/display/WidgetLayer.h"
#include "platform/graphics/Texture.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "runmenus/MenuMissions.h"
#include "runmenus/MenuMysteryCard.h"
#include "runmenus/MenuResurrection.h"
#include "scenes/GameScenes.h"
#include "services/popups/Activators.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/platform/display/sdl/WindowFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector2;
using engine::display::WidgetLayer;
using engine::display::WidgetQuad;
using engine::display::WindowEvent;
using engine::display::WindowEventKind;

constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr int kSlide = 30;  // a little over the menus' slides

class ModalWindowTest : public engine::testing::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    PlayerData::SetCompletedTutorial(true);
    BeforeLoad();
    RegisterScene(scenes::kMain, &scenes::BuildMain);
    LoadScene(scenes::kMain);
    Frames(6 * 60 + kSlide);  // the first show's loading bar
    menus = NMenuManager::Manager;
    ASSERT_NE(menus, nullptr);
  }

  // What a test sets up before the game starts.
  virtual void BeforeLoad() {}

  // Frames as the game's loop runs them: the window's events, then the engine's step.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      window().PumpEvents();
      StepFrames(1);
    }
  }

  engine::Texture Shot(const std::string& name) {
    window().Render();
    engine::Texture frame = window().ReadFrame();
    Save(frame, name);
    return frame;
  }

  static std::vector<WidgetQuad> Quads() { return WidgetLayer::Collect(kWidth, kHeight); }
  static const WidgetQuad* TextQuad(const std::string& text) {
    static std::vector<WidgetQuad> quads;
    quads = Quads();
    for (const WidgetQuad& q : quads)
      if (q.kind == engine::display::WidgetKind::Text && q.text == text)
        return &q;
    return nullptr;
  }
  static bool Shows(const std::string& text) { return TextQuad(text) != nullptr; }
  // The centre of a shown text, in screen pixels from the bottom-left.
  static Vector2 WhereIs(const std::string& text) {
    const WidgetQuad* q = TextQuad(text);
    EXPECT_NE(q, nullptr) << "\"" << text << "\" is not on screen";
    return q == nullptr
               ? Vector2{-1.0f, -1.0f}
               : Vector2{q->rect.x + q->rect.width * 0.5f, q->rect.y + q->rect.height * 0.5f};
  }

  // A left click at a screen point, pressed in one frame and released in the next.
  void ClickAt(Vector2 p) {
    WindowEvent e;
    e.kind = WindowEventKind::MouseDown;
    e.position = {p.x, static_cast<float>(kHeight) - p.y};  // rows count from the top
    e.clicks = 1;
    window().Feed(e);
    Frames(1);
    e.kind = WindowEventKind::MouseUp;
    window().Feed(e);
    Frames(1);
  }
  void Click(const std::string& text) {
    ASSERT_TRUE(Shows(text)) << "\"" << text << "\" is not on screen";
    ClickAt(WhereIs(text));
  }
  void Key(engine::KeyCode key) {
    WindowEvent e;
    e.kind = WindowEventKind::KeyDown;
    e.key = key;
    window().Feed(e);
    Frames(1);
    e.kind = WindowEventKind::KeyUp;
    window().Feed(e);
    Frames(1);
  }

  std::string Stack() const {
    std::string names;
    for (IMenu* menu : menus->Stack())
      names += (names.empty() ? "" : " ") + (menu ? menu->gameObject().name() : "<gone>");
    return names;
  }

  // Pixels of a screen rectangle that differ between two frames.
  static int Changed(const engine::Texture& a, const engine::Texture& b, Vector2 centre, int half) {
    int count = 0;
    for (int y = static_cast<int>(centre.y) - half; y < static_cast<int>(centre.y) + half; ++y)
      for (int x = static_cast<int>(centre.x) - half; x < static_cast<int>(centre.x) + half; ++x) {
        const engine::Color32 p = a.GetPixel32(x, y);
        const engine::Color32 q = b.GetPixel32(x, y);
        count += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
      }
    return count;
  }

  // The game answers: a run starts from the main menu's own button.
  void ExpectARunStartsFromTheMainMenu() {
    EXPECT_EQ(Stack(), "MenuMain2");
    Frames(kSlide);
    Click("Tap To Play");
    Frames(kSlide);
    EXPECT_EQ(menus->TopMenu(), menus->m_MenuPlay);
    EXPECT_EQ(GameData::GameState, GameState::Playing);
  }

  NMenuManager* menus = nullptr;
};

// In a run: Escape, Home, a click where the pause menu's Settings shows behind the
// question, then Yes. The click opened nothing; the game ends on the main menu and a new
// run starts from it.
TEST_F(ModalWindowTest, TheHomeQuestionOverThePauseMenuHoldsTheClickAndYesEndsOnTheMainMenu) {
  Click("Tap To Play");
  for (int i = 0; i < 60 * 20 && GameData::DistanceThisRun < 30; ++i)
    Frames(1);
  Frames(2);
  Key(engine::KeyCode::Escape);
  Frames(kSlide);
  ASSERT_EQ(menus->TopMenu(), menus->m_MenuPause);
  const Vector2 settings = WhereIs("Settings");
  Click("Home");
  Frames(kSlide);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  const engine::Texture before = Shot("modal_home_question");

  ClickAt(settings);
  Frames(kSlide * 2);
  EXPECT_EQ(Stack(), "MenuMain2 MenuPlay MenuPause") << "nothing opened behind the question";
  const engine::Texture after = Shot("modal_home_question_after_click_behind");
  EXPECT_EQ(Changed(before, after, settings, 30), 0) << "the screen behind did not move";

  Click("Yes");
  Frames(kSlide * 2);
  EXPECT_FALSE(TWMsgBox::IsShowingDialog());
  EXPECT_EQ(GameData::GameState, GameState::MainMenu);
  Shot("modal_home_yes_main_menu");
  ExpectARunStartsFromTheMainMenu();
}

// The garage behind the "Video Reward" question: its strip does not move until the
// question is answered.
TEST_F(ModalWindowTest, TheVideoRewardQuestionHoldsTheGaragesStrip) {
  GameData::SetCoinsToSpend(0);
  PlayerData::SetCoins(0);
  Click("Cars");
  Frames(kSlide * 2);
  MenuCharacterSelect* garage = menus->m_MenuCharacterSelect;
  ASSERT_EQ(menus->TopMenu(), garage);
  const Vector2 next = WhereIs(">");
  ClickAt(next);
  Frames(kSlide);
  ASSERT_TRUE(Shows("Buy")) << "the next car is locked";
  const int browsed = garage->prevCharSelected;
  Click("Buy");
  Frames(kSlide);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  const engine::Texture before = Shot("modal_video_reward_over_garage");
  ClickAt(next);
  Frames(kSlide);
  EXPECT_EQ(garage->prevCharSelected, browsed);
  EXPECT_EQ(Changed(before, Shot("modal_video_reward_after_click_behind"), next, 30), 0);

  Click("No");
  Frames(2);
  ClickAt(next);
  Frames(kSlide);
  EXPECT_NE(garage->prevCharSelected, browsed) << "answered, the strip moves again";
}

// The main menu's quit question holds the Settings button behind it; the consent
// question over the settings holds the Sound switch and the back key.
TEST_F(ModalWindowTest, TheMainMenusConfirmAndTheConsentQuestionHoldTheSettingsAndSound) {
  const Vector2 settingsButton = WhereIs("Settings");
  Key(engine::KeyCode::Escape);
  Frames(kSlide);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  ClickAt(settingsButton);
  Frames(kSlide * 2);
  EXPECT_EQ(Stack(), "MenuMain2");
  Shot("modal_quit_question_over_main_menu");
  Click("No");
  Frames(kSlide);

  ClickAt(settingsButton);
  Frames(kSlide * 2);
  MenuOptions* settings = menus->m_MenuSettings;
  ASSERT_EQ(menus->TopMenu(), settings);
  const bool soundOn = settings->SoundIsOn;
  const Vector2 sound = WhereIs(soundOn ? "Sound: On" : "Sound: Off");
  Click("Ad Consent");
  Frames(kSlide);
  ASSERT_TRUE(PopUps::GDPRPopUp::IsOpen);
  ClickAt(sound);
  Frames(2);
  EXPECT_EQ(settings->SoundIsOn, soundOn);
  Key(engine::KeyCode::Escape);
  Frames(kSlide);
  EXPECT_TRUE(PopUps::GDPRPopUp::IsOpen);
  EXPECT_EQ(menus->TopMenu(), settings);
  EXPECT_FALSE(TWMsgBox::IsShowingDialog()) << "no quit question behind it";
  Shot("modal_consent_over_settings");

  Click("No");
  Frames(kSlide);
  EXPECT_FALSE(PopUps::GDPRPopUp::IsOpen);
  ClickAt(sound);
  Frames(2);
  EXPECT_EQ(settings->SoundIsOn, !soundOn) << "answered, the switch takes clicks again";
}

// The missions screen's skip question: its shade darkens the last mission tab's count and
// skip button, which stand below the question's card, as it darkens the rest; so it does
// even where the tab stands nearer than the question (free widgets otherwise draw the
// nearest last).
TEST_F(ModalWindowTest, TheSkipQuestionAndItsShadeDrawOverTheMissionTabs) {
  Click("Missions");
  Frames(kSlide * 2);
  ASSERT_EQ(menus->TopMenu(), menus->m_MenuMissions);
  engine::GameObject* lastTab = menus->m_MenuMissions->MissionTabs[2].ParentObject.Get();
  ASSERT_NE(lastTab, nullptr);
  engine::Vector3 nearer = lastTab->transform().localPosition();
  nearer.z = -5.0f;
  lastTab->transform().SetLocalPosition(nearer);
  Frames(1);
  const engine::Texture open = Shot("modal_missions_before_skip");
  // The last tab's count and skip button: the lowest of each on screen.
  Vector2 count{0.0f, 1e9f}, skip{0.0f, 1e9f};
  for (const WidgetQuad& q : Quads()) {
    const Vector2 c{q.rect.x + q.rect.width * 0.5f, q.rect.y + q.rect.height * 0.5f};
    if (q.kind == engine::display::WidgetKind::Text && q.text == "SKIP" && c.y < skip.y)
      skip = c;
    if (q.kind == engine::display::WidgetKind::Text && q.text.find(" / ") != std::string::npos &&
        c.y < count.y)
      count = c;
  }
  ASSERT_LT(skip.y, 1e9f);
  ASSERT_LT(count.y, 1e9f);
  Click("SKIP");
  Frames(kSlide);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  const engine::Texture asked = Shot("modal_skip_question_over_missions");
  // Every pixel of them that showed anything is darker under the question's shade.
  const auto lit = [](engine::Color32 p) { return p.r + p.g + p.b; };
  int notDimmed = 0, seen = 0;
  for (const Vector2 at : {count, skip})
    for (int y = static_cast<int>(at.y) - 30; y < static_cast<int>(at.y) + 30; ++y)
      for (int x = static_cast<int>(at.x) - 60; x < static_cast<int>(at.x) + 60; ++x) {
        const engine::Color32 before = open.GetPixel32(x, y);
        if (lit(before) < 120)
          continue;
        ++seen;
        notDimmed += lit(asked.GetPixel32(x, y)) >= lit(before) ? 1 : 0;
      }
  EXPECT_GT(seen, 100);
  EXPECT_EQ(notDimmed, 0);
  Click("No");
  Frames(kSlide);
  EXPECT_FALSE(TWMsgBox::IsShowingDialog());
}

// The card screen in the window: once "Tap To Continue" shows, Escape leaves it.
TEST_F(ModalWindowTest, EscapeLeavesTheCardScreenOnceTapToContinueShows) {
  // What the main menu's card reward opens once its video was watched.
  menus->DisplayMenuMysteryCard();
  Frames(1);
  ASSERT_EQ(menus->TopMenu(), menus->m_MenuMysteryCard);
  Frames(90);  // the three cards are dealt
  Key(engine::KeyCode::Escape);
  Frames(kSlide);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMysteryCard) << "nothing before a card is picked";
  Click("?");
  Frames(70);
  ASSERT_TRUE(Shows("Tap To Continue"));
  Shot("modal_card_screen_tap_to_continue");
  Key(engine::KeyCode::Escape);
  Frames(kSlide);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
}

// The revive offer's clock skipped by a click in the window where nothing of its card
// shows: the screen's corner, on the shade around the card.
TEST_F(ModalWindowTest, AClickOffTheReviveCardSkipsTheClock) {
  Click("Tap To Play");
  Frames(kSlide);
  GamePlayer* player = csVellDash::Instance()->m_GamePlayer.Get();
  ASSERT_NE(player, nullptr);
  player->KillPlayer(false, nullptr, true);
  for (int frame = 0; frame < 300 && menus->TopMenu() != menus->m_MenuResurrection; ++frame)
    Frames(1);
  ASSERT_EQ(menus->TopMenu(), menus->m_MenuResurrection);
  Frames(25);  // the card has popped in; the clock runs
  Shot("modal_revive_offer");
  ClickAt({30.0f, 30.0f});
  Frames(2);
  EXPECT_FALSE(menus->m_MenuResurrection->m_Showing) << "the click declined the offer";
  EXPECT_NE(menus->TopMenu(), menus->m_MenuResurrection);
}

// The advert pop-ups over the main menu, with no video loaded and one house advert in the
// list's slot: the no-video notice the card reward's tap brings up holds the menu behind
// it and closes back to it; the interstitial hand-over brings up the house-advert list;
// the rate questions lead one to the other.
class AdPopUpsWindowTest : public ModalWindowTest {
 protected:
  void BeforeLoad() override {
    engine::ads::ScriptedAdNetwork::SetMode(engine::ads::ScriptedAdNetwork::Mode::Scripted);
    ASSERT_TRUE(TWHouseAdManager::Instance()->ParseJsonFile(
        R"({"slots":[{"slotid":"DeathScreen","updatetime":1}]})"));
    const std::string path = TWHouseAdManager::cachedAdvertPath("DeathScreen_1.png");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    engine::Texture advert(240, 120);
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 240; ++x)
        advert.SetPixel(x, y,
                        (x / 40 + y / 40) % 2 ? engine::Color{0.2f, 0.7f, 0.3f, 1.0f}
                                              : engine::Color{0.9f, 0.9f, 0.9f, 1.0f});
    const auto png = advert.EncodeToPNG();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  engine::testing::TempFolder folder;
};

TEST_F(AdPopUpsWindowTest, TheNoVideoNoticeHoldsTheMainMenuAndClosesBackToIt) {
  const Vector2 play = WhereIs("Tap To Play");
  Click("Cards");
  Frames(kSlide);
  ASSERT_TRUE(Shows("Retry")) << "the tap on the card video shows the notice";
  const engine::Texture before = Shot("modal_no_video_notice_over_main_menu");
  ClickAt(play);
  Frames(kSlide);
  EXPECT_EQ(Stack(), "MenuMain2") << "no run started behind the notice";
  EXPECT_EQ(Changed(before, Shot("modal_no_video_notice_after_click_behind"), play, 30), 0);

  Click("Close");
  Frames(kSlide);
  EXPECT_FALSE(Shows("Retry"));
  Shot("modal_no_video_notice_closed");
  ExpectARunStartsFromTheMainMenu();
}

TEST_F(AdPopUpsWindowTest, TheHandOverBringsUpTheHouseAdvertListAndEscapeClosesBoth) {
  Activators::InterstitialActivator::shown = 1;  // a slot of the house adverts
  Activators::InterstitialActivator::Activate();
  ASSERT_TRUE(Shows("Loading..."));
  Shot("modal_interstitial_hand_over");  // before the frame it finishes opening
  Frames(kSlide);
  ASSERT_TRUE(Shows("Close"));
  Shot("modal_house_advert_list");
  Key(engine::KeyCode::Escape);
  Frames(kSlide);
  EXPECT_FALSE(Shows("Loading..."));
  EXPECT_FALSE(Shows("Close"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ExpectARunStartsFromTheMainMenu();
}

TEST_F(AdPopUpsWindowTest, TheRateQuestionsLeadOneToTheOther) {
  Activators::RateMeActivator::Activate();
  Frames(kSlide);
  ASSERT_TRUE(Shows("Are you enjoying the game?"));
  Shot("modal_enjoy_question");
  Click("Yes");
  Frames(kSlide);
  ASSERT_TRUE(Shows("Would you like to rate the game?"));
  Shot("modal_rate_question");
  Click("Not Now");
  Frames(kSlide);
  EXPECT_FALSE(Shows("Would you like to rate the game?"));
  ExpectARunStartsFromTheMainMenu();
}

}  // namespace

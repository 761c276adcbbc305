// The game scene's questions and pop-ups hold all input while they are up: a click where a
// button of the screen behind shows changes nothing (it reaches no button), the back key
// reaches the question alone, and once it is answered the game answers again. Clicks go
// through the 2D layer's hit test at screen points, as the window's do.
#include <gtest/gtest.h>

#include <string>

#include "menus/MenuCharacterSelect.h"
#include "menus/MenuOptions.h"
#include "menus/NMenuManager.h"
#include "menuservices/consent/GDPRPopUp.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "runmenus/MenuMysteryCard.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/CharacterData.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/scenes/HeadsUpFixture.h"
#include "tests/support/WidgetClicks.h"

namespace {

using engine::testing::ClickText;
using engine::testing::ScreenQuads;
using engine::testing::TextQuad;
using menus_testing::kSlideFrames;

// Where a text shows now, in screen pixels.
engine::Vector2 WhereIs(const std::string& text) {
  const auto quads = ScreenQuads();
  const auto* q = TextQuad(quads, text);
  EXPECT_NE(q, nullptr) << "\"" << text << "\" is not on screen";
  return q == nullptr
             ? engine::Vector2{-1.0f, -1.0f}
             : engine::Vector2{q->rect.x + q->rect.width * 0.5f, q->rect.y + q->rect.height * 0.5f};
}

// A click at a screen point: the button the hit test finds there, if any, is clicked.
// Returns whether one took it.
bool ClickAt(engine::Vector2 point) {
  engine::ui::ButtonEventHandler* button =
      engine::display::WidgetLayer::ButtonAt(ScreenQuads(), point);
  if (button == nullptr)
    return false;
  button->Click();
  return true;
}

void TapBack() {
  engine::Input::Device().TapKey(engine::KeyCode::Escape);
}

// ---- over a run: the pause menu's home question ----

class PauseQuestionTest : public hud_testing::HeadsUpRunTest {
 protected:
  // In a run: Escape pauses, Home asks "are you sure".
  void AskHomeOverThePause() {
    PlayPastTheStart();
    TapBack();
    StepFrames(1);
    ASSERT_EQ(manager->TopMenu(), pause);
    StepFrames(kSlideFrames);
    ASSERT_TRUE(ClickText("Home"));
    StepFrames(2);
    ASSERT_TRUE(TWMsgBox::IsShowingDialog());
    StepFrames(kSlideFrames);  // the box has popped open
  }

  // The game answers: a new run starts from the main menu's own button.
  void ExpectTheMainMenuAnswers() {
    EXPECT_EQ(Stack(), "MenuMain2");
    EXPECT_EQ(GameData::GameState, GameState::MainMenu);
    EXPECT_FALSE(hud_testing::Shown(hud->PauseButton));
    StepFrames(kSlideFrames);
    ASSERT_TRUE(ClickText("Tap To Play"));
    StepFrames(kSlideFrames);
    EXPECT_EQ(manager->TopMenu(), hud);
    EXPECT_EQ(GameData::GameState, GameState::Playing);
  }
};

TEST_F(PauseQuestionTest,
       AClickOnSettingsBehindTheHomeQuestionOpensNothingAndYesEndsOnTheMainMenu) {
  AskHomeOverThePause();
  const engine::Vector2 settings = WhereIs("Settings");
  EXPECT_FALSE(ClickAt(settings)) << "the question's shade lies over the pause menu";
  StepFrames(kSlideFrames * 2);
  EXPECT_EQ(Stack(), "MenuMain2 MenuPlay MenuPause") << "nothing opened behind the question";
  TapBack();
  StepFrames(1);  // the question's own answer: no
  StepFrames(kSlideFrames);
  EXPECT_FALSE(TWMsgBox::IsShowingDialog());
  EXPECT_EQ(manager->TopMenu(), pause) << "the pause menu did not hear the key";

  ASSERT_TRUE(ClickText("Home"));
  StepFrames(kSlideFrames);
  ASSERT_TRUE(ClickText("Yes"));
  StepFrames(kSlideFrames * 2);
  ExpectTheMainMenuAnswers();
}

// The screen behind the question may still change by other ways than a click; the
// answer then ends on the main menu all the same, never on the run's display alone.
TEST_F(PauseQuestionTest, YesEndsOnTheMainMenuWhateverOpenedOverThePauseMenuMeanwhile) {
  AskHomeOverThePause();
  manager->DisplaySettingsMenu();
  StepFrames(kSlideFrames);
  ASSERT_EQ(Stack(), "MenuMain2 MenuPlay MenuPause MenuOptions");
  ASSERT_TRUE(ClickText("Yes"));
  StepFrames(kSlideFrames * 2);
  ExpectTheMainMenuAnswers();
}

// ---- the front end ----

class FrontEndQuestionTest : public menus_testing::GameSceneMenus {
 protected:
  void LoadPastTheLoadingBar() {
    Load();
    StepFrames(6 * 60 + kSlideFrames);
  }
};

TEST_F(FrontEndQuestionTest, TheMainMenusConfirmHoldsClicksOnTheButtonsBehindIt) {
  LoadPastTheLoadingBar();
  const engine::Vector2 settings = WhereIs("Settings");
  TapBack();
  StepFrames(1);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  StepFrames(kSlideFrames);
  EXPECT_FALSE(ClickAt(settings));
  EXPECT_FALSE(ClickAt(WhereIs("Tap To Play")));
  StepFrames(kSlideFrames);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
  EXPECT_NE(GameData::GameState, GameState::Playing);
  ASSERT_TRUE(ClickText("No"));
  StepFrames(kSlideFrames);
  EXPECT_FALSE(engine().HasQuit());
  ASSERT_TRUE(ClickAt(settings)) << "answered, the main menu takes clicks again";
  StepFrames(kSlideFrames * 2);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuSettings);
}

// The consent question over the settings: the Sound switch behind it does not move and
// the back key neither closes the settings nor opens the quit question.
TEST_F(FrontEndQuestionTest, TheConsentQuestionHoldsTheSoundSwitchBehindItAndTheBackKey) {
  LoadPastTheLoadingBar();
  ASSERT_TRUE(ClickText("Settings"));
  StepFrames(kSlideFrames * 2);
  MenuOptions* settings = menus->m_MenuSettings;
  ASSERT_EQ(menus->TopMenu(), settings);
  const bool soundOn = settings->SoundIsOn;
  const engine::Vector2 sound = WhereIs(soundOn ? "Sound: On" : "Sound: Off");

  ASSERT_TRUE(ClickText("Ad Consent"));
  StepFrames(kSlideFrames);
  ASSERT_TRUE(PopUps::GDPRPopUp::IsOpen);
  EXPECT_FALSE(ClickAt(sound));
  EXPECT_EQ(settings->SoundIsOn, soundOn);
  TapBack();
  StepFrames(1);
  StepFrames(kSlideFrames);
  EXPECT_TRUE(PopUps::GDPRPopUp::IsOpen) << "the question wants an answer";
  EXPECT_EQ(menus->TopMenu(), settings);
  EXPECT_FALSE(TWMsgBox::IsShowingDialog()) << "no quit question behind it";

  ASSERT_TRUE(ClickText("No"));
  StepFrames(kSlideFrames);
  EXPECT_FALSE(PopUps::GDPRPopUp::IsOpen);
  ASSERT_TRUE(ClickAt(sound));
  EXPECT_EQ(settings->SoundIsOn, !soundOn) << "answered, the switch takes clicks again";
}

TEST_F(FrontEndQuestionTest, TheVideoRewardQuestionHoldsTheGaragesStripBehindIt) {
  LoadPastTheLoadingBar();
  GameData::SetCoinsToSpend(0);
  PlayerData::SetCoins(0);
  ASSERT_TRUE(ClickText("Cars"));
  StepFrames(kSlideFrames * 2);
  MenuCharacterSelect* garage = menus->m_MenuCharacterSelect;
  ASSERT_EQ(menus->TopMenu(), garage);
  const engine::Vector2 next = WhereIs(">");
  ASSERT_TRUE(ClickAt(next));
  StepFrames(kSlideFrames);
  ASSERT_TRUE(engine::testing::TextQuad(ScreenQuads(), "Buy") != nullptr)
      << "the next car is locked";
  const int browsed = garage->prevCharSelected;

  ASSERT_TRUE(ClickText("Buy"));
  StepFrames(2);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  EXPECT_EQ(TWMsgBox::_Instance->CurrentMessage()->Title, "VIDEO REWARD");
  StepFrames(kSlideFrames);
  EXPECT_FALSE(ClickAt(next));
  StepFrames(kSlideFrames);
  EXPECT_EQ(garage->prevCharSelected, browsed) << "the strip behind did not move";
  ASSERT_TRUE(ClickText("No"));
  StepFrames(2);
  ASSERT_TRUE(ClickAt(next));
  StepFrames(kSlideFrames);
  EXPECT_NE(garage->prevCharSelected, browsed) << "answered, the strip moves again";
}

// The screens shown over another outside the stack: the reward overlay holds the clicks
// behind it and the back key until its own OK; the not-enough-gems panel takes the back
// key for its own close, which the screen behind never hears.
TEST_F(FrontEndQuestionTest, TheRewardOverlayAndTheGemsPanelHoldWhatIsBehindThem) {
  LoadPastTheLoadingBar();
  const engine::Vector2 play = WhereIs("Tap To Play");
  const engine::Vector2 cars = WhereIs("Cars");
  menus->m_MenuRewardScreen->CoinsReward(1000);
  StepFrames(2);
  EXPECT_FALSE(ClickAt(cars));
  TapBack();
  StepFrames(kSlideFrames);
  EXPECT_TRUE(menus->m_MenuRewardScreen->IsPanelShowing());
  EXPECT_FALSE(TWMsgBox::IsShowingDialog()) << "no quit question behind it";
  ASSERT_TRUE(ClickText("OK"));
  StepFrames(2);
  EXPECT_FALSE(menus->m_MenuRewardScreen->IsPanelShowing());

  GameData::GemsToSpend = 0;  // short of a revive, so the panel stays
  menus->DisplayNotEnoughGemsMenu();
  StepFrames(kSlideFrames);
  ASSERT_TRUE(menus->m_MenuNotEnoughGems->IsPanelShowing());
  EXPECT_FALSE(ClickAt(cars));
  TapBack();
  StepFrames(kSlideFrames);
  EXPECT_FALSE(menus->m_MenuNotEnoughGems->IsPanelShowing());
  EXPECT_FALSE(TWMsgBox::IsShowingDialog());
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
  ASSERT_TRUE(ClickAt(play)) << "the main menu takes clicks again";
  StepFrames(2);
  EXPECT_EQ(GameData::GameState, GameState::Playing);
}

// The card screen's back key, once "Tap To Continue" shows, leaves it as the button does.
TEST_F(FrontEndQuestionTest, TheBackKeyLeavesTheCardScreenOnceTapToContinueShows) {
  LoadPastTheLoadingBar();
  menus->DisplayMenuMysteryCard();
  StepFrames(60);
  MenuMysteryCard* cards = menus->m_MenuMysteryCard;
  ASSERT_EQ(menus->TopMenu(), cards);
  TapBack();
  StepFrames(1);
  StepFrames(kSlideFrames);
  EXPECT_EQ(menus->TopMenu(), cards) << "nothing before a card is picked";
  ASSERT_TRUE(ClickText("?"));
  StepFrames(70);
  ASSERT_TRUE(engine::testing::TextQuad(ScreenQuads(), "Tap To Continue") != nullptr);
  TapBack();
  StepFrames(1);
  StepFrames(kSlideFrames);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
}

}  // namespace

// The heads-up display and the pause menu as the game scene builds them, over the real run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "menuservices/consent/GDPRPopUp.h"
#include "platform/display/WidgetLayer.h"
#include "platform/ui/ButtonEventHandler.h"
#include "tests/scenes/HeadsUpFixture.h"
#include "tests/support/WidgetClicks.h"

namespace {

using hud_testing::HeadsUpRunTest;
using hud_testing::Shown;
using hud_testing::TextOf;

// ---- score, coins, multiplier ----

TEST_F(HeadsUpRunTest, TheCountersFollowTheRunWithGroupSeparators) {
  Play();
  StepFrames(120);
  EXPECT_GT(GameData::ScoreThisRun, 0.0f);
  // The score is a float in the game and is rounded to the nearest whole number before the
  // separators go in.
  EXPECT_EQ(TextOf(hud->ScoreText),
            engine::text::FormatGrouped(std::llround(GameData::ScoreThisRun)));

  GameData::ScoreThisRun = 1234567.0f;
  GameData::CoinsCollectedOnRun = 1234;
  GameData::SetScoreMultiplier(12);
  // Coins and multiplier reach the display only through these calls, while the score is picked up
  // as the frames go by.
  manager->UpdateCoinDisplay();
  manager->UpdateMultiplier();
  GameData::GameState = GameState::Pause;  // hold the run still to read the numbers
  StepFrames(2);                           // the bars rescale to the text of the frame before
  EXPECT_EQ(TextOf(hud->ScoreText), "1,234,567");
  EXPECT_EQ(TextOf(hud->CoinText), "1,234");
  EXPECT_EQ(TextOf(hud->ScoreMultiplierText), "x12");
  // The centre piece is scaled to the number of characters plus 1.66. "1,234,567" has nine,
  // separators included, which makes 10.66.
  EXPECT_NEAR(hud->ScalingScore.BarCenter.Get()->transform().localScale().x, 9 + 1.66f, 1e-4f);
  // The bar's ends sit at its centre piece's edges, which widen with the number.
  const float left = hud->ScalingScore.BarLeft.Get()->transform().position().x;
  const float right = hud->ScalingScore.BarRight.Get()->transform().position().x;
  const float coinsWidth = hud->CoinScore.BarRight.Get()->transform().position().x -
                           hud->CoinScore.BarLeft.Get()->transform().position().x;
  // The coin bar follows the same rule with the five characters of "1,234", so the widths stand as
  // 10.66 to 6.66, about 1.6 to one.
  EXPECT_NEAR((right - left) / coinsWidth, (9 + 1.66f) / (5 + 1.66f), 1e-3f);
}

// ---- notifications ----

TEST_F(HeadsUpRunTest, NotificationsDropDownOneAfterAnotherFourSecondsApart) {
  Play();
  manager->SendNotification("Mission Complete", "Jump 25 times");
  manager->SendNotification("Daily Task Complete", "500 coins");
  engine::GameObject* panel = hud->NotificationObject.Get();
  EXPECT_EQ(TextOf(hud->NotificationTitle), "Mission Complete");
  // The first notification is shown at once and leaves the queue, so only the other one is
  // counted.
  EXPECT_EQ(hud->notificationQueue.size(), 1u) << "the second waits";
  StepFrames(60);
  EXPECT_NEAR(panel->transform().localPosition().y, hud->NotificationDropDownPos.y, 1e-3f);
  StepFrames(60 * 3 + 6);  // 4.1 s in: back up, the second not yet shown
  EXPECT_EQ(TextOf(hud->NotificationTitle), "Mission Complete");
  StepFrames(12);  // 4.3 s
  EXPECT_EQ(TextOf(hud->NotificationTitle), "Daily Task Complete");
  EXPECT_TRUE(hud->currentlyShowingNotification);
  // Five seconds outlast the second notification, which started a moment before, and its way back
  // up.
  StepFrames(60 * 5);
  EXPECT_FALSE(hud->currentlyShowingNotification) << "the queue ran dry";
  EXPECT_NEAR(panel->transform().localPosition().y, hud->OrigNotificationPos.y, 1e-3f);
}

TEST_F(HeadsUpRunTest, ShowingTheDisplayAgainStopsTheDropDownItWasRunning) {
  Play();
  manager->SendNotification("One", "");
  StepFrames(30);
  // Called while "One" is still down, this has to end its drop-down and free the display, so that
  // "Two" is shown at once.
  hud->Show();
  manager->SendNotification("Two", "");
  manager->SendNotification("Three", "");
  EXPECT_EQ(TextOf(hud->NotificationTitle), "Two");
  // Only one drop-down runs: "Three" follows "Two" 4.2 s later, not sooner.
  StepFrames(60 * 4);
  EXPECT_EQ(TextOf(hud->NotificationTitle), "Two");
  StepFrames(20);
  EXPECT_EQ(TextOf(hud->NotificationTitle), "Three");
}

TEST_F(HeadsUpRunTest, ALetterNotificationShowsTheWordWithTheCollectedLettersOverItsStart) {
  // The word and the progress come through replaceable functions, set here in lower case; the
  // display turns both into capitals.
  DailyWordShown::Word = [] { return std::string("cloud"); };
  DailyWordShown::Progress = [] { return std::string("cl"); };
  Play();
  manager->SendLetterNotification();
  EXPECT_EQ(TextOf(hud->NotificationTitle), "");
  EXPECT_EQ(TextOf(hud->WordBlack), "CLOUD");
  EXPECT_EQ(TextOf(hud->WordWhite), "CL");
  EXPECT_LT(hud->WordWhite.Get()->transform().localPosition().x,
            hud->WordBlack.Get()->transform().localPosition().x)
      << "the letters sit over the start of the word";
}

// ---- pause, resume and home ----

TEST_F(HeadsUpRunTest, PauseAndResumeCountDownThreeTwoOneBackToPlay) {
  PlayPastTheStart();
  PauseWithTheButton();
  EXPECT_EQ(GameData::GameState, GameState::Pause);
  pause->ResumeButton.Get()->Click();
  // The first tap sets m_Animating, and while it is set a further tap must not start another
  // resume.
  pause->ResumeButton.Get()->Click();
  EXPECT_TRUE(pause->m_Animating);
  StepFrames(40);
  EXPECT_EQ(Stack(), "MenuMain2 MenuPlay") << "one resume for two taps";
  EXPECT_EQ(hud->ResumeCountdowns, 1);
  EXPECT_EQ(GameData::GameState, GameState::Pause) << "still held while counting";
  EXPECT_FALSE(Shown(hud->PauseButton));
  std::string seen;
  // The label is read frame by frame, and a digit is added only when it differs from the last one,
  // so "3" standing for many frames counts once. The loop ends with the pause or after 150 frames.
  for (int frame = 0; frame < 150 && GameData::GameState == GameState::Pause; ++frame) {
    const std::string now = TextOf(hud->ResumeCountdownLabel);
    if (Shown(hud->ResumeCountdownLabel) && (seen.empty() || seen.back() != now.back()))
      seen += now;
    StepFrames(1);
  }
  EXPECT_EQ(seen, "321");
  EXPECT_EQ(GameData::GameState, GameState::Playing);
  EXPECT_FALSE(Shown(hud->ResumeCountdownLabel));
  EXPECT_TRUE(Shown(hud->PauseButton)) << "past distance 20 the pause button is back";
}

// From the resume tap until the heads-up display is back, the pause menu's panel never
// stands on the screen without the menu's buttons: it leaves with them (an edge strip of
// it may trail the last one for a frame or two).
TEST_F(HeadsUpRunTest, ThePausePanelLeavesWithItsButtonsOnResume) {
  PlayPastTheStart();
  PauseWithTheButton();
  const engine::Transform& panel = pause->Panel.Get()->transform();
  pause->ResumeButton.Get()->Click();
  int framesWithPanel = 0;
  // Watches only while the pause menu is on top, and for one second at most in case it never
  // leaves.
  for (int frame = 0; frame < 60 && manager->TopMenu() == pause; ++frame) {
    StepFrames(1);
    float panelShown = 0.0f;
    bool buttonShown = false;
    for (const engine::display::WidgetQuad& q : engine::testing::ScreenQuads()) {
      if (q.kind != engine::display::WidgetKind::Picture || !q.widget->transform().IsChildOf(panel))
        continue;
      // The width of the widget that lies on the 640 wide screen. One at x = -300 that is 320 wide
      // shows 20, and one wholly outside comes out negative and is raised to 0.
      const float shown =
          std::max(0.0f, std::min(q.rect.x + q.rect.width, 640.0f) - std::max(q.rect.x, 0.0f));
      // The backdrop stands for the panel itself. Other pictures count only if they belong to a
      // button, which is found by looking up through their parents.
      if (q.widget->gameObject().name() == "Backdrop")
        panelShown = shown;
      else if (shown > 0.0f && q.widget->GetComponentInParent<engine::ui::ButtonEventHandler>())
        buttonShown = true;
    }
    framesWithPanel += panelShown > 0.0f ? 1 : 0;
    // Up to 32 pixels of backdrop are let through without a button, the edge strip that may trail
    // behind.
    EXPECT_TRUE(buttonShown || panelShown < 32.0f)
        << "frame " << frame << ": " << panelShown << " pixels of an empty panel";
  }
  EXPECT_EQ(Stack(), "MenuMain2 MenuPlay");
  // Without this the test would also pass if the panel vanished at the first frame and the check
  // above had nothing to measure.
  EXPECT_GT(framesWithPanel, 10) << "the panel slid out with the buttons";
}

TEST_F(HeadsUpRunTest, ResumeWaitsWhileTheConsentQuestionIsOpen) {
  PlayPastTheStart();
  PauseWithTheButton();
  PopUps::GDPRPopUp::IsOpen = true;
  pause->ResumeButton.Get()->Click();
  StepFrames(40);
  EXPECT_EQ(manager->TopMenu(), pause);
  // The flag is static, so clearing it both lets the second tap through and keeps it from the
  // tests that follow.
  PopUps::GDPRPopUp::IsOpen = false;
  pause->ResumeButton.Get()->Click();
  StepFrames(40);
  EXPECT_EQ(manager->TopMenu(), hud);
}

TEST_F(HeadsUpRunTest, TheBackKeyPausesInPlayAndDoesNothingForADeadPlayer) {
  PlayPastTheStart();
  hud->OnBackButtonPressed();
  EXPECT_EQ(manager->TopMenu(), pause);
  StepFrames(30);
  pause->OnBackButtonPressed();
  // Forty frames for the menu to slide out and 150 for the countdown, after which the run must be
  // going again.
  StepFrames(40 + 150);
  ASSERT_EQ(GameData::GameState, GameState::Playing);
  // The state is set by hand while the game is still in play, so that only the player's death can
  // keep the back key from pausing.
  GamePlayer::m_GamePlayer->currentPlayerState = PlayerState::Dead;
  hud->OnBackButtonPressed();
  EXPECT_EQ(manager->TopMenu(), hud);
}

TEST_F(HeadsUpRunTest, AMessageBoxDuringPlayPausesTheRunWithinAFrame) {
  PlayPastTheStart();
  TWMsgBox::Show("Hello", "A question", TWMsgBoxType::OK);
  StepFrames(2);
  EXPECT_EQ(manager->TopMenu(), pause);
  EXPECT_EQ(GameData::GameState, GameState::Pause);
}

TEST_F(HeadsUpRunTest, HomeAsksThenEndsTheRunOnTheMainMenu) {
  PlayPastTheStart();
  PauseWithTheButton();
  ASSERT_TRUE(Shown(pause->HomeButton));
  pause->HomeButton.Get()->Click();
  StepFrames(2);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  // The answer is given on the message box directly. After "No" the pause menu stays, and the same
  // button must be able to ask again.
  TWMsgBox::_Instance->ButtonNo_OnClick();
  StepFrames(40);
  EXPECT_EQ(manager->TopMenu(), pause) << "no stays";
  pause->HomeButton.Get()->Click();
  StepFrames(2);
  TWMsgBox::_Instance->ButtonYes_OnClick();
  StepFrames(40);
  // Both the pause menu and the display have left the stack, so nothing of the run is above the
  // main menu.
  EXPECT_EQ(Stack(), "MenuMain2");
  EXPECT_EQ(GameData::GameState, GameState::MainMenu);
  EXPECT_FALSE(Shown(hud->PauseButton)) << "the display laid out nothing on its way down";
}

TEST_F(HeadsUpRunTest, ThePauseMenuShowsOnlyResumeAndMissionsInTheTutorial) {
  PlayPastTheStart();
  // The flag is cleared once the run is under way but before the pause menu opens, as the menu
  // chooses its buttons when it is shown.
  PlayerData::SetCompletedTutorial(false);
  PauseWithTheButton();
  EXPECT_TRUE(Shown(pause->ResumeButton));
  EXPECT_FALSE(Shown(pause->HomeButton));
  EXPECT_FALSE(Shown(pause->ShopButton));
  EXPECT_FALSE(Shown(pause->SettingsButton));
  for (const MissionTabObject& tab : pause->MissionTabs)
    EXPECT_TRUE(Shown(tab.SkipMissionButton));
}

TEST_F(HeadsUpRunTest, BackFromTheShopSlidesThePauseMenuInAgainAndPausesAgain) {
  PlayPastTheStart();
  PauseWithTheButton();
  pause->ShopButton.Get()->Click();
  StepFrames(40);
  ASSERT_EQ(manager->TopMenu(), manager->m_MenuShop);
  // The state is changed on purpose, so that finding Pause afterwards proves the returning menu
  // set it again.
  GameData::GameState = GameState::MainMenu;
  manager->PopMenu();
  EXPECT_EQ(manager->TopMenu(), pause);
  EXPECT_EQ(GameData::GameState, GameState::Pause);
  const float resumeHome = pause->origResumePos.x;
  // Right after the pop the resume button is still to the left of its home, and the frames below
  // bring it in.
  EXPECT_LT(pause->ResumeObject.Get()->transform().localPosition().x, resumeHome)
      << "slid out to the left";
  StepFrames(40);
  EXPECT_NEAR(pause->ResumeObject.Get()->transform().localPosition().x, resumeHome, 1e-3f);
}

// ---- the free boost ----

TEST_F(HeadsUpRunTest, AFreeBoostVideoReturnsToTheRunWithoutAStalePauseMenu) {
  struct Case {
    bool focusLost;
    bool watched;
  };
  // The cases run one after another in the same scene, so the loop puts back what a round changes:
  // invincibility at its start, the run and the countdown count at its end.
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(std::string(c.focusLost ? "focus lost" : "focus kept") +
                 (c.watched ? ", watched" : ", skipped"));
    GameData::IsInvincible = false;
    Play();
    // The display never brings the offer back itself; the scene starts with it up.
    hud->BoostButton.Get()->gameObject().SetActive(true);
    // Stands in for the video and answers within the click. Losing and regaining focus before the
    // answer is what a real video may do to the game, and it must not leave the pause menu on the
    // stack.
    NMenuManager::ShowRewardVideo = [this, c](NMenuManager::RewardVideoCallback done) {
      if (c.focusLost) {
        engine().SetFocused(false);
        engine().SetFocused(true);
      }
      done(c.watched);
    };
    hud->BoostButton.Get()->Click();
    EXPECT_FALSE(Shown(hud->BoostButton));
    StepFrames(2);
    EXPECT_EQ(Stack(), "MenuMain2 MenuPlay");
    EXPECT_FALSE(GameData::IsPaused);
    EXPECT_EQ(GameData::IsInvincible, c.watched);
    EXPECT_EQ(hud->ResumeCountdowns > 0, c.focusLost) << "a countdown only after a pause";
    // Long enough for a countdown to finish where there was one; without one the run simply goes
    // on.
    StepFrames(200);
    EXPECT_EQ(GameData::GameState, GameState::Playing);
    // Ends the run and takes the display off the stack, so the next round can start a run from the
    // main menu.
    manager->EndGame();
    manager->PopMenu();
    hud->ResumeCountdowns = 0;
  }
}

// ---- mission skips from the pause menu ----

struct PauseSkipCase {
  const char* name;
  int coins;
  // The answer given to the question in the message box.
  bool yes;
  // Whether the mission is expected to be skipped, which takes both a yes and enough coins.
  bool skipped;
};

std::ostream& operator<<(std::ostream& out, const PauseSkipCase& c) {
  return out << c.name;
}

class PauseSkipTest : public HeadsUpRunTest, public ::testing::WithParamInterface<PauseSkipCase> {};

TEST_P(PauseSkipTest, ASkipPaysCompletesAndRefreshesTheTabWithoutCountingForTheRun) {
  const PauseSkipCase& c = GetParam();
  PlayPastTheStart();
  PauseWithTheButton();
  int videos = 0;
  // Only counts the request. The callback is never called, so no reward arrives and the mission
  // must stay as it was.
  NMenuManager::AttemptShowVideo = [&videos](NMenuManager::RewardVideoCallback) { ++videos; };
  // Taken before the skip, so it still means the mission that was in the first slot then.
  Mission& slotA = *Mission::MissionAt(Mission::CurrentMissionA);
  const std::string before = TextOf(pause->MissionTabs[0].Description);
  const int bars = manager->m_MenuMissionsComplete->BarSetCount;
  Mission::CompletedAMission = false;
  GameData::SetCoinsToSpend(c.coins);
  // The coins are set both in the running game's data and in the saved profile, so the two agree
  // on what can be spent.
  PlayerData::SetCoins(c.coins);

  pause->MissionTabs[0].SkipMissionButton.Get()->Click();
  StepFrames(1);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  c.yes ? TWMsgBox::_Instance->ButtonYes_OnClick() : TWMsgBox::_Instance->ButtonNo_OnClick();
  // Two seconds for the tab's animation, with the game paused throughout.
  StepFrames(120);

  // The video is offered only for a yes that the coins cannot cover.
  EXPECT_EQ(videos, c.yes && !c.skipped ? 1 : 0);
  EXPECT_EQ(manager->m_MenuMissionsComplete->BarSetCount, bars + (c.skipped ? 1 : 0));
  EXPECT_FALSE(Mission::CompletedAMission) << "a skip in a pause is no mission of the run";
  if (c.skipped) {
    EXPECT_LT(GameData::CoinsToSpend(), c.coins);
    EXPECT_NE(TextOf(pause->MissionTabs[0].Description), before) << "the next mission";
    EXPECT_FALSE(pause->MissionTabs[0].IsAnimating) << "the animation ran in the pause";
  } else {
    EXPECT_EQ(GameData::CoinsToSpend(), c.coins);
    EXPECT_EQ(TextOf(pause->MissionTabs[0].Description), before);
    // The mission that was not skipped must still be short of its goal.
    EXPECT_LT(slotA.Progress(), static_cast<float>(slotA.Goal()));
  }
}

// The two coin amounts lie on either side of the price: 2500 is just enough for the skip, and with
// 2499 the video is offered instead.
INSTANTIATE_TEST_SUITE_P(Answers, PauseSkipTest,
                         ::testing::Values(PauseSkipCase{"YesWithCoins", 2500, true, true},
                                           PauseSkipCase{"YesWithoutCoinsOffersTheVideo", 2499,
                                                         true, false},
                                           PauseSkipCase{"No", 2500, false, false}),
                         [](const ::testing::TestParamInfo<PauseSkipCase>& each) {
                           return std::string(each.param.name);
                         });

}  // namespace

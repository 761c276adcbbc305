/*
 * Drives the scaling pop-ups and the gem shortage panel through real frames, checking what is on
 * top of the menu stack, what is drawn, and how far the animation has got. Each test opens a menu,
 * steps part of the way into its movement, acts, then steps past the end before it looks again.
 * Timing is the shared thread: a close counts while the pop-up rests and is dropped while it grows
 * or shrinks. The stack is read after each close because the pop comes when the shrinking ends.
 */
#include "scenes/menus/PopupContent.h"

#include <gtest/gtest.h>

#include "menus/MenuPopups.h"
#include "platform/app/Application.h"
#include "shared/progress/GameData.h"
#include "tests/scenes/menus/GarageFixture.h"

namespace {

class PopupTest : public menus_testing::GarageFixture {
 protected:
  // Counts 60 frames to the second and adds one, so the truncating cast cannot leave the wait
  // short: 0.25 gives 15 + 1 = 16 frames.
  void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f) + 1); }
};

enum class Closer { CloseButton, LetsGo, BackKey };

class MonthlyPopupTest : public PopupTest, public ::testing::WithParamInterface<Closer> {
 protected:
  // Sends the close through the route under test, so one test body holds all three routes to the
  // same rules.
  void Close(MenuMonthlyPopup& popup) {
    switch (GetParam()) {
      case Closer::CloseButton:
        popup.CloseButton.Get()->Click();
        break;
      case Closer::LetsGo:
        popup.LetsGoButton.Get()->Click();
        break;
      case Closer::BackKey:
        popup.OnBackButtonPressed();
        break;
    }
  }
};

// The steps of 0.1 and 0.25 seconds come to 7 + 16 = 23 frames, past the 18 that three tenths
// take. The first close therefore lands in mid-movement and the checks after it see the finished
// state.
TEST_P(MonthlyPopupTest, OpensAndClosesInThreeTenthsIgnoringClosesWhileItMoves) {
  menus->DisplayMonthlyPopup();
  MenuMonthlyPopup* popup = menus->m_MonthlyPopup;
  EXPECT_TRUE(popup->isAnimating);
  // Read before a frame has passed: the holder has to start at nothing, or the pop-up would flash
  // at full size.
  EXPECT_EQ(popup->Holder.Get()->transform().localScale().x, 0.0f);
  StepSeconds(0.1f);
  Close(*popup);
  StepSeconds(0.25f);
  EXPECT_EQ(menus->TopMenu(), popup) << "a close while it grows is ignored";
  EXPECT_FALSE(popup->isAnimating);
  EXPECT_FLOAT_EQ(popup->Holder.Get()->transform().localScale().x, 1.0f);
  EXPECT_TRUE(Shows("V" + engine::Application::version()));

  // From rest the same call is accepted, and isAnimating turns true at once, without waiting for a
  // frame.
  Close(*popup);
  EXPECT_TRUE(popup->isAnimating);
  StepSeconds(0.1f);
  Close(*popup);  // a second close while it shrinks
  StepSeconds(0.25f);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
  EXPECT_EQ(menus->Stack().size(), 1u) << "one close pops once";
  EXPECT_FALSE(popup->isShowing);
}

INSTANTIATE_TEST_SUITE_P(Closers, MonthlyPopupTest,
                         ::testing::Values(Closer::CloseButton, Closer::LetsGo, Closer::BackKey));

// The shortfall in the text is the cost less the balance, so a balance of cost - 3 must read 3.
// The balance is set before the panel opens and then changed under it.
TEST_F(PopupTest, NotEnoughGemsCountsDownAndClosesItselfWhenTheBalanceCoversARevive) {
  MenuNotEnoughGems* panel = menus->m_MenuNotEnoughGems;
  GameData::GemsToSpend = panel->ResurrectionCost - 3;
  menus->DisplayNotEnoughGemsMenu();
  EXPECT_TRUE(panel->m_Animating);
  StepSeconds(0.35f);
  EXPECT_FALSE(panel->m_Animating);
  EXPECT_TRUE(Shows("You Need 3 More Gems"));
  GameData::GemsToSpend = panel->ResurrectionCost - 1;
  // One frame is enough, since the open panel follows the balance as it changes; nothing tells it
  // to refresh.
  StepFrames(1);
  EXPECT_TRUE(Shows("You Need 1 More Gems"));
  // A balance equal to the cost already covers it, so the panel must not wait for one gem more.
  GameData::GemsToSpend = panel->ResurrectionCost;
  StepFrames(1);
  EXPECT_FALSE(panel->IsPanelShowing());
}

// The flag is raised by hand while the panel is hidden. If the hidden panel's frames still acted
// on the balance, the flag could change or the panel could open.
TEST_F(PopupTest, AHiddenNotEnoughGemsPanelLeavesTheReviveFlagAlone) {
  MenuNotEnoughGems* panel = menus->m_MenuNotEnoughGems;
  ASSERT_FALSE(panel->IsPanelShowing());
  panel->GotEnoughGems = true;
  GameData::GemsToSpend = 100;
  StepFrames(3);
  EXPECT_TRUE(panel->GotEnoughGems);
  EXPECT_FALSE(panel->IsPanelShowing());
}

// ---- the social pop-ups (nothing in the game opens them; a test pushes them) ----

enum class Social { MainMenu, AfterARun, AfterABestRun };

class SocialPopupTest : public PopupTest, public ::testing::WithParamInterface<Social> {
 protected:
  // Gives the first object of the type, or null when the scene holds none, which the test asserts
  // on before use.
  template <class T>
  static T* Find() {
    const auto found = engine::GameObject::FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
  }
};

TEST_P(SocialPopupTest, OpensAndClosesWithTheShellsTimingsAndLeadsOnAsItShould) {
  MenuScalePopup* popup = nullptr;
  if (GetParam() == Social::MainMenu) {
    popup = Find<MenuFacebookPopupMainMenu>();
  } else {
    popup = Find<MenuFacebookPopup>();
    // Set before the pop-up is closed, because this flag decides whether the close leads to the
    // high score screen or the death screen.
    GameData::HitHighscore = GetParam() == Social::AfterABestRun;
    menus->DisplayPlayMenu();  // it comes up over the heads-up display at a run's end
  }
  ASSERT_NE(popup, nullptr);
  menus->PushMenu(popup);
  EXPECT_TRUE(popup->isAnimating);
  StepSeconds(0.1f);
  popup->OnBackButtonPressed();
  StepSeconds(0.25f);
  EXPECT_EQ(menus->TopMenu(), popup) << "a back while it grows is ignored";
  EXPECT_FLOAT_EQ(popup->Holder.Get()->transform().localScale().x, 1.0f);

  popup->CloseButton.Get()->Click();
  StepSeconds(0.1f);
  popup->CloseButton.Get()->Click();  // a second close while it shrinks
  // Still on top in mid-shrink: the pop belongs to the end of the animation, not to the click.
  EXPECT_EQ(menus->TopMenu(), popup);
  StepSeconds(0.25f);
  // After a run the stack held the main menu, the play menu and the pop-up. A size of 2 means both
  // upper ones went and one screen took their place.
  switch (GetParam()) {
    case Social::MainMenu:
      EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2);
      EXPECT_EQ(menus->Stack().size(), 1u);
      break;
    case Social::AfterARun:
      EXPECT_EQ(menus->TopMenu(), menus->m_MenuDeath);
      EXPECT_EQ(menus->Stack().size(), 2u) << "the heads-up display gave way";
      break;
    case Social::AfterABestRun:
      EXPECT_EQ(menus->TopMenu(), menus->m_MenuHighScore);
      EXPECT_EQ(menus->Stack().size(), 2u) << "the heads-up display gave way";
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, SocialPopupTest,
                         ::testing::Values(Social::MainMenu, Social::AfterARun,
                                           Social::AfterABestRun));

}  // namespace

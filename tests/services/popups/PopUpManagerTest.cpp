/*
 * Drives the pop-up manager through openings, closings and back key presses, and checks which
 * pop-up a press reaches, when it goes on to the menus and when the quit prompt opens. Tests make
 * closed pop-ups and open them with a helper that steps frames until the transition is over. A
 * press is dispatched at once and followed by thirty frames, so the checks after it see a settled
 * state. The tests work on the one manager instance, which keeps stacked pop-ups by type and a
 * single in-game pop-up apart from them.
 */
#include "services/popups/PopUpManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "services/popups/Activators.h"
#include "tests/services/popups/PopUpTestSupport.h"

namespace {

using Activators::QuitGameActivator;
using PopUps::PopUp;
using PopUps::PopUpManager;
using PopUps::PopUpType;

class PopUpManagerTest : public popup_test::PopUpFixture {
 protected:
  PopUpManager& manager() { return *PopUpManager::Instance(); }

  // The quit prompt with its activator, as a scene holds them.
  PopUp* MakeQuitPrompt() {
    PopUp* prompt = Make("Quit", PopUpType::QuitPrompt);
    engine::GameObject* go = engine::GameObject::Create("QuitActivator");
    // The object is inactive while the activator is added, so the activator wakes only at
    // SetActive(true), when its popup is already assigned.
    go->SetActive(false);
    go->AddComponent<QuitGameActivator>()->popup = prompt;
    go->SetActive(true);
    return prompt;
  }
  // A menu that never takes the back key, counting how often it was asked.
  void MenusCount(int& asked) {
    // Returning false passes the press on to the next consumer. The callback holds a reference to
    // the caller's counter, so the counter must outlive the last press.
    BackKey::Register(BackKey::Consumer::Menus, [&asked] {
      ++asked;
      return false;
    });
  }
};

TEST_F(PopUpManagerTest, TheBackKeyClosesTheTopOfStacksInTheirOrder) {
  std::vector<PopUp*> popups = {Make("Overlay", PopUpType::ScreenOverlay),
                                Make("Promo", PopUpType::Promo), Make("Ad", PopUpType::Advert),
                                Make("QuitPrompt", PopUpType::QuitPrompt)};
  for (PopUp* p : popups)
    Open(p);
  // Promo was opened before Ad yet comes ahead of it, so the order follows the type and not the
  // time of opening. Overlay, opened first, comes last.
  EXPECT_EQ(manager().BackOrder(),
            (std::vector<PopUpType>{PopUpType::QuitPrompt, PopUpType::Promo, PopUpType::Advert,
                                    PopUpType::ScreenOverlay}));
  // The indexes follow BackOrder, not the order of opening: quit prompt, promo, advert, overlay.
  // Each press closes exactly one of them.
  for (PopUp* expected : {popups[3], popups[1], popups[2], popups[0]}) {
    ASSERT_TRUE(Escape());
    EXPECT_FALSE(IsOpen(expected)) << expected->gameObject().name();
  }
  EXPECT_FALSE(manager().IsPopUpPresent());
}

TEST_F(PopUpManagerTest, AClosingPopUpLeavesItsStackWhereverItStands) {
  PopUp* lower = Make("Lower", PopUpType::Advert);
  PopUp* upper = Make("Upper", PopUpType::Advert);
  Open(lower);
  Open(upper);
  // Closing the lower one takes an entry from beneath the top, so the stack can't simply pop its
  // last element.
  Close(lower);
  EXPECT_TRUE(manager().PopUpTypeActive(PopUpType::Advert));
  ASSERT_TRUE(Escape());  // reaches the one still open
  EXPECT_FALSE(IsOpen(upper));
  EXPECT_FALSE(manager().PopUpTypeActive(PopUpType::Advert));
  // Opening twice must leave one entry. With two, the single Close below would remove one and the
  // type would still count as active.
  Open(upper);
  Open(upper);
  Close(upper);  // registered once
  EXPECT_FALSE(manager().PopUpTypeActive(PopUpType::Advert));
}

TEST_F(PopUpManagerTest, APressIsSwallowedByAFixedTopOrWhileBackIsOff) {
  int menus = 0;
  MenusCount(menus);
  PopUp* fixed = Make("Fixed", PopUpType::Promo);
  fixed->canBeEscaped = false;
  Open(fixed);
  // The press counts as taken although nothing closes. Were it reported as not taken, it would go
  // on to the menus behind.
  EXPECT_TRUE(Escape());
  EXPECT_TRUE(IsOpen(fixed));
  Close(fixed);

  PopUp* ad = Make("Ad", PopUpType::Advert);
  Open(ad);
  manager().SetCanGoBack(false);
  EXPECT_TRUE(Escape());
  EXPECT_TRUE(IsOpen(ad));
  Close(ad);
  // Nothing is open any more, but going back is still off, so the press is used up before the
  // menus or a quit prompt get a turn.
  EXPECT_TRUE(Escape());  // no quit prompt either
  EXPECT_EQ(menus, 0);
}

TEST_F(PopUpManagerTest, ANewInGamePopUpReplacesTheOldOneAndBackReturnsToIt) {
  PopUp* first = Make("First", PopUpType::InGame);
  // InGame and InGameNoAd are different types but share the one in-game place, so opening the
  // second closes the first.
  PopUp* second = Make("Second", PopUpType::InGameNoAd);
  Open(first);
  Open(second);
  EXPECT_FALSE(IsOpen(first));
  EXPECT_EQ(manager().InGamePopUp(), second);
  // This link is what the back key follows: it closes second and opens first again.
  EXPECT_EQ(second->previousPopUp.Get(), first);
  ASSERT_TRUE(Escape());
  EXPECT_FALSE(IsOpen(second));
  EXPECT_TRUE(IsOpen(first));
  EXPECT_EQ(manager().InGamePopUp(), first);
}

TEST_F(PopUpManagerTest, WithNothingToCloseTheMenusComeFirstThenTheQuitPrompt) {
  int menus = 0;
  MenusCount(menus);
  PopUp* prompt = MakeQuitPrompt();
  // The menus are asked first and decline, which raises the count to 1, and only then does the
  // prompt open.
  ASSERT_TRUE(Escape());
  EXPECT_EQ(menus, 1);
  EXPECT_TRUE(IsOpen(prompt));
  // The prompt is open now, so it takes this press itself and the count stays at 1.
  ASSERT_TRUE(Escape());  // closes it again
  EXPECT_FALSE(IsOpen(prompt));
  EXPECT_EQ(menus, 1);
}

// An open pop-up holds the back key: the menus behind it are never asked. The manager
// answers for the pop-ups it keeps (an in-game one with nothing to go back to leaves
// the quit prompt to open over it); the consent question, which it does not keep,
// holds the key until one of its own buttons answers.
TEST_F(PopUpManagerTest, WhileAPopUpIsOpenTheMenusBehindItNeverHearTheBackKey) {
  int menus = 0;
  MenusCount(menus);
  PopUp* prompt = MakeQuitPrompt();
  PopUp* inGame = Make("InGame", PopUpType::InGame);
  Open(inGame);
  // The in-game pop-up has no previous one to return to, so it stays open and the quit prompt
  // opens above it.
  ASSERT_TRUE(Escape());
  EXPECT_TRUE(IsOpen(prompt));
  EXPECT_TRUE(IsOpen(inGame));
  ASSERT_TRUE(Escape());
  EXPECT_FALSE(IsOpen(prompt)) << "the prompt on top closes first";
  Close(inGame);

  PopUp* consent = Make("Consent", PopUpType::NoType);
  consent->canBeEscaped = false;
  Open(consent);
  EXPECT_TRUE(Escape());
  EXPECT_TRUE(BackKey::Dispatch(true)) << "P is held too";
  // The direct Dispatch call steps no frames, so these two give a wrongly requested prompt time to
  // show before the checks.
  StepFrames(2);
  EXPECT_TRUE(IsOpen(consent));
  EXPECT_FALSE(IsOpen(prompt));
  EXPECT_EQ(menus, 0);

  Close(consent);
  ASSERT_TRUE(Escape());
  EXPECT_EQ(menus, 1) << "the menus hear it again once the question is answered";
}

TEST_F(PopUpManagerTest, AQuitPromptAskedForBeforeItExistsOpensOnceWhenItComes) {
  // No activator exists yet. The press is still taken, and the wish for a prompt is kept as a
  // request until one appears.
  ASSERT_TRUE(Escape());
  EXPECT_TRUE(QuitGameActivator::IsRequested());
  PopUp* prompt = MakeQuitPrompt();
  StepFrames(2);
  EXPECT_TRUE(IsOpen(prompt));
  Close(prompt);
  // The first prompt used up the request, so a second activator finds none and its prompt stays
  // closed.
  PopUp* later = MakeQuitPrompt();  // the request was taken up
  StepFrames(2);
  EXPECT_FALSE(IsOpen(later));
}

TEST_F(PopUpManagerTest, CloseAllClosesStackedPopUpsOnly) {
  PopUp* inGame = Make("InGame", PopUpType::InGame);
  PopUp* a = Make("A", PopUpType::Advert);
  PopUp* b = Make("B", PopUpType::ScreenOverlay);
  for (PopUp* p : {inGame, a, b})
    Open(p);
  manager().CloseAllPopUps();
  // The frames let the closings end. The in-game pop-up is not on a stack, so it survives and
  // still counts as present.
  StepFrames(2);
  EXPECT_FALSE(IsOpen(a));
  EXPECT_FALSE(IsOpen(b));
  EXPECT_TRUE(IsOpen(inGame));
  EXPECT_TRUE(manager().IsPopUpPresent());
}

TEST_F(PopUpManagerTest, QuittingSavesThePreferencesFirstAndEndsNormally) {
  engine::PlayerPrefs::SetInt("Coins", 3);
  const int saves = store_->SaveCount();
  manager().QuitGame();
  // The quit hook saves too, as the next test shows, so the count may rise by more than one here.
  EXPECT_GE(store_->SaveCount(), saves + 1);
  EXPECT_TRUE(engine().HasQuit());
  EXPECT_TRUE(PopUpManager::Quitting());
}

TEST_F(PopUpManagerTest, TheApplicationsQuitHookSavesThePreferences) {
  const int saves = store_->SaveCount();
  engine().Quit();
  EXPECT_EQ(store_->SaveCount(), saves + 1);
  EXPECT_TRUE(PopUpManager::Quitting());
}

TEST_F(PopUpManagerTest, APopUpDeactivatedDirectlyLeavesTheManager) {
  PopUp* ad = Make("Ad", PopUpType::Advert);
  PopUp* inGame = Make("InGame", PopUpType::InGame);
  Open(ad);
  Open(inGame);
  // This bypasses PopUp::SetActive and its closing transition. Both the stacked and the in-game
  // entry must go at once, as no frame is stepped before the check.
  ad->gameObject().SetActive(false);
  inGame->gameObject().SetActive(false);
  EXPECT_FALSE(manager().IsPopUpPresent());
}

}  // namespace

/*
 * Tests when an interstitial slot may open and what happens to the game while it is up. Activate()
 * first applies a waiting rule, then uses the parity of the static counter shown to choose between
 * doing nothing and opening the loading screen. That screen freezes time, blocks going back and
 * hands over to the house advert list if it has anything to show. The counters are static, so
 * tests set them before activating, and the wall clock is fixed so that waits end only when a test
 * moves it.
 */
#include "menuservices/adpopups/InterstitialActivator.h"

#include <gtest/gtest.h>

#include "menuservices/adpopups/InterstitialLoadingPopUp.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "run/PauseController.h"
#include "tests/services/popups/PopUpTestSupport.h"

namespace {

using Activators::InterstitialActivator;
using PopUps::InterstitialLoadingPopUp;
using PopUps::PopUpType;

class FakeHouseAds : public PopUps::HouseAdsListPopUp {
 public:
  bool ads = true;
  bool HasAds() override { return ads; }
};

class InterstitialTest : public popup_test::PopUpFixture {
 protected:
  void SetUp() override {
    PopUpFixture::SetUp();
    engine::WallClock::SetFixed(engine::DateTime(2026, 5, 1, 10, 0, 0));
    list_ = Make<FakeHouseAds>("HouseAds", PopUpType::Promo);
    screen_ = Make<InterstitialLoadingPopUp>("Loading", PopUpType::NoType);
    screen_->houseAds = list_;
    engine::GameObject* go = engine::GameObject::Create("InterstitialActivator");
    // Kept inactive until its popup is assigned, so the activator never wakes without a screen to
    // open.
    go->SetActive(false);
    go->AddComponent<InterstitialActivator>()->popup = screen_;
    go->SetActive(true);
  }
  bool Frozen() const { return engine::Time::timeScale() == 0.0f; }
  PopUps::PopUpManager& manager() { return *PopUps::PopUpManager::Instance(); }

  FakeHouseAds* list_ = nullptr;
  InterstitialLoadingPopUp* screen_ = nullptr;
};

TEST_F(InterstitialTest, WithinTheWaitOnlyTheFifthAttemptPasses) {
  // Starts the wait. The clock does not move during the loop, so only the number of attempts can
  // let one through: 1 to 4 are refused and logged, the 5th is not.
  InterstitialActivator::ResetInterstitialRequirement();
  engine::ConsoleCapture console;
  for (int attempt = 1; attempt <= 5; ++attempt) {
    console.Clear();
    InterstitialActivator::Activate();
    EXPECT_EQ(console.Contains("Did not meet general requirement"), attempt < 5) << attempt;
  }
  engine::WallClock::Advance(engine::TimeSpan::FromSeconds(91));
  InterstitialActivator::ResetStatics();
  // Puts the last showing 91 seconds back after the statics are reset, so this single attempt
  // passes because of elapsed time and not because of earlier attempts.
  InterstitialActivator::lastShown = engine::WallClock::Now().AddSeconds(-91);
  console.Clear();
  InterstitialActivator::Activate();  // the wait is over
  EXPECT_FALSE(console.Contains("Did not meet general requirement"));
}

TEST_F(InterstitialTest, AnEvenSlotShowsNothingAndLeavesNothingUnderWay) {
  InterstitialActivator::Activate();
  EXPECT_FALSE(InterstitialActivator::IsOn());
  EXPECT_FALSE(screen_->gameObject().activeSelf());
  EXPECT_FALSE(Frozen());
}

TEST_F(InterstitialTest, AnOddSlotWithHouseAdsFreezesThenHandsOverToTheList) {
  // An odd count selects the house advert slot. The freeze and the block on going back apply
  // within Activate(), before any frame, while the hand-over waits for the screen to finish
  // opening.
  InterstitialActivator::shown = 1;
  InterstitialActivator::Activate();
  EXPECT_TRUE(InterstitialActivator::IsOn());
  EXPECT_TRUE(Frozen());
  EXPECT_FALSE(manager().CanGoBack());
  StepFrames(2);  // the screen has finished opening
  EXPECT_TRUE(IsOpen(list_));
  EXPECT_TRUE(manager().CanGoBack());
  // The screen is still open beneath the list and goes on holding the pause, although going back
  // is allowed again and the activator no longer counts as on.
  EXPECT_TRUE(Frozen());
  EXPECT_EQ(InterstitialActivator::shown, 2);
  EXPECT_FALSE(InterstitialActivator::IsOn());

  ASSERT_TRUE(Escape());  // closes the list, and the screen with it
  EXPECT_FALSE(IsOpen(list_));
  EXPECT_FALSE(screen_->gameObject().activeSelf());
  EXPECT_FALSE(Frozen());
  EXPECT_TRUE(manager().CanGoBack());
}

TEST_F(InterstitialTest, WithoutHouseAdsTheScreenStaysUpFrozenAndBackStaysOff) {
  list_->ads = false;
  InterstitialActivator::shown = 1;
  // Starts above zero so that the reset to 0 can be seen. The slot number stays at 1 because no
  // list was shown, so the next activation gets an odd slot again.
  InterstitialActivator::attempts = 3;
  InterstitialActivator::Activate();
  StepFrames(3);
  EXPECT_TRUE(IsOpen(screen_));
  EXPECT_FALSE(IsOpen(list_));
  EXPECT_TRUE(Frozen());
  EXPECT_FALSE(manager().CanGoBack());
  EXPECT_EQ(InterstitialActivator::attempts, 0);
  EXPECT_EQ(InterstitialActivator::shown, 1);
  EXPECT_TRUE(Escape());  // swallowed
  EXPECT_TRUE(IsOpen(screen_));

  screen_->SetActive(false);
  StepFrames(2);
  EXPECT_FALSE(Frozen());
  EXPECT_TRUE(manager().CanGoBack());
}

// Pauses are counted. The screen holds one, an advert makes two, and its end leaves one, so the
// game stays frozen. With the second advert the screen is the first to let go, and time runs again
// only when the count reaches 0.
TEST_F(InterstitialTest, TheScreenAndAnAdvertEachHoldTheirOwnPause) {
  list_->ads = false;
  InterstitialActivator::shown = 1;
  InterstitialActivator::Activate();
  PauseController::Pause();  // an advert opens over the screen
  PauseController::Unpause(false);
  EXPECT_TRUE(Frozen());     // the screen still holds the game
  PauseController::Pause();  // an advert opens and outlives the screen
  screen_->SetActive(false);
  StepFrames(2);
  EXPECT_TRUE(Frozen());
  PauseController::Unpause(false);
  EXPECT_FALSE(Frozen());
}

}  // namespace

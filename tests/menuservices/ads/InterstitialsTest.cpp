// Named interstitial placements: shown by name with the game paused, reloaded after
// every close, and a show that goes nowhere never leaves the death screen waiting.
#include "menuservices/ads/Interstitials.h"

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "run/PauseController.h"
#include "tests/menuservices/ads/AdsFixture.h"

namespace {

using namespace adtest;
using Controller = Ads::InterstitialController;

class InterstitialsTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    Ads::OnLoad();
  }
  // Lists the unit ids in the order their loads were sent, whether or not they were filled.
  // Start-up alone gives "unit/death", then "unit/menu".
  static std::vector<std::string> LoadedUnits() {
    std::vector<std::string> units;
    for (const auto& load : Network::LoadsOf(AdFormat::Interstitial))
      units.push_back(load.unitId);
    return units;
  }
};

TEST_F(InterstitialsTest, ShowingWithNothingLoadedOrAnUnknownNameAnswersFalse) {
  // Both loads are still in flight, so the placement is known but has nothing to show. The attempt
  // is logged, and the waiting flag must not stay set, since no close would ever clear it.
  EXPECT_FALSE(Controller::Show("MainMenu"));
  EXPECT_TRUE(console.Contains(engine::LogType::Log, "show interstitial MainMenu"));
  EXPECT_FALSE(Controller::TryingToShow("MainMenu"));
  EXPECT_FALSE(Controller::Show("Nowhere"));
  EXPECT_FALSE(Controller::IsLoaded("Nowhere"));
  EXPECT_EQ(Controller::Find("Nowhere"), nullptr);
}

// The parameter says whether something else already holds a pause when the advert opens.
class HeldPause : public InterstitialsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HeldPause, TheGameIsPausedWhileTheAdvertIsUpAndReloadsAtOnceAfter) {
  const bool otherPause = GetParam();
  if (otherPause)
    PauseController::Pause();
  Network::Fill(AdFormat::Interstitial);  // "DeathScreen"
  ASSERT_TRUE(Controller::Show("DeathScreen"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Controller::TryingToShow("DeathScreen"));
  EXPECT_FALSE(Controller::IsLoaded("DeathScreen"));

  ASSERT_TRUE(Network::WatchToEnd(AdFormat::Interstitial));
  // The advert gives back only its own pause. With another one held the count goes from 2 to 1 and
  // time stays at 0; otherwise it goes from 1 to 0 and time runs.
  EXPECT_EQ(engine::Time::timeScale(), otherPause ? 0.0f : 1.0f);
  EXPECT_EQ(PauseController::pauses, otherPause ? 1 : 0);
  EXPECT_FALSE(Controller::TryingToShow("DeathScreen"));
  EXPECT_EQ(LoadedUnits(), (std::vector<std::string>{"unit/death", "unit/menu", "unit/death"}));
}

INSTANTIATE_TEST_SUITE_P(OtherPause, HeldPause, ::testing::Bool());

TEST_F(InterstitialsTest, AFailedLoadWhileTryingToShowLetsTheDeathScreenGoOn) {
  // Set by hand, as if the death screen were waiting for an advert. The failure goes to the
  // placement loaded first, "DeathScreen", and has to clear its flag.
  Controller::SetTryingToShow("DeathScreen", true);
  ASSERT_TRUE(Network::Fail(AdFormat::Interstitial, "No fill"));
  EXPECT_FALSE(Controller::TryingToShow("DeathScreen"));
  EXPECT_TRUE(console.Contains(engine::LogType::Error,
                               "InterstitialAd:/ On Ad Failed to Load: No fill DeathScreen"));
}

TEST_F(InterstitialsTest, TryingToShowWithNoAnswerAtAllTimesOut) {
  Controller::SetTryingToShow("MainMenu", true);
  // Checks half a second before the limit and again half a second after it, with no answer from
  // the network in between.
  StepSeconds(Controller::kTryingToShowTimeout - 0.5f);
  EXPECT_TRUE(Controller::TryingToShow("MainMenu"));
  StepSeconds(1.0f);
  EXPECT_FALSE(Controller::TryingToShow("MainMenu"));
}

TEST_F(InterstitialsTest, AnAdvertWhoseCloseIsLostEndsWhenTheGameComesBack) {
  Network::Fill(AdFormat::Interstitial);
  ASSERT_TRUE(Controller::Show("DeathScreen"));
  // The game regains focus but no close is reported. Once the grace period is over, the guard has
  // to do what the close would have done: release the pause, clear the flag and load again.
  Network::ReturnWithoutClose(AdFormat::Interstitial);
  StepSeconds(TWPlugins::FullScreenGuard::kGraceAfterFocusSeconds + 0.5f);
  EXPECT_FALSE(PauseController::paused());
  EXPECT_FALSE(Controller::TryingToShow("DeathScreen"));
  // The start-up loads end with "unit/menu", so "unit/death" in last place proves that a new load
  // was sent.
  EXPECT_EQ(LoadedUnits().back(), "unit/death");
}

}  // namespace

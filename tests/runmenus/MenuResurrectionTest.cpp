/*
 * Drives the revive offer of MenuResurrection over a live menu stack: a test crashes the run, taps
 * a button or lets frames pass, then reads the counted callbacks, the gem and revive totals and
 * the stack. The fixture swaps the offer's two exits for counters, so revives and deaths tell how
 * an offer ended. Price, gems and the count of bought revives are static game state, so values a
 * test depends on are set before Crash opens the offer. The last suite keeps the video's callback
 * and answers it only after the offer has gone.
 */
#include <gtest/gtest.h>

#include <climits>

#include "menuservices/ads/Interstitials.h"
#include "menuservices/houseads/HouseAdActivator.h"
#include "platform/device/Device.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/menus/MenuSceneFixture.h"
#include "tests/runmenus/AdvertParts.h"

namespace {

using Names = std::vector<std::string>;

// A run that has just crashed: the heads-up display over the main menu, then the offer.
class MenuResurrectionTest : public menus_testing::MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    offer = manager->m_MenuResurrection;
    // Both exits only count here. That is why the stack is still the main menu and the display
    // after a death: no test reaches a real death screen through them.
    offer->ResurrectPlayer = [this] { ++revives; };
    offer->SendPlayerToDeathMenu = [this] { ++deaths; };
    // With the tutorial unfinished the clock would stop without ending the run, so tests that wait
    // for a death need this flag set.
    PlayerData::SetCompletedTutorial(true);
    // Online is the starting point, in which the offer shows the video button; the offline case
    // switches this itself.
    engine::Device::SetReachability(engine::NetworkReachability::ViaLocalNetwork);
    manager->PlayGame();
  }

  void Crash() {
    manager->OpenResurrectionMenu();
    StepFrames(1);
  }

  // Writes the saved gems and the spendable count together, since a paid revive is expected to
  // lower both.
  void SetGems(int gems) {
    PlayerData::SetGems(gems);
    GameData::GemsToSpend = gems;
  }

  MenuResurrection* offer = nullptr;
  int revives = 0;
  int deaths = 0;
};

TEST_F(MenuResurrectionTest, GemRevivesCostOneThenTwoThenFourAndLeaveTheRest) {
  SetGems(7);
  // The prices add up to 1 + 2 + 4 = 7, the whole stock, so the last revive is paid with exactly 4
  // gems left and leaves 0.
  for (const int cost : {1, 2, 4}) {
    Crash();
    EXPECT_EQ(MenuResurrection::resurrectionCost, cost);
    offer->ButtonSaveMeOnClick();
    StepFrames(1);
    EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuPlay"})) << "cost " << cost;
  }
  EXPECT_EQ(revives, 3);
  EXPECT_EQ(PlayerData::Gems(), 0) << "gems equal to the cost are enough";
  EXPECT_EQ(GameData::GemsToSpend, 0);
  EXPECT_TRUE(PlayerData::Revived());
}

TEST_F(MenuResurrectionTest, TooFewGemsDoNothingAndTheClockRunsOut) {
  SetGems(1);
  // One bought revive puts the price at 2, one more than the single gem held.
  GameData::BoughtResurrectionsThisRun = 1;
  Crash();
  // The refused tap must leave the offer open with its clock running; otherwise the wait below
  // would not end in a death.
  offer->ButtonSaveMeOnClick();
  StepFrames(1);
  EXPECT_EQ(revives, 0);
  EXPECT_EQ(PlayerData::Gems(), 1);
  EXPECT_EQ(deaths, 0);
  StepFrames(200);  // past the three seconds
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuPlay"}));
}

struct CostCase {
  int bought;
  int cost;
};

class ReviveCostTest : public ::testing::TestWithParam<CostCase> {};

TEST_P(ReviveCostTest, DoublesPerBoughtReviveUpToTheCap) {
  EXPECT_EQ(MenuResurrection::CostForBoughtRevives(GetParam().bought), GetParam().cost);
}

// The price is 1 shifted left by the count: 3 gives 8 and 20 gives 1,048,576. From there it stays
// level, because shifting an int by its width or more is undefined, as a count of 1000 would do. A
// negative count is priced like 0.
INSTANTIATE_TEST_SUITE_P(Counts, ReviveCostTest,
                         ::testing::Values(CostCase{0, 1}, CostCase{1, 2}, CostCase{3, 8},
                                           CostCase{20, 1 << 20}, CostCase{31, 1 << 20},
                                           CostCase{1000, 1 << 20}, CostCase{INT_MAX, 1 << 20},
                                           CostCase{-5, 1}));

TEST_F(MenuResurrectionTest, VideoTapsRaiseTheCountWithoutOverflowing) {
  // At the top of the int range one plain increment would overflow, so the count has to stay where
  // it is while the price sits at its cap.
  GameData::BoughtResurrectionsThisRun = INT_MAX;
  Crash();
  EXPECT_EQ(MenuResurrection::resurrectionCost, 1 << MenuResurrection::kMaxCostDoublings);
  offer->ButtonVideoOnClick();  // no video service: the tap still counts
  EXPECT_EQ(GameData::BoughtResurrectionsThisRun, INT_MAX);
}

TEST_F(MenuResurrectionTest, AWatchedVideoRevivesAndAnUnwatchedOneLetsTheClockGoOn) {
  bool watch = false;
  NMenuManager::ShowRewardVideo = [&](NMenuManager::RewardVideoCallback done) { done(watch); };
  Crash();
  offer->ButtonVideoOnClick();
  StepFrames(1);
  EXPECT_EQ(revives, 0);
  EXPECT_EQ(GameData::BoughtResurrectionsThisRun, 1) << "counted at the tap";
  watch = true;
  offer->ButtonVideoOnClick();
  StepFrames(1);
  EXPECT_EQ(revives, 1);
  EXPECT_EQ(deaths, 0);
  Crash();
  // Two taps make the count 2, and 1 << 2 is 4. The unwatched tap weighs as much as the watched
  // one.
  EXPECT_EQ(MenuResurrection::resurrectionCost, 4) << "both taps doubled the gem price";
}

TEST_F(MenuResurrectionTest, SkipEndsTheRunOnTheNextFrameAndTheAdvertStepFollows) {
  using Adverts = TWPlugins::Ads::InterstitialController;
  engine::testing::TempFolder folder;
  runmenus_testing::StartAdverts(folder);
  engine::ads::ScriptedAdNetwork::Fill(engine::ads::AdFormat::Interstitial);  // "DeathScreen"
  ASSERT_TRUE(Adverts::IsLoaded("DeathScreen"));
  Crash();
  StepFrames(20);  // the pop-in is over and the clock runs
  offer->TapToSkipOnClick();
  StepFrames(1);
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(Adverts::TryingToShow("DeathScreen")) << "the run-end screens stay covered";
  StepFrames(3);
  EXPECT_FALSE(Adverts::IsLoaded("DeathScreen")) << "shown";
  // The house adverts are the fallback when no interstitial is ready, so they are not asked for
  // here.
  EXPECT_FALSE(TWPlugins::HouseAdActivator::IsRequested());
  // Having been shown is not the end of it: the controller reports that it is trying to show until
  // the advert has been watched or closed.
  ASSERT_TRUE(engine::ads::ScriptedAdNetwork::WatchToEnd(engine::ads::AdFormat::Interstitial));
  EXPECT_FALSE(Adverts::TryingToShow("DeathScreen"));
  engine::Resources::Reset();
}

TEST_F(MenuResurrectionTest, DeclineAfterAReviveInTheRunShowsNoAdvert) {
  // The first revive costs 1 of these 5 gems and marks the run as revived, which is what keeps the
  // decline below free of adverts.
  SetGems(5);
  Crash();
  offer->ButtonSaveMeOnClick();
  StepFrames(1);
  Crash();
  offer->OnBackButtonPressed();
  StepFrames(3);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(TWPlugins::HouseAdActivator::IsRequested());
  // The next run-end clears the revive; a plain decline then asks for the house adverts.
  PlayerData::SetRevived(false);
  Crash();
  offer->OnBackButtonPressed();
  StepFrames(3);
  EXPECT_TRUE(TWPlugins::HouseAdActivator::IsRequested());
}

TEST_F(MenuResurrectionTest, AMessageBoxStopsTheClockAndHidesThePanelUntilItCloses) {
  engine::GameObject* card = engine::GameObject::Create("Card");
  // The card stands in for the panel, so its active flag shows whether the offer is hidden.
  offer->ScaleParent = card;
  Crash();
  StepFrames(30);
  const float before = offer->timeInCountdown;
  TWMsgBox::Show("Title", "Message", TWMsgBoxType::OK);
  // Far more frames than the countdown needs: without the stop, the run would end here.
  StepFrames(300);
  EXPECT_FLOAT_EQ(offer->timeInCountdown, before);
  EXPECT_FALSE(card->activeSelf());
  EXPECT_EQ(deaths, 0);
  box->ButtonOk_OnClick();
  StepFrames(2);
  EXPECT_TRUE(card->activeSelf());
  // The clock goes on from the time it had reached rather than from zero.
  EXPECT_GT(offer->timeInCountdown, before);
  StepFrames(200);
  EXPECT_EQ(deaths, 1);
}

TEST_F(MenuResurrectionTest, TheTutorialClockStopsWithoutEndingTheRunUntilTheFreeRevive) {
  PlayerData::SetCompletedTutorial(false);
  Crash();
  StepFrames(300);
  EXPECT_EQ(deaths, 0);
  // The clock does reach its limit; only the step that would end the run is held back.
  EXPECT_GE(offer->timeInCountdown, MenuResurrection::TIME_ALLOWED);
  EXPECT_TRUE(PlayerData::CompletedTutorial()) << "the first offer ends the tutorial";
  offer->ButtonTutorialOnClick();
  StepFrames(1);
  EXPECT_EQ(revives, 1);
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuPlay"}));
}

TEST_F(MenuResurrectionTest, TheOfferShowsTheVideoOnlineAndTheGemsOffline) {
  engine::GameObject* gem = engine::GameObject::Create("Gem");
  engine::GameObject* video = engine::GameObject::Create("Video");
  offer->GemButton = gem;
  offer->VideoButton = video;
  Crash();
  EXPECT_TRUE(video->activeSelf());
  EXPECT_FALSE(gem->activeSelf());
  offer->OnBackButtonPressed();
  // The choice of button is made anew each time the offer opens, so the network changes between
  // two openings.
  engine::Device::SetReachability(engine::NetworkReachability::NotReachable);
  Crash();
  EXPECT_FALSE(video->activeSelf());
  EXPECT_TRUE(gem->activeSelf());
}

struct LateAnswerCase {
  const char* name;
  // A plain function pointer is enough because the lambdas below capture nothing.
  void (*leave)(MenuResurrection&);  // how the offer goes while the video plays
};

// The base fixture is already a gtest Test, so the parameter comes in through the interface class;
// TestWithParam would add a second Test base.
class ReviveLateAnswerTest : public MenuResurrectionTest,
                             public ::testing::WithParamInterface<LateAnswerCase> {};

TEST_P(ReviveLateAnswerTest, AnAnswerAfterTheOfferWentRevivesNothingThenOrInTheNextRun) {
  NMenuManager::RewardVideoCallback answer;
  NMenuManager::ShowRewardVideo = [&](NMenuManager::RewardVideoCallback done) {
    // Keeping the callback leaves the video unanswered, so the offer can be left first and the
    // answer given by hand.
    answer = std::move(done);  // the video is still on screen
  };
  Crash();
  StepFrames(20);
  offer->ButtonVideoOnClick();
  GetParam().leave(*offer);
  StepFrames(2);
  ASSERT_EQ(deaths, 1) << "the run ended";
  ASSERT_TRUE(answer);
  answer(true);  // watched, but too late
  StepFrames(2);
  EXPECT_EQ(revives, 0);

  // A late answer could also be remembered and spent on the next offer, so a second run is started
  // to show that its offer stays up untouched.
  manager->PlayGame();  // the next run's first crash shows the offer
  Crash();
  StepFrames(2);
  EXPECT_EQ(revives, 0) << "no revive without a tap";
  EXPECT_TRUE(offer->m_Showing);
  EXPECT_TRUE(offer->IsPanelShowing());
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, ReviveLateAnswerTest,
    ::testing::Values(LateAnswerCase{"Decline", [](MenuResurrection& m) { m.BackButtonOnClick(); }},
                      LateAnswerCase{"Skip", [](MenuResurrection& m) { m.TapToSkipOnClick(); }},
                      LateAnswerCase{"BackKey",
                                     [](MenuResurrection& m) { m.OnBackButtonPressed(); }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

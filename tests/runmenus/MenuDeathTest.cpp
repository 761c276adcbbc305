/*
 * Ends runs through the menu manager and checks the death screen's tally, coin offer, adverts and
 * ways out. EndRun writes the run's totals into the shared GameData and opens the screen, which
 * counts them up frame by frame. Continuing or finishing a reward video then swaps the coin offer
 * for the navigation buttons. The coin factor carries over from one run to the next, so the order
 * of runs inside a test matters. Tests with adverts also point the resource root at a temporary
 * folder and reset it at the end.
 */
#include <gtest/gtest.h>

#include "menuservices/ads/Interstitials.h"
#include "platform/core/GameObject.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/menus/MenuSceneFixture.h"
#include "tests/runmenus/AdvertParts.h"

namespace {

using Names = std::vector<std::string>;

// The end of a run: the death screen over the main menu, with its texts and holders.
class MenuDeathTest : public menus_testing::MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    death = manager->m_MenuDeath;
    death->ScoreValue = Label("Score");
    death->DistanceValue = Label("Distance");
    death->CoinsValue = Label("Coins");
    death->CoinsVideoValue = Label("CoinsVideo");
    death->Multiplier = Label("Multiplier");
    death->CoinsHolder = engine::GameObject::Create("CoinsHolder");
    death->ButtonsHolder = engine::GameObject::Create("ButtonsHolder");
    death->ButtonPanel = engine::GameObject::Create("ButtonPanel");
    death->BlackScreen = engine::GameObject::Create("BlackScreen");
    // Starts hidden, so finding it active later proves that the screen turned it on.
    death->ButtonsHolder->SetActive(false);
  }

  engine::TextMesh2D* Label(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::TextMesh2D>();
  }

  // A run with these totals ends on the death screen.
  void EndRun(float score, int distance, int coins) {
    // Starting the run comes first, so the totals below are not touched by it. Opening the screen
    // comes last, because the tally makes its first step within that call.
    manager->PlayGame();
    GameData::GameState = GameState::Death;
    GameData::JustRun = true;
    // FinishTally waits for this flag. Left true by an earlier run, it would end the wait before
    // the new tally had begun.
    GameData::HasSeenDeathScreenThisRun = false;
    GameData::ScoreThisRun = score;
    GameData::DistanceThisRun = distance;
    GameData::CoinsCollectedOnRun = coins;
    manager->OnDeathMenuShow(false);
  }

  // Steps until the tally has written everything.
  void FinishTally() {
    // A failed ASSERT returns from this helper alone; the test is marked as failed but its body
    // carries on.
    ASSERT_TRUE(StepUntil([] { return GameData::HasSeenDeathScreenThisRun; }));
  }

  static std::string TextOf(const engine::Handle<engine::TextMesh2D>& label) {
    return label->text();
  }

  MenuDeath* death = nullptr;
};

TEST_F(MenuDeathTest, TheTallyAddsUpToTheRunsTotals) {
  // The score's fraction is cut off, not rounded: 1234567.8 ends as 1,234,567.
  EndRun(1234567.8f, 5025, 131);
  // The score counts first, so distance and coins still read zero right after opening.
  EXPECT_EQ(TextOf(death->DistanceValue), "0m");
  EXPECT_EQ(TextOf(death->CoinsValue), "0");
  FinishTally();
  EXPECT_EQ(TextOf(death->ScoreValue), "1,234,567");
  EXPECT_EQ(TextOf(death->DistanceValue), "5,025m");
  EXPECT_EQ(TextOf(death->CoinsValue), "131");
  // The first run-end has the factor 2, so 131 coins are offered as 262.
  EXPECT_EQ(TextOf(death->CoinsVideoValue), "262") << "twice the coins on the first run-end";
  EXPECT_EQ(TextOf(death->Multiplier), "x2");
}

TEST_F(MenuDeathTest, AScoreOfAThousandCountsInStepsOfTwentyFive) {
  EndRun(1000.0f, 0, 0);
  // The first entry is read before any frame is stepped and already holds 25, as opening the
  // screen makes the first step: 1000 / 40 = 25.
  std::vector<std::string> seen{TextOf(death->ScoreValue)};
  // The expected end is the first entry plus 40 stepped frames, 41 entries. The bound allows one
  // frame more, so a tally that ends late gives 42 and fails the size check.
  for (int i = 0; i < 41 && !GameData::HasSeenDeathScreenThisRun; ++i) {
    StepFrames(1);
    seen.push_back(TextOf(death->ScoreValue));
  }
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], "25");
  EXPECT_EQ(seen[1], "50");
  EXPECT_EQ(seen.size(), 41u) << "forty steps and the frame that ends the count";
  EXPECT_EQ(seen.back(), "1,000");
  EXPECT_TRUE(GameData::HasSeenDeathScreenThisRun) << "no coins: the tally ends after the distance";
}

TEST_F(MenuDeathTest, ABestScoreHoldsTheDistanceBackForSixTenthsOfASecond) {
  GameData::HitHighscore = true;
  EndRun(10.0f, 500, 0);
  ASSERT_TRUE(StepUntil([this] { return TextOf(death->ScoreValue) == "10"; }));
  // At 60 frames a second, 30 frames are 0.5 s, still inside the 0.6 s pause. The 10 frames after
  // them bring it to about 0.67 s, when the distance has begun to count.
  StepFrames(30);
  EXPECT_EQ(TextOf(death->DistanceValue), "0m");
  StepFrames(10);
  EXPECT_NE(TextOf(death->DistanceValue), "0m");
}

TEST_F(MenuDeathTest, TheFactorGrowsTwoThreeFiveAndAWatchedVideoPaysAndResetsIt) {
  int coinsBefore = 0;
  // Answers within the call, as if the player had watched the video to its end.
  NMenuManager::ShowRewardVideo = [](NMenuManager::RewardVideoCallback done) { done(true); };
  // The second x5 shows that the factor stops growing there.
  for (const char* factor : {"x2", "x3", "x5", "x5"}) {
    EndRun(10.0f, 10, 120);
    EXPECT_EQ(TextOf(death->Multiplier), factor);
    // Continuing passes up the coin offer, which is what lets the factor grow for the next run.
    // Play then leaves the screen, and 40 frames let it slide away.
    death->ContinueOnClick();
    death->PlayButtonOnClick();
    StepFrames(40);
  }
  EndRun(10.0f, 10, 120);
  ASSERT_EQ(TextOf(death->Multiplier), "x5");
  // A round starting sum makes the payout easy to follow: 1000 + 120 * 5 = 1600, in both the
  // spendable and the saved count.
  GameData::SetCoinsToSpend(1000);
  coinsBefore = GameData::CoinsToSpend();
  death->DoubleCoinOnClick();
  EXPECT_EQ(GameData::CoinsToSpend(), coinsBefore + 600) << "120 coins five times";
  EXPECT_EQ(PlayerData::Coins(), coinsBefore + 600);
  // The message box takes a frame to bring up its message.
  StepFrames(1);
  ASSERT_NE(box->CurrentMessage(), nullptr);
  EXPECT_EQ(box->CurrentMessage()->Message, "You earned 600 Coin(s)!");
  EXPECT_TRUE(death->ButtonsHolder->activeSelf()) << "the navigation follows the video";
  box->ButtonOk_OnClick();
  death->PlayButtonOnClick();
  StepFrames(40);
  // The paid video has set the factor back, so this run-end starts again at x2.
  EndRun(10.0f, 10, 120);
  EXPECT_EQ(TextOf(death->Multiplier), "x2");
}

TEST_F(MenuDeathTest, AnUnwatchedVideoPaysNothingAndMovesOnToTheNavigation) {
  // Reports a video that was not watched to the end. The offer is used up all the same, and the
  // screen moves on without paying.
  NMenuManager::ShowRewardVideo = [](NMenuManager::RewardVideoCallback done) { done(false); };
  EndRun(10.0f, 10, 120);
  const int before = GameData::CoinsToSpend();
  death->DoubleCoinOnClick();
  StepFrames(1);
  EXPECT_EQ(GameData::CoinsToSpend(), before);
  EXPECT_TRUE(death->ButtonsHolder->activeSelf());
  EXPECT_FALSE(death->CoinsHolder->activeSelf());
}

TEST_F(MenuDeathTest, HomeAsksForTheMainMenuAdvertBeforeThePanelSlidesAway) {
  engine::testing::TempFolder folder;
  runmenus_testing::StartAdverts(folder);
  engine::ads::ScriptedAdNetwork::Fill(engine::ads::AdFormat::Interstitial);  // "DeathScreen"
  engine::ads::ScriptedAdNetwork::Fill(engine::ads::AdFormat::Interstitial);  // "MainMenu"
  // Checked before the run ends, so that the later "not loaded" means the advert was used and not
  // that it never arrived.
  ASSERT_TRUE(TWPlugins::Ads::InterstitialController::IsLoaded("MainMenu"));
  EndRun(10.0f, 10, 0);
  FinishTally();
  death->OnBackButtonPressed();
  EXPECT_FALSE(TWPlugins::Ads::InterstitialController::IsLoaded("MainMenu")) << "shown";
  // No frame has been stepped since the press, so the death screen is still on the stack although
  // the advert has already been asked for.
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuDeath"})) << "the panel slides first";
  ASSERT_TRUE(engine::ads::ScriptedAdNetwork::WatchToEnd(engine::ads::AdFormat::Interstitial));
  death->OnBackButtonPressed();  // ignored while it slides
  StepFrames(30);
  EXPECT_EQ(StackNames(), (Names{"MenuMain2"}));
  EXPECT_EQ(GameData::GameState, GameState::MainMenu);
  EXPECT_EQ(GameData::CoinsCollectedOnRun, 0) << "the offer is worth nothing once left";
  // Called while the folder object still lives, since StartAdverts pointed the resource root into
  // it.
  engine::Resources::Reset();
}

// One button that leaves the death screen. A plain function pointer is enough, because the lambdas
// below capture nothing.
struct WayOn {
  const char* name;
  void (*tap)(MenuDeath&);
};

class MenuDeathWayOnTest : public MenuDeathTest, public ::testing::WithParamInterface<WayOn> {};

// The car select opens over the main menu alone, so its play leaves no death screen
// under the next run's heads-up display.
TEST_P(MenuDeathWayOnTest, TheCarSelectOpensWithNoDeathScreenUnderIt) {
  EndRun(10.0f, 10, 0);
  FinishTally();
  GetParam().tap(*death);
  // The slide has to finish before the stack changes, so the names are compared 30 frames after
  // the tap.
  StepFrames(30);
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuCharacterSelect"}));
  // The car select's play, as that screen does it.
  manager->PopMenu(false);
  manager->RestartGame();
  manager->DisplayPlayMenu();
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuPlay"}));
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuDeathWayOnTest,
    ::testing::Values(WayOn{"Play", [](MenuDeath& d) { d.PlayButtonOnClick(); }},
                      WayOn{"Characters", [](MenuDeath& d) { d.CharactersButton_OnClick(); }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(MenuDeathTest, BackFromTheShopShowsTheFinalNumbersWithoutTallyOrOffer) {
  EndRun(2500.0f, 300, 40);
  FinishTally();
  death->ContinueOnClick();
  manager->DisplayShopMenu();
  // No frame is stepped between this return and the checks, so the final numbers have to be
  // written by the show itself and not by a running tally.
  manager->PopMenu();
  EXPECT_EQ(TextOf(death->ScoreValue), "2,500");
  EXPECT_EQ(TextOf(death->DistanceValue), "300m");
  EXPECT_EQ(TextOf(death->CoinsValue), "0") << "leaving the screen zeroed the run's coins";
  EXPECT_TRUE(death->ButtonsHolder->activeSelf());
  EXPECT_FALSE(death->CoinsHolder->activeSelf());
  EXPECT_EQ(TextOf(death->Multiplier), "x2") << "no second count of the run";
}

TEST_F(MenuDeathTest, TheBlackScreenCoversTheScreenWhileTheReviveAdvertIsPending) {
  using Adverts = TWPlugins::Ads::InterstitialController;
  engine::testing::TempFolder folder;
  runmenus_testing::StartAdverts(folder);
  EndRun(10.0f, 10, 0);
  StepFrames(1);
  EXPECT_FALSE(death->BlackScreen->activeSelf());
  // Sets the pending state directly, without a real advert. The screen follows it from frame to
  // frame, so one step is needed after each change.
  Adverts::SetTryingToShow("DeathScreen", true);
  StepFrames(1);
  EXPECT_TRUE(death->BlackScreen->activeSelf());
  Adverts::SetTryingToShow("DeathScreen", false);
  StepFrames(1);
  EXPECT_FALSE(death->BlackScreen->activeSelf());
  engine::Resources::Reset();
}

}  // namespace

/*
 * Checks how the menu manager reacts to the events of a run: its start and end, pausing,
 * purchases, reward videos and screen fades. The fixture supplies the full set of menus, and tests
 * call the manager as the game would, then read the menu stack and the panels that show. Some
 * effects arrive one frame after the call, so several tests look both at once and after a step.
 * The stack and the visible panels are compared separately, because a menu can be on the stack and
 * still be hidden.
 */
#include <gtest/gtest.h>

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Console.h"
#include "platform/ui/Sprite2D.h"
#include "services/analytics/FireBaseController.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/menus/MenuSceneFixture.h"

namespace {

using Names = std::vector<std::string>;

class NMenuManagerRunTest : public menus_testing::MenuSceneFixture {
 protected:
  // The run's end as the player controller reports it.
  void RunEnd(bool mission, bool best, bool mysteryBox, bool seasonal) {
    // Tells the result menu that a card screen is coming, so that it joins the stack without
    // showing itself first.
    const bool got = mysteryBox || seasonal;
    // A finished mission wins over a best score, so a run with both shows the mission screen. The
    // result menu goes in first, which puts it under the card screens.
    if (mission)
      manager->DisplayMissionCompleteMenu(got);
    else if (best)
      manager->DisplayMenuHighScore(got);
    else
      manager->OnDeathMenuShow(got);
    // The card is recorded as owed before it is dealt. Its screen arrives a frame later, so it
    // lands above a seasonal screen asked for after it.
    if (mysteryBox) {
      PlayerData::OweMysteryCard();
      manager->DealOwedMysteryCard();
    }
    if (seasonal)
      manager->DisplayMenuCardCharacterUnlock(Tokens::TokenType::SANTA);
  }
};

// Holds the flags passed to RunEnd(), then the stack and the showing panels as they must be right
// after the call and one frame later.
struct RunEndCase {
  const char* name;
  bool mission, best, box, seasonal;
  Names stackAtOnce;
  Names showingAtOnce;
  Names stackNextFrame;
  Names showingNextFrame;
};

class RunEndTest : public NMenuManagerRunTest, public ::testing::WithParamInterface<RunEndCase> {};

TEST_P(RunEndTest, TheResultScreensLandInOrder) {
  const RunEndCase& c = GetParam();
  manager->PlayGame();
  // The result screen must take the place of MenuPlay, so the test first makes sure that MenuPlay
  // is on top.
  ASSERT_EQ(StackNames(), (Names{"MenuMain2", "MenuPlay"}));
  RunEnd(c.mission, c.best, c.box, c.seasonal);
  EXPECT_EQ(StackNames(), c.stackAtOnce);
  EXPECT_EQ(Showing(), c.showingAtOnce);
  StepFrames(1);
  EXPECT_EQ(StackNames(), c.stackNextFrame);
  EXPECT_EQ(Showing(), c.showingNextFrame);
}

// In the four cases without a mystery box, nothing changes between the two looks. With a box after
// a death, no panel shows at first and the card screen comes a frame later. With a box and a
// seasonal set, the seasonal screen shows at once and is then covered by the card screen.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RunEndTest,
    ::testing::Values(RunEndCase{"MissionDone",
                                 true,
                                 true,
                                 false,
                                 false,
                                 {"MenuMain2", "MenuMissionsComplete"},
                                 {"MenuMissionsComplete"},
                                 {"MenuMain2", "MenuMissionsComplete"},
                                 {"MenuMissionsComplete"}},
                      RunEndCase{"BestScore",
                                 false,
                                 true,
                                 false,
                                 false,
                                 {"MenuMain2", "MenuHighScore"},
                                 {"MenuHighScore"},
                                 {"MenuMain2", "MenuHighScore"},
                                 {"MenuHighScore"}},
                      RunEndCase{"Death",
                                 false,
                                 false,
                                 false,
                                 false,
                                 {"MenuMain2", "MenuDeath"},
                                 {"MenuDeath"},
                                 {"MenuMain2", "MenuDeath"},
                                 {"MenuDeath"}},
                      RunEndCase{"DeathWithMysteryBox",
                                 false,
                                 false,
                                 true,
                                 false,
                                 {"MenuMain2", "MenuDeath"},
                                 {},
                                 {"MenuMain2", "MenuDeath", "MenuMysteryCard"},
                                 {"MenuMysteryCard"}},
                      RunEndCase{"DeathWithSeasonalSet",
                                 false,
                                 false,
                                 false,
                                 true,
                                 {"MenuMain2", "MenuDeath", "MenuCardCharacterUnlock"},
                                 {"MenuCardCharacterUnlock"},
                                 {"MenuMain2", "MenuDeath", "MenuCardCharacterUnlock"},
                                 {"MenuCardCharacterUnlock"}},
                      RunEndCase{"MissionWithBoxAndSet",
                                 true,
                                 false,
                                 true,
                                 true,
                                 {"MenuMain2", "MenuMissionsComplete", "MenuCardCharacterUnlock"},
                                 {"MenuCardCharacterUnlock"},
                                 {"MenuMain2", "MenuMissionsComplete", "MenuCardCharacterUnlock",
                                  "MenuMysteryCard"},
                                 {"MenuMysteryCard"}}),
    [](const auto& param) { return std::string(param.param.name); });

// The result menu was held back under the cards, so popping them must bring it up. Going on to the
// death menu then replaces the high-score menu rather than stacking on it.
TEST_F(NMenuManagerRunTest, LeavingTheCardsShowsTheResultMenuAndItsContinueLeadsToTheDeathMenu) {
  manager->PlayGame();
  RunEnd(false, true, true, false);
  StepFrames(1);
  manager->PopMenu();  // the card screen leaves
  EXPECT_EQ(Showing(), Names{"MenuHighScore"});
  manager->OnDeathMenuShow(false);
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuDeath"}));
  EXPECT_EQ(Showing(), Names{"MenuDeath"});
  // No seasonal screen was asked for in this test, and the type still reads SANTA.
  EXPECT_EQ(manager->m_MenuCardCharacterUnlock->UnlockedCharacterType, Tokens::TokenType::SANTA);
}

TEST_F(NMenuManagerRunTest, PlayGameStartsARunAndEndGameReturnsToTheMenus) {
  // Set by hand so that a reset at the start of the run can be seen.
  manager->m_MenuPlay->startedShowGlide = true;
  manager->PlayGame();
  EXPECT_EQ(GameData::GameState, GameState::Playing);
  EXPECT_FALSE(manager->m_MenuPlay->startedShowGlide) << "the run start resets the display";
  manager->EndGame();
  EXPECT_EQ(GameData::GameState, GameState::MainMenu);
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuPlay"})) << "EndGame changes no menu";
}

// Losing focus during a run pushes MenuPause. Two resumes in a row must act as one: a second pop
// would take MenuPlay off the stack, and a second countdown would start over the first.
TEST_F(NMenuManagerRunTest, ResumeGameOnlyWhilePausedPopsOnceAndCountsDownOnce) {
  manager->PlayGame();
  manager->ResumeGame();
  EXPECT_EQ(StackNames().size(), 2u) << "not paused: nothing";
  EXPECT_EQ(manager->m_MenuPlay->ResumeCountdowns, 0);
  engine().SetFocused(false);
  ASSERT_EQ(StackNames().back(), "MenuPause");
  manager->ResumeGame();
  manager->ResumeGame();
  EXPECT_EQ(StackNames(), (Names{"MenuMain2", "MenuPlay"}));
  EXPECT_EQ(manager->m_MenuPlay->ResumeCountdowns, 1);
}

// The price is tested on both sides of the balance: 751 against 750 is refused, and 750 passes and
// leaves 0. The payment has to reach both the spendable and the saved count.
TEST_F(NMenuManagerRunTest, CoinsAtExactlyThePriceAreEnoughAndLeaveNothing) {
  GameData::SetCoinsToSpend(750);
  PlayerData::SetCoins(750);
  EXPECT_EQ(manager->CanSpendAmountAndPurchase(751), NMenuManager::PurchaseResult::NO_CURRENCY);
  EXPECT_EQ(GameData::CoinsToSpend(), 750) << "a refusal changes nothing";
  EXPECT_EQ(manager->CanSpendAmountAndPurchase(750), NMenuManager::PurchaseResult::HAS_ENOUGH_GOLD);
  EXPECT_EQ(GameData::CoinsToSpend(), 0);
  EXPECT_EQ(PlayerData::Coins(), 0);
}

// The two counts differ on purpose. A price of 5 is refused because 3 are saved, although 10 are
// marked as spendable. After paying 3 the spendable count follows the saved one to 0, rather than
// dropping to 7.
TEST_F(NMenuManagerRunTest, GemsAreCheckedAgainstTheSavedBalance) {
  PlayerData::SetGems(3);
  GameData::GemsToSpend = 10;
  EXPECT_EQ(manager->CanSpendGemAmountAndPurchase(5), NMenuManager::PurchaseResult::NO_CURRENCY);
  EXPECT_EQ(manager->CanSpendGemAmountAndPurchase(3),
            NMenuManager::PurchaseResult::HAS_ENOUGH_GEMS);
  EXPECT_EQ(PlayerData::Gems(), 0);
  EXPECT_EQ(GameData::GemsToSpend, 0);
}

TEST_F(NMenuManagerRunTest, RewardVideosPayOnlyWhenWatchedAndFreeCoinsSurviveTheNextRun) {
  // Keeps the callbacks instead of answering them, so the test decides when a video ends and
  // whether it was watched.
  std::vector<NMenuManager::RewardVideoCallback> asked;
  NMenuManager::AttemptShowVideo = [&](NMenuManager::RewardVideoCallback cb) {
    asked.push_back(std::move(cb));
  };
  engine::ConsoleCapture log;
  manager->ShowCoinGemsRewardVideo(0);
  manager->ShowCoinGemsRewardVideo(3);
  EXPECT_TRUE(asked.empty()) << "an unknown code only logs";
  EXPECT_TRUE(log.Contains("try show coin/gem video"));

  GameData::SetCoinsToSpend(5);
  PlayerData::SetCoins(5);
  manager->ShowCoinGemsRewardVideo(NMenuManager::coin);
  ASSERT_EQ(asked.size(), 1u);
  // An unwatched video logs its outcome and pays nothing, so the count stays at 5.
  asked[0](false);
  EXPECT_TRUE(log.Contains("free coins False"));
  EXPECT_EQ(GameData::CoinsToSpend(), 5);
  // Called directly, without a second video, and adds 1000 to the 5 coins.
  manager->FreeCoins(true);
  EXPECT_EQ(GameData::CoinsToSpend(), 1005);
  EXPECT_TRUE(manager->m_MenuRewardScreen->IsPanelShowing());
  EXPECT_EQ(manager->m_MenuRewardScreen->AmountText, "x1,000");
  manager->m_MenuRewardScreen->Hide();
  // Starting a run reads the coins again from the saved data, so a reward added to the spendable
  // count alone would be lost here.
  manager->PlayGame();
  EXPECT_EQ(GameData::CoinsToSpend(), 1005) << "the reward was saved, so a reload keeps it";

  PlayerData::SetGems(2);
  GameData::GemsToSpend = 2;
  manager->ShowCoinGemsRewardVideo(NMenuManager::gem);
  ASSERT_EQ(asked.size(), 2u);
  asked[1](true);
  EXPECT_EQ(PlayerData::Gems(), 3);
  EXPECT_TRUE(manager->m_MenuRewardScreen->ShowsGems);
  // The watched coin and gem rewards make two; the refused video adds no report.
  EXPECT_EQ(FireBaseController::Instance()->QueuedCount(), 2u)
      << "both rewards reported (held until the service is ready)";
}

// Covers both answers to the video. A refusal brings the shop panel back, and a watched video
// opens the card screen on top of the stack.
TEST_F(NMenuManagerRunTest, AFreeMysteryCardOpensTheCardsOrShowsTheTopMenuAgainOneFrameLater) {
  // Answers inside the call itself, yet the menus must not change until the next frame, which is
  // why nothing shows just after the call.
  NMenuManager::ShowRewardVideo = [](NMenuManager::RewardVideoCallback cb) { cb(false); };
  manager->DisplayShopMenu();
  manager->m_MenuShop->Hide();  // the video took the screen
  manager->DisplayMysteryCardMenu();
  EXPECT_EQ(Showing(), Names{});
  StepFrames(1);
  EXPECT_EQ(Showing(), Names{"MenuShop"});

  NMenuManager::ShowRewardVideo = [](NMenuManager::RewardVideoCallback cb) { cb(true); };
  manager->DisplayMysteryCardMenu();
  StepFrames(1);
  EXPECT_EQ(StackNames().back(), "MenuMysteryCard");
  EXPECT_EQ(Showing(), Names{"MenuMysteryCard"});
}

class WhiteBackTest : public NMenuManagerRunTest {
 protected:
  // The base set-up has to come first because it provides the manager. The object starts inactive
  // so that opening it can be seen, and the state is Playing because fades need a run to go on.
  void SetUp() override {
    NMenuManagerRunTest::SetUp();
    back = engine::GameObject::Create("ResurrectionWhiteBack");
    sprite = back->AddComponent<engine::Sprite2D>();
    back->SetActive(false);
    manager->ResurrectionWhiteBack = back;
    GameData::GameState = GameState::Playing;
  }
  engine::GameObject* back = nullptr;
  engine::Sprite2D* sprite = nullptr;
};

TEST_F(WhiteBackTest, OpensAndClosesWithAFadeAndDeactivatesWhenClosed) {
  manager->OpenResurrectionWhiteBack();
  EXPECT_TRUE(back->activeSelf());
  // Twenty frames leave room for the fade to finish, so the checks read its end state.
  StepFrames(20);
  EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
  manager->CloseResurrectionWhiteBack();
  StepFrames(20);
  EXPECT_NEAR(sprite->color().a, 0.0f, 1e-5f);
  EXPECT_FALSE(back->activeSelf());
}

// The alpha of 0.5 differs from both ends of the fade, so a write of the first or the last value
// would show. The completion must not run either.
TEST_F(WhiteBackTest, AFadeOutsideARunEndsAtOnceWithoutItsCompletion) {
  for (GameState state : {GameState::MainMenu, GameState::Death}) {
    GameData::GameState = state;
    sprite->SetColor({1, 1, 1, 0.5f});
    bool done = false;
    manager->TweenAlpha(back, 1.0f, 0.0f, 0.2f, [&] { done = true; });
    StepFrames(20);
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.5f) << "no alpha change";
  }
}

// The alpha goes on to its end value during the pause while the fade's clock stands still, so the
// completion waits. Once play resumes, 20 frames are more than the 0.2 s it needs.
TEST_F(WhiteBackTest, AFadeDuringAPauseStopsAtItsEndValueAndCompletesAfterPlayResumes) {
  GameData::GameState = GameState::Pause;
  bool done = false;
  manager->TweenAlpha(back, 0.0f, 1.0f, 0.2f, [&] { done = true; });
  StepFrames(60);
  EXPECT_FLOAT_EQ(sprite->color().a, 1.0f) << "held at its end, not past it";
  EXPECT_FALSE(done) << "its clock stands while paused";
  GameData::GameState = GameState::Playing;
  StepFrames(20);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
}

}  // namespace

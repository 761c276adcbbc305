// What the player was paid, and paid for, survives the game being killed: the free
// page reward is taken once per profile, a card bought in the shop or found in a run is
// dealt once even across a kill, and every video reward is durable with the reward.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "menus/MenuFreeRewards.h"
#include "menus/NMenuManager.h"
#include "platform/core/Object.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/TextMesh2D.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/scenes/menus/GameSceneMenus.h"

namespace {

class RewardsKeptTest : public menus_testing::GameSceneMenus {
 protected:
  void SetUp() override {
    GameSceneMenus::SetUp();
    WithoutNetwork();
  }
  // A balance that is already durable, so a kill shows only what the reward added.
  static void SetSavedBalance(int coins, int gems) {
    GameData::SetCoinsToSpend(coins);
    PlayerData::SetCoins(coins);
    GameData::GemsToSpend = gems;
    PlayerData::SetGems(gems);
    PlayerData::SaveAll();
  }
  MenuFreeCoinGem* OpenFreeCoins() {
    menus->PushMenu(menus->m_MenuFreeCoinGem);
    StepFrames(1);
    return menus->m_MenuFreeCoinGem;
  }
  static void CloseTheRewardBox() {
    if (TWMsgBox* box = engine::Object::FindObjectOfType<TWMsgBox>())
      if (box->ButtonOk.Get() != nullptr)
        box->ButtonOk.Get()->Click();
  }

  engine::testing::DiskProfile profile;
};

TEST_F(RewardsKeptTest, ThePageRewardIsPaidOncePerProfileAcrossShowsAndRestarts) {
  Load();
  SetSavedBalance(100, 0);
  MenuFreeCoinGem* menu = OpenFreeCoins();
  ASSERT_TRUE(menu->FacebookHolder.Get()->activeSelf()) << "offered while not taken";
  menu->LikeFacebook.Get()->Click();
  EXPECT_EQ(PlayerData::Coins(), 850);
  EXPECT_EQ(PlayerData::FacebookLiked(), 1);
  StepFrames(2);
  CloseTheRewardBox();
  StepFrames(2);

  menu->Show();  // the menu shown again: the reward stays taken
  EXPECT_FALSE(menu->FacebookHolder.Get()->activeSelf());
  menu->LikeFacebookOnClick();  // a stale tap pays nothing
  EXPECT_EQ(PlayerData::Coins(), 850);

  KillAndRestart(profile);
  EXPECT_EQ(PlayerData::Coins(), 850) << "the reward was flushed with its mark";
  menu = OpenFreeCoins();
  EXPECT_FALSE(menu->FacebookHolder.Get()->activeSelf()) << "taken on this profile";
  menu->LikeFacebookOnClick();
  EXPECT_EQ(GameData::CoinsToSpend(), 850);
}

TEST_F(RewardsKeptTest, ACardBoughtInTheShopIsDealtAfterAKillAndOnlyOnce) {
  Load();
  SetSavedBalance(1200, 0);
  menus->DisplayShopMenu();
  StepFrames(1);
  menus->m_MenuShop->PurchaseItem(ShopItems::ItemType::MysteryCard);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMysteryCard);
  EXPECT_EQ(PlayerData::OwedMysteryCards(), 1);

  KillAndRestart(profile);  // before the pick
  EXPECT_EQ(PlayerData::Coins(), 700) << "the payment is durable";
  EXPECT_EQ(PlayerData::OwedMysteryCards(), 1) << "and so is the card it owes";
  StepFrames(1);
  ASSERT_EQ(menus->TopMenu(), menus->m_MenuMysteryCard) << "the owed card is dealt at the start";
  StepFrames(90);  // the deal
  menus->m_MenuMysteryCard->CardButton2OnClick();
  EXPECT_EQ(PlayerData::OwedMysteryCards(), 0);
  const int coinsAfterThePrize = PlayerData::Coins();

  KillAndRestart(profile);  // right after the pick: its one flush settled the card
  StepFrames(3);
  EXPECT_EQ(PlayerData::OwedMysteryCards(), 0);
  EXPECT_EQ(PlayerData::Coins(), coinsAfterThePrize) << "the prize is durable too";
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2) << "the card is not dealt twice";
}

TEST_F(RewardsKeptTest, ACardWatchedForIsOwedUntilItsPickToo) {
  Load();
  NMenuManager::ShowRewardVideo = [](NMenuManager::RewardVideoCallback done) { done(true); };
  menus->DisplayShopMenu();
  StepFrames(1);
  menus->m_MenuShop->MysterCardOnClick();
  StepFrames(2);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMysteryCard);
  EXPECT_EQ(PlayerData::OwedMysteryCards(), 1);
  KillAndRestart(profile);
  StepFrames(1);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMysteryCard) << "dealt at the next start";
}

// A box found in a run is dealt once: at the run's end, or at the next start when the
// game was killed before the pick, never both.
class RunBoxKeptTest : public RewardsKeptTest, public ::testing::WithParamInterface<bool> {
 protected:
  void EndARunWithABox() {
    menus->PlayGame();
    StepFrames(30);
    GameData::GotMysteryBoxThisRun = true;
    player->currentPlayerState = PlayerState::Dead;
    player->SendToDeathMenu();
  }
  int CardScreensOnTheStack() const {
    int count = 0;
    for (const IMenu* menu : menus->Stack())
      count += menu == menus->m_MenuMysteryCard ? 1 : 0;
    return count;
  }
};

TEST_P(RunBoxKeptTest, ABoxFoundInARunIsDealtOnceWhereverTheGameWasKilled) {
  const bool killedBeforeThePick = GetParam();
  Load();
  EndARunWithABox();
  EXPECT_EQ(PlayerData::OwedMysteryCards(), 1);
  if (killedBeforeThePick) {
    KillAndRestart(profile);  // before the card screen even landed
    EXPECT_EQ(PlayerData::OwedMysteryCards(), 1) << "owed in the run end's flush";
  }
  StepFrames(1);
  ASSERT_EQ(menus->TopMenu(), menus->m_MenuMysteryCard);
  StepFrames(90);  // the deal
  EXPECT_EQ(CardScreensOnTheStack(), 1);
  menus->m_MenuMysteryCard->CardButton2OnClick();
  EXPECT_EQ(PlayerData::OwedMysteryCards(), 0);

  KillAndRestart(profile);  // right after the pick
  StepFrames(3);
  EXPECT_EQ(PlayerData::OwedMysteryCards(), 0);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuMain2) << "the box is not dealt twice";
}

INSTANTIATE_TEST_SUITE_P(Kills, RunBoxKeptTest, ::testing::Bool(), [](const auto& p) {
  return std::string(p.param ? "KilledBeforeThePick" : "PickedAtTheRunsEnd");
});

struct VideoRewardCase {
  const char* name;
  std::function<void(NMenuManager&)> watch;
  int coins, gems;  // the saved balance after the kill
  friend void PrintTo(const VideoRewardCase& c, std::ostream* out) { *out << c.name; }
};

class VideoRewardKeptTest : public RewardsKeptTest,
                            public ::testing::WithParamInterface<VideoRewardCase> {};

TEST_P(VideoRewardKeptTest, AKillRightAfterTheRewardKeepsIt) {
  Load();
  SetSavedBalance(100, 2);
  GetParam().watch(*menus);
  StepFrames(1);
  KillAndRestart(profile);
  EXPECT_EQ(PlayerData::Coins(), GetParam().coins);
  EXPECT_EQ(PlayerData::Gems(), GetParam().gems);
}

INSTANTIATE_TEST_SUITE_P(
    Videos, VideoRewardKeptTest,
    ::testing::Values(
        VideoRewardCase{"FreeCoins", [](NMenuManager& m) { m.FreeCoins(true); }, 1100, 2},
        VideoRewardCase{"FreeGems", [](NMenuManager& m) { m.FreeGems(true); }, 100, 3},
        VideoRewardCase{"FreeCarPopupCoins",
                        [](NMenuManager&) {
                          // The car offer's coin video, for a car it cannot pay for.
                          const auto popups =
                              engine::Object::FindObjectsOfTypeAll<MenuFreeCharacterPopup>();
                          ASSERT_FALSE(popups.empty());
                          popups.front()->CoinsCallback(true);
                        },
                        1100, 2},
        VideoRewardCase{"RunEndCoins",
                        [](NMenuManager& m) {
                          m.m_MenuDeath->timesContinued = 1;  // x2
                          GameData::CoinsCollectedOnRun = 118;
                          m.m_MenuDeath->VideoShown(true);
                        },
                        336, 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RewardsKeptTest, TheRunEndsCoinsLineShowsWhatTheVideoPaid) {
  Load();
  SetSavedBalance(0, 0);
  GameData::CoinsCollectedOnRun = 118;
  GameData::JustRun = true;
  menus->OnDeathMenuShow(false);
  StepFrames(200);  // the tally is over
  MenuDeath* death = menus->m_MenuDeath;
  ASSERT_EQ(death->CoinsValue.Get()->text(), "118");
  death->VideoShown(true);  // x2 on the first run-end
  EXPECT_EQ(death->CoinsValue.Get()->text(), "236");
  EXPECT_EQ(GameData::CoinsToSpend(), 236);
}

}  // namespace

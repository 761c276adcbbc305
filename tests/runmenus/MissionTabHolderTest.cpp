/*
 * Checks how MissionTabHolder lets a player buy past a mission: a tap on a tab raises a yes or no
 * question, and a yes with enough coins pays, completes the mission and saves. SkipMenu writes
 * down the hooks called on the way, which makes their order testable. The fixture fills the tabs,
 * binds the buttons and then shows the missions, and most checks follow tab 1, which holds slot B.
 * Coins, missions and the message box are shared game state.
 */
#include "runmenus/MissionTabHolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"
#include "tests/menus/MenuSceneFixture.h"
#include "tests/runmenus/MissionTabParts.h"

namespace {

using Steps = std::vector<std::string>;

// A menu with three tabs that writes down its own steps of the skip.
class SkipMenu : public IMenu, public MissionTabHolder {
 public:
  // Called by the fixture once MissionTabs is filled, since the buttons to bind belong to those
  // tabs.
  void Bind() { BindSkipButtons(); }

  Steps steps;
  bool recheck = false;

 protected:
  bool SkipRechecksProgress() const override { return recheck; }
  void AfterSkipPaid(Mission&) override { steps.push_back("paid"); }
  // Records what the mission says at the moment of the call, so "completed" also proves that the
  // completion came before this hook.
  void AfterSkipCompleted(Mission& mission) override {
    steps.push_back(mission.IsComplete() ? "completed" : "still open");
  }
  void AfterSkipSaved(Mission&) override { steps.push_back("saved"); }
  // The menu owns its question: once it is destroyed, a yes to the box has no effect, as the last
  // test shows.
  engine::Component& SkipOwner() override { return *this; }
};

class MissionTabHolderTest : public menus_testing::MenuSceneFixture {
 protected:
  void SetUp() override {
    MenuSceneFixture::SetUp();
    Mission::UpdateCurrentMissionSet();
    menu = engine::GameObject::Create("SkipMenu")->AddComponent<SkipMenu>();
    for (int k = 0; k < 3; ++k)
      menu->MissionTabs[static_cast<std::size_t>(k)] =
          runmenus_testing::BuildTab("Tab" + std::to_string(k), {0.0f, 100.0f * k, 0.0f});
    menu->Bind();
    // Slot B's mission at its third level: worth 3 stars, a skip of 7,500 coins.
    slotB = Mission::CurrentMissionB;
    Slot().SetTimesCompleted(2);
    // Shown after the level was changed, so the tab and its price are those of the third level.
    menu->ShowMissionTabs();
    // A tab's animation halts while a run is being played, so the game is put in pause.
    GameData::GameState = GameState::Pause;
    NMenuManager::AttemptShowVideo = [this](NMenuManager::RewardVideoCallback) { ++videoOffers; };
  }

  // Uses the index noted at set-up, so checks made after a skip still look at the same mission
  // even if slot B has been given another.
  Mission& Slot() { return Mission::OneStarMissions[static_cast<std::size_t>(slotB)]; }

  void TapSkip(int k) {
    menu->MissionTabs[static_cast<std::size_t>(k)].SkipMissionButton.Get()->Click();
    StepFrames(1);
  }

  // Sets the spendable and the saved coins alike, because a skip is expected to change both by the
  // same amount.
  void SetCoins(int coins) {
    GameData::SetCoinsToSpend(coins);
    PlayerData::SetCoins(coins);
  }

  SkipMenu* menu = nullptr;
  int slotB = 0;
  int videoOffers = 0;
};

struct SkipCase {
  const char* name;
  int coins;
  bool yes;
  bool skipped;
  int videoOffers;
};

// Lets gtest print a case by its name rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const SkipCase& c) {
  return out << c.name;
}

class MissionSkipTest : public MissionTabHolderTest,
                        public ::testing::WithParamInterface<SkipCase> {};

TEST_P(MissionSkipTest, TheQuestionDecidesAndTheCoinsPay) {
  const SkipCase& c = GetParam();
  SetCoins(c.coins);
  const int rank = Mission::CurrentRank;
  TapSkip(1);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  // The space at the end of the title is part of the expected text.
  EXPECT_EQ(box->CurrentMessage()->Title, "ARE YOU SURE? ");
  EXPECT_EQ(box->CurrentMessage()->Message,
            "Are you sure you want to skip this mission for 7500 Coins?");
  if (c.yes)
    box->ButtonYes_OnClick();
  else
    box->ButtonNo_OnClick();

  EXPECT_EQ(videoOffers, c.videoOffers);
  if (!c.skipped) {
    EXPECT_EQ(GameData::CoinsToSpend(), c.coins) << "nothing spent";
    EXPECT_TRUE(menu->steps.empty());
    EXPECT_EQ(Slot().TimesCompleted(), 2) << "the mission stays open";
    EXPECT_FALSE(menu->MissionTabs[1].IsAnimating);
    return;
  }
  // The three stars fill the first rank, which pays 200 coins of its own.
  EXPECT_EQ(Mission::CurrentRank, rank + 1);
  // With exactly 7,500 coins this leaves 0 + 200 = 200: the reward of the new rank arrives on top
  // of the payment.
  EXPECT_EQ(GameData::CoinsToSpend(), c.coins - 7500 + 200);
  EXPECT_EQ(PlayerData::Coins(), c.coins - 7500 + 200);
  EXPECT_EQ(menu->steps, (Steps{"paid", "completed", "saved"}));
  EXPECT_EQ(Slot().TimesCompleted(), 3) << "the slot is settled and the mission moves on";
  EXPECT_TRUE(menu->MissionTabs[1].IsAnimating) << "the tab plays its completion";
  EXPECT_FALSE(menu->MissionTabs[0].IsAnimating);
}

// The price itself is enough, while 7,499 turns the same yes into one offer of a video and leaves
// the coins alone.
INSTANTIATE_TEST_SUITE_P(
    Answers, MissionSkipTest,
    ::testing::Values(SkipCase{"YesWithThePrice", 7500, true, true, 0},
                      SkipCase{"YesOneCoinShortOffersTheCoinVideo", 7499, true, false, 1},
                      SkipCase{"NoWithThePrice", 7500, false, false, 0}),
    [](const ::testing::TestParamInfo<SkipCase>& each) { return std::string(each.param.name); });

TEST_F(MissionTabHolderTest, NoQuestionWhileOneIsUpWhileTheTabAnimatesOrForADoneMission) {
  // Plenty of coins, so a missing question can't be put down to the price.
  SetCoins(100000);
  TWMsgBox::Show("Other", "Something else", TWMsgBoxType::OK);
  StepFrames(1);
  TapSkip(1);
  // A second question would wait in the queue behind the box on screen, so an empty queue shows
  // that none was raised.
  EXPECT_EQ(box->QueuedCount(), 0u) << "a box on screen";
  box->ButtonOk_OnClick();
  StepFrames(1);

  menu->MissionTabs[1].IsAnimating = true;
  TapSkip(1);
  EXPECT_FALSE(TWMsgBox::IsShowingDialog()) << "the tab animates";
  menu->MissionTabs[1].IsAnimating = false;

  Mission& a = Mission::OneStarMissions[static_cast<std::size_t>(Mission::CurrentMissionA)];
  // Progress equal to the goal already counts as done.
  a.SetProgress(static_cast<float>(a.Goal()));
  TapSkip(0);
  EXPECT_FALSE(TWMsgBox::IsShowingDialog()) << "a done mission";
  EXPECT_EQ(GameData::CoinsToSpend(), 100000);
}

TEST_F(MissionTabHolderTest, AMenuThatRechecksSkipsNothingDoneWhileTheQuestionWasUp) {
  SetCoins(7500);
  menu->recheck = true;
  TapSkip(1);
  // The mission gets done between the question and the answer. With the recheck on, the yes must
  // then cost nothing and call no hook.
  Slot().SetProgress(static_cast<float>(Slot().Goal()));
  box->ButtonYes_OnClick();
  EXPECT_EQ(GameData::CoinsToSpend(), 7500);
  EXPECT_TRUE(menu->steps.empty());
}

TEST_F(MissionTabHolderTest, AnAnswerAfterTheMenuHasGoneDoesNothing) {
  SetCoins(7500);
  TapSkip(1);
  // Destroyed at once, while its question is still on screen, so the answer below reaches a
  // callback whose menu no longer exists.
  engine::Object::DestroyImmediate(&menu->gameObject());
  box->ButtonYes_OnClick();
  EXPECT_EQ(GameData::CoinsToSpend(), 7500);
}

}  // namespace

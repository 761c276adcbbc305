// Whole flows over the saved profile: play, settle, rank up, save, and a new process.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/CharacterData.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/Tokens.h"
#include "shared/progress/WingsData.h"
#include "tests/shared/progress/RecordingMenuManager.h"
#include "tests/support/EngineFixture.h"

namespace {

// Ends this "process" and starts a new one over the same saved store.
void Restart() {
  // Plain auto makes a copy here, not a reference. It has to be taken before the reset, because
  // the current store is replaced below and a reference to it would be left dangling.
  const auto saved = dynamic_cast<engine::MemoryPreferenceStore&>(engine::PlayerPrefs::Store());
  // Clears the statics first and installs the store afterwards, so the new process begins with
  // empty caches over the old values.
  engine::StaticState::ResetAll();
  engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>(saved));
}

// What the game scene's start-up does with the profile.
void StartGameScene() {
  // The balance is loaded before the missions because the last step may settle a finished mission
  // and pay coins. That step works on the slots, so they have to be loaded before it.
  GameData::LoadSavedData();
  Mission::LoadAll();
  Mission::UpdateCurrentMissionSet();
}

// Run-only progress is cleared before the saves so that it does not reach the store. The run's
// coins are added to the spendable balance, which is then copied to PlayerData, and PlayerData's
// save comes last to flush the store.
void EndRun() {
  Mission::ResetOneRunMissions();
  Achievements::ResetOneRunAchievements();
  GameData::SetCoinsToSpend(GameData::CoinsToSpend() + GameData::CoinsCollectedOnRun);
  PlayerData::SetCoins(GameData::CoinsToSpend());
  Mission::SaveAll();
  Achievements::SaveAll();
  PlayerData::SaveAll();
}

Mission& At(int index) {
  return Mission::OneStarMissions[static_cast<std::size_t>(index)];
}

using ProgressScenarioTest = engine::testing::EngineFixture;

TEST_F(ProgressScenarioTest, PlaySettleRankUpSaveAndReload) {
  // Written before start-up so that loading the saved data picks up the 1000 coins.
  PlayerData::SetCoins(1000);
  LoadEmptyScene();
  RecordingMenuManager* menus =
      engine::GameObject::Create("Menus")->AddComponent<RecordingMenuManager>();
  // The slots 29, 36 and 6 expected later depend on this seed and on the number and order of
  // random draws, so an extra draw in between would change them.
  engine::Random::InitState(7);
  StartGameScene();
  ASSERT_EQ(Mission::CurrentMissionA, 0);
  ASSERT_EQ(Mission::CurrentMissionB, 1);
  ASSERT_EQ(Mission::CurrentMissionC, 2);

  // One run completes all three missions during play.
  GameData::ResetData();
  Mission::AddProgressToMissions(MissionType::SecondsInClouds, 5.0f);
  // Coins picked up in the run also count for the mission that collects 250, so no separate
  // progress call is made.
  GameData::AddCoinsToRun(250);
  for (int jump = 0; jump < 25; ++jump) {
    Mission::AddProgressToMissions(MissionType::Jumps, 1.0f);
  }
  EXPECT_TRUE(At(0).IsComplete() && At(1).IsComplete() && At(2).IsComplete());
  EXPECT_EQ(menus->PendingNotifications().size(), 3u);
  // Adds the run's coins to the balance, 1000 + 250 = 1250. The finished missions are not settled
  // yet, so no reward is included.
  EndRun();
  EXPECT_TRUE(At(1).IsComplete()) << "a completed one-run mission survives the run end";
  EXPECT_EQ(PlayerData::Coins(), 1250);

  // The next run start settles them: three stars fill rank 1.
  Mission::UpdateCurrentMissionSet();
  // Each mission pays 1 star, and the first rank needs 3, so it fills exactly and no star is left.
  // Its 200 coins take the balance from 1250 to 1450, and the score multiplier becomes the rank
  // multiplier plus one.
  EXPECT_EQ(Mission::CurrentRank, 1);
  EXPECT_EQ(Mission::StarsInRank, 0);
  EXPECT_EQ(Mission::CurrentMultiplier, 1);
  EXPECT_EQ(GameData::ScoreMultiplier(), 2);
  EXPECT_EQ(GameData::CoinsToSpend(), 1450);
  EXPECT_EQ(PlayerData::Coins(), 1450);
  // Copied because the restart clears the static slots, and the reloaded ones are compared with
  // these.
  const int slots[] = {Mission::CurrentMissionA, Mission::CurrentMissionB,
                       Mission::CurrentMissionC};
  for (const int slot : slots) {
    EXPECT_GE(slot, 3) << "the finished missions left their slots";
    EXPECT_EQ(At(slot).Stars(), 1) << "rank 1 draws one-star levels";
  }
  // The slots are refilled one after another, and a draw must not pick a mission that another slot
  // holds.
  EXPECT_NE(slots[0], slots[1]);
  EXPECT_NE(slots[1], slots[2]);
  EXPECT_NE(slots[0], slots[2]);
  for (int finished = 0; finished < 3; ++finished) {
    EXPECT_EQ(At(finished).TimesCompleted(), 1);
    EXPECT_FALSE(At(finished).IsComplete());
  }
  // The draw is repeatable from the seed.
  EXPECT_EQ(slots[0], 29);
  EXPECT_EQ(slots[1], 36);
  EXPECT_EQ(slots[2], 6);
  // A second run: lifetime progress is kept, one-run progress is not.
  GameData::ResetData();
  // These reach the missions drawn into slots A and B, at positions 29 and 36. No coins are
  // collected, so the balance must stay at 1450, which also shows that ResetData cleared the 250
  // of the first run.
  Mission::AddProgressToMissions(MissionType::DoubleJump, 3.0f);   // "Mission 38", lifetime
  Mission::AddProgressToMissions(MissionType::ChangeLanes, 4.0f);  // "Mission 45", one run
  EndRun();

  // The object belongs to the old process, so it is destroyed before the statics are reset; the
  // pointer must not be used after this.
  engine::Object::DestroyImmediate(&menus->gameObject());
  Restart();
  StartGameScene();
  EXPECT_EQ(Mission::CurrentMissionA, slots[0]);
  EXPECT_EQ(Mission::CurrentMissionB, slots[1]);
  EXPECT_EQ(Mission::CurrentMissionC, slots[2]);
  EXPECT_EQ(Mission::CurrentRank, 1);
  EXPECT_EQ(Mission::StarsInRank, 0);
  EXPECT_EQ(Mission::CurrentMultiplier, 1);
  // Settling is not repeated on loading: the three missions were already moved on, so neither
  // coins nor stars are paid again.
  EXPECT_EQ(GameData::CoinsToSpend(), 1450);
  EXPECT_FLOAT_EQ(At(29).Progress(), 3.0f);
  EXPECT_FLOAT_EQ(At(36).Progress(), 0.0f) << "one-run progress does not outlive its run";
  for (int finished = 0; finished < 3; ++finished) {
    EXPECT_EQ(At(finished).TimesCompleted(), 1);
  }
  EXPECT_FLOAT_EQ(Achievements::AchievementsArray[15].Progress(), 3.0f)
      << "three missions completed";
  EXPECT_TRUE(Achievements::AchievementsArray[20].IsComplete()) << "first rank-up";
}

TEST_F(ProgressScenarioTest, SettlingBeforeTheSavedDataIsLoadedKeepsTheBalance) {
  // A profile saved with 5000 coins and a completed mission still in slot A, one star
  // short of a rank-up.
  PlayerData::SetCoins(5000);
  PlayerData::SetIntSecure("CurrentMissionA", 5);
  PlayerData::SetIntSecure("CurrentMissionB", 6);
  PlayerData::SetIntSecure("CurrentMissionC", 7);
  PlayerData::SetIntSecure("StarsInRank", 2);
  // Completion is stored under the mission's name, not its position: this is the mission at
  // position 5, the one in slot A.
  PlayerData::SetBoolSecure("CompletedMMission 4", true);
  Restart();

  // The run controller's start may settle the missions before the menu manager loads
  // the saved game data.
  Mission::LoadAll();
  // Settling pays 1 star, so 2 + 1 fills the first rank and pays 200 coins. They must be added to
  // the saved 5000, not to a balance of 0 that has not been loaded, which would overwrite the
  // savings with 200.
  Mission::UpdateCurrentMissionSet();
  EXPECT_EQ(Mission::CurrentRank, 1);
  EXPECT_EQ(PlayerData::Coins(), 5200);
  EXPECT_EQ(GameData::CoinsToSpend(), 5200);
  // Loading afterwards must read back the 5200 already written and neither restore the old 5000
  // nor add the reward again.
  GameData::LoadSavedData();
  EXPECT_EQ(GameData::CoinsToSpend(), 5200);
}

TEST_F(ProgressScenarioTest, ACorruptStoreLoadsWithDefaults) {
  const char* keys[] = {"CurrentMissionA",
                        "CurrentMissionB",
                        "CurrentMissionC",
                        "CurrentRank",
                        "StarsInRank",
                        "CurrentMultiplier",
                        "Coins",
                        "Helmet",
                        "GemValue",
                        "CharacterSelected",
                        "BikeSelected",
                        "Sensitivity",
                        "MMission 6",
                        "TimesCompletedMMission 6",
                        "Fury",
                        "SantaTokens",
                        "AchievPoint Horde"};
  // Puts text under the plain keys. For a secure int that is the check half, and for a plain value
  // it is the wrong type, so both must read as their defaults.
  for (const char* key : keys) {
    engine::PlayerPrefs::SetString(key, "\x01garbage\xff");
  }
  // Half-written secure values: numbers under the scrambled keys that fail their checks.
  for (const char* key : {"CurrentMissionA", "CurrentRank", "TimesCompletedMMission 6"}) {
    // Writes both halves properly and then spoils the check text, so a number is present but fails
    // its check. The -77 would also be out of range if it were accepted.
    PlayerData::SetIntSecure(key, -77);
    engine::PlayerPrefs::SetString(key, "tampered");
  }
  engine::PlayerPrefs::SetInt("Sensitivity", 3);  // an int where a float belongs
  // Drops cached values, so start-up has to read the damaged store.
  Restart();

  StartGameScene();
  EXPECT_EQ(Mission::CurrentMissionA, 0);
  EXPECT_EQ(Mission::CurrentMissionB, 1);
  EXPECT_EQ(Mission::CurrentMissionC, 2);
  EXPECT_EQ(Mission::CurrentRank, 0);
  EXPECT_EQ(At(1).TimesCompleted(), 0);
  EXPECT_EQ(GameData::CoinsToSpend(), 0);
  // Not every default is 0: helmets give 6, gems 10 and sensitivity 0.5, so a reader that turned
  // bad data into 0 would fail here.
  EXPECT_EQ(GameData::HelmetQuantity(), 6);
  EXPECT_EQ(PlayerData::Gems(), 10);
  EXPECT_FLOAT_EQ(PlayerData::Sensitivity(), 0.5f);
  // The damaged selections must still lead to existing entries, because the result of the lookup
  // is used without a null check.
  EXPECT_TRUE(CharacterData::GetDataForID(PlayerData::CharacterSelected())->IsEquipped());
  EXPECT_FALSE(CharacterData::Corvette->IsUnlocked());
  EXPECT_TRUE(WingsData::GetDataForID(PlayerData::BikeSelected())->IsEquipped());
  EXPECT_EQ(SantaToken::Instance()->CurrentTokens(), 0);
  EXPECT_FLOAT_EQ(Achievements::AchievementsArray[0].Progress(), 0.0f);
}

}  // namespace

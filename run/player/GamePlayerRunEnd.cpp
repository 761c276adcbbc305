// The end of a run: the run counted and reported, its totals and bests saved and the
// store flushed, then the screen that follows (missions done, a new best, or the death
// tally), the mystery card or the rate prompt, and the character card.

#include <string>

#include "foundation/logging/EditorDebug.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Time.h"
#include "run/csVellDash.h"
#include "run/daily/DailyTaskManager.h"
#include "run/player/GamePlayer.h"
#include "run/player/PlayerMovement.h"
#include "services/popups/TWRateMe.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/SaturatingMath.h"
#include "shared/seams/menus/IMenuManager.h"

namespace {

constexpr int kRunsPerReport = 5;
constexpr float kRatePromptAfter = 300.0f;

// The result screen, the card screen after it when a box was found, or the rate prompt.
void ShowResults() {
  IMenuManager* menus = IMenuManager::Manager;
  if (menus == nullptr)
    return;
  const bool box = GameData::GotMysteryBoxThisRun || GameData::UnlockedSanta;
  if (Mission::CompletedAMission) {
    Mission::CompletedAMission = false;
    menus->DisplayMissionCompleteMenu(box);
  } else if (GameData::HitHighscore) {
    menus->DisplayMenuHighScore(box);
  } else {
    menus->OnDeathMenuShow(box);
  }
  // The box the player picked up is owed by now, and dealt over the result screen; the
  // card screen lands a frame later.
  if (GameData::GotMysteryBoxThisRun) {
    GameData::GotMysteryBoxThisRun = false;
    menus->DealOwedMysteryCard();
  } else if (PlayerData::AskedToRate() != 1 &&
             engine::Time::realtimeSinceStartup() > kRatePromptAfter) {
    TWRateMe::ShowRateMePopup(nullptr);
    PlayerData::SetAskedToRate(1);
  }
  if (GameData::UnlockedSanta)
    menus->DisplayMenuCardCharacterUnlock(Tokens::TokenType::SANTA);
}

}  // namespace

void GamePlayer::SendToDeathMenu() {
  // A run ends once: a second hand-over would count the run and pay its coins again.
  if (GameData::GameState == GameState::Death) {
    TWUtils::EditorDebug::LogWarning("GamePlayer:/ the run has already ended");
    return;
  }
  GameData::SavedNumberOfRuns = Saturating::Add(GameData::SavedNumberOfRuns, 1);
  PlayerData::SetSavedNumberOfRuns(GameData::SavedNumberOfRuns);
  if (GameData::SavedNumberOfRuns % kRunsPerReport == 0) {
    engine::AnalyticsService::LogEvent("Run", "Completed",
                                       std::to_string(GameData::SavedNumberOfRuns));
  }
  Achievements::AddExactProgressToAchievements(AchievementType::CollectExactCoins,
                                               static_cast<float>(GameData::CoinsCollectedOnRun));
  if (csVellDash* dash = csVellDash::Instance())
    dash->StopObstacleSounds();
  Mission::ResetOneRunMissions();
  Achievements::ResetOneRunAchievements();
  ResetPlayerData();
  GameData::GameState = GameState::Death;
  currentPlayerState = PlayerState::Dead;
  CleanupPlayerObjects();
  // Everything the run earned is on disk before any screen is asked for; a box picked up
  // is a card owed from here on, so a game killed before its pick deals it at the next
  // start.
  if (GameData::GotMysteryBoxThisRun)
    PlayerData::OweMysteryCard();
  SavePlayerData();
  PlayerData::SaveAll();
  Mission::AddProgressToMissions(MissionType::PlayGame, 1.0f);
  if (GameData::ScoreThisRun > static_cast<float>(GameData::BestScoreWeekly))
    GameData::BestScoreWeekly = Saturating::ToInt(GameData::ScoreThisRun);
  ShowResults();
}

void GamePlayer::SavePlayerData() {
  const int distance = GameData::DistanceThisRun;
  const int coins = GameData::CoinsCollectedOnRun;
  PlayerData::SetTotalDistance(Saturating::Add(PlayerData::TotalDistance(), distance));
  PlayerData::SetTotalCoins(Saturating::Add(PlayerData::TotalCoins(), coins));
  if (coins > PlayerData::MostCoins())
    PlayerData::SetMostCoins(coins);
  if (distance > PlayerData::FurthestDistance())
    PlayerData::SetFurthestDistance(distance);
  PlayerData::SetCoins(Saturating::Add(PlayerData::Coins(), coins));
  GameData::SetCoinsToSpend(PlayerData::Coins());
  if (const DailyTaskManager* daily = DailyTaskManager::Manager)
    daily->Save();
  SaveToPrefs();
  Mission::SaveAll();
  Achievements::SaveAll();
  if (PlayerData::BestScore() < GameData::ScoreThisRun) {
    PlayerData::SetBestScore(GameData::ScoreThisRun);
    GameData::BestScore = Saturating::ToInt(GameData::ScoreThisRun);
    GameData::HitHighscore = true;
  }
}

void GamePlayer::ResetPlayerData() {
  GameData::MysteryBoxChance = 0.0f;
  GameData::ShouldDeathRocket = false;
  GameData::HelicopterMod = 1.0f;
  timeRunning = 0.0f;
  GameData::PlayerRunSpeed = 0.4f;
  GameData::PlayerSpawnSpeed = 0.4f;
  GameData::IsResurrectionActive = false;
  GameData::IsSuperResurrectionActive = false;
  GameData::MagnetTimeRemaining = 0.0f;
  GameData::CoinMultiplierTimeRemaining = 0.0f;
  GameData::ScoreMultiplierTimeRemaining = 0.0f;
  GameData::IsSuperBoosting = false;
  GameData::IsBoosting = false;
  GameData::ChavTilesRemaining = 0;
  GameData::ChavTimeUntilAvailable = 10.0f;
  if (playerMovement) {
    playerMovement->m_tilt = 0.0f;
    playerMovement->m_PlayerJumpHeight = 0.0f;
    playerMovement->m_PlayerJumpVelocity = 0.0f;
    playerMovement->m_PlayerSlide = 0.0f;
  }
  m_Stumble = 0.0f;
  GameData::BoughtResurrectionsThisRun = 0;
  m_IsInResurrectionMenu = false;
  currentPlayerState = PlayerState::Running;
  GameData::TileForceSpawnList.clear();
}

void GamePlayer::SaveToPrefs() {
  PlayerData::SetSuperBoost(GameData::SuperBoostQuantity());
  PlayerData::SetHelmet(GameData::HelmetQuantity());
  PlayerData::SetDeathRocket(GameData::DeathRocketQuantity());
}

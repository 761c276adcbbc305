#pragma once
// The in-memory game state every subsystem shares while the game runs: the phase of the
// game, the current run's totals, multipliers, power-up timers, the consumables and
// upgrade levels mirrored from the saved profile, the track generator's spawn flags and
// the player's cell. Static members only; PlayerData is the persistent copy.
//
// Plain fields are static data members; properties are pairs (`CoinsToSpend()` reads,
// `SetCoinsToSpend(v)` writes) because their setters have effects.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/math/Vector3.h"
#include "shared/enums/CellEnums.h"
#include "shared/enums/GameState.h"
#include "shared/enums/PlayerState.h"

class stCell;
class TWTile;

class GameData {
 public:
  // Game phase and global flags
  static ::GameState GameState;
  static bool IsPaused;
  static bool InCutscene;
  static bool JustRun;
  static bool WatchingVid;
  static bool JustShownAd;
  static float TutorialSpeed;
  static float UpdateTimeMultiplier;
  static float HelicopterMod;

  // Run totals
  static float ScoreThisRun;
  static bool ScoreChanged;
  static bool HitHighscore;
  static int BestScore;
  static int BestScoreWeekly;
  static int CoinsCollectedOnRun;
  static std::string CoinHUDString;
  static int CoinsMissed;
  static int DistanceThisRun;
  static int PowerupsCollected;
  static bool GotMysteryBoxThisRun;
  static float MysteryBoxChance;
  static float PlayerTimer;
  static int SavedNumberOfRuns;
  static int ResurrectionsThisRun;
  static int BoughtResurrectionsThisRun;
  static bool HasSeenDeathScreenThisRun;
  static bool UnlockedSanta;

  // Multipliers
  static int InnerScoreMultiplier;
  static int PickupMultipier;
  static int CoinMultiplier;
  static bool HasDoubleCoinsUpgrade;

  // Power-up and protection state; a time below zero means not running
  static float HelmetTimeRemaining;
  static float MagnetTimeRemaining;
  static float CoinMultiplierTimeRemaining;
  static float ScoreMultiplierTimeRemaining;
  static float DoubleJumpTimeRemaining;
  static bool CanUseHelmet;
  static bool IsSuperBoosting;
  static bool IsBoosting;
  static bool IsInvincible;
  static bool ShouldDeathRocket;
  static bool IsResurrectionActive;
  static bool IsSuperResurrectionActive;
  static float ResurrectionTimeLeft;
  static float ResurrectionCooldownLeft;
  static float GliderPower;
  static float BaseGlider;
  static bool CanUpdateGlider;

  // Profile mirrors (see the properties below for the balance and consumables)
  static int GemsToSpend;
  static int MagnetLevel;
  static int DoubleJumpLevel;
  static int ScoreDoublerLevel;
  static int GliderLevel;
  static float OptionSensitivity;
  static float OptionMusicVolume;
  static float OptionSoundVolume;

  // Track generation and player
  static float PlayerRunSpeed;
  static float PlayerSpawnSpeed;
  static bool SpawnFlightTiles;
  static bool SpawnFlightTiles2;
  static bool SpawnBoostTiles;
  static std::vector<enCellType> TileForceSpawnList;
  // Tiles queued for the track, taken from the front; the shared level records, not copies.
  static std::deque<std::shared_ptr<TWTile>> TileSpawnList;
  static enCellTheme CurrentTheme;
  static enCellSubTheme CurrentSubTheme;
  static float ThemeChangeTimer;
  static float tileOffsetY;
  static int ChavTilesRemaining;
  static float ChavTimeUntilAvailable;
  static int ChavsSpawned;
  static int ChavsAboutToSpawn;
  // The cell under the player. The run's cell chain owns its cells; this reads as none
  // once the chain has dropped the cell.
  static std::weak_ptr<stCell> PlayerCurrentCell;
  // Where the player stood after the last step.
  static engine::Vector3 PlayerPosition;
  static float CameraZRotation;
  static int CharacterUsedOnRun;
  static int BikeUsedOnRun;

  // The player controller installs this so the coin accumulator can tell a glide; until
  // then no coin counts as picked up while gliding.
  using PlayerStateSource = ::PlayerState (*)();
  static PlayerStateSource CurrentPlayerState;

  // Kept for completeness; nothing reads them.
  static int NumberOfRuns;
  static bool NotificationsEnabled;
  static int GliderUsedOnRun;
  static std::string VersionNumber;
  static bool UsingDistanceCulling;
  static int ChavsHit;
  static int ChavsBashedOnRun;
  static int CoinsMostCollectedOnRun;
  static int CoinsSpawned;
  static int DistanceMostRun;
  static int DistanceTotalRun;
  static int ScoreCoinMultiplier;
  static bool CanUseResurrection;
  static bool IsSprinting;
  static float ResurrectionTime;
  static bool MovingBackBarDown;
  static std::string DeathReason;
  static bool HasPostedToFacebook;
  static bool HasPostedToTwitter;
  static bool DebuggingCamera;

  // Named constants
  static constexpr int VideoGemReward = 1;
  static constexpr int VideoCoinReward = 1000;
  static constexpr int TwitterReward = 750;
  static constexpr int FacebookReward = 750;
  static constexpr float CoinSpawnTime = 0.65f;

  // Christmas window (local dates)
  static engine::DateTime startdate();
  static engine::DateTime enddate();
  // The local time at the class's first use; fixed for the life of the process.
  static engine::DateTime checkdate();
  static bool ChristmasTime();
  static int DaysRemainOfChristmas();

  // Properties
  static int ScoreMultiplier();
  static void SetScoreMultiplier(int value);
  static int ScoreMultipluerNoDouble();
  static void SetScoreMultipluerNoDouble(int value);
  static int CoinsToSpend();
  static void SetCoinsToSpend(int value);
  static int HelmetQuantity();
  static void SetHelmetQuantity(int value);
  static int SuperBoostQuantity();
  static void SetSuperBoostQuantity(int value);
  static int DeathRocketQuantity();
  static void SetDeathRocketQuantity(int value);

  // Run accumulators; each also reports mission progress.
  static void AddScoreToRun(float score);
  static void AddCoinsToRun(int coins);
  static void AddDistanceToRun(int dist);

  // Copies the saved profile into memory.
  static void LoadSavedData();
  // Loads the saved profile unless this process already did: anything that pays into the
  // balance must see the saved balance first, whatever order the scene starts in.
  static void EnsureSavedDataLoaded();
  static bool SavedDataLoaded();
  // Run-start reset.
  static void ResetData();

  // Every field back to its value at class initialisation.
  static void Reset();
};

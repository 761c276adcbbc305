/*
 * Keeps the state of the current run in static fields and turns changes to it into mission
 * progress, achievement progress and analytics events. LoadSavedData copies the saved profile from
 * PlayerData into memory, ResetData repeats that copy and clears the run's totals, and Reset
 * returns the fields to their starting values. During a run, coins, score and distance come in
 * through the Add methods, which update a total and report to Mission. The coin balance and
 * consumable counts sit in a private struct, so writes pass through setters that compare the new
 * value with the old. Those setters do not store the new number in PlayerData; a caller that wants
 * it saved does so itself.
 */
#include "shared/progress/GameData.h"

#include <optional>

#include "foundation/logging/EditorDebug.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/StaticState.h"
#include "platform/core/WallClock.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/GameConstants.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/SaturatingMath.h"

// Values are set by Reset(), the one place that knows a field's initial value.
::GameState GameData::GameState;
bool GameData::IsPaused;
bool GameData::InCutscene;
bool GameData::JustRun;
bool GameData::WatchingVid;
bool GameData::JustShownAd;
float GameData::TutorialSpeed;
float GameData::UpdateTimeMultiplier;
float GameData::HelicopterMod;
float GameData::ScoreThisRun;
bool GameData::ScoreChanged;
bool GameData::HitHighscore;
int GameData::BestScore;
int GameData::BestScoreWeekly;
int GameData::CoinsCollectedOnRun;
std::string GameData::CoinHUDString;
int GameData::CoinsMissed;
int GameData::DistanceThisRun;
int GameData::PowerupsCollected;
bool GameData::GotMysteryBoxThisRun;
float GameData::MysteryBoxChance;
float GameData::PlayerTimer;
int GameData::SavedNumberOfRuns;
int GameData::ResurrectionsThisRun;
int GameData::BoughtResurrectionsThisRun;
bool GameData::HasSeenDeathScreenThisRun;
bool GameData::UnlockedSanta;
int GameData::InnerScoreMultiplier;
int GameData::PickupMultipier;
int GameData::CoinMultiplier;
bool GameData::HasDoubleCoinsUpgrade;
float GameData::HelmetTimeRemaining;
float GameData::MagnetTimeRemaining;
float GameData::CoinMultiplierTimeRemaining;
float GameData::ScoreMultiplierTimeRemaining;
float GameData::DoubleJumpTimeRemaining;
bool GameData::CanUseHelmet;
bool GameData::IsSuperBoosting;
bool GameData::IsBoosting;
bool GameData::IsInvincible;
bool GameData::ShouldDeathRocket;
bool GameData::IsResurrectionActive;
bool GameData::IsSuperResurrectionActive;
float GameData::ResurrectionTimeLeft;
float GameData::ResurrectionCooldownLeft;
float GameData::GliderPower;
float GameData::BaseGlider;
bool GameData::CanUpdateGlider;
int GameData::GemsToSpend;
int GameData::MagnetLevel;
int GameData::DoubleJumpLevel;
int GameData::ScoreDoublerLevel;
int GameData::GliderLevel;
float GameData::OptionSensitivity;
float GameData::OptionMusicVolume;
float GameData::OptionSoundVolume;
float GameData::PlayerRunSpeed;
float GameData::PlayerSpawnSpeed;
bool GameData::SpawnFlightTiles;
bool GameData::SpawnFlightTiles2;
bool GameData::SpawnBoostTiles;
std::vector<enCellType> GameData::TileForceSpawnList;
std::deque<std::shared_ptr<TWTile>> GameData::TileSpawnList;
enCellTheme GameData::CurrentTheme;
enCellSubTheme GameData::CurrentSubTheme;
float GameData::ThemeChangeTimer;
float GameData::tileOffsetY;
int GameData::ChavTilesRemaining;
float GameData::ChavTimeUntilAvailable;
int GameData::ChavsSpawned;
int GameData::ChavsAboutToSpawn;
std::weak_ptr<stCell> GameData::PlayerCurrentCell;
engine::Vector3 GameData::PlayerPosition;
float GameData::CameraZRotation;
int GameData::CharacterUsedOnRun;
int GameData::BikeUsedOnRun;
GameData::PlayerStateSource GameData::CurrentPlayerState;
int GameData::NumberOfRuns;
bool GameData::NotificationsEnabled;
int GameData::GliderUsedOnRun;
std::string GameData::VersionNumber;
bool GameData::UsingDistanceCulling;
int GameData::ChavsHit;
int GameData::ChavsBashedOnRun;
int GameData::CoinsMostCollectedOnRun;
int GameData::CoinsSpawned;
int GameData::DistanceMostRun;
int GameData::DistanceTotalRun;
int GameData::ScoreCoinMultiplier;
bool GameData::CanUseResurrection;
bool GameData::IsSprinting;
float GameData::ResurrectionTime;
bool GameData::MovingBackBarDown;
std::string GameData::DeathReason;
bool GameData::HasPostedToFacebook;
bool GameData::HasPostedToTwitter;
bool GameData::DebuggingCamera;

namespace {

// State reached only through accessors in this file. The default member values double as the reset
// values, because Reset assigns a fresh Hidden over the old one.
struct Hidden {
  int localCoinsToSpend = 0;
  int m_HelmetQuantity = 0;
  int m_SuperBoostQuantity = 0;
  int m_DeathRocketQuantity = 0;
  bool savedDataLoaded = false;
  // Empty until the first call of checkdate(), which fills it; an empty value therefore means the
  // clock has not been read yet.
  std::optional<engine::DateTime> checkdate;
};

// A function-local static is built on first use, so this is ready even when another file's static
// initialiser calls in before this file's own statics exist.
Hidden& H() {
  static Hidden hidden;
  return hidden;
}

// Runs Reset during static initialisation and registers it for later resets. It must stay below
// the field definitions: statics in one file are initialised from top to bottom, and Reset assigns
// to strings and containers that have to be constructed first.
const bool kRegistered = [] {
  GameData::Reset();
  return engine::StaticState::Register(&GameData::Reset);
}();

// A use of a consumable: analytics, the ever-used flag, and the all-consumables
// achievement once the third kind is used (4 stops any repeat).
void ReportConsumableUse(const char* boost, void (*markUsed)(bool), bool flagFirst, bool logFeed) {
  // The flag chooses whether the ever-used mark is set before or after the event is logged. Either
  // way the mark is set before the count of different consumables is read below.
  if (flagFirst) {
    markUsed(true);
    engine::AnalyticsService::LogEvent("Boost", "Used", boost);
  } else {
    engine::AnalyticsService::LogEvent("Boost", "Used", boost);
    markUsed(true);
  }
  if (PlayerData::LocalNumDiffConsumablesUsed() == 3) {
    if (logFeed) {
      TWUtils::EditorDebug::Log("FEED");
    }
    Achievements::AddProgressToAchievements(AchievementType::UseAllConsumables, 1.0f);
    PlayerData::SetNumDiffConsumablesUsed(4);
  }
}

}  // namespace

// Besides the run state this clears the profile mirrors and the loaded flag, so the balance reads
// 0 until LoadSavedData or EnsureSavedDataLoaded runs again.
void GameData::Reset() {
  GameState = ::GameState::MainMenu;
  IsPaused = false;
  InCutscene = false;
  JustRun = false;
  WatchingVid = false;
  JustShownAd = false;
  TutorialSpeed = 1.0f;
  UpdateTimeMultiplier = 1.0f;
  HelicopterMod = 1.0f;

  ScoreThisRun = 0.0f;
  ScoreChanged = false;
  HitHighscore = false;
  BestScore = 0;
  BestScoreWeekly = 0;
  CoinsCollectedOnRun = 0;
  CoinHUDString = "";
  CoinsMissed = 0;
  DistanceThisRun = 0;
  PowerupsCollected = 0;
  GotMysteryBoxThisRun = false;
  MysteryBoxChance = 0.0f;
  PlayerTimer = 0.0f;
  SavedNumberOfRuns = 0;
  ResurrectionsThisRun = 0;
  BoughtResurrectionsThisRun = 0;
  HasSeenDeathScreenThisRun = false;
  UnlockedSanta = false;

  InnerScoreMultiplier = 1;
  PickupMultipier = 1;
  CoinMultiplier = 1;
  HasDoubleCoinsUpgrade = false;

  HelmetTimeRemaining = 30.0f;
  // The accumulators treat a timer as running only when it is above zero, so a large negative
  // start keeps the magnet and multiplier missions from counting.
  MagnetTimeRemaining = -10000.0f;
  CoinMultiplierTimeRemaining = -10000.0f;
  ScoreMultiplierTimeRemaining = -10000.0f;
  DoubleJumpTimeRemaining = -1000.0f;
  CanUseHelmet = true;
  IsSuperBoosting = false;
  IsBoosting = false;
  IsInvincible = false;
  ShouldDeathRocket = false;
  IsResurrectionActive = false;
  IsSuperResurrectionActive = false;
  ResurrectionTimeLeft = 0.0f;
  ResurrectionCooldownLeft = 0.0f;
  GliderPower = 0.0f;
  BaseGlider = 5.0f;
  CanUpdateGlider = true;

  GemsToSpend = 0;
  MagnetLevel = 0;
  DoubleJumpLevel = 0;
  ScoreDoublerLevel = 0;
  GliderLevel = 0;
  OptionSensitivity = 0.0f;
  OptionMusicVolume = 0.0f;
  OptionSoundVolume = 0.0f;

  PlayerRunSpeed = 0.4f;
  PlayerSpawnSpeed = 0.4f;
  SpawnFlightTiles = false;
  SpawnFlightTiles2 = false;
  SpawnBoostTiles = false;
  TileForceSpawnList.clear();
  // Drops this queue's shared references; a tile that is also held elsewhere lives on.
  TileSpawnList.clear();
  CurrentTheme = enCellTheme::NewYork;
  CurrentSubTheme = enCellSubTheme::City;
  ThemeChangeTimer = 30.0f;
  tileOffsetY = 0.0f;
  ChavTilesRemaining = 0;
  ChavTimeUntilAvailable = 10.0f;
  ChavsSpawned = 0;
  ChavsAboutToSpawn = 0;
  PlayerCurrentCell.reset();
  PlayerPosition = engine::Vector3::zero();
  CameraZRotation = 0.0f;
  CharacterUsedOnRun = 3;
  BikeUsedOnRun = 0;
  // With no source installed, AddCoinsToRun skips its flying check, so the player controller has
  // to install one again after a reset.
  CurrentPlayerState = nullptr;

  NumberOfRuns = 0;
  NotificationsEnabled = false;
  GliderUsedOnRun = 0;
  VersionNumber = GameConstants::VersionNumber();
  UsingDistanceCulling = true;
  ChavsHit = 1;
  ChavsBashedOnRun = 0;
  CoinsMostCollectedOnRun = 0;
  CoinsSpawned = 0;
  DistanceMostRun = 0;
  DistanceTotalRun = 0;
  ScoreCoinMultiplier = 0;
  CanUseResurrection = true;
  IsSprinting = false;
  ResurrectionTime = 0.0f;
  MovingBackBarDown = false;
  DeathReason = "";
  HasPostedToFacebook = false;
  HasPostedToTwitter = false;
  DebuggingCamera = false;

  // Replaces the struct directly instead of using the setters, which would count the drop to 0 as
  // spent coins and used consumables.
  H() = Hidden{};
}

// ---- Christmas window ----

engine::DateTime GameData::startdate() {
  return engine::DateTime(2016, 11, 1);
}

engine::DateTime GameData::enddate() {
  return engine::DateTime(2017, 1, 5);
}

engine::DateTime GameData::checkdate() {
  // The clock is read once and the result reused, so the Christmas checks cannot change their
  // answer halfway through a session. Reset empties the cache and the next call reads the clock
  // again.
  if (!H().checkdate) {
    H().checkdate = engine::WallClock::Now();
  }
  return *H().checkdate;
}

// Both ends are inclusive: a time equal to startdate() or enddate() still counts.
bool GameData::ChristmasTime() {
  const engine::DateTime now = checkdate();
  return startdate() <= now && now <= enddate();
}

int GameData::DaysRemainOfChristmas() {
  if (!ChristmasTime()) {
    return 0;
  }
  // The cast drops the fraction, so 1.9 days left gives 1 and the last stretch of less than a day
  // gives 0, the same result as outside the window.
  return static_cast<int>((enddate() - checkdate()).TotalDays());
}

// ---- properties ----

int GameData::ScoreMultiplier() {
  // The pickup multiplier applies to the sum of the inner and mission multipliers. With an inner
  // value of 1, a mission multiplier of 4 and a pickup multiplier of 2, the result is 2 * (1 + 4)
  // = 10.
  return Saturating::Multiply(PickupMultipier, ScoreMultipluerNoDouble());
}

// Writes only the inner part, so the getter does not return the value just set unless the mission
// multiplier is 0 and the pickup multiplier is 1.
void GameData::SetScoreMultiplier(int value) {
  InnerScoreMultiplier = value;
}

// Leaves out the temporary pickup multiplier. Mission::Goal scales point goals by this value, so
// picking up a multiplier does not move the goal.
int GameData::ScoreMultipluerNoDouble() {
  return Saturating::Add(InnerScoreMultiplier, Mission::CurrentMultiplier);
}

void GameData::SetScoreMultipluerNoDouble(int value) {
  InnerScoreMultiplier = value;
}

int GameData::CoinsToSpend() {
  return H().localCoinsToSpend;
}

// Compares with the old balance to tell spending from earning, so the new value is stored last.
// Going from 500 to 200 reports 300 coins spent. A rise reports the whole new balance, not the
// gain, and only above 9000. Setting the same value reports nothing.
void GameData::SetCoinsToSpend(int value) {
  const int old = H().localCoinsToSpend;
  if (value < old) {
    // The subtraction is done in long long because the difference between two ints can be too
    // large for an int.
    Achievements::AddProgressToAchievements(
        AchievementType::SpendCoins, static_cast<float>(static_cast<long long>(old) - value));
  } else if (value > 9000 && value > old) {
    Achievements::AddProgressToAchievements(AchievementType::HaveCoins, static_cast<float>(value));
  }
  H().localCoinsToSpend = value;
}

int GameData::HelmetQuantity() {
  return H().m_HelmetQuantity;
}

// A lower count means a helmet was used, whatever the size of the drop: going from 5 to 3 is
// reported as one use. A higher or equal count is just stored.
void GameData::SetHelmetQuantity(int value) {
  if (value < H().m_HelmetQuantity) {
    ReportConsumableUse("Helmet", &PlayerData::SetHelmetUsed, false, true);
  }
  H().m_HelmetQuantity = value;
}

int GameData::SuperBoostQuantity() {
  return H().m_SuperBoostQuantity;
}

void GameData::SetSuperBoostQuantity(int value) {
  if (value < H().m_SuperBoostQuantity) {
    ReportConsumableUse("Helicopter", &PlayerData::SetSuperBoostUsed, false, true);
  }
  H().m_SuperBoostQuantity = value;
}

int GameData::DeathRocketQuantity() {
  return H().m_DeathRocketQuantity;
}

// Follows the same rule as the other consumables, but marks the rocket as used before logging and
// writes no feed line.
void GameData::SetDeathRocketQuantity(int value) {
  if (value < H().m_DeathRocketQuantity) {
    ReportConsumableUse("Death Rocket", &PlayerData::SetDeathRocketUsed, true, false);
  }
  H().m_DeathRocketQuantity = value;
}

// ---- accumulators ----

void GameData::AddCoinsToRun(int coins) {
  // The permanent doubler and the temporary multiplier stack: 5 coins with the doubler and a
  // CoinMultiplier of 2 become 5 * 2 * 2 = 20. The run total and the missions both receive this
  // final amount, not the raw pickup.
  int amount = HasDoubleCoinsUpgrade ? Saturating::Multiply(coins, 2) : coins;
  amount = Saturating::Multiply(amount, CoinMultiplier);
  CoinsCollectedOnRun = Saturating::Add(CoinsCollectedOnRun, amount);
  const auto progress = static_cast<float>(amount);
  Mission::AddProgressToMissions(MissionType::CollectCoins, progress);
  if (MagnetTimeRemaining > 0.0f) {
    Mission::AddProgressToMissions(MissionType::PickupWithMagnet, progress);
  }
  if (CoinMultiplierTimeRemaining > 0.0f) {
    Mission::AddProgressToMissions(MissionType::PickupWithCoinMultiplier, progress);
  }
  // The source is a function pointer that may still be null, so it is tested before the call.
  if (CurrentPlayerState != nullptr && CurrentPlayerState() == ::PlayerState::Flying) {
    Mission::AddProgressToMissions(MissionType::PickupWithGlider, progress);
  }
}

// Adds the score exactly as given; a caller that wants the multiplier applied has to do that
// first. The same amount goes to the missions.
void GameData::AddScoreToRun(float score) {
  ScoreChanged = true;
  ScoreThisRun += score;
  Mission::AddProgressToMissions(MissionType::GainPoints, score);
  if (ScoreMultiplierTimeRemaining > 0.0f) {
    Mission::AddProgressToMissions(MissionType::GainPointsWithMultiplier, score);
  }
}

void GameData::AddDistanceToRun(int dist) {
  DistanceThisRun = Saturating::Add(DistanceThisRun, dist);
  const auto progress = static_cast<float>(dist);
  Mission::AddProgressToMissions(MissionType::RunDistance, progress);
  // These two missions depend on the run's totals so far. Once a powerup or coin has been counted,
  // further distance stops adding to them, but progress already made is kept.
  if (PowerupsCollected <= 0) {
    Mission::AddProgressToMissions(MissionType::DistanceWithoutPowerup, progress);
  }
  if (CoinsCollectedOnRun <= 0) {
    Mission::AddProgressToMissions(MissionType::DistanceWithoutCoins, progress);
  }
  // Only bikes 0 and 1 have a distance mission; with another bike selected the distance counts for
  // the general missions alone.
  const int bike = PlayerData::BikeSelected();
  if (bike == 0) {
    Mission::AddProgressToMissions(MissionType::DistanceWithKVR, progress);
  } else if (bike == 1) {
    Mission::AddProgressToMissions(MissionType::DistanceWithChopper, progress);
  }
}

// ---- profile hand-over ----

void GameData::LoadSavedData() {
  // Set before the copying starts, so a call to EnsureSavedDataLoaded made while the setters below
  // run does not begin a second load.
  H().savedDataLoaded = true;
  SavedNumberOfRuns = PlayerData::SavedNumberOfRuns();
  MagnetLevel = PlayerData::Magnet();
  DoubleJumpLevel = PlayerData::DoubleJump();
  ScoreDoublerLevel = PlayerData::ScoreDoubler();
  GliderLevel = PlayerData::Glider();
  // These four values go through their setters, so a saved number below the one in memory is
  // reported as a use or a spend. On a first load memory holds 0 and nothing is reported for saved
  // values of 0 or more. Before a later load, changes in memory must already be in PlayerData, or
  // they are replaced by the saved numbers.
  SetHelmetQuantity(PlayerData::Helmet());
  SetSuperBoostQuantity(PlayerData::SuperBoost());
  SetDeathRocketQuantity(PlayerData::DeathRocket());
  SetCoinsToSpend(PlayerData::Coins());
  BestScore = Saturating::ToInt(PlayerData::BestScore());
}

void GameData::EnsureSavedDataLoaded() {
  if (!H().savedDataLoaded) {
    LoadSavedData();
  }
}

bool GameData::SavedDataLoaded() {
  return H().savedDataLoaded;
}

// Reloads the profile and clears the run's counters. The power-up timers, pickup multipliers,
// theme and tile lists are not touched here, so their values carry over from before the call.
void GameData::ResetData() {
  InCutscene = false;
  LoadSavedData();
  HitHighscore = false;
  ScoreThisRun = 0.0f;
  ScoreCoinMultiplier = 0;
  ChavsHit = 1;
  CoinsCollectedOnRun = 0;
  CoinHUDString = "0";
  ChavsSpawned = 0;
  ChavsAboutToSpawn = 0;
  ChavsBashedOnRun = 0;
  CoinsSpawned = 0;
  CoinsMissed = 0;
  ResurrectionsThisRun = 0;
  PowerupsCollected = 0;
  HasPostedToFacebook = false;
  HasPostedToTwitter = false;
  HasSeenDeathScreenThisRun = false;
  HasDoubleCoinsUpgrade = PlayerData::CoinDoubler() == 1;
  PlayerRunSpeed = 0.4f;
  PlayerSpawnSpeed = 0.4f;
  MysteryBoxChance = 0.0f;
  DistanceThisRun = 0;
  // A new run begins with a cooldown of 4, whereas Reset leaves it at 0.
  ResurrectionCooldownLeft = 4.0f;
  tileOffsetY = 0.0f;
  SpawnFlightTiles = false;
  SpawnFlightTiles2 = false;
  SpawnBoostTiles = false;
  UnlockedSanta = false;
}

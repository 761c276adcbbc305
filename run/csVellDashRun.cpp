// The run controller's start-up, its frame and the life cycle of a run.

#include <exception>

#include "foundation/logging/EditorDebug.h"
#include "foundation/screen/DrawingSettings.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "run/KVRCharacterBikeIds.h"
#include "run/audio/GameAudioController.h"
#include "run/csVellDash.h"
#include "run/environment/KVREnvironmentManager.h"
#include "run/player/GamePlayer.h"
#include "run/track/GameCoinManager.h"
#include "run/track/KDSegmentManager.h"
#include "run/track/KDTrashDumperManager.h"
#include "run/track/leveldata/LevelLoadFailures.h"
#include "run/track/leveldata/TWSegmentLoader.h"
#include "run/track/leveldata/TWTileLoader.h"
#include "run/track/stCell.h"
#include "services/analytics/FireBaseController.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"
#include "shared/seams/editor/RETestFlags.h"
#include "shared/seams/menus/IMenuManager.h"
#include "shared/seams/runmenus/IMenuMissionsComplete.h"
#include "shared/seams/runmenus/IMenuPlay.h"

namespace {

using Flags = DazIvoz::RETestFlags;

// A bad level document leaves what was read before it; the game goes on with that.
template <typename Loader>
void LoadLevel(const char* document) {
  // The catch takes whatever derives from std::exception, so a tile document that fails does not
  // stop Start from going on to the segment document.
  try {
    Loader::Load(document);
  } catch (const std::exception& error) {
    TWUtils::EditorDebug::LogError(std::string("level data ") + document + ": " + error.what());
    LevelLoadFailures::Record(document, error.what());
  }
}

// Does nothing when there is no menu manager, or when the manager has no mission screen yet, so
// Start and StartNewGame can both call it without a check.
void SetMissionBar() {
  if (IMenuManager* menus = IMenuManager::Manager) {
    if (menus->m_MissionComplete != nullptr)
      menus->m_MissionComplete->SetBarExternal();
  }
}

}  // namespace

// Level data, the mission set, the sub-theme and the three spawn flags are all settled before
// CreateCells lays the first stretch of track. Keep that order when adding a step that the cells
// depend on.
void csVellDash::Start() {
  FireBaseController::Instance()->LogEvent("Game", "Started", "Opened Game");
  // The screen's sleep time-out is the device's; the headless device never sleeps.
  GameData::GemsToSpend = PlayerData::Gems();
  LoadLevel<TWTileLoader>("ServerData_tiles");
  LoadLevel<TWSegmentLoader>("ServerData_segments");
  DrawingSettings::DetectDimensions();
  Mission::LoadAll();
  Mission::UpdateCurrentMissionSet();
  if (GameCoinManager* coins = GameCoinManager::GetInstance())
    coins->CreateCoins(kStartingCoins);
  // With the tutorial done, the sub-theme keeps whatever value it already had; Start picks none
  // itself.
  if (!PlayerData::CompletedTutorial())
    GameData::CurrentSubTheme = enCellSubTheme::Tutorial;
  GameData::SpawnFlightTiles = false;
  GameData::SpawnFlightTiles2 = false;
  GameData::SpawnBoostTiles = false;
  CreateCells();
  GameData::tileOffsetY = 0.0f;
  engine::Time::SetTargetFrameRate(60);
  SetMissionBar();
  PlayerData::SetNumTimesPlayed(PlayerData::NumTimesPlayed() + 1);
  // GetRandomBus draws a colour at random for each coloured kind, so repeated rounds bring out
  // more of the four colours than one round could. Which ones come up is left to chance.
  for (int i = 0; i < 10; ++i)
    CreateBuses();
  for (int i = 0; i < 3; ++i)
    CreateInitialObstacles();
  CreatePowerups();
}

// Segment upkeep and the keyboard shortcuts run in every game state. Coins and the laying of new
// cells need a run in play but go on while it is paused. The power-up timer, the player, the cells
// and the trash dumpers stop with the pause.
void csVellDash::Update() {
  KDSegmentManager::Update();

  using engine::Input;
  using engine::KeyCode;
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  // Shift has to be held, while P counts just in the frame it goes down, so holding both keys asks
  // for the scene load once.
  if (shift && Input::GetKeyDown(KeyCode::P)) {
    Flags::IsInTestingMode = false;
    engine::SceneManager::LoadScene("Editor");
  }

  if (GameData::GameState == GameState::Playing) {
    if (GameCoinManager* coins = GameCoinManager::GetInstance())
      coins->OnUpdate();
    if (!GameData::IsPaused) {
      // Counted inside the pause check, so time spent paused does not bring the next power-up
      // closer.
      timeSincePowerupSpawned += engine::Time::deltaTime();
      if (GamePlayer* player = m_GamePlayer.Get())
        player->OnUpdate();
      // A cell's step may drop cells; walk a copy of the chain, kept in a buffer that
      // holds its capacity so a frame allocates nothing for it.
      m_cellsStepped.assign(m_cells.begin(), m_cells.end());
      for (const auto& cell : m_cellsStepped)
        cell->OnUpdate();
      // Emptied straight after the walk, so the copies do not keep hold of dropped cells until the
      // next frame.
      m_cellsStepped.clear();
      KDTrashDumperManager::OnUpdate();
    }
    // Comes after the cells' step, so it sees the chain as that step left it, with any dropped
    // cells already gone.
    CreateNewCellsIfNeeded(false);
  }

  // The speed moves by 0.2 for each second a key is held, whatever the frame rate: a frame of 0.02
  // s takes 0.5 to 0.504. Crossing the whole range from 0.4 to 0.8 takes two seconds.
  const float frame = engine::Time::deltaTime();
  if (Input::GetKey(KeyCode::Comma)) {
    Flags::TestingSpeed = std::max(Flags::TestingSpeed - 0.2f * frame, 0.4f);
  }
  if (Input::GetKey(KeyCode::Period)) {
    Flags::TestingSpeed = std::min(Flags::TestingSpeed + 0.2f * frame, 0.8f);
  }
}

// Starts play on track that is already laid; it creates no cells itself. RunAgain therefore
// rebuilds the cells before calling it.
void csVellDash::StartNewGame() {
  GameData::JustRun = true;
  if (!PlayerData::CompletedTutorial()) {
    engine::AnalyticsService::LogEvent("Tutorial", "Started",
                                       KVRCharacterBikeIds::SelectedCharacterName());
    GameData::CurrentSubTheme = enCellSubTheme::Tutorial;
  } else {
    GameData::CurrentSubTheme = enCellSubTheme::Default;
  }
  PlayerData::SetRunsDone(PlayerData::RunsDone() + 1);
  if (IMenuManager* menus = IMenuManager::Manager) {
    if (IMenuPlay* play = menus->GetMenuPlay())
      play->ResetPowerupFills();
    menus->ResetPlay();
  }
  CreatePlayer();
  // Set after CreatePlayer, because from here on Update steps the player and the cells.
  GameData::GameState = GameState::Playing;
  GameAudioController::PlayMainMusic();
  Mission::UpdateCurrentMissionSet();
  SetMissionBar();
  if (IMenuManager* menus = IMenuManager::Manager)
    menus->HideDeathRocketTilt();
}

void csVellDash::CreatePlayer() {
  if (GamePlayer* player = m_GamePlayer.Get())
    player->CreatePlayer();
}

// The spawn flags and the sub-theme are reset before CreateCells, so the new track is not laid
// under the last run's settings. The old cells must go first, and StartNewGame comes last because
// it switches the state to Playing.
void csVellDash::RunAgain() {
  GameData::GotMysteryBoxThisRun = false;
  GameData::MysteryBoxChance = 0.0f;
  GameData::SpawnBoostTiles = false;
  GameData::SpawnFlightTiles = false;
  GameData::SpawnFlightTiles2 = false;
  DestroyAllCells();
  ResetData();
  CreateCells();
  StartNewGame();
}

void csVellDash::ResetData() {
  KDSegmentManager::ResetData();
  // This is the sub-theme in force while RunAgain and EndGame lay their cells. For a player past
  // the tutorial, StartNewGame then changes City to Default.
  GameData::CurrentSubTheme =
      PlayerData::CompletedTutorial() ? enCellSubTheme::City : enCellSubTheme::Tutorial;
  GameData::DistanceThisRun = 0;
}

// The old cells go before their environment is unloaded, and a fresh stretch is laid afterwards so
// there is track in place outside a run. GameState is not touched here.
void csVellDash::EndGame() {
  DestroyAllCells();
  KVREnvironmentManager::Instance().UnloadEnvironment(GameData::CurrentTheme);
  ResetData();
  CreateCells();
  GameAudioController::PlayAmbientStreet();
}

// With defer set, the call returns before the model is made; CreateChar makes it at the end of the
// frame.
void csVellDash::CreateCharacter(bool defer, bool fromMenu) {
  if (!defer) {
    if (GamePlayer* player = m_GamePlayer.Get())
      player->CreateCharacterModel(fromMenu);
    return;
  }
  StartCoroutine(CreateChar(fromMenu));
}

engine::Routine csVellDash::CreateChar(bool fromMenu) {
  co_await engine::WaitForEndOfFrame{};
  // The player is looked up after the wait, not before, so one that went away in the meantime is
  // simply skipped.
  if (GamePlayer* player = m_GamePlayer.Get())
    player->CreateCharacterModel(fromMenu);
}

engine::Transform* csVellDash::CheckIfCollides(engine::Vector3 position) {
  // A radius of 0.001 makes this nearly a point test. It serves as a gate: when nothing at all
  // overlaps the point, the walk over the cells is skipped. An overlap alone is not a hit, since
  // the cells decide, and the first one in chain order to report an obstacle wins.
  engine::Physics::OverlapSphere(position, 0.001f, overlaps_, engine::Physics::AllLayers);
  if (overlaps_.empty()) {
    return nullptr;
  }
  for (const auto& cell : m_cells) {
    if (engine::Transform* hit = cell->CheckIfCollideWithAnObstacle(position))
      return hit;
  }
  return nullptr;
}

void csVellDash::StopObstacleSounds() {
  for (const auto& cell : m_cells)
    cell->StopSounds();
}

void csVellDash::StopObstacleMovement() {
  for (const auto& cell : m_cells)
    cell->StopMovement();
}

void csVellDash::PauseObstacleAudio(bool paused) {
  for (const auto& cell : m_cells)
    cell->Pause(paused);
}

// Linear mapping without clamping: from 0..10 to 100..200, a value of 2.5 gives 2.5 * 10 + 100 =
// 125, and 12 gives 220. fromStart and fromEnd must differ, as their difference is the divisor.
float csVellDash::ConvertRange(float fromStart, float fromEnd, float toStart, float toEnd,
                               float value) {
  return (value - fromStart) * ((toEnd - toStart) / (fromEnd - fromStart)) + toStart;
}

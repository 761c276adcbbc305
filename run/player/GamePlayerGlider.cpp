// The glide: a tap on a hill charges the glider, the mega ramp throws the car into the air,
// the glider opens once clear of broken bridges, and the flight lasts the glider's length
// for its level times the charge, plus the base; a broken bridge below holds it up until
// both cells under it are past. Rings of coins wait ahead while it glides.

#include <memory>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "run/audio/GameAudioController.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "run/player/PlayerAnimation.h"
#include "run/player/PlayerMovement.h"
#include "run/player/RunClock.h"
#include "run/powerups/PlayerPowerups.h"
#include "run/track/CoinCircleGenerator.h"
#include "run/track/GameCoinManager.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"
#include "shared/seams/menus/IMenuManager.h"

namespace {

constexpr float kOpenAfter = 0.1f;
constexpr float kOpenSoundAfter = 0.2f;
constexpr float kFirstTilesAfter = 3.0f;
constexpr float kSecondTilesAfter = 15.0f;
constexpr float kRingEvery = 0.65f;
constexpr float kRingHalfWidth = 1.875f;

// A glide never ends, nor opens, above a broken bridge.
bool OverBrokenBridge() {
  const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
  if (cell == nullptr)
    return false;
  const stCell* next = cell->GetNextCell();
  return cell->CellType == enCellType::Broken_Bridge ||
         (next != nullptr && next->CellType == enCellType::Broken_Bridge);
}

void RebuildTrackAhead() {
  if (csVellDash* dash = csVellDash::Instance())
    dash->ClearUninitilized();
}

IMenuManager* Menus() {
  return IMenuManager::Manager;
}

}  // namespace

float GamePlayer::GlideLength() {
  return PowerupLength(PlayerData::GliderLengths, GameData::GliderLevel) * GameData::GliderPower +
         GameData::BaseGlider;
}

void GamePlayer::OnTapReceived(InputManager* /*sender*/, const engine::Touch& /*touch*/) {
  if (IMenuManager* menus = Menus())
    menus->TapGlider(currentPlayerState);
}

engine::Routine GamePlayer::OpenGlider() {
  gliderTimeRemaining = GlideLength();
  for (float t = 0.0f; t < kOpenAfter || OverBrokenBridge();) {
    co_await engine::WaitForEndOfFrame{};
    if (!RunClock::Tick(t))
      co_return;
  }
  if (engine::GameObject* glider = m_PlayerGliderObject.Get())
    glider->SetActive(true);
  for (float t = 0.0f; t < kOpenSoundAfter || OverBrokenBridge();) {
    co_await engine::WaitForEndOfFrame{};
    if (!RunClock::Tick(t))
      co_return;
  }
  GameAudioController::PlayGliderOpen();
}

engine::Routine GamePlayer::StopFlying() {
  const float length = GlideLength();
  gliderTimeRemaining = length;
  // Over a broken bridge the time left goes below zero while the glide holds.
  for (float t = 0.0f; t < length || OverBrokenBridge();) {
    if (!RunClock::Tick(t))
      co_return;
    gliderTimeRemaining = length - t;
    co_await engine::WaitForEndOfFrame{};
  }
  if (!RunClock::RunGoesOn())
    co_return;
  Mission::AddProgressToMissions(MissionType::SecondsInClouds, length);
  if (currentPlayerState != PlayerState::Dead) {
    currentPlayerState = PlayerState::Running;
    if (playerAnim)
      playerAnim->StopGlide();
    if (playerMovement)
      playerMovement->m_TargetTilt = 0.0f;
  }
  if (engine::GameObject* glider = m_PlayerGliderObject.Get())
    glider->SetActive(false);
  if (IMenuManager* menus = Menus()) {
    menus->HideGliderMeter();
    menus->HideTapGlider();
    menus->HiderTiltGlider();
  }
  PlayerData::SetBeenOnHill(true);
  PlayerData::SetGlided(true);
  GameAudioController::PlayGliderClose();

  for (float t = 0.0f; t < kFirstTilesAfter;) {
    co_await engine::WaitForEndOfFrame{};
    if (!RunClock::Tick(t))
      co_return;
  }
  GameData::SpawnFlightTiles = false;
  GameData::SpawnFlightTiles2 = true;
  RebuildTrackAhead();
  for (float t = 0.0f; t < kSecondTilesAfter;) {
    co_await engine::WaitForEndOfFrame{};
    if (!RunClock::Tick(t))
      co_return;
  }
  GameData::SpawnFlightTiles2 = false;
  RebuildTrackAhead();
}

void GamePlayer::CreateCoinRings(bool fromDeathRocket) {
  timeSinceLastCoin += engine::Time::deltaTime();
  if (!(timeSinceLastCoin > kRingEvery))
    return;
  timeSinceLastCoin = 0.0f;
  const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
  if (cell == nullptr || cell->TileDefinition == nullptr)
    return;
  const engine::Vector3 at{engine::Random::RangeInclusive(-kRingHalfWidth, kRingHalfWidth),
                           GameData::PlayerPosition.y + 0.4f,
                           GameData::PlayerPosition.z + 35.0f + (fromDeathRocket ? 20.0f : 0.0f)};
  // Past the cell's middle the ring goes on the next cell; at the end of the laid track
  // there is none, and then no ring is made.
  stCell* target = GameData::PlayerTimer >= 0.5f ? cell->NeighbourN : cell.get();
  if (target == nullptr)
    return;
  auto ring = std::make_unique<CoinCircleGenerator>();
  ring->coinsInCircle = 30;
  ring->ringSpeed = 5.0f;
  ring->radius = 0.55f;
  ring->timeTillCollect = 0.5f;
  ring->OnStart(target->shared_from_this(), GameCoinManager::GetInstance(), 7, at);
  target->m_CoinCircles.push_back(std::move(ring));
}

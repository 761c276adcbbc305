// What a crash does: a helmet takes it, an armed death rocket turns it into a ride that
// ends in a bonus, or the car dies; then a revive (the protection's own, or the revive
// menu's) or the end of the run.

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "run/audio/GameAudioController.h"
#include "run/csVellDash.h"
#include "run/daily/DailyTaskManager.h"
#include "run/player/GamePlayer.h"
#include "run/player/PlayerAnimation.h"
#include "run/player/PlayerMovement.h"
#include "run/player/RunWait.h"
#include "run/powerups/HelmetController.h"
#include "run/track/stCell.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/GameConstants.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"
#include "shared/seams/menus/IMenuManager.h"

namespace {

constexpr float kDeathAnimationTime = 1.6f;
constexpr float kRocketStartTime = 1.25f;
constexpr float kRocketRideTime = 10.0f;
constexpr float kRocketFallTime = 2.0f;

IMenuManager* Menus() {
  return IMenuManager::Manager;
}

// Clears what stands on the player's cell in a puff of smoke and, when asked, lays a
// fresh track ahead of it.
void ClearTrackAhead(GamePlayer& player, bool rebuild) {
  if (const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock())
    cell->RemoveObstacles();
  if (engine::ParticleSystem* smoke = player.SmokeParticles.Get())
    smoke->Play();
  if (rebuild) {
    if (csVellDash* dash = csVellDash::Instance())
      dash->DestroyAndCreate();
  }
}

}  // namespace

bool GamePlayer::HelmetActive() const {
  // A car without a helmet controller wears none.
  const HelmetController* helmet = helmetController.Get();
  return helmet != nullptr && helmet->IsActive();
}

void GamePlayer::KillPlayer(bool forceDeath, engine::Transform* hitObject, bool instantKill) {
  // A death is handled once: a water landing and the later samples of the same frame
  // would otherwise count the crash, the distance and the revive offer again.
  const bool alreadyDead = currentPlayerState == PlayerState::Dead;
  if (alreadyDead && !forceDeath)
    return;
  const bool instant =
      instantKill || (hitObject != nullptr && hitObject->gameObject().tag() == "Wall");
  Achievements::AddProgressToAchievements(AchievementType::Crash, 1.0f);

  const bool inRocket = currentPlayerState == PlayerState::DeathRocket;
  const bool dies = HelmetActive() ? (instant || forceDeath) : (!inRocket || instant || forceDeath);
  if (!dies) {
    if (playerMovement)
      playerMovement->m_PlayerSlide = 0.0f;
    // A rocket ride shrugs off ordinary crashes.
    if (inRocket)
      return;
    ClearTrackAhead(*this, PlayerData::CompletedTutorial());
    if (HelmetController* helmet = helmetController.Get())
      helmet->HideHelmet();
    stumbleRot = 0.0f;
    m_Stumble = 1.0f;
    GameAudioController::PlayHelmetLost();
    return;
  }

  // Copied into the room the text keeps, with no text made in between.
  if (!alreadyDead && hitObject != nullptr)
    lastCrashCause.assign(hitObject->gameObject().name());
  else if (!alreadyDead)
    lastCrashCause.assign(forceDeath ? "quit" : "fall");
  // The part of the cell driven so far; a car already dead had it counted at its death.
  if (!alreadyDead)
    GameData::AddDistanceToRun(static_cast<int>(GameData::PlayerTimer * 25.0f));

  if (forceDeath) {
    // The quit ends this run's timed phases now: a run started in this same frame must not
    // find the old death animation or rocket ride still waiting.
    StopAllCoroutines();
    Mission::ResetOneRunMissions();
    Achievements::ResetOneRunAchievements();
    ResetPlayerData();
    SaveToPrefs();
    if (const DailyTaskManager* daily = DailyTaskManager::Manager)
      daily->Save();
    CleanupPlayerObjects();
    return;
  }

  if (instant) {
    // An instant death takes no rocket ride: the armed rocket goes back to the stock.
    if (GameData::ShouldDeathRocket) {
      GameData::ShouldDeathRocket = false;
      GameData::SetDeathRocketQuantity(GameData::DeathRocketQuantity() + 1);
      PlayerData::SetDeathRocket(GameData::DeathRocketQuantity());
    }
    StartCoroutine(PlayDeathAnimation());
    return;
  }

  if (playerMovement && playerAnim &&
      playerMovement->CheckDeathRocket(currentPlayerState, *playerAnim)) {
    StartCoroutine(StartRocketUp());
    ClearTrackAhead(*this, true);
  } else {
    StartCoroutine(PlayDeathAnimation());
  }
}

engine::Routine GamePlayer::PlayDeathAnimation() {
  if (engine::GameObject* shadow = m_PlayerShadow.Get())
    shadow->SetActive(false);
  currentPlayerState = PlayerState::Dead;
  if (playerAnim)
    playerAnim->PlayDeathAnim(deathAnim);
  if (csVellDash* dash = csVellDash::Instance())
    dash->StopObstacleMovement();
  co_await RunWait::Seconds(kDeathAnimationTime);
  if (!RunClock::RunGoesOn())
    co_return;
  AfterDeathDecision();
}

void GamePlayer::AfterDeathDecision() {
  if (GameData::IsResurrectionActive || GameData::IsSuperResurrectionActive) {
    if (const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock())
      cell->RezUsedOnCell = true;
    OnMenuResurrect();
  } else if (GameConstants::UsingGems()) {
    OpenResurrectionPrompt();
  } else {
    SendToDeathMenu();
  }
}

engine::Routine GamePlayer::StartRocketUp() {
  if (IMenuManager* menus = Menus())
    menus->ShowDeathRocketTilt();
  moveRocket = false;
  rocketSpeed = 4.0f;
  GameAudioController::PlayDeathRocketStart();
  co_await RunWait::Seconds(kRocketStartTime);
  if (!RunClock::RunGoesOn())
    co_return;
  moveRocket = true;
  StartCoroutine(EndRocket());
  // The wings stay behind where the rocket lifts off.
  if (engine::GameObject* wings = m_PlayerHoverBoard.Get())
    wings->transform().SetParent(nullptr, true);
  if (playerMovement)
    playerMovement->m_PlayerJumpVelocity = 10.0f;
}

engine::Routine GamePlayer::EndRocket() {
  timeInDeathRocket = 0.0f;
  co_await RunWait::Seconds(kRocketRideTime, &timeInDeathRocket);
  if (!RunClock::RunGoesOn())
    co_return;
  rocketSpeed = 0.1f;
  if (playerMovement && playerAnim)
    playerMovement->EndDeathRocket(currentPlayerState, *playerAnim);
  timeInDeathRocket = 0.0f;
  co_await RunWait::Seconds(0.05f, &timeInDeathRocket);
  if (!RunClock::RunGoesOn())
    co_return;
  if (IMenuManager* menus = Menus())
    menus->HideDeathRocketTilt();
  if (playerMovement)
    playerMovement->m_PlayerJumpVelocity = -5.4f;
  timeInDeathRocket = 0.0f;
  co_await RunWait::Seconds(kRocketFallTime, &timeInDeathRocket);
  if (!RunClock::RunGoesOn())
    co_return;
  currentPlayerState = PlayerState::Dead;
  GameData::AddScoreToRun(0.1f * GameData::ScoreThisRun);
  timeInDeathRocket = 0.0f;
  GameAudioController::PlayDeathRocketLand();
  co_await RunWait::Seconds(kDeathAnimationTime, &timeInDeathRocket);
  if (!RunClock::RunGoesOn())
    co_return;
  AfterDeathDecision();
}

void GamePlayer::OpenResurrectionPrompt() {
  m_IsInResurrectionMenu = true;
  if (IMenuManager* menus = Menus())
    menus->OpenResurrectionMenu();
}

void GamePlayer::OnMenuResurrect() {
  StartCoroutine(WaitForResurrection());
}

engine::Routine GamePlayer::WaitForResurrection() {
  if (IMenuManager* menus = Menus())
    menus->OpenResurrectionWhiteBack();
  co_await RunWait::Seconds(0.5f);
  if (!RunClock::RunGoesOn())
    co_return;
  GameData::SpawnBoostTiles = false;
  GameData::SpawnFlightTiles = false;
  GameData::SpawnFlightTiles2 = false;
  if (engine::GameObject* shadow = m_PlayerShadow.Get())
    shadow->SetActive(true);
  if (IMenuManager* menus = Menus())
    menus->CloseResurrectionWhiteBack();
  m_IsInResurrectionMenu = false;
  currentPlayerState = PlayerState::Running;
  ActivatePaidResurrection();
  if (csVellDash* dash = csVellDash::Instance())
    dash->CreateResurrectionCells();
  // The revived car starts a fresh path on the new track: sampling from where it crashed
  // would sweep the new cells for coins and obstacles it never passed.
  previousPlayerPos = engine::Vector3::zero();
  m_PreviousPositionForCoinCalc = engine::Vector3::zero();
}

void GamePlayer::ActivatePaidResurrection() {
  GameData::IsResurrectionActive = true;
  if (const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock())
    m_PlayerDirection = cell->CellDirection;
  if (engine::GameObject* wings = m_PlayerHoverBoard.Get()) {
    if (engine::Transform* car = PlayerTransform()) {
      wings->transform().SetParent(car, false);
      wings->transform().SetLocalPosition(engine::Vector3::zero());
    }
  }
  ResetPlayerHeight();
  if (playerAnim)
    playerAnim->m_playerAnimationState = PlayerAnimation::AnimationState::RUNNING;
  if (IMenuManager* menus = Menus())
    menus->OnResurrectionUsed();
}

void GamePlayer::OnUsedResurrection() {
  GameData::ResurrectionTimeLeft = 0.0f;
  GameData::IsResurrectionActive = false;
  GameData::IsSuperResurrectionActive = false;
  GameData::ResurrectionCooldownLeft = 4.0f;
}

void GamePlayer::UpdateResurrectionTimers() {
  const float frameTime = engine::Time::deltaTime();
  if (GameData::IsResurrectionActive) {
    GameData::ResurrectionTimeLeft -= frameTime;
    if (GameData::ResurrectionTimeLeft <= 0.0f) {
      if (GameData::PlayerTimer < 0.3f) {
        GameData::IsResurrectionActive = false;
      } else if (const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock()) {
        cell->RezUsedOnCell = true;
      }
    }
  }
  if (!GameData::IsResurrectionActive && !GameData::IsSuperResurrectionActive)
    GameData::ResurrectionCooldownLeft -= frameTime;
}

bool GamePlayer::CanUseResurrect() const {
  return GameData::GameState == GameState::Playing && !GameData::IsResurrectionActive &&
         !GameData::IsSuperResurrectionActive;
}

/*
 * Runs the helicopter ride as a chain of one-way flags, which timed routines raise and OnUpdate
 * reads each sub-step. The first step starts FlyIn; once its flag is up, OnUpdate marks the
 * arrival, hooks the car and starts HelicopterStop. That routine's end flag makes the next step
 * release the car and start StopHeliTiles. The flags let each stage begin once per ride, so
 * OnStart has to clear them before another.
 */
#include "run/powerups/BoostHelicopter.h"

#include "platform/core/math/Mathf.h"
#include "platform/templates/ObjectTemplate.h"
#include "run/audio/AudioManager.h"
#include "run/audio/GameAudioController.h"
#include "run/csVellDash.h"
#include "run/player/PlayerAnimation.h"
#include "run/player/RunClock.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"

using engine::Vector3;

namespace {

void RebuildTrackAhead() {
  if (csVellDash* dash = csVellDash::Instance())
    dash->ClearUninitilized();
}

}  // namespace

engine::Transform* BoostHelicopter::HelicopterTransform() const {
  engine::GameObject* helicopter = Helicopter.Get();
  return helicopter != nullptr ? &helicopter->transform() : nullptr;
}

void BoostHelicopter::Start() {
  if (HelicopterPrefab != nullptr) {
    if (engine::GameObject* helicopter =
            HelicopterPrefab->Instantiate(kParked, engine::Quaternion::identity())) {
      Helicopter = helicopter;
      helicopterAnim = helicopter->GetComponentInChildren<engine::Animation>(true);
      heliSound = helicopter->GetComponent<engine::AudioSource>();
    }
  }
  HelicopterOffset = Vector3();
  stopHelicopter = false;
  stopped = false;
}

void BoostHelicopter::OnStart() {
  canStartHelicopter = false;
  startedCoroutine = false;
  started = false;
  startedAnim = false;
  stopHelicopter = false;
  stopped = false;
  HelicopterOffset = Vector3();
  if (engine::Transform* helicopter = HelicopterTransform())
    helicopter->SetPosition(kParked);
}

void BoostHelicopter::OnUpdate(Vector3 playerPos, float dt, PlayerState& playerState,
                               PlayerAnimation* playerAnim) {
  if (engine::AudioSource* sound = heliSound.Get())
    sound->SetEnabled(!AudioManager::SFXMuted);
  engine::Transform* helicopter = HelicopterTransform();
  if (stopHelicopter) {
    // This guard makes the state, the animation and the routine change once, while the departure
    // below repeats on each step.
    if (!stopped) {
      playerState = PlayerState::Running;
      if (playerAnim != nullptr)
        playerAnim->StopHelicopter();
      StartCoroutine(StopHeliTiles());
    }
    stopped = true;
    if (helicopter != nullptr)
      helicopter->Translate(Vector3::forward() * dt * 100.0f * GameData::PlayerRunSpeed,
                            engine::Space::World);
    return;
  }
  engine::Animation* anim = helicopterAnim.Get();
  if (started) {
    // The arrival clip plays out first; the idle clip takes over once neither is running.
    if (anim != nullptr && !anim->IsPlaying("Chopper_Idle") && !anim->IsPlaying("Chopper"))
      anim->Play("Chopper_Idle");
    if (helicopter != nullptr)
      helicopter->SetPosition(playerPos);
    HelicopterOffset = Vector3::Lerp(HelicopterOffset, endPoint, dt * 6.0f);
  } else {
    if (!canStartHelicopter) {
      if (!startedCoroutine) {
        startedCoroutine = true;
        StartCoroutine(FlyIn());
      }
      // The car is not hooked until FlyIn has finished; the step that finds its flag set falls
      // through and hooks it in the same call.
      return;
    }
    HelicopterOffset = distanceBack;
    started = true;
    if (anim != nullptr) {
      anim->Rewind("Chopper");
      anim->Play("Chopper");
    }
    StartCoroutine(HelicopterStop());
  }
  if (!startedAnim) {
    startedAnim = true;
    playerState = PlayerState::BoostHelicopterStart;
    GameAudioController::PlayHelicopterRope();
  }
}

engine::Routine BoostHelicopter::FlyIn() {
  // A zero wait skips the loop without yielding a frame.
  const float wait = GameData::IsBoosting ? 0.0f : kFlyInSeconds;
  for (float t = 0.0f; t < wait;) {
    co_await engine::WaitForEndOfFrame{};
    if (!RunClock::Tick(t))
      co_return;
  }
  canStartHelicopter = true;
}

engine::Routine BoostHelicopter::HelicopterStop() {
  // With the hold below this makes 7 + 10 = 17 s, or 3.5 + 5 = 8.5 s while IsBoosting is set. The
  // flag is read anew for the second part, so a change in between halves only one of them.
  const float rebuild = GameData::IsBoosting ? kRebuildSeconds / 2.0f : kRebuildSeconds;
  for (float t = 0.0f; t < rebuild;) {
    co_await engine::WaitForEndOfFrame{};
    if (!RunClock::Tick(t))
      co_return;
  }
  if (PlayerData::CompletedTutorial())
    RebuildTrackAhead();
  const float hold = GameData::IsBoosting ? kHoldSeconds / 2.0f : kHoldSeconds;
  for (float t2 = 0.0f; t2 < hold;) {
    co_await engine::WaitForEndOfFrame{};
    if (!RunClock::Tick(t2))
      co_return;
  }
  GameData::HelicopterMod = 1.0f;
  stopHelicopter = true;
}

engine::Routine BoostHelicopter::StopHeliTiles() {
  for (float t = 0.0f; t < kTilesOffSeconds;) {
    co_await engine::WaitForEndOfFrame{};
    if (!RunClock::Tick(t))
      co_return;
  }
  // Cleared before the rebuild, so the track code called next already finds the boost tiles
  // switched off.
  GameData::SpawnBoostTiles = false;
  RebuildTrackAhead();
}

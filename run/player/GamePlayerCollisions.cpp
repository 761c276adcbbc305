// What the car meets on its way: the once-a-frame pass over the path travelled (coins,
// the magnet's pull, coin rings, obstacles ahead), the landing on whatever lies below,
// springs, pipes and the stumble's camera shake.

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/utility/TWUtility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "run/audio/GameAudioController.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "run/player/PlayerAnimation.h"
#include "run/player/PlayerMovement.h"
#include "run/player/RunWait.h"
#include "run/track/Coin.h"
#include "run/track/CoinCircleGenerator.h"
#include "run/track/GameCoinManager.h"
#include "run/track/ObstacleOverride.h"
#include "run/track/SmashObstacle.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/seams/menus/IMenuManager.h"

using engine::Vector3;

namespace {

// Divides the frame time to get the number of path samples, so a long frame of 0.1 s gives 6.25,
// rounded to 6.
constexpr float kSampleTime = 0.016f;
constexpr float kRayLength = 1000.0f;
constexpr float kMagnetReach = 10.0f;
constexpr float kMagnetPull = 20.0f;

bool Tagged(const engine::Transform* t, std::string_view tag) {
  return t != nullptr && t->gameObject().tag() == tag;
}

// True when a forward ray's hit lies within the stretch the probe has just travelled, or
// right in front of it.
bool WithinStretch(const engine::RaycastHit& hit, Vector3 from, Vector3 probe, float nearBy) {
  // An obstacle almost touching the ray's start counts at once. Otherwise the hit must be nearer
  // the probe than the stretch is long: with a stretch of 0.4, a hit 0.1 from the probe counts and
  // one 5 away is ignored, although the ray itself is far longer.
  if (hit.distance < nearBy)
    return true;
  return Vector3::Distance(hit.point, probe) < Vector3::Distance(from, probe);
}

}  // namespace

void GamePlayer::UpdateCollisions() {
  const engine::Transform* car = PlayerTransform();
  const Vector3 p1 = car != nullptr ? car->position() : Position;
  const Vector3 p0 = m_PreviousPositionForCoinCalc;
  // At 60 frames a second one sample a frame, at 30 two; the end point is the next
  // frame's first sample.
  const int n = std::max(TWUtility::RoundFloatToInt(engine::Time::deltaTime() / kSampleTime), 1);
  for (int i = 0; i < n; ++i) {
    // A car that crashed at an earlier sample of this frame collects and hits nothing
    // further along the path: a death is handled once.
    if (currentPlayerState == PlayerState::Dead)
      break;
    // The fraction starts at 0 and stays below 1: two samples fall at the old position and
    // halfway, so p1 itself is not tested until the next frame.
    const Vector3 p = Vector3::Lerp(p0, p1, static_cast<float>(i) / static_cast<float>(n));
    UpdateCoins(p);
    UpdateCoinRings(p);
    UpdatePowerUpPickUps(p);
    CalculateForwardCollisionForPosition(p);
  }
  UpdatePowerupTimers(engine::Time::deltaTime());
  // Stored even when the loop broke off at a death, so the next frame does not sweep this stretch
  // again.
  m_PreviousPositionForCoinCalc = p1;
  UpdateDistance();
}

void GamePlayer::CalculateForwardCollisionForPosition(Vector3 p) {
  if (currentPlayerState == PlayerState::DeathRocket ||
      currentPlayerState == PlayerState::BoostHelicopter ||
      currentPlayerState == PlayerState::BoostHelicopterStart) {
    // The ride skips obstacle tests but still records the position. Otherwise the first test
    // afterwards would sweep everything the car flew over.
    previousPlayerPos = p;
    return;
  }
  const float slide = playerMovement ? playerMovement->m_PlayerSlide : 0.0f;
  const int mask = slide > 0.0f ? m_SlidingCollisionMask : m_ForwardCollisionMask;
  // Zero stands for "no earlier sample", as after a revive, which resets it; the ray then starts
  // at the current point instead of the world's origin.
  if (previousPlayerPos == Vector3::zero())
    previousPlayerPos = p;
  // Rising, the probes look a little higher, so a low obstacle is cleared earlier.
  const bool rising = playerMovement && playerMovement->m_PlayerJumpVelocity > 0.0f;
  const Vector3 lift = rising ? Vector3(0.0f, 0.25f, 0.0f) : Vector3::zero();
  csVellDash* dash = csVellDash::Instance();

  // Changing lanes, only a contact the leading corner shares is a full hit.
  bool hitBoth = true;
  const float tilt = playerMovement ? playerMovement->m_tilt : 0.0f;
  const float target = playerMovement ? playerMovement->m_TargetTilt : 0.0f;
  // The gap between m_tilt and its target shows a lane change still under way. With a target of
  // -1.5, a tilt of -0.3 leaves 1.2 and the corner is tested; at -1.4 the 0.1 left is too small,
  // and a front contact counts as full.
  if (std::abs(tilt - target) > 0.15f) {
    const Vector3 corner = m_MovingLeft ? PLAYER_RAY_OFFSET_LEFT : PLAYER_RAY_OFFSET_RIGHT;
    hitBoth = dash != nullptr &&
              dash->CheckIfCollides(p + corner + Vector3(0.0f, 0.0f, 0.9f) + lift) != nullptr;
  }

  const Vector3 probe = p + PLAYER_RAY_OFFSET;
  // The point test at the probe comes first. The ray from the previous sample is the fallback,
  // catching what the car passed between two samples.
  engine::Transform* front = dash != nullptr ? dash->CheckIfCollides(probe + lift) : nullptr;
  if (front != nullptr) {
    CheckFrontRayTran(front, true, hitBoth);
  } else if (engine::Physics::Raycast(previousPlayerPos + PLAYER_RAY_OFFSET + lift, Vec3Forward(),
                                      m_FrontRayCast, kRayLength, mask)) {
    if (WithinStretch(m_FrontRayCast, previousPlayerPos, probe, 0.2f))
      CheckFrontRayTran(m_FrontRayCast.transform(), true, hitBoth);
  }

  // Sliding into a pipe.
  if (slide > 0.0f && currentPlayerState != PlayerState::Dead) {
    engine::RaycastHit hit;
    // A second cast is needed because the one above used the sliding mask during a slide. This one
    // uses the forward mask and looks for a pipe without doing harm.
    if (engine::Physics::Raycast(previousPlayerPos + PLAYER_RAY_OFFSET, Vec3Forward(), hit,
                                 kRayLength, m_ForwardCollisionMask) &&
        WithinStretch(hit, previousPlayerPos, probe, 0.1f)) {
      const engine::Transform* t = hit.transform();
      if (t != nullptr && Tagged(t->parent(), "Pipe")) {
        inPipe = true;
        pipeCollider = t->gameObject().GetComponent<engine::BoxCollider>();
      }
    }
  }
  previousPlayerPos = p;
}

// Sorts a front contact into three outcomes: nothing, a stumble when hitBoth is false, or a kill
// when it is true. Springs, pipes entered on the ground and harmless tags clear canHarm, which
// rules out the last two.
void GamePlayer::CheckFrontRayTran(engine::Transform* frontRayTran, bool canHarm, bool hitBoth) {
  if (frontRayTran == nullptr)
    return;
  engine::GameObject& collider = frontRayTran->gameObject();
  engine::Transform* parent = frontRayTran->parent();
  const std::string parentTag = parent != nullptr ? parent->gameObject().tag() : std::string();

  if (collider.tag() == "Spring") {
    FireSpring();
    canHarm = false;
  } else if (IsOnGround() && parentTag == "Pipe") {
    inPipe = true;
    // CheckInPipe later tests the car against this box to decide when the pipe ends. Until then
    // inPipe blocks jumps and lane changes.
    pipeCollider = collider.GetComponent<engine::BoxCollider>();
    canHarm = false;
  }

  // A rail never harms from the front, head-on or glancing: a car that meets its end
  // rides on into it, and the landing test puts it on top, grinding (the tutorial's
  // grind lesson lifts the car into the rail's end).
  const bool harmless = collider.tag() == "HarmlessObstacle" || collider.tag() == "Grind";
  engine::Transform* hitObject = nullptr;
  // This block depends on hitBoth, not canHarm, so a smashable parent still reacts when the car
  // cannot be harmed. deathAnim is set before KillPlayer because the death animation reads it.
  if (!harmless && hitBoth) {
    deathAnim = KDObstacleDefinition::AnimationType::DEFAULT;
    hitObject = parent;
    KDObstacleDefinition::HitSound sound = KDObstacleDefinition::HitSound::DEFAULT;
    if (hitObject != nullptr) {
      if (auto* smash = hitObject->gameObject().GetComponent<SmashObstacle>())
        smash->OnHit(true);
      if (auto* o = hitObject->gameObject().GetComponent<ObstacleOverride>()) {
        deathAnim = o->animationToPlay;
        sound = o->hitSoundToPlay;
      }
    }
    obsHitSound = sound;
    if (canHarm)
      GameAudioController::PlayObstacleHit(sound);
  } else if (harmless) {
    canHarm = false;
  }

  // KillPlayer gets the parent, not the collider: its "Wall" tag makes the death instant and its
  // name becomes the crash cause. Invincibility stops the kill, but the smash and the sound have
  // already happened.
  if (canHarm && hitBoth) {
    if (!GameData::IsInvincible)
      KillPlayer(false, hitObject, false);
  } else if (canHarm) {
    Stumble(true, true);
  }
}

void GamePlayer::OnJumpLanded(engine::GameObject* hitObject, const engine::RaycastHit& hit) {
  if (currentPlayerState == PlayerState::BoostHelicopter ||
      currentPlayerState == PlayerState::BoostHelicopterStart) {
    return;
  }
  // Landing gives back the double jump that OnJump spends in the air.
  canDoubleJump = true;
  const bool alive = currentPlayerState != PlayerState::Dead;
  const bool rocket = currentPlayerState == PlayerState::DeathRocket;
  if (alive && playerAnim)
    playerAnim->JumpLand();
  // A rocket ride skips the surface effects and just clears timeInAir. For other landings, a
  // queued jump returns before the tag is read; ApplyJumpForce has then already reset timeInAir.
  if (!rocket) {
    // A jump swiped while falling is taken now, and the landing is over at once.
    if (TakeQueuedJump())
      return;
    const std::string_view tag = hitObject != nullptr ? hitObject->tag() : std::string_view();
    if (tag == "Spring") {
      FireSpring();
    } else if (tag == "Grind") {
      currentPlayerState = PlayerState::Grinding;
    } else if (tag == "Water") {
      deathAnim = KDObstacleDefinition::AnimationType::SWIM;
      if (engine::GameObject* shadow = m_PlayerShadow.Get())
        shadow->SetActive(false);
      // The instant flag gets past both the helmet and an armed death rocket, which goes back to
      // the stock. If the car is already dead, KillPlayer returns early and the splash below still
      // plays.
      KillPlayer(false, hitObject != nullptr ? &hitObject->transform() : nullptr, true);
      for (const auto& splash : SplashParticles) {
        if (engine::ParticleSystem* s = splash.Get()) {
          s->transform().SetPosition(hit.point);
          s->Play();
        }
      }
    } else if (alive && canJumpLand) {
      // The sound takes the length of the fall, so it must come before timeInAir is cleared below.
      GameAudioController::PlayLand(timeInAir);
    }
    canJumpLand = false;
  }
  timeInAir = 0.0f;
}

// Can only end a pipe, never start one. The point tested is 0.1 ahead of the car, so with a box
// ending at z = 10 the flag drops at 9.95, just before the exit.
void GamePlayer::CheckInPipe(Vector3 playerPos) {
  const engine::BoxCollider* box = pipeCollider.Get();
  if (box == nullptr || !box->bounds().Contains(playerPos + Vector3(0.0f, 0.0f, 0.1f)))
    inPipe = false;
}

void GamePlayer::UpdateCoins(Vector3 p) {
  const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
  if (cell == nullptr)
    return;
  // Neighbouring cells are searched too, since a coin just across a cell border can be within
  // reach.
  CheckCoins(p, cell->Previous());
  CheckCoins(p, cell.get());
  CheckCoins(p, cell->GetNextCell());
}

void GamePlayer::CheckCoins(Vector3 p, stCell* cell) {
  if (cell == nullptr)
    return;
  m_CoinCount = static_cast<int>(cell->m_Coins.size());
  if (m_CoinCount == 0)
    return;
  const bool onGround = IsOnGround();
  // Without a magnet the reach is 0, which leaves the pull below with nothing to move.
  const float reach = GameData::MagnetTimeRemaining > 0.0f ? kMagnetReach : 0.0f;
  const float frameTime = engine::Time::deltaTime();
  bool picked = false;
  bool pickedFromCurve = false;
  // Runs backwards because erasing entry i shifts only the later entries, which have been visited
  // already. The decrement inside the test lets the unsigned index stop at 0 without wrapping.
  for (std::size_t i = cell->m_Coins.size(); i-- > 0;) {
    Coin* coin = cell->m_Coins[i].Get();
    if (coin == nullptr || !coin->IsActive)
      continue;
    const Vector3 c = coin->Position;
    const Vector3 d = p - c;
    // On the road a coin below the car's wheels is out of reach; in the air it is not.
    if (std::abs(d.x) <= 1.0f && std::abs(d.z) <= 1.0f && std::abs(d.y) <= 1.0f &&
        (!onGround || p.y <= c.y)) {
      GameData::AddCoinsToRun(coin->MonetaryValue);
      if (currentPlayerState == PlayerState::Flying) {
        Mission::AddProgressToMissions(MissionType::CollectCoinsWithGlider,
                                       static_cast<float>(coin->MonetaryValue));
      }
      if (IMenuManager* menus = IMenuManager::Manager)
        menus->UpdateCoinDisplay();
      GameData::CoinHUDString = std::to_string(GameData::CoinsCollectedOnRun);
      // Score per coin is ten times the multiplier, whatever the coin's value: a multiplier of 3
      // gives 30.
      GameData::AddScoreToRun(static_cast<float>(GameData::ScoreMultiplier()) * 10.0f);
      // The cell's entry goes before the coin is destroyed, so the list keeps no handle to it. The
      // local pointer still serves the lines below.
      cell->m_Coins.erase(cell->m_Coins.begin() + static_cast<std::ptrdiff_t>(i));
      if (engine::ParticleSystem* particles = CoinParticles.Get()) {
        particles->transform().SetPosition(c);
        particles->Emit(1);
      }
      picked = true;
      pickedFromCurve = pickedFromCurve || coin->FromCurve;
      if (GameCoinManager* coins = GameCoinManager::GetInstance())
        coins->DestroyCoin(coin);
      else
        coin->Deactivate();
      continue;
    }
    if (std::abs(d.x) <= reach && std::abs(d.y) <= reach && std::abs(d.z) <= reach) {
      // The vector d points from coin to car, so the step draws the coin in. At a frame time of
      // 0.016 s it is 20 x 0.016 = 0.32 long.
      const Vector3 step = d.normalized() * kMagnetPull * frameTime;
      engine::Transform& t = coin->transform();
      t.SetPosition(t.position() + step);
      // The pick-up test reads Position, not the transform, so both must move together or the coin
      // would be collected away from where it is drawn.
      coin->UpdatePosition(coin->Position + step);
      coin->Magnetised = true;
    }
  }
  // One sound per cell and sample, however many coins were taken; a single curve coin among them
  // selects the curve variant.
  if (picked)
    GameAudioController::PlayCoin(pickedFromCurve);
}

void GamePlayer::UpdateCoinRings(Vector3 p) {
  const std::shared_ptr<stCell> current = GameData::PlayerCurrentCell.lock();
  if (current == nullptr)
    return;
  for (stCell* cell : {current.get(), current->Previous(), current->GetNextCell()}) {
    if (cell == nullptr)
      continue;
    for (const auto& ring : cell->m_CoinCircles) {
      if (!ring->active)
        continue;
      const Vector3 r = ring->GetRingPos();
      // The sides are compared by their distance from the middle, so a ring in the left
      // lane is also caught from the right one.
      if (std::abs(std::abs(p.x) - std::abs(r.x)) > 0.45f ||
          std::abs(std::abs(p.z) - std::abs(r.z)) > 1.8f ||
          std::abs(std::abs(p.y) - std::abs(r.y)) > 0.65f) {
        continue;
      }
      // The collection is set up on first contact only. Without this check, later samples inside
      // the ring would keep resetting moveTarget; the particle below is still emitted for those
      // samples while the ring is active.
      if (!ring->collected) {
        ring->moveTarget = 0.0f;
        ring->collected = true;
        ring->ringSpeed = 5.0f;
        ring->m_CoinManager = GameCoinManager::GetInstance();
      }
      if (engine::ParticleSystem* particles = CoinParticles.Get())
        particles->Emit(1);
    }
  }
}

void GamePlayer::Stumble(bool leftOrRight, bool playAnim) {
  stumbleRot = 0.0f;
  if (playAnim && playerAnim)
    playerAnim->Stumble(leftOrRight);
  m_Stumble = 1.0f;
}

void GamePlayer::UpdateStumble() {
  if (m_Stumble <= 0.0f)
    return;
  const float frameTime = engine::Time::deltaTime();
  // At a multiplier of 1 the strength falls from 1 to 0 in half a second, and the shake's bound
  // shrinks with it from 3 degrees to none.
  m_Stumble = std::max(m_Stumble - frameTime * PlayerUpdateTimeMultiplier * 2.0f, 0.0f);
  const float bound = 3.0f * m_Stumble;
  const float r = engine::Random::RangeInclusive(-bound, bound);
  // Subtracting the old value leaves just the change, which suits Rotate because it adds to the
  // camera's present rotation. From 0 towards 2 at 0.016 s, the turn is 2 x 0.24 = 0.48 degrees.
  stumbleRot = engine::Mathf::Lerp(stumbleRot, r, frameTime * 15.0f) - stumbleRot;
  if (engine::Camera* camera = engine::Camera::main())
    camera->transform().Rotate(Vector3(0.0f, stumbleRot, 0.0f));
}

void GamePlayer::FireSpring() {
  // Both the front test and the landing can meet the same spring over several samples. The flag
  // keeps one contact from counting twice towards the mission.
  if (!canSpring)
    return;
  Mission::AddProgressToMissions(MissionType::Spring, 1.0f);
  GameAudioController::PlaySpring();
  // Twice the normal jump velocity; ApplyJumpForce keeps a faster upward speed if the car already
  // has one.
  ApplyJumpForce(false, 2.0f);
  canSpring = false;
  StartCoroutine(ResetSpring());
}

engine::Routine GamePlayer::ResetSpring() {
  co_await RunWait::Seconds(0.5f);
  // If the run has ended during the half-second wait, the flag is left untouched.
  if (RunClock::RunGoesOn())
    canSpring = true;
}

/*
 * Moves the car sideways and vertically each update. Lane lean or device tilt gives the offset
 * across the track; a downward probe finds the ground, and the jump velocity is integrated against
 * it. The wheel probes measure the drop under the car, which decides whether a ramp launches it.
 * Both offsets are added to player.Position, not assigned, so the caller must supply a fresh base
 * position for each update. State changes such as the start of flying are written straight into
 * the player.
 */
#include "run/player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "run/audio/GameAudioController.h"
#include "run/player/GamePlayer.h"
#include "run/player/PlayerAnimation.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"

using engine::Mathf;
using engine::Vector3;

namespace {

// The probes see every layer but the breakables'.
constexpr int kGroundMask = ~(1 << 13);
constexpr float kProbeLength = 1000.0f;

// False while there is no current cell; the locked pointer keeps the cell alive during the
// comparison.
bool CellIs(enCellType type) {
  const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
  return cell != nullptr && cell->CellType == type;
}

bool HitTagged(const engine::RaycastHit& hit, std::string_view tag) {
  const engine::GameObject* object = hit.gameObject();
  return object != nullptr && object->tag() == tag;
}

}  // namespace

// The slide comes after the jump because it reads the ground contact and the velocity that the
// jump step has just settled.
void PlayerMovement::UpdatePlayerMovement(float dTime, GamePlayer& player,
                                          PlayerAnimation& playerAnim,
                                          engine::Animation* animation) {
  UpdateLean(dTime, player.currentPlayerState, player);
  UpdateJump(dTime, player, playerAnim);
  CheckHelicopter(player, playerAnim);
  UpdateSlide(dTime, player, playerAnim, animation);
}

void PlayerMovement::UpdateLean(float dTime, PlayerState& currentPlayerState, GamePlayer& player) {
  gliderRot = 0.0f;
  bikeRot = 0.0f;
  // The end cell of a half pipe already counts as lane steering, and below it sends the target to
  // the centre.
  const bool halfpipeSteering =
      currentPlayerState == PlayerState::Halfpipe && !CellIs(enCellType::Half_Pipe_End);
  if (currentPlayerState == PlayerState::Flying || currentPlayerState == PlayerState::DeathRocket ||
      halfpipeSteering) {
    UpdateTilt(dTime, player);
  } else {
    if (CellIs(enCellType::Half_Pipe_End))
      m_TargetTilt = 0.0f;
    m_TargetTilt = Mathf::Clamp(m_TargetTilt, -kLaneBound, kLaneBound);
    const float target = m_TargetTilt + grindMod;
    // At a run speed of 0.4 and dTime 0.02 the step is 0.12; at 0.8 it is 0.24. The min below
    // keeps the last step from overshooting: from 0.95 to a target of 1 it moves 0.05.
    const float rate = dTime * 6.0f * (GameData::PlayerRunSpeed / 0.4f);
    bool moved = false;
    if (m_tilt < target) {
      m_tilt += std::min(rate, target - m_tilt);
      moved = true;
    }
    if (m_tilt > target) {
      m_tilt -= std::min(rate, m_tilt - target);
      moved = true;
    }
    // The flag stays up during a lane move and drops on the first update that needs no step.
    if (!moved)
      player.checkSides = false;
  }
  GameData::CameraZRotation = m_tilt * -10.0f;
  player.Position += Vector3::right() * m_tilt;
}

void PlayerMovement::UpdateTilt(float dTime, GamePlayer& player) {
  float bound = 1.5f;
  if (player.currentPlayerState == PlayerState::Flying) {
    bound = 4.5f;
  } else if (player.currentPlayerState == PlayerState::Halfpipe) {
    bound = 2.25f;
  }
  // Smoothing in two stages: m_GliderTilt follows the device, then m_tilt follows m_GliderTilt. An
  // acceleration of 0.1 aims at 2.19, which fits the half pipe's bound of 2.25 but is cut to 1.5
  // on the rocket.
  m_GliderTilt = Mathf::Lerp(m_GliderTilt, engine::Input::acceleration().x * 7.3f * 3.0f,
                             engine::Time::deltaTime());
  m_GliderTilt = Mathf::Clamp(m_GliderTilt, -bound, bound);
  // Taken before m_tilt moves, so the glider leans by the gap still to close: m_tilt 1 and a goal
  // of 1.5 give -5, and it levels out as the gap shrinks.
  gliderRot = (m_tilt - m_GliderTilt) * 10.0f;
  bikeRot = m_tilt * 10.0f;
  m_tilt = Mathf::Lerp(m_tilt, m_GliderTilt, dTime * 6.0f * player.PlayerUpdateTimeMultiplier);
}

float PlayerMovement::InstaDropVelocity(GamePlayer& player) const {
  if (!player.ShouldInstaDrop())
    return 0.0f;
  return player.currentPlayerState == PlayerState::Grinding ? kGrindInstaDropVelocity
                                                            : kInstaDropVelocity;
}

// Probes the ground, settles ramp launches, then either lands the car or carries it along its arc.
// The height is kept in m_PlayerJumpHeight between updates and is set to the ground's y on
// landing.
void PlayerMovement::UpdateJump(float dTime, GamePlayer& player, PlayerAnimation& playerAnim) {
  Vector3 origin = player.Position;
  if (const engine::Transform* car = player.PlayerTransform()) {
    origin = {car->position().x, car->position().y, player.Position.z};
  }
  // Starting above the car lets the probe find ground the car has sunk into. The lift is taken off
  // d again below, so 0 means touching and a negative d means under the surface.
  origin.y += kProbeLift;
  playerPosAtJump = origin;
  if (!engine::Physics::Raycast(origin, Vector3::down(), m_GroundRayCast, kProbeLength,
                                kGroundMask)) {
    // With nothing below, height and velocity keep their values and this update adds no height to
    // the position.
    return;
  }
  float d = m_GroundRayCast.distance;
  const bool onGrind = HitTagged(m_GroundRayCast, "Grind");
  // Grinding ends only when the car stands on something that is not a rail; in the air it stays
  // Grinding.
  if (!onGrind && player.currentPlayerState == PlayerState::Grinding && player.IsOnGround()) {
    player.currentPlayerState = PlayerState::Running;
    grindMod = 0.0f;
  } else if (player.IsOnGround() && !onGrind) {
    grindMod = 0.0f;
  }
  // Must run before CheckRampJump, which reads the rampDistanceToGround measured here.
  AngleBike(dTime, player.currentPlayerState, kGroundMask, origin - Vector3(0, kProbeLift, 0));
  CheckRampJump(playerAnim, player,
                HitTagged(m_GroundRayCast, "Ramp") || HitTagged(m_GroundRayCast, "MegaRamp"),
                kProbeLift);
  d -= kProbeLift;

  const float groundY = m_GroundRayCast.point.y;
  // The velocity test lets a jump get away: in its first update the car still touches the ground,
  // and without the test it would land at once.
  if ((d <= 0.0f || player.IsOnGround()) && m_PlayerJumpVelocity <= 0.0f) {
    m_PlayerJumpVelocity = InstaDropVelocity(player);
    m_PlayerJumpHeight = groundY;
    player.OnJumpLanded(m_GroundRayCast.gameObject(), m_GroundRayCast);
  } else {
    m_PlayerJumpHeight += m_PlayerJumpVelocity * dTime * kTimeFactor * GameData::HelicopterMod;
    const PlayerState state = player.currentPlayerState;
    // Catches a fall that went past the surface within one update, and ground that rises into the
    // car.
    if (d < -0.1f || m_PlayerJumpHeight < groundY) {
      m_PlayerJumpHeight = groundY;
      // A car still rising goes on rising from the ground it met.
      if (m_PlayerJumpVelocity <= 0.0f)
        m_PlayerJumpVelocity = InstaDropVelocity(player);
      player.OnJumpLanded(m_GroundRayCast.gameObject(), m_GroundRayCast);
    } else if ((state == PlayerState::Flying || state == PlayerState::DeathRocket ||
                state == PlayerState::BoostHelicopter ||
                state == PlayerState::BoostHelicopterStart) &&
               m_PlayerJumpVelocity <= 0.0f) {
      // Past the top of a lift the car holds its height.
    } else {
      const float before = m_PlayerJumpVelocity;
      m_PlayerJumpVelocity = before + kGravity * dTime * kTimeFactor * GameData::HelicopterMod;
      // Needing a positive velocity before and none after makes this run once, at the top of the
      // arc. With the velocity at zero and the state Flying, the branch above holds the height
      // from the next update on.
      if (before > 0.0f && m_PlayerJumpVelocity <= 0.0f &&
          (state == PlayerState::MegaRamp || state == PlayerState::Flying)) {
        Mission::AddProgressToMissions(MissionType::HitMegaRamp, 1.0f);
        player.currentPlayerState = PlayerState::Flying;
        m_PlayerJumpVelocity = 0.0f;
        player.StartCoroutine(player.StopFlying());
      }
    }
  }
  player.Position.y += m_PlayerJumpHeight;
  playerAnim.JumpDrop(player.Position.y, player.currentPlayerState == PlayerState::Dead, d);
  // Arms the landing only after a real height; a hop that stays within 1 does not.
  if (d > 1.0f)
    player.canJumpLand = true;
}

// Casts one probe at each end of the car and turns the two hits into a pitch. Both use
// m_RampCheckRayCast, so each point is copied out before the next cast; a probe that misses keeps
// its end's earlier point. On level ground each adds half of upOffset to rampDistanceToGround.
void PlayerMovement::AngleBike(float dTime, PlayerState currentState, int layerMask,
                               Vector3 basePosition) {
  rampDistanceToGround = 0.0f;
  const Vector3 lift = Vector3::up() * upOffset * 1.5f;
  if (engine::Physics::Raycast(basePosition + Vector3::forward() * frontOffset + lift,
                               Vector3::down(), m_RampCheckRayCast, kProbeLength, layerMask)) {
    frontWheelHit = m_RampCheckRayCast.point;
    rampDistanceToGround += m_RampCheckRayCast.distance - upOffset;
  }
  if (engine::Physics::Raycast(basePosition + Vector3::back() * backOffset + lift, Vector3::down(),
                               m_RampCheckRayCast, kProbeLength, layerMask)) {
    backWheelHit = m_RampCheckRayCast.point;
    rampDistanceToGround += m_RampCheckRayCast.distance - upOffset;
  }
  // Level wheels give 90 and so 0. A front 0.4 higher gives 45 and so -45, one 0.4 lower gives 135
  // and so 45.
  const float angle = std::abs(GetYRotFromVec(frontWheelHit, backWheelHit)) - 90.0f;
  // In the air the factor is pinned to inAirMod; after touchdown it eases back to 1, so the pitch
  // does not change its turning speed abruptly.
  rotMod = Mathf::Lerp(rotMod, 1.0f, dTime * 5.0f);
  if (rampDistanceToGround > 1.0f)
    rotMod = inAirMod;
  xRot = Mathf::Lerp(xRot, currentState == PlayerState::Flying ? 0.0f : angle,
                     bikeRotSpeed * rotMod * dTime);
}

float PlayerMovement::GetYRotFromVec(Vector3 front, Vector3 back) {
  return std::atan2(0.4f, front.y - back.y) * Mathf::Rad2Deg;
}

void PlayerMovement::CheckRampJump(PlayerAnimation& playerAnim, GamePlayer& player, bool onRamp,
                                   float distanceToRamp) {
  if (player.currentPlayerState == PlayerState::Grinding)
    fromJump = true;
  // The launch comes when the ground drops away beneath both probes. The jumped latch allows one
  // launch for each drop and is released when the wheels are close to the ground again.
  if (distanceToRamp < 1.0f && rampDistanceToGround > 1.0f && !fromJump) {
    if (!jumped) {
      jumped = true;
      if (player.currentPlayerState == PlayerState::MegaRamp) {
        m_PlayerJumpVelocity = kMegaRampVelocity;
        GameAudioController::PlayMegaRampStart();
        player.currentPlayerState = PlayerState::Flying;
        GameAudioController::PlayMegaRamp();
        player.StartCoroutine(player.OpenGlider());
      } else if (wasOnRamp) {
        m_PlayerJumpVelocity = kRampVelocity;
        playerAnim.PlayPlayerAnimation(PlayerAnimation::Clips().RAMP_JUMP, false);
        playerAnim.m_playerAnimationState = PlayerAnimation::AnimationState::RAMP_JUMP;
        player.resetTime();
      }
    }
  } else {
    jumped = false;
  }
  // The suppression lasts for one check; it has to be set again before the next one to hold.
  fromJump = false;
  wasOnRamp = onRamp;
}

void PlayerMovement::CheckHelicopter(GamePlayer& player, PlayerAnimation& playerAnim) {
  if (player.currentPlayerState != PlayerState::BoostHelicopterStart)
    return;
  // Leaving the start state at once is what keeps the routine below from being started again on
  // the next update.
  player.currentPlayerState = PlayerState::BoostHelicopter;
  player.StartCoroutine(JumpUp(weak_from_this(), player.playerAnim));
  GameData::HelicopterMod = 0.2f;
  playerAnim.StartHelicopter();
}

// Holds weak pointers so that the wait keeps neither object alive; after it, whichever is gone is
// skipped. The lift begins only now, and the HELICOPTER state makes the frame check start the
// flying clip.
engine::Routine PlayerMovement::JumpUp(std::weak_ptr<PlayerMovement> movement,
                                       std::weak_ptr<PlayerAnimation> playerAnim) {
  co_await engine::WaitForSeconds{0.8f};
  if (auto self = movement.lock())
    self->m_PlayerJumpVelocity = kMegaRampVelocity;
  if (auto anim = playerAnim.lock()) {
    anim->m_playerAnimationState = PlayerAnimation::AnimationState::HELICOPTER;
  }
}

bool PlayerMovement::CheckDeathRocket(PlayerState& currentState, PlayerAnimation& playerAnim) {
  // True comes back only from the call that starts the ride. A request made during a ride is not
  // consumed, so it stays pending until the state has changed.
  if (currentState == PlayerState::DeathRocket || !GameData::ShouldDeathRocket)
    return false;
  GameData::ShouldDeathRocket = false;
  currentState = PlayerState::DeathRocket;
  playerAnim.StartDeathRocket();
  return true;
}

void PlayerMovement::EndDeathRocket(PlayerState& /*currentState*/, PlayerAnimation& playerAnim) {
  playerAnim.StopDeathRocket();
}

void PlayerMovement::OnSlide(PlayerAnimation& playerAnim) {
  // A new slide is accepted in the last fifth of the current one. It also replaces the velocity of
  // a jump under way.
  if (m_PlayerSlide > 0.2f)
    return;
  GameAudioController::PlaySlide();
  m_PlayerSlide = 1.0f;
  m_PlayerJumpVelocity = kSlideVelocity;
  playerAnim.Slide();
  Mission::AddProgressToMissions(MissionType::Slide, 1.0f);
}

void PlayerMovement::UpdateSlide(float dTime, GamePlayer& player, PlayerAnimation& playerAnim,
                                 engine::Animation* animation) {
  if (m_PlayerSlide <= 0.0f)
    return;
  float taken = 0.0f;
  if (!player.inPipe) {
    // From 1 the counter lasts about 0.61 seconds at a multiplier of 1; a higher multiplier does
    // not shorten it. In a pipe it stands still.
    taken = std::min(player.PlayerUpdateTimeMultiplier, 1.0f) * dTime * 1.63f;
    m_PlayerSlide -= taken;
  }
  const bool grinding = player.currentPlayerState == PlayerState::Grinding;
  if (m_PlayerSlide > 0.0f && !grinding)
    return;
  // A grind ends the slide at once, whatever is left of the counter.
  if (grinding || (player.IsOnGround() && m_PlayerJumpVelocity <= 0.0f &&
                   player.currentPlayerState != PlayerState::Dead)) {
    m_PlayerSlide = 0.0f;
    playerAnim.CheckSlide();
  } else if (animation != nullptr && animation->IsPlaying("Duck")) {
    // Held in the air until the car is back on the ground.
    m_PlayerSlide += taken;
  }
}

// Eases from 0 to 1 along half a sine wave: 0 gives 0, 0.25 about 0.15, 0.5 gives 0.5 and 1 gives
// 1.
float PlayerMovement::SineMe(float prop) {
  return (std::sin((prop * 180.0f - 90.0f) * Mathf::Deg2Rad) + 1.0f) / 2.0f;
}

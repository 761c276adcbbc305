// The player's frame: the sub-stepped placement, movement and camera, the per-frame work
// once, then the state check from the cell under the car.

#include <algorithm>
#include <cmath>

#include "platform/animation/Animation.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "run/audio/GameAudioController.h"
#include "run/camera/GameCamera.h"
#include "run/camera/csSmoothFollow.h"
#include "run/player/GamePlayer.h"
#include "run/player/PlayerAnimation.h"
#include "run/player/PlayerMovement.h"
#include "run/player/RunSpeed.h"
#include "run/track/stCell.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/seams/menus/IMenuManager.h"

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr int kAirTimeAchievement = 5;

// The turn that takes world up onto a surface's normal.
engine::Quaternion UpOnto(Vector3 normal) {
  // The cross product is the axis to turn about and the dot product gives the angle: a normal of
  // (0, 0.866, 0.5) gives the x axis and 30 degrees.
  const Vector3 axis = Vector3::Cross(Vector3::up(), normal);
  // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp.
  const float angle =
      std::acos(Mathf::Clamp(Vector3::Dot(Vector3::up(), normal.normalized()), -1.0f, 1.0f)) *
      Mathf::Rad2Deg;
  // On level ground the two vectors are parallel and the axis has no length, so there is nothing
  // to turn about.
  if (axis.sqrMagnitude() < 1e-12f)
    return engine::Quaternion::identity();
  return engine::Quaternion::AngleAxis(angle, axis);
}

IMenuManager* Menus() {
  return IMenuManager::Manager;
}

}  // namespace

// The order matters: UpdatePlayer moves the car, its position is then published, and CheckState
// comes after because the coin rings are laid out from GameData::PlayerPosition.
void GamePlayer::OnUpdate() {
  if (GameData::DistanceThisRun >= 30) {
    if (IMenuManager* menus = Menus())
      menus->OnHideStartingConsumables();
    if (m_CameraSmoothFollow != nullptr)
      m_CameraSmoothFollow->rotationDamping = 5.0f;
  }
  if (m_CameraSmoothFollow != nullptr)
    m_CameraSmoothFollow->distanceDamping = 6.0f;
  // The tilt steering eases in after the first cell.
  if (GameData::DistanceThisRun < 25) {
    TiltSpeed = 0.0f;
  } else if (TiltSpeed < 6.0f) {
    // Climbs by a tenth of PlayerUpdateTimeMultiplier each second; the min keeps a long frame from
    // passing 6.
    TiltSpeed =
        std::min(TiltSpeed + engine::Time::deltaTime() * PlayerUpdateTimeMultiplier * 0.1f, 6.0f);
  }
  UpdatePlayer();
  if (const engine::Transform* car = PlayerTransform()) {
    GameData::PlayerPosition = car->position();
    // The coin sparkle is thrown back over the car, whichever way it faces.
    if (engine::ParticleSystem* coins = CoinParticles.Get())
      coins->transform().SetEulerAngles(car->eulerAngles() + kCoinParticlesTurn);
  }
  if (m_CameraSmoothFollow != nullptr)
    m_CameraSmoothFollow->TargetDistance = 4.0f;
  if (playerAnim)
    playerAnim->CheckRightAnimationPlaying(IsOnGround(), currentPlayerState);
  CheckState();
  if (engine::GameObject* plane = backPlane.Get()) {
    if (engine::Camera* camera = engine::Camera::main()) {
      // Placed after UpdatePlayer has moved the camera, and offset along the world's z, so the
      // camera's own rotation does not swing the plane.
      plane->transform().SetPosition(camera->transform().position() + Vector3(0, 0, 130.0f));
    }
  }
  if (GameData::GameState == GameState::Playing) {
    if (IMenuManager* menus = Menus()) {
      // The time left may be negative here, while StopFlying holds a glide over a broken bridge.
      menus->UpdateGliderDisplay(currentPlayerState, gliderTimeRemaining);
    }
  }
}

void GamePlayer::UpdatePlayer() {
  const float frameTime = engine::Time::deltaTime();
  if (!IsOnGround()) {
    timeInAir += frameTime;
    // The air-time achievement stands fifth in the achievement list.
    Achievements::AddProgressToSpecificAchievements(kAirTimeAchievement, frameTime);
  }
  // While this menu is open the car neither moves nor sinks, and the stumble and resurrection
  // timers wait.
  if (m_IsInResurrectionMenu)
    return;
  if (!GameData::InCutscene)
    GameAudioController::PlayRiding(!canJumpLand, currentPlayerState);

  // Tested once for the frame: if the car dies during the steps, the calls after them still run,
  // and the sinking starts with the next frame.
  if (currentPlayerState != PlayerState::Dead) {
    Mission::UpdateCurrentTile();
    CalculateStep(frameTime);
    if (inPipe) {
      CheckInPipe(previousPlayerPos);
      if (const engine::Transform* car = PlayerTransform())
        CheckInPipe(car->position());
    }
    // These follow the steps, so they see the car where the whole frame has brought it.
    UpdateCollisions();
    UpdateTutorial();
    UpdateStumble();
    UpdateResurrectionTimers();
    return;
  }
  // A dead car sinks to the ground below it and stands upright.
  engine::Transform* car = PlayerTransform();
  if (car == nullptr)
    return;
  const Vector3 at = car->position();
  engine::RaycastHit hit;
  engine::Physics::Raycast({at.x, at.y + 0.55f, Position.z - 1.0f}, Vector3::down(), hit, 1000.0f,
                           m_BreakableLayerMask);
  if (at.y > hit.point.y) {
    // Falls 3 units a second, 0.06 in a 0.02 second frame, and the max stops it at the ground. A
    // car already below the hit point is lifted straight to it.
    car->SetPosition({at.x, std::max(at.y - 3.0f * frameTime, hit.point.y), at.z});
  } else {
    car->SetPosition({at.x, hit.point.y, at.z});
  }
  car->SetRotation(engine::Quaternion::identity());
}

// Cuts the frame into pieces no longer than kMaxStep, so a slow frame cannot carry the car far in
// one jump. If kMaxStep were 0.02, a frame of 0.05 would run as 0.02, 0.02 and 0.01; a frame of
// zero length runs none.
void GamePlayer::CalculateStep(float frameTime) {
  float remaining = frameTime;
  while (remaining > 0.0f) {
    // Each death is handled once: the rest of a long frame moves a dead car no further.
    if (currentPlayerState == PlayerState::Dead)
      break;
    const float step = std::min(remaining, kMaxStep);
    remaining -= step;
    IterativeUpdate(step);
  }
}

// Speed comes first because it advances PlayerTimer, from which the position is worked out; the
// other way round the car would trail by a step.
void GamePlayer::IterativeUpdate(float step) {
  UpdateRunSpeed(step);
  UpdatePosition(step);
  if (currentPlayerState == PlayerState::Grinding)
    CheckGrindCurve(step);
}

// Position is rebuilt from the cell and PlayerTimer on each step, not added to, so no error builds
// up along the track. The movement code then gets the player itself, and only after that is
// Position written to the car.
void GamePlayer::UpdatePosition(float step) {
  // newDirection holds the direction yRotation was last set for, so the heading is worked out only
  // on a change.
  if (m_PlayerDirection != newDirection) {
    switch (m_PlayerDirection) {
      case enCellDir::North:
        yRotation = 0.0f;
        break;
      case enCellDir::East:
        yRotation = 90.0f;
        break;
      case enCellDir::West:
        yRotation = 270.0f;
        break;
      case enCellDir::South:
        yRotation = 180.0f;
        break;
      default:
        break;
    }
    newDirection = m_PlayerDirection;
  }
  if (const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock()) {
    Position = cell->CellPosition;
    // CellPosition is the cell's middle, so the timer's 0 to 1 becomes minus half to plus half a
    // cell: 0.25 places the car a quarter of a cell before the middle.
    const float a = GameData::PlayerTimer * RunSpeed::kCellLength - RunSpeed::kCellLength / 2.0f;
    switch (cell->CellDirection) {
      case enCellDir::North:
        Position.z += a;
        break;
      case enCellDir::East:
        Position.x += a;
        break;
      case enCellDir::West:
        Position.x -= a;
        break;
      case enCellDir::South:
        Position.z -= a;
        break;
      default:
        break;
    }
  }
  // Near the start of the track this keeps the car from being placed behind its starting line.
  Position.z = std::max(Position.z, kStartZ);
  const float xRot = playerMovement ? playerMovement->GetXRot() : 0.0f;
  const engine::Quaternion rotation = engine::Quaternion::Euler(xRot, yRotation, 0.0f);
  Position.y = 0.0f;
  engine::Transform* car = PlayerTransform();
  if (playerMovement && playerAnim) {
    engine::Animation* animation =
        car != nullptr ? car->gameObject().GetComponent<engine::Animation>() : nullptr;
    playerMovement->UpdatePlayerMovement(step, *this, *playerAnim, animation);
  }
  if (car != nullptr)
    car->SetPositionAndRotation(Position, rotation);
  // The car is already placed, so this changes only what the camera and later readers get: the
  // camera follows x = 0, and the sideways lean is added separately in UpdateLeanCamera.
  Position = {0.0f, Position.y, Position.z};
  if (gameCamera) {
    gameCamera->UpdatePosition(Position, rotation, IsOnGround(),
                               playerMovement ? playerMovement->m_PlayerSlide : 0.0f, step,
                               currentPlayerState, m_CameraSmoothFollow, inPipe);
  }
  UpdateLeanCamera(step);
  // The roll goes on after the camera has taken the rotation without it, so the view does not roll
  // with the glider or in the halfpipe.
  if (car != nullptr && playerMovement &&
      (currentPlayerState == PlayerState::Flying || currentPlayerState == PlayerState::Halfpipe)) {
    const float roll = currentPlayerState == PlayerState::Halfpipe ? playerMovement->bikeRot
                                                                   : playerMovement->gliderRot;
    car->SetRotation(engine::Quaternion::Euler(xRot, yRotation, roll));
  }
  // Comes last because the helicopter is given the car's position, which must be this step's.
  UpdateBoosts(step);
}

void GamePlayer::UpdateLeanCamera(float step) {
  const float tilt = playerMovement ? playerMovement->m_tilt : 0.0f;
  // Closes part of the gap on each step, 0.16 of it for a step of 0.02. The translate below scales
  // by 0.9 again, so a steady tilt of 1 settles at a shift of 0.81.
  lerpCameraX = Mathf::Lerp(lerpCameraX, tilt * 0.9f, step * 8.0f);
  // In the look-at's own axes, as the camera's translate always is: a target turned
  // on a hill shifts along its own right.
  if (gameCamera)
    gameCamera->Translate(Vector3::right() * lerpCameraX * 0.9f);

  engine::Transform* car = PlayerTransform();
  if (checkSides && car != nullptr) {
    if (m_MovingLeft) {
      CheckLeft(car->position());
    } else {
      CheckRight(car->position());
    }
  }
  engine::GameObject* shadow = m_PlayerShadow.Get();
  if (car == nullptr || shadow == nullptr)
    return;
  engine::RaycastHit hit;
  engine::Transform& place = shadow->transform();
  // The ray starts 0.55 above the car's origin, so it still meets ground level with the car; the
  // scale below takes that height off again.
  if (engine::Physics::Raycast(car->position() + Vector3(0, 0.55f, 0), Vector3::down(), hit, 100.0f,
                               m_ShadowCollisionMask)) {
    // The small lift keeps the shadow from flickering against the surface it lies on.
    place.SetPosition(hit.point + Vector3(0, 0.01f, 0));
    // The shadow grows with height: on the ground the distance is 0.55 and the scale factor 1, and
    // two units up it is 2.55 and the factor 3.
    place.SetLocalScale(shadowScale * (hit.distance - 0.55f + 1.0f));
    place.SetRotation(UpOnto(hit.normal));
  } else {
    // With no ground in reach the shadow lies at height zero under the car and keeps its last size
    // and rotation.
    place.SetPosition({car->position().x, 0.0f, car->position().z});
  }
}

void GamePlayer::CheckState() {
  const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
  // Plays the lane change that matches the pending tilt, then clears it. With the tilt at zero it
  // plays nothing, so calling it each frame does not restart the animation.
  auto laneReset = [this] {
    if (!playerMovement || !playerAnim)
      return;
    if (playerMovement->m_TargetTilt > 0.0f) {
      playerAnim->ChangeLane(true, IsOnGround());
    } else if (playerMovement->m_TargetTilt < 0.0f) {
      playerAnim->ChangeLane(false, IsOnGround());
    }
    playerMovement->m_TargetTilt = 0.0f;
  };
  switch (currentPlayerState) {
    case PlayerState::Running:
    case PlayerState::Halfpipe:
    case PlayerState::OnHill:
    case PlayerState::MegaRamp: {
      // These four states are worked out afresh each frame from the cell, so leaving a hill or
      // pipe needs no step of its own. Without a cell the car counts as running.
      currentPlayerState = PlayerState::Running;
      const enCellType type = cell != nullptr ? cell->CellType : enCellType::Run;
      if (type == enCellType::Hill_Down || type == enCellType::Mega_Ramp_Start) {
        GameData::CanUpdateGlider = true;
        // Only the downhill offers the tap that charges the glider; the ramp's start shares the
        // state but not the prompt.
        if (type == enCellType::Hill_Down) {
          if (IMenuManager* menus = Menus()) {
            menus->ShowGliderDisplay();
            menus->ShowTapGlider();
          }
        }
        currentPlayerState = PlayerState::OnHill;
        laneReset();
      } else if (type == enCellType::Mega_Ramp) {
        currentPlayerState = PlayerState::MegaRamp;
      } else if (type == enCellType::Half_Pipe || type == enCellType::Half_Pipe_End) {
        currentPlayerState = PlayerState::Halfpipe;
      }
      break;
    }
    // Not worked out from the cell: the state holds until something else changes it, as StopFlying
    // does at the end of the glide.
    case PlayerState::Flying:
      if (IMenuManager* menus = Menus()) {
        menus->ShowTiltGlider();
        menus->HideTapGlider();
        menus->ShowGliderDisplay();
      }
      // While the car is still being thrown upwards no rings are made; they begin once the upward
      // speed is spent.
      if (!playerMovement || playerMovement->m_PlayerJumpVelocity <= 0.0f)
        CreateCoinRings(false);
      break;
    case PlayerState::BoostHelicopter:
    case PlayerState::BoostHelicopterStart:
      laneReset();
      break;
    case PlayerState::Grinding:
      // The steps have already given this frame's time to CheckGrindCurve, so none is passed here.
      CheckGrindCurve(0.0f);
      break;
    case PlayerState::DeathRocket:
      // Rings of coins ahead from the ride's second second until its end clip.
      if (playerAnim &&
          playerAnim->m_playerAnimationState ==
              PlayerAnimation::AnimationState::RIDE_DEATH_ROCKET &&
          !playerAnim->IsPlaying(PlayerAnimation::END_DEATH_ROCKET) && timeInDeathRocket >= 2.0f) {
        // The flag sets the rings 55 units ahead instead of 35. CreateCoinRings adds the whole
        // frame's time to its own timer, so it must be called once a frame and not from the
        // sub-steps.
        CreateCoinRings(true);
      }
      break;
    default:
      // Dead holds.
      break;
  }
}

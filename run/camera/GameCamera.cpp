/*
 * Places the object the main camera looks at and sets that camera's field of view. UpdatePosition
 * first puts the object on the player's rotation and position, then lets the hill, ramp and grind
 * steps shift and turn it, and adds the slide and bridge offset last. Each effect keeps an eased
 * value between calls, which runs back towards zero once its state ends. camHeight starts each
 * update at zero, is raised by the grind step and goes to the follow at the end.
 */
#include "run/camera/GameCamera.h"

#include <algorithm>

#include "foundation/pooling/PoolingManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/math/Mathf.h"
#include "platform/render/Camera.h"
#include "run/camera/csSmoothFollow.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"

using engine::Mathf;
using engine::Vector3;

namespace {

// Other kinds with a bridge in their name, such as Small_Bridge and RoadBridge, fall to the
// default and do not lower the view.
bool IsBridge(enCellType type) {
  switch (type) {
    case enCellType::Bridge:
    case enCellType::Bridge_Left_Lane:
    case enCellType::Bridge_Right_Lane:
    case enCellType::Bridge_Middle_Lane:
    case enCellType::Bridge_Two_Lane:
      return true;
    default:
      return false;
  }
}

// The player's cell is a weak reference: once the chain has dropped it, this answers false and the
// effect that asked eases out.
bool CellIs(enCellType type) {
  const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
  return cell != nullptr && cell->CellType == type;
}

}  // namespace

engine::Transform* GameCamera::cameraTran() const {
  engine::GameObject* target = cameraTarget.Get();
  return target != nullptr ? &target->transform() : nullptr;
}

// Overwrites the handle without recycling what it held, so Cleanup has to come first when a target
// already exists.
void GameCamera::CreateNewCameraTarget(engine::Transform& PlayerTransform) {
  engine::GameObject* target = engine::GameObject::Create("Camera Lookat");
  cameraTarget = target;
  target->transform().SetPosition(PlayerTransform.position() + Vector3(0.0f, 0.25f, 0.1f));
}

void GameCamera::Cleanup() {
  // No pool holds it, so the recycle destroys it.
  if (engine::GameObject* target = cameraTarget.Get())
    PoolingManager::Recycle(target);
  cameraTarget = nullptr;
}

void GameCamera::Translate(Vector3 v) {
  if (engine::Transform* tran = cameraTran())
    tran->Translate(v, engine::Space::Self);
}

void GameCamera::Rotate(Vector3 euler) {
  if (engine::Transform* tran = cameraTran())
    tran->Rotate(euler, engine::Space::Self);
}

void GameCamera::UpdatePosition(Vector3 Position, engine::Quaternion newRotation, bool IsOnGround,
                                float m_PlayerSlide, float dTime, PlayerState currentState,
                                csSmoothFollow* smoothFollow, bool inPipe) {
  engine::Transform* tran = cameraTran();
  if (tran == nullptr)
    return;
  // Set before the shifts, because Translate moves along the object's own axes, and set outright,
  // so the turns of the last update do not pile up.
  tran->SetRotation(newRotation);
  camHeight = 0.0f;

  // playerHeight is the level the view keeps to. It holds still during a jump, so the view does
  // not bob with the player.
  if (m_UsingCameraLevels) {
    if (jumpUp) {
      jumpUp = false;
    } else if (IsOnGround) {
      playerHeight = Position.y;
    } else if (Position.y < playerHeight) {
      playerHeight = Position.y;
    } else if (currentState == PlayerState::Flying || currentState == PlayerState::DeathRocket ||
               currentState == PlayerState::BoostHelicopter) {
      playerHeight = Position.y;
    } else if (Position.y > playerHeight + 0.7f) {
      // Above 0.7 the level is pulled along: held at 0 with the player at 1.0, it becomes 0.3.
      playerHeight = Position.y - 0.7f;
    }
    // The view rises smoothly and drops at once.
    m_CurrentCameraHeight = Mathf::Lerp(m_CurrentCameraHeight, playerHeight, dTime * 4.4f);
    m_CurrentCameraHeight = std::min(m_CurrentCameraHeight, playerHeight);
    tran->SetPosition({Position.x, m_CurrentCameraHeight, Position.z});
  } else {
    tran->SetPosition(Position);
  }

  if (inPipe) {
    // A pipe overrides the slide, and pulls the view lower and faster than a slide does.
    slideMod = Mathf::Lerp(slideMod, -1.315f, dTime * 8.0f);
  } else {
    slideMod = Mathf::Lerp(slideMod, m_PlayerSlide > 0.2f ? -1.0f : 0.0f, dTime * 5.0f);
  }

  const std::shared_ptr<stCell> cell = GameData::PlayerCurrentCell.lock();
  const bool lowerForBridge =
      cell != nullptr && IsBridge(cell->CellType) && currentState != PlayerState::DeathRocket &&
      currentState != PlayerState::BoostHelicopter && GameData::PlayerTimer > 0.7f;
  bridgeMod = Mathf::Lerp(bridgeMod, lowerForBridge ? -0.8f : 0.0f, dTime * 3.0f);

  UpdateCameraForHill(dTime, CellIs(enCellType::Hill_Down));
  UpdateCameraForRampStart(dTime, CellIs(enCellType::Mega_Ramp_Start));
  UpdateCameraForGrind(dTime, currentState == PlayerState::Grinding);

  // The drop stops at 1.7: in a pipe on a bridge, -1.315 - 0.8 = -2.115 becomes -1.7, which leaves
  // the look-at 0.7 below its base point.
  Translate({0.0f, 1.0f + std::max(slideMod + bridgeMod, -1.7f), 0.4f});

  // Eases at the bare step time: from 45 while flying, a step of 0.02 gives 45 + 20 * 0.02 = 45.4.
  currentFOV =
      Mathf::Lerp(currentFOV, currentState == PlayerState::Flying ? flyingFOV : runningFOV, dTime);
  if (engine::Camera* camera = engine::Camera::main())
    camera->fieldOfView = currentFOV;
  // Replaces the follow's own default height; a full grind gives 0.5 + 0.89 = 1.39.
  if (smoothFollow != nullptr)
    smoothFollow->height = camHeight + 0.89f;
}

// The shift comes before the turn, so it runs along the unturned axes, while the ramp, grind and
// slide shifts that follow run along the turned ones.
void GameCamera::UpdateCameraForHill(float dTime, bool onHill) {
  currentHill = Vector3::Lerp(currentHill, onHill ? HILL_TARGET : Vector3(), dTime);
  currentHillCameraRotation = Vector3::Lerp(
      currentHillCameraRotation, onHill ? HILL_CAMERA_ROTATION : Vector3(), dTime * HILL_CAM_SPEED);
  Translate(currentHill);
  Rotate(currentHillCameraRotation);
}

void GameCamera::UpdateCameraForRampStart(float dTime, bool onRampStart) {
  currentRampStartCamera =
      Vector3::Lerp(currentRampStartCamera, onRampStart ? RAMP_START_TARGET : Vector3(),
                    dTime * RAMP_START_CAM_SPEED);
  Translate(currentRampStartCamera);
}

void GameCamera::UpdateCameraForGrind(float dTime, bool isGrinding) {
  currentGrind = Vector3::Lerp(currentGrind, isGrinding ? GRIND_TARGET : Vector3(),
                               dTime * GRIND_CAM_POS_SPEED);
  currentGrindCameraRotation =
      Vector3::Lerp(currentGrindCameraRotation, isGrinding ? GRIND_CAMERA_ROTATION : Vector3(),
                    dTime * GRIND_CAM_ROTATION_SPEED);
  currentGrindCamHeight = Mathf::Lerp(currentGrindCamHeight, isGrinding ? GRIND_CAM_HEIGHT : 0.0f,
                                      dTime * GRIND_CAM_HEIGHT_SPEED);
  // Added to a value that UpdatePosition has just cleared; calling this on its own would make the
  // height grow with each call.
  camHeight += currentGrindCamHeight;
  Translate(currentGrind);
  Rotate(currentGrindCameraRotation);
}

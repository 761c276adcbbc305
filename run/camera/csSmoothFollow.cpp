/*
 * Moves the camera late in the frame, either along a glide to a fixed pose or behind its target.
 * SetLerp records the start and end of a glide and raises the cut-scene flag; LateUpdate runs the
 * glide, lowers the flag when it ends, and goes on to follow in that same frame. Without a target
 * the camera stays where it is.
 */
#include "run/camera/csSmoothFollow.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/math/Mathf.h"
#include "shared/progress/GameData.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void csSmoothFollow::Start() {
  m_Distance = TargetDistance;
}

void csSmoothFollow::SetNewTarget(engine::Transform* camTarget) {
  target = camTarget != nullptr ? engine::Handle<engine::GameObject>(&camTarget->gameObject())
                                : engine::Handle<engine::GameObject>();
  targetOffset = transform().position();
  if (camTarget != nullptr)
    startTempPos = camTarget->position();
}

// Calling this during a glide starts a fresh one from the camera's present pose. The flag raised
// here is lowered in LateUpdate, so the component has to keep running until the glide ends.
void csSmoothFollow::SetLerp(Vector3 LerpPos, Vector3 Rotation) {
  lerpPos = LerpPos;
  lerpRot = Quaternion::Euler(Rotation);
  startLerpPos = transform().position();
  startLerpRot = transform().rotation();
  lerpTime = 0.0f;
  lerping = true;
  GameData::InCutscene = true;
}

// Does not move the camera itself. During a glide it changes the end and restarts the path from
// the present place, while lerpTime runs on; otherwise only the follow distance matters.
void csSmoothFollow::ForceToPosition(Vector3 pos) {
  lerpPos = pos;
  startLerpPos = transform().position();
  m_Distance = TargetDistance;
}

void csSmoothFollow::LateUpdate() {
  const float t = engine::Time::deltaTime();
  engine::Transform& self = transform();
  if (lerping) {
    lerpTime += t;
    self.SetPosition(Vector3::Lerp(startLerpPos, lerpPos, lerpTime));
    self.SetRotation(Quaternion::Lerp(startLerpRot, lerpRot, lerpTime));
    if (lerpTime < 1.0f)
      return;
    lerping = false;
    GameData::InCutscene = false;
    // The follow takes over at the distance the glide left the camera, and eases from
    // there: from its own last distance it would swoop in (at a run start, into the car).
    if (const engine::GameObject* followed = target.Get()) {
      const Vector3 apart = self.position() - followed->transform().position();
      // Height is left out because the follow sets it apart: an offset of (3, 2, 4) counts as 5.
      m_Distance = Vector3(apart.x, 0.0f, apart.z).magnitude();
    }
  }
  engine::GameObject* followed = target.Get();
  if (followed == nullptr)
    return;
  const engine::Transform& goal = followed->transform();

  const float yaw =
      Mathf::LerpAngle(self.eulerAngles().y, goal.eulerAngles().y, rotationDamping * t);
  m_Distance = Mathf::Lerp(m_Distance, TargetDistance, distanceDamping * t);
  if (m_Distance > MaxDistance)
    m_Distance = MaxDistance;

  const float radians = yaw * Mathf::Deg2Rad;
  // This is the way the yaw faces: yaw 0 gives (0, 0, 1), so the camera sits at a smaller z than
  // its target.
  const Vector3 behind(std::sin(radians), 0.0f, std::cos(radians));
  m_TempPosition = goal.position() - behind * m_Distance;
  m_TempPosition.y += height;
  self.SetPosition(m_TempPosition);
  self.LookAt(goal.position());
}

#pragma once
// The main camera's follow: after each frame it sits behind its target at a damped
// distance and yaw, at a fixed height, looking at the target. A glide (SetLerp) moves it
// to a pose over one second of frame time, during which it follows nothing and the game
// reads as being in a cut-scene.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

class csSmoothFollow : public engine::Component {
 public:
  engine::Handle<engine::GameObject> target;  // what the camera follows
  engine::Vector3 m_TempPosition;
  bool lerping = false;
  engine::Vector3 lerpPos;
  engine::Quaternion lerpRot;
  engine::Vector3 startLerpPos;
  engine::Quaternion startLerpRot;
  float lerpTime = 0.0f;
  float TargetDistance = 0.6f;
  float m_Distance = 0.6f;
  float height = 5.0f;
  float heightDamping = 2.0f;  // kept; the height is not damped
  float rotationDamping = 3.0f;
  float distanceDamping = 5.0f;
  engine::Vector3 targetOffset;  // recorded; they do not move the camera
  engine::Vector3 startTempPos;
  engine::Vector3 cameraStartOffset;
  float MaxDistance = 4.0f;
  float offCount = 0.0f;

  void SetNewTarget(engine::Transform* camTarget);
  void SetLerp(engine::Vector3 LerpPos, engine::Vector3 Rotation);
  void ForceToPosition(engine::Vector3 pos);

 protected:
  void Start() override;
  void LateUpdate() override;
};

// The run controller's camera trail field is of this type; it does nothing.
class CameraAttachment : public engine::Component {};

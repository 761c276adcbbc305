#pragma once
// The run's camera target: an invisible "Camera Lookat" object that the main camera's
// follow looks at. Each sub-step it is placed from the player's position and the ground
// level the view keeps to, then shifted and turned for slides, pipes, bridges, hills,
// mega-ramp starts and grinds; it also sets the main camera's field of view. One per run.

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "shared/enums/PlayerState.h"

class csSmoothFollow;

class GameCamera {
 public:
  static constexpr float runningFOV = 45.0f;
  static constexpr float flyingFOV = 65.0f;
  static constexpr float HILL_CAM_SPEED = 3.0f;
  static constexpr float RAMP_START_CAM_SPEED = 1.0f;
  static constexpr float GRIND_CAM_ROTATION_SPEED = 3.0f;
  static constexpr float GRIND_CAM_POS_SPEED = 1.0f;
  static constexpr float GRIND_CAM_HEIGHT_SPEED = 1.0f;
  static constexpr float GRIND_CAM_HEIGHT = 0.5f;

  engine::Handle<engine::GameObject> cameraTarget;
  float playerHeight = 0.0f;
  float m_CurrentCameraHeight = 0.0f;
  bool jumpUp = false;  // nothing sets it
  float slideMod = 0.0f;
  float bridgeMod = 0.0f;
  float currentFOV = 45.0f;
  float camHeight = 0.0f;
  engine::Vector3 HILL_TARGET{-0.34f, -0.06f, 1.58f};
  engine::Vector3 currentHill;
  engine::Vector3 HILL_CAMERA_ROTATION{0.0f, -13.0f, 0.0f};
  engine::Vector3 currentHillCameraRotation;
  engine::Vector3 RAMP_START_TARGET{0.0f, -1.3f, 0.0f};
  engine::Vector3 currentRampStartCamera;
  engine::Vector3 GRIND_TARGET;
  engine::Vector3 currentGrind;
  engine::Vector3 GRIND_CAMERA_ROTATION{0.0f, 5.0f, 0.0f};
  engine::Vector3 currentGrindCameraRotation;
  float currentGrindCamHeight = 0.0f;
  bool m_UsingCameraLevels = true;

  // The look-at's transform; null before CreateNewCameraTarget and after Cleanup.
  engine::Transform* cameraTran() const;

  void CreateNewCameraTarget(engine::Transform& PlayerTransform);
  void Cleanup();
  // Moves the look-at by v in its own axes as they stand.
  void Translate(engine::Vector3 v);
  void SetToHeight(float y) { m_CurrentCameraHeight = y; }
  void SetJumpUp(bool flag) { jumpUp = flag; }

  void UpdatePosition(engine::Vector3 Position, engine::Quaternion newRotation, bool IsOnGround,
                      float m_PlayerSlide, float dTime, PlayerState currentState,
                      csSmoothFollow* smoothFollow, bool inPipe);
  void UpdateCameraForHill(float dTime, bool onHill);
  void UpdateCameraForRampStart(float dTime, bool onRampStart);
  void UpdateCameraForGrind(float dTime, bool isGrinding);

 private:
  void Rotate(engine::Vector3 euler);
};

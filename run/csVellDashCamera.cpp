// The run controller's camera moves between the menus' poses.

#include "foundation/utility/TransformTween.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "run/camera/RotationTween.h"
#include "run/csVellDash.h"

namespace {

void PlaceAt(const CutsceneCameraTransform& preset) {
  if (engine::Camera* camera = engine::Camera::main()) {
    camera->transform().SetPositionAndRotation(preset.CamPosition,
                                               engine::Quaternion::Euler(preset.CamRotation));
  }
}

}  // namespace

void csVellDash::ApplyCameraTransform(const CutsceneCameraTransform& preset, float time) {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr)
    return;
  engine::GameObject* object = &camera->gameObject();
  TransformTween::Begin(object, TransformTween::Property::LocalPosition, time, preset.CamPosition,
                        TransformTween::Method::EaseOut);
  RotationTween::Begin(object, time, engine::Quaternion::Euler(preset.CamRotation),
                       TransformTween::Method::EaseOut);
}

void csVellDash::ApplyInstantCameraTransform(const CutsceneCameraTransform& preset, bool deferred) {
  if (deferred) {
    StartCoroutine(LateCameraMove(preset));
  } else {
    PlaceAt(preset);
  }
}

engine::Routine csVellDash::LateCameraMove(CutsceneCameraTransform preset) {
  co_await engine::WaitForEndOfFrame{};
  PlaceAt(preset);
}

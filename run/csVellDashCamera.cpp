// The run controller's camera moves between the menus' poses.

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Tween.h"
#include "run/csVellDash.h"

namespace {

// Sets the world pose, whereas the tweens in ApplyCameraTransform work on the local one; the two
// agree when the camera has no parent that moves or turns it.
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
  // The widget layer's camera tweens ease out and replace a move still running.
  engine::GameObject& object = camera->gameObject();
  engine::ui::Tween::CameraPosition(object, preset.CamPosition, time);
  engine::ui::Tween::CameraRotation(object, engine::Quaternion::Euler(preset.CamRotation), time);
}

void csVellDash::ApplyInstantCameraTransform(const CutsceneCameraTransform& preset, bool deferred) {
  if (deferred) {
    // The end of the frame comes after the LateUpdate calls, so the pose is set over whatever the
    // follow did in this frame.
    StartCoroutine(LateCameraMove(preset));
  } else {
    PlaceAt(preset);
  }
}

// The preset is taken by value because the coroutine outlives the call that started it, and a
// reference could be dangling by then.
engine::Routine csVellDash::LateCameraMove(CutsceneCameraTransform preset) {
  co_await engine::WaitForEndOfFrame{};
  PlaceAt(preset);
}

/*
 * Sets the camera on its own object to orthographic transparency sorting once, at start, and logs
 * an error when there is none.
 */
#include "foundation/widgets/CameraOrthoTransparencySort.h"

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void CameraOrthoTransparencySort::Start() {
  if (auto* cam = GetComponent<engine::Camera>())
    cam->transparencySortMode = engine::TransparencySortMode::Orthographic;
  else
    engine::Console::Error("CameraOrthoTransparencySort on '" + name() + "' has no camera");
}

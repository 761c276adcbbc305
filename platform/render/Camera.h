#pragma once
// A camera as state, with the mappings between the screen, the viewport and the
// world that touch handling and picking need. The screen is the device's
// (engine::Device::ScreenWidth/ScreenHeight), pixels from the bottom-left.
//
// Screen and viewport points carry a depth in z: world units in front of the
// camera along its forward axis. A perspective camera maps every screen point
// of depth 0 to its own position; an orthographic one to its own plane.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/graphics/Color.h"
#include "platform/physics/Ray.h"

namespace engine {

enum class TransparencySortMode {
  Default,
  Perspective,   // by distance from the camera
  Orthographic,  // by depth along the view direction
  CustomAxis,
};

class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  int cullingMask = ~0;
  TransparencySortMode transparencySortMode = TransparencySortMode::Default;
  // The sky: what the window clears to before drawing through this camera.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  Camera();
  ~Camera() override;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  // The first enabled camera on an active object tagged "MainCamera", scene
  // order, depth first; null when there is none. Asked many times a frame, so
  // the scenes are walked only when more than one camera could be the answer.
  static Camera* main();
  // Every enabled camera on an active object, scene order.
  static std::vector<Camera*> allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // From the near plane through the screen point, away from the camera.
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;
};

}  // namespace engine

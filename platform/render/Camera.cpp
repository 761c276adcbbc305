/*
 * Converts points between screen pixels, viewport fractions (0 to 1 across the view) and the
 * world, and finds the cameras in play. The screen conversions go through the viewport ones, so
 * the projection lives only in ViewportToWorldPoint and WorldToViewportPoint, which must stay
 * inverses of each other. The screen size is asked of Device at each call and not cached here.
 * Constructor and destructor maintain the list of live cameras that main() consults before walking
 * the scenes.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/math/Mathf.h"
#include "platform/device/Device.h"

namespace engine {

namespace {

// Every camera that exists, in no particular order.
std::vector<Camera*>& LiveCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// What the scene walk in Camera::main accepts, asked of one camera.
bool CouldBeMain(const Camera& camera) {
  const GameObject& owner = camera.gameObject();
  return camera.enabled() && !camera.IsBeingDestroyed() && owner.activeInHierarchy() &&
         owner.scene().isLoaded() && camera.CompareTag(Camera::kMainCameraTag);
}

}  // namespace

Camera::Camera() {
  LiveCameras().push_back(this);
}

Camera::~Camera() {
  auto& cameras = LiveCameras();
  // The list holds raw pointers that main() dereferences, so a camera has to leave it before its
  // memory goes.
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() {
  // With one candidate, it is what the walk would find first.
  Camera* only = nullptr;
  int candidates = 0;
  for (Camera* camera : LiveCameras()) {
    if (CouldBeMain(*camera)) {
      only = camera;
      if (++candidates > 1)
        break;
    }
  }
  // No candidate leaves `only` null, which is the right answer too. With two or more the list
  // cannot decide, since its order says nothing about scene order.
  if (candidates <= 1)
    return only;
  Camera* found = nullptr;
  Object::VisitComponents(false, [&](Component& c) {
    auto* cam = dynamic_cast<Camera*>(&c);
    if (cam != nullptr && cam->enabled() && cam->CompareTag(kMainCameraTag))
      found = cam;
    return found == nullptr;
  });
  return found;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* cam : Object::FindObjectsOfType<Camera>())
    if (cam->enabled())
      out.push_back(cam);
  return out;
}

int Camera::pixelWidth() const {
  return Device::ScreenWidth();
}

int Camera::pixelHeight() const {
  return Device::ScreenHeight();
}

float Camera::aspect() const {
  const int h = pixelHeight();
  // A screen of height 0 gives a square aspect, not a division by zero.
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const float w = static_cast<float>(pixelWidth());
  const float h = static_cast<float>(pixelHeight());
  return {w > 0 ? screen.x / w : 0.0f, h > 0 ? screen.y / h : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()),
          viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Transform& t = transform();
  // Moves 0..1 to -1..1 so the view's centre is 0. With an orthographic size of 5 and an aspect of
  // 2, viewport (1, 0.5) becomes (1, 0) and lands 10 units right of the camera's axis.
  const float nx = viewport.x * 2.0f - 1.0f;
  const float ny = viewport.y * 2.0f - 1.0f;
  // Half the view's height at the point's depth.
  const float halfHeight =
      orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * viewport.z;
  const Vector3 local(nx * halfHeight * aspect(), ny * halfHeight, viewport.z);
  return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = transform();
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
  float halfHeight = orthographicSize;
  if (!orthographic) {
    // A point in the camera's own plane has no projection; keep it finite.
    const float z = std::fabs(local.z) < 1e-6f ? 1e-6f : local.z;
    // Behind a perspective camera z is negative, and so is halfHeight: x and y come out mirrored
    // through the centre, and only the sign of the returned z tells such a point from one in
    // front.
    halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * z;
  }
  // A size or field of view of 0 would divide by zero below; the centre of the view is answered
  // instead.
  if (halfHeight == 0.0f)
    return {0.5f, 0.5f, local.z};
  return {local.x / (halfHeight * aspect()) * 0.5f + 0.5f, local.y / halfHeight * 0.5f + 0.5f,
          local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic)
    return Ray(onNear, transform().forward());
  // Perspective rays fan out from the camera's position, so the direction comes from the
  // near-plane point. This needs a nonzero nearClipPlane: at 0 both points coincide and no
  // direction is left.
  return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine

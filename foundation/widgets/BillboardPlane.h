#pragma once
// Keeps a plane facing the main camera: it looks at the camera each frame, then
// turns a quarter about its own x (a plane lying in x-z then shows its face) or,
// when not `rotated`, about its own z.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Transform;
}

class BillboardPlane : public engine::Component {
 public:
  engine::Transform* CameraTransform = nullptr;
  engine::Transform* m_Transform = nullptr;
  bool rotated = true;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::GameObject> camera_;  // CameraTransform's object, to see it go
};

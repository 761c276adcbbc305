#pragma once
// Bobs a mesh gently up and down over its parent once it has been shown for two
// seconds (pick-ups waiting on the track). Needs a parent.

#include "platform/core/Component.h"
#include "platform/core/math/Vector3.h"

namespace engine {
class Transform;
}

class MeshFloat : public engine::Component {
 public:
  static constexpr float Height = 0.02f;
  static constexpr float Speed = 5.0f;
  static constexpr float kStillSeconds = 2.0f;

  engine::Transform* m_MeshTransform = nullptr;
  engine::Vector3 m_Position;
  float m_ActiveTime = 0.0f;
  float yOffset = 0.0f;

 protected:
  void Start() override;
  void Update() override;
};

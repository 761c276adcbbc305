#pragma once
// A loose piece of a cell model: it remembers its resting pose, goes back to it
// whenever the model is reused, and can fly off under gravity until then.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"

class KDBreakableObject : public engine::Component {
 public:
  static constexpr float kGravity = 7.38f;

  engine::Vector3 m_InitialPosition;
  engine::Vector3 m_InitialRotation;  // Euler degrees
  engine::Transform* m_CachedTransform = nullptr;
  bool IsActive = true;  // at rest

  engine::Vector3 Position() const { return transform().position(); }
  // The first call records the rest pose; every call restores it.
  void ResetPosition();
  void BreakWithVelocity(engine::Vector3 velocity);
  void BreakWithVelocity(engine::Vector3 velocity, engine::Vector3 rotationVelocity);
  engine::Routine Break(engine::Vector3 velocity, engine::Vector3 rotationVelocity);
};

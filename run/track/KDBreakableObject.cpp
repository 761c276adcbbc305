/*
 * Stores a piece's local pose and runs its flight as a coroutine. IsActive links the two: breaking
 * clears it, and restoring the pose sets it, which ends the flight loop.
 */
#include "run/track/KDBreakableObject.h"

#include "platform/core/Time.h"

void KDBreakableObject::ResetPosition() {
  // The cached pointer doubles as the mark that the pose is recorded, so later calls do not store
  // a displaced pose.
  if (m_CachedTransform == nullptr) {
    m_CachedTransform = &transform();
    m_InitialPosition = m_CachedTransform->localPosition();
    m_InitialRotation = m_CachedTransform->localEulerAngles();
  }
  m_CachedTransform->SetLocalPosition(m_InitialPosition);
  m_CachedTransform->SetLocalEulerAngles(m_InitialRotation);
  IsActive = true;
}

void KDBreakableObject::BreakWithVelocity(engine::Vector3 velocity) {
  BreakWithVelocity(velocity, engine::Vector3::zero());
}

void KDBreakableObject::BreakWithVelocity(engine::Vector3 velocity,
                                          engine::Vector3 rotationVelocity) {
  // Cleared before the coroutine starts, since its loop runs only while this is false.
  IsActive = false;
  StartCoroutine(Break(velocity, rotationVelocity));
}

engine::Routine KDBreakableObject::Break(engine::Vector3 velocity,
                                         engine::Vector3 rotationVelocity) {
  while (!IsActive) {
    const float dt = engine::Time::deltaTime();
    transform().SetPosition(transform().position() + velocity * dt);
    transform().Rotate(rotationVelocity * dt);
    // Changes the coroutine's own copy of the velocity; one second of flight takes 7.38 off the
    // upward speed.
    velocity.y -= kGravity * dt;
    co_await engine::WaitForEndOfFrame{};
  }
}

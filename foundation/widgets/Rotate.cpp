/*
 * Scales the velocity by frame time, so the turn rate does not depend on the frame rate.
 */
#include "foundation/widgets/Rotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void Rotate::Update() {
  engine::Transform& t = transform();
  t.SetEulerAngles(t.eulerAngles() + velocity * engine::Time::deltaTime());
}

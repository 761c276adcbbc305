/*
 * Start records the mesh's own world height, and Update then places it at the parent's x and z
 * with a sine around that height.
 */
#include "foundation/widgets/MeshFloat.h"

#include <cmath>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void MeshFloat::Start() {
  m_MeshTransform = &transform();
  yOffset = m_MeshTransform->position().y;
  if (m_MeshTransform->parent() == nullptr)
    engine::Console::Error("MeshFloat on '" + name() + "' has no parent to float over");
}

void MeshFloat::Update() {
  m_ActiveTime += engine::Time::deltaTime();
  if (m_ActiveTime <= kStillSeconds || m_MeshTransform == nullptr)
    return;
  const engine::Transform* parent = m_MeshTransform->parent();
  if (parent == nullptr)
    return;
  const engine::Vector3 p = parent->position();
  // The sine runs on the whole active time, so motion begins near sin(2 * 5) = -0.54, about 0.011
  // below yOffset.
  m_Position = {p.x, yOffset + std::sin(m_ActiveTime * Speed) * Height, p.z};
  m_MeshTransform->SetPosition(m_Position);
}

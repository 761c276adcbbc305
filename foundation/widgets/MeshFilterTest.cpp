/*
 * Gathers frame time until at least a second has passed, then gives the base object's filter the
 * shared mesh at the current index and steps the index.
 */
#include "foundation/widgets/MeshFilterTest.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshFilter.h"

void MeshFilterTest::Update() {
  m_Timer += engine::Time::deltaTime();
  if (m_Timer < 1.0f)
    return;
  m_Timer = 0.0f;
  if (m_MeshArray.empty())
    return;  // nothing to show; an index into an empty array would be out of bounds
  if (m_MeshArrayIndex < 0 || static_cast<std::size_t>(m_MeshArrayIndex) >= m_MeshArray.size())
    m_MeshArrayIndex = 0;
  engine::GameObject* base = m_baseGameObject.Get();
  engine::MeshFilter* filter = base != nullptr ? base->GetComponent<engine::MeshFilter>() : nullptr;
  if (filter != nullptr)
    filter->SetSharedMesh(m_MeshArray[static_cast<std::size_t>(m_MeshArrayIndex)]);
  // The index advances even when no filter was found; with three meshes, 2 becomes (2 + 1) % 3 =
  // 0.
  m_MeshArrayIndex = (m_MeshArrayIndex + 1) % static_cast<int>(m_MeshArray.size());
}

#pragma once
// A mesh flip-book: once a second the base object's mesh filter shows the next
// mesh of the array, starting again after the last.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Mesh.h"

class MeshFilterTest : public engine::Component {
 public:
  engine::Handle<engine::GameObject> m_baseGameObject;
  std::vector<std::shared_ptr<engine::Mesh>> m_MeshArray;
  int m_MeshArrayIndex = 0;
  float m_Timer = 0.0f;

 protected:
  void Update() override;
};

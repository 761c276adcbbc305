#pragma once
// A component that remembers the template its object came from and the mesh
// renderers it shows, so a pool could hide an object by its renderers instead of
// deactivating it. The pool does not use it; scenes may carry it.

#include <vector>

#include "foundation/pooling/ObjectTemplate.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Renderer.h"

class PooledObject : public engine::Component {
 public:
  const ObjectTemplate* prefab = nullptr;
  bool Active = false;
  bool DisableRenderers = false;
  // The mesh renderers of its object and of its active descendants, found when it
  // wakes.
  std::vector<engine::Handle<engine::MeshRenderer>> Renderers;
  engine::Handle<engine::GameObject> gameObjCached;
  // Set together with gameObjCached; a cache set before waking is kept.
  engine::Transform* transformCached = nullptr;

 protected:
  void Awake() override;
};

/*
 * Caches the object, its transform and its mesh renderers on waking; the renderer list is rebuilt
 * each time.
 */
#include "foundation/pooling/PooledObject.h"

#include "platform/core/GameObject.h"

void PooledObject::Awake() {
  if (transformCached == nullptr) {
    gameObjCached = &gameObject();
    transformCached = &transform();
  }
  Renderers.clear();
  for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(false))
    Renderers.emplace_back(renderer);
}

#pragma once
// The pool's handle on one scene object: the object (weakly: it reads null once
// destroyed), the template it came from and whether it is handed out. Outside the
// pool it serves as a plain wrapper of a scene object.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
class ObjectTemplate;
}  // namespace engine
using ObjectTemplate = engine::ObjectTemplate;

class TWManagedGameObject {
 public:
  explicit TWManagedGameObject(engine::GameObject* gameObject) : m_CachedGameObject(gameObject) {}

  engine::GameObject* gameObject() const { return m_CachedGameObject.Get(); }
  engine::Transform* transform() const {
    engine::GameObject* g = gameObject();
    return g ? &g->transform() : nullptr;
  }
  const ObjectTemplate* prefab() const { return m_PrefabObjectReference; }
  void SetPrefab(const ObjectTemplate* prefab) { m_PrefabObjectReference = prefab; }
  bool activeInScene() const { return m_ActiveInScene; }
  void SetActiveInScene(bool active) { m_ActiveInScene = active; }
  std::string name() const {
    engine::GameObject* g = gameObject();
    return g ? g->name() : std::string();
  }
  void SetName(std::string name) {
    if (engine::GameObject* g = gameObject())
      g->SetName(std::move(name));
  }

 private:
  engine::Handle<engine::GameObject> m_CachedGameObject;
  const ObjectTemplate* m_PrefabObjectReference = nullptr;
  bool m_ActiveInScene = false;
};

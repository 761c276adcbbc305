/*
 * Keeps the scene's roots in an owning list and walks them depth first, with both visit methods
 * sharing Walk.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"
#include "platform/core/TreeWalk.h"

namespace engine {

Scene::Scene(std::string name, int handle, bool persistent)
    : name_(std::move(name)), handle_(handle), persistent_(persistent) {}

Scene::~Scene() = default;

GameObject* Scene::CreateGameObject(std::string name) {
  TreeWalk::ExpectNone("A root object was added");
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
  GameObject* raw = owned.get();
  // The list takes ownership; the pointer returned does not own the object.
  roots_.push_back(std::move(owned));
  return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (GameObject* r : roots_)
    out.push_back(r);
  return out;
}

bool Scene::Visit(FunctionRef<bool(GameObject&)> visit) const {
  return Walk(visit, false);
}

bool Scene::VisitActive(FunctionRef<bool(GameObject&)> visit) const {
  return Walk(visit, true);
}

bool Scene::Walk(FunctionRef<bool(GameObject&)> visit, bool activeOnly) const {
  // Held through the descent into each root, so that no list closes its gaps and shifts the
  // positions being iterated.
  const TreeWalk walk;
  // A false from a root's subtree skips the remaining roots and is passed on to the caller.
  for (GameObject* r : roots_)
    if (!(activeOnly ? r->VisitActive(visit) : r->Visit(visit)))
      return false;
  return true;
}

}  // namespace engine

/*
 * Objects form a tree in which each one owns its children and components, while callers get plain
 * pointers that own nothing. Create links a child under its parent, or asks the current engine for
 * a scene when no parent is given. Lookups and recursive changes go through visitors that return
 * false to stop. The active state of the hierarchy helps decide whether an attached component
 * wakes at once and which branches an active-only walk enters.
 */
#include "platform/core/GameObject.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"
#include "platform/core/TreeWalk.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
  // Components first: their destructors may still look at the object.
  components_.clear();
  children_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  if (parent != nullptr) {
    TreeWalk::ExpectNone("A child was added");
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent->scene_));
    GameObject* raw = owned.get();
    raw->parent_ = parent;
    parent->children_.push_back(std::move(owned));
    // The child starts with its parent's effective state: under an inactive parent, Attach stores
    // its components without waking them.
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    if (parent->destroying_) {
      // Its parent's hooks have run and the tree is about to be freed: the child
      // goes with it, and never wakes, so no hook of it runs unpaired.
      raw->destroying_ = true;
      Console::Warning("'" + raw->name_ + "' was created under '" + parent->name_ +
                       "', which is being destroyed; it goes with it without waking");
    }
    return raw;
  }
  Engine* engine = Engine::Current();
  if (engine == nullptr) {
    Console::Error("GameObject::Create needs a running engine");
    return nullptr;
  }
  return engine->scenes().SceneForNewObject().CreateGameObject(std::move(name));
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  if (Engine* engine = Engine::Current()) {
    engine->scenes().VisitObjects(false, [&](GameObject& g) {
      if (g.name_ == name)
        found = &g;
      // False ends the walk, so the first match in walk order wins and later objects of the same
      // name are not looked at.
      return found == nullptr;
    });
  }
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  if (Engine* engine = Engine::Current()) {
    engine->scenes().VisitObjects(false, [&](GameObject& g) {
      if (g.tag_ == tag)
        found = &g;
      return found == nullptr;
    });
  }
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  if (Engine* engine = Engine::Current()) {
    engine->scenes().VisitObjects(false, [&](GameObject& g) {
      if (g.tag_ == tag)
        found.push_back(&g);
      return true;
    });
  }
  return found;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    Console::Error("Layer " + std::to_string(layer) + " for '" + name_ +
                   "' is outside 0..31; the layer stays " + std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active)
    return;
  activeSelf_ = active;
  Lifecycle::RefreshActive(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  TreeWalk::ExpectNone("A component was added");
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  // Owner and list entry are set before the wake, so code it runs can already reach the object.
  // When the object is inactive or being destroyed, or its scene is not loaded, the component is
  // kept but not woken here.
  if (activeInHierarchy_ && !destroying_ && scene_->isLoaded())
    Lifecycle::Wake(*raw);
  return raw;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  Visit([scene](GameObject& g) {
    g.scene_ = scene;
    return true;
  });
}

bool GameObject::Visit(FunctionRef<bool(GameObject&)> visit) {
  return Walk(visit, false);
}

bool GameObject::VisitActive(FunctionRef<bool(GameObject&)> visit) {
  return Walk(visit, true);
}

bool GameObject::Walk(FunctionRef<bool(GameObject&)> visit, bool activeOnly) {
  // A skipped branch counts as completed, so its siblings are still visited; only a false from the
  // visitor unwinds the whole walk.
  if (activeOnly && !activeInHierarchy_)
    return true;
  // Held through the visit and the descent; Create and Attach call TreeWalk::ExpectNone before
  // they grow the lists a walk goes through.
  const TreeWalk walk;
  if (!visit(*this))
    return false;
  for (GameObject* child : children_)
    if (!child->Walk(visit, activeOnly))
      return false;
  return true;
}

}  // namespace engine

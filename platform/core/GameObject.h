#pragma once
// A scene object: name, tag, layer, active flag, a Transform, its components
// (owned, in the order added) and its children (owned, in sibling order). Roots
// are owned by their Scene. Create objects with GameObject::Create or
// Scene::CreateGameObject; destroy them with Object::Destroy.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectList.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  static constexpr int kLayerCount = 32;

  // In the active scene (or under `parent`, in the parent's scene).
  static GameObject* Create(std::string name = "New Game Object", GameObject* parent = nullptr);
  // First active object of that name, loaded scenes in order, depth first.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // 0..31; anything else is refused with an error.
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  // Builds the component and, when this object is active in a loaded scene,
  // runs its Awake and OnEnable before returning.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  std::size_t componentCount() const { return components_.size(); }
  Component* componentAt(std::size_t i) const {
    return i < components_.size() ? components_[i].get() : nullptr;
  }
  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* childAt(std::size_t i) const { return children_.at(i); }
  bool IsDestroyQueued() const { return destroyQueued_; }

  // Depth-first walk of this object and its descendants; the visitor returns
  // false to stop the walk. The tree must not change during the walk (a
  // failed check where it is changed).
  bool Visit(FunctionRef<bool(GameObject&)> visit);
  // The same over the objects active in the hierarchy only: an inactive object's
  // descendants are all inactive too, so the walk never enters it.
  bool VisitActive(FunctionRef<bool(GameObject&)> visit);

 private:
  bool Walk(FunctionRef<bool(GameObject&)> visit, bool activeOnly);
  GameObject(std::string name, Scene* scene);
  Component* Attach(std::unique_ptr<Component> component);
  void SetSceneRecursive(Scene* scene);

  friend class Scene;
  friend class SceneSystem;
  friend class Lifecycle;
  friend class Transform;
  friend class ObjectList;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  bool destroying_ = false;
  Transform transform_{*this};
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  ObjectList children_;
  std::size_t slot_ = 0;  // where it sits in its parent's children or its scene's roots
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ------------------------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  Component::adding_ = this;
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  Component::adding_ = nullptr;
  T* raw = owned.get();
  static_cast<Component*>(raw)->ownUpdate_ = Component::kOwnUpdate<T>;
  static_cast<Component*>(raw)->ownLateUpdate_ = Component::kOwnLateUpdate<T>;
  Attach(std::move(owned));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()))
      return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()))
      out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_)
    return nullptr;
  if (T* t = GetComponent<T>())
    return t;
  for (const GameObject* child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive))
      return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_)
    return out;
  for (T* t : GetComponents<T>())
    out.push_back(t);
  for (const GameObject* child : children_)
    for (T* t : child->GetComponentsInChildren<T>(includeInactive))
      out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g != nullptr; g = g->parent_)
    if (T* t = g->GetComponent<T>())
      return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return owner_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}

template <class T>
T* Object::FindObjectOfType() {
  T* found = nullptr;
  VisitComponents(false, [&](Component& c) {
    found = dynamic_cast<T*>(&c);
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
  std::vector<T*> out;
  VisitComponents(false, [&](Component& c) {
    if (auto* t = dynamic_cast<T*>(&c))
      out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
std::vector<T*> Object::FindObjectsOfTypeAll() {
  std::vector<T*> out;
  VisitComponents(true, [&](Component& c) {
    if (auto* t = dynamic_cast<T*>(&c))
      out.push_back(t);
    return true;
  });
  return out;
}

}  // namespace engine

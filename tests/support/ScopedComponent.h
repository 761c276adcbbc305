#pragma once
// One component on an object of its own in the active scene, woken as a scene would
// wake it; the object goes (hooks included) when this goes. Needs a running engine with
// a loaded scene (see EngineFixture).
//
//   engine::testing::ScopedComponent<TWTileLoader> loader;
//   loader->LoadFromText(text, "fixture");

#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine::testing {

template <class T>
class ScopedComponent {
 public:
  template <class... Args>
  explicit ScopedComponent(std::string objectName = "Scoped", Args&&... args)
      : object_(GameObject::Create(std::move(objectName))),
        component_(object_->template AddComponent<T>(std::forward<Args>(args)...)) {}
  ~ScopedComponent() { Object::DestroyImmediate(object_.Get()); }
  ScopedComponent(const ScopedComponent&) = delete;
  ScopedComponent& operator=(const ScopedComponent&) = delete;

  T* operator->() const { return component_.Get(); }
  T& operator*() const { return *component_.Get(); }
  T* get() const { return component_.Get(); }
  GameObject& object() const { return *object_.Get(); }

 private:
  Handle<GameObject> object_;
  Handle<T> component_;
};

}  // namespace engine::testing

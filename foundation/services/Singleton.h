#pragma once
// Base of every app-wide service: exactly one live instance per service type.
//
//   class WebRequest : public Singleton<WebRequest> {
//    protected:
//     void Constructor() override;  // one-time set-up
//   };
//   WebRequest::Instance()->...;
//
// The first Instance() finds the service in the loaded scenes (inactive objects
// included) or makes an object for it; a copy that wakes later removes itself.
// Constructor runs once per instance: at its Awake, or at Create() when
// start-up code reaches a found copy before it woke. After the application
// quit hook, Instance() creates nothing.
//
// Awake is final: services do their set-up in Constructor. A service that
// overrides OnApplicationQuit calls Singleton::OnApplicationQuit first.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/StaticState.h"
#include "platform/core/TypeName.h"

template <class T>
class Singleton : public engine::Component {
 public:
  // The live instance, found or created; null once quitting with none alive.
  static T* Instance();
  // Registered and alive. Never searches or creates.
  static bool InstanceExists() { return Shared().instance.Get() != nullptr; }
  static bool Quitting() { return Shared().quitting; }
  // Every T in every loaded scene, inactive ones included, in search order.
  static std::vector<T*> FindObjectsOfTypeAll() {
    return engine::Object::FindObjectsOfTypeAll<T>();
  }

  // Runs Constructor, once for this object.
  void Create() {
    if (created)
      return;
    created = true;
    Constructor();
  }

 protected:
  virtual void Constructor() {}
  void Awake() final;
  void OnApplicationQuit() override { Shared().quitting = true; }

  bool created = false;
  bool destroyed = false;  // removed itself as a second copy

 private:
  struct State {
    engine::Handle<T> instance;
    bool quitting = false;
  };

  static State& Shared() {
    static State state;
    static const bool registered = engine::StaticState::Register([] { state = State{}; });
    (void)registered;
    return state;
  }

  // Removes a second copy. Its whole object goes, unless the kept instance
  // lives on that object or below it: then only the copy goes, so removing a
  // duplicate never takes the instance down with it.
  static void RemoveCopy(engine::Component& copy, const T& keep) {
    engine::GameObject& copyObject = copy.gameObject();
    if (keep.transform().IsChildOf(copyObject.transform()))
      engine::Object::Destroy(&copy);
    else
      engine::Object::Destroy(&copyObject);
  }
};

template <class T>
T* Singleton<T>::Instance() {
  State& s = Shared();
  if (T* live = s.instance.Get())
    return live;
  if (s.quitting)
    return nullptr;
  const std::vector<T*> found = FindObjectsOfTypeAll();
  if (!found.empty()) {
    T* first = found.front();
    s.instance = first;
    for (std::size_t i = 1; i < found.size(); ++i)
      RemoveCopy(*found[i], *first);
    return first;
  }
  engine::GameObject* go = engine::GameObject::Create(engine::TypeNameWithoutNamespace<T>());
  if (go == nullptr)
    return nullptr;
  T* made = go->AddComponent<T>();  // wakes, registers and sets up inside the add
  s.instance = made;
  return made;
}

template <class T>
void Singleton<T>::Awake() {
  State& s = Shared();
  T* live = s.instance.Get();
  if (live != nullptr && static_cast<Singleton*>(live) != this) {
    RemoveCopy(*this, *live);
    created = true;
    destroyed = true;
    return;
  }
  s.instance = static_cast<T*>(this);
  gameObject().SetName(engine::TypeNameWithoutNamespace<T>());
  Create();
}

#pragma once
// Behaviour attached to a GameObject, which owns it. The engine calls the hooks
// below (all optional) on the main thread:
//
//   Awake       once, when the component first finds its object active in a
//               loaded scene: inside AddComponent for an active object, at scene
//               activation for objects a builder made, at SetActive(true) otherwise.
//               Runs whether or not the component is enabled.
//   OnEnable    after Awake, and whenever it becomes enabled and active again.
//   Start       once, before its first Update, after every Awake of its scene.
//   Update / LateUpdate   every frame while enabled and active, after Start.
//   OnDisable   when it stops being enabled and active (also before OnDestroy).
//   OnDestroy   when destroyed, if Awake ran.
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit   on every
//               component that has woken and whose object is active.
// A hook that throws is logged as an exception; the frame goes on.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  // Only GameObject::AddComponent makes components (a failed check otherwise).
  Component();
  ~Component() override;

  // The owning object; set for every component made by AddComponent.
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // The first stretch runs before this returns. Routines end when this
  // component is destroyed or its object becomes inactive (not when it is
  // merely disabled), when stopped, or when they throw.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Demangled type name of the most derived class, e.g. "Ads::Banner".
  std::string TypeName() const;

  // Lifecycle state, for tools and tests.
  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }
  // Its destruction has begun (queries that walk the scenes pass it over).
  bool IsBeingDestroyed() const { return destroying_; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class FrameLists;
  friend class GameObject;
  friend class Lifecycle;
  friend class SceneSystem;

  // Whether T, or a class between it and Component, has an Update (a LateUpdate) of its
  // own: the frame steps only those. Inaccessible counts as its own, so no class that
  // has one is passed over.
  template <class T>
  static constexpr bool kOwnUpdate = !requires {
    requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  };
  template <class T>
  static constexpr bool kOwnLateUpdate = !requires {
    requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  };

  // The object AddComponent is building a component for, taken by the constructor.
  static inline GameObject* adding_ = nullptr;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran with no OnDisable since
  bool started_ = false;
  bool destroyQueued_ = false;
  bool destroying_ = false;
  bool ownUpdate_ = true;
  bool ownLateUpdate_ = true;
  // Where it stands in each of the frame's lists (see FrameLists.h), when it does.
  std::uint32_t frameSlots_[3] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
};

}  // namespace engine

#include "platform/core/GameObject.h"

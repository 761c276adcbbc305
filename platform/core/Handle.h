#pragma once
// Handle<T>: a weak reference to a GameObject or a component that reads as null
// once its target is destroyed. Hold these across frames, never raw pointers.
//
//   engine::Handle<Coin> coin = go->AddComponent<Coin>();
//   if (auto* c = coin.Get()) c->Collect();

#include <type_traits>

#include "platform/core/ObjectId.h"

namespace engine {

class Object;

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target);  // NOLINT: implicit on purpose, handles replace pointers
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  T* Get() const;
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }

  // Equality follows liveness, as null does: two handles are equal when they
  // name the same live target, or when neither names a live one (destroyed or
  // null). Containers key by id(), never by a handle.
  template <class U>
  bool operator==(const Handle<U>& o) const {
    return Live() == o.Live();
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  // Against a pointer: equal when the handle reads as that pointer.
  bool operator==(const T* target) const { return Get() == target; }

  // The live object behind the handle (as an Object), or null.
  Object* Live() const;

 private:
  ObjectId id_;
};

template <class T>
using ComponentRef = Handle<T>;

}  // namespace engine

#include "platform/core/Object.h"

namespace engine {

template <class T>
Handle<T>::Handle(T* target) {
  if (target == nullptr)
    return;
  if constexpr (std::is_base_of_v<Object, T>) {
    id_ = static_cast<const Object*>(target)->id();
  } else if (const auto* o = dynamic_cast<const Object*>(target)) {
    id_ = o->id();
  }
}

template <class T>
Object* Handle<T>::Live() const {
  return Get() != nullptr ? ObjectRegistry::Resolve(id_) : nullptr;
}

template <class T>
T* Handle<T>::Get() const {
  Object* o = ObjectRegistry::Resolve(id_);
  if (o == nullptr)
    return nullptr;
  if constexpr (std::is_base_of_v<Object, T>)
    return static_cast<T*>(o);
  else
    return dynamic_cast<T*>(o);
}

}  // namespace engine

#pragma once
// Base of everything that lives in a scene (GameObject, Component). Each object
// has a weak id; Handle<T> resolves it. Destruction is queued to the end of the
// frame, so a pointer obtained this frame stays valid until the frame ends.

#include <vector>

#include "platform/core/FunctionRef.h"
#include "platform/core/ObjectId.h"

namespace engine {

class Component;
class GameObject;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // True until the destruction is carried out (a queued Destroy still reads alive).
  static bool IsAlive(const Object* o);

  // Queues destruction of a GameObject (with its children) or of one component,
  // carried out at the end of the frame, or once `delaySeconds` of scaled time
  // have passed. Null, or a second request, does nothing.
  static void Destroy(Object* object, float delaySeconds = 0.0f);
  // At once, hooks included. For tests and tools: never from inside the
  // object's own hooks (a failed check; it is queued as a Destroy instead).
  static void DestroyImmediate(Object* object);
  // Moves the object's root to the persistent scene, which every scene load
  // leaves in place. Takes a GameObject or a component (meaning its object).
  static void DontDestroyOnLoad(Object* object);

  // Searches every loaded scene in order, then the persistent scene; each scene's
  // roots in order, depth first, components in the order they were added.
  // Subclasses match. The first two skip objects inactive in the hierarchy.
  template <class T>
  static T* FindObjectOfType();
  template <class T>
  static std::vector<T*> FindObjectsOfType();
  template <class T>
  static std::vector<T*> FindObjectsOfTypeAll();

  // The visitor returns false to stop. Scenes that are not fully loaded are skipped.
  static void VisitComponents(bool includeInactive, FunctionRef<bool(Component&)> visit);

 private:
  friend class Lifecycle;
  // Called by the scene code when the object goes, so every handle reads null.
  void Unregister();

  ObjectId id_;
};

}  // namespace engine

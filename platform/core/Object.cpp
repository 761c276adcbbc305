/*
 * Ties an object's registry id to its lifetime and routes the static calls: queued destruction,
 * scene moves and component walks go to the current engine's scenes, immediate destruction to
 * Lifecycle. Null or unregistered objects are ignored. Without an engine, the calls that need one
 * do nothing, apart from the error Destroy logs.
 */
#include "platform/core/Object.h"

#include "platform/core/Check.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"

namespace engine {

Object::Object() : id_(ObjectRegistry::Add(this)) {}

Object::~Object() {
  ObjectRegistry::Remove(id_);
}

// Lets handles read null before the object is freed; the destructor later calls Remove again with
// the same id.
void Object::Unregister() {
  ObjectRegistry::Remove(id_);
}

bool Object::IsAlive(const Object* o) {
  // An unregistered object counts as dead even while its memory still stands, as during
  // Lifecycle::DestroyNow.
  return o != nullptr && ObjectRegistry::Resolve(o->id_) == o;
}

void Object::Destroy(Object* object, float delaySeconds) {
  if (!IsAlive(object))
    return;
  Engine* engine = Engine::Current();
  if (engine == nullptr) {
    Console::Error("Destroy needs a running engine");
    return;
  }
  engine->scenes().QueueDestroy(*object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
  if (!IsAlive(object))
    return;
  auto* go = dynamic_cast<GameObject*>(object);
  auto* c = go == nullptr ? dynamic_cast<Component*>(object) : nullptr;
  const bool inOwnHook =
      go != nullptr ? Lifecycle::InOwnHook(*go) : c != nullptr && Lifecycle::InOwnHook(*c);
  if (inOwnHook) {
    // Carried out now it would free the hook that is running; queued it is safe.
    ENGINE_CHECK(false, "DestroyImmediate of an object from inside its own hooks; use Destroy");
    Destroy(object);
    return;
  }
  if (go != nullptr)
    Lifecycle::DestroyNow(*go);
  else if (c != nullptr)
    Lifecycle::DestroyNow(*c);
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!IsAlive(object))
    return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (go == nullptr) {
    // A component stands for its object, so the whole GameObject is moved.
    if (auto* c = dynamic_cast<Component*>(object))
      go = &c->gameObject();
  }
  Engine* engine = Engine::Current();
  if (go == nullptr || engine == nullptr)
    return;
  if (go->parent() != nullptr) {
    Console::Warning("DontDestroyOnLoad only works for root objects; '" + go->name() +
                     "' has a parent and stays where it is");
    return;
  }
  // Already in the persistent scene, so a repeated call changes nothing.
  if (go->scene().isPersistent())
    return;
  engine->scenes().MoveToScene(*go, engine->scenes().persistent());
}

void Object::VisitComponents(bool includeInactive, FunctionRef<bool(Component&)> visit) {
  if (Engine* engine = Engine::Current())
    engine->scenes().VisitComponents(includeInactive, visit);
}

}  // namespace engine

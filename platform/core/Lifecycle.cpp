/*
 * Drives component hooks from per-component flags: awoken_, enableCalled_, started_ and
 * destroying_ decide which hook may run next, and they change before the hook is called, so a
 * nested call already sees the new state. Hooks may destroy objects or reshape the tree, so
 * tree-wide operations first snapshot handles and resolve them again just before use. Guard
 * records whose hook is running, which InOwnHook reads. Destruction runs the hooks while the tree
 * stands, then detaches the object, unregisters it and frees it.
 */
#include "platform/core/Lifecycle.h"

#include <memory>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameLists.h"
#include "platform/core/GameObject.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/Scene.h"
#include "platform/core/TreeWalk.h"

namespace engine {

namespace {

// The components whose hooks are running, innermost last.
std::vector<ObjectId>& RunningHooks() {
  static std::vector<ObjectId> running;
  return running;
}

template <class F>
void Guard(Component& c, const char* hook, F&& f) {
  // An id rather than a pointer, since the hook may destroy its own component. GuardedCall catches
  // what the hook throws, so the pop below still happens.
  RunningHooks().push_back(c.id());
  GuardedCall(std::forward<F>(f),
              [&] { return std::string(hook) + " of " + c.TypeName() + " on '" + c.name() + "'"; });
  RunningHooks().pop_back();
}

void StopRoutines(Component& c) {
  if (auto* routines = RoutineScheduler::Current())
    routines->StopAll(c);
}

// Room kept from call to call and used as a stack: each list takes the room past the
// end and gives it back when it goes, so a hook that calls in again (a nested list)
// never disturbs its caller's part, and once the room has grown nothing allocates.
// Read by position: a nested list may move the room.
template <class T>
class ScratchList {
 public:
  // With 5 entries already in the room, start_ is 5: index 0 reads room_[5], and the destructor
  // cuts the room back to 5. Lists over one room must therefore end in reverse order of creation,
  // as locals do.
  explicit ScratchList(std::vector<T>& room) : room_(room), start_(room.size()) {}
  ~ScratchList() { room_.resize(start_); }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  void push_back(T value) { room_.push_back(std::move(value)); }
  std::size_t size() const { return room_.size() - start_; }
  T& operator[](std::size_t i) { return room_[start_ + i]; }

 private:
  std::vector<T>& room_;
  std::size_t start_;
};

std::vector<Handle<Component>>& ComponentRoom() {
  static std::vector<Handle<Component>> room;
  return room;
}

std::vector<Handle<GameObject>>& ObjectRoom() {
  static std::vector<Handle<GameObject>> room;
  return room;
}

// The object's components as they are now, as handles (hooks may remove some).
struct ComponentsOf : ScratchList<Handle<Component>> {
  explicit ComponentsOf(const GameObject& go) : ScratchList(ComponentRoom()) {
    for (std::size_t i = 0; i < go.componentCount(); ++i)
      push_back(go.componentAt(i));
  }
};

struct Objects : ScratchList<Handle<GameObject>> {
  Objects() : ScratchList(ObjectRoom()) {}
};

bool SceneIsLive(const GameObject& go) {
  return go.scene().isLoaded();
}

}  // namespace

bool Lifecycle::InOwnHook(const GameObject& go) {
  for (ObjectId id : RunningHooks()) {
    // Reads null when the component was destroyed while its hook runs. The cast holds because
    // Guard, which takes a Component, is what fills the list.
    const auto* c = static_cast<const Component*>(ObjectRegistry::Resolve(id));
    if (c != nullptr && c->owner_->transform().IsChildOf(go.transform()))
      return true;
  }
  return false;
}

bool Lifecycle::InOwnHook(const Component& c) {
  for (ObjectId id : RunningHooks())
    if (id == c.id())
      return true;
  return false;
}

void Lifecycle::Wake(Component& c) {
  // Awake may destroy the component, so c is not touched after it; the handle tells whether it is
  // still there.
  Handle<Component> h(&c);
  if (c.destroying_)
    return;
  if (!c.awoken_) {
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
  }
  Component* p = h.Get();
  // Awake may have disabled the component, deactivated its object, or toggled enabled so that a
  // nested Wake already ran OnEnable; in each case nothing is left to do here.
  if (p == nullptr || p->destroying_ || !p->enabled_ || p->enableCalled_ ||
      !p->gameObject().activeInHierarchy())
    return;
  p->enableCalled_ = true;
  // Setting enableCalled_ can make CanStart true, so the frame lists are told before OnEnable
  // runs.
  if (!p->started_)
    FrameLists::NoteMayStart();
  Guard(*p, "OnEnable", [&] { p->OnEnable(); });
}

void Lifecycle::Sleep(Component& c) {
  if (!c.enableCalled_)
    return;
  // Cleared first, so an OnDisable that disables or deactivates again returns at the check above
  // instead of running twice.
  c.enableCalled_ = false;
  Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::WakeTree(GameObject& root) {
  if (!SceneIsLive(root))
    return;
  // Objects are collected before any hook runs, because the tree must not change during Visit and
  // hooks may change it. Objects added by these hooks are not in the list.
  Objects objects;
  root.Visit([&](GameObject& g) {
    objects.push_back(&g);
    return true;
  });
  for (std::size_t i = 0; i < objects.size(); ++i) {
    GameObject* g = objects[i].Get();
    if (g == nullptr || !g->activeInHierarchy() || g->destroying_)
      continue;
    ComponentsOf components(*g);
    for (std::size_t k = 0; k < components.size(); ++k) {
      Component* c = components[k].Get();
      // The Wake of the previous component may have destroyed or deactivated this object, so both
      // are checked again for each component.
      if (c != nullptr && g == objects[i].Get() && g->activeInHierarchy())
        Wake(*c);
    }
  }
}

void Lifecycle::WakeScene(Scene& scene) {
  // Handles, because waking one root may destroy a later one.
  std::vector<Handle<GameObject>> roots;
  for (auto* r : scene.GetRootGameObjects())
    roots.emplace_back(r);
  for (auto& rh : roots)
    if (GameObject* r = rh.Get())
      WakeTree(*r);
}

void Lifecycle::RefreshActive(GameObject& root) {
  // First every flag below the change, so hooks see a settled hierarchy; then
  // the hooks, parents before children.
  Objects changed;
  struct Walker {
    Objects& changed;
    void operator()(GameObject& g) {
      const bool now = g.activeSelf_ && (g.parent_ == nullptr || g.parent_->activeInHierarchy_);
      // Where the flag stays the same the walk stops, as nothing below can change either. Example:
      // a root is switched off; a child with activeSelf_ true goes inactive and is recorded, while
      // a sibling with activeSelf_ false was inactive already, so it and its descendants are
      // skipped.
      if (now == g.activeInHierarchy_)
        return;
      g.activeInHierarchy_ = now;
      TreeWalk::CountChange();
      changed.push_back(&g);
      for (GameObject* child : g.children_)
        (*this)(*child);
    }
  };
  Walker{changed}(root);

  for (std::size_t i = 0; i < changed.size(); ++i) {
    GameObject* g = changed[i].Get();
    if (g == nullptr || g->destroying_)
      continue;
    const bool active = g->activeInHierarchy_;
    // Activation in a scene that is not loaded changes the flags alone; no Awake or OnEnable runs.
    if (active && !SceneIsLive(*g))
      continue;
    ComponentsOf components(*g);
    for (std::size_t k = 0; k < components.size(); ++k) {
      Component* c = components[k].Get();
      if (c == nullptr)
        continue;
      if (active) {
        // An earlier hook in this loop may have switched the object back, so the current flag is
        // compared with the state read before the loop.
        if (g->activeInHierarchy_)
          Wake(*c);
      } else {
        StopRoutines(*c);
        if (!g->activeInHierarchy_)
          Sleep(*c);
      }
    }
  }
}

bool Lifecycle::CanUpdate(const Component& c) {
  return c.started_ && c.enabled_ && c.enableCalled_ && !c.destroying_ &&
         c.owner_->activeInHierarchy_;
}

// Complements CanUpdate: started_ must be false here and true there, so a component never passes
// both at once.
bool Lifecycle::CanStart(const Component& c) {
  return !c.started_ && c.awoken_ && c.enabled_ && c.enableCalled_ && !c.destroying_ &&
         c.owner_->activeInHierarchy_;
}

void Lifecycle::Start(Component& c) {
  // Set before the call, so a Start that throws is logged once and not tried again.
  c.started_ = true;
  Guard(c, "Start", [&] { c.Start(); });
}

void Lifecycle::Update(Component& c) {
  Guard(c, "Update", [&] { c.Update(); });
}

void Lifecycle::LateUpdate(Component& c) {
  Guard(c, "LateUpdate", [&] { c.LateUpdate(); });
}

void Lifecycle::Application(Component& c, ApplicationEvent event, bool value) {
  switch (event) {
    case ApplicationEvent::Pause:
      Guard(c, "OnApplicationPause", [&] { c.OnApplicationPause(value); });
      break;
    case ApplicationEvent::Focus:
      Guard(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(value); });
      break;
    case ApplicationEvent::Quit:
      Guard(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
      break;
  }
}

void Lifecycle::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled)
    return;
  // Stored even when no hook can run now; a later Wake reads it to decide on OnEnable.
  c.enabled_ = enabled;
  if (enabled)
    FrameLists::NoteMayStart();
  if (c.destroying_ || c.owner_ == nullptr || !c.owner_->activeInHierarchy_ ||
      !SceneIsLive(*c.owner_))
    return;
  if (enabled)
    Wake(c);
  else
    Sleep(c);
}

void Lifecycle::DestroyNow(GameObject& go) {
  if (go.destroying_)
    return;
  TreeWalk::ExpectNone("An object was destroyed");
  Handle<GameObject> self(&go);
  Objects objects;
  go.Visit([&](GameObject& g) {
    // The whole tree is marked before the first hook, so a hook that destroys a member of it
    // returns early, and Wake refuses its components.
    g.destroying_ = true;
    objects.push_back(&g);
    return true;
  });
  // Hooks first, parents before children, while the whole tree still stands.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    GameObject* g = objects[i].Get();
    if (g == nullptr)
      continue;
    ComponentsOf components(*g);
    for (std::size_t k = 0; k < components.size(); ++k) {
      Component* c = components[k].Get();
      if (c == nullptr || c->destroying_)
        continue;
      c->destroying_ = true;
      StopRoutines(*c);
      // A component that never had Awake gets neither OnDisable nor OnDestroy.
      if (!c->awoken_)
        continue;
      Sleep(*c);
      Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
  }
  GameObject* g = self.Get();
  if (g == nullptr)
    return;
  // Read before the object is freed. It stays null for a child, whose removal cannot empty the
  // scene's roots.
  Scene* rootOf = g->parent_ == nullptr ? g->scene_ : nullptr;
  std::unique_ptr<GameObject> owned =
      g->parent_ != nullptr ? g->parent_->children_.take(*g) : g->scene_->roots_.take(*g);
  // Every handle into the tree reads null before any destructor runs.
  g->Visit([](GameObject& x) {
    for (auto& c : x.components_)
      c->Unregister();
    x.Unregister();
    return true;
  });
  owned.reset();
  if (Engine* engine = Engine::Current(); engine != nullptr && rootOf != nullptr)
    engine->scenes().ForgetIfEmptied(*rootOf);
}

void Lifecycle::DestroyNow(Component& c) {
  if (c.destroying_)
    return;
  TreeWalk::ExpectNone("A component was destroyed");
  Handle<Component> self(&c);
  c.destroying_ = true;
  StopRoutines(c);
  if (c.awoken_) {
    Sleep(c);
    Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
  Component* p = self.Get();
  if (p == nullptr)
    return;
  auto& list = p->owner_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == p) {
      // Taken out of the list before it is freed, so its destructor runs, on return, with the
      // component already unlisted and unregistered.
      std::unique_ptr<Component> owned = std::move(*it);
      list.erase(it);
      owned->Unregister();
      return;
    }
  }
}

}  // namespace engine

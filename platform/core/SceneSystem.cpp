/*
 * Owns the scenes and carries out their loads, their unloads and the queued destruction of
 * objects. A load runs at once through LoadNow or joins pending_, which ProcessPendingLoads works
 * off between frames; LoadNow builds the scene, wakes it and raises sceneLoaded. Unloading
 * destroys the roots one by one and removes the scene when its root list is empty. Builders and
 * hooks can call back in at nearly any step, so loading_, building_ and the flags on each scene
 * keep nested calls from disturbing the work in progress.
 */
#include "platform/core/SceneSystem.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TreeWalk.h"

namespace engine {

namespace {
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
constexpr const char* kUntitledSceneName = "Untitled";
}  // namespace

// The persistent scene has handle 0, as nextHandle_ starts at 1 for the others. It is held apart
// from scenes_, so counts and name lookups don't see it.
SceneSystem::SceneSystem() : persistent_(std::make_unique<Scene>(kPersistentSceneName, 0, true)) {
  persistent_->loaded_ = true;
}

// Close must come first: a load asked for by a hook during the teardown is then refused.
SceneSystem::~SceneSystem() {
  Close();
  UnloadAll(true);
}

void SceneSystem::Close() {
  closed_ = true;
  pending_.clear();
}

bool SceneSystem::RefuseWhenClosed(std::string_view name) const {
  if (!closed_)
    return false;
  Console::Warning("Scene '" + std::string(name) + "' was not loaded: the game is shutting down");
  return true;
}

void SceneSystem::Register(std::string name, SceneBuilder builder) {
  if (!builder) {
    Console::Error("Scene '" + name + "' was registered without a builder");
    return;
  }
  // Registering a name again replaces its builder; scenes already built from the old one are
  // untouched.
  builders_[std::move(name)] = std::move(builder);
}

bool SceneSystem::IsRegistered(std::string_view name) const {
  return builders_.find(std::string(name)) != builders_.end();
}

void SceneSystem::Load(std::string_view name, LoadSceneMode mode, bool deferred) {
  if (RefuseWhenClosed(name))
    return;
  if (!IsRegistered(name)) {
    Console::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been registered");
    return;
  }
  // A load asked for while another builds or wakes its scene waits its turn:
  // carried out at once it would tear down the scene still being woken.
  if (deferred || loading_ > 0) {
    pending_.push_back({std::string(name), mode, nullptr, false, 0});
    return;
  }
  LoadNow(std::string(name), mode);
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadAsync(std::string_view name, LoadSceneMode mode) {
  if (RefuseWhenClosed(name))
    return nullptr;
  if (!IsRegistered(name)) {
    Console::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  // Queued even outside a frame, unlike a plain load. The caller and the queue share the
  // operation, so progress set here shows there.
  pending_.push_back({std::string(name), mode, op, false, 0});
  return op;
}

bool SceneSystem::Unload(std::string_view name, bool deferred) {
  Scene* scene = FindLoaded(name);
  if (scene == nullptr) {
    Console::Error("Scene '" + std::string(name) + "' couldn't be unloaded: it is not loaded");
    return false;
  }
  // The queued request keeps the name, not the scene, which may be gone by the time it is
  // processed; the lookup is then repeated and a miss is passed over. True therefore means
  // accepted, not yet unloaded.
  if (deferred || loading_ > 0)
    pending_.push_back({std::string(name), LoadSceneMode::Single, nullptr, true, 0});
  else
    UnloadNow(*scene);
  return true;
}

void SceneSystem::ProcessPendingLoads() {
  // Requests made while these run (by Awake of a new scene) wait for the next pass.
  std::vector<Request> work;
  // Swapping also keeps the references into `work` valid, since new requests are pushed to the
  // other vector.
  work.swap(pending_);
  std::vector<Request> keep;
  for (auto& r : work) {
    if (r.unload) {
      if (Scene* s = FindLoaded(r.name))
        UnloadNow(*s);
      continue;
    }
    if (!r.operation) {
      LoadNow(r.name, r.mode);
      continue;
    }
    // With two loading frames, the first pass sets 0.9 * 1 / 2 = 0.45 and the second 0.9. That
    // second pass can already activate the scene, as the check below follows in the same round.
    if (r.framesLoading < kAsyncLoadFrames) {
      ++r.framesLoading;
      r.operation->SetProgress(kAsyncLoadedProgress * static_cast<float>(r.framesLoading) /
                               static_cast<float>(kAsyncLoadFrames));
    }
    if (r.framesLoading >= kAsyncLoadFrames && r.operation->allowSceneActivation) {
      LoadNow(r.name, r.mode);
      r.operation->Complete();
      continue;
    }
    keep.push_back(std::move(r));
  }
  // Loads still held back go ahead of requests made during this pass, so the queue stays in the
  // order of asking.
  keep.insert(keep.end(), std::make_move_iterator(pending_.begin()),
              std::make_move_iterator(pending_.end()));
  pending_.swap(keep);
}

void SceneSystem::LoadNow(const std::string& name, LoadSceneMode mode) {
  auto it = builders_.find(name);
  if (it == builders_.end() || closed_)
    return;
  // The copy also keeps the running function intact if the builder registers its own name again
  // and overwrites the map entry.
  SceneBuilder builder = it->second;  // a builder may register scenes itself
  // Raised before the old scenes are unloaded, so a load or unload requested by their hooks is
  // queued too.
  ++loading_;
  // The old scenes must go before the new one is added, or UnloadAll would take the new one with
  // them.
  if (mode == LoadSceneMode::Single)
    UnloadAll(false);
  scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++, false));
  Scene* scene = scenes_.back().get();
  if (mode == LoadSceneMode::Single || active_ == nullptr)
    active_ = scene;
  // While building_ is set, SceneForNewObject puts new roots into this scene even if another is
  // active. It is put back before waking, so roots made in Awake go to the active scene.
  Scene* outer = building_;
  building_ = scene;
  GuardedCall([&] { builder(*scene); }, [&] { return "Building scene '" + name + "'"; });
  building_ = outer;
  // Set between building and waking: object walks and name lookups skip a half-built scene, but
  // hooks that run during the wake can find it.
  scene->loaded_ = true;
  TreeWalk::CountChange();
  Lifecycle::WakeScene(*scene);
  // loading_ is still raised here, so a handler that asks for another load has it queued.
  sceneLoaded.Raise(*scene, mode);
  --loading_;
}

void SceneSystem::UnloadNow(Scene& scene) {
  // A hook of a dying root may ask for the same unload again; the first call finishes the job.
  if (scene.unloading_)
    return;
  scene.unloading_ = true;
  scene.loaded_ = false;
  TreeWalk::CountChange();
  // Cleared before any hook runs, so that new roots don't land in the dying scene.
  if (active_ == &scene)
    active_ = nullptr;
  // Roots go one by one, each with its hooks; hooks may add or remove roots.
  // A root already on its way out (its own destruction led here) is left to it,
  // and the scene goes once that root has gone (ForgetIfEmptied).
  scene.tearingDown_ = true;
  for (;;) {
    GameObject* next = nullptr;
    for (GameObject* r : scene.roots_) {
      if (!r->destroying_) {
        next = r;
        break;
      }
    }
    if (next == nullptr)
      break;
    Lifecycle::DestroyNow(*next);
  }
  scene.tearingDown_ = false;
  // The persistent scene object stays with its owner. Clearing unloading_ lets a later call go
  // over its roots again, as the destructor does after an earlier UnloadAll(true).
  if (scene.persistent_) {
    scene.unloading_ = false;
    return;
  }
  ForgetIfEmptied(scene);
}

void SceneSystem::ForgetIfEmptied(Scene& scene) {
  // tearingDown_ holds removal back while UnloadNow is still looping over the roots; without it
  // the scene could be freed under that loop when its last root goes.
  if (!scene.unloading_ || scene.tearingDown_ || scene.persistent_ || !scene.roots_.empty())
    return;
  TreeWalk::ExpectNone("A scene was removed");
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
  if (it != scenes_.end())
    scenes_.erase(it);
  // The earliest remaining scene takes over: with A, B and C loaded and A active, unloading A
  // makes B active.
  if (active_ == nullptr && !scenes_.empty())
    active_ = scenes_.front().get();
}

void SceneSystem::UnloadAll(bool includePersistent) {
  // Scenes made meanwhile (an OnDestroy that creates objects) go too.
  for (;;) {
    // Searched afresh each round, because UnloadNow may erase from scenes_ and hooks may append to
    // it. Scenes already unloading are passed over; one that waits for its last root would
    // otherwise keep the loop running forever.
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [](const std::unique_ptr<Scene>& s) { return !s->unloading_; });
    if (it == scenes_.end())
      break;
    UnloadNow(**it);
  }
  // ForgetIfEmptied may have just made active a scene that is itself waiting for its last root.
  active_ = nullptr;
  if (includePersistent)
    UnloadNow(*persistent_);
}

bool SceneSystem::SetActive(Scene* scene) {
  if (scene == nullptr || !scene->isLoaded() || scene->isPersistent()) {
    Console::Error("Only a loaded scene can be the active scene");
    return false;
  }
  active_ = scene;
  return true;
}

Scene& SceneSystem::SceneForNewObject() {
  if (building_ != nullptr)
    return *building_;
  if (active_ != nullptr)
    return *active_;
  scenes_.push_back(std::make_unique<Scene>(kUntitledSceneName, nextHandle_++, false));
  active_ = scenes_.back().get();
  TreeWalk::CountChange();
  // Objects made during the teardown never wake, so their hooks cannot keep it going.
  active_->loaded_ = !closed_;
  return *active_;
}

void SceneSystem::MoveToScene(GameObject& root, Scene& scene) {
  if (root.parent_ != nullptr || root.scene_ == &scene)
    return;
  TreeWalk::ExpectNone("A root was moved to another scene");
  // Ownership passes from list to list through the unique_ptr; the object keeps its address, so
  // `root` stays valid.
  if (std::unique_ptr<GameObject> owned = root.scene_->roots_.take(root))
    scene.roots_.push_back(std::move(owned));
  root.SetSceneRecursive(&scene);
  Lifecycle::WakeTree(root);
}

void SceneSystem::QueueDestroy(Object& object, float delaySeconds) {
  if (auto* go = dynamic_cast<GameObject*>(&object))
    go->destroyQueued_ = true;
  else if (auto* c = dynamic_cast<Component*>(&object))
    c->destroyQueued_ = true;
  // Minus infinity makes an undelayed destroy due at the next pass whatever the clock says. A
  // delay of 2.5 asked for at time 10 is due at 12.5 in game time, so it stands still while the
  // time scale is 0.
  const double due = delaySeconds > 0.0f ? Time::timeAsDouble() + delaySeconds
                                         : -std::numeric_limits<double>::infinity();
  // The id is stored rather than a pointer, so an object that dies earlier by another route is
  // found missing instead of touched.
  destroys_.push_back({object.id(), due});
}

void SceneSystem::ProcessDestroys() {
  const double now = Time::timeAsDouble();
  // Index loop: OnDestroy may queue more, which go in this same pass.
  std::vector<PendingDestroy> later;
  for (std::size_t i = 0; i < destroys_.size(); ++i) {
    // Copied, because a hook that queues another destroy can make destroys_ reallocate.
    const PendingDestroy d = destroys_[i];
    if (d.due > now) {
      later.push_back(d);
      continue;
    }
    Object* o = ObjectRegistry::Resolve(d.id);
    if (o == nullptr)
      continue;  // already gone: destroyed twice, or with its parent
    if (auto* go = dynamic_cast<GameObject*>(o))
      Lifecycle::DestroyNow(*go);
    else if (auto* c = dynamic_cast<Component*>(o))
      Lifecycle::DestroyNow(*c);
  }
  // Entries added by hooks were already reached by the loop, so the old contents can go and just
  // the ones not yet due remain.
  destroys_.swap(later);
}

// A `visit` that returns false ends the whole walk, later scenes included. A scene that isn't
// loaded counts as "go on". The persistent scene comes last.
void SceneSystem::VisitObjects(bool includeInactive, FunctionRef<bool(GameObject&)> visit) const {
  auto walk = [&](const Scene& s) {
    if (!s.loaded_)
      return true;
    // Every frame walks the active objects; the inactive pools and menus are never entered.
    return includeInactive ? s.Visit(visit) : s.VisitActive(visit);
  };
  for (const auto& s : scenes_)
    if (!walk(*s))
      return;
  walk(*persistent_);
}

void SceneSystem::VisitComponents(bool includeInactive, FunctionRef<bool(Component&)> visit) const {
  VisitObjects(includeInactive, [&](GameObject& g) {
    for (auto& c : g.components_)
      if (!c->destroying_ && !visit(*c))
        return false;
    return true;
  });
}

// Scenes still being built or already unloading are skipped, and the persistent scene is never
// found by name.
Scene* SceneSystem::FindLoaded(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name_ == name && s->loaded_)
      return s.get();
  return nullptr;
}

}  // namespace engine

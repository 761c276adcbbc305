#pragma once
// The engine's scenes: builders by name, the loaded scenes in order, the
// persistent scene, pending loads and queued destroys. SceneManager and Object
// are the public faces of this; game code does not use it directly.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"
#include "platform/core/FunctionRef.h"
#include "platform/core/ObjectId.h"
#include "platform/core/SceneManager.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;

class SceneSystem {
 public:
  static constexpr int kAsyncLoadFrames = 2;
  static constexpr float kAsyncLoadedProgress = 0.9f;

  SceneSystem();
  ~SceneSystem();
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;

  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(std::string_view name) const;
  // Refused (with a warning) once Close has been called.
  void Load(std::string_view name, LoadSceneMode mode, bool deferred);
  std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name, LoadSceneMode mode);
  bool Unload(std::string_view name, bool deferred);
  // Between frames: carries out requested loads and advances asynchronous ones.
  void ProcessPendingLoads();
  bool HasPendingLoads() const { return !pending_.empty(); }

  const std::vector<std::unique_ptr<Scene>>& loaded() const { return scenes_; }
  Scene* active() const { return active_; }
  bool SetActive(Scene* scene);
  Scene& persistent() { return *persistent_; }
  // Moves a root object (with its children) to the end of another scene's roots.
  void MoveToScene(GameObject& root, Scene& scene);
  // Where a new root object goes: the scene being built, else the active scene,
  // else a fresh empty scene ("Untitled") made active.
  Scene& SceneForNewObject();

  void QueueDestroy(Object& object, float delaySeconds);
  // Carries out every queued destroy that is due, including those queued meanwhile.
  void ProcessDestroys();
  std::size_t PendingDestroyCount() const { return destroys_.size(); }

  // Tears every scene down, hooks included; with `includePersistent` the
  // persistent scene goes too (engine shutdown).
  void UnloadAll(bool includePersistent);
  // Quit or shut-down has begun: pending loads are dropped and no scene loads
  // from now on, so hooks that run during the teardown cannot build new scenes.
  void Close();
  bool IsClosed() const { return closed_; }
  // After a root has gone: an unloaded scene left without roots is removed.
  void ForgetIfEmptied(Scene& scene);

  void VisitComponents(bool includeInactive, FunctionRef<bool(Component&)> visit) const;
  void VisitObjects(bool includeInactive, FunctionRef<bool(GameObject&)> visit) const;

  Event<Scene&, LoadSceneMode> sceneLoaded;

 private:
  struct Request {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> operation;  // null for a plain load
    bool unload = false;
    int framesLoading = 0;
  };
  struct PendingDestroy {
    ObjectId id;
    double due = 0.0;
  };

  void LoadNow(const std::string& name, LoadSceneMode mode);
  void UnloadNow(Scene& scene);
  Scene* FindLoaded(std::string_view name) const;
  bool RefuseWhenClosed(std::string_view name) const;

  std::unordered_map<std::string, SceneBuilder> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  int loading_ = 0;  // a load is building or waking a scene
  std::vector<Request> pending_;
  std::vector<PendingDestroy> destroys_;
  int nextHandle_ = 1;
  bool closed_ = false;
};

}  // namespace engine

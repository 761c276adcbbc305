#pragma once
// A loaded (or loading) scene: a name and its root objects in order. Scenes are
// owned by the engine; a Scene pointer stays valid while the scene is loaded.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/FunctionRef.h"
#include "platform/core/ObjectList.h"

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int handle, bool persistent);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  // Fully loaded: its builder has returned and its objects have woken.
  bool isLoaded() const { return loaded_; }
  // The scene of objects kept across loads (DontDestroyOnLoad).
  bool isPersistent() const { return persistent_; }

  GameObject* CreateGameObject(std::string name = "New Game Object");
  std::size_t rootCount() const { return roots_.size(); }
  std::vector<GameObject*> GetRootGameObjects() const;

  // Depth first over every object, roots in order; the visitor returns false to
  // stop. The tree must not change during the walk (a failed check).
  bool Visit(FunctionRef<bool(GameObject&)> visit) const;
  // The same over the objects active in the hierarchy only.
  bool VisitActive(FunctionRef<bool(GameObject&)> visit) const;

 private:
  bool Walk(FunctionRef<bool(GameObject&)> visit, bool activeOnly) const;
  friend class GameObject;
  friend class Transform;
  friend class SceneSystem;
  friend class Lifecycle;

  std::string name_;
  int handle_ = 0;
  bool persistent_ = false;
  bool loaded_ = false;
  bool unloading_ = false;    // unloaded, and kept (hidden) until its roots are gone
  bool tearingDown_ = false;  // its unload is destroying its roots right now
  ObjectList roots_;
};

}  // namespace engine

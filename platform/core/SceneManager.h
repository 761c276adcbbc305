#pragma once
// Scenes by name. Each scene is a builder function registered under its name;
// loading runs the builder into a fresh Scene, then wakes its objects (Awake and
// OnEnable, scene order, depth first); their Start comes before the next Update.
//
// A load asked for outside a frame happens at once; one asked for inside a frame
// happens between frames, after the frame's deferred destroys. Single mode first
// unloads every loaded scene (the persistent scene stays); Additive keeps them.
// The new scene becomes the active one in Single mode, or when none is active.
//
// An asynchronous load moves its progress to 0.9 over two frames, waits there
// while allowSceneActivation is false, and is activated (built, woken, progress
// 1, done) between frames.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  static void RegisterScene(std::string name, SceneBuilder builder);
  static bool IsRegistered(std::string_view name);

  // An unregistered name is logged as an error and nothing changes.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Null (with an error) for an unregistered name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads the first loaded scene of that name, now or between frames.
  static bool UnloadScene(std::string_view name);

  // Loaded scenes in load order; the persistent scene is not among them.
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(std::string_view name);
  static std::vector<Scene*> GetLoadedScenes();
  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* PersistentScene();

  // Raised after a scene has loaded and woken. Belongs to the current engine.
  static Event<Scene&, LoadSceneMode>& sceneLoaded();
};

}  // namespace engine

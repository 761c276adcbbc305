#pragma once
// Calls the component hooks for the engine, each guarded so a throwing hook is
// logged and the caller goes on. Internal to platform/core.

#include <vector>

#include "platform/core/Handle.h"

namespace engine {

class Component;
class GameObject;
class Scene;

enum class ApplicationEvent { Pause, Focus, Quit };

class Lifecycle {
 public:
  // Awake (once) then OnEnable (when enabled and still active).
  static void Wake(Component& c);
  // OnDisable, when OnEnable was the last of the two to run.
  static void Sleep(Component& c);
  // Wakes every component of every active object under `root`, depth first.
  static void WakeTree(GameObject& root);
  static void WakeScene(Scene& scene);
  // After a change of activeSelf or parent: updates activeInHierarchy below
  // `root` and runs the hooks of what changed.
  static void RefreshActive(GameObject& root);

  static bool CanStart(const Component& c);
  static bool CanUpdate(const Component& c);
  static void Start(Component& c);
  static void Update(Component& c);
  static void LateUpdate(Component& c);
  static void Application(Component& c, ApplicationEvent event, bool value);

  // Whether a hook of a component on `go` or below it, or of `c`, is running.
  static bool InOwnHook(const GameObject& go);
  static bool InOwnHook(const Component& c);

  static void DestroyNow(GameObject& go);
  static void DestroyNow(Component& c);

  static void SetEnabled(Component& c, bool enabled);
};

}  // namespace engine

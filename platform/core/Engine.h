#pragma once
// The headless engine: owns the scenes and the routines and steps frames.
// There is one current engine at a time, reached statically; Engine::Shutdown
// (also run by StaticState::ResetAll) tears it down. A process that exits
// without it runs no teardown at all: the engine is left to the system, since
// the statics its hooks would read may already be gone.
//
// One frame, Step(dt):
//   1. Time advances (frame time capped at Time::kMaximumDeltaTime).
//   2. The main-thread queue is drained (work posted from other threads).
//   3. Input hooks (FramePhase::Input): input is sampled.
//   4. Start of every component that has woken and not started, scene order,
//      depth first (a Start that adds components gets theirs in the same pass).
//   5. Update, scene order, depth first (loaded scenes in order, then the
//      persistent scene; each object's components in the order added).
//   6. Routines waiting for the next frame, seconds, a predicate or an operation.
//   7. LateUpdate, same order as Update.
//   8. Animation hooks (FramePhase::Animation): tweens and animation step.
//   9. Routines waiting for the end of the frame.
//  10. Deferred destroys (OnDisable, OnDestroy, then the objects go).
//  11. Scene loads requested during the frame, and asynchronous loads advance.
// Components created during a frame get their Start at the next frame's step 4.
// Steps 4, 5 and 7 go through lists kept from frame to frame (FrameLists.h), taken
// at step 4 as the tree stands then, in the order the walk of the scenes gives.

#include <memory>

#include "platform/core/Event.h"
#include "platform/core/FrameLists.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneSystem.h"

namespace engine {

enum class FramePhase { Input, Animation };

class Engine {
 public:
  // Replaces any current engine.
  static Engine& Create();
  static Engine* Current();
  static void Shutdown();

  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void RegisterScene(std::string name, SceneBuilder builder);
  void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

  // One frame of `realDeltaSeconds`. Does nothing once the engine has quit.
  void Step(float realDeltaSeconds);
  bool InFrame() const { return inFrame_; }

  // OnApplicationQuit on every awake component of an active object, then every
  // scene is torn down. Asked for inside a frame, it happens after the frame.
  void Quit();
  bool HasQuit() const { return quit_; }
  bool IsQuitting() const { return quitting_; }

  // OnApplicationPause / OnApplicationFocus on every awake component of an active object.
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  bool IsPaused() const { return paused_; }
  bool IsFocused() const { return focused_; }

  // Later layers hook their per-frame work here (input sampling, tweens).
  // System hooks belong to the process: registered once (typically from a
  // static initialiser or on first use), they run in every engine, in
  // registration order, before that engine's own hooks of the phase.
  using SystemHook = void (*)();
  static void AddSystemHook(FramePhase phase, SystemHook hook);
  Event<>& Hooks(FramePhase phase);

  RoutineScheduler& routines() { return routines_; }
  SceneSystem& scenes() { return scenes_; }

 private:
  Engine();
  void RunStarts();
  void RunUpdates(bool late);
  void Broadcast(int which, bool value);
  void QuitNow();
  void RunPhase(FramePhase phase);

  // Declared first so they outlive the scenes' teardown.
  RoutineScheduler routines_;
  Event<> inputHooks_;
  Event<> animationHooks_;
  SceneSystem scenes_;
  FrameLists frameLists_{scenes_};
  bool inFrame_ = false;
  bool quit_ = false;
  bool quitting_ = false;
  bool quitRequested_ = false;
  bool paused_ = false;
  bool focused_ = true;
};

}  // namespace engine

#include "platform/core/Engine.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Console.h"

#include "platform/core/GameObject.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/MainThread.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
// A plain pointer, never a static with a destructor: a process that exits
// without Shutdown leaves the engine to the system, instead of tearing it down
// (hooks and all) after the statics that teardown reads, the object registry's
// table first among them, have already been destroyed.
Engine*& Owned() {
  static Engine* engine = nullptr;
  return engine;
}
Engine* gCurrent = nullptr;

// Never reset: system hooks are static functions over state that resets itself.
std::vector<std::pair<FramePhase, Engine::SystemHook>>& SystemHooks() {
  static std::vector<std::pair<FramePhase, Engine::SystemHook>> hooks;
  return hooks;
}

const bool kRegistered = StaticState::Register(&Engine::Shutdown);
}  // namespace

Engine& Engine::Create() {
  (void)kRegistered;
  Shutdown();
  Owned() = new Engine();
  return *Owned();
}

Engine* Engine::Current() {
  return gCurrent;
}

void Engine::Shutdown() {
  // Current() stays set while the scenes come down; Owned() is already clear.
  delete std::exchange(Owned(), nullptr);
}

Engine::Engine() {
  gCurrent = this;
  MainThread::MarkCurrentThreadAsMain();
}

Engine::~Engine() {
  scenes_.Close();
  scenes_.UnloadAll(true);
  if (gCurrent == this)
    gCurrent = nullptr;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  scenes_.Register(std::move(name), std::move(builder));
}

void Engine::LoadScene(std::string_view name, LoadSceneMode mode) {
  scenes_.Load(name, mode, inFrame_);
}

void Engine::AddSystemHook(FramePhase phase, SystemHook hook) {
  if (hook != nullptr)
    SystemHooks().emplace_back(phase, hook);
}

void Engine::RunPhase(FramePhase phase) {
  const auto& hooks = SystemHooks();
  for (std::size_t i = 0; i < hooks.size(); ++i) {
    if (hooks[i].first != phase)
      continue;
    GuardedCall(hooks[i].second, "Frame hook");
  }
  Hooks(phase).Raise();
}

Event<>& Engine::Hooks(FramePhase phase) {
  return phase == FramePhase::Input ? inputHooks_ : animationHooks_;
}

void Engine::RunStarts() {
  // A Start that adds components (or activates objects) gets their Start in
  // this same step, so every component has started before its first Update.
  // The pass limit only stops a Start that keeps adding starters forever.
  for (int pass = 0; pass < 64; ++pass) {
    // Most frames start nothing, and the lists know it without a look.
    if (!frameLists_.MayHaveStarters())
      return;
    bool any = false;
    // By index: a Start that destroys a component strikes its entry, nothing moves.
    const auto starters = frameLists_.Of(FrameLists::Phase::Start);
    for (std::size_t i = 0; i < starters.size(); ++i) {
      Component* c = starters[i];
      if (c != nullptr && Lifecycle::CanStart(*c)) {
        Lifecycle::Start(*c);
        any = true;
      }
    }
    if (!any)
      return;
    frameLists_.Refresh();
  }
}

void Engine::RunUpdates(bool late) {
  const auto list =
      frameLists_.Of(late ? FrameLists::Phase::LateUpdate : FrameLists::Phase::Update);
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (c == nullptr || !Lifecycle::CanUpdate(*c))
      continue;
    if (late)
      Lifecycle::LateUpdate(*c);
    else
      Lifecycle::Update(*c);
  }
}

void Engine::Step(float realDeltaSeconds) {
  if (quit_)
    return;
  if (inFrame_) {
    Console::Error("Step was called from inside a frame; ignored");
    return;
  }
  inFrame_ = true;
  Time::BeginFrame(realDeltaSeconds);
  MainThread::Drain();
  RunPhase(FramePhase::Input);
  frameLists_.Refresh();
  RunStarts();
  RunUpdates(false);
  routines_.ResumeAfterUpdate();
  RunUpdates(true);
  RunPhase(FramePhase::Animation);
  routines_.ResumeAtEndOfFrame();
  scenes_.ProcessDestroys();
  inFrame_ = false;
  if (quitRequested_)
    QuitNow();  // drops the loads asked for meanwhile
  else
    scenes_.ProcessPendingLoads();
}

void Engine::Broadcast(int which, bool value) {
  std::vector<Handle<Component>> all;
  scenes_.VisitComponents(false, [&](Component& c) {
    all.emplace_back(&c);
    return true;
  });
  for (auto& h : all) {
    Component* c = h.Get();
    if (c != nullptr && c->HasAwoken() && c->gameObject().activeInHierarchy())
      Lifecycle::Application(*c, static_cast<ApplicationEvent>(which), value);
  }
}

void Engine::SetPaused(bool paused) {
  paused_ = paused;
  Broadcast(static_cast<int>(ApplicationEvent::Pause), paused);
}

void Engine::SetFocused(bool focused) {
  focused_ = focused;
  Broadcast(static_cast<int>(ApplicationEvent::Focus), focused);
}

void Engine::Quit() {
  if (quit_ || quitting_)
    return;
  if (inFrame_) {
    quitRequested_ = true;
    return;
  }
  QuitNow();
}

void Engine::QuitNow() {
  quitting_ = true;
  scenes_.Close();
  Broadcast(static_cast<int>(ApplicationEvent::Quit), true);
  scenes_.UnloadAll(true);
  quit_ = true;
}

}  // namespace engine

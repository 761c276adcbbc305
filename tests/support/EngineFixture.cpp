/*
 * Holds one engine for the length of a test and forwards scene loading and frame stepping to it.
 * SetUp must run before any other helper, since they work through the pointer it stores.
 */
#include "tests/support/EngineFixture.h"

namespace engine::testing {

void EngineFixture::SetUp() {
  engine_ = &Engine::Create();
}

void EngineFixture::TearDown() {
  Engine::Shutdown();
  engine_ = nullptr;
}

void EngineFixture::RegisterScene(std::string name, SceneBuilder builder) {
  engine_->RegisterScene(std::move(name), std::move(builder));
}

void EngineFixture::LoadScene(std::string_view name, LoadSceneMode mode) {
  engine_->LoadScene(name, mode);
}

Scene& EngineFixture::LoadEmptyScene(std::string name) {
  if (!SceneManager::IsRegistered(name))
    RegisterScene(name, [](Scene&) {});
  LoadScene(name, LoadSceneMode::Single);
  return *SceneManager::GetActiveScene();
}

void EngineFixture::StepFrames(int count, float dt) {
  for (int i = 0; i < count; ++i)
    engine_->Step(dt);
}

bool EngineFixture::StepUntil(const std::function<bool()>& predicate, int maxFrames, float dt) {
  // The predicate is tested before each step and once more after the last, so a limit of 2 allows
  // two steps and three checks.
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate())
      return true;
    engine_->Step(dt);
  }
  return predicate();
}

void EngineFixture::RestartProcess(DiskProfile& profile, Ending ending) {
  // Passed in as a callback because the profile must swap or save its store before the engine
  // comes down, and reset the statics only afterwards.
  const auto shutdown = [] { Engine::Shutdown(); };
  if (ending == Ending::Killed)
    profile.Kill(shutdown);
  else
    profile.Close(shutdown);
  engine_ = &Engine::Create();
}

}  // namespace engine::testing

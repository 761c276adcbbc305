#pragma once
// Headless engine for tests: a fresh engine per test, scenes registered by
// name, frames stepped at a fixed time step.
//
//   class MyTest : public engine::testing::EngineFixture {};
//   TEST_F(MyTest, Something) {
//     RegisterScene("main", [](engine::Scene& s) { s.CreateGameObject("a")->AddComponent<X>(); });
//     LoadScene("main");
//     StepFrames(10);
//   }

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "tests/support/DiskProfile.h"

namespace engine::testing {

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override;
  void TearDown() override;

  Engine& engine() { return *engine_; }
  void RegisterScene(std::string name, SceneBuilder builder);
  void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Registers an empty scene of that name (once) and loads it.
  Scene& LoadEmptyScene(std::string name = "Test");
  void StepFrames(int count = 1, float dt = kFrame);
  // Steps until the predicate holds, at most maxFrames; true when it held.
  bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 600, float dt = kFrame);
  // Ends this "process" and starts a new one over `profile`'s file: the engine comes down
  // (killed: nothing it would still save reaches the file; closed: everything is saved),
  // every static is reset and a fresh engine starts. Scenes are registered again by the
  // caller.
  enum class Ending { Killed, Closed };
  void RestartProcess(DiskProfile& profile, Ending ending = Ending::Killed);

 private:
  Engine* engine_ = nullptr;
};

}  // namespace engine::testing

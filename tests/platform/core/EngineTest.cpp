/*
 * Drives whole frames through the engine and checks the order of their phases, and what happens
 * when game code steps or quits from inside one. Hooks, coroutines and posted calls all write to
 * one log per test, so its order is the order of the frame. The last tests take the engine down,
 * by an explicit shut-down and by leaving the process.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/core/Console.h"
#include "platform/core/MainThread.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HookRecorder.h"

namespace engine {
namespace {

using testing::HookLog;
using testing::HookRecorder;

// System hooks are plain functions that can capture nothing, so they reach the current test's log
// through this pointer. Null means no test of this fixture is running, and the hooks then stay
// silent.
HookLog* gLog = nullptr;
void SystemInput() {
  if (gLog != nullptr)
    gLog->push_back("system.Input");
}
void SystemAnimation() {
  if (gLog != nullptr)
    gLog->push_back("system.Animation");
}
// Runs once during static initialisation, so each system hook is registered a single time however
// many engines the tests create.
const bool kHooked = [] {
  Engine::AddSystemHook(FramePhase::Input, &SystemInput);
  Engine::AddSystemHook(FramePhase::Animation, &SystemAnimation);
  return true;
}();

Routine Resumes(HookLog* log) {
  for (;;) {
    co_await NextFrame{};
    log->push_back("routine.NextFrame");
    co_await WaitForEndOfFrame{};
    log->push_back("routine.EndOfFrame");
  }
}

class EngineTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gLog = &log;
  }
  void TearDown() override {
    // Cleared before the base teardown, so that no system hook writes to the log from there on.
    gLog = nullptr;
    EngineFixture::TearDown();
  }
  HookLog log;
};

TEST_F(EngineTest, FramePhasesRunInTheDocumentedOrder) {
  ASSERT_TRUE(kHooked);
  LoadEmptyScene();
  auto* rec = GameObject::Create("a")->AddComponent<HookRecorder>(&log, "a");
  rec->StartCoroutine(Resumes(&log));
  engine().Hooks(FramePhase::Input).Subscribe([this] { log.push_back("engine.Input"); });
  engine().Hooks(FramePhase::Animation).Subscribe([this] { log.push_back("engine.Animation"); });
  MainThread::Post([this] { log.push_back("posted"); });
  // Destroyed before the frame, the component still gets all its hooks in it; OnDisable and
  // OnDestroy come last, after the end-of-frame coroutine.
  Object::Destroy(rec);
  log.clear();
  StepFrames(1);
  EXPECT_EQ(log, (HookLog{"posted", "system.Input", "engine.Input", "a.Start", "a.Update",
                          "routine.NextFrame", "a.LateUpdate", "system.Animation",
                          "engine.Animation", "routine.EndOfFrame", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(EngineTest, StepFromInsideAFrameIsRefused) {
  class Reenters : public Component {
   protected:
    void Update() override { Engine::Current()->Step(0.1f); }
  };
  LoadEmptyScene();
  GameObject::Create("r")->AddComponent<Reenters>();
  ConsoleCapture capture;
  StepFrames(2);
  // Each of the two frames counts once and logs one error for its refused inner step.
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_EQ(capture.Count(LogType::Error), 2);
}

TEST_F(EngineTest, AQuitAskedForInsideAFrameWaitsForTheFrameToEnd) {
  class Quitter : public Component {
   protected:
    void Update() override {
      Engine::Current()->Quit();
      EXPECT_FALSE(Engine::Current()->HasQuit());
    }
  };
  LoadEmptyScene();
  GameObject::Create("q")->AddComponent<Quitter>();
  GameObject::Create("a")->AddComponent<HookRecorder>(&log, "a");
  StepFrames(1);
  EXPECT_TRUE(engine().HasQuit());
  // "a" comes after the quitter, and still gets its LateUpdate because the frame is completed
  // first.
  EXPECT_EQ(testing::Filter(log, "LateUpdate").size(), 1u);
  EXPECT_EQ(testing::Filter(log, "Quit").size(), 1u);
}

TEST_F(EngineTest, ShutdownTearsEverythingDownAndAFreshEngineStartsClean) {
  LoadEmptyScene();
  Handle<HookRecorder> rec = GameObject::Create("a")->AddComponent<HookRecorder>(&log, "a");
  Engine::Shutdown();
  EXPECT_EQ(Engine::Current(), nullptr);
  EXPECT_FALSE(rec);
  EXPECT_EQ(log.back(), "a.OnDestroy");
  Engine& fresh = Engine::Create();
  EXPECT_EQ(Engine::Current(), &fresh);
  EXPECT_EQ(SceneManager::sceneCount(), 0);
  EXPECT_EQ(Object::FindObjectOfType<HookRecorder>(), nullptr);
}

// Exiting with the engine still up must not tear it down after the statics it
// reads are gone (the sanitizer build reports the use of freed memory here).
TEST_F(EngineTest, LeavingTheProcessWithoutShutdownIsSafe) {
  // In this style the child process runs the test binary afresh, so the exit happens in a process
  // with its own statics.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        LoadEmptyScene();
        GameObject* root = GameObject::Create("a");
        root->AddComponent<HookRecorder>(&log, "a");
        GameObject::Create("b", root)->AddComponent<HookRecorder>(&log, "b");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine

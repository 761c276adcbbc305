/*
 * Follows scenes through loading, replacing and unloading by means of named builders and a log of
 * component hooks. Each load runs the scene's builder, whose recorders write entries such as
 * "one.Awake", so the tests can compare the order of hooks as well as the set of loaded scenes. A
 * load requested from a hook or as an async operation completes only as frames are stepped.
 * Unknown names and non-root objects are refused with a logged message.
 */
#include "platform/core/SceneManager.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HookRecorder.h"

namespace engine {
namespace {

using testing::Filter;
using testing::HookLog;
using testing::HookRecorder;

class Loader : public Component {
 public:
  std::string target;
  int loadAtFrame = 1;
  HookLog* log = nullptr;

 protected:
  // "requested" is written after LoadScene returns, so finding it ahead of the new scene's Awake
  // proves that the call only noted the request.
  void Update() override {
    if (Time::frameCount() == loadAtFrame) {
      SceneManager::LoadScene(target);
      log->push_back("requested");
    }
  }
};

class SceneTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    for (const char* name : {"one", "two"}) {
      // The builder is kept and run later, so name is captured by value; the loop variable is gone
      // by then.
      RegisterScene(name, [this, name](Scene& s) {
        s.CreateGameObject(std::string(name) + "-root")->AddComponent<HookRecorder>(&log, name);
      });
    }
  }
  std::vector<std::string> LoadedNames() {
    std::vector<std::string> out;
    for (Scene* s : SceneManager::GetLoadedScenes())
      out.push_back(s->name());
    return out;
  }
  HookLog log;
};

TEST_F(SceneTest, SingleReplacesAdditiveAdds) {
  LoadScene("one");
  LoadScene("two", LoadSceneMode::Additive);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "one");
  // A single load replaces both scenes, even though one of them is already "two". The old copy is
  // destroyed and a new one built, which gives two Awakes in the log but one OnDestroy.
  LoadScene("two");
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"two"}));
  EXPECT_EQ(Filter(log, "one.OnDestroy").size(), 1u);
  EXPECT_EQ(Filter(log, "two.OnDestroy").size(), 1u);
  EXPECT_EQ(Filter(log, "two.Awake").size(), 2u);
  EXPECT_TRUE(SceneManager::GetActiveScene()->isLoaded());
}

TEST_F(SceneTest, ALoadAskedForInsideAFrameHappensBetweenFrames) {
  RegisterScene("start", [this](Scene& s) {
    auto* l = s.CreateGameObject("loader")->AddComponent<Loader>();
    l->target = "one";
    l->log = &log;
  });
  LoadScene("start");
  StepFrames(1);
  // The load follows frame 1 within the same step. Awake and OnEnable run as the scene is built,
  // while Start waits for the next frame.
  EXPECT_EQ(log, (HookLog{"requested", "one.Awake", "one.OnEnable"}));
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"one"}));
  StepFrames(1);
  EXPECT_EQ(Filter(log, "one.Start").size(), 1u);
}

class LoadsOnAwake : public Component {
 protected:
  void Awake() override { SceneManager::LoadScene("two"); }
};

TEST_F(SceneTest, ALoadAskedForWhileAnotherLoadsWaitsItsTurn) {
  HookLog chainLog;
  SceneManager::sceneLoaded().Subscribe(
      [&](Scene& s, LoadSceneMode) { chainLog.push_back(s.name()); });
  RegisterScene("chain", [&](Scene& s) {
    s.CreateGameObject("first")->AddComponent<LoadsOnAwake>();
    s.CreateGameObject("second")->AddComponent<HookRecorder>(&chainLog, "second");
  });
  LoadScene("chain");
  // The first object asks for "two" from its Awake, in the middle of building "chain". The build
  // still goes on to the second object and announces "chain" as loaded before the request is
  // served.
  EXPECT_EQ(chainLog, (HookLog{"second.Awake", "second.OnEnable", "chain"}));
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"chain"}));
  StepFrames(1);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"two"}));
  EXPECT_EQ(Filter(chainLog, "second.OnDestroy").size(), 1u);
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
  LoadScene("one");
  auto op = SceneManager::LoadSceneAsync("two");
  ASSERT_TRUE(op);
  // Holds the finished load at 0.9, so the old scene stays until activation is allowed.
  op->allowSceneActivation = false;
  int completions = 0;
  op->completed.Subscribe([&] { ++completions; });
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  StepFrames(1);
  // One frame brings half of the 0.9 that loading can reach before activation. The five further
  // frames go past that point and show that progress stops there.
  EXPECT_FLOAT_EQ(op->progress(), 0.45f);
  StepFrames(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"one"}));
  op->allowSceneActivation = true;
  // Once allowed, activation takes one frame: the scenes are swapped, progress jumps to 1 and
  // completed fires once.
  StepFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"two"}));
}

// The operation is taken by value, so the coroutine's frame shares ownership and keeps it alive
// across the wait.
Routine WaitForLoad(std::shared_ptr<AsyncOperation> op, HookLog* log) {
  co_await op;
  log->push_back("loaded@" + std::to_string(Time::frameCount()));
}

class Persistent : public Component {
 public:
  Handle<Persistent> self;
};

TEST_F(SceneTest, ARoutineCanAwaitALoadFromASurvivingObject) {
  LoadScene("one");
  GameObject* keeper = GameObject::Create("keeper");
  auto* p = keeper->AddComponent<Persistent>();
  // This must come before the load. Routines end with their host, so a keeper left in "one" would
  // be destroyed with it and the wait would never finish.
  Object::DontDestroyOnLoad(keeper);
  EXPECT_TRUE(keeper->scene().isPersistent());
  p->StartCoroutine(WaitForLoad(SceneManager::LoadSceneAsync("two"), &log));
  StepFrames(3);
  EXPECT_EQ(Filter(log, "loaded@"), (HookLog{"loaded@3"}));
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"two"}));
  EXPECT_EQ(GameObject::Find("keeper"), keeper);
  EXPECT_EQ(SceneManager::sceneCount(), 1) << "the persistent scene is not counted";
  EXPECT_EQ(Object::FindObjectOfType<Persistent>(), p) << "but it is searched";
}

TEST_F(SceneTest, DontDestroyOnLoadWantsARoot) {
  LoadScene("one");
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  ConsoleCapture capture;
  Object::DontDestroyOnLoad(child);
  EXPECT_EQ(capture.Count(LogType::Warning), 1);
  // The refusal leaves the child in its parent's scene and logs a single warning.
  EXPECT_FALSE(child->scene().isPersistent());
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithAnError) {
  LoadScene("one");
  ConsoleCapture capture;
  LoadScene("missing");
  EXPECT_EQ(SceneManager::LoadSceneAsync("missing"), nullptr);
  // The direct and the async load each log one error, and neither touches the scene that is
  // already loaded.
  EXPECT_EQ(capture.Count(LogType::Error), 2);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"one"}));
}

TEST_F(SceneTest, ObjectsMadeWithNoSceneGoToAnUntitledOne) {
  // No scene has been loaded yet, so creating the object brings a scene into being for it. That
  // one is replaced by the next single load like any other, and the object goes with it.
  GameObject* go = GameObject::Create("loose");
  EXPECT_EQ(go->scene().name(), "Untitled");
  EXPECT_TRUE(go->scene().isLoaded());
  LoadScene("one");
  EXPECT_EQ(GameObject::Find("loose"), nullptr);
}

TEST_F(SceneTest, SceneLoadedEventAndUnload) {
  std::vector<std::string> seen;
  SceneManager::sceneLoaded().Subscribe([&](Scene& s, LoadSceneMode) { seen.push_back(s.name()); });
  LoadScene("one");
  LoadScene("two", LoadSceneMode::Additive);
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
  // "one" was the active scene, so unloading it also passes the active role to the scene that
  // remains.
  EXPECT_TRUE(SceneManager::UnloadScene("one"));
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"two"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "two");
}

}  // namespace
}  // namespace engine

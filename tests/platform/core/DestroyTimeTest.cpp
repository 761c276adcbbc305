// What an OnDestroy may do while its object is going, and what it finds: every
// way an object goes, against every change its OnDestroy can make to the tree or
// the scenes. Whatever it does, each hook that woke is paired with its OnDestroy,
// nothing is left behind half-destroyed, and quit and shut-down return.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HookRecorder.h"

namespace engine {
namespace {

using testing::Filter;
using testing::HookLog;
using testing::HookRecorder;

// What the actor does from inside its own OnDestroy. The order must match kActNames, which is
// indexed by these values.
enum class Act { CreateChild, UnparentChild, ReloadOwnScene, UnloadOwnScene };
// How the object holding the actor is made to go. The order must match kWayNames.
enum class Way { Destroy, DestroyImmediate, SceneLoad, Quit };

// Made by the actor's OnDestroy, for the test to look at afterwards.
Handle<GameObject> gMade;

// Performs one chosen act at the moment its object is being destroyed. UnparentChild needs a child
// at index 0, and both scene acts need the scene under test to be named "home".
class Actor : public Component {
 public:
  Actor(Act act, HookLog* log) : act_(act), log_(log) {}

 protected:
  void OnDestroy() override {
    switch (act_) {
      case Act::CreateChild: {
        GameObject* late = GameObject::Create("late", &gameObject());
        // The recorder goes onto an object whose parent is already going, so its Awake would show
        // in the log if it were ever woken.
        late->AddComponent<HookRecorder>(log_, "late");
        gMade = late;
        break;
      }
      case Act::UnparentChild:
        gameObject().transform().GetChild(0)->SetParent(nullptr);
        break;
      case Act::ReloadOwnScene:
        SceneManager::LoadScene("home");
        break;
      case Act::UnloadOwnScene:
        SceneManager::UnloadScene("home");
        break;
    }
  }

 private:
  Act act_;
  HookLog* log_;
};

using DestroyCase = std::tuple<Act, Way>;

// Builds the same small world for each pair of act and way: "home" holds the parent with the
// actor, its child and a sibling, while "keep" is loaded beside it. The pairs differ only in what
// OnDestroy does and in what sets it off.
class DestroyTimeTest : public testing::EngineFixture,
                        public ::testing::WithParamInterface<DestroyCase> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The handle is global and outlives a single case, so it is cleared before each one.
    gMade.Reset();
    const Act act = std::get<0>(GetParam());
    RegisterScene("home", [this, act](Scene& s) {
      GameObject* parent = s.CreateGameObject("parent");
      parent->AddComponent<HookRecorder>(&log, "parent");
      parent->AddComponent<Actor>(act, &log);
      GameObject::Create("child", parent)->AddComponent<HookRecorder>(&log, "child");
      s.CreateGameObject("sibling")->AddComponent<HookRecorder>(&log, "sibling");
    });
    RegisterScene("keep", [this](Scene& s) {
      s.CreateGameObject("kept")->AddComponent<HookRecorder>(&log, "kept");
    });
    RegisterScene("other", [](Scene&) {});
    LoadScene("home");
    // Additive leaves "home" loaded, and gives the cases that unload it another scene that
    // remains.
    LoadScene("keep", LoadSceneMode::Additive);
    StepFrames(1);
  }

  void Go(Way way) {
    GameObject* parent = GameObject::Find("parent");
    switch (way) {
      case Way::Destroy:
        Object::Destroy(parent);
        // Destroy acts only at the end of a frame, so frames have to run. The second one gives
        // whatever OnDestroy asked for at the end of the first a frame to finish in.
        StepFrames(2);
        break;
      case Way::DestroyImmediate:
        // This way needs no frame: the object is gone when the call returns.
        Object::DestroyImmediate(parent);
        break;
      case Way::SceneLoad:
        LoadScene("other");
        break;
      case Way::Quit:
        engine().Quit();
        EXPECT_TRUE(engine().HasQuit()) << "quit returned";
        break;
    }
  }

  bool Listed(const char* scene) { return SceneManager::GetSceneByName(scene) != nullptr; }

  HookLog log;
};

TEST_P(DestroyTimeTest, HooksStayPairedAndNothingIsLeftHalfDestroyed) {
  const auto [act, way] = GetParam();
  // Taken as a handle and before Go, because a raw pointer could not be tested once the child is
  // gone.
  Handle<GameObject> child = GameObject::Find("child");
  ConsoleCapture console;
  Go(way);

  EXPECT_FALSE(child) << "the child went with its parent";
  // Only CreateChild ever sets this handle; for the other acts it is still null from SetUp.
  EXPECT_FALSE(gMade) << "what OnDestroy made under the parent went with it";
  EXPECT_EQ(Filter(log, "late.Awake").size(), 0u) << "born into a destruction, it never woke";
  // Moving a child out from under a dying parent is refused with a warning, which is why the child
  // is expected gone here too.
  if (act == Act::UnparentChild) {
    EXPECT_TRUE(console.Contains(LogType::Warning, "being destroyed"));
  }
  if (act == Act::CreateChild) {
    EXPECT_TRUE(console.Contains(LogType::Warning, "created under 'parent'"));
  }
  if (act == Act::UnloadOwnScene) {
    EXPECT_FALSE(Listed("home")) << "an unloaded scene whose last root went is no longer listed";
  }
  // A reload may bring "home" back, and the two object-level ways take only the parent, leaving
  // the sibling as a root that keeps the scene listed.
  if (act != Act::ReloadOwnScene && way != Way::Destroy && way != Way::DestroyImmediate) {
    EXPECT_FALSE(Listed("home"));
  }
  if (way == Way::Quit) {
    EXPECT_EQ(SceneManager::sceneCount(), 0);
  }

  // Shut-down comes before the counting, since objects such as "kept" may live until then and
  // their OnDestroy has to be in the log.
  Engine::Shutdown();
  EXPECT_EQ(ObjectRegistry::LiveCount(), 0u) << "shut-down returned and freed everything";
  for (const char* label : {"parent", "child", "sibling", "kept", "late"}) {
    SCOPED_TRACE(label);
    const std::string who = std::string(label) + ".";
    // The two counts are compared with each other, not with one: a reloaded "home" can wake a
    // second "parent", and "late" balances at zero for both.
    EXPECT_EQ(Filter(log, who + "Awake").size(), Filter(log, who + "OnDestroy").size());
  }
}

constexpr const char* kActNames[] = {"CreateChild", "UnparentChild", "ReloadOwnScene",
                                     "UnloadOwnScene"};
constexpr const char* kWayNames[] = {"Destroy", "DestroyImmediate", "SceneLoad", "Quit"};

INSTANTIATE_TEST_SUITE_P(Table, DestroyTimeTest,
                         ::testing::Combine(::testing::Values(Act::CreateChild, Act::UnparentChild,
                                                              Act::ReloadOwnScene,
                                                              Act::UnloadOwnScene),
                                            ::testing::Values(Way::Destroy, Way::DestroyImmediate,
                                                              Way::SceneLoad, Way::Quit)),
                         [](const ::testing::TestParamInfo<DestroyCase>& param) {
                           // Joins the two enum names, giving for example "CreateChild_Destroy".
                           // The test framework wants unique names made of letters, digits and
                           // underscores.
                           return std::string(
                                      kActNames[static_cast<int>(std::get<0>(param.param))]) +
                                  "_" + kWayNames[static_cast<int>(std::get<1>(param.param))];
                         });

class QuitTest : public testing::EngineFixture {};

// A load asked for while the game comes down would build and wake a scene
// during the teardown; asked for by the scene's own OnDestroy it would never end.
TEST_F(QuitTest, NoSceneLoadsOnceQuittingHasBegun) {
  HookLog log;
  RegisterScene("home", [&log](Scene& s) {
    // Only "root" records hooks, so a second Awake in the log would mean that "home" was built
    // again.
    s.CreateGameObject("root")->AddComponent<HookRecorder>(&log, "root");
    s.CreateGameObject("reloader")->AddComponent<Actor>(Act::ReloadOwnScene, &log);
  });
  RegisterScene("elsewhere", [](Scene&) {});
  LoadScene("home");
  // Asked for before quitting and given no frame to finish in, so the load is still pending when
  // the teardown starts.
  auto pending = SceneManager::LoadSceneAsync("elsewhere");
  ASSERT_TRUE(pending);
  ConsoleCapture console;
  engine().Quit();
  EXPECT_TRUE(engine().HasQuit());
  EXPECT_EQ(SceneManager::sceneCount(), 0);
  EXPECT_FALSE(pending->isDone()) << "the asynchronous load was dropped";
  EXPECT_TRUE(console.Contains(LogType::Warning, "shutting down"));
  // Once the engine has quit, a new request yields null and no operation to wait on.
  EXPECT_EQ(SceneManager::LoadSceneAsync("elsewhere"), nullptr);
  EXPECT_EQ(Filter(log, "Awake").size(), 1u);
  EXPECT_EQ(Filter(log, "OnDestroy").size(), 1u);
}

}  // namespace
}  // namespace engine

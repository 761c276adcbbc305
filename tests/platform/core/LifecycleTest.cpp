/*
 * Follows components from creation to destruction and checks which hooks run, in what order and in
 * which frame. Recorders write "label.Hook" entries to a log shared by the whole test, and the
 * tests compare it before and after stepping frames. Waking happens as soon as an object is
 * active, starting and updating happen in frames, and ordinary destruction waits for the end of
 * one. Searches and layer limits are checked at the end.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HookRecorder.h"

namespace engine {
namespace {

using testing::Filter;
using testing::HookLog;
using testing::HookRecorder;

class LifecycleTest : public testing::EngineFixture {
 protected:
  HookLog log;
};

TEST_F(LifecycleTest, AwakeRunsInsideAddComponentOnAnActiveObject) {
  LoadEmptyScene();
  GameObject* go = GameObject::Create("a");
  go->AddComponent<HookRecorder>(&log, "a");
  // No frame has run yet: both hooks were called before AddComponent returned.
  EXPECT_EQ(log, (HookLog{"a.Awake", "a.OnEnable"}));
  StepFrames(1);
  EXPECT_EQ(log, (HookLog{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectFirstBecomesActive) {
  LoadEmptyScene();
  GameObject* root = GameObject::Create("root");
  root->SetActive(false);
  // The child is active itself, but its inactive parent keeps it from waking.
  GameObject* go = GameObject::Create("a", root);
  auto* rec = go->AddComponent<HookRecorder>(&log, "a");
  StepFrames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(rec->HasAwoken());

  root->SetActive(true);
  EXPECT_EQ(log, (HookLog{"a.Awake", "a.OnEnable"}));
  root->SetActive(false);
  root->SetActive(true);
  // Going inactive and back repeats OnEnable but never Awake, which leaves one Awake, one
  // OnDisable and two OnEnable.
  EXPECT_EQ(Filter(log, "Awake").size(), 1u);
  EXPECT_EQ(Filter(log, "OnDisable").size(), 1u);
  EXPECT_EQ(Filter(log, "OnEnable").size(), 2u);
}

TEST_F(LifecycleTest, SceneWakesEveryObjectBeforeAnyStartInDepthFirstOrder) {
  RegisterScene("main", [this](Scene& s) {
    GameObject* a = s.CreateGameObject("a");
    a->AddComponent<HookRecorder>(&log, "a");
    GameObject::Create("a1", a)->AddComponent<HookRecorder>(&log, "a1");
    s.CreateGameObject("b")->AddComponent<HookRecorder>(&log, "b");
    EXPECT_TRUE(log.empty()) << "nothing wakes while the builder runs";
  });
  LoadScene("main");
  EXPECT_EQ(log,
            (HookLog{"a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable", "b.Awake", "b.OnEnable"}));
  log.clear();
  StepFrames(1);
  // Each phase passes over all objects before the next begins, so no Update runs until "b" too has
  // started.
  EXPECT_EQ(log, (HookLog{"a.Start", "a1.Start", "b.Start", "a.Update", "a1.Update", "b.Update",
                          "a.LateUpdate", "a1.LateUpdate", "b.LateUpdate"}));
}

// A component added during Update is woken at once but starts in the next frame.
class Spawner : public Component {
 public:
  HookLog* log = nullptr;
  bool spawned = false;

 protected:
  void Update() override {
    if (spawned)
      return;
    spawned = true;
    // Created in the middle of the frame's updates, so it misses that frame's Start, Update and
    // LateUpdate alike.
    GameObject::Create("late")->AddComponent<HookRecorder>(log, "late");
  }
};

TEST_F(LifecycleTest, ComponentsAddedDuringAFrameStartInTheNext) {
  LoadEmptyScene();
  // The log can be set after AddComponent because Spawner first reads it in Update, which needs a
  // frame.
  GameObject::Create("spawner")->AddComponent<Spawner>()->log = &log;
  StepFrames(1);
  EXPECT_EQ(log, (HookLog{"late.Awake", "late.OnEnable"}));
  StepFrames(1);
  EXPECT_EQ(log, (HookLog{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                          "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeitherStartsNorUpdates) {
  LoadEmptyScene();
  GameObject* go = GameObject::Create("a");
  auto* rec = go->AddComponent<HookRecorder>(&log, "a");
  // The component was enabled when added, so it has already woken by now. That is why the log
  // holds an OnEnable before the OnDisable.
  rec->SetEnabled(false);
  StepFrames(2);
  EXPECT_EQ(log, (HookLog{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  EXPECT_FALSE(rec->HasStarted());
  rec->SetEnabled(true);
  StepFrames(1);
  EXPECT_EQ(Filter(log, "Start").size(), 1u);
  EXPECT_EQ(rec->updates, 1);
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameAndHandlesGoNull) {
  LoadEmptyScene();
  GameObject* parent = GameObject::Create("p");
  parent->AddComponent<HookRecorder>(&log, "p");
  GameObject* child = GameObject::Create("c", parent);
  // Kept as handles, because the raw pointers dangle once the parent has taken the child with it.
  Handle<HookRecorder> childRec = child->AddComponent<HookRecorder>(&log, "c");
  Handle<GameObject> childHandle = child;
  StepFrames(1);
  log.clear();

  Object::Destroy(parent);
  Object::Destroy(parent);  // twice is harmless
  Object::Destroy(child);   // and so is a child whose parent goes
  EXPECT_TRUE(childHandle) << "still there until the frame ends";
  StepFrames(1);
  // The frame is played out in full before anything goes, and then the parent's hooks run ahead of
  // the child's.
  EXPECT_EQ(log, (HookLog{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                          "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(childRec.Get(), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0u);
  StepFrames(1);
  // Another frame adds nothing: three Destroy calls still gave one OnDestroy for each of the two
  // recorders.
  EXPECT_EQ(Filter(log, "OnDestroy").size(), 2u);
}

TEST_F(LifecycleTest, AComponentCanBeDestroyedAlone) {
  LoadEmptyScene();
  GameObject* go = GameObject::Create("a");
  Handle<HookRecorder> first = go->AddComponent<HookRecorder>(&log, "first");
  Handle<HookRecorder> second = go->AddComponent<HookRecorder>(&log, "second");
  Object::Destroy(first.Get());
  StepFrames(1);
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(go->componentCount(), 1u);
  EXPECT_EQ(second->updates, 1);
  EXPECT_EQ(Filter(log, "first.OnDestroy").size(), 1u);
  EXPECT_EQ(Filter(log, "first.Update").size(), 1u) << "it lives out the frame it was destroyed in";
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  LoadEmptyScene();
  Handle<GameObject> go = GameObject::Create("a");
  Object::Destroy(go.Get(), 0.5f);
  // The half second is expected to run out between the 29th and the 31st frame. The 30th is left
  // unchecked, so rounding in the summed frame times cannot decide the result.
  StepFrames(29);
  EXPECT_TRUE(go);
  StepFrames(2);
  EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, ComponentsThatNeverWokeGetNoOnDestroy) {
  LoadEmptyScene();
  GameObject* go = GameObject::Create("a");
  // Made inactive before the component is added, so Awake never runs and there is nothing for
  // OnDestroy to pair with.
  go->SetActive(false);
  go->AddComponent<HookRecorder>(&log, "a");
  Object::DestroyImmediate(go);
  EXPECT_TRUE(log.empty());
}

// Throws from the one hook named in `where` and runs quietly through the others.
class Thrower : public Component {
 public:
  std::string where;
  int updates = 0;

 protected:
  void Awake() override { Throw("Awake"); }
  void Start() override { Throw("Start"); }
  void Update() override {
    // Counted before the throw, so the number tells how often Update was attempted, not how often
    // it finished.
    ++updates;
    Throw("Update");
  }
  void Throw(const std::string& hook) {
    if (where == hook)
      throw std::runtime_error("boom in " + hook);
  }
};

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
  // Awake is not in this list, since AddComponent has already run it by the time `where` is set.
  for (const char* hook : {"Start", "Update"}) {
    SCOPED_TRACE(hook);
    LoadEmptyScene();
    ConsoleCapture capture;
    auto* bad = GameObject::Create("bad")->AddComponent<Thrower>();
    bad->where = hook;
    auto* good = GameObject::Create("good")->AddComponent<HookRecorder>(&log, "good");
    StepFrames(3);
    EXPECT_EQ(good->updates, 3);
    // For the "Start" case the same count shows that a failed Start does not keep the component
    // from updating, even in that first frame.
    EXPECT_EQ(bad->updates, 3) << "a throwing Update is tried again next frame";
    EXPECT_TRUE(capture.Contains(LogType::Exception, std::string("boom in ") + hook));
  }
}

TEST_F(LifecycleTest, ApplicationEventsReachAwakeComponentsOfActiveObjects) {
  LoadEmptyScene();
  GameObject::Create("a")->AddComponent<HookRecorder>(&log, "a");
  GameObject* off = GameObject::Create("off");
  // Switched off before its recorder is added, so "off" never wakes and none of the events may
  // reach it.
  off->SetActive(false);
  off->AddComponent<HookRecorder>(&log, "off");
  engine().SetPaused(true);
  engine().SetFocused(false);
  engine().Quit();
  // The quit event arrives while the component is still enabled; its disabling and destruction
  // follow within the same Quit call.
  EXPECT_EQ(log, (HookLog{"a.Awake", "a.OnEnable", "a.Pause(true)", "a.Focus(false)", "a.Quit",
                          "a.OnDisable", "a.OnDestroy"}));
  EXPECT_TRUE(engine().HasQuit());
  StepFrames(1);  // stepping after quit does nothing
  EXPECT_EQ(log.size(), 7u);
}

TEST_F(LifecycleTest, SearchesMatchSubclassesInDepthFirstOrder) {
  LoadEmptyScene();
  GameObject* a = GameObject::Create("a");
  a->AddComponent<HookRecorder>(&log, "a");
  GameObject* hidden = GameObject::Create("hidden", a);
  hidden->AddComponent<HookRecorder>(&log, "hidden");
  hidden->SetActive(false);
  GameObject::Create("b")->AddComponent<Thrower>();

  auto all = Object::FindObjectsOfTypeAll<Component>();
  ASSERT_EQ(all.size(), 3u);
  // Depth first puts the child of "a" before the next root, so the order is "a", "hidden", "b".
  // This search includes inactive objects.
  EXPECT_EQ(all[1]->name(), "hidden");
  EXPECT_EQ(Object::FindObjectsOfType<HookRecorder>().size(), 1u);
  EXPECT_EQ(Object::FindObjectOfType<Thrower>()->name(), "b");
  EXPECT_EQ(a->GetComponentInChildren<HookRecorder>(), a->GetComponent<HookRecorder>());
  // Inactive children are left out unless the argument is true, which raises the count from one to
  // two.
  EXPECT_EQ(a->GetComponentsInChildren<HookRecorder>().size(), 1u);
  EXPECT_EQ(a->GetComponentsInChildren<HookRecorder>(true).size(), 2u);
  // The search upwards begins at the object itself, and a request for the base class is met by its
  // recorder.
  EXPECT_EQ(hidden->GetComponentInParent<Component>(), hidden->GetComponent<HookRecorder>());
  EXPECT_EQ(GameObject::Find("hidden"), nullptr) << "Find sees active objects only";
  EXPECT_EQ(GameObject::Find("b")->name(), "b");
}

TEST_F(LifecycleTest, LayerOutsideTheRangeIsRefused) {
  LoadEmptyScene();
  GameObject* go = GameObject::Create("a");
  // A valid layer is set first, so that the check below can tell a refused change from a reset to
  // some default.
  go->SetLayer(13);
  ConsoleCapture capture;
  // These two values lie just outside the accepted range of 0 to 31. Each logs one error and
  // leaves the layer at 13.
  go->SetLayer(32);
  go->SetLayer(-1);
  EXPECT_EQ(go->layer(), 13);
  EXPECT_EQ(capture.Count(LogType::Error), 2);
}

}  // namespace
}  // namespace engine

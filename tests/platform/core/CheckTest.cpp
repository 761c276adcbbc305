/*
 * Checks that misuse of the object tree fails a check at the spot where it happens. Most tests
 * open a CheckCapture, which collects failures in place of the default abort, then do something
 * forbidden and read the messages; one keeps the default and expects the process to die. Where
 * checks are compiled out, every test is skipped.
 */
#include "platform/core/Check.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HookRecorder.h"

namespace engine {
namespace {

using testing::Filter;
using testing::HookLog;
using testing::HookRecorder;

class CheckTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The skip returns from SetUp at once, so no scene is loaded, and the test body does not run.
    if (!Checks::kEnabled)
      GTEST_SKIP() << "checks are compiled out of release builds";
    LoadEmptyScene();
  }
  HookLog log;
};

// Changes the tree from inside a walk, then stops the walk at once, so the walk
// itself never steps over the change.
void AddRootDuringAWalk() {
  Object::VisitComponents(true, [](Component&) {
    GameObject::Create("made during the walk");
    return false;
  });
}

TEST_F(CheckTest, ATreeChangedDuringAWalkFailsACheckWhereTheChangeIsMade) {
  // The walk needs at least one component to visit, or its callback would never run and nothing
  // would be added.
  GameObject::Create("walked")->AddComponent<HookRecorder>(&log, "walked");
  CheckCapture checks;
  AddRootDuringAWalk();
  ASSERT_EQ(checks.failures().size(), 1u);
  const CheckFailure& f = checks.failures()[0];
  EXPECT_NE(f.message.find("being walked"), std::string::npos) << f.message;
  EXPECT_NE(f.file.find("Scene.cpp"), std::string::npos) << "the file of the change: " << f.file;
  EXPECT_GT(f.line, 0);

  GameObject::Create("made after the walk");
  EXPECT_EQ(checks.failures().size(), 1u) << "outside a walk the tree may change";
}

TEST_F(CheckTest, ByDefaultAFailedCheckAbortsWithFileAndLine) {
  // In this style the child process runs the test anew from the start instead of carrying on from
  // a bare fork, which matters once threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GameObject::Create("walked")->AddComponent<HookRecorder>(&log, "walked");
  EXPECT_DEATH(AddRootDuringAWalk(), "Scene\\.cpp:[0-9]+: A root object was added while");
}

TEST_F(CheckTest, AComponentMadeOutsideAddComponentFailsACheck) {
  CheckCapture checks;
  { HookRecorder stray(&log, "stray"); }
  EXPECT_TRUE(checks.Contains("AddComponent"));
  GameObject::Create("a")->AddComponent<HookRecorder>(&log, "a");
  // Still the one failure from the stray: a component made through AddComponent adds none.
  EXPECT_EQ(checks.failures().size(), 1u);
}

// Asks for its own object's destruction while its Update is still running, so destroying on the
// spot would pull the component out from under its own method.
class DestroysItselfNow : public Component {
 protected:
  void Update() override { Object::DestroyImmediate(&gameObject()); }
};

TEST_F(CheckTest, AnImmediateDestroyFromTheObjectsOwnHookFailsACheckAndIsQueuedInstead) {
  GameObject* parent = GameObject::Create("parent");
  // A handle can be tested after its target is gone, where a plain pointer would dangle.
  Handle<DestroysItselfNow> self =
      GameObject::Create("child", parent)->AddComponent<DestroysItselfNow>();
  parent->AddComponent<HookRecorder>(&log, "parent");
  CheckCapture checks;
  ConsoleCapture console;
  StepFrames(1);
  EXPECT_TRUE(checks.Contains("own hooks"));
  EXPECT_FALSE(self) << "destroyed at the end of the frame";
  EXPECT_EQ(Filter(log, "parent.LateUpdate").size(), 1u) << "the frame went on";
  EXPECT_EQ(console.Count(LogType::Exception), 0);
}

}  // namespace
}  // namespace engine

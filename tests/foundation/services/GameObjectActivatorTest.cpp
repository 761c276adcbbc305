/*
 * Exercises opening screens by request, where a static Activate call reaches the activators of one
 * type. Live activators open during the call; with none alive, a plain request stays pending until
 * the next one wakes, while a show-now request is dropped. Pending flag and list of live
 * activators are kept per derived type, which the two test activators show.
 */
#include "foundation/services/GameObjectActivator.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"

namespace {

class QuitActivator : public GameObjectActivator<QuitActivator> {
 public:
  int opened = 0;
  engine::Handle<engine::GameObject> destroyOnOpen;
  bool throwOnOpen = false;

  // The count goes up before the destroy and the throw, so a test can still see that Open ran when
  // it ends in an exception.
  void Open() override {
    GameObjectActivator::Open();
    ++opened;
    if (auto* go = destroyOnOpen.Get())
      engine::Object::DestroyImmediate(go);
    if (throwOnOpen)
      throw std::runtime_error("open failed");
  }
};

class RateActivator : public GameObjectActivator<RateActivator> {
 public:
  int opened = 0;
  void Open() override {
    GameObjectActivator::Open();
    ++opened;
  }
};

class GameObjectActivatorTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
  // The object is active, so the component wakes inside AddComponent and a pending request has
  // already opened it when the pointer is returned.
  template <class A>
  A* Make(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<A>();
  }
};

TEST_F(GameObjectActivatorTest, ARequestWithNoActivatorWaitsForTheNextOneOnly) {
  QuitActivator::Activate();
  EXPECT_TRUE(QuitActivator::IsRequested());
  auto* first = Make<QuitActivator>("first");
  auto* second = Make<QuitActivator>("second");
  EXPECT_EQ(first->opened, 1);
  EXPECT_EQ(second->opened, 0);
  EXPECT_FALSE(QuitActivator::IsRequested());
}

TEST_F(GameObjectActivatorTest, ShowNowWithNoActivatorIsLost) {
  QuitActivator::Activate(true);
  EXPECT_FALSE(QuitActivator::IsRequested());
  EXPECT_EQ(Make<QuitActivator>("later")->opened, 0);
}

// Unlike a pending request, which the first activator to wake uses up, a request made while
// several are alive opens them all.
TEST_F(GameObjectActivatorTest, EveryLiveActivatorOpensAndTheFlagEndsCleared) {
  auto* a = Make<QuitActivator>("a");
  auto* b = Make<QuitActivator>("b");
  QuitActivator::Activate(false);
  EXPECT_EQ(a->opened, 1);
  EXPECT_EQ(b->opened, 1);
  EXPECT_FALSE(QuitActivator::IsRequested());
}

TEST_F(GameObjectActivatorTest, KeyTypesNeverSeeEachOthersRequests) {
  auto* rate = Make<RateActivator>("rate");
  QuitActivator::Activate();
  EXPECT_EQ(rate->opened, 0);
  EXPECT_FALSE(RateActivator::IsRequested());
  EXPECT_TRUE(QuitActivator::IsRequested());
}

TEST_F(GameObjectActivatorTest, InactiveOrDestroyedActivatorsAreNotSubscribed) {
  engine::GameObject* hidden = engine::GameObject::Create("hidden");
  // Deactivating the object before adding the component keeps the activator from waking, and
  // waking is what subscribes it.
  hidden->SetActive(false);
  auto* sleeping = hidden->AddComponent<QuitActivator>();
  auto* gone = Make<QuitActivator>("gone");
  EXPECT_EQ(QuitActivator::LiveCount(), 1u);
  engine::Object::Destroy(&gone->gameObject());
  // Destroy takes effect at the end of the frame, so the live count drops only after this step.
  StepFrames(1);
  EXPECT_EQ(QuitActivator::LiveCount(), 0u);
  QuitActivator::Activate(true);
  EXPECT_EQ(sleeping->opened, 0);
}

TEST_F(GameObjectActivatorTest, AnOpenThatDestroysOrThrowsDoesNotBreakTheOthers) {
  engine::ConsoleCapture capture;
  auto* first = Make<QuitActivator>("first");
  auto* victim = Make<QuitActivator>("victim");
  auto* last = Make<QuitActivator>("last");
  // The first activator destroys the second in the middle of the pass and then throws. The third
  // must still open, leaving 3 - 1 = 2 alive, and the exception ends up in the log instead of
  // reaching the caller of Activate.
  first->destroyOnOpen = &victim->gameObject();
  first->throwOnOpen = true;
  QuitActivator::Activate(true);
  EXPECT_EQ(first->opened, 1);
  EXPECT_EQ(last->opened, 1);
  EXPECT_EQ(QuitActivator::LiveCount(), 2u);
  EXPECT_TRUE(capture.Contains(engine::LogType::Exception, "open failed"));
}

}  // namespace

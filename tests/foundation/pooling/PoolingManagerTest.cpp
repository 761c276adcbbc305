/*
 * Checks a pool that hands out copies of object templates and takes them back for reuse. Create
 * returns the first free live copy in creation order, or makes a new one when none is free;
 * Recycle switches a copy off and frees its slot; Warm makes copies ahead of demand. The static
 * calls work through one manager component in the scene, which the fixture adds before each test.
 * Handles stay the same across reuse, so comparing them shows whether a copy was reused.
 */
#include "foundation/pooling/PoolingManager.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ConsoleCapture;
using engine::GameObject;
using engine::LogType;
using engine::Quaternion;
using engine::Vector3;

// Counts how often its copy woke, so reuse (no new copy) shows.
class Marker : public engine::Component {
 public:
  int value = 0;
  // Shared by every copy and kept between tests, so the fixture has to set it back to 0.
  static inline int awakened = 0;

 protected:
  // Waking happens once in a component's life, so switching a reused copy off and on does not
  // raise the count.
  void Awake() override { ++awakened; }
};

class PoolingManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Marker::awakened = 0;
    engine::Scene& scene = LoadEmptyScene();
    managerObject_ = scene.CreateGameObject("Pool");
    // Has to be in place before a test calls Create, which gives none without a manager.
    managerObject_->AddComponent<PoolingManager>();
  }
  // Dereferences without a check, so use it only while the manager exists. The test that destroys
  // the manager calls PoolingManager::Manager() directly instead.
  PoolingManager& Manager() { return *PoolingManager::Manager(); }

  // Coin copies carry a Marker and bus copies do not, so Marker::awakened counts coins only.
  ObjectTemplate coin_{"Coin", [](GameObject& root) { root.AddComponent<Marker>(); }};
  ObjectTemplate bus_{"Bus"};
  GameObject* managerObject_ = nullptr;
  // Captures for the whole test, so a count covers everything logged up to that point and not just
  // the last call.
  ConsoleCapture console_;
};

TEST_F(PoolingManagerTest, FreeHandlesAreReusedInCreationOrder) {
  auto a = PoolingManager::Create(&coin_);
  auto b = PoolingManager::Create(&coin_);
  auto c = PoolingManager::Create(&coin_);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(Marker::awakened, 3);
  PoolingManager::Recycle(b);
  PoolingManager::Recycle(a);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(PoolingManager::Create(&coin_), a) << "lowest position first, not last returned";
  EXPECT_EQ(PoolingManager::Create(&coin_), b);
  EXPECT_NE(PoolingManager::Create(&coin_), c) << "all in use: the pool grows";
  // Three copies from the start plus the one just made give 4. The two reuses in between added
  // nothing, which the wake count confirms.
  EXPECT_EQ(Manager().PoolOf(&coin_)->Objects.size(), 4u);
  EXPECT_EQ(Marker::awakened, 4);
  EXPECT_EQ(a->prefab(), &coin_);
  EXPECT_EQ(a->gameObject()->parent(), managerObject_);
}

TEST_F(PoolingManagerTest, ReusedObjectKeepsItsStateAndTakesTheNewPlacement) {
  auto first = PoolingManager::Create(&coin_, Vector3{1, 2, 3});
  GameObject* object = first->gameObject();
  EXPECT_EQ(object->transform().position(), (Vector3{1, 2, 3}));
  GameObject* holder = GameObject::Create("Holder");
  // Parent, scale, component state and name are changed while the copy is in use. Recycling undoes
  // none of them, so a caller that needs a fresh look must reset these itself.
  object->transform().SetParent(&holder->transform());
  object->transform().SetLocalScale(Vector3{2, 2, 2});
  object->GetComponent<Marker>()->value = 42;
  first->SetName("Renamed");
  PoolingManager::Recycle(first);

  const Quaternion turn = Quaternion::Euler(Vector3{0, 90, 0});
  // Only position and rotation are set again on reuse; the checks below show everything else as it
  // was left.
  auto again = PoolingManager::Create(&coin_, Vector3{5, 0, 7}, turn);
  ASSERT_EQ(again, first);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(object->parent(), holder);
  EXPECT_EQ(object->transform().localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(object->GetComponent<Marker>()->value, 42);
  EXPECT_EQ(again->name(), "Renamed");
  EXPECT_NEAR(object->transform().position().x, 5, 1e-4);
  EXPECT_NEAR(object->transform().position().z, 7, 1e-4);
  EXPECT_NEAR(Quaternion::Angle(object->transform().rotation(), turn), 0, 1e-3);
}

TEST_F(PoolingManagerTest, GetIsOneInPoolCreatesNoPool) {
  EXPECT_FALSE(PoolingManager::GetIsOneInPool(&bus_));
  // Asking about a template that has never been used must not leave an empty pool behind.
  EXPECT_EQ(Manager().PoolCount(), 0u);
  auto h = PoolingManager::Create(&bus_);
  // The pool exists now, but its one copy is in use, and only a free copy counts.
  EXPECT_FALSE(PoolingManager::GetIsOneInPool(&bus_));
  PoolingManager::Recycle(h);
  EXPECT_TRUE(PoolingManager::GetIsOneInPool(&bus_));
  PoolingManager::Create(&bus_);
  EXPECT_FALSE(PoolingManager::GetIsOneInPool(&bus_));
}

TEST_F(PoolingManagerTest, RecyclingAPooledObjectFindsItsHandle) {
  auto h = PoolingManager::Create(&coin_);
  GameObject* object = h->gameObject();
  // Only the game object is passed, so the manager has to find the handle that owns it. If it
  // failed to, the object would be treated as a stranger and destroyed, as MisusePathsAreHarmless
  // shows.
  PoolingManager::Recycle(object);
  // Destruction takes effect with the frame, so the alive check would prove nothing without this
  // step.
  StepFrames(1);
  ASSERT_TRUE(engine::Object::IsAlive(object)) << "not destroyed";
  EXPECT_FALSE(h->activeInScene());
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(PoolingManager::Create(&coin_), h) << "the slot is not lost";
}

TEST_F(PoolingManagerTest, MisusePathsAreHarmless) {
  // An object made outside the pool is destroyed.
  GameObject* car = bus_.Instantiate();
  // The handle turns false once the object is gone, whereas the raw pointer car would be left
  // dangling.
  engine::Handle<GameObject> carHandle = car;
  PoolingManager::Recycle(car);
  StepFrames(1);
  EXPECT_FALSE(carHandle);
  // None, destroyed objects and empty handles do nothing.
  PoolingManager::Recycle(static_cast<GameObject*>(nullptr));
  PoolingManager::Recycle(PoolingManager::Handle());
  auto h = PoolingManager::Create(&coin_);
  PoolingManager::Recycle(h);
  PoolingManager::Recycle(h);  // twice is harmless
  EXPECT_EQ(PoolingManager::Create(&coin_), h);
  // A template never frees a copy still in use.
  PoolingManager::Recycle(&coin_);
  // Recycling by template cannot say which copy is meant, so it only warns and h stays in use.
  EXPECT_TRUE(h->activeInScene());
  EXPECT_TRUE(h->gameObject()->activeSelf());
  EXPECT_TRUE(console_.Contains(LogType::Warning, "templates are never recycled"));
  // An empty random list and no template give none.
  EXPECT_EQ(PoolingManager::CreateRandom({}), nullptr);
  EXPECT_EQ(PoolingManager::Create(static_cast<const ObjectTemplate*>(nullptr)), nullptr);
  EXPECT_EQ(console_.Count(LogType::Error), 2);
}

TEST_F(PoolingManagerTest, CopyDestroyedBehindThePoolsBackIsNotHandedOut) {
  auto h = PoolingManager::Create(&coin_);
  PoolingManager::Recycle(h);
  // The slot for h is free but its object is about to vanish. Being free is not enough to be
  // handed out; the object must be alive as well, so Create has to make a new copy.
  engine::Object::Destroy(h->gameObject());
  StepFrames(1);
  EXPECT_FALSE(PoolingManager::GetIsOneInPool(&coin_));
  auto fresh = PoolingManager::Create(&coin_);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, h);
  EXPECT_NE(fresh->gameObject(), nullptr);
}

TEST_F(PoolingManagerTest, NukeDestroysEverythingAndStartsOver) {
  auto a = PoolingManager::Create(&coin_);
  auto b = PoolingManager::Create(&bus_);
  PoolingManager::_NUKE();
  StepFrames(1);
  // Handles kept by callers outlive the wipe but no longer lead to an object, so check
  // gameObject() before using one.
  EXPECT_EQ(a->gameObject(), nullptr);
  EXPECT_EQ(b->gameObject(), nullptr);
  EXPECT_EQ(Manager().PoolCount(), 0u);
  auto again = PoolingManager::Create(&coin_);
  ASSERT_NE(again, nullptr);
  // The old handle is never revived: the next Create begins a new pool holding a single new copy.
  EXPECT_NE(again, a);
  EXPECT_EQ(Manager().PoolOf(&coin_)->Objects.size(), 1u);
}

TEST_F(PoolingManagerTest, CreateRandomDrawsEachTemplate) {
  const ObjectTemplate* both[] = {&coin_, &bus_};
  // A fixed seed makes the draws repeatable, so both templates are sure to turn up, or not, in the
  // same way on every run.
  engine::Random::InitState(11);
  // Each draw is recycled before the next one, so one free copy per template is enough for all
  // forty.
  for (int i = 0; i < 40; ++i)
    PoolingManager::Recycle(PoolingManager::CreateRandom(both));
  EXPECT_NE(Manager().PoolOf(&coin_), nullptr);
  EXPECT_NE(Manager().PoolOf(&bus_), nullptr);
  EXPECT_EQ(Manager().PoolOf(&coin_)->Objects.size(), 1u) << "each draw reused the free copy";
}

TEST_F(PoolingManagerTest, WarmedCopiesAreHandedOutWithoutMakingMore) {
  auto held = PoolingManager::Create(&coin_);
  // The number is a target size and not an amount to add: with one copy already in use, asking for
  // 3 makes 2 more.
  PoolingManager::Warm(&coin_, 3);
  // A reference to the pool's own list, so the later size checks see growth without fetching it
  // again.
  const auto& objects = Manager().PoolOf(&coin_)->Objects;
  ASSERT_EQ(objects.size(), 3u) << "the copy in use counts toward the size";
  // Warmed copies have already woken although they are handed over switched off, so their waking
  // cost is paid here and not at Create.
  EXPECT_EQ(Marker::awakened, 3);
  // Position 0 is the copy still in use, so the check for sleeping copies starts at 1.
  for (std::size_t i = 1; i < objects.size(); ++i) {
    EXPECT_FALSE(objects[i]->activeInScene());
    EXPECT_FALSE(objects[i]->gameObject()->activeSelf());
    EXPECT_EQ(objects[i]->gameObject()->parent(), managerObject_);
  }
  PoolingManager::Warm(&coin_, 2);
  EXPECT_EQ(objects.size(), 3u) << "a pool large enough is left alone";

  auto second = PoolingManager::Create(&coin_, Vector3{4, 0, 0});
  auto third = PoolingManager::Create(&coin_);
  EXPECT_EQ(second, objects[1]) << "warmed copies go out in creation order";
  EXPECT_EQ(third, objects[2]);
  EXPECT_TRUE(second->gameObject()->activeSelf());
  EXPECT_NEAR(second->gameObject()->transform().position().x, 4, 1e-4);
  EXPECT_EQ(Marker::awakened, 3) << "nothing made while the warmed copies last";
  EXPECT_NE(PoolingManager::Create(&coin_), nullptr);
  EXPECT_EQ(objects.size(), 4u) << "past them the pool grows as before";
  EXPECT_NE(held, nullptr);
}

TEST_F(PoolingManagerTest, WarmingCountsOnlyLiveCopiesAndRefusesNoTemplate) {
  PoolingManager::Warm(&bus_, 2);
  // One of the two copies dies, so the second Warm finds one live copy and makes one more. The
  // size must be 2 and not 3, which means the dead entry does not stay in the list.
  engine::Object::Destroy(Manager().PoolOf(&bus_)->Objects[0]->gameObject());
  StepFrames(1);
  PoolingManager::Warm(&bus_, 2);
  const auto& objects = Manager().PoolOf(&bus_)->Objects;
  ASSERT_EQ(objects.size(), 2u);
  for (const auto& h : objects)
    EXPECT_NE(h->gameObject(), nullptr);
  PoolingManager::Warm(nullptr, 4);
  EXPECT_TRUE(console_.Contains(LogType::Error, "Warm of no template"));
}

TEST_F(PoolingManagerTest, WithoutAManagerEverythingIsNeutral) {
  // Destroyed at once, because no frame is stepped before the manager is looked up.
  engine::Object::DestroyImmediate(managerObject_);
  EXPECT_EQ(PoolingManager::Manager(), nullptr);
  EXPECT_EQ(PoolingManager::Create(&coin_), nullptr);
  EXPECT_FALSE(PoolingManager::GetIsOneInPool(&coin_));
  PoolingManager::_NUKE();
  // The four calls above log one error between them; Warm then adds a second.
  EXPECT_EQ(console_.Count(LogType::Error), 1);
  PoolingManager::Warm(&coin_, 2);
  EXPECT_EQ(console_.Count(LogType::Error), 2);
  EXPECT_EQ(Marker::awakened, 0);
}

}  // namespace

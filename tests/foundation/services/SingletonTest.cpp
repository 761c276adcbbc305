/*
 * Checks the life of a one-per-type service: found or created on first use, set up once, freed of
 * extra copies and not recreated after quitting. A copy reaches set-up by waking, through
 * Instance, or through an explicit Create, and the tests mix these orders. Inactive objects hold
 * waking back, and stepping a frame lets deferred destruction happen before the result is checked.
 */
#include "foundation/services/Singleton.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

// Records what the base class does: how often set-up ran, whether the created flag was already on
// by then, and what Instance returned from inside it.
class Service : public Singleton<Service> {
 public:
  int constructed = 0;
  bool hadCreatedFlagInConstructor = false;
  Service* selfFromConstructor = nullptr;
  bool wasRemovedAsCopy() const { return destroyed; }

 protected:
  void Constructor() override {
    ++constructed;
    hadCreatedFlagInConstructor = created;
    // Calling Instance during set-up must return this same object; were it not yet registered, the
    // call could create a second service or recurse.
    selfFromConstructor = Instance();
  }
};

class OtherService : public Singleton<OtherService> {};

// EnclosingClass supplies the outer part of the object's name, giving "Ads+Banner" instead of just
// "Banner".
struct Ads {
  class Banner : public Singleton<Banner> {
   public:
    using EnclosingClass = Ads;
  };
};

class SingletonTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = &LoadEmptyScene();
  }
  engine::Scene* scene = nullptr;
};

TEST_F(SingletonTest, TwoCopiesInAScene_TheFirstToWakeWinsTheSecondRemovesItself) {
  RegisterScene("two copies", [](engine::Scene& s) {
    s.CreateGameObject("first")->AddComponent<Service>();
    s.CreateGameObject("second")->AddComponent<Service>();
  });
  LoadScene("two copies");
  auto all = Service::FindObjectsOfTypeAll();
  ASSERT_EQ(all.size(), 2u);
  // A handle is taken because the raw pointer would dangle once the frame ends. Until then the
  // copy still turns up in the search, marked as destroyed.
  engine::Handle<engine::GameObject> secondObject = &all[1]->gameObject();
  EXPECT_EQ(Service::Instance(), all[0]);
  EXPECT_EQ(all[0]->constructed, 1);
  EXPECT_EQ(all[0]->gameObject().name(), "Service");
  EXPECT_EQ(all[1]->constructed, 0);
  EXPECT_TRUE(all[1]->wasRemovedAsCopy());
  StepFrames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(Service::FindObjectsOfTypeAll().size(), 1u);
}

TEST_F(SingletonTest, InstanceBeforeAnyCopyWakes_FirstFoundIsReturnedWithoutItsSetUp) {
  engine::GameObject* holder = engine::GameObject::Create("holder");
  // Neither copy can wake: "a" is held back by its inactive parent, "b" by its own inactive state.
  // Instance therefore has to search.
  holder->SetActive(false);
  engine::GameObject* a = engine::GameObject::Create("a", holder);
  auto* first = a->AddComponent<Service>();
  engine::GameObject* b = engine::GameObject::Create("b");
  b->SetActive(false);
  b->AddComponent<Service>();
  engine::Handle<engine::GameObject> bHandle = b;

  Service* got = Service::Instance();
  EXPECT_EQ(got, first);
  EXPECT_EQ(first->constructed, 0);
  EXPECT_TRUE(Service::InstanceExists());
  // Set-up left out by the search is run by hand here.
  got->Create();
  EXPECT_EQ(first->constructed, 1);
  StepFrames(1);
  EXPECT_FALSE(bHandle) << "the other copy's object goes at the end of the frame";

  holder->SetActive(true);  // its own wake no longer sets it up
  EXPECT_EQ(first->constructed, 1);
  EXPECT_EQ(Service::Instance(), first);
}

TEST_F(SingletonTest, InstanceWithNoCopyMakesOneNamedAfterTheType) {
  Service* s = Service::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject().name(), "Service");
  EXPECT_EQ(s->constructed, 1);
  EXPECT_TRUE(s->hadCreatedFlagInConstructor);
  EXPECT_EQ(s->selfFromConstructor, s) << "its own Instance inside set-up is itself";
  EXPECT_EQ(Service::Instance(), s);
  // Further calls to Create are ignored once set-up has run.
  s->Create();
  s->Create();
  EXPECT_EQ(s->constructed, 1);
  // A single root object shows that the Instance call inside set-up created no second service.
  EXPECT_EQ(scene->rootCount(), 1u);
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplacedUnlessQuitting) {
  Service* s = Service::Instance();
  // Losing the instance outside of quitting is not final: the next Instance call builds a fresh
  // one and sets it up again.
  engine::Object::Destroy(&s->gameObject());
  StepFrames(1);
  EXPECT_FALSE(Service::InstanceExists());
  Service* again = Service::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->constructed, 1);

  OtherService* other = OtherService::Instance();
  engine().Quit();  // every quit hook runs, then the scenes come down
  EXPECT_TRUE(Service::Quitting());
  EXPECT_TRUE(OtherService::Quitting());
  (void)other;
  // After quitting Instance gives null, so callers running during shutdown have to expect it.
  EXPECT_EQ(Service::Instance(), nullptr);
  EXPECT_EQ(engine::SceneManager::sceneCount(), 0) << "nothing was created";
}

TEST_F(SingletonTest, EachServiceTypeHasItsOwnState) {
  Service* s = Service::Instance();
  OtherService* o = OtherService::Instance();
  EXPECT_NE(&s->gameObject(), &o->gameObject());
  EXPECT_EQ(o->gameObject().name(), "OtherService");
  EXPECT_EQ(Ads::Banner::Instance()->gameObject().name(), "Ads+Banner");
}

// Removing a copy's whole object would take the instance with it when the
// instance lives on that object or below it; then only the copy goes.
TEST_F(SingletonTest, RemovingACopyNeverTakesTheInstanceWithIt) {
  struct Case {
    const char* what;
    bool copyOnParent;  // else on the instance's own object
  };
  for (const Case c : {Case{"copy on the same object", false}, Case{"copy on a parent", true}}) {
    SCOPED_TRACE(c.what);
    engine::GameObject* top = engine::GameObject::Create("top");
    engine::GameObject* holder = c.copyOnParent ? engine::GameObject::Create("below", top) : top;
    // Added first, so it wakes first and becomes the instance; the component added to the top
    // object next is the copy.
    engine::Handle<Service> instance = holder->AddComponent<Service>();
    engine::Handle<Service> copy = top->AddComponent<Service>();
    StepFrames(1);
    EXPECT_FALSE(copy);
    ASSERT_TRUE(instance);
    EXPECT_EQ(Service::Instance(), instance.Get());
    EXPECT_EQ(instance->constructed, 1);
    // Removes the instance at once, so that the next case starts without one. Otherwise both of
    // its components would count as copies.
    engine::Object::DestroyImmediate(top);
  }
}

TEST_F(SingletonTest, ASearchThatFindsTwoOnOneObjectKeepsTheObject) {
  engine::GameObject* go = engine::GameObject::Create("two on one");
  // Kept inactive so that neither component wakes. The extra one is found and removed by the
  // search in Instance, which must drop only the component, since the object also carries the
  // instance.
  go->SetActive(false);
  engine::Handle<Service> first = go->AddComponent<Service>();
  engine::Handle<Service> second = go->AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), first.Get());
  StepFrames(1);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
}

}  // namespace

// Sibling lists keep their order through many removals: removing an object
// leaves a gap that is closed later, and nothing that reads the list by
// position, by walk or by sibling index may tell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class ObjectListTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    parent = GameObject::Create("parent");
    for (int i = 0; i < 10; ++i)
      GameObject::Create(std::to_string(i), parent);
  }
  std::vector<std::string> ByPosition() const {
    std::vector<std::string> out;
    for (int i = 0; i < parent->transform().childCount(); ++i)
      out.push_back(parent->transform().GetChild(i)->gameObject().name());
    return out;
  }
  // The visit passes over the parent too, which is left out. The sibling index is asked for inside
  // the walk, so an index that counted a removed neighbour's gap would show up as a wrong number
  // after the "@".
  std::vector<std::string> ByWalk() const {
    std::vector<std::string> out;
    parent->Visit([&](GameObject& g) {
      if (&g != parent)
        out.push_back(g.name() + "@" + std::to_string(g.transform().GetSiblingIndex()));
      return true;
    });
    return out;
  }
  // The result of Find is dereferenced unchecked, so the name must belong to a child that is still
  // there.
  void DestroyNamed(const char* name) {
    Object::DestroyImmediate(&parent->transform().Find(name)->gameObject());
  }
  GameObject* parent = nullptr;
};

TEST_F(ObjectListTest, OrderSurvivesRemovalsFromAnywhere) {
  for (const char* name : {"0", "3", "9", "4"})  // the front, the middle, the back
    DestroyNamed(name);
  EXPECT_EQ(ByWalk(), (std::vector<std::string>{"1@0", "2@1", "5@2", "6@3", "7@4", "8@5"}))
      << "read during a walk, where the gaps stay open";
  EXPECT_EQ(ByPosition(), (std::vector<std::string>{"1", "2", "5", "6", "7", "8"}));

  // From 1 2 5 6 7 8, removing "6" and moving "8" to the front gives 8 1 2 5 7. The new child goes
  // to the end, and unparenting "1" leaves 8 2 5 7 new.
  DestroyNamed("6");
  parent->transform().Find("8")->SetSiblingIndex(0);
  GameObject::Create("new", parent);
  parent->transform().Find("1")->SetParent(nullptr);
  EXPECT_EQ(ByPosition(), (std::vector<std::string>{"8", "2", "5", "7", "new"}));
  EXPECT_EQ(parent->childCount(), 5u);
  EXPECT_EQ(parent->childAt(4)->name(), "new");
  EXPECT_EQ(parent->childAt(5), nullptr);
}

TEST_F(ObjectListTest, ARootSceneEmptiedOneByOneKeepsItsOrder) {
  Scene& scene = *SceneManager::GetActiveScene();
  Object::DestroyImmediate(parent);
  std::vector<Handle<GameObject>> roots;
  for (int i = 0; i < 100; ++i)
    roots.emplace_back(GameObject::Create("r" + std::to_string(i)));
  // The steps 0, 3, ... 99 mark 34 of the 100 roots, which leaves the 66 expected below. Destroy
  // is deferred, so the frame has to be stepped before the roots are counted.
  for (int i = 0; i < 100; i += 3)
    Object::Destroy(roots[static_cast<std::size_t>(i)].Get());
  StepFrames(1);
  const std::vector<GameObject*> left = scene.GetRootGameObjects();
  ASSERT_EQ(left.size(), scene.rootCount());
  ASSERT_EQ(left.size(), 66u);
  for (std::size_t i = 0; i < left.size(); ++i) {
    // Two survivors follow each removed root, so i / 2 picks the group of three and i % 2 the
    // place in it: 0 gives r1, 1 gives r2, 2 gives r4 and 65 gives r98.
    const int n = static_cast<int>(i / 2 * 3 + i % 2 + 1);
    EXPECT_EQ(left[i]->name(), "r" + std::to_string(n));
    EXPECT_EQ(left[i]->transform().GetSiblingIndex(), static_cast<int>(i));
  }
}

class Host : public Component {};

Routine Forever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

// Stopping one host's routines leaves everyone else's running and reachable by
// handle, across the list closing up behind the stopped ones.
TEST_F(ObjectListTest, StoppingOneHostsRoutinesLeavesTheOthersRunning) {
  std::vector<Handle<Host>> hosts;
  std::vector<RoutineHandle> handles;
  int ticks = 0;
  for (int h = 0; h < 4; ++h) {
    hosts.emplace_back(GameObject::Create("host")->AddComponent<Host>());
    for (int r = 0; r < 5; ++r)
      handles.push_back(hosts.back()->StartCoroutine(Forever(&ticks)));
  }
  // One host goes by destruction and one by an explicit stop, each taking five of the twenty
  // routines with it.
  Object::DestroyImmediate(&hosts[0]->gameObject());
  hosts[2]->StopAllCoroutines();
  EXPECT_EQ(engine().routines().RunningCount(), 10u);
  for (std::size_t i = 0; i < handles.size(); ++i) {
    // Handles were stored five to a host in host order, so 0 to 4 belong to host 0, 5 to 9 to host
    // 1, and so on.
    const std::size_t host = i / 5;
    EXPECT_EQ(handles[i].IsRunning(), host == 1 || host == 3) << i;
  }
  // Handle 5 is the first routine of host 1. The count is reset because starting the routines
  // already ticked twenty times; one frame then adds one tick for each of the nine left.
  hosts[1]->StopCoroutine(handles[5]);
  ticks = 0;
  StepFrames(1);
  EXPECT_EQ(ticks, 9);
  EXPECT_EQ(engine().routines().RunningCount(), 9u);
}

}  // namespace
}  // namespace engine

#include "platform/core/FrameLists.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Writes itself to the frame's log on Update and on LateUpdate.
class Stepper : public Component {
 public:
  Stepper(std::vector<const Component*>* updates, std::vector<const Component*>* lates)
      : updates_(updates), lates_(lates) {}

 protected:
  void Update() override { updates_->push_back(this); }
  void LateUpdate() override { lates_->push_back(this); }

 private:
  std::vector<const Component*>* updates_;
  std::vector<const Component*>* lates_;
};

// Has no per-frame hook: never stepped, yet started like any other.
class Still : public Component {};

class FrameListsTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }

  Stepper* AddStepper(GameObject& go) { return go.AddComponent<Stepper>(&updates, &lates); }

  // What a walk of the scenes gives: every stepper that may update, in scene order.
  static std::vector<const Component*> WalkOrder() {
    std::vector<const Component*> out;
    for (Stepper* s : Object::FindObjectsOfType<Stepper>())
      if (s->isActiveAndEnabled())
        out.push_back(s);
    return out;
  }

  std::vector<const Component*> updates;
  std::vector<const Component*> lates;
};

// Every change the tree knows, made at random between frames: each frame steps the
// components in exactly the order a walk of the scenes gives at its start.
class FrameListsChangeTest : public FrameListsTest, public ::testing::WithParamInterface<int> {};

TEST_P(FrameListsChangeTest, EveryFrameStepsInTheOrderOfAWalk) {
  std::mt19937 rng(static_cast<unsigned>(GetParam()));
  const auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  std::vector<Handle<GameObject>> objects;
  std::vector<Handle<Component>> components;
  for (int i = 0; i < 12; ++i) {
    GameObject* go = GameObject::Create("o");
    objects.emplace_back(go);
    components.emplace_back(AddStepper(*go));
  }
  Scene* second = nullptr;
  std::size_t stepped = 0;
  for (int frame = 0; frame < 300; ++frame) {
    // The gone are no longer picked.
    std::erase_if(objects, [](const Handle<GameObject>& h) { return h.Get() == nullptr; });
    std::erase_if(components, [](const Handle<Component>& h) { return h.Get() == nullptr; });
    if (objects.empty())
      objects.emplace_back(GameObject::Create("root"));
    if (components.empty())
      components.emplace_back(AddStepper(*objects.front().Get()));
    for (int change = 0; change < 3; ++change) {
      GameObject* go = objects[pick(objects.size())].Get();
      Component* c = components[pick(components.size())].Get();
      switch (pick(11)) {
        case 0:
        case 1: {
          GameObject* made = GameObject::Create(go != nullptr && pick(2) == 0 ? "child" : "root",
                                                go != nullptr && pick(2) == 0 ? go : nullptr);
          objects.emplace_back(made);
          components.emplace_back(AddStepper(*made));
          break;
        }
        case 2:
          if (go != nullptr)
            components.emplace_back(pick(3) == 0
                                        ? static_cast<Component*>(go->AddComponent<Still>())
                                        : AddStepper(*go));
          break;
        case 3:
          if (go != nullptr)
            go->SetActive(!go->activeSelf());
          break;
        case 4:
          if (c != nullptr)
            c->SetEnabled(!c->enabled());
          break;
        case 5:
          if (GameObject* other = objects[pick(objects.size())].Get(); go != nullptr)
            go->transform().SetParent(other != nullptr && pick(4) != 0 ? &other->transform()
                                                                       : nullptr);
          break;
        case 6:
          if (go != nullptr)
            go->transform().SetSiblingIndex(static_cast<int>(pick(4)));
          break;
        case 7:
          Object::Destroy(go);
          break;
        case 8:
          Object::DestroyImmediate(c);
          break;
        case 9:
          if (second == nullptr) {
            RegisterScene("second", [&](Scene& s) {
              GameObject* made = s.CreateGameObject("in second");
              objects.emplace_back(made);
              components.emplace_back(AddStepper(*made));
            });
            LoadScene("second", LoadSceneMode::Additive);
            second = SceneManager::GetSceneByName("second");
          }
          break;
        case 10:
          if (go != nullptr && go->parent() == nullptr && !go->scene().isPersistent() &&
              pick(4) == 0)
            Object::DontDestroyOnLoad(go);
          break;
      }
    }
    const std::vector<const Component*> expected = WalkOrder();
    updates.clear();
    lates.clear();
    StepFrames(1);
    ASSERT_EQ(updates, expected) << "frame " << frame;
    ASSERT_EQ(lates, expected) << "frame " << frame;
    stepped += expected.size();
  }
  // The changes keep a crowd to step, not an empty scene.
  EXPECT_GT(stepped, 3000u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FrameListsChangeTest, ::testing::Values(1, 2, 3, 4));

// Changes made inside a frame leave that frame's lists as the frame took them: what
// goes is skipped, what comes (or comes back) steps from the next frame on.
class Changer : public Component {
 public:
  std::function<void()> onUpdate;

 protected:
  void Update() override {
    if (onUpdate)
      std::exchange(onUpdate, nullptr)();
  }
};

TEST_F(FrameListsTest, ChangesInsideAFrameTakeEffectFromTheNextFrame) {
  Changer* changer = GameObject::Create("changer")->AddComponent<Changer>();
  GameObject* doomed = GameObject::Create("doomed");
  Stepper* doomedStepper = AddStepper(*doomed);
  GameObject* sleeper = GameObject::Create("sleeper");
  Stepper* sleeperStepper = AddStepper(*sleeper);
  StepFrames(1);
  sleeper->SetActive(false);
  StepFrames(1);

  GameObject* made = nullptr;
  changer->onUpdate = [&] {
    Object::DestroyImmediate(doomedStepper);
    sleeper->SetActive(true);
    made = GameObject::Create("made");
    AddStepper(*made);
  };
  updates.clear();
  StepFrames(1);
  EXPECT_TRUE(updates.empty()) << "the destroyed one is skipped; the woken and the new wait";

  updates.clear();
  StepFrames(1);
  EXPECT_EQ(updates,
            (std::vector<const Component*>{sleeperStepper, made->GetComponent<Stepper>()}));
}

TEST_F(FrameListsTest, AComponentWithoutFrameHooksStartsButIsNeverStepped) {
  GameObject* go = GameObject::Create("o");
  Still* still = go->AddComponent<Still>();
  const std::uint64_t walks = FrameLists::Walks();
  StepFrames(3);
  EXPECT_TRUE(still->HasStarted());
  // Three frames of an unchanged tree walk it once, at the first of them.
  EXPECT_EQ(FrameLists::Walks() - walks, 1u);
}

}  // namespace
}  // namespace engine

/*
 * Runs the scene helpers against a small live hierarchy: listing and changing children, frame time
 * by mode, cached component look-up, tweens and template copies. The fixture builds a root with
 * three children, of which B is inactive, A has a child of its own, and A and B carry a marker
 * component. Results that depend on time or deferred destruction are read only after stepping
 * frames.
 */
#include "foundation/extensions/TransformExtension.h"

#include <gtest/gtest.h>

#include "foundation/pooling/ObjectTemplate.h"
#include "foundation/utility/Generic.h"
#include "foundation/utility/TWUtility.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/ui/Tween.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ConsoleCapture;
using engine::GameObject;
using engine::LogType;
using engine::Vector3;
using Extensions::Transforms::TransformExtension;
using TWUtils::Generic;

class Tagged : public engine::Component {};

class GenericSceneTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene_ = &LoadEmptyScene();
    root_ = scene_->CreateGameObject("root");
    for (const char* name : {"A", "B", "C"})
      children_.push_back(GameObject::Create(name, root_));
    GameObject::Create("grandchild", children_[0]);
    children_[1]->SetActive(false);
    children_[0]->AddComponent<Tagged>();
    children_[1]->AddComponent<Tagged>();
  }
  engine::Scene* scene_ = nullptr;
  GameObject* root_ = nullptr;
  std::vector<GameObject*> children_;
};

// Children come back from last to first, an order that suits callers who remove entries while
// walking the list. With the flag set, B drops out, turning "CBA" into "CA".
TEST_F(GenericSceneTest, AllChildrenListsLastFirstAndTheFlagKeepsActiveOnes) {
  auto names = [](const std::vector<engine::Transform*>& list) {
    std::string out;
    for (auto* t : list)
      out += t->gameObject().name();
    return out;
  };
  EXPECT_EQ(names(TransformExtension::AllChildren(root_->transform(), false)), "CBA");
  EXPECT_EQ(names(TransformExtension::AllChildren(root_->transform(), true)), "CA");
  EXPECT_EQ(TransformExtension::AllChildrenOfType<Tagged>(root_->transform(), false).size(), 2u);
  const auto active = TransformExtension::AllChildrenOfType<Tagged>(root_->transform(), true);
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(&active[0]->gameObject(), children_[0]);
}

TEST_F(GenericSceneTest, SetLayerAndDestroyChildrenTouchDirectChildrenOnly) {
  Generic::SetLayer(&root_->transform(), 9);
  EXPECT_EQ(root_->layer(), 0);
  EXPECT_EQ(children_[2]->layer(), 9);
  // Layer 9 stops at the direct children: neither the root nor the grandchild under A is changed.
  EXPECT_EQ(children_[0]->transform().GetChild(0)->gameObject().layer(), 0);
  Generic::DestroyChildren(&root_->transform());
  // The children are destroyed at the end of the frame, so the count reaches 0 only after this
  // step.
  StepFrames(1);
  EXPECT_EQ(root_->childCount(), 0u);
  ConsoleCapture console;
  Generic::DestroyChildren(nullptr);
  EXPECT_TRUE(console.Contains(LogType::Warning, "TWUtils:/ DestroyChildren [transform == null]"));
}

TEST_F(GenericSceneTest, FrameTimeByUpdateModeAndCachedLookUp) {
  // Half speed separates the modes: a 0.1 s frame is 0.05 s of game time for mode 0, while mode 2
  // gives the full 0.1 s. Mode 7 gives the same as mode 2.
  engine::Time::SetTimeScale(0.5f);
  StepFrames(1, 0.1f);
  EXPECT_FLOAT_EQ(Generic::GetDT(0), 0.05f);
  EXPECT_FLOAT_EQ(Generic::GetDT(1), Generic::kFixedDeltaTime);
  EXPECT_FLOAT_EQ(Generic::GetDT(2), 0.1f);
  EXPECT_FLOAT_EQ(Generic::GetDT(7), 0.1f);
  Tagged* owner = children_[0]->GetComponent<Tagged>();
  Tagged* field = nullptr;
  // The null field is filled through the reference with the component that was found, so the
  // caller keeps it for later calls.
  EXPECT_EQ(Generic::GetComponentOfType(*owner, field), owner);
  EXPECT_EQ(field, owner);
}

TEST_F(GenericSceneTest, TweensEaseInOutOnGameTimeAndReplaceEachOther) {
  GameObject* panel = children_[2];
  TWUtility::TweenPositionEaseInOut(panel, 1.0f, Vector3{10, 0, 0});
  TWUtility::TweenScaleEaseInOut(panel, 0.5f, Vector3{2, 2, 2});
  EXPECT_EQ(engine::ui::Tween::RunningCount(), 2);
  engine::Time::SetTimeScale(0.0f);
  StepFrames(30, 1.0f / 60.0f);
  EXPECT_EQ(panel->transform().localPosition().x, 0.0f) << "held while the game is frozen";
  engine::Time::SetTimeScale(2.0f);
  // Fifteen frames at double speed are 15 / 60 * 2 = 0.5 s of game time. That is half of the
  // one-second move, where the easing curve passes through 5 of 10, and all of the half-second
  // scaling.
  StepFrames(15, 1.0f / 60.0f);
  EXPECT_NEAR(panel->transform().localPosition().x, 5.0f, 0.05f) << "half way, eased";
  EXPECT_EQ(panel->transform().localScale(), (Vector3{2, 2, 2}));
  engine::Time::SetTimeScale(1.0f);
  TWUtility::TweenPositionEaseInOut(panel, 0.5f, Vector3{0, 4, 0});
  // The scale tween has ended; the half-way position tween gave way to the new one.
  EXPECT_EQ(engine::ui::Tween::RunningCount(), 1) << "replaced, not stacked";
  // Forty frames outlast the 0.5 s tween, which needs 30. It starts from the half-way position, so
  // x has to travel back to 0 while y rises to 4.
  StepFrames(40);
  EXPECT_NEAR(panel->transform().localPosition().x, 0.0f, 1e-4);
  EXPECT_NEAR(panel->transform().localPosition().y, 4.0f, 1e-4);
  // A duration of 0 sets the target at once, without a frame being stepped.
  TWUtility::TweenScaleEaseInOut(panel, 0.0f, Vector3{3, 3, 3});
  EXPECT_EQ(panel->transform().localScale(), (Vector3{3, 3, 3}));
  // A null object must be tolerated; the test passes simply by getting past this call.
  TWUtility::TweenScaleEaseInOut(nullptr, 1.0f, Vector3{});
}

TEST_F(GenericSceneTest, InstantiateCopiesTheTemplate) {
  // The last argument makes the copy start inactive, and the callback adds the components that
  // every copy should have.
  ObjectTemplate prefab(
      "Shadow", [](GameObject& g) { g.AddComponent<Tagged>(); }, false);
  prefab.position = Vector3{0, 1, 0};
  GameObject* copy = TWUtility::Instantiate(&prefab);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Shadow");
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_NE(copy->GetComponent<Tagged>(), nullptr);
  EXPECT_EQ(copy->transform().position(), (Vector3{0, 1, 0}));
  ConsoleCapture console;
  EXPECT_EQ(TWUtility::Instantiate(nullptr), nullptr);
  EXPECT_EQ(console.Count(LogType::Error), 1);
}

}  // namespace

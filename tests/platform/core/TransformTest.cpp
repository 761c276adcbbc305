/*
 * Checks transforms on a small hierarchy whose parent is moved, turned and scaled, so that a wrong
 * order of these steps gives a wrong number. The tests set values in local or world space and read
 * them back in the other. Sibling order, lookup by path and refused changes to the hierarchy are
 * covered as well.
 */
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorExpect.h"

namespace engine {
namespace {

using engine::testing::ExpectNear;

class TransformTest : public testing::EngineFixture {
 protected:
  // The child's local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and
  // moved by the parent's position to (12, 0, 0).
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    child = GameObject::Create("child", parent);
    child->transform().SetLocalPosition({0, 0, 1});
  }
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
};

TEST_F(TransformTest, WorldPlacementGoesThroughTheParents) {
  // Forward of a parent turned East, at twice the scale.
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().eulerAngles(), {0, 90, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  ExpectNear(child->transform().forward(), {1, 0, 0});
  ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

  // Going back, the offset from the parent is (0, 0, -4); undoing the turn gives (4, 0, 0) and
  // undoing the scale (2, 0, 0).
  child->transform().SetPosition({10, 0, -4});
  ExpectNear(child->transform().localPosition(), {2, 0, 0});
  child->transform().SetEulerAngles({0, 0, 0});
  // Facing 0 in the world under a parent at 90 takes a local turn of -90, which reads back as 270.
  ExpectNear(child->transform().localEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementUnlessToldOtherwise) {
  GameObject* other = GameObject::Create("other");
  other->transform().SetLocalPosition({0, 5, 0});
  other->transform().SetLocalEulerAngles({0, 180, 0});

  child->transform().SetParent(&other->transform());
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().eulerAngles(), {0, 90, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  // The offset from the new parent is (12, -5, 0), and its half turn flips x and z, giving (-12,
  // -5, 0).
  ExpectNear(child->transform().localPosition(), {-12, -5, 0});

  // With false the local values stay as they are, so the same numbers now count as the world
  // position.
  child->transform().SetParent(nullptr, false);
  ExpectNear(child->transform().position(), {-12, -5, 0});  // local values kept
  EXPECT_EQ(child->transform().parent(), nullptr);
  EXPECT_EQ(parent->transform().childCount(), 0);
  EXPECT_EQ(child->scene().rootCount(), 3u);
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused) {
  ConsoleCapture capture;
  // Either call would close a loop in the hierarchy, and following parents upwards would then
  // never reach a root. Both are refused with an error and leave the links as they were.
  parent->transform().SetParent(&child->transform());
  parent->transform().SetParent(&parent->transform());
  EXPECT_EQ(capture.Count(LogType::Error), 2);
  EXPECT_EQ(child->transform().parent(), &parent->transform());
  EXPECT_EQ(parent->transform().parent(), nullptr);
}

TEST_F(TransformTest, FindSiblingsAndChildren) {
  GameObject* b = GameObject::Create("b", parent);
  GameObject::Create("leaf", b);
  // A slash in the name steps down one level; a path that leads nowhere gives null.
  EXPECT_EQ(parent->transform().Find("b/leaf")->gameObject().name(), "leaf");
  EXPECT_EQ(parent->transform().Find("b/none"), nullptr);
  EXPECT_EQ(parent->transform().Find("child"), &child->transform());

  b->transform().SetAsFirstSibling();
  EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
  EXPECT_EQ(child->transform().GetSiblingIndex(), 1);
  // There are two children, so 99 is brought down to the last index, 1.
  b->transform().SetSiblingIndex(99);  // clamped
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);

  ConsoleCapture capture;
  // An index past the end gives null and also logs an error.
  EXPECT_EQ(parent->transform().GetChild(5), nullptr);
  EXPECT_EQ(capture.Count(LogType::Error), 1);
  EXPECT_TRUE(b->transform().IsChildOf(parent->transform()));
  EXPECT_FALSE(parent->transform().IsChildOf(b->transform()));
}

TEST_F(TransformTest, TranslateAndRotateInEitherSpace) {
  child->transform().SetParent(nullptr);
  child->transform().SetPosition({0, 0, 0});
  child->transform().SetEulerAngles({0, 90, 0});
  // Translate works along the object's own axes unless told otherwise: after a 90 degree turn its
  // forward is world +x. The World call below adds the same vector unturned.
  child->transform().Translate({0, 0, 1});
  ExpectNear(child->transform().position(), {1, 0, 0});
  child->transform().Translate({0, 0, 1}, Space::World);
  ExpectNear(child->transform().position(), {1, 0, 1});
  child->transform().Rotate({0, 90, 0});
  ExpectNear(child->transform().eulerAngles(), {0, 180, 0});
  // LookAt takes a world point, not a direction: from (1, 0, 1) to (1, 0, 5) is straight along +z.
  child->transform().LookAt({1, 0, 5});
  ExpectNear(child->transform().forward(), {0, 0, 1});
}

}  // namespace
}  // namespace engine

/*
 * Checks the static query that tells whether a point lies in a no-jump zone. Zones enter a shared
 * registry when they start, one frame after creation, and leave it when destroyed. Tests therefore
 * step a frame between changing the scene and asking.
 */
#include "run/player/NoJumpZone.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;

class NoJumpZoneTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
  NoJumpZone* Zone(Vector3 at, float radius) {
    auto* zone = engine::GameObject::Create("zone")->AddComponent<NoJumpZone>();
    zone->transform().SetPosition(at);
    zone->Radius = radius;
    return zone;
  }
};

TEST_F(NoJumpZoneTest, APointStrictlyInsideAnActiveZoneIsInIt) {
  NoJumpZone* near = Zone({0, 0, 10}, 2.0f);
  Zone({0, 0, 50}, 1.0f);
  EXPECT_FALSE(NoJumpZone::IsInNoJumpZone({0, 0, 10})) << "zones join at start";
  StepFrames(1);
  EXPECT_TRUE(NoJumpZone::IsInNoJumpZone({0, 1.9f, 10}));
  // The distance to the second zone's centre is sqrt(0.5), about 0.71, within its radius of 1.
  EXPECT_TRUE(NoJumpZone::IsInNoJumpZone({0.5f, 0, 50.5f}));
  EXPECT_FALSE(NoJumpZone::IsInNoJumpZone({0, 2.0f, 10})) << "the surface is outside";
  EXPECT_FALSE(NoJumpZone::IsInNoJumpZone({0, 0, 30}));
  // Takes effect without a frame in between, unlike joining the registry.
  near->gameObject().SetActive(false);
  EXPECT_FALSE(NoJumpZone::IsInNoJumpZone({0, 0, 10})) << "an inactive zone never blocks";
}

TEST_F(NoJumpZoneTest, ADestroyedZoneLeavesTheRegistry) {
  NoJumpZone* zone = Zone({0, 0, 0}, 1.0f);
  StepFrames(1);
  ASSERT_EQ(NoJumpZone::RegisteredCount(), 1);
  engine::Object::Destroy(&zone->gameObject());
  StepFrames(1);
  EXPECT_EQ(NoJumpZone::RegisteredCount(), 0);
  EXPECT_FALSE(NoJumpZone::IsInNoJumpZone({0, 0, 0}));
  // A scene unloaded under its zones takes them all.
  Zone({0, 0, 0}, 1.0f);
  StepFrames(1);
  // No zone is destroyed by hand here; the unloading alone must empty the registry.
  LoadEmptyScene();
  StepFrames(1);
  EXPECT_FALSE(NoJumpZone::IsInNoJumpZone({0, 0, 0}));
}

}  // namespace

// Every shipped obstacle template, pooled and placed on the car's cell as the run places
// it, then driven into: the crash reads the obstacle's own root (the collider's parent),
// so its death clip, hit sound and name are the template's and never the pool's.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/pooling/PoolingManager.h"
#include "platform/assets/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "run/track/KDObstacle.h"
#include "run/track/ObstacleOverride.h"
#include "run/track/TrackComponents.h"
#include "run/track/TrackTemplates.h"
#include "tests/run/player/ContactFixture.h"

namespace {

using engine::Vector3;
using runtest::CollisionFixture;

class ObstacleTemplateCrashTest : public CollisionFixture,
                                  public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    CollisionFixture::SetUp();
    // The car came from the fixture's bare templates; the obstacles are the shipped ones.
    engine::Resources::SetRoot(std::string());
    RegisterTrackComponents();
    engine::GameObject::Create("Pooling")->AddComponent<PoolingManager>();
  }
};

TEST_P(ObstacleTemplateCrashTest, ACrashReadsTheObstaclesOwnRoot) {
  const std::string field = GetParam();
  const engine::ObjectTemplate* prefab = LoadTrackTemplate("Obstacles/" + field);
  ASSERT_NE(prefab, nullptr);
  PoolingManager::Handle pooled = PoolingManager::Create(prefab);
  ASSERT_NE(pooled, nullptr);
  engine::GameObject* root = pooled->gameObject();
  ASSERT_NE(root->transform().parent(), nullptr) << "pooled objects live under the pool";

  // Its front face 0.3 ahead of the stretch the car covers, in the car's lane.
  float front = 1e9f;
  for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>(true))
    front = std::min(front, c->bounds().min().z - root->transform().position().z);
  KDObstacleDefinition record;
  record.PositionNodes = {{0, 0, 11.3f - front - Cell().CellPosition.z}};
  auto obstacle = std::make_unique<KDObstacle>(pooled, record, GameData::PlayerCurrentCell.lock());
  root->SetActive(true);
  const ObstacleOverride* own = root->GetComponent<ObstacleOverride>();
  Cell().m_ObstacleList.push_back(std::move(obstacle));

  player->previousPlayerPos = {0, 0, 10};
  player->CalculateForwardCollisionForPosition({0, 0, 11});

  if (own != nullptr) {
    // Everything with a crash clip of its own crashes a car that drives into it.
    ASSERT_TRUE(Dead()) << field;
    EXPECT_EQ(player->deathAnim, own->DefaultAnimationToPlay) << field;
    EXPECT_EQ(player->obsHitSound, own->DefaultHitSoundToPlay) << field;
  }
  if (Dead()) {
    EXPECT_EQ(player->lastCrashCause, root->name()) << field;
  }
  // Whatever the car met ahead (a crash, a spring, a pipe, a ramp), it is a part of this
  // obstacle directly under its root.
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(Vector3(0, 0.1f, 0), Vector3::forward(), hit, 100.0f,
                               player->m_ForwardCollisionMask)) {
    EXPECT_EQ(hit.transform()->parent(), &root->transform())
        << field << ": " << hit.gameObject()->name();
  }
}

std::vector<const char*> ObstacleFields() {
  std::vector<const char*> out;
  for (const auto& f : VellDashObstacles::kFields)
    out.push_back(f.name);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Templates, ObstacleTemplateCrashTest,
                         ::testing::ValuesIn(ObstacleFields()),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace

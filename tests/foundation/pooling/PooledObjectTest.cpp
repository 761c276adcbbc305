/*
 * Checks the component that remembers its own game object, its transform and the renderers below
 * it. The lookups happen when the component wakes, so the tests add it to an inactive object,
 * arrange the state they need and only then activate the object.
 */
#include "foundation/pooling/PooledObject.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;

class PooledObjectTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
};

TEST_F(PooledObjectTest, OnWakingItCachesItselfAndFindsTheRenderersThatShow) {
  GameObject* car = GameObject::Create("Car");
  // Switched off first, so that the component added later stays asleep and its empty state can be
  // seen.
  car->SetActive(false);
  auto* body = car->AddComponent<MeshRenderer>();
  GameObject* wheel = GameObject::Create("Wheel", car);
  auto* wheelRenderer = wheel->AddComponent<MeshRenderer>();
  auto* hubRenderer = GameObject::Create("Hub", wheel)->AddComponent<MeshRenderer>();
  GameObject* spare = GameObject::Create("Spare", car);
  spare->AddComponent<MeshRenderer>();
  // Spare is itself inactive, so its renderer is left out: four exist and three are found.
  spare->SetActive(false);

  auto* pooled = car->AddComponent<PooledObject>();
  EXPECT_TRUE(pooled->Renderers.empty());  // asleep until its object is active
  car->SetActive(true);

  EXPECT_EQ(pooled->gameObjCached.Get(), car);
  EXPECT_EQ(pooled->transformCached, &car->transform());
  ASSERT_EQ(pooled->Renderers.size(), 3u);
  // The order runs from parent to child: car, wheel, hub.
  EXPECT_EQ(pooled->Renderers[0].Get(), body);
  EXPECT_EQ(pooled->Renderers[1].Get(), wheelRenderer);
  EXPECT_EQ(pooled->Renderers[2].Get(), hubRenderer);
  EXPECT_FALSE(pooled->Active);
  EXPECT_FALSE(pooled->DisableRenderers);
  EXPECT_EQ(pooled->prefab, nullptr);
}

TEST_F(PooledObjectTest, ACacheSetBeforeWakingIsKept) {
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  GameObject* car = GameObject::Create("Car");
  car->SetActive(false);
  auto* pooled = car->AddComponent<PooledObject>();
  // A transform set beforehand also keeps the object cache from being filled: gameObjCached is
  // still empty after waking. Anyone who presets one of the two has to preset the other.
  pooled->transformCached = &elsewhere->transform();
  car->SetActive(true);
  EXPECT_EQ(pooled->transformCached, &elsewhere->transform());
  EXPECT_FALSE(pooled->gameObjCached);
}

}  // namespace

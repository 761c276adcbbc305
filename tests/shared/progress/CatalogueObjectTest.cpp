#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "shared/progress/CharacterData.h"
#include "shared/progress/WingsData.h"
#include "tests/support/EngineFixture.h"

namespace {

using CatalogueObjectTest = engine::testing::EngineFixture;

// A car and a wing set showing their scene objects; an entry without one, or whose
// object has gone, is left alone.
TEST_F(CatalogueObjectTest, EntriesShowAndHideTheirSceneObjects) {
  LoadEmptyScene();
  engine::GameObject* car = engine::GameObject::Create("Fury");
  engine::GameObject* wings = engine::GameObject::Create("Flux");
  CharacterData::Corvette->SceneObject = car;
  WingsData::Wings4->SceneObject = wings;

  CharacterData::Corvette->DeactivateObject();
  WingsData::Wings4->DeactivateObject();
  EXPECT_FALSE(car->activeSelf());
  EXPECT_FALSE(wings->activeSelf());
  CharacterData::Corvette->ActivateObject();
  WingsData::Wings4->ActivateObject();
  EXPECT_TRUE(car->activeSelf());
  EXPECT_TRUE(wings->activeSelf());

  CharacterData::Belair->ActivateObject();
  WingsData::Wings1->DeactivateObject();
  engine::Object::DestroyImmediate(car);
  CharacterData::Corvette->DeactivateObject();
  EXPECT_EQ(CharacterData::Corvette->SceneObject.Get(), nullptr);
}

}  // namespace

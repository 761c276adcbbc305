// The garage's swatches are the colours of the cars and wing sets they stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "menus/MenuShowcase.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/templates/TemplateStore.h"
#include "run/player/KVRCharaceBikeManager.h"
#include "tests/support/EngineFixture.h"

namespace {

// Straight-line distance in RGB with alpha left out. Black to white is about 1.73, so the limits
// of 0.25 and 0.1 used below are fairly tight.
float Distance(engine::Color a, engine::Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                   (a.b - b.b) * (a.b - b.b));
}

// Gives the first object with that name, or null. The null check inside the visitor keeps a later
// match from replacing the first.
engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
  engine::GameObject* found = nullptr;
  root.Visit([&](engine::GameObject& g) {
    if (found == nullptr && g.name() == name)
      found = &g;
    return found == nullptr;
  });
  return found;
}

class GarageSwatchTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }

  // A missing template is recorded as a failure and gives null, since gtest's fatal ASSERT can't
  // be used in a function that returns a value. Callers must assert on the result.
  static engine::GameObject* Make(const char* path) {
    const engine::ObjectTemplate* t = engine::TemplateStore::Load(path);
    EXPECT_NE(t, nullptr) << path;
    return t != nullptr ? t->Instantiate({}, {}) : nullptr;
  }
};

TEST_F(GarageSwatchTest, EachSwatchIsTheColourOfItsCarOrWingSet) {
  // `id` counts along the path table, so the table's order must match the ids the colour functions
  // take.
  int id = 0;
  for (const char* path : KVRBikeCharacterPrefabPaths::kCharacters) {
    engine::GameObject* car = Make(path);
    ASSERT_NE(car, nullptr);
    engine::GameObject* body = Find(*car, "Body");
    ASSERT_NE(body, nullptr) << path;
    const auto* renderer = body->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr) << path;
    // A dark car's swatch is lifted a little, so it stays in view on the panel.
    EXPECT_LT(Distance(CarSpriteColour(id), renderer->sharedMaterial()->color()), 0.25f) << path;
    ++id;
  }
  // Wing sets have ids of their own from 0. Their renderer sits on the root, not on a "Body"
  // child.
  id = 0;
  for (const char* path : KVRBikeCharacterPrefabPaths::kBikes) {
    engine::GameObject* wings = Make(path);
    ASSERT_NE(wings, nullptr);
    const auto* renderer = wings->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << path;
    EXPECT_LT(Distance(BikeSpriteColour(id), renderer->sharedMaterial()->color()), 0.1f) << path;
    ++id;
  }
}

}  // namespace

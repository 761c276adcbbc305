/*
 * Checks the sprite and text components of two toolkits, the 2D ones and those in the ui
 * namespace, when they share an object. Lookups by type must return the component of the right
 * toolkit, and a change to one must not show in the other. The remaining tests cover the ranges
 * held by clipped and filled sprites. No frames are stepped, since each setter is read back at
 * once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/Sprite2D.h"
#include "platform/ui/TextMesh2D.h"
#include "platform/ui/WidgetLabel.h"
#include "platform/ui/WidgetSprite.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class SpriteWidgetsTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
};

TEST_F(SpriteWidgetsTest, AClippedSpriteShowsAllOfItselfUntilClipped) {
  auto* bar = GameObject::Create("Bar")->AddComponent<ClippedSprite2D>();
  EXPECT_EQ(bar->clipRect(), (Rect{0, 0, 1, 1}));
  // The rectangle is in fractions of the sprite, so a width of 0.2 keeps a fifth of it.
  bar->SetClipRect(Rect{0, 0, 0.2f, 1});
  EXPECT_EQ(bar->clipRect(), (Rect{0, 0, 0.2f, 1}));
  // Found as the sprite it also is.
  EXPECT_EQ(bar->GetComponent<Sprite2D>(), bar);
}

TEST_F(SpriteWidgetsTest, EachToolkitFindsOnlyItsOwnSprites) {
  GameObject* object = GameObject::Create("Both");
  auto* atlas = object->AddComponent<ui::FilledSprite>();
  auto* clipped = object->AddComponent<ClippedSprite2D>();
  // The ui sprite was added first, so a lookup that took it for a Sprite2D would return it here.
  EXPECT_EQ(object->GetComponent<Sprite2D>(), clipped);
  EXPECT_EQ(object->GetComponent<ui::Sprite>(), atlas);
  // Their shared state is per sprite.
  atlas->SetSprite("atlas");
  // Each sprite gets a different change and is then checked for the other's, which shows a leak in
  // either direction.
  clipped->SetColor(Color::Black());
  EXPECT_EQ(clipped->spriteName(), "");
  EXPECT_EQ(atlas->color(), Color::White());
}

TEST_F(SpriteWidgetsTest, EachToolkitFindsOnlyItsOwnTexts) {
  GameObject* object = GameObject::Create("Both");
  auto* label = object->AddComponent<ui::Label>();
  auto* mesh = object->AddComponent<TextMesh2D>();
  EXPECT_EQ(object->GetComponent<TextMesh2D>(), mesh);
  EXPECT_EQ(object->GetComponent<ui::Label>(), label);
  label->SetText("score");
  EXPECT_EQ(mesh->text(), "");
}

TEST_F(SpriteWidgetsTest, AFilledSpriteHoldsItsFillBetweenEmptyAndFull) {
  auto* bar = GameObject::Create("Bar")->AddComponent<ui::FilledSprite>();
  EXPECT_EQ(bar->fillAmount(), 1.0f);
  // Values outside 0 to 1 are held to the nearer end. NaN has no nearer end and compares false
  // with everything, so an ordinary clamp can let it through; it must count as empty.
  const struct {
    float given;
    float held;
  } cases[] = {
      {0.0f, 0.0f},
      {0.25f, 0.25f},
      {1.0f, 1.0f},
      {1.5f, 1.0f},
      {-0.1f, 0.0f},
      {std::numeric_limits<float>::infinity(), 1.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
  };
  for (const auto& c : cases) {
    bar->SetFillAmount(c.given);
    EXPECT_EQ(bar->fillAmount(), c.held) << c.given;
  }
}

}  // namespace
}  // namespace engine

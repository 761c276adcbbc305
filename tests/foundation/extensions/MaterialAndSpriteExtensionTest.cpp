/*
 * Covers copying one material onto another and turning a sprite into a texture. The material test
 * fills a source, copies it, then changes the source to show that the two share no property
 * values. The sprite tests read from an atlas whose pixels encode their own coordinates, so a
 * wrong offset shows up as a wrong colour. Null arguments are expected to warn and leave things as
 * they were.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/extensions/MaterialExtension.h"
#include "foundation/extensions/SpriteExtension.h"
#include "platform/core/Console.h"
#include "platform/render/Material.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Material;
using engine::Texture;
using engine::Vector2;
using Extensions::Materials::MaterialExtension;
using Extensions::Sprites::SpriteExtension;

TEST(MaterialExtensionTest, TheCopyTakesTheSourcesShaderAndEveryPropertyButKeepsItsName) {
  auto texture = std::make_shared<Texture>(2, 2);
  Material source("Glass", "Transparent/Diffuse");
  source.SetColor(Color{0.1f, 0.2f, 0.3f, 0.4f});
  source.SetFloat("_Glossiness", 0.8f);
  source.SetMainTexture(texture);
  source.SetMainTextureOffset({0.5f, 0.25f});
  source.SetTextureScale("_MainTex", {2, 3});

  Material copy("Road", "Standard");
  // A property that only the target has must disappear, which shows that the copy replaces the
  // property set and does not merge into it.
  copy.SetFloat("_OnlyMine", 7.0f);
  MaterialExtension::CopyMaterial(&copy, &source);
  EXPECT_EQ(copy.name, "Road");
  EXPECT_EQ(copy.shaderName, "Transparent/Diffuse");
  EXPECT_EQ(copy.color(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(copy.GetFloat("_Glossiness"), 0.8f);
  EXPECT_EQ(copy.mainTexture(), texture);
  EXPECT_EQ(copy.mainTextureOffset(), (Vector2{0.5f, 0.25f}));
  EXPECT_EQ(copy.GetTextureScale("_MainTex"), (Vector2{2, 3}));
  EXPECT_FALSE(copy.HasProperty("_OnlyMine"));  // the source's shader has no such property

  // The two stay apart afterwards.
  source.SetFloat("_Glossiness", 0.1f);
  EXPECT_EQ(copy.GetFloat("_Glossiness"), 0.8f);

  // A null on either side changes nothing and logs one warning, hence two in total.
  engine::ConsoleCapture console;
  MaterialExtension::CopyMaterial(&copy, nullptr);
  MaterialExtension::CopyMaterial(nullptr, &source);
  EXPECT_EQ(copy.shaderName, "Transparent/Diffuse");
  EXPECT_EQ(console.Count(engine::LogType::Warning), 2);
}

// A 4 x 3 atlas whose every pixel tells where it is.
std::shared_ptr<Texture> Atlas() {
  auto atlas = std::make_shared<Texture>(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      atlas->SetPixel32(
          x, y, Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 255});
  return atlas;
}

// In the second case 2.9, 0.5, 1.7 and 3.2 become 2, 0, 1 and 3, so the cut is 1 x 3 and its lower
// left pixel is atlas pixel (2, 0).
TEST(SpriteExtensionTest, ASpriteNarrowerThanItsTextureIsCutOut) {
  const auto atlas = Atlas();
  const struct {
    engine::Rect rect;
    int width, height;
    Color32 lowerLeft;
  } cases[] = {
      {{1, 1, 2, 2}, 2, 2, {1, 1, 9, 255}},
      {{2.9f, 0.5f, 1.7f, 3.2f}, 1, 3, {2, 0, 9, 255}},  // truncated to whole pixels
      {{0, 2, 3, 1}, 3, 1, {0, 2, 9, 255}},
  };
  for (const auto& c : cases) {
    const engine::Sprite sprite{"Icon", atlas, c.rect};
    const auto cut = SpriteExtension::TextureFromSprite(&sprite);
    ASSERT_TRUE(cut);
    EXPECT_NE(cut, atlas);
    EXPECT_EQ(cut->Width(), c.width);
    EXPECT_EQ(cut->Height(), c.height);
    EXPECT_FALSE(cut->HasMipMaps());
    EXPECT_EQ(cut->GetPixel32(0, 0), c.lowerLeft);
    // The new pixels are applied exactly once, after they are written.
    EXPECT_EQ(cut->ApplyCount(), 1);
  }
  // The part of a rectangle beyond the texture reads clear.
  const engine::Sprite over{"Over", atlas, {3, 2, 2, 2}};
  // The cut starts at atlas pixel (3, 2), the last one of the 4 x 3 atlas. Its pixel (1, 1) would
  // be (4, 3), which lies outside.
  const auto cut = SpriteExtension::TextureFromSprite(&over);
  EXPECT_EQ(cut->GetPixel32(0, 0), (Color32{3, 2, 9, 255}));
  EXPECT_EQ(cut->GetPixel32(1, 1), (Color32{0, 0, 0, 0}));
}

TEST(SpriteExtensionTest, ASpriteAsWideAsItsTextureAnswersTheTextureItself) {
  const auto atlas = Atlas();
  const engine::Sprite whole = engine::Sprite::Whole(atlas);
  EXPECT_EQ(SpriteExtension::TextureFromSprite(&whole), atlas);
  // Width alone decides: this sprite covers one row of three, yet the whole atlas comes back.
  const engine::Sprite bottomRow{"Row", atlas, {0, 0, 4, 1}};
  EXPECT_EQ(SpriteExtension::TextureFromSprite(&bottomRow), atlas);

  engine::ConsoleCapture console;
  const engine::Sprite empty{"Empty", nullptr, {0, 0, 4, 4}};
  EXPECT_FALSE(SpriteExtension::TextureFromSprite(&empty));
  EXPECT_FALSE(SpriteExtension::TextureFromSprite(nullptr));
  EXPECT_EQ(console.Count(engine::LogType::Warning), 2);
}

}  // namespace

#include "platform/graphics/Texture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TextureTest, PngRoundTripKeepsEveryPixelAndRowOrder) {
  Texture texture(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      texture.SetPixel32(
          x, y,
          Color32{static_cast<std::uint8_t>(x * 80), static_cast<std::uint8_t>(y * 200), 7,
                  static_cast<std::uint8_t>(255 - x)});
  const auto png = texture.EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  const auto decoded = Texture::DecodePng(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Width(), 3);
  EXPECT_EQ(decoded->Height(), 2);
  EXPECT_FALSE(decoded->HasMipMaps());
  EXPECT_EQ(decoded->Pixels32(), texture.Pixels32());
}

TEST(TextureTest, BadBytesAndOutOfRangeAccessAreNeutral) {
  const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_FALSE(Texture::DecodePng(junk));
  EXPECT_FALSE(Texture::DecodePng({}));
  Texture texture(2, 2);
  auto png = texture.EncodeToPNG();
  png.resize(png.size() / 2);  // a truncated file
  EXPECT_FALSE(Texture::DecodePng(png));
  texture.SetPixel(5, 5, Color::White());
  EXPECT_EQ(texture.GetPixel32(-1, 0), (Color32{0, 0, 0, 0}));
  EXPECT_FALSE(texture.SetPixels32(std::vector<Color32>(3)));
  EXPECT_EQ(ToColor32(Color{1, 0.5f, 0, 1}), (Color32{255, 128, 0, 255}));
}

}  // namespace
}  // namespace engine

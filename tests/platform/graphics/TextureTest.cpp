/*
 * Encodes small generated pictures to PNG and JPEG in memory, decodes them again and compares the
 * pixels. PNG has to give back the same values, while JPEG is lossy and is held to an error bound
 * and a few telling pixels. Broken input must come back as an empty result, both from the decoders
 * of one format and from the one that picks the format by signature.
 */
#include "platform/graphics/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

TEST(TextureTest, PngRoundTripKeepsEveryPixelAndRowOrder) {
  // Each pixel gets its own colour, so swapped rows or columns cannot pass: (2, 1) is {160, 200,
  // 7, 253}, for instance. Alpha varies too, from 255 down to 253, to show that it survives.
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
  // A write outside the 2 by 2 picture must be harmless, and a read outside it gives transparent
  // black.
  texture.SetPixel(5, 5, Color::White());
  EXPECT_EQ(texture.GetPixel32(-1, 0), (Color32{0, 0, 0, 0}));
  // Three colours for four pixels: a list of the wrong length is refused.
  EXPECT_FALSE(texture.SetPixels32(std::vector<Color32>(3)));
  // 0.5 times 255 is 127.5, which must round up to 128 and not be cut to 127.
  EXPECT_EQ(ToColor32(Color{1, 0.5f, 0, 1}), (Color32{255, 128, 0, 255}));
}

// A picture JPEG keeps well: smooth ramps, with a bright top-left corner that
// shows whether rows come back in the right order.
Texture SmoothPicture(int width, int height) {
  Texture texture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Row 0 is the bottom, so the top quarter has the high y values. At 32 by 24 the corner is x
      // below 8 and y from 18 up.
      const bool corner = x < width / 4 && y >= height * 3 / 4;
      texture.SetPixel32(x, y,
                         corner ? Color32{250, 250, 250, 255}
                                : Color32{static_cast<std::uint8_t>(x * 4),
                                          static_cast<std::uint8_t>(y * 4), 60, 255});
    }
  return texture;
}

// Gives the largest difference in red, green or blue over all pixels; alpha is left out. The loop
// runs over a's pixels, so b must have at least as many.
int WorstChannelError(const Texture& a, const Texture& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.Pixels32().size(); ++i) {
    const Color32 p = a.Pixels32()[i];
    const Color32 q = b.Pixels32()[i];
    worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
  }
  return worst;
}

TEST(TextureTest, JpegRoundTripKeepsSizeRowOrderAndColoursClose) {
  const Texture picture = SmoothPicture(32, 24);
  const auto jpeg = picture.EncodeToJPG(95);
  ASSERT_GT(jpeg.size(), 3u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  for (const auto& decoded : {Texture::DecodeJpeg(jpeg), Texture::DecodeImage(jpeg)}) {
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 32);
    EXPECT_EQ(decoded->Height(), 24);
    EXPECT_LE(WorstChannelError(picture, *decoded), 24);
    // A vertical flip would swap rows 22 and 1. Red is 250 at (1, 22) and 4 at (1, 1) in the
    // source, far enough apart for the two limits to hold despite JPEG loss.
    EXPECT_GT(decoded->GetPixel32(1, 22).r, 200);  // the bright corner is still at the top
    EXPECT_LT(decoded->GetPixel32(1, 1).r, 60);
    EXPECT_EQ(decoded->GetPixel32(5, 5).a, 255);  // JPEG has no alpha
  }
  // A lower quality makes a smaller file.
  EXPECT_LT(picture.EncodeToJPG(10).size(), jpeg.size());
}

TEST(TextureTest, ImageDecodingTellsFormatsBySignatureAndRefusesBrokenFiles) {
  const Texture picture = SmoothPicture(16, 16);
  const auto png = picture.EncodeToPNG();
  const auto jpeg = picture.EncodeToJPG();
  ASSERT_TRUE(Texture::DecodeImage(png));
  EXPECT_EQ(Texture::DecodeImage(png)->Pixels32(), picture.Pixels32());
  EXPECT_FALSE(Texture::DecodeJpeg(png));
  EXPECT_FALSE(Texture::DecodePng(jpeg));

  auto truncated = jpeg;
  truncated.resize(truncated.size() / 2);
  auto corrupt = jpeg;
  // Bytes 2 to 39 are overwritten but the leading FF D8 stays, so the data still starts like a
  // JPEG and fails further in.
  std::fill(corrupt.begin() + 2, corrupt.begin() + 40, std::uint8_t{0x11});
  const std::vector<std::uint8_t> signatureOnly = {0xFF, 0xD8, 0xFF};
  for (const auto& bad : {truncated, corrupt, signatureOnly, std::vector<std::uint8_t>{}}) {
    EXPECT_FALSE(Texture::DecodeJpeg(bad));
    EXPECT_FALSE(Texture::DecodeImage(bad));
  }
  // A picture with no width has nothing to encode and yields no bytes.
  EXPECT_TRUE(Texture(0, 4).EncodeToJPG().empty());
}

}  // namespace
}  // namespace engine

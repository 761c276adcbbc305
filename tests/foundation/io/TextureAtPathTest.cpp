/*
 * Checks loading an image file into a texture, for PNG, JPEG and damaged data. Files are written
 * through IOUtilities and read back by GetTextureAtPath, which answers null and logs a warning
 * when it fails. The wording of the warning tells whether reading or decoding went wrong.
 */
#include <gtest/gtest.h>

#include "foundation/io/IOUtilities.h"
#include "platform/core/Console.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestImages.h"

namespace TWUtils {
namespace {

TEST(TextureAtPathTest, DecodesPngsAndWarnsOtherwise) {
  engine::testing::TempFolder temp;
  engine::ConsoleCapture console;
  engine::Texture source(2, 1);
  // The pixel is partly transparent, so the comparison also shows that alpha survives encoding and
  // decoding.
  source.SetPixel32(1, 0, {10, 20, 30, 40});
  ASSERT_TRUE(IOUtilities::CreateDataAtPath(
      temp.Path("HouseAds/a.png"), std::span<const std::uint8_t>(source.EncodeToPNG()), true));
  const auto texture = IOUtilities::GetTextureAtPath(temp.Path("HouseAds/a.png"));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetPixel32(1, 0), (engine::Color32{10, 20, 30, 40}));

  // This file can be read but is no image, so the warning comes from the texture step. The missing
  // file below already fails while its bytes are read.
  IOUtilities::CreateDataAtPath(temp.Path("HouseAds/feed.json"), "{}", true);
  EXPECT_EQ(IOUtilities::GetTextureAtPath(temp.Path("HouseAds/feed.json")), nullptr);
  EXPECT_TRUE(console.Contains(engine::LogType::Warning,
                               "FAILED - GetTextureFromPath: " + temp.Path("HouseAds/feed.json")));
  EXPECT_EQ(IOUtilities::GetTextureAtPath(temp.Path("none.png")), nullptr);
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "FAILED - GetDataFromPath: "));
}

// The cache holds JPEGs beside PNGs, and files a crash or a bad download cut
// short: the first decode, the others are a warning and none.
TEST(TextureAtPathTest, DecodesJpegsAndRefusesDamagedFiles) {
  engine::testing::TempFolder temp;
  ASSERT_TRUE(IOUtilities::CreateDataAtPath(
      temp.Path("photo.jpg"), std::span<const std::uint8_t>(testsupport::TestJpeg()), true));
  const auto photo = IOUtilities::GetTextureAtPath(temp.Path("photo.jpg"));
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->Width(), 16);
  EXPECT_FALSE(photo->HasMipMaps());

  // The same path is overwritten for each case, and a new capture ties the warning to the current
  // one.
  for (const auto& broken : testsupport::BrokenImages()) {
    SCOPED_TRACE(broken.what);
    const std::string path = temp.Path("broken.png");
    ASSERT_TRUE(
        IOUtilities::CreateDataAtPath(path, std::span<const std::uint8_t>(broken.bytes), true));
    engine::ConsoleCapture console;
    EXPECT_EQ(IOUtilities::GetTextureAtPath(path), nullptr);
    EXPECT_TRUE(console.Contains(engine::LogType::Warning, "FAILED - GetTextureFromPath: " + path));
  }
}

}  // namespace
}  // namespace TWUtils

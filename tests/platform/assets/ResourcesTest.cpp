/*
 * Checks that text and textures load from a root folder by a path without its extension, and that
 * a path leading out of that folder yields nothing. Before each test the fixture builds a small
 * tree on disk and makes it the root through a static call, so the root is shared state and has to
 * be set before the first load. Tests that need other files write them under the root themselves,
 * then ask for them by path.
 */
#include "platform/assets/Resources.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, which keeps the tests of this suite apart in the
    // shared temp directory.
    root_ = std::filesystem::temp_directory_path() /
            ("resources-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "JSON" / "LevelData");
    std::ofstream(root_ / "JSON" / "LevelData" / "Level_tiles.json") << "{\"Version\":1}";
    std::ofstream(root_ / "Keys.txt") << "k";
    // This file really exists one level above the root, so an empty result for a path to it is a
    // refusal and not merely a missing file.
    std::ofstream(root_.parent_path() / "outside.json") << "secret";
    Resources::SetRoot(root_.string());
  }
  void TearDown() override {
    std::filesystem::remove_all(root_);
    std::filesystem::remove(root_.parent_path() / "outside.json");
  }
  std::filesystem::path root_;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtension) {
  EXPECT_EQ(Resources::LoadText("JSON/LevelData/Level_tiles"), "{\"Version\":1}");
  EXPECT_EQ(Resources::LoadText("Keys"), "k");
  EXPECT_FALSE(Resources::LoadText("JSON/LevelData/Missing").has_value());
}

// The cap holds at the read: a text over it is refused without being held in memory,
// and the caller hears why.
TEST_F(ResourcesTest, ATextOverTheCallersCapIsRefusedAndSaysWhy) {
  std::ofstream(root_ / "big.json") << std::string(1000, 'x');
  std::string why;
  // The text is 1000 bytes long: a cap of 999 is one short, a cap of 1000 fits exactly, so the cap
  // is inclusive.
  EXPECT_EQ(Resources::LoadText("big", 999, &why), std::nullopt);
  EXPECT_EQ(why, "larger than 999 bytes");
  EXPECT_EQ(Resources::LoadText("big", 1000)->size(), 1000u);
  EXPECT_EQ(Resources::LoadText("none", 1000, &why), std::nullopt);
  EXPECT_EQ(why, "no such resource");
  // An empty file is still a resource: the result holds an empty string, which differs from no
  // result, and zero bytes fit a cap of zero.
  std::ofstream(root_ / "empty.json") << "";
  EXPECT_EQ(Resources::LoadText("empty", 0), "");
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
  EXPECT_FALSE(Resources::LoadText("../outside").has_value());
  // An absolute path needs its own case, because std::filesystem drops the left side when an
  // absolute path is appended to it.
  EXPECT_FALSE(Resources::LoadText((root_.parent_path() / "outside").string()).has_value());
  EXPECT_FALSE(Resources::LoadText("").has_value());
}

TEST_F(ResourcesTest, LoadsTexturesByPathWithoutExtension) {
  Texture png(2, 3);
  // Four different channel values in the last column and row make a swapped channel or a flipped
  // image show up when the pixels are compared.
  png.SetPixel32(1, 2, Color32{9, 8, 7, 6});
  const auto pngBytes = png.EncodeToPNG();
  std::filesystem::create_directories(root_ / "Textures");
  // The stream is a temporary, closed at the end of the statement, so the bytes are on disk before
  // the load below.
  std::ofstream(root_ / "Textures" / "Sky.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(pngBytes.data()),
             static_cast<std::streamsize>(pngBytes.size()));
  const auto jpegBytes = Texture(5, 4).EncodeToJPG();
  std::ofstream(root_ / "Textures" / "Photo.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(jpegBytes.data()),
             static_cast<std::streamsize>(jpegBytes.size()));
  std::ofstream(root_ / "Textures" / "Broken.png") << "not an image";

  const auto sky = Resources::LoadTexture("Textures/Sky");
  ASSERT_TRUE(sky);
  EXPECT_EQ(sky->name, "Sky");
  EXPECT_EQ(sky->Pixels32(), png.Pixels32());
  // Each load is its own copy: changing one changes no other.
  sky->SetPixel32(0, 0, Color32{1, 1, 1, 1});
  EXPECT_EQ(Resources::LoadTexture("Textures/Sky")->GetPixel32(0, 0), png.GetPixel32(0, 0));

  const auto photo = Resources::LoadTexture("Textures/Photo");
  ASSERT_TRUE(photo);
  // JPEG is lossy, so the size is compared and the pixels are not.
  EXPECT_EQ(photo->Width(), 5);
  EXPECT_EQ(photo->Height(), 4);

  ConsoleCapture console;
  EXPECT_FALSE(Resources::LoadTexture("Textures/Broken"));
  EXPECT_TRUE(console.Contains("Broken.png is not an image"));
  EXPECT_FALSE(Resources::LoadTexture("Textures/Missing"));
  EXPECT_FALSE(Resources::LoadTexture("Keys"));  // a text resource is no texture
  EXPECT_FALSE(Resources::LoadTexture("../outside"));
}

}  // namespace
}  // namespace engine

#include "platform/assets/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("resources-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "JSON" / "LevelData");
    std::ofstream(root_ / "JSON" / "LevelData" / "Level_tiles.json") << "{\"Version\":1}";
    std::ofstream(root_ / "Keys.txt") << "k";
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

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
  EXPECT_FALSE(Resources::LoadText("../outside").has_value());
  EXPECT_FALSE(Resources::LoadText((root_.parent_path() / "outside").string()).has_value());
  EXPECT_FALSE(Resources::LoadText("").has_value());
}

}  // namespace
}  // namespace engine

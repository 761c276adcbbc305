// Writing into the web cache: only below its folder, never half a file.
#include "foundation/web/WebCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/TempFolder.h"

namespace TWUtils {
namespace {

namespace fs = std::filesystem;

// Written over both a missing and an existing file below, and offered to each refused path.
const std::vector<std::uint8_t> kBytes{'n', 'e', 'w'};

// A file that cannot be opened reads as an empty string, so a missing file shows up as a mismatch
// with "new".
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(WebCacheTest, WritesBelowTheRootCreatingFoldersAndReplacingOldFiles) {
  engine::testing::TempFolder folder;
  const fs::path file = fs::weakly_canonical(WebCache::Root()) / "HouseAds" / "deep" / "a.bin";
  ASSERT_TRUE(WebCache::Write(file, kBytes));
  EXPECT_EQ(Read(file), "new");
  // The old text must be longer than the new one: writing over only its first three bytes would
  // leave "newolder, longer file".
  std::ofstream(file, std::ios::binary) << "an older, longer file";
  ASSERT_TRUE(WebCache::Write(file, kBytes));
  EXPECT_EQ(Read(file), "new");
}

TEST(WebCacheTest, RefusesWhatIsNotAFileBelowTheRoot) {
  engine::testing::TempFolder folder;
  const fs::path root = fs::weakly_canonical(WebCache::Root());
  fs::create_directories(root / "folder");
  const struct {
    const char* what;
    fs::path path;
  } cases[] = {
      {"the root itself", root},
      {"a folder", root / "folder"},
      {"beside the root", root.parent_path() / "outside.bin"},
      {"climbing out", root / ".." / "outside.bin"},
      {"a relative path", fs::path("a.bin")},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(WebCache::Write(c.path, kBytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // The cases "beside the root" and "climbing out" name this same file once ".." is resolved.
  EXPECT_FALSE(fs::exists(root.parent_path() / "outside.bin"));
  EXPECT_TRUE(fs::is_directory(root / "folder"));
  // Empty also means that the refused writes left no partly written file behind.
  EXPECT_TRUE(fs::is_empty(root / "folder"));
}

}  // namespace
}  // namespace TWUtils

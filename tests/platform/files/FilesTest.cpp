/*
 * Checks the file helpers against real files, with each test working in a temporary folder of its
 * own. That folder object also redirects the data and cache paths for as long as it lives.
 * Failures are expected as return values, such as false, nullopt or an empty list, with the reason
 * in an optional error string.
 */
#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(FilesTest, FoldersFollowOverridesAndReset) {
  {
    // The inner scope ends the override, so the checks after it see the default folders again.
    testing::TempFolder temp;
    EXPECT_EQ(Files::PersistentDataPath(), temp.Path("data"));
    EXPECT_EQ(Files::TemporaryCachePath(), temp.Path("cache"));
  }
  EXPECT_NE(Files::PersistentDataPath().find("WingedRunner"), std::string::npos);
  EXPECT_NE(Files::TemporaryCachePath().find("WingedRunner"), std::string::npos);
  EXPECT_NE(Files::PersistentDataPath(), Files::TemporaryCachePath());
}

TEST(FilesTest, WholeFileRoundTripsAndAppends) {
  testing::TempFolder temp;
  const std::string path = Files::Join(temp.Path("a/b"), "f.bin");
  EXPECT_FALSE(Files::FileExists(path));
  EXPECT_EQ(Files::ReadBytes(path), std::nullopt);
  std::string error;
  // Writing does not create missing parent folders: "a/b" has to be made first, as the step below
  // does.
  EXPECT_FALSE(Files::WriteBytes(path, Bytes("x"), &error)) << "no folder yet";
  EXPECT_FALSE(error.empty());
  ASSERT_TRUE(Files::CreateDirectories(Files::DirectoryName(path)));
  ASSERT_TRUE(Files::WriteBytes(path, Bytes("hello")));
  ASSERT_TRUE(Files::AppendBytes(path, Bytes(" world")));
  EXPECT_EQ(Files::ReadText(path), "hello world");
  // A write replaces the whole content: three bytes remain of the earlier eleven, with no old
  // tail.
  ASSERT_TRUE(Files::WriteBytes(path, Bytes("new")));
  EXPECT_EQ(Files::ReadText(path), "new");
  EXPECT_TRUE(Files::DirectoryExists(temp.Path("a")));
  EXPECT_FALSE(Files::FileExists(temp.Path("a")));
  EXPECT_FALSE(Files::WriteBytes(temp.Path("a"), Bytes("x"), &error)) << "a folder is no file";
  EXPECT_TRUE(Files::DeleteFile(path));
  EXPECT_FALSE(Files::DeleteFile(path));
}

TEST(FilesTest, ListsAndRemovesOnlyEmptyFolders) {
  testing::TempFolder temp;
  Files::CreateDirectories(temp.Path("top/sub"));
  // Written in the order b, a, so that finding a.txt first shows the listing is ordered by
  // something other than creation.
  Files::WriteBytes(temp.Path("top/b.txt"), Bytes("b"));
  Files::WriteBytes(temp.Path("top/a.txt"), Bytes("a"));
  const auto entries = Files::List(temp.Path("top"));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].path, temp.Path("top/a.txt"));
  EXPECT_FALSE(entries[0].isDirectory);
  EXPECT_TRUE(entries[2].isDirectory);
  EXPECT_TRUE(Files::List(temp.Path("missing")).empty());
  std::string error;
  EXPECT_FALSE(Files::RemoveEmptyDirectory(temp.Path("top"), &error));
  EXPECT_EQ(error, "the folder is not empty");
  EXPECT_TRUE(Files::RemoveEmptyDirectory(temp.Path("top/sub")));
  // The folder went with the call above, so removing a missing one reports failure rather than
  // success.
  EXPECT_FALSE(Files::RemoveEmptyDirectory(temp.Path("top/sub")));
}

TEST(FilesTest, ModificationTimeCanBeSetAndRead) {
  testing::TempFolder temp;
  const std::string path = temp.Path("f");
  Files::WriteBytes(path, Bytes("x"));
  // A time in whole seconds, so the exact comparison below does not depend on how finely the file
  // system stores fractions.
  const DateTime when(2020, 5, 17, 8, 30, 15);
  ASSERT_TRUE(Files::SetLastWriteTimeUtc(path, when));
  EXPECT_EQ(Files::LastWriteTimeUtc(path), when);
  EXPECT_EQ(Files::LastWriteTimeUtc(temp.Path("missing")), std::nullopt);
}

}  // namespace
}  // namespace engine

/*
 * Checks text files addressed by bare name: a later write replaces the earlier one, and a missing
 * file differs from an empty one.
 */
#include "foundation/io/TWFile.h"

#include <gtest/gtest.h>

namespace {

TEST(TWFileTest, LastWriteWinsAndAMissingFileIsNotFound) {
  EXPECT_FALSE(TWFile::Exists("tempeditorfile_tiles.json"));
  TWFile::WriteAllText("tempeditorfile_tiles.json", "one");
  TWFile::WriteAllText("tempeditorfile_tiles.json", "two");
  EXPECT_TRUE(TWFile::Exists("tempeditorfile_tiles.json"));
  EXPECT_EQ(TWFile::ReadAllText("tempeditorfile_tiles.json"), "two");
  EXPECT_THROW(TWFile::ReadAllText("never.json"), Tarnwick::IO::FileNotFoundError);
  EXPECT_FALSE(TWFile::Exists("never.json")) << "a failed read stores nothing";
  TWFile::WriteAllText("empty.json", "");
  EXPECT_EQ(TWFile::ReadAllText("empty.json"), "") << "an empty file is a file";
}

// The test above writes this name, so finding it here would mean that files outlive their test.
TEST(TWFileTest, EachTestStartsEmpty) {
  EXPECT_FALSE(TWFile::Exists("tempeditorfile_tiles.json"));
}

}  // namespace

#include "foundation/io/TWFile.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"

namespace {

TEST(TWFileTest, LastWriteWinsAndMissingReadsEmpty) {
  EXPECT_FALSE(TWFile::Exists("tempeditorfile_tiles.json"));
  TWFile::WriteAllText("tempeditorfile_tiles.json", "one");
  TWFile::WriteAllText("tempeditorfile_tiles.json", "two");
  EXPECT_TRUE(TWFile::Exists("tempeditorfile_tiles.json"));
  EXPECT_EQ(TWFile::ReadAllText("tempeditorfile_tiles.json"), "two");
  engine::ConsoleCapture console;
  EXPECT_EQ(TWFile::ReadAllText("never.json"), "");
  EXPECT_EQ(console.Count(engine::LogType::Error), 1);
}

TEST(TWFileTest, EachTestStartsEmpty) {
  EXPECT_FALSE(TWFile::Exists("tempeditorfile_tiles.json"));
}

}  // namespace

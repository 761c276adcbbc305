/*
 * Checks three logging front ends by capturing what reaches the console. EditorDebug picks a
 * console level and fills numbered placeholders, FileLogger works out a file name and path but
 * sends its text to the console, and TWDebug drops several channels and can write out a nested
 * exception. Captured entries are read back in the order they were logged, so the indexes in the
 * checks follow the order of the calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/logging/EditorDebug.h"
#include "foundation/logging/FileLogger.h"
#include "foundation/logging/TWDebug.h"
#include "platform/core/Console.h"
#include "platform/core/WallClock.h"
#include "platform/files/Files.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::ConsoleCapture;
using engine::LogEntry;
using engine::LogType;

TEST(EditorDebugTest, EachClassGoesToItsConsoleLevel) {
  ConsoleCapture console;
  TWUtils::EditorDebug::Log("plain {0}");  // a text alone is not a format
  TWUtils::EditorDebug::Log(42);
  // 1.25 lies exactly halfway between 1.2 and 1.3 and must come out as 1.3, so halves round away
  // from zero here.
  TWUtils::EditorDebug::LogWarning("w {0:0.0}", 1.25f);
  TWUtils::EditorDebug::LogError("e {0} {1}", "x", true);
  // Neither assertion call leaves an entry: the four calls before them account for all four that
  // are expected.
  TWUtils::EditorDebug::LogAssertion("a {0}", 1);
  TWUtils::EditorDebug::LogAssertion("a");
  const auto entries = console.Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].message, "plain {0}");
  EXPECT_EQ(entries[1].message, "42");
  EXPECT_EQ(entries[2].type, LogType::Warning);
  EXPECT_EQ(entries[2].message, "w 1.3");
  EXPECT_EQ(entries[3].type, LogType::Error);
  EXPECT_EQ(entries[3].message, "e x True");
}

TEST(FileLoggerTest, WritesGoToTheConsoleOnly) {
  engine::testing::TempFolder temp;
  ConsoleCapture console;
  EXPECT_TRUE(TWUtils::FileLogger::LogErrorToFile("bad {0}", 5));
  EXPECT_TRUE(TWUtils::FileLogger::LogToFile("info"));
  EXPECT_TRUE(TWUtils::FileLogger::LogWarningToFile("careful"));
  // Giving a class and a path adds nothing to the error count and creates no file, yet the call
  // still returns true.
  EXPECT_TRUE(TWUtils::FileLogger::LogToFile(TWUtils::FileLogger::FileLoggerClassification::ERROR,
                                             temp.Path("x.log"), "never {0}", 1));
  const auto errors = console.Entries(LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "bad 5");
  EXPECT_EQ(console.Count(LogType::Log), 1);
  EXPECT_EQ(console.Count(LogType::Warning), 1);
  EXPECT_FALSE(engine::Files::FileExists(temp.Path("x.log")));
  EXPECT_FALSE(engine::Files::DirectoryExists(TWUtils::FileLogger::LogDirectory()));
}

TEST(FileLoggerTest, LogDateIsWorkedOutOnce) {
  engine::testing::TempFolder temp;
  engine::WallClock::SetFixed(engine::DateTime(2023, 11, 5, 9, 7, 3));
  const std::string first = TWUtils::FileLogger::LogDate();
  // A minute passes, but the date text was fixed on first use. The file name and path are built
  // from that same text, so they cannot drift apart.
  engine::WallClock::Advance(engine::TimeSpan::FromMinutes(1));
  EXPECT_EQ(TWUtils::FileLogger::LogDate(), first);
  EXPECT_EQ(first.substr(0, 11), "2023-Nov-05");
  EXPECT_EQ(TWUtils::FileLogger::LogFileName(), "Log " + first + ".txt");
  EXPECT_EQ(TWUtils::FileLogger::LogPath(), temp.Path("data/Logs/Log " + first + ".txt"));
  EXPECT_EQ(TWUtils::FileLogger::LogDirectory(), temp.Path("data/Logs"));
}

TEST(TWDebugTest, OnlyNetworkErrorsLeaveTheSwitchedOffChannels) {
  ConsoleCapture console;
  TWDebug::Log("editor chatter");
  TWDebug::LogUIAction("ui");
  TWDebug::LogIOAction("io");
  TWDebug::LogUnitTest("unit");
  TWDebug::LogNetworkAction("quiet");
  TWDebug::LogNetworkAction("fine", false);
  // The six calls above leave nothing. A network message comes through only when its error flag is
  // passed as true.
  EXPECT_TRUE(console.Entries().empty());
  TWDebug::LogNetworkAction("timed out", true);
  // A text given to Log is silent, while a float given to Log does reach the console.
  TWDebug::Log(3.5f);
  TWDebug::LogWarning("warned");
  TWDebug::LogError("failed");
  const auto entries = console.Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].type, LogType::Warning);
  EXPECT_EQ(entries[0].message, "[Network]timed out");
  EXPECT_EQ(entries[1].message, "3.5");
  EXPECT_EQ(entries[2].type, LogType::Warning);
  EXPECT_EQ(entries[3].type, LogType::Error);
}

TEST(TWDebugTest, DumpExceptionWritesOuterAndInnerOnly) {
  ConsoleCapture console;
  try {
    try {
      try {
        // The nesting is outer, then inner, then deepest. The dump goes down one level only, so
        // "deepest" must not appear in any entry.
        throw std::out_of_range("deepest");
      } catch (...) {
        std::throw_with_nested(std::logic_error("inner"));
      }
    } catch (...) {
      std::throw_with_nested(std::runtime_error("outer"));
    }
  } catch (const std::exception& e) {
    TWDebug::DumpException(e);
  }
  const auto entries = console.Entries();
  // One exception entry, then a heading and a detail block for each of two levels: 1 + 2 + 2 = 5.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].type, LogType::Exception);
  EXPECT_EQ(entries[0].message, "outer");
  EXPECT_EQ(entries[1].message, "--------- Outer Exception Data ---------");
  EXPECT_EQ(entries[2].type, LogType::Error);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. The type name that follows is checked loosely because its spelling depends on the
  // compiler.
  EXPECT_EQ(entries[2].message.rfind("Message: outer\nException Type: ", 0), 0u);
  EXPECT_NE(entries[2].message.find("runtime_error"), std::string::npos);
  EXPECT_NE(entries[2].message.find("\nSource: \nStrackTrace: \nTargetSite: "), std::string::npos);
  // The last label has no value after it, so the block ends with the label's own trailing space.
  EXPECT_EQ(entries[2].message.back(), ' ');
  EXPECT_EQ(entries[3].message, "--------- Inner Exception Data ---------");
  EXPECT_EQ(entries[4].message.rfind("Message: inner\n", 0), 0u);
  for (const LogEntry& e : entries)
    EXPECT_EQ(e.message.find("deepest"), std::string::npos);
}

}  // namespace

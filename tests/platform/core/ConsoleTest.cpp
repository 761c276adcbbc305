#include "platform/core/Console.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(ConsoleTest, CaptureSeesEveryClassInOrder) {
  ConsoleCapture capture;
  Console::Log("one");
  Console::Warning("two");
  Console::Error("three");
  Console::Exception("four", "at somewhere");
  const auto entries = capture.Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].type, LogType::Log);
  EXPECT_EQ(entries[1].type, LogType::Warning);
  EXPECT_EQ(entries[2].type, LogType::Error);
  EXPECT_EQ(entries[3].type, LogType::Exception);
  EXPECT_EQ(entries[3].stackTrace, "at somewhere");
  EXPECT_TRUE(capture.Contains(LogType::Error, "three"));
  EXPECT_FALSE(capture.Contains(LogType::Log, "three"));
}

TEST(ConsoleTest, CaptureEndsWithItsScope) {
  ConsoleCapture outer;
  {
    ConsoleCapture inner;
    Console::Log("inside");
    EXPECT_EQ(inner.Count(LogType::Log), 1);
  }
  Console::Log("after");
  EXPECT_EQ(outer.Count(LogType::Log), 2);
}

// Lines are built in one kept entry: each must still arrive whole and alone, a short one
// after a long one, a line without a stack after one with, and a line a sink logs in
// the middle of another.
TEST(ConsoleTest, EachLineArrivesWholeWhateverCameBeforeIt) {
  ConsoleCapture capture;
  const std::string huge(10000, 'x');
  Console::Exception(huge, "at somewhere");
  Console::Log("short");
  const int sink = Console::AddSink([](const LogEntry& entry) {
    if (entry.message == "outer")
      Console::Warning("from a sink");
  });
  {
    ConsoleCapture late;  // hears the outer line after the sink has logged its own
    Console::Error("outer");
    const auto heard = late.Entries();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].message, "from a sink");
    EXPECT_EQ(heard[0].type, LogType::Warning);
    EXPECT_EQ(heard[1].message, "outer");
    EXPECT_EQ(heard[1].type, LogType::Error);
  }
  Console::RemoveSink(sink);

  const auto entries = capture.Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].message, huge);
  EXPECT_EQ(entries[1].message, "short");
  EXPECT_EQ(entries[1].stackTrace, "");
  EXPECT_EQ(entries[1].type, LogType::Log);
}

}  // namespace
}  // namespace engine

#include "platform/core/Console.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine

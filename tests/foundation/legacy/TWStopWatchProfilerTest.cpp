/*
 * Checks that a named profiler logs its elapsed milliseconds on each stop, and that the first stop
 * fixes the measurement.
 */
#include "foundation/legacy/TWStopWatchProfiler.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "platform/core/Console.h"

namespace {

TEST(TWStopWatchProfilerTest, StoppingTwiceLogsTheSameElapsedTime) {
  engine::ConsoleCapture console;
  TWStopWatchProfiler profiler("Load level");
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  profiler.Stop();
  // If the clock still ran, these 5 ms would appear in the second line, so equal messages show
  // that it had stopped.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  profiler.Stop();
  const auto lines = console.Entries(engine::LogType::Log);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines[0].message,
                               std::regex(R"(Profiler Stopping \[Load level\]: [0-9]+ ms)")))
      << lines[0].message;
  EXPECT_EQ(lines[0].message, lines[1].message);
  EXPECT_GE(profiler.ElapsedMilliseconds(), 2);
}

}  // namespace

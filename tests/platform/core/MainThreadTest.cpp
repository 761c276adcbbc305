/*
 * Checks that posting from another thread queues work for the main thread, which runs it in
 * posting order during the next frame.
 */
#include "platform/core/MainThread.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class MainThreadTest : public testing::EngineFixture {};

TEST_F(MainThreadTest, WorkPostedFromAnotherThreadRunsInTheNextFrame) {
  LoadEmptyScene();
  std::vector<int> ran;
  bool onMain = false;
  std::thread worker([&] {
    EXPECT_FALSE(MainThread::IsMainThread());
    for (int i = 0; i < 3; ++i)
      MainThread::Post([&, i] {
        ran.push_back(i);
        onMain = MainThread::IsMainThread();
      });
  });
  worker.join();
  // The join guarantees that all three posts have been made, so an empty list shows that posting
  // alone runs nothing.
  EXPECT_TRUE(ran.empty());
  StepFrames(1);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(onMain);
}

TEST_F(MainThreadTest, WorkPostedWhileDrainingWaitsAndThrowingWorkIsLogged) {
  ConsoleCapture capture;
  int later = 0;
  MainThread::Post([&] { MainThread::Post([&] { ++later; }); });
  MainThread::Post([] { throw std::runtime_error("posted work broke"); });
  StepFrames(1);
  // The inner post came while the first frame was draining, so it waits a frame; work that reposts
  // itself cannot hold a frame open.
  EXPECT_EQ(later, 0);
  StepFrames(1);
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(capture.Contains(LogType::Exception, "posted work broke"));
}

}  // namespace
}  // namespace engine

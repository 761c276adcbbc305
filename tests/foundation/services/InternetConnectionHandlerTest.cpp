/*
 * Checks how a change of network reachability is noticed, logged and passed on to listeners. Plain
 * queries read the device and create nothing, while AddListener brings a watcher into the scene
 * that polls on game time and compares with the last status it stored. The tests therefore set a
 * starting status, subscribe, change the status and step frames. The last two cover shutdown,
 * after which no listener is accepted.
 */
#include "foundation/services/InternetConnectionHandler.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ConsoleCapture;
using engine::Device;
using engine::LogType;

class InternetConnectionHandlerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
  int LogLines() const {
    int n = 0;
    // Searching backwards from position 0 can match only at the start, so this counts the messages
    // that begin with the prefix.
    for (const auto& e : console_.Entries(LogType::Log))
      n += e.message.rfind("Internet changed to: ", 0) == 0;
    return n;
  }
  ConsoleCapture console_;
};

TEST_F(InternetConnectionHandlerTest, QueriesCreateNoWatcher) {
  Device::SetReachability(Reachability::NotReachable);
  EXPECT_FALSE(InternetConnectionHandler::HasInternet());
  Device::SetReachability(Reachability::ViaCarrierData);
  EXPECT_TRUE(InternetConnectionHandler::HasInternet());
  EXPECT_EQ(InternetConnectionHandler::internetStatus(), Reachability::ViaCarrierData);
  EXPECT_FALSE(InternetConnectionHandler::InstanceExists());
}

TEST_F(InternetConnectionHandlerTest, OneEventAndOneLineWithinAPollOfAChange) {
  // Set before AddListener, because the watcher takes the status it finds when it is created as
  // already known.
  Device::SetReachability(Reachability::ViaLocalNetwork);
  std::vector<Reachability> events;
  InternetConnectionHandler::AddListener([&](Reachability r) { events.push_back(r); });
  ASSERT_TRUE(InternetConnectionHandler::InstanceExists());
  StepFrames(300);  // five seconds with no change
  EXPECT_TRUE(events.empty()) << "the starting value counts as known";

  Device::SetReachability(Reachability::ViaCarrierData);
  int frames = 0;
  // The cap of 1000 frames turns a missing event into a failed assertion instead of an endless
  // loop.
  while (events.empty() && frames < 1000) {
    StepFrames(1);
    ++frames;
  }
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], Reachability::ViaCarrierData);
  // A change made just after a poll waits almost a full period, and one more frame allows for
  // polls falling on frame boundaries.
  EXPECT_LE(frames * kFrame, InternetConnectionHandler::kPollSeconds + kFrame);
  EXPECT_TRUE(console_.Contains(LogType::Log, "Internet changed to: ViaCarrierData"));
  StepFrames(600);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(LogLines(), 1);
}

// A listener hears of a change after its log line and before the watcher takes
// the new value as known.
TEST_F(InternetConnectionHandlerTest, LogsThenRaisesThenStores) {
  Device::SetReachability(Reachability::ViaLocalNetwork);
  std::vector<Reachability> storedDuringRaise;
  // Starting at -1 keeps "the listener never ran" apart from "it ran before any line was logged".
  int linesDuringRaise = -1;
  InternetConnectionHandler::AddListener([&](Reachability) {
    storedDuringRaise.push_back(InternetConnectionHandler::Instance()->lastInternetStatus);
    linesDuringRaise = LogLines();
  });
  Device::SetReachability(Reachability::ViaCarrierData);
  StepFrames(300);
  // Comparing the whole list also proves that the listener ran exactly once during the 300 frames.
  ASSERT_EQ(storedDuringRaise, std::vector<Reachability>{Reachability::ViaLocalNetwork});
  EXPECT_EQ(linesDuringRaise, 1);
  EXPECT_EQ(InternetConnectionHandler::Instance()->lastInternetStatus,
            Reachability::ViaCarrierData);
}

TEST_F(InternetConnectionHandlerTest, NoPollWhileTimeStandsStill) {
  Device::SetReachability(Reachability::ViaLocalNetwork);
  int events = 0;
  InternetConnectionHandler::AddListener([&](Reachability) { ++events; });
  // With a time scale of 0, frames go by but game time does not, so the poll never comes due.
  engine::Time::SetTimeScale(0.0f);
  Device::SetReachability(Reachability::NotReachable);
  StepFrames(600);
  EXPECT_EQ(events, 0);
  engine::Time::SetTimeScale(1.0f);
  // The cast drops any fraction of a frame; the two extra frames make up for it and leave room for
  // the poll itself. The change made while time stood still is then found and reported.
  StepFrames(static_cast<int>(InternetConnectionHandler::kPollSeconds / kFrame) + 2);
  EXPECT_EQ(events, 1);
}

TEST_F(InternetConnectionHandlerTest, ChangeThatComesAndGoesBetweenPollsIsNotReported) {
  int events = 0;
  InternetConnectionHandler::AddListener([&](Reachability) { ++events; });
  // The status is away from frame 10 to frame 40, and no poll may fall in that stretch. It must
  // also return to the value the watcher started with, or the next poll would report a difference.
  StepFrames(10);
  Device::SetReachability(Reachability::NotReachable);
  StepFrames(30);
  Device::SetReachability(Reachability::ViaLocalNetwork);
  StepFrames(600);
  EXPECT_EQ(events, 0);
}

TEST_F(InternetConnectionHandlerTest, ListenersComeAndGoAndQuitStopsEverything) {
  int a = 0;
  int b = 0;
  const auto tokenA = InternetConnectionHandler::AddListener([&](Reachability) { ++a; });
  InternetConnectionHandler::AddListener([&](Reachability) { ++b; });
  InternetConnectionHandler::RemoveListener(tokenA);
  Device::SetReachability(Reachability::NotReachable);
  StepFrames(300);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // The watcher may go on polling, but with its listeners gone the next change leaves the count at
  // 1.
  InternetConnectionHandler::RemoveAllListeners();
  Device::SetReachability(Reachability::ViaCarrierData);
  StepFrames(300);
  EXPECT_EQ(b, 1);

  engine().Quit();
  EXPECT_TRUE(InternetConnectionHandler::Quitting());
  // Token 0 means that no listener was registered.
  EXPECT_EQ(InternetConnectionHandler::AddListener([](Reachability) {}), 0u);
}

TEST_F(InternetConnectionHandlerTest, ListenerAfterQuitCreatesNoWatcher) {
  engine::Handle<InternetConnectionHandler> watcher = InternetConnectionHandler::Instance();
  engine().Quit();  // unloads every scene, the watcher's too
  // Makes sure that no watcher is left, whether or not Quit removed it; the handle gives null once
  // its object is gone. Only then can the calls below show that adding or removing listeners after
  // quitting does not create a new one.
  if (InternetConnectionHandler* live = watcher.Get())
    engine::Object::DestroyImmediate(&live->gameObject());
  ASSERT_FALSE(InternetConnectionHandler::InstanceExists());
  EXPECT_EQ(InternetConnectionHandler::AddListener([](Reachability) {}), 0u);
  InternetConnectionHandler::RemoveListener(1);
  InternetConnectionHandler::RemoveAllListeners();
  EXPECT_FALSE(InternetConnectionHandler::InstanceExists());
}

}  // namespace

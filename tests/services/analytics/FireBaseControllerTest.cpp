/*
 * Drives the analytics controller against a scripted AnalyticsService whose readiness answer each
 * test gives by hand. Events logged before that answer are held in a queue; a good answer sends
 * them in order, a bad one keeps them up to a cap. The cases therefore log, call ResolveReadiness,
 * then compare what the service received with what QueuedCount still holds. Later cases give the
 * answer from a second thread, and after the controller itself is gone.
 */
#include "services/analytics/FireBaseController.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AnalyticsEvent;
using engine::AnalyticsService;
using engine::AnalyticsStatus;

class FireBaseControllerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
};

TEST_F(FireBaseControllerTest, EventsWaitForReadinessThenGoInOrder) {
  FireBaseController& analytics = *FireBaseController::Instance();
  analytics.Create();
  analytics.Create();  // set up once
  ASSERT_TRUE(AnalyticsService::ReadinessPending());
  analytics.LogEvent("Game", "Started", "Opened Game");
  analytics.LogEvent("Run", "Completed", "5");
  analytics.LogEvent(FireBaseController::FireBaseEvent{"Video", "Watched", "Revive"});
  analytics.LogPageView("Shop");
  // This page view replaces the one before it: while the check is pending only the latest screen
  // is kept, so Screens later holds MainMenu and no Shop.
  analytics.LogPageView("MainMenu");
  EXPECT_TRUE(AnalyticsService::Events().empty());
  // Three, not five: the events from both LogEvent overloads count, the two page views are kept
  // outside this queue.
  EXPECT_EQ(analytics.QueuedCount(), 3u);

  AnalyticsService::ResolveReadiness(AnalyticsStatus::Available);
  // Logged after the answer, so it has to land behind the three held events; comparing the whole
  // list checks the order too.
  analytics.LogEvent("Unlock", "Car", "Fury");
  EXPECT_TRUE(analytics.SetUp());
  EXPECT_EQ(AnalyticsService::Events(), (std::vector<AnalyticsEvent>{
                                            {"Game", "Started", "Opened Game"},
                                            {"Run", "Completed", "5"},
                                            {"Video", "Watched", "Revive"},
                                            {"Unlock", "Car", "Fury"},
                                        }));
  EXPECT_EQ(AnalyticsService::Screens(), std::vector<std::string>{"MainMenu"});
}

TEST_F(FireBaseControllerTest, FailedReadinessKeepsQueueing) {
  engine::ConsoleCapture log;
  FireBaseController& analytics = *FireBaseController::Instance();
  analytics.Create();
  analytics.LogEvent("Game", "Started", "Opened Game");
  AnalyticsService::ResolveReadiness(AnalyticsStatus::UnavailableMissing);
  // An event logged after the failure is still held, not refused: one from before plus this one
  // makes the count of 2 below.
  analytics.LogEvent("Run", "Completed", "5");
  EXPECT_FALSE(analytics.SetUp());
  EXPECT_TRUE(AnalyticsService::Events().empty());
  EXPECT_EQ(analytics.QueuedCount(), 2u);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "UnavailableMissing"));
}

TEST_F(FireBaseControllerTest, AfterAFailedCheckTheQueueIsCappedDroppingTheOldestWithOneWarning) {
  FireBaseController& analytics = *FireBaseController::Instance();
  analytics.Create();
  constexpr std::size_t kCap = FireBaseController::kMaxHeldAfterFailure;
  // While the check is pending nothing is dropped, however many wait.
  for (std::size_t i = 0; i < kCap + 10; ++i)
    analytics.LogEvent("E", "i", std::to_string(i));
  EXPECT_EQ(analytics.QueuedCount(), kCap + 10);

  // Opened only now, so the warning count covers the trim and the 100 later events but not the
  // filling above.
  engine::ConsoleCapture log;
  AnalyticsService::ResolveReadiness(AnalyticsStatus::UnavailableOther);
  // The bad answer trims the queue at once, from kCap + 10 to kCap, without waiting for another
  // event.
  EXPECT_EQ(analytics.QueuedCount(), kCap);
  for (int i = 0; i < 100; ++i)
    analytics.LogEvent("Later", "i", std::to_string(i));
  EXPECT_EQ(analytics.QueuedCount(), kCap);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << "said once, not per event";
  EXPECT_TRUE(AnalyticsService::Events().empty());
}

TEST_F(FireBaseControllerTest, EventsLoggedDuringTheDrainAreSentOnceAfterIt) {
  FireBaseController& analytics = *FireBaseController::Instance();
  analytics.Create();
  constexpr int kEarly = 500;
  constexpr int kDuring = 500;
  for (int i = 0; i < kEarly; ++i) {
    analytics.LogEvent("E", "i", std::to_string(i));
  }
  // The answer comes from another thread, so the held events may be going out while this one still
  // logs. How far the two overlap varies from run to run, but the expected result is the same for
  // every interleaving.
  std::thread worker([] { AnalyticsService::ResolveReadiness(AnalyticsStatus::Available); });
  for (int i = kEarly; i < kEarly + kDuring; ++i) {
    analytics.LogEvent("E", "i", std::to_string(i));
  }
  // The join comes before the read, so a drain still running cannot make the list look short.
  worker.join();
  const auto events = AnalyticsService::Events();
  ASSERT_EQ(events.size(), static_cast<std::size_t>(kEarly + kDuring));
  for (int i = 0; i < kEarly + kDuring; ++i) {
    // The payload equals the index, so an event that is lost, doubled or sent out of turn shows up
    // here or in the size check above.
    EXPECT_EQ(events[static_cast<std::size_t>(i)].paramValue, std::to_string(i));
  }
}

TEST_F(FireBaseControllerTest, TheServiceOutlivesSceneLoadsAndALateAnswerOutlivesTheService) {
  FireBaseController* analytics = FireBaseController::Instance();
  ASSERT_NE(analytics, nullptr);
  EXPECT_EQ(analytics->gameObject().name(), "FireBaseController");
  // Create is not called here, yet the event is held, as the count of 1 after the scene load
  // shows.
  analytics->LogEvent("Game", "Started", "Opened Game");
  RegisterScene("main", [](engine::Scene&) {});
  LoadScene("main");
  StepFrames(1);
  EXPECT_EQ(FireBaseController::Instance(), analytics);
  EXPECT_EQ(analytics->QueuedCount(), 1u);

  engine::Object::Destroy(&analytics->gameObject());
  StepFrames(1);
  // Asked through InstanceExists because Instance hands out a controller even in an empty scene,
  // as the first line of this test relies on.
  EXPECT_FALSE(FireBaseController::InstanceExists());
  // The check started by the gone service answers now: nothing is touched or sent.
  AnalyticsService::ResolveReadiness(AnalyticsStatus::Available);
  EXPECT_TRUE(AnalyticsService::Events().empty());
}

}  // namespace

/*
 * Raises events whose handlers record what ran, to pin down the order of calls and what a handler
 * may do during a raise. Tokens returned by Subscribe are the means of removal, and each works
 * once.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderAndTokensRemoveThem) {
  Event<int> e;
  std::vector<int> seen;
  e.Subscribe([&](int v) { seen.push_back(v); });
  const EventToken second = e.Subscribe([&](int v) { seen.push_back(v * 10); });
  e.Raise(1);
  EXPECT_TRUE(e.Unsubscribe(second));
  EXPECT_FALSE(e.Unsubscribe(second));
  e.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
  e.UnsubscribeAll();
  EXPECT_TRUE(e.Empty());
}

TEST(EventTest, HandlersMayChangeTheListWhileItIsRaised) {
  Event<> e;
  std::vector<std::string> seen;
  EventToken self = 0, victim = 0;
  // The first raise drops "self" after it ran and "victim" before its turn, and "added" has to
  // wait. The second raise therefore reaches "last" and then "added".
  self = e.Subscribe([&] {
    seen.push_back("self");
    e.Unsubscribe(self);
    e.Unsubscribe(victim);
    e.Subscribe([&] { seen.push_back("added"); });
  });
  victim = e.Subscribe([&] { seen.push_back("victim"); });
  e.Subscribe([&] { seen.push_back("last"); });
  e.Raise();
  EXPECT_EQ(seen, (std::vector<std::string>{"self", "last"}));
  e.Raise();
  EXPECT_EQ(seen, (std::vector<std::string>{"self", "last", "last", "added"}));
}

TEST(EventTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  ConsoleCapture capture;
  Event<> e;
  int after = 0;
  e.Subscribe([] { throw std::runtime_error("handler broke"); });
  e.Subscribe([&] { ++after; });
  e.Raise();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(capture.Contains(LogType::Exception, "handler broke"));
}

TEST(EventTest, EmptyHandlersAreNotSubscribed) {
  Event<> e;
  // Zero is the token that stands for no subscription.
  EXPECT_EQ(e.Subscribe(nullptr), 0u);
  EXPECT_TRUE(e.Empty());
}

}  // namespace
}  // namespace engine

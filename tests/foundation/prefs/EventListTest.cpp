/*
 * Checks a list that raises an event after its own changing calls, and the event type that carries
 * the listeners. Operations that come from the underlying vector, such as insert or clear, change
 * the list silently.
 */
#include "foundation/prefs/EventList.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(EventListTest, EachMutatingCallRaisesOnce) {
  EventList<int> list;
  int raised = 0;
  list.OnChangeEvent.AddListener([&] { ++raised; });
  // The steps share one list, so their order matters: 1, then 1 2 3 4 5, then 1 2 4 5 after
  // removing 3, then 2 4 5, then 5. Removing the absent 42 changes nothing but still raises.
  const struct {
    const char* what;
    std::function<void()> call;
    int expectedRaises;
  } steps[] = {
      {"Add", [&] { list.Add(1); }, 1},
      {"AddRange",
       [&] {
         list.AddRange(std::vector<int>{2, 3, 4, 5});
       },
       1},
      {"Remove present", [&] { list.Remove(3); }, 1},
      {"Remove absent", [&] { list.Remove(42); }, 1},
      {"RemoveAt", [&] { list.RemoveAt(0); }, 1},
      {"RemoveRange", [&] { list.RemoveRange(0, 2); }, 1},
      {"insert", [&] { list.insert(list.begin(), 9); }, 0},
      {"assign element", [&] { list[0] = 8; }, 0},
      {"clear", [&] { list.clear(); }, 0},
  };
  for (const auto& step : steps) {
    raised = 0;
    step.call();
    EXPECT_EQ(raised, step.expectedRaises) << step.what;
  }
}

TEST(EventListTest, FailingCallsThrowAndRaiseNothing) {
  EventList<int> list{1, 2};
  int raised = 0;
  list.OnChangeEvent.AddListener([&] { ++raised; });
  EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
  // The second argument is a count: two elements from position 1 would run past the end of a list
  // of two.
  EXPECT_THROW(list.RemoveRange(1, 2), std::out_of_range);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(list.size(), 2u);
}

TEST(EventListTest, ListenerMayRemoveItselfWhileRaised) {
  TWEvent<int> event;
  std::vector<int> calls;
  engine::EventToken first = 0;
  // Captured by reference, since the token is known only once AddListener has returned.
  first = event.AddListener([&](int v) {
    calls.push_back(v);
    event.RemoveListener(first);
  });
  event.AddListener([&](int v) { calls.push_back(v * 10); });
  event.Invoke(1);
  event.Invoke(2);
  // The first Invoke gives 1 and 10, so removing a listener midway does not skip the next one. The
  // second gives only 20.
  EXPECT_EQ(calls, (std::vector<int>{1, 10, 20}));
}

}  // namespace

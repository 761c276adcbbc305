#include "platform/core/InplaceFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// What a queued callback holds is released exactly when the callback goes: moved from,
// assigned over or destroyed, never twice and never early.
TEST(InplaceFunctionTest, ACapturedOwnerLivesExactlyAsLongAsTheCallbackHoldingIt) {
  auto owner = std::make_shared<std::string>("held");
  std::weak_ptr<std::string> watch = owner;
  InplaceFunction<std::size_t(int), 32> f = [held = std::move(owner)](int extra) {
    return held->size() + static_cast<std::size_t>(extra);
  };
  EXPECT_EQ(f(1), 5u);

  std::vector<InplaceFunction<std::size_t(int), 32>> queue;
  queue.push_back(std::move(f));
  queue.reserve(16);  // moves the held callable again
  EXPECT_FALSE(static_cast<bool>(f));
  EXPECT_EQ(watch.use_count(), 1);
  EXPECT_EQ(queue[0](2), 6u);

  queue[0] = [](int extra) { return static_cast<std::size_t>(extra); };
  EXPECT_TRUE(watch.expired()) << "assigning over a callback releases what it held";
  EXPECT_EQ(queue[0](7), 7u);
}

TEST(InplaceFunctionTest, AnEmptyCallbackThrowsLikeAnEmptyStdFunction) {
  InplaceFunction<void()> empty;
  EXPECT_FALSE(static_cast<bool>(empty));
  EXPECT_THROW(empty(), std::bad_function_call);
  InplaceFunction<void()> moved = std::move(empty);
  EXPECT_FALSE(static_cast<bool>(moved));
}

}  // namespace
}  // namespace engine

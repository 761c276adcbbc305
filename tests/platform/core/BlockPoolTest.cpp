#include "platform/core/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Reuse {
  std::size_t taken;  // the size the block was taken for and given back with
  std::size_t asked;  // the size asked for next
  bool sameBlock;
};

TEST(BlockPoolTest, AGivenBackBlockServesTheNextAskOfItsSizeClass) {
  // The last is too large for the pool: the heap's, never kept.
  const Reuse cases[] = {
      {24, 24, true},     {24, 32, true},      {24, 17, true},      {24, 16, false},
      {24, 33, false},    {0, 16, true},       {100, 112, true},    {100, 96, false},
      {4096, 4081, true}, {4096, 4097, false}, {5000, 5000, false},
  };
  for (const Reuse& c : cases) {
    void* block = BlockPool::Take(c.taken);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % BlockPool::kGrain, 0u);
    const std::size_t keptBefore = BlockPool::KeptCount();
    BlockPool::Give(block, c.taken);
    EXPECT_EQ(BlockPool::KeptCount(), keptBefore + (c.taken <= BlockPool::kLargestBlock ? 1 : 0))
        << c.taken;
    void* next = BlockPool::Take(c.asked);
    // The heap may hand a large block straight back; only the pool's reuse is known.
    if (c.taken <= BlockPool::kLargestBlock) {
      EXPECT_EQ(next == block, c.sameBlock) << c.taken << " then " << c.asked;
    }
    BlockPool::Give(next, c.asked);
  }
}

TEST(BlockPoolTest, ContainersRefilledToTheirSizeTakeNoMoreFromTheHeap) {
  std::unordered_map<int, std::vector<int, PoolAllocator<int>>, std::hash<int>, std::equal_to<int>,
                     PoolAllocator<std::pair<const int, std::vector<int, PoolAllocator<int>>>>>
      lists;
  const auto fill = [&] {
    for (int key = 0; key < 50; ++key)
      for (int i = 0; i <= key; ++i)
        lists[key].push_back(i);
  };
  fill();
  lists.clear();
  const std::size_t heapTakes = BlockPool::HeapTakes();
  for (int round = 0; round < 3; ++round) {
    fill();
    EXPECT_EQ(lists.at(49).size(), 50u);
    lists.clear();
  }
  EXPECT_EQ(BlockPool::HeapTakes(), heapTakes);
}

}  // namespace
}  // namespace engine

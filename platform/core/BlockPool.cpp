#include "platform/core/BlockPool.h"

#include <array>

namespace engine::BlockPool {

namespace {

constexpr std::size_t kClasses = kLargestBlock / kGrain;

struct FreeBlock {
  FreeBlock* next;
};

struct FreeLists {
  std::array<FreeBlock*, kClasses> heads{};
  std::size_t kept = 0;
  std::size_t heapTakes = 0;
  ~FreeLists();
};

// Read before the lists, so a block given back while the thread's statics are being
// torn down (a routine frame of a static engine) goes to the heap instead.
thread_local bool tListsGone = false;
thread_local FreeLists tLists;

FreeLists::~FreeLists() {
  tListsGone = true;
  for (std::size_t c = 0; c < kClasses; ++c) {
    while (FreeBlock* b = heads[c]) {
      heads[c] = b->next;
      ::operator delete(b);
    }
  }
  kept = 0;
}

// 0 for the sizes up to one grain, and so on; kClasses and above are too large.
std::size_t ClassOf(std::size_t size) {
  return size == 0 ? 0 : (size - 1) / kGrain;
}

}  // namespace

void* Take(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses || tListsGone)
    return ::operator new(size);
  FreeLists& lists = tLists;
  if (FreeBlock* b = lists.heads[c]) {
    lists.heads[c] = b->next;
    --lists.kept;
    return b;
  }
  ++lists.heapTakes;
  return ::operator new((c + 1) * kGrain);
}

void Give(void* block, std::size_t size) noexcept {
  if (block == nullptr)
    return;
  const std::size_t c = ClassOf(size);
  if (c >= kClasses || tListsGone) {
    ::operator delete(block);
    return;
  }
  FreeLists& lists = tLists;
  auto* b = static_cast<FreeBlock*>(block);
  b->next = lists.heads[c];
  lists.heads[c] = b;
  ++lists.kept;
}

std::size_t KeptCount() {
  return tListsGone ? 0 : tLists.kept;
}

std::size_t HeapTakes() {
  return tListsGone ? 0 : tLists.heapTakes;
}

}  // namespace engine::BlockPool

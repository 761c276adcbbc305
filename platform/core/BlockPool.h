#pragma once
// Memory that small, short-lived engine objects (routine frames, the routine scheduler's
// lists) take and give back many times a second: a block given back waits on a free list
// of its size class and is handed out again, so once the busiest moment has been seen a
// frame allocates nothing for them. Each thread keeps its own lists (the engine runs on
// the main thread); blocks go back to the heap when the thread ends. Sizes above the
// largest class go straight to the heap.

#include <cstddef>
#include <new>

namespace engine::BlockPool {

// Blocks are rounded up to a multiple of this; it is the heap's own alignment, so a
// block suits whatever `new` would hold.
inline constexpr std::size_t kGrain =
    __STDCPP_DEFAULT_NEW_ALIGNMENT__ < 16 ? 16 : __STDCPP_DEFAULT_NEW_ALIGNMENT__;
inline constexpr std::size_t kLargestBlock = 4096;

void* Take(std::size_t size);
// `size` is the one asked of Take for this block.
void Give(void* block, std::size_t size) noexcept;

// Blocks waiting on this thread's free lists.
std::size_t KeptCount();
// Blocks this thread's lists ever had to take from the heap; a steady workload leaves
// it still.
std::size_t HeapTakes();

}  // namespace engine::BlockPool

namespace engine {

// A standard allocator drawing from the block pool, for containers whose memory comes
// and goes every frame.
template <class T>
struct PoolAllocator {
  static_assert(alignof(T) <= BlockPool::kGrain, "the pool's blocks are not aligned for it");
  using value_type = T;

  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::Give(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine

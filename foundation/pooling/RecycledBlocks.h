#pragma once
// Memory kept for reuse instead of going back to the heap. What a run makes and drops
// all the time (the track's cells, the obstacles and pick-ups on them, the lists they
// hold) takes what its forerunners left, so once a run has held the most of them at
// once it allocates nothing more for them. Kept memory lives as long as the process.
// Main thread only, like the scenes that make these objects; the blocks come from the
// engine's block pool, which routine frames draw on too.

#include <cstddef>
#include <vector>

#include "platform/core/BlockPool.h"

// An allocator over the engine's block pool, for std::allocate_shared: the object and its
// counts come from one block, which is free again only once the last weak holder let go.
template <class T>
using RecyclingAllocator = engine::PoolAllocator<T>;

// A base that makes `new T` and `delete` of a T use the engine's block pool.
template <class T>
class RecycledAllocation {
 public:
  static void* operator new(std::size_t size) { return engine::BlockPool::Take(size); }
  static void operator delete(void* p, std::size_t size) noexcept {
    engine::BlockPool::Give(p, size);
  }
};

// Emptied vectors of one kind kept with their room, for the next owner of such a list.
template <class T>
class KeptVectors {
 public:
  static std::vector<T> Take() {
    std::vector<std::vector<T>>& spares = Spares();
    if (spares.empty())
      return {};
    std::vector<T> kept = std::move(spares.back());
    spares.pop_back();
    return kept;
  }
  // Empties the list and keeps its room; a list with none is not worth keeping.
  static void Give(std::vector<T>& list) {
    if (list.capacity() == 0)
      return;
    list.clear();
    Spares().push_back(std::move(list));
  }

 private:
  // Never destroyed: a list may be given back while the process shuts down.
  static std::vector<std::vector<T>>& Spares() {
    static auto* spares = new std::vector<std::vector<T>>();
    return *spares;
  }
};

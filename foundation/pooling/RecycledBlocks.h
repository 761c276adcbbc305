#pragma once
// Memory kept for reuse instead of going back to the heap. What a run makes and drops
// all the time (the track's cells, the obstacles and pick-ups on them, the lists they
// hold) takes what its forerunners left, so once a run has held the most of them at
// once it allocates nothing more for them. Kept memory lives as long as the process.
// Main thread only, like the scenes that make these objects.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

// Free blocks of one size and alignment, last given first taken.
template <std::size_t Size, std::size_t Align>
class RecycledBlocks {
 public:
  static void* Take() {
    if (Node* node = head_) {
      head_ = node->next;
      return node;
    }
    return ::operator new (kSize, std::align_val_t{kAlign});
  }
  static void Give(void* block) noexcept { head_ = ::new (block) Node{head_}; }

 private:
  struct Node {
    Node* next;
  };
  static constexpr std::size_t kSize = Size < sizeof(Node) ? sizeof(Node) : Size;
  static constexpr std::size_t kAlign = Align < alignof(Node) ? alignof(Node) : Align;
  static inline Node* head_ = nullptr;
};

// An allocator over recycled blocks, for std::allocate_shared: the object and its
// counts come from one block, which is free again only once the last weak holder let go.
template <class T>
class RecyclingAllocator {
 public:
  using value_type = T;

  RecyclingAllocator() = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>& /*other*/) noexcept {}

  T* allocate(std::size_t n) {
    if (n != 1)
      return std::allocator<T>{}.allocate(n);
    return static_cast<T*>(RecycledBlocks<sizeof(T), alignof(T)>::Take());
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) {
      std::allocator<T>{}.deallocate(p, n);
      return;
    }
    RecycledBlocks<sizeof(T), alignof(T)>::Give(p);
  }

  template <class U>
  bool operator==(const RecyclingAllocator<U>& /*other*/) const noexcept {
    return true;
  }
};

// A base that makes `new T` and `delete` of a T use recycled blocks.
template <class T>
class RecycledAllocation {
 public:
  static void* operator new(std::size_t size) {
    return size == sizeof(T) ? RecycledBlocks<sizeof(T), alignof(T)>::Take() : ::operator new(size);
  }
  static void operator delete(void* p, std::size_t size) noexcept {
    if (size == sizeof(T))
      RecycledBlocks<sizeof(T), alignof(T)>::Give(p);
    else
      ::operator delete(p);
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

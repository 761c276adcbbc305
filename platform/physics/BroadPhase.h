#pragma once
// Where the queries look first: every collider taking part in queries, filed along z,
// the way the track runs. The world is cut into slices of kSliceLength along z; a
// collider is filed in each slice its bounds reach into (one reaching across more than
// kMostSlices is kept on a short list every query looks at), and a query looks only at
// the slices its ray or sphere reaches. So a query costs what lies near it, not what
// the whole track holds.
//
// The slices are a ring of kRingSlices: slices a ring apart share a place, which costs
// only a look at a far collider's stored reach, never a wrong answer.
//
// A collider is filed afresh (at the next query) when it joins, when its transform or a
// parent's moves (the transforms are watched), and when its shape changes
// (Collider::ShapeChanged). Each collider keeps a number for the order in which it came
// to the queries, so answers come out exactly as a look at all of them in that order
// would give. Main thread only. Internal to platform/physics.

#include <cstdint>
#include <vector>

#include "platform/core/FunctionRef.h"

namespace engine {

class Collider;

class BroadPhase {
 public:
  static constexpr float kSliceLength = 4.0f;
  static constexpr int kRingSlices = 8192;
  static constexpr int kMostSlices = 16;
  // Entries each slice has room for from the start.
  static constexpr std::size_t kSliceRoom = 16;

  static BroadPhase& Shared();

  void Add(Collider& c);
  void Remove(Collider& c);
  // It is to be filed afresh before the next query.
  void Refile(Collider& c);
  void Clear();

  // Every collider that may reach into [zMin, zMax], each once, with its arrival
  // number (in no particular order).
  void Near(float zMin, float zMax, FunctionRef<void(Collider&, std::uint64_t)> visit);
  // Every collider, in the order they came.
  void All(FunctionRef<void(Collider&)> visit);
  std::size_t size() const { return live_; }
  // How many colliders it holds before its lists grow; a query finds no more than that.
  std::size_t capacity() const { return entries_.capacity(); }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  enum class Filed : std::uint8_t { Free, Waiting, Long, InSlices };
  struct Entry {
    Collider* collider = nullptr;
    std::uint64_t arrival = 0;
    float zMin = 0.0f;  // the reach it was filed with
    float zMax = 0.0f;
    std::int64_t firstSlice = 0;
    int sliceCount = 0;
    Filed filed = Filed::Free;
    std::uint32_t seen = 0;  // the query that last visited it
    // Its place in each slice's list (in the waiting or long list: [0]).
    std::uint32_t places[kMostSlices] = {};
  };

  BroadPhase();
  void FileWaiting();
  void Unfile(std::uint32_t index);
  void Take(std::vector<std::uint32_t>& list, std::uint32_t place, int slot);
  void Put(std::vector<std::uint32_t>& list, std::uint32_t index, int slot);
  std::vector<std::uint32_t>& SliceAt(std::int64_t slice);
  static std::int64_t SliceOf(float z);

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> waiting_;
  std::vector<std::uint32_t> long_;
  std::vector<std::vector<std::uint32_t>> slices_;
  std::vector<std::uint32_t> scratch_;
  std::uint64_t arrivals_ = 0;
  std::uint32_t query_ = 0;
  std::size_t live_ = 0;
};

}  // namespace engine

/*
 * Files colliders by their reach along z, so that a query looks only at those near its range.
 * Slices of z share a fixed ring of lists, and an entry remembers its place in each list that
 * holds it, so removal needs no search. Add and Refile only put a collider in the waiting list;
 * the next Near has FileWaiting read its bounds and file it, in slices or, if it is too long or
 * not finite, in the long list. Near gathers its candidates first and visits them afterwards.
 */
#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace engine {

namespace {
// Room around every reach, so that a hit worked out a rounding away from a shape's
// bounds still finds it filed.
float Margin(float z) {
  // Grows with distance as float rounding does: 0.01 at z = 0, 0.02 at z = 1000.
  return 0.01f + 1e-5f * std::fabs(z);
}

// The second modulo brings negative slices into range: on a ring of 8, slice -3 lands at 5.
std::size_t Ring(std::int64_t slice) {
  constexpr std::int64_t n = BroadPhase::kRingSlices;
  return static_cast<std::size_t>(((slice % n) + n) % n);
}

bool Finite(float z) {
  return std::isfinite(z);
}
}  // namespace

BroadPhase& BroadPhase::Shared() {
  // Never destroyed: a collider torn down at exit still finds it.
  static BroadPhase* shared = new BroadPhase();
  return *shared;
}

BroadPhase::BroadPhase() : slices_(static_cast<std::size_t>(kRingSlices)) {
  // Room up front, so that a run driving into slices it has not reached yet (the first
  // time round the ring) allocates nothing.
  for (auto& slice : slices_)
    slice.reserve(kSliceRoom);
}

// Floor rather than truncation, so that slice 0 does not also take in the stretch just below zero.
std::int64_t BroadPhase::SliceOf(float z) {
  return static_cast<std::int64_t>(std::floor(z / kSliceLength));
}

std::vector<std::uint32_t>& BroadPhase::SliceAt(std::int64_t slice) {
  return slices_[Ring(slice)];
}

// slot says which of the entry's own lists this is: 0 for the waiting and long lists, the offset
// from firstSlice for slices.
void BroadPhase::Put(std::vector<std::uint32_t>& list, std::uint32_t index, int slot) {
  entries_[index].places[slot] = static_cast<std::uint32_t>(list.size());
  list.push_back(index);
}

// Fills the gap with the last index, then corrects the place recorded by the entry that moved.
// ring is the list's position on the ring, or -1 for the waiting and long lists.
void BroadPhase::Take(std::vector<std::uint32_t>& list, std::uint32_t place, int ring) {
  const std::uint32_t last = list.back();
  list[place] = last;
  list.pop_back();
  // The index taken was itself the last, so nothing moved.
  if (place >= list.size())
    return;
  Entry& moved = entries_[last];
  // The distance round the ring from the moved entry's first slice is its slot: on a ring of 8,
  // first slice 6 and position 1 give 3, since slice 9 sits at 1.
  const int slot =
      ring < 0 ? 0 : static_cast<int>(Ring(static_cast<std::int64_t>(ring) - moved.firstSlice));
  moved.places[slot] = place;
}

// Adding a collider twice does nothing. The slot number is believed only if the entry there points
// back to this collider.
void BroadPhase::Add(Collider& c) {
  if (c.broadSlot_ < entries_.size() && entries_[c.broadSlot_].collider == &c)
    return;
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
    // A query's candidates grow with the colliders, here rather than in a query that
    // first finds that many.
    scratch_.reserve(entries_.capacity());
  }
  Entry& e = entries_[index];
  e = Entry{};
  e.collider = &c;
  // Arrival numbers go on rising when slots are reused and after Clear, so they keep the order of
  // adding.
  e.arrival = ++arrivals_;
  e.filed = Filed::Waiting;
  Put(waiting_, index, 0);
  c.broadSlot_ = index;
  ++live_;
}

// Takes the entry out of its lists but keeps its collider; the caller must then queue it again or
// free the slot.
void BroadPhase::Unfile(std::uint32_t index) {
  Entry& e = entries_[index];
  switch (e.filed) {
    case Filed::Free:
      return;
    case Filed::Waiting:
      Take(waiting_, e.places[0], -1);
      break;
    case Filed::Long:
      Take(long_, e.places[0], -1);
      break;
    case Filed::InSlices:
      for (int k = 0; k < e.sliceCount; ++k)
        Take(SliceAt(e.firstSlice + k), e.places[k], static_cast<int>(Ring(e.firstSlice + k)));
      break;
  }
  e.filed = Filed::Free;
}

void BroadPhase::Remove(Collider& c) {
  const std::uint32_t index = c.broadSlot_;
  c.broadSlot_ = kNone;
  if (index >= entries_.size() || entries_[index].collider != &c)
    return;
  Unfile(index);
  entries_[index].collider = nullptr;
  free_.push_back(index);
  --live_;
}

// Bounds are not read here, so several changes between two queries cost one filing.
void BroadPhase::Refile(Collider& c) {
  const std::uint32_t index = c.broadSlot_;
  if (index >= entries_.size() || entries_[index].collider != &c ||
      entries_[index].filed == Filed::Waiting)
    return;
  Unfile(index);
  entries_[index].filed = Filed::Waiting;
  Put(waiting_, index, 0);
}

void BroadPhase::Clear() {
  // Colliders outlive their entries here, so they must forget their slots before the entries go.
  for (Entry& e : entries_)
    if (e.collider != nullptr)
      e.collider->broadSlot_ = kNone;
  entries_.clear();
  free_.clear();
  waiting_.clear();
  long_.clear();
  for (auto& s : slices_)
    s.clear();
  live_ = 0;
}

// Has to run before the lists are searched, since new and moved colliders are not in their slices
// until then.
void BroadPhase::FileWaiting() {
  // What moved since the last query is filed afresh.
  Transform::TakeMoved([this](Transform& t) {
    const GameObject& go = t.gameObject();
    for (std::size_t i = 0; i < go.componentCount(); ++i)
      if (auto* c = dynamic_cast<Collider*>(go.componentAt(i)))
        Refile(*c);
  });
  while (!waiting_.empty()) {
    const std::uint32_t index = waiting_.back();
    // Taking from the back shifts no other entry, so no recorded place needs correcting.
    waiting_.pop_back();
    Entry& e = entries_[index];
    const Bounds b = e.collider->bounds();
    e.zMin = b.min().z;
    e.zMax = b.max().z;
    const float lo = e.zMin - Margin(e.zMin);
    const float hi = e.zMax + Margin(e.zMax);
    // A reach shorter than kMostSlices - 1 slices touches at most kMostSlices of them, wherever it
    // starts: 2.5 slice lengths can touch four.
    const bool fits = Finite(lo) && Finite(hi) && hi - lo < kSliceLength * (kMostSlices - 1);
    if (!fits) {
      e.filed = Filed::Long;
      // An endless range passes the z test in Near, so long entries are candidates for each query.
      e.zMin = -std::numeric_limits<float>::infinity();
      e.zMax = std::numeric_limits<float>::infinity();
      Put(long_, index, 0);
      continue;
    }
    e.filed = Filed::InSlices;
    e.firstSlice = SliceOf(lo);
    // Both ends count: first slice 3 and last slice 5 make 3.
    e.sliceCount = static_cast<int>(SliceOf(hi) - e.firstSlice + 1);
    for (int k = 0; k < e.sliceCount; ++k)
      Put(SliceAt(e.firstSlice + k), index, k);
  }
}

// Visits candidates, not certain hits, and in no set order; the arrival number lets the visitor
// settle an order.
void BroadPhase::Near(float zMin, float zMax, FunctionRef<void(Collider&, std::uint64_t)> visit) {
  FileWaiting();
  // Stamping entries with the query's number saves clearing marks each time. When the counter
  // wraps to 0 the old stamps are wiped, so none can match a new query.
  if (++query_ == 0) {
    for (Entry& e : entries_)
      e.seen = 0;
    query_ = 1;
  }
  // A query made from within a visit appends after the outer one's candidates, and the resize at
  // the end removes only its own.
  const std::size_t start = scratch_.size();
  const auto take = [&](std::uint32_t index) {
    Entry& e = entries_[index];
    // A collider filed in several slices turns up once in each.
    if (e.seen == query_)
      return;
    e.seen = query_;
    if (e.zMax < zMin - Margin(zMin) || e.zMin > zMax + Margin(zMax))
      return;  // a ring away
    scratch_.push_back(index);
  };
  for (std::uint32_t index : long_)
    take(index);
  const float lo = zMin - Margin(zMin);
  const float hi = zMax + Margin(zMax);
  if (Finite(lo) && Finite(hi) && lo <= hi && SliceOf(hi) - SliceOf(lo) < kRingSlices) {
    for (std::int64_t s = SliceOf(lo); s <= SliceOf(hi); ++s)
      for (std::uint32_t index : SliceAt(s))
        take(index);
  } else {
    // A range that is not finite, is reversed or would go round the whole ring takes all the
    // sliced entries, without a z test.
    for (std::uint32_t index = 0; index < entries_.size(); ++index)
      if (entries_[index].filed == Filed::InSlices && entries_[index].seen != query_) {
        entries_[index].seen = query_;
        scratch_.push_back(index);
      }
  }
  // By index: a visit may file its collider afresh, or ask a query of its own.
  const std::size_t end = scratch_.size();
  for (std::size_t i = start; i < end; ++i) {
    const Entry& e = entries_[scratch_[i]];
    if (e.collider != nullptr)
      visit(*e.collider, e.arrival);
  }
  scratch_.resize(start);
}

// Reads the entries rather than the lists, so colliders still waiting are included. Sorting by
// arrival gives the order of adding, which slot reuse would otherwise disturb.
void BroadPhase::All(FunctionRef<void(Collider&)> visit) {
  std::vector<std::pair<std::uint64_t, Collider*>> all;
  all.reserve(live_);
  for (const Entry& e : entries_)
    if (e.collider != nullptr)
      all.emplace_back(e.arrival, e.collider);
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [arrival, c] : all)
    visit(*c);
}

}  // namespace engine

#pragma once
// Owns every running routine of one engine and resumes them in their phases.
// Routines resume in the order they were started. Starting, stopping one, and
// stopping a host's routines cost the same however many others are running, and
// once the busiest moment has been seen they take no heap: the lists draw their
// memory from the engine's block pool and keep their room.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the first stretch now. An inactive host gets an error and no routine.
  RoutineHandle Start(Component& host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& host);
  bool IsRunning(std::uint64_t id) const;
  std::size_t RunningCount() const;

  // Frame phases.
  void ResumeAfterUpdate();
  void ResumeAtEndOfFrame();

  // For a routine awaiting another: starts `child` on the parent's host; true
  // when the child already ended inside its first stretch.
  bool StartChild(std::uint64_t parentId, Routine child);

  // End-of-frame phases begun so far; end-of-frame waits compare against it.
  std::uint64_t endOfFramePass() const { return endOfFramePass_; }

  // The scheduler of the current engine, or null.
  static RoutineScheduler* Current();

 private:
  using Ids = std::vector<std::uint64_t, PoolAllocator<std::uint64_t>>;
  template <class Key, class Value>
  using Map = std::unordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
                                 PoolAllocator<std::pair<const Key, Value>>>;

  struct Slot {
    std::uint64_t id = 0;
    Routine::CoroutineHandle coroutine;
    Handle<Component> host;
    std::uint64_t parent = 0;
    Ids children;  // routines it started and awaited
    bool running = false;
    bool stop = false;
    bool dead = false;
  };

  std::uint64_t Add(Component& host, Routine routine, std::uint64_t parent);
  void ResumeSlot(std::size_t index);
  void Finish(std::size_t index);
  bool Ready(const Slot& slot, bool endOfFrame);
  bool HostCanRun(const Slot& slot) const;
  std::size_t IndexOf(std::uint64_t id) const;  // npos when gone
  void Compact();

  std::vector<Slot> slots_;                // in start order; dead ones go at Compact
  Map<std::uint64_t, std::size_t> index_;  // live routines by id
  Map<ObjectId, Ids> byHost_;              // live ids by host
  std::size_t dead_ = 0;
  int depth_ = 0;
  std::uint64_t endOfFramePass_ = 0;
};

}  // namespace engine

/*
 * Keeps a mutex-guarded queue of callables. Post appends under the lock; Drain swaps the whole
 * queue out and runs it unlocked, so work may itself call Post without deadlock. The same mutex
 * guards the main thread's id, which starts as the thread that first touches the queue.
 */
#include "platform/core/MainThread.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/GuardedCall.h"
#include "platform/core/StaticState.h"

namespace engine {

namespace {
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> work;
  // The storage of the last batch drained, handed back to `work` at the next drain so
  // that a queue used every frame keeps its room.
  std::vector<std::function<void()>> spare;
  std::thread::id main = std::this_thread::get_id();
};

Queue& Q() {
  static Queue queue;
  return queue;
}

const bool kRegistered = StaticState::Register(&MainThread::Reset);
}  // namespace

void MainThread::Post(std::function<void()> work) {
  if (!work)
    return;
  Queue& q = Q();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.work.push_back(std::move(work));
}

void MainThread::Drain() {
  Queue& q = Q();
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    batch.swap(q.work);
    // Work posted while the batch runs lands in this emptied vector, whose room is already
    // allocated.
    q.work.swap(q.spare);
  }
  for (auto& w : batch)
    GuardedCall(w, "Main-thread work");
  batch.clear();
  std::lock_guard<std::mutex> lock(q.mutex);
  // Keeps the larger buffer. The batch was cleared before locking, so destructors of captured
  // objects may post too.
  if (batch.capacity() > q.spare.capacity())
    q.spare.swap(batch);
}

std::size_t MainThread::PendingCount() {
  Queue& q = Q();
  std::lock_guard<std::mutex> lock(q.mutex);
  return q.work.size();
}

bool MainThread::IsMainThread() {
  Queue& q = Q();
  std::lock_guard<std::mutex> lock(q.mutex);
  return q.main == std::this_thread::get_id();
}

void MainThread::MarkCurrentThreadAsMain() {
  Queue& q = Q();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.main = std::this_thread::get_id();
}

// Drops queued work without running it and leaves the main thread's id alone.
void MainThread::Reset() {
  (void)kRegistered;
  Queue& q = Q();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.work.clear();
  q.spare.clear();
}

}  // namespace engine

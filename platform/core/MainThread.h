#pragma once
// Hands work from other threads to the main thread: Post from anywhere; the
// engine drains the queue once per frame, before input and Update. Work posted
// while the queue drains runs in the next frame. Work that throws is logged.

#include <functional>

namespace engine {

class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Runs what was queued before the call. Main thread only.
  static void Drain();
  static std::size_t PendingCount();
  // The thread that made the current engine (or first asked), by default.
  static bool IsMainThread();
  static void MarkCurrentThreadAsMain();
  static void Reset();
};

}  // namespace engine

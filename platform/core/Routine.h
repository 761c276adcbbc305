#pragma once
// Routines: resumable per-frame work written as C++20 coroutines.
//
//   engine::Routine Blink(engine::Handle<Lamp> lamp) {
//     while (auto* l = lamp.Get()) { l->Toggle(); co_await engine::WaitForSeconds{0.5f}; }
//   }
//   host.StartCoroutine(Blink(lamp));
//
// A routine runs its first stretch inside StartCoroutine, then resumes on the
// main thread in the frame phase its wait belongs to (see Engine.h). Every wait
// takes at least until the next frame, except WaitForEndOfFrame, which resumes at
// the end of the current frame, and a nested routine that ends at once.
//
// Rules that keep the compiler's coroutine code sound: no reference parameters
// (pass values and handles), no capturing lambdas as coroutine bodies, and hold
// Handle<T>, never raw pointers, across a co_await.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/core/BlockPool.h"

namespace engine {

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {  // scaled time: frozen while the time scale is 0
  float seconds = 0.0f;
};
struct WaitForSecondsRealtime {  // real time, whatever the time scale
  float seconds = 0.0f;
};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

enum class RoutineWaitKind : std::uint8_t {
  None,
  NextFrame,
  EndOfFrame,
  ScaledTime,
  RealTime,
  Until,
  While,
  Operation,
  Child,
};

struct RoutineWait {
  RoutineWaitKind kind = RoutineWaitKind::None;
  std::uint64_t frame = 0;  // frame (or end-of-frame pass) in which the wait began
  double until = 0.0;
  std::function<bool()> predicate;
  std::shared_ptr<IAsyncOperation> operation;
  std::uint64_t child = 0;
};

// What every co_await in a routine turns into: nothing but a yes/no.
struct RoutineAwaiter {
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using CoroutineHandle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    std::uint64_t id = 0;

    // A routine's frame comes from the engine's block pool: a run starts and ends
    // routines all the time, and once their sizes have been seen that costs no heap.
    static void* operator new(std::size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      BlockPool::Give(frame, size);
    }

    Routine get_return_object() noexcept { return Routine(CoroutineHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    RoutineAwaiter await_transform(NextFrame);
    RoutineAwaiter await_transform(WaitForEndOfFrame);
    RoutineAwaiter await_transform(WaitForSeconds w);
    RoutineAwaiter await_transform(WaitForSecondsRealtime w);
    RoutineAwaiter await_transform(WaitUntil w);
    RoutineAwaiter await_transform(WaitWhile w);
    RoutineAwaiter await_transform(std::shared_ptr<IAsyncOperation> op);
    template <class Op>
    requires std::derived_from<Op, IAsyncOperation> RoutineAwaiter
    await_transform(std::shared_ptr<Op> op) {
      return await_transform(std::shared_ptr<IAsyncOperation>(std::move(op)));
    }
    // Runs the child on the same host; this routine goes on when the child ends.
    RoutineAwaiter await_transform(Routine child);
  };

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(h_); }
  // Hands the coroutine over to the scheduler.
  CoroutineHandle Release() {
    auto h = h_;
    h_ = {};
    return h;
  }

 private:
  explicit Routine(CoroutineHandle h) : h_(h) {}
  CoroutineHandle h_;
};

// Names a started routine. Stays valid (and reads as not running) after it ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id() const { return id_; }
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const RoutineHandle&) const = default;

 private:
  std::uint64_t id_ = 0;
};

}  // namespace engine

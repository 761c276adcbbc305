/*
 * Turns each co_await into a RoutineWait stored in the coroutine's promise, which RoutineScheduler
 * reads later to decide when to resume. Awaiting a child may go straight on; the other overloads
 * return a not-ready awaiter, so the routine suspends. The wait is cleared first, which drops the
 * previous predicate or operation. A Routine owns its coroutine until Release hands it over.
 */
#include "platform/core/Routine.h"

#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
std::uint64_t Frame() {
  return static_cast<std::uint64_t>(Time::frameCount());
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The coroutine held so far is destroyed first, or its frame would leak.
    if (h_)
      h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_)
    h_.destroy();  // never started
}

RoutineAwaiter Routine::promise_type::await_transform(NextFrame) {
  wait = {};
  wait.kind = RoutineWaitKind::NextFrame;
  wait.frame = Frame();
  return {};
}

RoutineAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
  wait = {};
  wait.kind = RoutineWaitKind::EndOfFrame;
  // Counted in end-of-frame passes, not frames: a wait begun at count 4 resumes when the next pass
  // makes it 5. One begun inside that pass stores 5 and is held until 6.
  if (RoutineScheduler* scheduler = RoutineScheduler::Current())
    wait.frame = scheduler->endOfFramePass();
  return {};
}

RoutineAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = {};
  wait.kind = RoutineWaitKind::ScaledTime;
  wait.frame = Frame();
  // The deadline is absolute: 0.5 seconds awaited at time 10 gives 10.5.
  wait.until = Time::timeAsDouble() + static_cast<double>(w.seconds);
  return {};
}

RoutineAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = {};
  wait.kind = RoutineWaitKind::RealTime;
  wait.frame = Frame();
  wait.until = Time::realtimeSinceStartupAsDouble() + static_cast<double>(w.seconds);
  return {};
}

RoutineAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  wait = {};
  wait.kind = RoutineWaitKind::Until;
  wait.frame = Frame();
  wait.predicate = std::move(w.predicate);
  return {};
}

RoutineAwaiter Routine::promise_type::await_transform(WaitWhile w) {
  wait = {};
  wait.kind = RoutineWaitKind::While;
  wait.frame = Frame();
  wait.predicate = std::move(w.predicate);
  return {};
}

RoutineAwaiter Routine::promise_type::await_transform(std::shared_ptr<IAsyncOperation> op) {
  wait = {};
  wait.kind = RoutineWaitKind::Operation;
  wait.frame = Frame();
  wait.operation = std::move(op);
  return {};
}

RoutineAwaiter Routine::promise_type::await_transform(Routine child) {
  wait = {};
  RoutineScheduler* scheduler = RoutineScheduler::Current();
  // Nothing can be run here, so the parent continues at once and `child` is destroyed with the
  // parameter.
  if (scheduler == nullptr || !child.Valid())
    return {true};
  return {scheduler->StartChild(id, std::move(child))};
}

bool RoutineHandle::IsRunning() const {
  RoutineScheduler* scheduler = RoutineScheduler::Current();
  return scheduler != nullptr && id_ != 0 && scheduler->IsRunning(id_);
}

}  // namespace engine

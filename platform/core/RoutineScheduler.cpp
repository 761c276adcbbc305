/*
 * Runs coroutines as slots in a start-ordered list, with index_ and byHost_ leading to them from a
 * routine id or a host. Start and StartChild add a slot and run its first stretch; the two frame
 * passes resume routines whose waits are due. Finish ends a routine with its children and may wake
 * the parent awaiting it. It only marks the slot dead; Compact removes it later, once depth_ shows
 * no pass or stretch in progress, so positions hold while routine code runs. References into
 * slots_ may not, because that code can start more routines.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/GuardedCall.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
constexpr std::size_t kNpos = std::numeric_limits<std::size_t>::max();
// Float frame times add up with rounding; a wait due within this reads as due.
constexpr double kTimeTolerance = 1e-5;

// Starts at 1 because id 0 stands for no routine and no parent.
std::uint64_t NextRoutineId() {
  // Never reset: an old handle must not name a later routine.
  static std::uint64_t next = 1;
  return next++;
}

std::string Describe(const Component* host) {
  if (host == nullptr)
    return "a destroyed host";
  return "'" + host->name() + "' (" + host->TypeName() + ")";
}
}  // namespace

RoutineScheduler* RoutineScheduler::Current() {
  Engine* engine = Engine::Current();
  return engine != nullptr ? &engine->routines() : nullptr;
}

// Frames are destroyed directly, not through Finish, so no parent is resumed during teardown. Dead
// slots gave up their frames earlier.
RoutineScheduler::~RoutineScheduler() {
  for (auto& s : slots_) {
    if (!s.dead && s.coroutine)
      s.coroutine.destroy();
  }
}

std::uint64_t RoutineScheduler::Add(Component& host, Routine routine, std::uint64_t parent) {
  Slot slot;
  slot.id = NextRoutineId();
  slot.coroutine = routine.Release();
  // The promise carries the id so that a co_await on a child can name its parent to StartChild.
  slot.coroutine.promise().id = slot.id;
  slot.host = Handle<Component>(&host);
  slot.parent = parent;
  const std::uint64_t id = slot.id;
  if (const std::size_t p = IndexOf(parent); p != kNpos)
    slots_[p].children.push_back(id);
  index_[id] = slots_.size();
  byHost_[host.id()].push_back(id);
  slots_.push_back(std::move(slot));
  return id;
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
  if (!routine.Valid())
    return {};
  if (!host.gameObject().activeInHierarchy()) {
    Console::Error("Routine couldn't be started because the object '" + host.name() +
                   "' is inactive");
    return {};  // the routine's frame goes with `routine`
  }
  const std::uint64_t id = Add(host, std::move(routine), 0);
  // The routine may end right here; the handle returned then simply reads as not running.
  ResumeSlot(slots_.size() - 1);
  return RoutineHandle(id);
}

bool RoutineScheduler::StartChild(std::uint64_t parentId, Routine child) {
  const std::size_t p = IndexOf(parentId);
  if (p == kNpos)
    return true;
  Component* host = slots_[p].host.Get();
  if (host == nullptr)
    return true;
  const std::uint64_t id = Add(*host, std::move(child), parentId);
  {
    // The parent is looked up again because Add may have moved the slots.
    RoutineWait& w = slots_[IndexOf(parentId)].coroutine.promise().wait;
    w = {};
    w.kind = RoutineWaitKind::Child;
    w.child = id;
  }
  ResumeSlot(slots_.size() - 1);
  // The parent is marked running during its own co_await, so a child ending here does not wake it
  // through Finish. The return value tells it to go on instead.
  if (IndexOf(id) != kNpos)
    return false;
  // The child is over already: the parent goes straight on.
  slots_[IndexOf(parentId)].coroutine.promise().wait = {};
  return true;
}

void RoutineScheduler::ResumeSlot(std::size_t index) {
  Routine::CoroutineHandle h = slots_[index].coroutine;
  slots_[index].running = true;
  h.promise().wait = {};
  // A depth above zero holds Compact off, so `index` still names this slot after the resume.
  ++depth_;
  h.resume();
  --depth_;
  Slot& s = slots_[index];  // the list may have grown meanwhile
  s.running = false;
  if (h.promise().error) {
    // The exception is rethrown inside the guard while the promise holding it still exists; Finish
    // destroys that promise.
    GuardedCall([&] { std::rethrow_exception(h.promise().error); },
                [&] { return "Routine on " + Describe(s.host.Get()); });
    s.stop = true;
  }
  if (h.done())
    s.stop = true;
  if (s.stop)
    Finish(index);
}

void RoutineScheduler::Finish(std::size_t index) {
  Slot& s = slots_[index];
  if (s.dead)
    return;
  s.stop = true;
  // A coroutine may be destroyed only while suspended, so one that stops itself is just marked,
  // and ResumeSlot finishes it.
  if (s.running)
    return;  // finished when its current stretch returns
  // Marked dead and unlisted before its frame is destroyed, so a destructor that calls back in
  // finds this routine gone. What is needed later is copied out, as `s` may dangle by then.
  s.dead = true;
  ++dead_;
  const std::uint64_t id = s.id;
  const std::uint64_t parent = s.parent;
  Routine::CoroutineHandle h = s.coroutine;
  s.coroutine = {};
  index_.erase(id);
  if (auto it = byHost_.find(s.host.id()); it != byHost_.end()) {
    std::erase(it->second, id);
    if (it->second.empty())
      byHost_.erase(it);
  }
  // Children go with their parent.
  const Ids children = std::move(s.children);
  // This id has left index_, so a child ending here finds no parent to wake.
  for (std::uint64_t child : children)
    if (const std::size_t c = IndexOf(child); c != kNpos)
      Finish(c);
  h.destroy();
  if (parent == 0)
    return;
  const std::size_t p = IndexOf(parent);
  if (p == kNpos)
    return;
  Slot& ps = slots_[p];
  const RoutineWait& w = ps.coroutine.promise().wait;
  // Only a parent suspended on this very child is woken, and it resumes within the current phase,
  // not in the next frame.
  if (ps.running || ps.stop || w.kind != RoutineWaitKind::Child || w.child != id)
    return;
  if (HostCanRun(ps))
    ResumeSlot(p);
  else
    Finish(p);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  const std::size_t i = IndexOf(handle.id());
  if (i != kNpos)
    Finish(i);
}

void RoutineScheduler::StopAll(const Component& host) {
  auto it = byHost_.find(host.id());
  if (it == byHost_.end())
    return;
  // In start order, as they would end one by one.
  Ids ids = it->second;
  std::sort(ids.begin(), ids.end());
  // Mark first, so no routine of this host is woken by another one ending.
  for (std::uint64_t id : ids)
    if (const std::size_t i = IndexOf(id); i != kNpos)
      slots_[i].stop = true;
  for (std::uint64_t id : ids)
    if (const std::size_t i = IndexOf(id); i != kNpos)
      Finish(i);
  Compact();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
  // A routine told to stop during its own stretch still reads as running until that stretch
  // returns.
  return IndexOf(id) != kNpos;
}

std::size_t RoutineScheduler::RunningCount() const {
  return slots_.size() - dead_;
}

bool RoutineScheduler::HostCanRun(const Slot& slot) const {
  const Component* host = slot.host.Get();
  return host != nullptr && host->gameObject().activeInHierarchy();
}

bool RoutineScheduler::Ready(const Slot& slot, bool endOfFrame) {
  const RoutineWait& w = slot.coroutine.promise().wait;
  const auto frame = static_cast<std::uint64_t>(Time::frameCount());
  if (endOfFrame)
    return w.kind == RoutineWaitKind::EndOfFrame && w.frame < endOfFramePass_;
  // A Child wait is ended by Finish, not by polling.
  if (w.kind == RoutineWaitKind::EndOfFrame || w.kind == RoutineWaitKind::Child)
    return false;
  if (w.frame >= frame)
    return false;  // every wait lasts at least until the next frame
  switch (w.kind) {
    case RoutineWaitKind::None:
    case RoutineWaitKind::NextFrame:
      return true;
    case RoutineWaitKind::ScaledTime:
      // A wait until 10.5 is already due at 10.499995, which falls short by less than the
      // tolerance.
      return Time::timeAsDouble() + kTimeTolerance >= w.until;
    case RoutineWaitKind::RealTime:
      return Time::realtimeSinceStartupAsDouble() + kTimeTolerance >= w.until;
    case RoutineWaitKind::Until:
      // An empty predicate counts as met, so the routine goes on instead of waiting forever.
      return !w.predicate || w.predicate();
    case RoutineWaitKind::While:
      return !w.predicate || !w.predicate();
    case RoutineWaitKind::Operation:
      return !w.operation || w.operation->isDone();
    default:
      return false;
  }
}

void RoutineScheduler::ResumeAfterUpdate() {
  ++depth_;
  // Routines started during the pass lie beyond this count; they have already run their first
  // stretch.
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (slots_[i].dead || slots_[i].running || slots_[i].stop)
      continue;
    // Deactivating a host ends its routines at this point; they are not paused.
    if (!HostCanRun(slots_[i])) {
      Finish(i);
      continue;
    }
    bool ready = false;
    // A wait condition that fails ends its own routine, and the pass moves on to the next.
    if (!GuardedCall(
            [&] { ready = Ready(slots_[i], false); },
            [&] { return "Wait condition of a routine on " + Describe(slots_[i].host.Get()); })) {
      Finish(i);
      continue;
    }
    if (ready)
      ResumeSlot(i);
  }
  --depth_;
  Compact();
}

void RoutineScheduler::ResumeAtEndOfFrame() {
  // Raised before the scan, so waits made earlier compare lower and are due, while those made
  // during the pass equal it and are held over.
  ++endOfFramePass_;
  ++depth_;
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (slots_[i].dead || slots_[i].running || slots_[i].stop)
      continue;
    if (!Ready(slots_[i], true))
      continue;
    if (HostCanRun(slots_[i]))
      ResumeSlot(i);
    else
      Finish(i);
  }
  --depth_;
  Compact();
}

std::size_t RoutineScheduler::IndexOf(std::uint64_t id) const {
  if (id == 0)
    return kNpos;
  const auto it = index_.find(id);
  return it != index_.end() ? it->second : kNpos;
}

void RoutineScheduler::Compact() {
  // Only once the dead make up half the list, so a stop costs the same however
  // many routines run; never while a pass is walking the list.
  if (depth_ > 0 || dead_ * 2 <= slots_.size())
    return;
  // Of 10 slots, 5 dead ones stay and a sixth brings the list here. The survivors keep their start
  // order but change position, so index_ is updated below.
  std::erase_if(slots_, [](const Slot& s) { return s.dead; });
  dead_ = 0;
  for (std::size_t i = 0; i < slots_.size(); ++i)
    index_[slots_[i].id] = i;
}

}  // namespace engine

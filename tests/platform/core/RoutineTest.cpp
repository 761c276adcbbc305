/*
 * Follows routines from start to end by having them write into a Trace, which stamps each line
 * with the frame it was written in. The tests start routines on a Host component, step frames and
 * compare the stamped lines. Starting a routine runs it up to its first wait inside the call, so
 * its first line carries the frame count from before the next step. The routines hold plain
 * pointers to the trace and to flags, so these must outlive the last resume.
 */
#include "platform/core/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/BlockPool.h"
#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class Host : public Component {};

struct Trace {
  std::vector<std::string> lines;
  // Gives the frame of the first matching line, or -1 if there is none. The "@" is part of the
  // match, so asking for "end" skips "end2@2" and parses the number in "end@1".
  int frameOf(const std::string& line) const {
    for (const auto& l : lines)
      if (l.rfind(line + "@", 0) == 0)
        return std::stoi(l.substr(line.size() + 1));
    return -1;
  }
};

void Mark(Trace* t, const std::string& what) {
  t->lines.push_back(what + "@" + std::to_string(Time::frameCount()));
}

Routine Steps(Trace* t) {
  Mark(t, "begin");
  co_await NextFrame{};
  Mark(t, "second");
  co_await NextFrame{};
  Mark(t, "third");
}

Routine Scaled(Trace* t, float s) {
  co_await WaitForSeconds{s};
  Mark(t, "scaled");
}

Routine Real(Trace* t, float s) {
  co_await WaitForSecondsRealtime{s};
  Mark(t, "real");
}

Routine EndOfFrame(Trace* t) {
  co_await WaitForEndOfFrame{};
  Mark(t, "end");
  co_await WaitForEndOfFrame{};
  Mark(t, "end2");
}

Routine Forever(Trace* t) {
  for (;;) {
    Mark(t, "tick");
    co_await NextFrame{};
  }
}

Routine Throws(Trace* t) {
  Mark(t, "before");
  co_await NextFrame{};
  throw std::runtime_error("routine broke");
}

Routine Child(Trace* t) {
  Mark(t, "child");
  co_await NextFrame{};
  Mark(t, "child-done");
}

Routine Parent(Trace* t) {
  co_await Child(t);
  Mark(t, "parent-after");
}

Routine Instant(Trace* t) {
  Mark(t, "instant");
  co_return;
}

Routine ParentOfInstant(Trace* t) {
  co_await Instant(t);
  Mark(t, "straight-on");
}

// The handle is passed by pointer because the first stretch runs before StartCoroutine has
// returned it; it may be read only after the first wait. Stopping does not cut off the stretch
// that is running: the routine goes on to its next co_await and is not resumed from there.
Routine StopsItself(Trace* t, Handle<Host> host, RoutineHandle* self) {
  Mark(t, "a");
  co_await NextFrame{};
  if (auto* h = host.Get())
    h->StopCoroutine(*self);
  Mark(t, "still runs to its next wait");
  co_await NextFrame{};
  Mark(t, "never");
}

Routine Until(Trace* t, int* flag) {
  co_await WaitUntil{[flag] { return *flag != 0; }};
  Mark(t, "until");
}

class RoutineTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  Handle<Host> host;
  Trace trace;
};

TEST_F(RoutineTest, FirstStretchRunsInsideTheStartCall) {
  // Stepping to frame 1 first tells the two cases apart: "begin@1" comes from the start call
  // itself, while a start put off to the next frame would read "begin@2".
  StepFrames(1);
  host->StartCoroutine(Steps(&trace));
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@1"}));
  StepFrames(2);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"begin@1", "second@2", "third@3"}));
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroWhileRealWaitsGoOn) {
  Time::SetTimeScale(0.0f);
  host->StartCoroutine(Scaled(&trace, 0.5f));
  host->StartCoroutine(Real(&trace, 0.5f));
  // Sixty frames make one second, so the real wait of 0.5 s ends at frame 30 while the scaled one
  // gathers nothing. At scale 2 each frame counts double, so 15 more frames supply the 0.5 s and
  // the scaled wait ends at frame 75.
  StepFrames(60);
  EXPECT_EQ(trace.frameOf("scaled"), -1);
  EXPECT_EQ(trace.frameOf("real"), 30);
  Time::SetTimeScale(2.0f);
  StepFrames(15);
  EXPECT_EQ(trace.frameOf("scaled"), 75);
}

TEST_F(RoutineTest, EndOfFrameResumesLaterInTheSameFrame) {
  host->StartCoroutine(EndOfFrame(&trace));
  StepFrames(2);
  // The first wait ends within frame 1. The second is asked for at the end of that frame, so it
  // must wait for the end of frame 2 and not resume again at once.
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"end@1", "end2@2"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirHost) {
  struct Case {
    const char* what;
    std::function<void(Host&)> act;
    int ticks;  // ticks seen after the act
  };
  // Destroy is deferred, so a destroyed host's routine still gets its tick in the next frame.
  // Deactivating and stopping take hold at once and allow none.
  const Case cases[] = {
      {"host destroyed", [](Host& h) { Object::Destroy(&h); }, 1},
      {"object destroyed", [](Host& h) { Object::Destroy(&h.gameObject()); }, 1},
      {"object deactivated", [](Host& h) { h.gameObject().SetActive(false); }, 0},
      {"stopped all", [](Host& h) { h.StopAllCoroutines(); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Trace t;
    Handle<Host> h = GameObject::Create("h")->AddComponent<Host>();
    RoutineHandle r = h->StartCoroutine(Forever(&t));
    StepFrames(1);
    // One tick comes from the start call and one from the frame.
    ASSERT_EQ(t.lines.size(), 2u);
    c.act(*h);
    StepFrames(3);
    EXPECT_EQ(t.lines.size(), 2u + c.ticks);
    EXPECT_FALSE(r.IsRunning());
  }
}

TEST_F(RoutineTest, DisablingTheHostDoesNotStopItsRoutines) {
  host->StartCoroutine(Forever(&trace));
  host->SetEnabled(false);
  StepFrames(2);
  // Unlike deactivating the object, disabling the component leaves the routine alive: one tick at
  // the start and one in each of two frames.
  EXPECT_EQ(trace.lines.size(), 3u);
}

TEST_F(RoutineTest, StopByHandleAndStopItself) {
  RoutineHandle r = host->StartCoroutine(Forever(&trace));
  StepFrames(1);
  host->StopCoroutine(r);
  StepFrames(2);
  EXPECT_EQ(trace.lines.size(), 2u);
  EXPECT_FALSE(r.IsRunning());

  Trace t2;
  RoutineHandle self;
  self = host->StartCoroutine(StopsItself(&t2, host, &self));
  StepFrames(3);
  // Three frames have gone by when this routine starts, hence "a@3". It stops itself in frame 4,
  // finishes that stretch, and the remaining two frames add nothing.
  EXPECT_EQ(t2.lines, (std::vector<std::string>{"a@3", "still runs to its next wait@4"}));
  EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnded) {
  ConsoleCapture capture;
  RoutineHandle r = host->StartCoroutine(Throws(&trace));
  // Started after the throwing routine, this one shows that the exception ends its own routine
  // without keeping the others from running.
  host->StartCoroutine(Forever(&trace));
  StepFrames(3);
  EXPECT_FALSE(r.IsRunning());
  EXPECT_TRUE(capture.Contains(LogType::Exception, "routine broke"));
  EXPECT_EQ(trace.frameOf("before"), 0);
  EXPECT_EQ(trace.lines.size(), 5u);  // before + four ticks
}

TEST_F(RoutineTest, NestedRoutinesHandBackToTheirParent) {
  RoutineHandle r = host->StartCoroutine(Parent(&trace));
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"child@0"}));
  StepFrames(1);
  // The parent resumes in the same frame its child ends in; handing back costs no extra frame.
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"child@0", "child-done@1", "parent-after@1"}));
  EXPECT_FALSE(r.IsRunning());

  Trace t2;
  host->StartCoroutine(ParentOfInstant(&t2));
  // A child that never waits lets its parent carry on within the start call, so both lines bear
  // frame 1.
  EXPECT_EQ(t2.lines, (std::vector<std::string>{"instant@1", "straight-on@1"}));
}

TEST_F(RoutineTest, WaitsOnPredicatesAndOperations) {
  int flag = 0;
  host->StartCoroutine(Until(&trace, &flag));
  StepFrames(3);
  EXPECT_EQ(trace.frameOf("until"), -1);
  // The predicate is asked again as frames go by, so a flag set after frame 3 is noticed in frame
  // 4.
  flag = 1;
  StepFrames(1);
  EXPECT_EQ(trace.frameOf("until"), 4);
}

TEST_F(RoutineTest, AnInactiveHostCannotStartARoutine) {
  ConsoleCapture capture;
  host->gameObject().SetActive(false);
  RoutineHandle r = host->StartCoroutine(Steps(&trace));
  EXPECT_FALSE(r.IsRunning());
  // A refused start does not run even the first stretch, so "begin" is missing.
  EXPECT_TRUE(trace.lines.empty());
  EXPECT_EQ(capture.Count(LogType::Error), 1);
}

// A run starts routines all the time; once a mix of them has been seen, starting it
// again takes the frames and the scheduler's room from what came back.
TEST_F(RoutineTest, RoutinesStartedAgainTakeNoMoreFromTheHeap) {
  Handle<Host> other = GameObject::Create("other")->AddComponent<Host>();
  int flag = 0;
  std::size_t keptWhileRunning = 0;
  const auto round = [&] {
    // The flag must be down before Until starts, or its wait would be met straight away and the
    // running count below would be one short.
    flag = 0;
    host->StartCoroutine(Steps(&trace));
    host->StartCoroutine(Parent(&trace));
    host->StartCoroutine(Until(&trace, &flag));
    other->StartCoroutine(Forever(&trace));
    other->StartCoroutine(EndOfFrame(&trace));
    ASSERT_EQ(engine().routines().RunningCount(), 6u) << "five and the child";
    // Read while all six are alive, when the blocks they hold are missing from the pool's kept
    // count. Comparing it with the count after a round tells how many blocks they had taken.
    keptWhileRunning = BlockPool::KeptCount();
    StepFrames(1);
    flag = 1;
    // By now all but Forever have run to their end, which is why one StopAllCoroutines on its host
    // brings the count to zero.
    StepFrames(2);
    other->StopAllCoroutines();
    ASSERT_EQ(engine().routines().RunningCount(), 0u);
    trace.lines.clear();
  };
  // The first round may take from the heap to fill the pool. The figures are read after it, so the
  // five later rounds have to manage with the blocks it gave back.
  round();
  const std::size_t heapTakes = BlockPool::HeapTakes();
  const std::size_t kept = BlockPool::KeptCount();
  for (int i = 0; i < 5; ++i)
    round();
  EXPECT_EQ(BlockPool::HeapTakes(), heapTakes);
  EXPECT_EQ(BlockPool::KeptCount(), kept) << "every block came back";
  // Each running routine held its frame and its place in the index from the pool.
  EXPECT_GE(kept - keptWhileRunning, 2u * 6u);
}

}  // namespace
}  // namespace engine

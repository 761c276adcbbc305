/*
 * Keeps the game clock in a single State, which BeginFrame advances and the getters read. Totals
 * add up as doubles and are narrowed to float just on return, so that rounding doesn't build up in
 * the sum. A new time scale reaches deltaTime at the next BeginFrame. Reset, registered with
 * StaticState, restores the defaults.
 */
#include "platform/core/Time.h"

#include <cmath>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/StaticState.h"

namespace engine {

namespace {
struct State {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtime = 0.0;
  int frameCount = 0;
  float timeScale = 1.0f;
  int targetFrameRate = -1;
};

// A local static is built on first use, so the clock works even when other static initializers
// reach it early.
State& S() {
  static State state;
  return state;
}

const bool kRegistered = StaticState::Register(&Time::Reset);
}  // namespace

float Time::deltaTime() {
  return S().deltaTime;
}
float Time::unscaledDeltaTime() {
  return S().unscaledDeltaTime;
}
float Time::time() {
  return static_cast<float>(S().time);
}
double Time::timeAsDouble() {
  return S().time;
}
float Time::unscaledTime() {
  return static_cast<float>(S().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
  return S().unscaledTime;
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(S().realtime);
}
double Time::realtimeSinceStartupAsDouble() {
  return S().realtime;
}
int Time::frameCount() {
  return S().frameCount;
}
float Time::timeScale() {
  return S().timeScale;
}
int Time::targetFrameRate() {
  return S().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
  S().targetFrameRate = fps <= 0 ? -1 : fps;
}

void Time::SetTimeScale(float scale) {
  // Written as a negated comparison so that not-a-number, which fails every comparison, is refused
  // as well.
  if (!(scale >= 0.0f) || std::isinf(scale)) {
    Console::Error("Time scale must be a finite value of 0 or more; got " + std::to_string(scale));
    return;
  }
  S().timeScale = scale;
}

void Time::BeginFrame(float realDeltaSeconds) {
  State& s = S();
  if (!(realDeltaSeconds >= 0.0f) || std::isinf(realDeltaSeconds)) {
    Console::Warning("Frame time must be finite and not negative; stepping 0 instead of " +
                     std::to_string(realDeltaSeconds));
    realDeltaSeconds = 0.0f;
  }
  ++s.frameCount;
  s.realtime += realDeltaSeconds;
  // A real frame of 0.5 s at time scale 2 gives an unscaled delta of 1/3, a delta of 2/3 and 0.5
  // more realtime.
  s.unscaledDeltaTime = realDeltaSeconds > kMaximumDeltaTime ? kMaximumDeltaTime : realDeltaSeconds;
  s.deltaTime = s.unscaledDeltaTime * s.timeScale;
  s.unscaledTime += s.unscaledDeltaTime;
  s.time += s.deltaTime;
}

void Time::Reset() {
  (void)kRegistered;
  S() = State{};
}

}  // namespace engine

/*
 * Answers the local and UTC time either from the system or from a fixed moment held in one shared,
 * mutex-guarded state. Only the local time and its offset are stored; UTC is derived from them on
 * each read.
 */
#include "platform/core/WallClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

#include "platform/core/StaticState.h"

namespace engine {

namespace {
struct ClockState {
  std::mutex mutex;
  bool fixed = false;
  DateTime local;
  TimeSpan offset;
};
ClockState& State() {
  static ClockState s;
  return s;
}
const bool kRegistered = StaticState::Register(&WallClock::UseSystemClock);

DateTime SystemUtc() {
  using namespace std::chrono;
  const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  // Ticks are a tenth of a microsecond: 1.5 s is 1,500,000 microseconds, or 15,000,000 ticks.
  return DateTime::FromUnixSeconds(0).AddTicks(since * 10);
}

TimeSpan SystemOffset() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Seconds east of UTC, daylight saving included, so two hours ahead gives 7200.
  return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}
}  // namespace

DateTime WallClock::Now() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.fixed)
    return s.local;
  return SystemUtc() + SystemOffset();
}

DateTime WallClock::UtcNow() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.fixed)
    return s.local - s.offset;
  // A clock fixed at 10:00 with a two-hour offset took the branch above and read 08:00.
  return SystemUtc();
}

void WallClock::SetFixed(DateTime local, TimeSpan utcOffset) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed = true;
  s.local = local;
  s.offset = utcOffset;
}

void WallClock::Advance(TimeSpan by) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.fixed)
    s.local = s.local + by;
}

void WallClock::UseSystemClock() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.fixed = false;
}

bool WallClock::IsFixed() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.fixed;
}

}  // namespace engine

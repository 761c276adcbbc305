#pragma once
// Times a stretch of code and logs how long it took.
//
//   TWStopWatchProfiler profiler("Load level");
//   ...
//   profiler.Stop();  // "Profiler Stopping [Load level]: 12 ms"

#include <chrono>
#include <cstdint>
#include <string>

class TWStopWatchProfiler {
 public:
  explicit TWStopWatchProfiler(std::string name);

  // Stops the clock (once) and logs the elapsed whole milliseconds; stopping
  // again logs the same time again.
  void Stop();
  std::int64_t ElapsedMilliseconds() const;

 private:
  using Clock = std::chrono::steady_clock;
  std::string m_Name;
  Clock::time_point m_Started;
  Clock::time_point m_Stopped;
  bool m_Running = true;
};

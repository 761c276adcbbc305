/*
 * Measures the time since construction and logs it when stopped.
 */
#include "foundation/legacy/TWStopWatchProfiler.h"

#include "platform/core/Console.h"

TWStopWatchProfiler::TWStopWatchProfiler(std::string name)
    : m_Name(std::move(name)), m_Started(Clock::now()) {}

void TWStopWatchProfiler::Stop() {
  // The end time is taken once, so a repeated Stop logs the same figure again.
  if (m_Running) {
    m_Stopped = Clock::now();
    m_Running = false;
  }
  engine::Console::Log("Profiler Stopping [" + m_Name +
                       "]: " + std::to_string(ElapsedMilliseconds()) + " ms");
}

std::int64_t TWStopWatchProfiler::ElapsedMilliseconds() const {
  const auto end = m_Running ? Clock::now() : m_Stopped;
  // The cast drops fractions, so 1.9 ms reads as 1.
  return std::chrono::duration_cast<std::chrono::milliseconds>(end - m_Started).count();
}

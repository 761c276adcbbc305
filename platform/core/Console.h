#pragma once
// The console log every layer writes to. On the desktop it echoes to stderr;
// tests attach a ConsoleCapture and assert on what was written.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
  LogType type = LogType::Log;
  std::string message;
  std::string stackTrace;  // only for exceptions; may be empty
};

class Console {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Log(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(std::string_view message, std::string_view stackTrace = {});
  static void Write(const LogEntry& entry);

  // Sinks are called in the order added, under the console's lock, from
  // whichever thread logs. A sink must not log itself.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);

  // Whether lines are also written to stderr (on by default).
  static void SetEcho(bool echo);
  static bool Echo();

 private:
  struct State;
  static State& Shared();
};

// Collects every entry written while it lives; tests use it to assert on logs.
class ConsoleCapture {
 public:
  explicit ConsoleCapture(bool silence = true);
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  std::vector<LogEntry> Entries(LogType type) const;
  int Count(LogType type) const;
  // True when some entry of any type contains the text.
  bool Contains(std::string_view text) const;
  bool Contains(LogType type, std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  int token_ = 0;
  bool restoreEcho_ = true;
};

}  // namespace engine

#pragma once
// Logging meant for a log file. This build keeps the file side switched off: every
// write goes to the console and reports success. The file naming and the clean-up
// of old logs are kept for the day a log file is wanted.

#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/text/TextFormat.h"

namespace TWUtils {

class FileLogger {
 public:
  enum class FileLoggerClassification { LOG = 0, WARNING = 1, ERROR = 2 };

  static bool LogToFile(std::string_view text);
  static bool LogWarningToFile(std::string_view text);
  static bool LogErrorToFile(std::string_view text);

  template <typename A, typename... R>
  static bool LogToFile(std::string_view format, const A& first, const R&... rest) {
    return LogToFile(engine::text::Format(format, first, rest...));
  }
  template <typename A, typename... R>
  static bool LogWarningToFile(std::string_view format, const A& first, const R&... rest) {
    return LogWarningToFile(engine::text::Format(format, first, rest...));
  }
  template <typename A, typename... R>
  static bool LogErrorToFile(std::string_view format, const A& first, const R&... rest) {
    return LogErrorToFile(engine::text::Format(format, first, rest...));
  }

  // The classified forms write nothing while the file side is off.
  static bool LogToFile(FileLoggerClassification classification, const std::string& path,
                        std::string_view text);
  template <typename A, typename... R>
  static bool LogToFile(FileLoggerClassification classification, const std::string& path,
                        std::string_view format, const A& first, const R&... rest) {
    return LogToFile(classification, path, engine::text::Format(format, first, rest...));
  }

  // Now minus the real time since the process started.
  static engine::DateTime ApplicationStartTime();
  // ApplicationStartTime as "yyyy-MMM-dd HH-mm-ss", worked out once and kept.
  static std::string LogDate();
  static std::string LogFileName();   // "Log {0}.txt"
  static std::string LogPath();       // persistent data folder + "Logs/" + LogFileName
  static std::string LogDirectory();  // the folder of LogPath
  // Deletes log files older than 24 days.
  static void ClearOldLogs();

  static void Reset();
};

// The upper-case name of a classification ("LOG", "WARNING", "ERROR").
std::string_view ClassificationName(FileLogger::FileLoggerClassification classification);

}  // namespace TWUtils

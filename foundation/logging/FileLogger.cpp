/*
 * Sends log text to the console and works out the name and folder of a dated log file. The path is
 * built in steps: start time, date text, file name, path, directory. The date text is cached, so
 * every step yields the same name until Reset clears it.
 */
#include "foundation/logging/FileLogger.h"

#include <chrono>

#include "foundation/io/IOUtilities.h"
#include "foundation/logging/EditorDebug.h"
#include "platform/core/StaticState.h"
#include "platform/core/WallClock.h"
#include "platform/files/Files.h"
#include "platform/text/DateText.h"

namespace TWUtils {

namespace {

// Local to the function, so the string exists at the first call even if that comes during static
// initialisation.
std::string& CachedLogDate() {
  static std::string logDate;
  return logDate;
}

const auto kProcessStart = std::chrono::steady_clock::now();
const bool kRegistered = engine::StaticState::Register(&FileLogger::Reset);

}  // namespace

std::string_view ClassificationName(FileLogger::FileLoggerClassification classification) {
  switch (classification) {
    case FileLogger::FileLoggerClassification::LOG:
      return "LOG";
    case FileLogger::FileLoggerClassification::WARNING:
      return "WARNING";
    case FileLogger::FileLoggerClassification::ERROR:
      return "ERROR";
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  return "LOG";
}

bool FileLogger::LogToFile(std::string_view text) {
  EditorDebug::Log(text);
  return true;
}

bool FileLogger::LogWarningToFile(std::string_view text) {
  EditorDebug::LogWarning(text);
  return true;
}

bool FileLogger::LogErrorToFile(std::string_view text) {
  EditorDebug::LogError(text);
  return true;
}

bool FileLogger::LogToFile(FileLoggerClassification, const std::string&, std::string_view) {
  return true;
}

engine::DateTime FileLogger::ApplicationStartTime() {
  const auto running = std::chrono::steady_clock::now() - kProcessStart;
  // One microsecond is 10 ticks: 1.5 s of running is 1,500,000 microseconds, or 15,000,000 ticks.
  const auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(running).count() * 10;
  // Worked out from the wall clock on each call, so a clock change moves the result; LogDate's
  // cache keeps file names steady.
  return engine::WallClock::Now().AddTicks(-ticks);
}

std::string FileLogger::LogDate() {
  std::string& cached = CachedLogDate();
  if (cached.empty())
    cached = engine::text::FormatDateTime(ApplicationStartTime(), "yyyy-MMM-dd HH-mm-ss");
  return cached;
}

std::string FileLogger::LogFileName() {
  return engine::text::Format("Log {0}.txt", LogDate());
}

std::string FileLogger::LogPath() {
  return engine::Files::Join(engine::Files::PersistentDataPath(),
                             engine::text::Format("Logs/{0}", LogFileName()));
}

std::string FileLogger::LogDirectory() {
  return engine::Files::DirectoryName(LogPath());
}

void FileLogger::ClearOldLogs() {
  IOUtilities::DeleteDirectoryDataOlderThanTimeSpan(LogDirectory(), engine::TimeSpan::FromDays(24),
                                                    false);
}

// Only the cached text goes. kProcessStart stays, so the next LogDate still counts from the same
// start.
void FileLogger::Reset() {
  CachedLogDate().clear();
}

}  // namespace TWUtils

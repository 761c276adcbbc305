/*
 * Sends log lines to stderr and to registered sinks, with one shared state behind one lock. The
 * level functions go through WriteLine, which reuses a per-thread entry, and then Write, which
 * echoes and calls the sinks while holding the lock. ConsoleCapture is such a sink: it stores
 * copies of entries under its own mutex until it is destroyed.
 */
#include "platform/core/Console.h"

#include <cstdio>
#include <utility>

namespace engine {

struct Console::State {
  // Recursive, so a sink that logs on the same thread re-enters Write instead of deadlocking.
  std::recursive_mutex mutex;
  std::vector<std::pair<int, Sink>> sinks;
  int nextToken = 1;
  bool echo = true;
};

Console::State& Console::Shared() {
  // Built on first use, so logging from another static's constructor finds it ready.
  static State state;
  return state;
}

namespace {
const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Log:
      return "";
    case LogType::Warning:
      return "[warning] ";
    case LogType::Error:
      return "[error] ";
    case LogType::Exception:
      return "[exception] ";
  }
  return "";
}
}  // namespace

void Console::Write(const LogEntry& entry) {
  State& s = Shared();
  // Held across the echo and the sinks, so lines from different threads do not mix, and RemoveSink
  // cannot return while another thread is still inside the sink.
  std::lock_guard lock(s.mutex);
  if (s.echo) {
    std::fprintf(stderr, "%s%s\n", Prefix(entry.type), entry.message.c_str());
    if (!entry.stackTrace.empty())
      std::fprintf(stderr, "%s\n", entry.stackTrace.c_str());
  }
  for (auto& [token, sink] : s.sinks)
    sink(entry);
}

namespace {

// Builds each line in a kept entry of this thread, so that a line logged in a frame
// takes no heap once a line as long has been seen. A sink is not to log, but if
// one does, its line gets an entry of its own rather than overwriting the one in hand.
void WriteLine(LogType type, std::string_view message, std::string_view stackTrace) {
  thread_local LogEntry kept;
  thread_local bool inUse = false;
  if (inUse) {
    Console::Write({type, std::string(message), std::string(stackTrace)});
    return;
  }
  // Clears the flag even when a sink throws; otherwise this thread would build a new entry for
  // each later line.
  struct Release {
    ~Release() { inUse = false; }
  } release;
  inUse = true;
  kept.type = type;
  kept.message.assign(message);
  kept.stackTrace.assign(stackTrace);
  Console::Write(kept);
  // A rare huge line (a dumped document) is not kept for the rest of the session.
  constexpr std::size_t kMostKept = 4096;
  // Tests capacity because assigning a shorter line does not free the buffer; swapping with an
  // empty string does. After a 10,000-character line the buffer goes, after a 200-character one it
  // usually stays.
  if (kept.message.capacity() > kMostKept)
    std::string().swap(kept.message);
  if (kept.stackTrace.capacity() > kMostKept)
    std::string().swap(kept.stackTrace);
}

}  // namespace

void Console::Log(std::string_view message) {
  WriteLine(LogType::Log, message, {});
}
void Console::Warning(std::string_view message) {
  WriteLine(LogType::Warning, message, {});
}
void Console::Error(std::string_view message) {
  WriteLine(LogType::Error, message, {});
}
void Console::Exception(std::string_view message, std::string_view stackTrace) {
  WriteLine(LogType::Exception, message, stackTrace);
}

int Console::AddSink(Sink sink) {
  State& s = Shared();
  std::lock_guard lock(s.mutex);
  // Tokens count up and are not handed out again, so removing an old one cannot hit a newer sink.
  const int token = s.nextToken++;
  s.sinks.emplace_back(token, std::move(sink));
  return token;
}

void Console::RemoveSink(int token) {
  State& s = Shared();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [token](const auto& p) { return p.first == token; });
}

void Console::SetEcho(bool echo) {
  State& s = Shared();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

bool Console::Echo() {
  State& s = Shared();
  std::lock_guard lock(s.mutex);
  return s.echo;
}

ConsoleCapture::ConsoleCapture(bool silence) : restoreEcho_(Console::Echo()) {
  if (silence)
    Console::SetEcho(false);
  token_ = Console::AddSink([this](const LogEntry& e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
  });
}

ConsoleCapture::~ConsoleCapture() {
  // The sink holds this object's address, so it must be gone before the members are destroyed.
  Console::RemoveSink(token_);
  Console::SetEcho(restoreEcho_);
}

std::vector<LogEntry> ConsoleCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<LogEntry> ConsoleCapture::Entries(LogType type) const {
  std::lock_guard lock(mutex_);
  std::vector<LogEntry> out;
  for (const auto& e : entries_)
    if (e.type == type)
      out.push_back(e);
  return out;
}

int ConsoleCapture::Count(LogType type) const {
  return static_cast<int>(Entries(type).size());
}

bool ConsoleCapture::Contains(std::string_view text) const {
  // Queries take only this mutex, while a log call takes the console's lock first and this one
  // second, so the two cannot deadlock.
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.message.find(text) != std::string::npos)
      return true;
  return false;
}

bool ConsoleCapture::Contains(LogType type, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.type == type && e.message.find(text) != std::string::npos)
      return true;
  return false;
}

void ConsoleCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine

#pragma once
// A small level server for local editing and the editor's tests: POST "/vlz/api" with
// the token in the query and a form naming the function in "_f" ("level/add",
// "level/loadAll", "level/rename", "level/delete"), answered with {"fR":{"m":...}}.
// It binds the loopback address unless told otherwise, and checks the token on every
// call in constant time. Every item has a revision: a download lists them under
// "fR"."r", an add answers with the new one, and an add that names the revision its
// copy was made from ("r") is refused as stale when another writer saved since. An add
// without "r" replaces whatever is stored, as it always did.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "editor/levelserver/LevelStore.h"

namespace httplib {
class Server;
}  // namespace httplib

namespace levelserver {

class LevelServer {
 public:
  // No item text may be longer than this, nor a name longer than kMaxNameBytes.
  static constexpr std::size_t kMaxItemBytes = 256u << 10;
  static constexpr std::size_t kMaxNameBytes = 256;

  // The token must not be empty; the database path as for LevelStore.
  LevelServer(std::string token, const std::string& databasePath);
  ~LevelServer();
  LevelServer(const LevelServer&) = delete;
  LevelServer& operator=(const LevelServer&) = delete;

  // Listens on the host and port (0: any free port) on a thread of its own; false when
  // the store did not open or the address cannot be bound (a port in use by another
  // server is not shared with it).
  bool Start(const std::string& host = "127.0.0.1", int port = 0);
  // Listens on the calling thread until Stop.
  bool Run(const std::string& host, int port);
  void Stop();
  int Port() const { return port_; }
  // Why the last Start or Run did not listen, for the operator.
  const std::string& StartError() const { return startError_; }

  // Fills an empty store with the items of a tiles file and a segments file (the level
  // files' text); a store that holds anything is left alone. Returns the number of items
  // added, or nullopt (with the reason) when a file cannot be read as a level file.
  std::optional<int> SeedIfEmpty(const std::string& tilesFile, const std::string& segmentsFile,
                                 std::string& error);

  // Each call is answered only after this long: a slow server, for the editor's tests.
  void SetAnswerDelay(std::chrono::milliseconds delay) { answerDelay_ = delay; }

  // The reply body for one call: the query's token and the form's fields, as text.
  std::string Answer(const std::string& token, const std::string& form, int& status);

 private:
  bool Bind(const std::string& host, int port);

  std::string token_;
  LevelStore store_;
  std::mutex storeLock_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::string startError_;
  std::atomic<std::chrono::milliseconds> answerDelay_{std::chrono::milliseconds(0)};
};

}  // namespace levelserver

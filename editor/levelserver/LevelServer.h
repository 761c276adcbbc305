#pragma once
// A small level server for local editing and the editor's tests: POST "/vlz/api" with
// the token in the query and a form naming the function in "_f" ("level/add",
// "level/loadAll", "level/rename", "level/delete"), answered with {"fR":{"m":...}}.
// It binds the loopback address unless told otherwise, and checks the token on every
// call in constant time.

#include <memory>
#include <mutex>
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
  // the store did not open or the address cannot be bound.
  bool Start(const std::string& host = "127.0.0.1", int port = 0);
  // Listens on the calling thread until Stop.
  bool Run(const std::string& host, int port);
  void Stop();
  int Port() const { return port_; }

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
};

}  // namespace levelserver

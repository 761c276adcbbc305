#pragma once
// A real HTTP server on 127.0.0.1 (or another loopback address: a second host for the
// tests of redirects) on an ephemeral port, for tests that go
// through libcurl: scripted replies by path, and every request it saw, in the
// order it saw them.

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace testsupport {

struct RecordedRequest {
  std::string method;
  std::string path;    // without the query
  std::string target;  // as sent: path and query
  std::string body;
  // The server library drops headers sent with an empty value.
  std::multimap<std::string, std::string> headers;

  bool HasHeader(const std::string& name) const;
  std::string Header(const std::string& name) const;
};

struct ScriptedReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  // Held back this long before answering (cut short when the server stops).
  std::chrono::milliseconds delay{0};
};

class LoopbackServer {
 public:
  explicit LoopbackServer(std::string host = "127.0.0.1");
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  // "http://<host>:<port>" followed by the path (and query).
  std::string Url(std::string_view pathAndQuery) const;

  // Unscripted paths answer 404.
  void Reply(const std::string& path, ScriptedReply reply);
  // Answers the path with a redirect to `location` (absolute, or relative to the path).
  void Redirect(const std::string& path, const std::string& location, int status = 302);

  std::vector<RecordedRequest> Requests() const;
  // "METHOD target" per request, in arrival order.
  std::vector<std::string> Log() const;

 private:
  void Record(const httplib::Request& request);
  ScriptedReply Lookup(const std::string& path) const;
  void Hold(std::chrono::milliseconds delay);

  std::unique_ptr<httplib::Server> server_;
  std::string host_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<std::string, ScriptedReply> replies_;
  std::map<std::string, std::string> redirects_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace testsupport

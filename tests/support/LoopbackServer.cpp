/*
 * Serves scripted replies over HTTP from a background thread and keeps a copy of the GET, HEAD,
 * POST and PUT requests it handles. A request is recorded, matched by path to its reply, held for
 * that reply's delay, then answered. One mutex guards the scripts, the records and the stop flag,
 * and the helpers lock it themselves.
 */
#include "tests/support/LoopbackServer.h"

#include <httplib.h>

#include <stdexcept>

namespace testsupport {

// The map compares names case-sensitively, so "content-type" does not find "Content-Type".
bool RecordedRequest::HasHeader(const std::string& name) const {
  return headers.find(name) != headers.end();
}

std::string RecordedRequest::Header(const std::string& name) const {
  const auto found = headers.find(name);
  return found == headers.end() ? std::string() : found->second;
}

LoopbackServer::LoopbackServer(std::string host)
    : server_(std::make_unique<httplib::Server>()), host_(std::move(host)) {
  // One request per connection, so stopping never waits on an idle keep-alive.
  server_->set_keep_alive_max_count(1);
  const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
    Record(request);
    const ScriptedReply reply = Lookup(request.path);
    Hold(reply.delay);
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType.c_str());
    // Locked only here, because Record, Lookup and Hold each take this non-recursive mutex and
    // would deadlock under it.
    const std::lock_guard lock(mutex_);
    if (const auto to = redirects_.find(request.path); to != redirects_.end())
      response.set_header("Location", to->second);
  };
  server_->Get(".*", answer);  // also serves HEAD
  server_->Post(".*", answer);
  server_->Put(".*", answer);
  if (host_.rfind("127.", 0) != 0)
    throw std::runtime_error("LoopbackServer: only a loopback address, not " + host_);
  port_ = server_->bind_to_any_port(host_);
  if (port_ <= 0)
    throw std::runtime_error("LoopbackServer: could not bind " + host_);
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Keeps the destructor's stop from coming before the listen loop has begun.
  while (!server_->is_running())
    std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
  {
    // Set under the mutex, so a handler in Hold cannot check the flag, miss the notify and sleep
    // out its delay.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  server_->stop();
  thread_.join();
}

std::string LoopbackServer::Url(std::string_view pathAndQuery) const {
  return "http://" + host_ + ":" + std::to_string(port_) + std::string(pathAndQuery);
}

void LoopbackServer::Reply(const std::string& path, ScriptedReply reply) {
  const std::lock_guard lock(mutex_);
  replies_[path] = std::move(reply);
}

std::vector<RecordedRequest> LoopbackServer::Requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<std::string> LoopbackServer::Log() const {
  std::vector<std::string> lines;
  for (const auto& request : Requests())
    lines.push_back(request.method + " " + request.target);
  return lines;
}

void LoopbackServer::Record(const httplib::Request& request) {
  RecordedRequest recorded;
  recorded.method = request.method;
  recorded.path = request.path;
  recorded.target = request.target;
  recorded.body = request.body;
  for (const auto& [name, value] : request.headers)
    recorded.headers.emplace(name, value);
  const std::lock_guard lock(mutex_);
  requests_.push_back(std::move(recorded));
}

void LoopbackServer::Redirect(const std::string& path, const std::string& location, int status) {
  // Reply locks the mutex itself, so it must finish before the lock below.
  Reply(path, ScriptedReply{status, "moved", "text/plain"});
  const std::lock_guard lock(mutex_);
  redirects_[path] = location;
}

ScriptedReply LoopbackServer::Lookup(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  const auto found = replies_.find(path);
  if (found != replies_.end())
    return found->second;
  ScriptedReply missing;
  missing.status = 404;
  missing.body = "not found";
  return missing;
}

void LoopbackServer::Hold(std::chrono::milliseconds delay) {
  if (delay.count() <= 0)
    return;
  std::unique_lock lock(mutex_);
  // Waiting releases the mutex, so other requests proceed meanwhile; once stopping_ is set, this
  // returns without waiting.
  stopped_.wait_for(lock, delay, [this] { return stopping_; });
}

}  // namespace testsupport

/*
 * Stands in for the network: each started request is recorded, then answered from the script at
 * once or parked in a queue until the test releases it. Scripted answers are reusable, and
 * scripting the same method and address again replaces the earlier one.
 */
#include "tests/support/FakeHttpTransport.h"

#include "platform/net/Http.h"

namespace testsupport {

std::shared_ptr<FakeHttpTransport> FakeHttpTransport::Install() {
  auto fake = std::make_shared<FakeHttpTransport>();
  engine::Http::SetTransport(fake);
  return fake;
}

void FakeHttpTransport::Script(engine::HttpMethod method, const std::string& url,
                               engine::HttpResponse response) {
  for (auto& entry : script_) {
    if (entry.method == method && entry.url == url) {
      entry.response = std::move(response);
      return;
    }
  }
  script_.push_back({method, url, std::move(response)});
}

engine::HttpResponse FakeHttpTransport::Ok(std::string body) {
  engine::HttpResponse response;
  response.status = 200;
  response.body.assign(body.begin(), body.end());
  return response;
}

engine::HttpResponse FakeHttpTransport::Status(long status, std::string body) {
  engine::HttpResponse response = Ok(std::move(body));
  // Replaces the 200 set by Ok. From 400 up the response also carries the error flag and text, so
  // 404 reads "HTTP error 404" and still keeps its body.
  response.status = status;
  if (status >= 400) {
    response.httpError = true;
    response.error = "HTTP error " + std::to_string(status);
  }
  return response;
}

// A negative count empties the queue, while 0 releases nothing. Asking for more than are waiting
// stops at the empty queue, and the result tells how many were really answered.
int FakeHttpTransport::Release(int count) {
  int released = 0;
  while (!held_.empty() && (count < 0 || released < count)) {
    auto operation = held_.front();
    // Taken off the queue before it is resolved, so a request started in the course of Resolve can
    // join the queue without disturbing this one.
    held_.erase(held_.begin());
    operation->Resolve(operation->AbortRequested()
                           ? engine::HttpResponse::NetworkFailure("Request cancelled")
                           : Answer(operation->Request()));
    ++released;
  }
  return released;
}

void FakeHttpTransport::Start(std::shared_ptr<engine::HttpOperation> operation) {
  // Recorded before the holding check, so the log also lists requests that are still waiting.
  requests_.push_back(operation->Request());
  if (holding_) {
    held_.push_back(std::move(operation));
    return;
  }
  operation->Resolve(Answer(operation->Request()));
}

std::vector<std::string> FakeHttpTransport::Log() const {
  std::vector<std::string> lines;
  for (const auto& request : requests_)
    lines.push_back(std::string(engine::HttpMethodName(request.method)) + " " + request.url);
  return lines;
}

engine::HttpResponse FakeHttpTransport::Answer(const engine::HttpRequest& request) const {
  for (const auto& entry : script_) {
    if (entry.method == request.method && entry.url == request.url)
      return entry.response;
  }
  return Ok({});
}

}  // namespace testsupport

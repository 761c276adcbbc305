#pragma once
// A transport for unit tests: records every request, answers from a script
// (by method and address; unscripted requests get an empty 200), at once or
// when the test releases them.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/HttpTransport.h"

namespace testsupport {

class FakeHttpTransport final : public engine::HttpTransport {
 public:
  // Creates one and makes it the transport every request goes through.
  static std::shared_ptr<FakeHttpTransport> Install();

  void Script(engine::HttpMethod method, const std::string& url, engine::HttpResponse response);
  static engine::HttpResponse Ok(std::string body);
  static engine::HttpResponse Status(long status, std::string body = {});

  // While holding, requests wait until Release.
  void SetHolding(bool holding) { holding_ = holding; }
  // Answers the oldest waiting requests (all of them by default); returns how many.
  int Release(int count = -1);
  int Waiting() const { return static_cast<int>(held_.size()); }

  void Start(std::shared_ptr<engine::HttpOperation> operation) override;

  const std::vector<engine::HttpRequest>& Requests() const { return requests_; }
  // "METHOD url" per request, in order.
  std::vector<std::string> Log() const;

 private:
  engine::HttpResponse Answer(const engine::HttpRequest& request) const;

  struct Scripted {
    engine::HttpMethod method;
    std::string url;
    engine::HttpResponse response;
  };
  std::vector<Scripted> script_;
  std::vector<engine::HttpRequest> requests_;
  std::vector<std::shared_ptr<engine::HttpOperation>> held_;
  bool holding_ = false;
};

}  // namespace testsupport

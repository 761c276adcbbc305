#pragma once
// The real transport: libcurl's multi interface on one worker thread, so
// transfers run side by side without blocking the main thread. TLS peers are
// verified, only http and https are spoken (redirects included), and every
// transfer carries its connect and total time-outs and its size limit.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/net/HttpTransport.h"

namespace engine {

class CurlTransport final : public HttpTransport {
 public:
  CurlTransport();
  // Resolves every transfer still waiting or running as cancelled.
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void Start(std::shared_ptr<HttpOperation> operation) override;

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace engine

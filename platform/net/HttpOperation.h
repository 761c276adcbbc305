#pragma once
// A transfer in flight. The transport finishes it from its own thread with
// Resolve; the result becomes visible, and the callback runs, only when the
// main thread takes the hand-off, so game code never sees a half-done result.
// A routine can wait for it: `co_await operation;` with the shared pointer.

#include <atomic>
#include <functional>
#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace engine {

class HttpOperation : public IAsyncOperation, public std::enable_shared_from_this<HttpOperation> {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  using Poster = std::function<void(std::function<void()>)>;

  HttpOperation(HttpRequest request, Callback onDone, Poster toMainThread);

  const HttpRequest& Request() const { return request_; }

  // Main thread: true once the response was handed over.
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  bool isDone() const override { return IsDone(); }
  // Main thread, once IsDone.
  const HttpResponse& Response() const { return response_; }
  // Moves the body out (large downloads need not be copied).
  HttpBytes TakeBody() { return std::move(response_.body); }

  // Asks the transport to give up; the operation still completes, as a
  // network failure, unless the answer was already on its way.
  void Abort() { aborted_.store(true, std::memory_order_release); }
  bool AbortRequested() const { return aborted_.load(std::memory_order_acquire); }

  // Any thread, once per operation: hands the response to the main thread.
  void Resolve(HttpResponse response);

 private:
  void Finish(HttpResponse response);

  HttpRequest request_;
  Callback onDone_;
  Poster post_;
  HttpResponse response_;
  std::atomic<bool> resolved_{false};
  std::atomic<bool> done_{false};
  std::atomic<bool> aborted_{false};
};

}  // namespace engine

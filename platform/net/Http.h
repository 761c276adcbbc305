#pragma once
// The game's door to HTTP: send a request, get an operation to poll or a
// callback on the main thread.
//
// Completions cross from the transport's thread to the main thread through a
// poster. By default they wait in a hand-off queue that the frame loop drains
// with DeliverCompleted; an engine may install its own main-thread queue.

#include <functional>
#include <memory>

#include "platform/net/HttpOperation.h"
#include "platform/net/HttpTransport.h"

namespace engine {

class Http {
 public:
  using Callback = HttpOperation::Callback;
  using Poster = HttpOperation::Poster;

  static std::shared_ptr<HttpOperation> Send(HttpRequest request, Callback onDone = {});

  // Tests install a fake; none restores the libcurl transport.
  static void SetTransport(std::shared_ptr<HttpTransport> transport);

  // Fills the zero fields of every request's limits.
  static void SetDefaultLimits(const HttpLimits& limits);
  static HttpLimits DefaultLimits();

  // None restores the hand-off queue.
  static void SetMainThreadPoster(Poster poster);
  // Main thread: runs the completions waiting in the hand-off queue, in the
  // order they arrived; returns how many ran.
  static int DeliverCompleted();
};

}  // namespace engine

#pragma once
// The game's door to HTTP: send a request, get an operation to poll or a
// callback on the main thread.
//
// Completions cross from the transport's thread to the main thread through a
// poster: by default engine::MainThread::Post, whose queue the engine drains at
// the start of every frame (before input and Update). So a routine waiting on
// an operation, or a callback given to Send, sees the result in the frame the
// hand-off was drained, never half-done and never on the transport's thread.
// Without a running engine, MainThread::Drain delivers what has arrived.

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

  // None restores MainThread::Post.
  static void SetMainThreadPoster(Poster poster);
};

}  // namespace engine

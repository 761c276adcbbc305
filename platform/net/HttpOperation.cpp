/*
 * Carries one response to the main thread: Resolve claims the operation and posts a closure, which
 * runs Finish to store the response and call back.
 */
#include "platform/net/HttpOperation.h"

#include <exception>
#include <string>

#include "platform/core/GuardedCall.h"

namespace engine {

HttpOperation::HttpOperation(HttpRequest request, Callback onDone, Poster toMainThread)
    : request_(std::move(request)), onDone_(std::move(onDone)), post_(std::move(toMainThread)) {}

void HttpOperation::Resolve(HttpResponse response) {
  // The exchange lets the first caller through; later responses are dropped.
  if (resolved_.exchange(true, std::memory_order_acq_rel))
    return;
  // Keeps the operation alive while the closure waits.
  auto self = shared_from_this();
  auto deliver = [self, moved = std::move(response)]() mutable { self->Finish(std::move(moved)); };
  if (post_)
    post_(std::move(deliver));
  else
    deliver();
}

void HttpOperation::Finish(HttpResponse response) {
  response_ = std::move(response);
  // Set after response_ is written, so whoever sees true also sees the whole response.
  done_.store(true, std::memory_order_release);
  if (!onDone_)
    return;
  // A failing callback must not take the hand-off queue down with it.
  auto callback = std::move(onDone_);
  GuardedCall([&] { callback(response_); }, "Http: completion callback");
}

}  // namespace engine

#include "platform/net/Http.h"

#include <deque>
#include <mutex>
#include <utility>

#include "platform/core/StaticState.h"
#include "platform/net/CurlTransport.h"

namespace engine {

namespace {

using namespace std::chrono_literals;

constexpr HttpLimits kBuiltInLimits{10s, 30s, 32u * 1024u * 1024u};

struct HandOffQueue {
  std::mutex mutex;
  std::deque<std::function<void()>> pending;
};

struct HttpState {
  std::shared_ptr<HttpTransport> transport;
  HttpLimits limits = kBuiltInLimits;
  Http::Poster poster;
};

HandOffQueue& Queue() {
  static HandOffQueue queue;
  return queue;
}

HttpState& State() {
  static HttpState state;
  return state;
}

void PostToHandOffQueue(std::function<void()> fn) {
  auto& queue = Queue();
  const std::lock_guard lock(queue.mutex);
  queue.pending.push_back(std::move(fn));
}

void Reset() {
  auto& state = State();
  // Shutting the transport down resolves whatever was in flight; those
  // completions are dropped with the queue below.
  state.transport.reset();
  state.limits = kBuiltInLimits;
  state.poster = nullptr;
  auto& queue = Queue();
  std::deque<std::function<void()>> dropped;
  {
    const std::lock_guard lock(queue.mutex);
    dropped.swap(queue.pending);
  }
}

const bool kRegistered = StaticState::Register(&Reset);

template <typename T>
T OrDefault(T value, T fallback) {
  return value == T{} ? fallback : value;
}

}  // namespace

std::shared_ptr<HttpOperation> Http::Send(HttpRequest request, Callback onDone) {
  (void)kRegistered;
  auto& state = State();
  request.limits.connectTimeout =
      OrDefault(request.limits.connectTimeout, state.limits.connectTimeout);
  request.limits.totalTimeout = OrDefault(request.limits.totalTimeout, state.limits.totalTimeout);
  request.limits.maxResponseBytes =
      OrDefault(request.limits.maxResponseBytes, state.limits.maxResponseBytes);
  Poster poster = state.poster ? state.poster : Poster(&PostToHandOffQueue);
  auto operation =
      std::make_shared<HttpOperation>(std::move(request), std::move(onDone), std::move(poster));
  if (!state.transport)
    state.transport = std::make_shared<CurlTransport>();
  state.transport->Start(operation);
  return operation;
}

void Http::SetTransport(std::shared_ptr<HttpTransport> transport) {
  State().transport = std::move(transport);
}

void Http::SetDefaultLimits(const HttpLimits& limits) {
  auto& current = State().limits;
  current.connectTimeout = OrDefault(limits.connectTimeout, kBuiltInLimits.connectTimeout);
  current.totalTimeout = OrDefault(limits.totalTimeout, kBuiltInLimits.totalTimeout);
  current.maxResponseBytes = OrDefault(limits.maxResponseBytes, kBuiltInLimits.maxResponseBytes);
}

HttpLimits Http::DefaultLimits() {
  return State().limits;
}

void Http::SetMainThreadPoster(Poster poster) {
  State().poster = std::move(poster);
}

int Http::DeliverCompleted() {
  auto& queue = Queue();
  std::deque<std::function<void()>> ready;
  {
    const std::lock_guard lock(queue.mutex);
    ready.swap(queue.pending);
  }
  int count = 0;
  for (auto& fn : ready) {
    fn();
    ++count;
  }
  return count;
}

}  // namespace engine

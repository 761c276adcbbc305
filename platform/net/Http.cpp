/*
 * Sends HTTP requests through one shared transport and keeps the process-wide defaults. Send fills
 * a request's zero limits, wraps it in an operation with the current poster, and hands it to the
 * transport, which is built on first need. The setters change that shared state for later sends,
 * and Reset puts it back to its starting values.
 */
#include "platform/net/Http.h"

#include <utility>

#include "platform/core/MainThread.h"
#include "platform/core/StaticState.h"
#include "platform/net/CurlTransport.h"

namespace engine {

namespace {

using namespace std::chrono_literals;

constexpr HttpLimits kBuiltInLimits{10s, 30s, 32u * 1024u * 1024u};

// A null transport means the next Send builds a CurlTransport; an empty poster means
// MainThread::Post.
struct HttpState {
  std::shared_ptr<HttpTransport> transport;
  HttpLimits limits = kBuiltInLimits;
  Http::Poster poster;
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
HttpState& State() {
  static HttpState state;
  return state;
}

void Reset() {
  auto& state = State();
  // Shutting the transport down resolves whatever was in flight; those
  // completions belong to the state being reset, so they are dropped with the
  // rest of the main-thread queue rather than reaching the next start.
  state.transport.reset();
  state.limits = kBuiltInLimits;
  state.poster = nullptr;
  MainThread::Reset();
}

const bool kRegistered = StaticState::Register(&Reset);

// T{} is zero for both durations and sizes, so a total time-out of 0 becomes the fallback while 5s
// stays 5s.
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
  // The poster is copied into the operation, so a later SetMainThreadPoster leaves transfers
  // already started alone.
  Poster poster = state.poster ? state.poster : Poster(&MainThread::Post);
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

// Zero fields take the built-in values, not the previous defaults: {0, 60s, 0} gives 10s, 60s and
// 32 MiB whatever was set before.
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

}  // namespace engine

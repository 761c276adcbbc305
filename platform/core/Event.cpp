#include "platform/core/Event.h"

#include <atomic>

namespace engine::detail {

EventToken NextEventToken() {
  // Never reset: a token from an earlier test must not match a later subscription.
  static std::atomic<EventToken> next{1};
  return next++;
}

}  // namespace engine::detail

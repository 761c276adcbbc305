#pragma once
// Ordered multicast event with subscription tokens.
//
// Raising works on the membership at the moment of the raise: a handler added
// during a raise is first called by the next one, and a handler removed during a
// raise (by itself or by another handler) is not called after its removal. That
// is what lets a handler unsubscribe others or destroy what they belong to.
// A handler that throws is logged as an exception; the others still run.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/Console.h"
#include "platform/core/GuardedCall.h"

namespace engine {

using EventToken = std::uint64_t;  // 0 is never a subscription

namespace detail {
EventToken NextEventToken();
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventToken Subscribe(Handler handler) {
    if (!handler)
      return 0;
    // Subscriptions come and go with the objects they belong to, many times a session.
    auto entry = std::allocate_shared<Entry>(PoolAllocator<Entry>{});
    entry->token = detail::NextEventToken();
    entry->handler = std::move(handler);
    entries_.push_back(entry);
    return entry->token;
  }
  EventToken operator+=(Handler handler) { return Subscribe(std::move(handler)); }

  // True when the token was subscribed here.
  bool Unsubscribe(EventToken token) {
    for (auto& e : entries_) {
      if (e->live && e->token == token) {
        e->live = false;
        Compact();
        return true;
      }
    }
    return false;
  }
  void UnsubscribeAll() {
    for (auto& e : entries_)
      e->live = false;
    Compact();
  }

  void Raise(Args... args) {
    ++raising_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      std::shared_ptr<Entry> e = entries_[i];  // keeps the handler alive while it runs
      if (!e->live)
        continue;
      GuardedCall([&] { e->handler(args...); }, "Event handler");
    }
    --raising_;
    Compact();
  }
  void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
      n += e->live ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    EventToken token = 0;
    Handler handler;
    bool live = true;
  };

  // Removal waits until no raise is walking the list.
  void Compact() {
    if (raising_ > 0)
      return;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->live; });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  int raising_ = 0;
};

}  // namespace engine

#pragma once
// The game's listener-style events (AddListener, RemoveListener, Invoke) over
// the engine's ordered multicast event: listeners run in the order added, and one
// may add or remove listeners while it runs. Copying a TWEvent (as copying a list
// that owns one does) gives a new event without listeners.

#include "platform/core/Event.h"

template <typename... Args>
class TWEvent {
 public:
  using Listener = typename engine::Event<Args...>::Handler;

  TWEvent() = default;
  TWEvent(const TWEvent&) {}
  TWEvent& operator=(const TWEvent&) { return *this; }

  // Returns a token for RemoveListener.
  engine::EventToken AddListener(Listener listener) {
    return event_.Subscribe(std::move(listener));
  }
  void RemoveListener(engine::EventToken token) { event_.Unsubscribe(token); }
  void RemoveAllListeners() { event_.UnsubscribeAll(); }
  std::size_t ListenerCount() const { return event_.Count(); }
  void Invoke(Args... args) { event_.Raise(args...); }

 private:
  engine::Event<Args...> event_;
};

// One-value events used by the services for flags, heights and progress.
using BoolEvent = TWEvent<bool>;
using IntEvent = TWEvent<int>;
using FloatEvent = TWEvent<float>;
using DoubleEvent = TWEvent<double>;

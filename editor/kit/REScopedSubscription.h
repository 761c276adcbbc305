#pragma once
// A subscription to an engine event that ends with its owner, so a model that is gone
// is never called again (the global coin settings outlive every coin model).

#include <utility>

#include "platform/core/Event.h"

namespace DazIvoz {

template <class... Args>
class REScopedSubscription {
 public:
  REScopedSubscription() = default;
  REScopedSubscription(engine::Event<Args...>& event,
                       typename engine::Event<Args...>::Handler handler)
      : event_(&event), token_(event.Subscribe(std::move(handler))) {}
  ~REScopedSubscription() { Reset(); }
  REScopedSubscription(const REScopedSubscription&) = delete;
  REScopedSubscription& operator=(const REScopedSubscription&) = delete;

  // Ends any earlier subscription first.
  void Subscribe(engine::Event<Args...>& event, typename engine::Event<Args...>::Handler handler) {
    Reset();
    event_ = &event;
    token_ = event.Subscribe(std::move(handler));
  }

  void Reset() {
    if (event_ != nullptr) {
      event_->Unsubscribe(token_);
      event_ = nullptr;
    }
  }

 private:
  engine::Event<Args...>* event_ = nullptr;
  engine::EventToken token_ = 0;
};

}  // namespace DazIvoz

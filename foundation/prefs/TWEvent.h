#pragma once
// A small multicast event: listeners are called in the order added, over a
// snapshot, so a listener may add or remove listeners while it runs.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class TWEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns a token for RemoveListener.
  int AddListener(Listener listener) {
    const int token = next_++;
    listeners_.emplace_back(token, std::move(listener));
    return token;
  }
  void RemoveListener(int token) {
    std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& [token, listener] : snapshot) {
      const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                          [t = token](const auto& l) { return l.first == t; });
      if (stillThere)
        listener(args...);
    }
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_ = 1;
};

// One-value events used by the services for flags, heights and progress.
using BoolEvent = TWEvent<bool>;
using IntEvent = TWEvent<int>;
using FloatEvent = TWEvent<float>;
using DoubleEvent = TWEvent<double>;

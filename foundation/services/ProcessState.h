#pragma once
// State a service shares across the whole process, kept out of the way of static
// destruction: it is never destroyed, because other statics may still reach it while the
// process ends. Renew (from the service's Reset) puts a fresh one in its place.
//
//   using Shared = ProcessState<BannerState>;
//   Shared::Get().loaded = true;

#include <memory>

template <class State>
class ProcessState {
 public:
  static State& Get() { return *Slot(); }
  static void Renew() { Slot() = std::make_unique<State>(); }

 private:
  static std::unique_ptr<State>& Slot() {
    static auto* state = new std::unique_ptr<State>(std::make_unique<State>());
    return *state;
  }
};

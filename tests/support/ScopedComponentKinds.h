#pragma once
// Component kinds a test registers for itself, taken back when it ends: the builders
// that were there before (the game's own, registered once per process) come back, and
// a kind that was deferred is deferred again.

#include <string>
#include <utility>
#include <vector>

#include "platform/templates/ComponentFactory.h"

namespace engine::testing {

class ScopedComponentKinds {
 public:
  ScopedComponentKinds() = default;
  ScopedComponentKinds(const ScopedComponentKinds&) = delete;
  ScopedComponentKinds& operator=(const ScopedComponentKinds&) = delete;
  ~ScopedComponentKinds() { Restore(); }

  void Register(std::string type, ComponentFactory::Build build) {
    kept_.push_back({type, ComponentFactory::Builder(type), ComponentFactory::IsDeferred(type)});
    ComponentFactory::Register(std::move(type), std::move(build));
  }

  void Defer(std::string type) {
    kept_.push_back({type, ComponentFactory::Builder(type), ComponentFactory::IsDeferred(type)});
    ComponentFactory::Defer(std::move(type));
  }

  // Latest first, so a kind registered twice ends as it was before the first.
  void Restore() {
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
      if (it->builder) {
        ComponentFactory::Register(it->type, it->builder);
      } else {
        ComponentFactory::Unregister(it->type);
        if (it->deferred) {
          ComponentFactory::Defer(it->type);
        }
      }
    }
    kept_.clear();
  }

 private:
  struct Kept {
    std::string type;
    ComponentFactory::Build builder;
    bool deferred = false;
  };
  std::vector<Kept> kept_;
};

}  // namespace engine::testing

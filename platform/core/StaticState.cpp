#include "platform/core/StaticState.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

bool StaticState::Register(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void StaticState::ResetAll() {
  // By index: a reset may reach a static class for the first time, which
  // registers its own reset on the way.
  auto& resets = Resets();
  for (std::size_t i = 0; i < resets.size(); ++i)
    resets[i]();
}

}  // namespace engine

#include "run/track/leveldata/LevelLoadFailures.h"

#include "platform/core/StaticState.h"

namespace LevelLoadFailures {

namespace {
std::vector<std::string>& Failures() {
  static std::vector<std::string> failures;
  return failures;
}
const bool kRegistered = engine::StaticState::Register(&Clear);
}  // namespace

void Record(const std::string& document, const std::string& why) {
  Failures().push_back(document + ": " + why);
}

const std::vector<std::string>& All() {
  return Failures();
}

void Clear() {
  Failures().clear();
}

}  // namespace LevelLoadFailures

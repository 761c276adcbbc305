#include "run/track/leveldata/LevelEditorFiles.h"

#include <map>

#include "platform/core/StaticState.h"

// Stands in for the shared in-memory file store until the game has one.
namespace LevelEditorFiles {

namespace {
std::map<std::string, std::string>& Store() {
  static std::map<std::string, std::string> files;
  return files;
}
const bool kRegistered = engine::StaticState::Register([] { Store().clear(); });
}  // namespace

std::optional<std::string> Read(const std::string& path) {
  const auto found = Store().find(path);
  if (found == Store().end()) {
    return std::nullopt;
  }
  return found->second;
}

void Write(const std::string& path, const std::string& text) {
  Store()[path] = text;
}

}  // namespace LevelEditorFiles

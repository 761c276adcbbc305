#pragma once
// Shipped text resources under Assets/Resources, loaded by their path without
// the extension ("JSON/LevelData/ServerData_tiles" reads ServerData_tiles.json).

#include <optional>
#include <string>

namespace engine {

class Resources {
 public:
  // The text of the first file found for the path with a known text extension
  // (.json, .txt, .bytes, or none). Paths that climb out of the root ("..") or are
  // absolute are refused. nullopt when nothing is there.
  static std::optional<std::string> LoadText(const std::string& path);
  // Where resources are read from: RUNNER_RESOURCES in the environment, else the
  // source tree's Assets/Resources. Tests point it at a temporary folder.
  static std::string Root();
  static void SetRoot(const std::string& root);
  static void Reset();
};

}  // namespace engine

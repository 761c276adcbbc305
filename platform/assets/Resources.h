#pragma once
// Shipped resources under Assets/Resources, loaded by their path without the
// extension ("JSON/LevelData/ServerData_tiles" reads ServerData_tiles.json).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Texture.h"

namespace engine {

class Resources {
 public:
  // Larger text resources are refused unless the caller sets its own cap.
  static constexpr std::size_t kMaxTextBytes = 64u << 20;
  // What LoadText's `why` says when there is no file for the path.
  static constexpr const char* kNoSuchResource = "no such resource";
  // The text of the first file found for the path with a known text extension
  // (.json, .txt, .bytes, or none). Paths that climb out of the root ("..") or are
  // absolute are refused. nullopt when nothing is there, or when the file holds more
  // than `maxBytes` (found before it is read, and no more than that is ever read);
  // `why` (when given) says which.
  static std::optional<std::string> LoadText(const std::string& path,
                                             std::size_t maxBytes = kMaxTextBytes,
                                             std::string* why = nullptr);
  // The texture of the first image found for the path (.png, .jpg, .jpeg), named
  // after the path's last part, as a fresh copy per call. Null when there is none
  // or the path is refused; an image that does not decode is logged and null too.
  static std::shared_ptr<Texture> LoadTexture(const std::string& path);
  // Asks for the memory of assets that nothing holds any more. Loaded assets are
  // shared and freed with their last holder, so this only counts the requests
  // (the registries ask after dropping a theme or a list).
  static void UnloadUnusedAssets();
  static int unloadUnusedRequests();
  // Where resources are read from: RUNNER_RESOURCES in the environment, else the
  // source tree's Assets/Resources. Tests point it at a temporary folder.
  static std::string Root();
  static void SetRoot(const std::string& root);
  static void Reset();
};

}  // namespace engine

// The tiles document as the game scene reads it: any text either loads or raises
// LevelDataError, and never crashes, hangs or reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/core/GameObject.h"
#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/TWTileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietEngine();
  static TWTileLoader* loader = engine::GameObject::Create("Level")->AddComponent<TWTileLoader>();
  loader->dict.clear();
  try {
    loader->LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const LevelDataError&) {
  }
  for (const auto& [name, tile] : loader->dict) {
    if (!tile) {
      fuzz::Broken("a tile name maps to no tile");
    }
  }
  return 0;
}

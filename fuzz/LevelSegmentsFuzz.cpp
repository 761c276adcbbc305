// The segments document over the shipped tiles: any text either publishes its lists or
// raises LevelDataError, and never crashes, hangs or reads out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/TWSegmentLoader.h"
#include "run/track/leveldata/TWTileLoader.h"

namespace {

// Segments name tiles, so the shipped tiles are there before any segments document.
TWSegmentLoader* Loader() {
  fuzz::QuietEngine();
  engine::GameObject* level = engine::GameObject::Create("Level");
  auto* tiles = level->AddComponent<TWTileLoader>();
  if (const auto text = engine::Resources::LoadText("JSON/LevelData/ServerData_tiles")) {
    tiles->LoadFromText(*text, "ServerData_tiles");
  }
  return level->AddComponent<TWSegmentLoader>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TWSegmentLoader* loader = Loader();
  try {
    loader->LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const LevelDataError&) {
  }
  return 0;
}

// The level's two files in the text file store, and the uploads that go with a save.
#include <memory>

#include "editor/REMain.h"
#include "editor/server/REDataStore.h"
#include "foundation/io/TWFile.h"
#include "foundation/logging/TWDebug.h"
#include "platform/core/Console.h"
#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/LevelFields.h"

namespace DazIvoz {

namespace {

// Sends the item and clears its dirty flag once the server has confirmed it, unless it
// changed again while the upload was under way.
template <typename Item>
void Upload(const std::shared_ptr<Item>& item, const std::string& name, const std::string& text,
            bool isTile) {
  engine::Console::Log("SAVE ONLINE ");
  std::weak_ptr<Item> weak = item;
  REDataStore::Instance().Add(name, text, isTile, [weak, text](bool confirmed) {
    const std::shared_ptr<Item> held = weak.lock();
    if (confirmed && held != nullptr && held->ConstructJSONString() == text) {
      held->SetIsDirty(false);
    }
  });
}

}  // namespace

std::string REMain::ConstructSegmentsFile() const {
  std::string json = "{\"Version\":1,\"Level\":\"default\",\"Segments\":[";
  for (std::size_t i = 0; i < m_MasterSegments.size(); ++i) {
    json += (i == 0 ? "" : ",") + m_MasterSegments[i]->ConstructJSONString();
  }
  return json + "]}";
}

std::string REMain::ConstructTilesFile() const {
  std::string json = "{\"Version\":1,\"Tiles\":[";
  for (std::size_t i = 0; i < m_MasterTiles.size(); ++i) {
    json += (i == 0 ? "" : ",") + m_MasterTiles[i]->ConstructJSONString();
  }
  return json + "]}";
}

void REMain::Save(const std::string& stem, bool upload) {
  TWDebug::Log("Save");
  if (upload) {
    for (const auto& segment : m_MasterSegments) {
      if (segment->IsDirty()) {
        Upload(segment, segment->Name(), segment->ConstructJSONString(), false);
      }
    }
  }
  TWFile::WriteAllText(stem + SegmentsFileEnding, ConstructSegmentsFile());
  if (upload) {
    for (const auto& tile : m_MasterTiles) {
      if (tile->IsDirty()) {
        Upload(tile, tile->Name, tile->ConstructJSONString(), true);
      }
    }
  }
  TWFile::WriteAllText(stem + TilesFileEnding, ConstructTilesFile());
}

void REMain::Load(const std::string& stem) {
  const std::string tilesPath = stem + TilesFileEnding;
  const std::string segmentsPath = stem + SegmentsFileEnding;
  if (!TWFile::Exists(tilesPath) || !TWFile::Exists(segmentsPath)) {
    TWDebug::Log("Tile/Segment file doesn't exist");
    return;
  }
  try {
    const LevelDocument tiles = ParseLevelDocument(TWFile::ReadAllText(tilesPath));
    const LevelDocument segments = ParseLevelDocument(TWFile::ReadAllText(segmentsPath));
    const auto tileNodes = LevelFields::Elements(tiles, "Tiles");
    const auto segmentNodes = LevelFields::Elements(segments, "Segments");
    // Tiles first, so that the segments find their tiles by name; an item that cannot
    // be read is logged and left out, and the rest still load.
    for (const LevelValue* node : tileNodes) {
      if (node->IsObject()) {
        ParseTile(*node);
      }
    }
    for (const LevelValue* node : segmentNodes) {
      if (node->IsObject()) {
        ParseSegment(*node);
      }
    }
  } catch (const LevelDataError& error) {
    TWDebug::Log("Error Loading [" + stem + "]: " + error.what());
  }
}

}  // namespace DazIvoz

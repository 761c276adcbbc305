// The level's two files in the text file store, and the uploads that go with a save.
#include <memory>
#include <utility>

#include "editor/REMain.h"
#include "editor/server/REDataStore.h"
#include "foundation/io/TWFile.h"
#include "foundation/logging/EditorDebug.h"
#include "foundation/logging/TWDebug.h"
#include "platform/core/Console.h"
#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/LevelFields.h"

namespace DazIvoz {

namespace {

const char* KindName(bool isTile) {
  return isTile ? "tile" : "segment";
}

std::string NameOf(const RETileData& tile) {
  return tile.Name;
}
std::string NameOf(const RESegmentInstance& segment) {
  return segment.Name();
}

// The designer looks at the log window, which an error opens: a save that did not
// reach the server says so there, naming the item, and the item stays dirty.
void ReportFailure(bool isTile, const std::string& name, const REDataStore::AddAnswer& answer) {
  if (answer.stale) {
    TWUtils::EditorDebug::LogError(std::string("Not saved: the ") + KindName(isTile) + " '" + name +
                                   "' was changed on the level server by another editor "
                                   "since this copy was downloaded. This copy is kept here, "
                                   "unsaved; the server keeps the other.");
    return;
  }
  if (answer.tokenRefused) {
    // Saving again cannot help: say what can.
    TWUtils::EditorDebug::LogError(std::string("Not saved: the ") + KindName(isTile) + " '" + name +
                                   "' did not reach the level server, which refused this "
                                   "editor's token. It stays unsaved. To save, " +
                                   REDataStore::kTokenAdvice + ".");
    return;
  }
  TWUtils::EditorDebug::LogError(std::string("Not saved: the ") + KindName(isTile) + " '" + name +
                                 "' did not reach the level server: " + answer.problem +
                                 ". It stays unsaved; save again to retry.");
}

void Answered(const std::weak_ptr<REUploadBatch>& weakBatch, const std::string& failure) {
  if (const auto batch = weakBatch.lock()) {
    ++batch->answered;
    if (!failure.empty()) {
      batch->failures.push_back(failure);
    }
  }
}

// Sends the item and clears its dirty flag once the server has confirmed it, unless it
// changed again while the upload was under way. An item already on its way is sent again
// once that upload is answered, from the revision the answer gives.
template <typename Item>
void Upload(const std::shared_ptr<Item>& item, bool isTile,
            const std::shared_ptr<REUploadBatch>& batch) {
  ++batch->sent;
  REServerCopy& copy = item->Server;
  if (copy.uploading) {
    if (const auto earlier = copy.resendBatch.lock(); earlier != nullptr && earlier != batch) {
      // The earlier save's turn is taken by this one, which sends the newer text.
      ++earlier->answered;
    }
    copy.resend = true;
    copy.resendBatch = batch;
    return;
  }
  engine::Console::Log("SAVE ONLINE ");
  copy.uploading = true;
  const std::string name = NameOf(*item);
  const std::string text = item->ConstructJSONString();
  std::weak_ptr<Item> weak = item;
  std::weak_ptr<REUploadBatch> weakBatch = batch;
  REDataStore::Instance().Add(
      name, text, isTile, copy.revision,
      [weak, weakBatch, name, text, isTile](const REDataStore::AddAnswer& answer) {
        // Said even when the item has gone with its editor (a test run began meanwhile).
        if (!answer.confirmed) {
          ReportFailure(isTile, name, answer);
        }
        Answered(weakBatch, answer.confirmed ? std::string()
                                             : std::string(KindName(isTile)) + " '" + name + "'");
        const std::shared_ptr<Item> held = weak.lock();
        if (held == nullptr) {
          return;
        }
        REServerCopy& server = held->Server;
        server.uploading = false;
        if (answer.revision && !answer.stale) {
          server.revision = answer.revision;
        }
        if (answer.confirmed && held->ConstructJSONString() == text) {
          held->SetIsDirty(false);
        }
        const std::shared_ptr<REUploadBatch> next = server.resendBatch.lock();
        const bool resend = std::exchange(server.resend, false);
        server.resendBatch.reset();
        if (!resend || next == nullptr) {
          return;
        }
        // A stale copy stays stale: the waiting save fails with it rather than ask again.
        if (answer.stale) {
          ++next->answered;
          next->failures.push_back(std::string(KindName(isTile)) + " '" + name + "'");
        } else if (!held->IsDirty()) {
          ++next->answered;
        } else {
          --next->sent;  // counted again as the upload goes out
          Upload(held, isTile, next);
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
  const auto batch = std::make_shared<REUploadBatch>();
  m_LastSave = batch;
  if (upload) {
    for (const auto& segment : m_MasterSegments) {
      if (segment->IsDirty()) {
        Upload(segment, false, batch);
      }
    }
  }
  TWFile::WriteAllText(stem + SegmentsFileEnding, ConstructSegmentsFile());
  if (upload) {
    for (const auto& tile : m_MasterTiles) {
      if (tile->IsDirty()) {
        Upload(tile, true, batch);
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

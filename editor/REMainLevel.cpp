// The master lists: finding, making, deleting and parsing tiles and segments.
#include <algorithm>

#include "editor/REMain.h"
#include "editor/kit/REUtility.h"
#include "foundation/logging/EditorDebug.h"
#include "foundation/logging/TWDebug.h"
#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/LevelFields.h"
#include "run/track/leveldata/TWSegmentLoader.h"

namespace DazIvoz {

namespace {

bool RefuseName(const std::string& name) {
  if (REUtility::IsValidItemName(name)) {
    return false;
  }
  TWUtils::EditorDebug::LogError(
      "REMain: a name may not be empty or hold a quote, backslash or control character");
  return true;
}

}  // namespace

std::shared_ptr<RETileData> REMain::GetTileByName(const std::string& name) const {
  for (const auto& tile : m_MasterTiles) {
    if (tile->Name == name) {
      return tile;
    }
  }
  return nullptr;
}

std::shared_ptr<RESegmentInstance> REMain::GetSegmentByName(const std::string& name) const {
  for (const auto& segment : m_MasterSegments) {
    if (segment->Name() == name) {
      return segment;
    }
  }
  return nullptr;
}

std::shared_ptr<RETileData> REMain::CreateNewTile(const std::string& name) {
  const std::string chosen =
      name.empty() ? "New Tile " + std::to_string(m_MasterTiles.size()) : name;
  if (RefuseName(chosen)) {
    return nullptr;
  }
  if (GetTileByName(chosen) != nullptr) {
    TWUtils::EditorDebug::LogError("REMain: a tile named " + chosen + " exists already");
    return nullptr;
  }
  auto tile = std::make_shared<RETileData>();
  tile->Name = chosen;
  // New to the server too: its upload is refused should another editor have made a tile
  // of the name meanwhile.
  tile->Server.revision = 0;
  m_MasterTiles.push_back(tile);
  Save(TempFileName, true);
  return tile;
}

std::shared_ptr<RESegmentInstance> REMain::CreateNewSegment(const std::string& name) {
  const std::string chosen =
      name.empty() ? "New Segment " + std::to_string(m_MasterSegments.size()) : name;
  if (RefuseName(chosen)) {
    return nullptr;
  }
  if (GetSegmentByName(chosen) != nullptr) {
    TWUtils::EditorDebug::LogError("REMain: a segment named " + chosen + " exists already");
    return nullptr;
  }
  auto segment = std::make_shared<RESegmentInstance>();
  segment->SetName(chosen);
  segment->Server.revision = 0;
  m_MasterSegments.push_back(segment);
  Save(TempFileName, true);
  return segment;
}

void REMain::DeleteTile(const std::shared_ptr<RETileData>& tile) {
  if (tile == nullptr) {
    return;
  }
  // No segment may name a tile the tiles file lacks (the run's loader would reject the
  // whole segments file), and the 3D view shows what a save would write.
  for (const auto& segment : m_MasterSegments) {
    if (!segment->HoldsTile(*tile)) {
      continue;
    }
    while (segment->HoldsTile(*tile)) {
      segment->RemoveTileFromList(tile);  // marks it dirty
    }
    if (RESegmentLayout* layout = LayoutOf(*segment)) {
      layout->SyncTiles();
    }
  }
  RemoveFromWorkspace(tile);
  std::erase(m_MasterTiles, tile);
  RequiresRefresh = true;
}

void REMain::DeleteSegment(const std::shared_ptr<RESegmentInstance>& segment) {
  if (segment == nullptr) {
    return;
  }
  // Its layout and the tile nodes in it go with it, and with them their subscriptions
  // to the tile models, which outlive the segment.
  RemoveFromWorkspace(segment);
  std::erase(m_MasterSegments, segment);
}

bool REMain::ParseTile(const LevelValue& node) {
  std::shared_ptr<RETileData> tile;
  try {
    tile = RETileData::CreateFromJSONNode(node);
  } catch (const LevelDataError& error) {
    TWUtils::EditorDebug::LogError(std::string("REMain: a tile could not be read: ") +
                                   error.what());
    return false;
  }
  tile->SetIsDirty(false);
  for (auto it = m_MasterTiles.rbegin(); it != m_MasterTiles.rend(); ++it) {
    if ((*it)->Name == tile->Name) {
      return false;
    }
  }
  m_MasterTiles.push_back(tile);
  return true;
}

bool REMain::ParseSegment(const std::string& name, const LevelValue& node) {
  auto segment = std::make_shared<RESegmentInstance>();
  try {
    segment->SetName(name.empty() ? std::string(LevelFields::Scalar(node, "Name").value_or(""))
                                  : name);
  } catch (const LevelDataError& error) {
    TWUtils::EditorDebug::LogError(std::string("REMain: a segment could not be read: ") +
                                   error.what());
    return false;
  }
  if (RefuseName(segment->Name())) {
    return false;
  }
  // One guarded step, as the run's loader reads these keys; the first value that cannot
  // be read ends it and the rest keep their defaults.
  try {
    if (const auto text = LevelFields::Scalar(node, "MaxPolyCount")) {
      segment->SetMaxPolyCount(LevelFields::Integer(*text, "MaxPolyCount"));
    }
    segment->SetShouldTest(LevelFields::LenientFlag(LevelFields::Scalar(node, "ShouldTest")));
    if (segment->ShouldTest()) {
      TWDebug::Log("Should test: " + segment->Name());
    }
    segment->SetSegmentLocation(
        TWSegmentLoader::GetSpawnLocFromName(LevelFields::Scalar(node, "location").value_or("")));
    segment->SetIsEditorDevVersion(
        LevelFields::LenientFlag(LevelFields::Scalar(node, "EditorDev")));
  } catch (const LevelDataError& error) {
    TWDebug::Log(std::string("Exception on le parsing: ") + error.what());
  }
  try {
    segment->SetMinSpawn(
        LevelFields::LenientNumber(LevelFields::Scalar(node, "MinSpawnDistance").value_or("")));
    segment->SetMaxSpawn(
        LevelFields::LenientNumber(LevelFields::Scalar(node, "MaxSpawnDistance").value_or("")));
    for (const LevelValue* entry : LevelFields::Elements(node, "Tiles")) {
      if (!entry->IsText()) {
        continue;
      }
      if (auto tile = GetTileByName(std::string(entry->Text()))) {
        segment->AddTileToSegment(tile);
      }
    }
  } catch (const LevelDataError& error) {
    TWUtils::EditorDebug::LogError(std::string("REMain: segment ") + segment->Name() +
                                   " could not be read: " + error.what());
    return false;
  }
  segment->m_NameChanged = false;
  segment->SetIsDirty(false);
  for (auto& held : m_MasterSegments) {
    if (held->Name() == segment->Name()) {
      if (held->IsDirty()) {
        // Unsaved edits win over what the server or a file holds.
        return false;
      }
      held = segment;
      return true;
    }
  }
  m_MasterSegments.push_back(segment);
  return true;
}

}  // namespace DazIvoz

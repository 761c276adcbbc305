/*
 * Holds a segment's settings and its ordered tile list, and writes both as JSON. Edits that change
 * something set the dirty flag; it starts true and is cleared only from outside through
 * SetIsDirty. Tiles are shared and written by name alone, so an edit inside a tile touches that
 * tile's own flag and not the segment's.
 */
#include "editor/models/RESegmentInstance.h"

#include <algorithm>
#include <utility>

#include "editor/kit/REUtility.h"

namespace DazIvoz {

using JSONParsing = REUtility::JSONParsing;

namespace {

// A free function can't reach the private flag, so it goes through SetIsDirty; storing an equal
// value leaves the flag as it was.
template <typename T>
void SetAndMarkDirty(T& field, const T& value, RESegmentInstance& segment) {
  if (REUtility::SetIfChanged(field, value)) {
    segment.SetIsDirty(true);
  }
}

}  // namespace

void RESegmentInstance::SetMinSpawn(float value) {
  SetAndMarkDirty(m_MinSpawn, value, *this);
}
void RESegmentInstance::SetMaxSpawn(float value) {
  SetAndMarkDirty(m_MaxSpawn, value, *this);
}
void RESegmentInstance::SetShouldTest(bool value) {
  SetAndMarkDirty(m_ShouldTest, value, *this);
}
void RESegmentInstance::SetIsEditorDevVersion(bool value) {
  SetAndMarkDirty(m_IsEditorDevVersion, value, *this);
}
void RESegmentInstance::SetSegmentLocation(SegmentSpawnLoc value) {
  if (REUtility::SetIfChanged(m_SegmentLocation, value)) {
    // Set before the event, so a listener already sees the segment as dirty.
    m_IsDirty = true;
    OnLocationChanged.Raise(value);
  }
}

bool RESegmentInstance::HoldsTile(const RETileData& tile) const {
  return std::any_of(m_Tiles.begin(), m_Tiles.end(),
                     [&](const auto& held) { return held.get() == &tile; });
}

void RESegmentInstance::AddTileToSegment(std::shared_ptr<RETileData> tile) {
  // A null entry would crash ConstructJSONString, which dereferences each tile. Repeats are
  // accepted.
  if (tile == nullptr) {
    return;
  }
  m_Tiles.push_back(std::move(tile));
  m_IsDirty = true;
}

void RESegmentInstance::MoveTileUpList(std::size_t index) {
  // The first test keeps the unsigned index - 1 from wrapping at 0. With three tiles, index 2
  // swaps places 1 and 2.
  if (index > 0 && index < m_Tiles.size()) {
    std::swap(m_Tiles[index - 1], m_Tiles[index]);
    m_IsDirty = true;
  }
}

void RESegmentInstance::MoveTileDownList(std::size_t index) {
  // Adding to the index avoids size() - 1, which would wrap for an empty list.
  if (index + 1 < m_Tiles.size()) {
    std::swap(m_Tiles[index], m_Tiles[index + 1]);
    m_IsDirty = true;
  }
}

void RESegmentInstance::RemoveTileFromList(const std::shared_ptr<RETileData>& tile) {
  // Compares pointers and finds the first match, so a tile held twice loses its earlier place and
  // keeps the later one.
  const auto found = std::find(m_Tiles.begin(), m_Tiles.end(), tile);
  if (found != m_Tiles.end()) {
    m_Tiles.erase(found);
    m_IsDirty = true;
  }
}

void RESegmentInstance::RemoveTileAt(std::size_t index) {
  if (index < m_Tiles.size()) {
    m_Tiles.erase(m_Tiles.begin() + static_cast<std::ptrdiff_t>(index));
    m_IsDirty = true;
  }
}

std::string RESegmentInstance::_GetHeirarchyName() const {
  return m_IsEditorDevVersion ? m_Name + " [DEV]" : m_Name;
}

std::string RESegmentInstance::ConstructJSONString() const {
  std::string json = "{";
  JSONParsing::AppendKeyValueJSONPair(json, "Name", m_Name);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "ShouldTest", m_ShouldTest);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "EditorDev", m_IsEditorDevVersion);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "MaxPolyCount", m_MaxPolyCount);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "location", ToString(m_SegmentLocation));
  json += ",\"Tiles\":[";
  for (std::size_t i = 0; i < m_Tiles.size(); ++i) {
    json += (i == 0 ? "" : ",") + JSONParsing::quote(m_Tiles[i]->Name);
  }
  json += "],";
  JSONParsing::AppendKeyValueJSONPair(json, "MinSpawnDistance",
                                      JSONParsing::GeneralNumber(m_MinSpawn));
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "MaxSpawnDistance",
                                      JSONParsing::GeneralNumber(m_MaxSpawn));
  json += ',';
  // A constant: the segment has no field behind this key.
  JSONParsing::AppendKeyValueJSONPair(json, "TimeUntilNextAllowed", "0");
  json += '}';
  return json;
}

}  // namespace DazIvoz

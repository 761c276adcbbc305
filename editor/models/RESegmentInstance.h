#pragma once
// A segment: a named run of tiles the run's track chooser lays down as a unit, where it
// may appear and from which distances. This is its data side (what the master list holds
// and the segments file is written from); the scene side comes with the editor's view.

#include <memory>
#include <string>
#include <vector>

#include "editor/models/RETileData.h"
#include "editor/nodes/REBaseInstance.h"
#include "editor/server/REServerCopy.h"
#include "platform/core/Event.h"
#include "shared/enums/SegmentSpawnLoc.h"

namespace DazIvoz {

class RESegmentInstance : public REBaseInstance {
 public:
  RESegmentInstance() = default;

  const std::string& Name() const { return m_Name; }
  // Stores the name without marking the segment dirty.
  void SetName(const std::string& value) { m_Name = value; }
  float MinSpawn() const { return m_MinSpawn; }
  void SetMinSpawn(float value);
  float MaxSpawn() const { return m_MaxSpawn; }
  void SetMaxSpawn(float value);
  int MaxPolyCount() const { return m_MaxPolyCount; }
  // The count follows from what the editor shows, not from an edit: it changes the
  // segment's text but does not mark it dirty, so looking at a segment never makes a save
  // rewrite it. It goes up with the segment's next edit.
  void SetMaxPolyCount(int value) { m_MaxPolyCount = value; }
  bool ShouldTest() const { return m_ShouldTest; }
  void SetShouldTest(bool value);
  bool IsDirty() const { return m_IsDirty; }
  void SetIsDirty(bool value) { m_IsDirty = value; }
  // The segment's copy on the level server; not part of its JSON.
  REServerCopy Server;
  bool IsEditorDevVersion() const { return m_IsEditorDevVersion; }
  void SetIsEditorDevVersion(bool value);
  SegmentSpawnLoc SegmentLocation() const { return m_SegmentLocation; }
  // A change is heard by the segment's layout: a tile's mesh can depend on the location.
  void SetSegmentLocation(SegmentSpawnLoc value);
  engine::Event<SegmentSpawnLoc> OnLocationChanged;

  // The tiles in run order; several segments may hold the same tile.
  const std::vector<std::shared_ptr<RETileData>>& Tiles() const { return m_Tiles; }
  bool HoldsTile(const RETileData& tile) const;

  void AddTileToSegment(std::shared_ptr<RETileData> tile);
  // A move changes the order the run lays the tiles in, so it marks the segment dirty.
  void MoveTileUpList(std::size_t index);
  void MoveTileDownList(std::size_t index);
  // A tile the segment does not hold is ignored.
  void RemoveTileFromList(const std::shared_ptr<RETileData>& tile);
  // The tile at that place only (a segment may hold a tile twice); out of range, nothing.
  void RemoveTileAt(std::size_t index);

  // The name followed by " [DEV]" for an editor-only segment.
  std::string _GetHeirarchyName() const;
  std::string ConstructJSONString() const;

  bool m_NameChanged = false;

 private:
  std::string m_Name;
  float m_MinSpawn = 0.0f;
  float m_MaxSpawn = 0.0f;
  std::vector<std::shared_ptr<RETileData>> m_Tiles;
  int m_MaxPolyCount = 0;
  bool m_ShouldTest = false;
  bool m_IsDirty = true;
  bool m_IsEditorDevVersion = false;
  SegmentSpawnLoc m_SegmentLocation = SegmentSpawnLoc::Anywhere;
};

}  // namespace DazIvoz

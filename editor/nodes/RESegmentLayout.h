#pragma once
// The scene side of a segment: one tile node per tile of the segment, laid out one after
// another along z under a parent object of its own, each hill taking the tiles after it
// 10 units lower. The segment itself (editor/models) holds the data and the dirty flag;
// moving a tile goes through it, so the new order marks the segment dirty and uploads.

#include <memory>
#include <string>
#include <vector>

#include "editor/kit/REScopedSubscription.h"
#include "editor/nodes/REBaseInstance.h"
#include "platform/core/Handle.h"
#include "shared/enums/SegmentSpawnLoc.h"

namespace DazIvoz {

class RESegmentInstance;
class RETileInstance;

class RESegmentLayout : public REBaseInstance {
 public:
  static constexpr float TileLength = 39.99f;
  static constexpr float HillDrop = 10.0f;

  explicit RESegmentLayout(RESegmentInstance& segment);
  ~RESegmentLayout() override;

  RESegmentInstance& Segment;
  // A handle, not a pointer: whatever the parent object hangs under may take it along.
  engine::Handle<engine::GameObject> RenderParent;
  std::vector<std::unique_ptr<RETileInstance>> TileNodes;

  void _AddToScene(engine::GameObject* parent, engine::Vector3 position) override;
  void _SetPosition(engine::Vector3 position) override;
  void _RemoveFromScene() override;
  void _RefreshPositions() override;
  engine::Vector3 _GetWorldPosition() const override;
  int _GetPolyCountIncludingChildren() const override;
  void _Refresh() override;
  void _SetDirty() override;

  // Brings the tile nodes in line with the segment's tiles (after an add, a removal or
  // a move), keeping the nodes of tiles that stay, then lays them out again.
  void SyncTiles();
  // A move or a removal changes the segment (and so marks it dirty) and re-lays the
  // nodes; a node the layout does not hold is ignored.
  void MoveTileUpList(const RETileInstance& tile);
  void MoveTileDownList(const RETileInstance& tile);
  void RemoveTileFromList(const RETileInstance& tile);
  bool Holds(const RETileInstance& tile) const { return IndexOf(tile) < TileNodes.size(); }

  // --- Hierarchy row, inspector and poly window (RESegmentLayoutGUI.cpp).
  void _DrawGUIInHierarchy(int level) override;
  void _DrawExpandedGUI(int level) override;
  bool _DrawInspectorWindow() override;
  // A click selects the segment itself: the controller, the explorers and the dialogs
  // know segments, not their layouts.
  void _OnClickedInHeirarchy() override;
  std::string _GetHeirarchyName() const override;
  // The tile's triangles with its children; 0 for an index outside the segment.
  int GetPolysAtTileIndex(int index) const;
  // The most triangles of any run of `windowLength` tiles (past the end counts 0).
  int GetMaxPolys(int windowLength) const;
  // The spawn distance texts as typed, and the values they last showed.
  std::string m_MinSpawnText;
  std::string m_MaxSpawnText;
  float m_ShownMinSpawn = -1.0f;
  float m_ShownMaxSpawn = -1.0f;

 private:
  std::size_t IndexOf(const RETileInstance& tile) const;

  REScopedSubscription<SegmentSpawnLoc> m_LocationSubscription;
};

}  // namespace DazIvoz

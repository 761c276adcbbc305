#pragma once
// The node of one tile, loose in the workspace or inside a segment. Several nodes may
// show the same tile model; each hears of the model's changes and keeps its child nodes
// and its mesh in step. Child nodes are made when the node is made and when the model
// gains a child, and dropped on the model's removal notice.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/kit/REScopedSubscription.h"
#include "editor/models/RETileData.h"
#include "editor/nodes/REBaseInstance.h"
#include "editor/nodes/REChildNodes.h"
#include "editor/nodes/RECoinNodes.h"
#include "editor/nodes/REPowerupInstance.h"
#include "platform/core/Handle.h"
#include "shared/enums/CellEnums.h"

namespace DazIvoz {

class REObstacleInstance;
class RESegmentInstance;
class RESegmentLayout;

class RETileInstance : public REBaseInstance {
 public:
  // currentParent is the segment that shows the node, or null for a loose tile.
  explicit RETileInstance(std::shared_ptr<RETileData> data,
                          RESegmentInstance* currentParent = nullptr);
  ~RETileInstance() override;

  std::shared_ptr<RETileData> Data;
  RESegmentInstance* CurrentParent = nullptr;
  // The node that lays this tile out in its segment; a type change re-lays it.
  RESegmentLayout* LayoutParent = nullptr;
  // A handle, not a pointer: a segment's parent object takes the mesh with it when it goes.
  engine::Handle<engine::GameObject> TileMesh;
  std::vector<std::unique_ptr<REObstacleInstance>> EditorObstacles;
  REChildNodes<RECoinInstance, RECoinData> EditorCoins;
  REChildNodes<REPowerupInstance, REPowerupData> EditorPowerups;
  REChildNodes<RECoinSetInstance, RECoinSetData> EditorCoinSets;
  REChildNodes<RECoinCurveInstance, RECoinCurveData> EditorCoinCurves;

  static std::string GetResourcePathFromType(enCellType type, bool inParkSegment);
  std::string GetResourcePathFromType(enCellType type) const;
  // Every tile mesh the editor can show, for the check at start.
  static std::vector<std::string> AllMeshResourcePaths();

  std::string _GetHeirarchyName() const override { return Data->Name; }
  void _AddToScene(engine::GameObject* parent, engine::Vector3 position) override;
  void _SetPosition(engine::Vector3 position) override;
  void _RemoveFromScene() override;
  engine::Vector3 _GetWorldPosition() const override;
  engine::Transform* GetCurrentTransform() override;
  // The tile's grid, in RESettings::Gridstep squares (RETileInstanceGizmos.cpp).
  void _OnPostRender() override;
  int _GetPolyCountIncludingChildren() const override;
  void _SetDirty() override { Data->SetIsDirty(true); }

  void Duplicate(const RECoinSetData& coinSet) override { Data->DuplicateCoinSet(coinSet); }
  void Duplicate(const RECoinCurveData& coinCurve) override { Data->DuplicateCoinCurve(coinCurve); }
  // The tile model gets a copy of the obstacle (and so every node of the tile a node).
  void Duplicate(const REObstacleData& obstacle);
  // Queued: the model drops the obstacle, then its node is unselected.
  void RemoveFromTile(REObstacleInstance& obstacle);
  // Queued through the segment's layout, so the order, the 3D view and the segment's
  // dirty flag change together; a loose tile has no segment and nothing happens.
  void MoveUpParentSegmentList();
  void MoveDownParentSegmentList();
  void RemoveFromParentSegment();
  // Takes the node and every node under it out of the selection, before it is dropped.
  void UnselectWithChildren();
  // Every child node, of every kind, in the order they are made.
  void ForEachChild(const std::function<void(REBaseInstance&)>& visit) const;

  // --- Hierarchy row and inspector (RETileInstanceGUI.cpp).
  // The node's place in its segment at the last hierarchy draw, and at the last click.
  int IndexOnDraw = 0;
  int SelectedIndex = 0;
  void _DrawGUIInHierarchy(int level) override;
  void _DrawExpandedGUI(int level) override;
  bool _DrawInspectorWindow() override;
  void _OnClickedInHeirarchy() override;
  void RemoveChild(REBaseInstance& child) override;
  // Queued like the obstacle's: the child's node is unselected, then the model drops it.
  void RemoveFromTile(REPowerupInstance& powerup);
  void RemoveFromTile(RECoinInstance& coin);
  void RemoveFromTile(RECoinSetInstance& coinSet);
  void RemoveFromTile(RECoinCurveInstance& coinCurve);
  // Expands the node; with the create-and-select modifier held, the child is selected.
  void SelectChildObject(REBaseInstance& child);
  // Triangles by category, in the order first met: "Scenery" (the tile's own), "Coins",
  // each obstacle's type, "Powerups".
  std::vector<std::pair<std::string, int>> PolyCounts() const;

 private:
  void SetMeshFromType(enCellType type);
  void OnObstacleCreated(const std::shared_ptr<REObstacleData>& obstacle);
  void OnObstacleRemoved(const std::shared_ptr<REObstacleData>& obstacle);
  void OnTileTypeChanged();
  // Shows a new child when the tile is shown.
  void PlaceChild(REBaseInstance& child);
  void QueueOnLayout(void (*act)(RESegmentLayout&, RETileInstance&));

  engine::Handle<engine::GameObject> m_Parent;
  engine::Vector3 m_Position;
  REScopedSubscription<enCellType> m_TypeSubscription;
  REScopedSubscription<std::shared_ptr<REObstacleData>> m_ObstacleCreatedSubscription;
  REScopedSubscription<std::shared_ptr<REObstacleData>> m_ObstacleRemovedSubscription;
};

}  // namespace DazIvoz

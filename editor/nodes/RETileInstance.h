#pragma once
// The node of one tile, loose in the workspace or inside a segment. Several nodes may
// show the same tile model; each hears of the model's changes and keeps its child nodes
// and its mesh in step. Child nodes are made when the node is made and when the model
// gains a child, and dropped on the model's removal notice.

#include <memory>
#include <string>
#include <vector>

#include "editor/kit/REScopedSubscription.h"
#include "editor/models/RETileData.h"
#include "editor/nodes/REBaseInstance.h"
#include "editor/nodes/REChildNodes.h"
#include "editor/nodes/RECoinNodes.h"
#include "editor/nodes/REPowerupInstance.h"
#include "run/enums/CellEnums.h"

namespace DazIvoz {

class REObstacleInstance;
class RESegmentInstance;

class RETileInstance : public REBaseInstance {
 public:
  // currentParent is the segment that shows the node, or null for a loose tile.
  explicit RETileInstance(std::shared_ptr<RETileData> data,
                          RESegmentInstance* currentParent = nullptr);
  ~RETileInstance() override;

  std::shared_ptr<RETileData> Data;
  RESegmentInstance* CurrentParent = nullptr;
  // The node that lays this tile out in its segment; a type change re-lays it.
  REBaseInstance* LayoutParent = nullptr;
  engine::GameObject* TileMesh = nullptr;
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

 private:
  void SetMeshFromType(enCellType type);
  void OnObstacleCreated(const std::shared_ptr<REObstacleData>& obstacle);
  void OnObstacleRemoved(const std::shared_ptr<REObstacleData>& obstacle);
  void OnTileTypeChanged();

  engine::GameObject* m_Parent = nullptr;
  engine::Vector3 m_Position;
  REScopedSubscription<enCellType> m_TypeSubscription;
  REScopedSubscription<std::shared_ptr<REObstacleData>> m_ObstacleCreatedSubscription;
  REScopedSubscription<std::shared_ptr<REObstacleData>> m_ObstacleRemovedSubscription;
};

}  // namespace DazIvoz

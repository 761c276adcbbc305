/*
 * Keeps the editor nodes and the 3D mesh of one tile in step with its shared model. The
 * constructor subscribes to the model's notices and makes the child nodes; _AddToScene then
 * records the parent, loads the mesh for the cell type, places it and shows the children. From
 * then on a non-null TileMesh means the tile is shown, and new children, type changes and
 * positions are handled according to it. Removing an obstacle or moving the tile in its segment is
 * queued, because such an action can destroy the node that asked for it.
 */
#include "editor/nodes/RETileInstance.h"

#include <algorithm>
#include <array>

#include "editor/kit/RESelectableObject.h"
#include "editor/models/RESegmentInstance.h"
#include "editor/nodes/REEditorHost.h"
#include "editor/nodes/REMeshLoader.h"
#include "editor/nodes/REObstacleInstance.h"
#include "editor/nodes/RESegmentLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "run/environment/KVREnvironmentSet.h"

namespace DazIvoz {

namespace {

using CityCells = KVREnvironmentSet::New_York;

// Where a cell type's mesh comes from: the run's own cell model for that type (by its
// role in the city theme, so the path is the run's), or a template made for the editor
// where the run shows nothing of its own (half-pipes, the park).
struct TileMeshSource {
  // Used as a key: PathOf compares this address with the field of each role and never reads
  // through it.
  CityCells::Data* role = nullptr;
  // When set, it wins over role.
  const char* editorOnly = nullptr;
};

// Kept out of the table because it depends on the segment as well as the type;
// AllMeshResourcePaths has to add it by hand.
constexpr const char* kParkPavement = "Env/Park/Park_Pavement";

// Indexed by cell type, 0 to 28. The run lays a straight for the types that have no
// model of their own (small bridges, tunnels, the park gate, the tutorial's end).
const std::array<TileMeshSource, 29> kTileMeshes{{
    {&CityCells::StartTile},
    {&CityCells::Straight1},
    {&CityCells::Hill1},
    {&CityCells::MegaRamp1},
    {&CityCells::MegaRampStart1},
    {nullptr, "Env/NewYork/KVR_Tile_Halfpipe"},
    {nullptr, "Env/NewYork/KVR_Tile_HalfpipeEnd"},
    {nullptr, "Env/Park/Underpass/KVR_Tile_Underpass_Park_End"},
    {&CityCells::Straight1},
    {&CityCells::Straight1},
    {&CityCells::Straight1},
    {&CityCells::Bridge},
    {&CityCells::LeftBridge},
    {&CityCells::RightBridge},
    {&CityCells::MiddleBridge},
    {&CityCells::DoubleBridge},
    {&CityCells::BrokenBridge},
    {&CityCells::BrokenBridgeCenter},
    {&CityCells::BrokenBridgeLeft},
    {&CityCells::BrokenBridgeRight},
    {&CityCells::RoadBridge},
    {&CityCells::Straight1},
    {&CityCells::CityUnderpassEnd},
    {&CityCells::CityUnderPassStart},
    {&CityCells::CityUnderpassEnd},
    {&CityCells::CityUnderpassTile},
    {&CityCells::CityBridgeStart},
    {&CityCells::CityBridgeEnd},
    {&CityCells::Straight1},
}};

std::string PathOf(const TileMeshSource& source) {
  if (source.editorOnly != nullptr) {
    return source.editorOnly;
  }
  for (const CityCells::Role& role : CityCells::kRoles) {
    if (role.field == source.role) {
      return role.path;
    }
  }
  // A role that kRoles does not list gives an empty path, which the callers pass on unchanged.
  return {};
}

}  // namespace

// The callbacks capture this, so they must not outlive the node; the subscriptions are members and
// go with it. Obstacles have their own handlers, while the other four kinds hand Bind their model
// list, their two events, a maker and a placer.
RETileInstance::RETileInstance(std::shared_ptr<RETileData> data, RESegmentInstance* currentParent)
    : Data(std::move(data)), CurrentParent(currentParent) {
  m_TypeSubscription.Subscribe(Data->OnTileTypeChanged,
                               [this](enCellType) { OnTileTypeChanged(); });
  m_ObstacleCreatedSubscription.Subscribe(
      Data->OnObstacleCreated,
      [this](std::shared_ptr<REObstacleData> obstacle) { OnObstacleCreated(obstacle); });
  m_ObstacleRemovedSubscription.Subscribe(
      Data->OnObstacleRemoved,
      [this](std::shared_ptr<REObstacleData> obstacle) { OnObstacleRemoved(obstacle); });
  // Single coins, then obstacles, power-ups, coin sets and coin curves.
  EditorCoins.Bind(
      Data->CoinData, Data->OnCoinCreated, Data->OnCoinRemoved,
      [this](std::shared_ptr<RECoinData> coin) {
        return std::make_unique<RECoinInstance>(*this, coin);
      },
      [this](RECoinInstance& coin) { PlaceChild(coin); });
  // Obstacles already in the model get nodes but are not placed: TileMesh is still null here, and
  // _AddToScene shows them later.
  for (const auto& obstacle : Data->Obstacles) {
    EditorObstacles.push_back(std::make_unique<REObstacleInstance>(*this, obstacle));
  }
  EditorPowerups.Bind(
      Data->Powerups, Data->OnPowerupCreated, Data->OnPowerupRemoved,
      [this](std::shared_ptr<REPowerupData> powerup) {
        return std::make_unique<REPowerupInstance>(*this, powerup);
      },
      [this](REPowerupInstance& powerup) { PlaceChild(powerup); });
  EditorCoinSets.Bind(
      Data->CoinSetData, Data->OnCoinSetCreated, Data->OnCoinSetRemoved,
      [this](std::shared_ptr<RECoinSetData> set) {
        return std::make_unique<RECoinSetInstance>(*this, set);
      },
      [this](RECoinSetInstance& set) {
        PlaceChild(set);
        // A coin set or coin curve also marks the tile model dirty, where the coin and power-up
        // callbacks only place the node.
        _SetDirty();
      });
  EditorCoinCurves.Bind(
      Data->CoinCurveData, Data->OnCoinCurveCreated, Data->OnCoinCurveRemoved,
      [this](std::shared_ptr<RECoinCurveData> curve) {
        return std::make_unique<RECoinCurveInstance>(*this, curve);
      },
      [this](RECoinCurveInstance& curve) {
        PlaceChild(curve);
        _SetDirty();
      });
}

// Members are destroyed after this body, so the child nodes are still there for _RemoveFromScene
// to visit.
RETileInstance::~RETileInstance() {
  _RemoveFromScene();
}

std::string RETileInstance::GetResourcePathFromType(enCellType type, bool inParkSegment) {
  const auto index = static_cast<std::int32_t>(type);
  // A type outside 0 to 28, such as -1 or 29, gets the start tile's path instead of reading past
  // the table.
  if (index < 0 || index >= static_cast<std::int32_t>(kTileMeshes.size())) {
    return PathOf(kTileMeshes.front());
  }
  // Only these two types change in a park segment; the others take their table entry wherever they
  // stand.
  if (inParkSegment && (type == enCellType::Run || type == enCellType::TutorialEnd)) {
    return kParkPavement;
  }
  return PathOf(kTileMeshes[static_cast<std::size_t>(index)]);
}

std::string RETileInstance::GetResourcePathFromType(enCellType type) const {
  // A loose tile has no parent and so counts as outside the park.
  return GetResourcePathFromType(
      type, CurrentParent != nullptr && CurrentParent->SegmentLocation() == SegmentSpawnLoc::Park);
}

std::vector<std::string> RETileInstance::AllMeshResourcePaths() {
  std::vector<std::string> paths{kParkPavement};
  for (const TileMeshSource& source : kTileMeshes) {
    std::string path = PathOf(source);
    // Entries that share a model are listed once: Straight1 stands at 1, 8, 9, 10, 21 and 28 but
    // gives one path. The order is that of first appearance, after the pavement.
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) {
      paths.push_back(std::move(path));
    }
  }
  return paths;
}

void RETileInstance::SetMeshFromType(enCellType type) {
  // The old mesh goes first, and the children's meshes with it, so a caller that wants the
  // children shown must add them again, as _AddToScene does.
  _RemoveFromScene();
  TileMesh = REMeshLoader::Instantiate(GetResourcePathFromType(type));
  // When no mesh comes back the tile stays unshown, with the count of 0 that the removal left.
  if (TileMesh == nullptr) {
    return;
  }
  // A click on the tile selects this node; its children's meshes, hung under it later,
  // bring picks of their own.
  REMakePickable(TileMesh.Get(), *this);
  // Counted before the children's meshes are hung here, so the figure is the tile's own.
  _PolyCount = RECalculateObjectTriangleCount(*TileMesh);
  if (engine::GameObject* parent = m_Parent.Get()) {
    TileMesh->transform().SetParent(&parent->transform(), false);
  }
}

// The order matters: SetMeshFromType reads m_Parent, the position needs a mesh to act on, and the
// children's meshes hang under the tile's.
void RETileInstance::_AddToScene(engine::GameObject* parent, engine::Vector3 position) {
  m_Parent = parent;
  SetMeshFromType(Data->Type());
  _SetPosition(position);
  ForEachChild([](REBaseInstance& child) { child._AddToScene(nullptr, engine::Vector3::zero()); });
}

void RETileInstance::PlaceChild(REBaseInstance& child) {
  // With the tile unshown the child just waits in its list, and _AddToScene shows it with the
  // rest.
  if (TileMesh != nullptr) {
    child._AddToScene(nullptr, engine::Vector3::zero());
  }
}

// The lists are walked in place, so visit must not add or remove a child of this tile.
void RETileInstance::ForEachChild(const std::function<void(REBaseInstance&)>& visit) const {
  for (const auto& coin : EditorCoins.Nodes) {
    visit(*coin);
  }
  for (const auto& obstacle : EditorObstacles) {
    visit(*obstacle);
  }
  for (const auto& powerup : EditorPowerups.Nodes) {
    visit(*powerup);
  }
  for (const auto& set : EditorCoinSets.Nodes) {
    visit(*set);
  }
  for (const auto& curve : EditorCoinCurves.Nodes) {
    visit(*curve);
  }
}

void RETileInstance::UnselectWithChildren() {
  REEditorHost* host = REEditorHost::Current();
  if (host == nullptr) {
    return;
  }
  ForEachChild([host](REBaseInstance& child) {
    // An obstacle's coin sets lie one level further down, where ForEachChild does not reach, so
    // they are unselected here, before the obstacle itself.
    if (auto* obstacle = dynamic_cast<REObstacleInstance*>(&child)) {
      for (const auto& set : obstacle->EditorCoinSets.Nodes) {
        host->UnselectObjectIfSelected(*set);
      }
    }
    host->UnselectObjectIfSelected(child);
  });
  host->UnselectObjectIfSelected(*this);
}

void RETileInstance::_SetPosition(engine::Vector3 position) {
  // Remembered even without a mesh, and used again when a type change rebuilds the tile.
  m_Position = position;
  if (TileMesh != nullptr) {
    TileMesh->transform().SetLocalPosition(position);
  }
}

void RETileInstance::_RemoveFromScene() {
  // The children's meshes hang under the tile's and would go with it; they are taken
  // first so that their counts and handles say so at once.
  ForEachChild([](REBaseInstance& child) { child._RemoveFromScene(); });
  if (TileMesh != nullptr) {
    engine::Object::Destroy(TileMesh.Get());
    // Cleared by hand so that each later test of TileMesh reads as not shown. A second call then
    // finds no mesh and leaves the tile as it is.
    TileMesh = nullptr;
  }
  _PolyCount = 0;
}

engine::Vector3 RETileInstance::_GetWorldPosition() const {
  return TileMesh != nullptr ? TileMesh->transform().position() : engine::Vector3::zero();
}

engine::Transform* RETileInstance::GetCurrentTransform() {
  return TileMesh != nullptr ? &TileMesh->transform() : nullptr;
}

int RETileInstance::_GetPolyCountIncludingChildren() const {
  int count = _PolyCount;
  // Adds the own count of each direct child: a tile of 200 triangles with two coins of 50 gives
  // 300.
  ForEachChild([&count](REBaseInstance& child) { count += child._PolyCount; });
  return count;
}

void RETileInstance::Duplicate(const REObstacleData& obstacle) {
  Data->DuplicateObstacle(obstacle);
}

void RETileInstance::RemoveFromTile(REObstacleInstance& obstacle) {
  // The node leaves the selection before the model's removal notice drops it.
  obstacle.QueueWhileAlive([&obstacle, tile = Data, model = obstacle.Data] {
    if (REEditorHost* host = REEditorHost::Current())
      host->UnselectObjectIfSelected(obstacle);
    // This leads to OnObstacleRemoved, which destroys the obstacle node. The lambda therefore
    // holds its own references to both models, and nothing may touch the node after this call.
    tile->RemoveObstacle(model);
  });
}

void RETileInstance::OnObstacleCreated(const std::shared_ptr<REObstacleData>& obstacle) {
  PlaceChild(*EditorObstacles.emplace_back(std::make_unique<REObstacleInstance>(*this, obstacle)));
}

void RETileInstance::OnObstacleRemoved(const std::shared_ptr<REObstacleData>& obstacle) {
  // Matched by the model's identity, not its contents, so an equal copy is not mistaken for it. A
  // model without a node here is ignored.
  auto found = std::find_if(EditorObstacles.begin(), EditorObstacles.end(),
                            [&](const auto& node) { return node->Data == obstacle; });
  if (found == EditorObstacles.end()) {
    return;
  }
  (*found)->_RemoveFromScene();
  EditorObstacles.erase(found);
}

void RETileInstance::OnTileTypeChanged() {
  _UpdateGUIWidgets();
  // Only a shown tile is rebuilt, at its remembered parent and position; an unshown one reads the
  // new type when it is next added.
  if (TileMesh != nullptr) {
    _AddToScene(m_Parent.Get(), m_Position);
  }
  if (LayoutParent != nullptr) {
    LayoutParent->_RefreshPositions();
  }
}

void RETileInstance::MoveUpParentSegmentList() {
  QueueOnLayout([](RESegmentLayout& layout, RETileInstance& tile) { layout.MoveTileUpList(tile); });
}

void RETileInstance::MoveDownParentSegmentList() {
  QueueOnLayout(
      [](RESegmentLayout& layout, RETileInstance& tile) { layout.MoveTileDownList(tile); });
}

void RETileInstance::RemoveFromParentSegment() {
  QueueOnLayout(
      [](RESegmentLayout& layout, RETileInstance& tile) { layout.RemoveTileFromList(tile); });
}

// Takes a plain function pointer, so the lambdas passed in capture nothing and get the layout and
// tile as arguments.
void RETileInstance::QueueOnLayout(void (*act)(RESegmentLayout&, RETileInstance&)) {
  if (LayoutParent == nullptr) {
    return;  // a loose tile has no segment to move in
  }
  // The layout owns the node, so a living node has its layout.
  QueueWhileAlive([this, act] {
    // Checked again because the tile may have left the layout between the click and the queued
    // run. The action comes last, since RemoveTileFromList can drop this very node.
    if (LayoutParent != nullptr && LayoutParent->Holds(*this)) {
      act(*LayoutParent, *this);
    }
  });
}

}  // namespace DazIvoz

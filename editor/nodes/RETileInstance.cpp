#include "editor/nodes/RETileInstance.h"

#include <algorithm>
#include <array>

#include "editor/models/RESegmentInstance.h"
#include "editor/nodes/REEditorHost.h"
#include "editor/nodes/REMeshLoader.h"
#include "editor/nodes/REObstacleInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace DazIvoz {

namespace {

constexpr const char* kParkUnderpassEnd = "Env/Park/Underpass/KVR_Tile_Underpass_Park_End";
constexpr const char* kCityStraight = "Env/NewYork/KVR_Tile_Straight";
constexpr const char* kParkPavement = "Env/Park/Park_Pavement";

// Indexed by cell type, 0 to 28; Run and TutorialEnd are decided by the segment.
constexpr std::array<const char*, 29> kTileMeshes{
    kParkUnderpassEnd,
    nullptr,
    "Env/NewYork/KVR_Tile_Hill",
    "Env/NewYork/KVR_Tile_Ramp",
    "Env/NewYork/KVR_Tile_Ramp_Start",
    "Env/NewYork/KVR_Tile_Halfpipe",
    "Env/NewYork/KVR_Tile_HalfpipeEnd",
    kParkUnderpassEnd,
    "Env/Park/Park_Grass_Bridge",
    "Env/NewYork/Tunnel/KVR_Tile_Tunnel_Start_1",
    "Env/NewYork/Tunnel/KVR_Tile_Tunnel_1",
    "Env/NewYork/Bridges/KVR_Tile_Bridge",
    "Env/NewYork/Bridges/KVR_Tile_Bridge_1_Lane_Left",
    "Env/NewYork/Bridges/KVR_Tile_Bridge_1_Lane_Right",
    "Env/NewYork/Bridges/KVR_Tile_Bridge_1_Lane_Middle",
    "Env/NewYork/Bridges/KVR_Tile_Bridge_2_Lanes",
    "Env/NewYork/Bridges/KVR_Tile_Broke_Bridge",
    "Env/NewYork/Bridges/KVR_Tile_Broke_Bridge_Center",
    "Env/NewYork/Bridges/KVR_Tile_Broke_Bridge_Left",
    "Env/NewYork/Bridges/KVR_Tile_Broke_Bridge_Right",
    "Env/NewYork/Bridges/KVR_Tile_Roadbridge",
    "Env/NewYork/KVR_Tile_City2Park",
    "Env/NewYork/Underpass/KVR_Tile_Underpass_City_End",
    "Env/NewYork/Underpass/KVR_Tile_Underpass_City_Start",
    "Env/NewYork/Underpass/KVR_Tile_Underpass_City_End",
    "Env/NewYork/Underpass/KVR_Tile_Underpass",
    "Env/NewYork/Bridges/KVR_Tile_Roadbridge_City2Bridge",
    "Env/NewYork/Bridges/KVR_Tile_Roadbridge_Bridge2City",
    nullptr,
};

}  // namespace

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
      [](RECoinInstance&) {});
  for (const auto& obstacle : Data->Obstacles) {
    EditorObstacles.push_back(std::make_unique<REObstacleInstance>(*this, obstacle));
  }
  EditorPowerups.Bind(
      Data->Powerups, Data->OnPowerupCreated, Data->OnPowerupRemoved,
      [this](std::shared_ptr<REPowerupData> powerup) {
        return std::make_unique<REPowerupInstance>(*this, powerup);
      },
      [](REPowerupInstance&) {});
  EditorCoinSets.Bind(
      Data->CoinSetData, Data->OnCoinSetCreated, Data->OnCoinSetRemoved,
      [this](std::shared_ptr<RECoinSetData> set) {
        return std::make_unique<RECoinSetInstance>(*this, set);
      },
      [this](RECoinSetInstance&) { _SetDirty(); });
  EditorCoinCurves.Bind(
      Data->CoinCurveData, Data->OnCoinCurveCreated, Data->OnCoinCurveRemoved,
      [this](std::shared_ptr<RECoinCurveData> curve) {
        return std::make_unique<RECoinCurveInstance>(*this, curve);
      },
      [this](RECoinCurveInstance&) { _SetDirty(); });
}

RETileInstance::~RETileInstance() = default;

std::string RETileInstance::GetResourcePathFromType(enCellType type, bool inParkSegment) {
  const auto index = static_cast<std::int32_t>(type);
  if (index < 0 || index >= static_cast<std::int32_t>(kTileMeshes.size())) {
    return kParkUnderpassEnd;
  }
  if (type == enCellType::Run || type == enCellType::TutorialEnd) {
    return inParkSegment ? kParkPavement : kCityStraight;
  }
  return kTileMeshes[static_cast<std::size_t>(index)];
}

std::string RETileInstance::GetResourcePathFromType(enCellType type) const {
  return GetResourcePathFromType(
      type, CurrentParent != nullptr && CurrentParent->SegmentLocation() == SegmentSpawnLoc::Park);
}

std::vector<std::string> RETileInstance::AllMeshResourcePaths() {
  std::vector<std::string> paths{kCityStraight, kParkPavement};
  for (const char* path : kTileMeshes) {
    if (path != nullptr && std::find(paths.begin(), paths.end(), path) == paths.end()) {
      paths.emplace_back(path);
    }
  }
  return paths;
}

void RETileInstance::SetMeshFromType(enCellType type) {
  _RemoveFromScene();
  TileMesh = REMeshLoader::Instantiate(GetResourcePathFromType(type));
  if (TileMesh == nullptr) {
    return;
  }
  _PolyCount = RECalculateObjectTriangleCount(*TileMesh);
  if (m_Parent != nullptr) {
    TileMesh->transform().SetParent(&m_Parent->transform(), false);
  }
}

void RETileInstance::_AddToScene(engine::GameObject* parent, engine::Vector3 position) {
  m_Parent = parent;
  SetMeshFromType(Data->Type());
  _SetPosition(position);
  for (const auto& obstacle : EditorObstacles) {
    obstacle->_AddToScene(TileMesh, obstacle->Data->StartPosition());
  }
}

void RETileInstance::_SetPosition(engine::Vector3 position) {
  m_Position = position;
  if (TileMesh != nullptr) {
    TileMesh->transform().SetLocalPosition(position);
  }
}

void RETileInstance::_RemoveFromScene() {
  // The children's meshes hang under the tile's and go with it.
  for (const auto& obstacle : EditorObstacles) {
    obstacle->_RemoveFromScene();
  }
  if (TileMesh != nullptr) {
    engine::Object::Destroy(TileMesh);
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
  for (const auto& obstacle : EditorObstacles) {
    count += obstacle->_PolyCount;
  }
  for (const auto& powerup : EditorPowerups.Nodes) {
    count += powerup->_PolyCount;
  }
  return count;
}

void RETileInstance::Duplicate(const REObstacleData& obstacle) {
  Data->DuplicateObstacle(obstacle);
}

void RETileInstance::RemoveFromTile(REObstacleInstance& obstacle) {
  REEditorHost* host = REEditorHost::Current();
  if (host == nullptr) {
    return;
  }
  std::shared_ptr<REObstacleData> model = obstacle.Data;
  std::shared_ptr<RETileData> tile = Data;
  // The node may be gone by the time the unselect runs, so it is unselected first.
  host->QueueGUIOperation([host, tile, model, &obstacle] {
    host->UnselectObjectIfSelected(obstacle);
    tile->RemoveObstacle(model);
  });
}

void RETileInstance::OnObstacleCreated(const std::shared_ptr<REObstacleData>& obstacle) {
  auto& node = EditorObstacles.emplace_back(std::make_unique<REObstacleInstance>(*this, obstacle));
  if (TileMesh != nullptr) {
    node->_AddToScene(TileMesh, obstacle->StartPosition());
  }
}

void RETileInstance::OnObstacleRemoved(const std::shared_ptr<REObstacleData>& obstacle) {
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
  if (TileMesh != nullptr) {
    _AddToScene(m_Parent, m_Position);
  }
  if (LayoutParent != nullptr) {
    LayoutParent->_RefreshPositions();
  }
}

}  // namespace DazIvoz

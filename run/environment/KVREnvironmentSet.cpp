/*
 * Owns the NewYork cell models and gives each role a named pointer to its record. Initialize walks
 * kRoles, makes a record for each path, stores its address through the role's field, then builds
 * the random pools from those fields. The records live in one list, while the fields and pools
 * only borrow from it. Clear undoes all of this, after which Initialize can run again.
 */
#include "run/environment/KVREnvironmentSet.h"

#include <memory>

#include "run/environment/KVREnvironmentAssetData.h"

namespace KVREnvironmentSet {

namespace {
// The owner of the records. Each record has its own allocation, so the plain pointers in the
// fields, the pools and the manager stay good when the list grows and moves its entries.
std::vector<std::unique_ptr<KVREnvironmentAssetData>>& Records() {
  static std::vector<std::unique_ptr<KVREnvironmentAssetData>> records;
  return records;
}
}  // namespace

using N = New_York;

N::Data N::StartTile = nullptr;
N::Data N::StartTileFirst = nullptr;
N::Data N::Straight1 = nullptr;
N::Data N::Straight2 = nullptr;
N::Data N::Straight3 = nullptr;
N::Data N::StraightCross = nullptr;
N::Data N::Bridge = nullptr;
N::Data N::LeftBridge = nullptr;
N::Data N::MiddleBridge = nullptr;
N::Data N::RightBridge = nullptr;
N::Data N::DoubleBridge = nullptr;
N::Data N::GliderStraight1 = nullptr;
N::Data N::GliderStraight2 = nullptr;
N::Data N::GliderStraight3 = nullptr;
N::Data N::Hill1 = nullptr;
N::Data N::MegaRamp1 = nullptr;
N::Data N::MegaRampStart1 = nullptr;
N::Data N::RoadBridge = nullptr;
N::Data N::BrokenBridge = nullptr;
N::Data N::BrokenBridgeLeft = nullptr;
N::Data N::BrokenBridgeRight = nullptr;
N::Data N::BrokenBridgeCenter = nullptr;
N::Data N::CityBridgeStart = nullptr;
N::Data N::CityBridgeEnd = nullptr;
N::Data N::CityUnderPassStart = nullptr;
N::Data N::CityUnderpassEnd = nullptr;
N::Data N::CityUnderpassTile = nullptr;
// These two have no entry in kRoles, so neither Initialize nor Clear touches them.
N::Data N::HalfPipe1 = nullptr;
N::Data N::HalfPipeEnd1 = nullptr;
std::vector<N::Data> N::StraightTiles;
std::vector<N::Data> N::HillTiles;
std::vector<N::Data> N::MegaRampTiles;
std::vector<N::Data> N::MegaRampStartTiles;
std::vector<N::Data> N::GliderTiles;

// The size must match the number of entries. Removing a role without lowering 27 still compiles,
// but leaves a last entry with a null path and a null field, which Initialize and Clear would then
// use. An extra role without raising it doesn't compile.
const std::array<N::Role, 27> N::kRoles{{
    {"StartTile", "Env/Start/KVR_Tile_Start", &N::StartTile},
    {"StartTileFirst", "Env/Start/KVR_Tile_Start_First", &N::StartTileFirst},
    {"Straight1", "Env/NewYork/KVR_Tile_Straight", &N::Straight1},
    {"Straight2", "Env/NewYork/KVR_Tile_Straight_2", &N::Straight2},
    {"Straight3", "Env/NewYork/KVR_Tile_Straight_3", &N::Straight3},
    {"StraightCross", "Env/NewYork/KVR_Tile_Crossroad", &N::StraightCross},
    {"Bridge", "Env/NewYork/Bridges/KVR_Tile_Bridge", &N::Bridge},
    {"LeftBridge", "Env/NewYork/Bridges/KVR_Tile_Bridge_1_Lane_Left", &N::LeftBridge},
    {"MiddleBridge", "Env/NewYork/Bridges/KVR_Tile_Bridge_1_Lane_Middle", &N::MiddleBridge},
    {"RightBridge", "Env/NewYork/Bridges/KVR_Tile_Bridge_1_Lane_Right", &N::RightBridge},
    {"DoubleBridge", "Env/NewYork/Bridges/KVR_Tile_Bridge_2_Lanes", &N::DoubleBridge},
    {"GliderStraight1", "Env/NewYork/KVR_Tile_Straight_1_For_Glider", &N::GliderStraight1},
    {"GliderStraight2", "Env/NewYork/KVR_Tile_Straight_2_For_Glider", &N::GliderStraight2},
    {"GliderStraight3", "Env/NewYork/KVR_Tile_Straight_3_For_Glider", &N::GliderStraight3},
    {"Hill1", "Env/NewYork/KVR_Tile_Hill", &N::Hill1},
    {"MegaRamp1", "Env/NewYork/KVR_Tile_Ramp", &N::MegaRamp1},
    {"MegaRampStart1", "Env/NewYork/KVR_Tile_Ramp_Start", &N::MegaRampStart1},
    {"RoadBridge", "Env/NewYork/Bridges/KVR_Tile_Roadbridge", &N::RoadBridge},
    {"BrokenBridge", "Env/NewYork/Bridges/KVR_Tile_Broke_Bridge", &N::BrokenBridge},
    {"BrokenBridgeLeft", "Env/NewYork/Bridges/KVR_Tile_Broke_Bridge_Left", &N::BrokenBridgeLeft},
    {"BrokenBridgeRight", "Env/NewYork/Bridges/KVR_Tile_Broke_Bridge_Right", &N::BrokenBridgeRight},
    {"BrokenBridgeCenter", "Env/NewYork/Bridges/KVR_Tile_Broke_Bridge_Center",
     &N::BrokenBridgeCenter},
    {"CityBridgeStart", "Env/NewYork/Bridges/KVR_Tile_Roadbridge_City2Bridge", &N::CityBridgeStart},
    {"CityBridgeEnd", "Env/NewYork/Bridges/KVR_Tile_Roadbridge_Bridge2City", &N::CityBridgeEnd},
    {"CityUnderPassStart", "Env/NewYork/Underpass/KVR_Tile_Underpass_City_Start",
     &N::CityUnderPassStart},
    {"CityUnderpassEnd", "Env/NewYork/Underpass/KVR_Tile_Underpass_City_End", &N::CityUnderpassEnd},
    {"CityUnderpassTile", "Env/NewYork/Underpass/KVR_Tile_Underpass", &N::CityUnderpassTile},
}};

// Must run only once between two Clears: a second run would register another 27 records and point
// the fields at them, with the first set still owned and listed. The flag in
// KVREnvironmentManager::Initialise keeps this rule.
void N::Initialize() {
  for (const Role& role : kRoles) {
    Records().push_back(std::make_unique<KVREnvironmentAssetData>(enCellTheme::NewYork, role.path));
    *role.field = Records().back().get();
  }
  // The pools copy the pointers, so they can be filled only after the loop has set the fields.
  // Changing a field later doesn't change its pool.
  StraightTiles = {Straight1, Straight2, Straight3, StraightCross};
  HillTiles = {Hill1};
  MegaRampTiles = {MegaRamp1};
  MegaRampStartTiles = {MegaRampStart1};
  GliderTiles = {GliderStraight1, GliderStraight2, GliderStraight3};
}

N::Data N::GetBridge(enCellType type) {
  switch (type) {
    case enCellType::Bridge_Left_Lane:
      return LeftBridge;
    case enCellType::Bridge_Right_Lane:
      return RightBridge;
    case enCellType::Bridge_Middle_Lane:
      return MiddleBridge;
    case enCellType::Bridge_Two_Lane:
      return DoubleBridge;
    default:
      return Bridge;
  }
}

void N::Clear() {
  // Fields and pools are emptied before the records are destroyed, so none of them is left
  // pointing at a freed record. The manager's AssetData still holds the old pointers, so the
  // manager must be dropped as well, as its ResetStatics does.
  for (const Role& role : kRoles)
    *role.field = nullptr;
  for (auto* pool : {&StraightTiles, &HillTiles, &MegaRampTiles, &MegaRampStartTiles, &GliderTiles})
    pool->clear();
  Records().clear();
}

}  // namespace KVREnvironmentSet

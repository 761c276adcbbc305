#pragma once
// The environment themes' tables of cell models. The game has one theme, NewYork.

#include <array>
#include <vector>

#include "shared/enums/CellEnums.h"

class KVREnvironmentAssetData;

namespace KVREnvironmentSet {

class New_York {
 public:
  using Data = KVREnvironmentAssetData*;

  static Data StartTile;
  static Data StartTileFirst;
  static Data Straight1;
  static Data Straight2;
  static Data Straight3;
  static Data StraightCross;
  static Data Bridge;
  static Data LeftBridge;
  static Data MiddleBridge;
  static Data RightBridge;
  static Data DoubleBridge;
  static Data GliderStraight1;
  static Data GliderStraight2;
  static Data GliderStraight3;
  static Data Hill1;
  static Data MegaRamp1;
  static Data MegaRampStart1;
  static Data RoadBridge;
  static Data BrokenBridge;
  static Data BrokenBridgeLeft;
  static Data BrokenBridgeRight;
  static Data BrokenBridgeCenter;
  static Data CityBridgeStart;
  static Data CityBridgeEnd;
  static Data CityUnderPassStart;
  static Data CityUnderpassEnd;
  static Data CityUnderpassTile;
  // Declared for half-pipes; no model exists, so they stay empty.
  static Data HalfPipe1;
  static Data HalfPipeEnd1;

  // The random pools.
  static std::vector<Data> StraightTiles;
  static std::vector<Data> HillTiles;
  static std::vector<Data> MegaRampTiles;
  static std::vector<Data> MegaRampStartTiles;
  static std::vector<Data> GliderTiles;

  // Every role with its resource path, in registration order.
  struct Role {
    const char* name;
    const char* path;
    Data* field;
  };
  static const std::array<Role, 27> kRoles;

  // Makes and registers one record per role, in the order of kRoles, and fills the pools.
  static void Initialize();
  // The bridge model of a bridge cell type; the plain bridge for any other type.
  static Data GetBridge(enCellType type);
  static Data GetGate() { return Straight1; }
  // Forgets the table (the records go with it).
  static void Clear();
};

}  // namespace KVREnvironmentSet

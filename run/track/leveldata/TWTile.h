#pragma once
// One tile of the level: a track cell's worth of obstacles, power-up slots, coins and
// coin arcs. Records are shared: every cell and segment built from a tile holds the same
// object, and the segment manager stamps the queuing segment into it.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math/Vector3.h"
#include "run/track/leveldata/KDObstacleDefinition.h"
#include "run/track/leveldata/TWCoinCurveDefinition.h"
#include "run/track/leveldata/TWPowerupDefinition.h"
#include "shared/enums/CellEnums.h"

class TWTile {
 public:
  float MinSpawn = 0.0f;
  float MaxSpawn = 0.0f;
  std::string Segment;
  std::string Name;
  enCellType Type = enCellType::StartTile;
  std::vector<engine::Vector3> CoinLocations;
  std::vector<TWCoinCurveDefinition> CoinCurves;
  std::vector<TWPowerupDefinition> Powerups;
  std::vector<KDObstacleDefinition> Obstacles;
  std::string CameraEffect;

  // The plain straight filler the run queues where it needs an empty cell. It lives
  // outside the tile dictionary, for the whole process.
  static const std::shared_ptr<TWTile> StraightEmpty;
};

#pragma once
// A power-up slot of a tile.

#include "run/enums/PowerUpType.h"
#include "run/track/leveldata/LevelVector3.h"

class TWPowerupDefinition {
 public:
  PowerUpType Type = PowerUpType::CoinMultiplier;
  LevelVector3 Position;  // offset from the cell origin
  float Chance = 100.0f;  // percent
  bool UseGlobalChance = true;
};

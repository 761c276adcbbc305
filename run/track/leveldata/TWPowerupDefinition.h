#pragma once
// A power-up slot of a tile.

#include "platform/core/math/Vector3.h"
#include "shared/enums/PowerUpType.h"

class TWPowerupDefinition {
 public:
  PowerUpType Type = PowerUpType::CoinMultiplier;
  engine::Vector3 Position;  // offset from the cell origin
  float Chance = 100.0f;     // percent
  bool UseGlobalChance = true;
};

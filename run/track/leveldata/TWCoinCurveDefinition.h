#pragma once
// A coin arc of a tile: the generator lays between MinCoins and MaxCoins coins along a
// jump-shaped curve, more the faster the run.

#include "platform/core/math/Vector3.h"
#include "shared/enums/CoinEnums.h"

class TWCoinCurveDefinition {
 public:
  // Coin counts beyond this are clamped on load: the coin pool holds 200 coins, and an
  // arc is laid per cell, so larger counts can only come from damaged data.
  static constexpr int kMaxCoinsPerArc = 100;

  CoinCurveJumpType JumpType = CoinCurveJumpType::STANDARD;
  engine::Vector3 Position;
  int MinCoins = 6;
  int MaxCoins = 10;
  bool FromCenter = false;
};

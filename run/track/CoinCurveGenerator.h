#pragma once
// Lays a jump-shaped arc of coins along the track: more coins the faster the run,
// higher and longer for springs and ramps.

#include <memory>

#include "platform/core/math/Vector3.h"
#include "run/track/stCell.h"
#include "shared/enums/CoinEnums.h"

class GameCoinManager;

class CoinCurveGenerator {
 public:
  using JumpType = CoinCurveJumpType;

  // The last arc's offsets into its curve.
  static float curveStartOffset;
  static float curveEndOffset;

  // The number of coins an arc of minCoins..maxCoins gets at the current run speed.
  static int CoinCount(int minCoins, int maxCoins, float boostMult);
  static void GenerateCurve(engine::Vector3 position, float length,
                            const std::shared_ptr<stCell>& cell, GameCoinManager* manager,
                            int minCoins, int maxCoins, JumpType jumpType, bool fromCenter,
                            float boostMult);
  static void ResetStatics();
};

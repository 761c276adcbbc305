/*
 * Spreads coins along a curve through four control points, with the jump type setting height,
 * stretch and how much of each end is left out. The coin count follows the run speed. Each coin
 * comes from the manager's pool and is also listed in the cell, if there is one, which is how the
 * manager finds it for its updates.
 */
#include "run/track/CoinCurveGenerator.h"

#include <array>

#include "foundation/utility/TWUtility.h"
#include "platform/core/StaticState.h"
#include "run/track/GameCoinManager.h"
#include "shared/progress/GameData.h"

float CoinCurveGenerator::curveStartOffset = 0.0f;
float CoinCurveGenerator::curveEndOffset = 0.0f;

namespace {
const bool kRegistered = engine::StaticState::Register(&CoinCurveGenerator::ResetStatics);

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
  return a + (b - a) * t;
}
}  // namespace

// Mentioning kRegistered here keeps the constant in use; its initialiser is what registers this
// function.
void CoinCurveGenerator::ResetStatics() {
  (void)kRegistered;
  curveStartOffset = 0.0f;
  curveEndOffset = 0.0f;
}

int CoinCurveGenerator::CoinCount(int minCoins, int maxCoins, float boostMult) {
  const float speed = GameData::PlayerRunSpeed / boostMult;
  // The cast drops the fraction: at speed 0.6 with 5 to 14 coins, 0.6 of 9 is 5.4, giving 10. The
  // result is not clamped, so speeds below 0.36 can go under the minimum and speeds above 0.76
  // over the maximum.
  return minCoins +
         static_cast<int>(((speed - 0.4f) * 2.5f + 0.1f) * static_cast<float>(maxCoins - minCoins));
}

void CoinCurveGenerator::GenerateCurve(engine::Vector3 position, float length,
                                       const std::shared_ptr<stCell>& cell,
                                       GameCoinManager* manager, int minCoins, int maxCoins,
                                       JumpType jumpType, bool fromCenter, float boostMult) {
  float h = 1.25f;
  float factor = 1.0f;
  float offset = 0.0f;
  if (jumpType == JumpType::SPRING) {
    h = 5.3f;
    factor = 2.5f;
    offset = 0.2f;
  } else if (jumpType == JumpType::RAMP) {
    h = 1.95f;
    factor = 1.6f;
    offset = 0.1f;
  }
  curveStartOffset = curveEndOffset = offset;
  length *= factor;
  // Uses the stretched length, so a centred arc stays centred: a ramp of length 10 becomes 16 and
  // starts 8 before the position.
  const engine::Vector3 start =
      fromCenter ? position - engine::Vector3::forward() * (length / 2.0f) : position;
  const int n = CoinCount(minCoins, maxCoins, boostMult);
  const engine::Vector3 p3 = start + engine::Vector3{0.0f, 0.0f, length};
  const std::array<engine::Vector3, 4> points{
      start, Lerp(start, p3, 0.33f) + engine::Vector3{0, h, 0},
      Lerp(start, p3, 0.66f) + engine::Vector3{0, h, 0}, p3};
  if (n <= 0 || manager == nullptr)
    return;
  // For a spring with 7 coins, t runs from 0.2 to 0.8 in steps of 0.1.
  for (int i = 0; i < n; ++i) {
    // A single coin divides by zero: its place is not a number and it goes out of reach.
    const float t = curveStartOffset + static_cast<float>(i) *
                                           (1.0f - (curveStartOffset + curveEndOffset)) /
                                           static_cast<float>(n - 1);
    const engine::Vector3 point =
        TWUtility::Bezier(std::span<const engine::Vector3>(points.data(), points.size()), t);
    Coin* coin = manager->SpawnCoin(point);
    // Must follow the spawn, because activation clears this flag.
    coin->FromCurve = true;
    if (cell)
      cell->m_Coins.emplace_back(coin);
  }
}

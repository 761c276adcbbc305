#pragma once
// Coin arcs and the coin pool.

#include <array>
#include <cstdint>

#include "shared/enums/EnumNames.h"

// The shape of a coin arc: a plain jump, a spring launch or a ramp. The coin-arc
// generator exposes it as its nested JumpType.
enum class CoinCurveJumpType : std::int32_t {
  STANDARD = 0,
  SPRING = 1,
  RAMP = 2,
};

template <>
struct EnumNames<CoinCurveJumpType> {
  static constexpr std::array<EnumEntry<CoinCurveJumpType>, 3> kEntries{{
      {CoinCurveJumpType::STANDARD, "STANDARD"},
      {CoinCurveJumpType::SPRING, "SPRING"},
      {CoinCurveJumpType::RAMP, "RAMP"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<CoinCurveJumpType>::kEntries));

// Why a coin goes back to the pool.
enum class CoinDestroyReason : std::int32_t {
  DEFAULT = 0,
  RECYCLING_TILE = 1,
  PLAYER_PICKUP = 2,
  DELETE_ALL = 3,
};

template <>
struct EnumNames<CoinDestroyReason> {
  static constexpr std::array<EnumEntry<CoinDestroyReason>, 4> kEntries{{
      {CoinDestroyReason::DEFAULT, "DEFAULT"},
      {CoinDestroyReason::RECYCLING_TILE, "RECYCLING_TILE"},
      {CoinDestroyReason::PLAYER_PICKUP, "PLAYER_PICKUP"},
      {CoinDestroyReason::DELETE_ALL, "DELETE_ALL"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<CoinDestroyReason>::kEntries));

#pragma once
// Pick-up kinds: tile power-up slots, pick-ups on cells, HUD timers, the editor.

#include <array>
#include <cstdint>

#include "shared/enums/EnumNames.h"

// CoinMultiplier and Helmet have no pick-up template, so a slot of either places nothing;
// Random becomes Magnet, ScoreMultiplier or DoubleJump when placed.
enum class PowerUpType : std::int32_t {
  CoinMultiplier = 0,
  Magnet = 1,
  ScoreMultiplier = 2,
  DailyTaskLetter = 3,
  Random = 4,
  MonthlyCollectable = 5,
  MysteryBox = 6,
  DoubleJump = 7,
  Helmet = 8,
  ChristmasPresent = 9,
};

template <>
struct EnumNames<PowerUpType> {
  static constexpr std::array<EnumEntry<PowerUpType>, 10> kEntries{{
      {PowerUpType::CoinMultiplier, "CoinMultiplier"},
      {PowerUpType::Magnet, "Magnet"},
      {PowerUpType::ScoreMultiplier, "ScoreMultiplier"},
      {PowerUpType::DailyTaskLetter, "DailyTaskLetter"},
      {PowerUpType::Random, "Random"},
      {PowerUpType::MonthlyCollectable, "MonthlyCollectable"},
      {PowerUpType::MysteryBox, "MysteryBox"},
      {PowerUpType::DoubleJump, "DoubleJump"},
      {PowerUpType::Helmet, "Helmet"},
      {PowerUpType::ChristmasPresent, "ChristmasPresent"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<PowerUpType>::kEntries));

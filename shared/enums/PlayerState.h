/*
 * Gives the car's states and the death reasons fixed numbers and a name table each, so both can be
 * turned into text and parsed back. The numbers must run from zero without gaps, in table order,
 * or the build fails.
 */
#pragma once
// What the player's car is doing, and why a run ended.

#include <array>
#include <cstdint>

#include "shared/enums/EnumNames.h"

// The state of the player's car.
enum class PlayerState : std::int32_t {
  // As the zero value, this is what a zero-initialised PlayerState holds; a live car needs its
  // state set explicitly.
  Dead = 0,
  Running = 1,
  Flying = 2,
  Halfpipe = 3,
  OnHill = 4,
  MegaRamp = 5,
  DeathRocket = 6,
  BoostHelicopter = 7,
  BoostHelicopterStart = 8,
  Grinding = 9,
};

template <>
struct EnumNames<PlayerState> {
  // Ten entries for values 0 to 9. ToString(PlayerState::Grinding) gives "Grinding", and an
  // undeclared value such as 10 comes out as "10".
  static constexpr std::array<EnumEntry<PlayerState>, 10> kEntries{{
      {PlayerState::Dead, "Dead"},
      {PlayerState::Running, "Running"},
      {PlayerState::Flying, "Flying"},
      {PlayerState::Halfpipe, "Halfpipe"},
      {PlayerState::OnHill, "OnHill"},
      {PlayerState::MegaRamp, "MegaRamp"},
      {PlayerState::DeathRocket, "DeathRocket"},
      {PlayerState::BoostHelicopter, "BoostHelicopter"},
      {PlayerState::BoostHelicopterStart, "BoostHelicopterStart"},
      {PlayerState::Grinding, "Grinding"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<PlayerState>::kEntries));

// Declared with the player states; nothing reads it.
enum class PlayerDeathReason : std::int32_t {
  Obstacle = 0,
  QuitToMainMenu = 1,
};

template <>
struct EnumNames<PlayerDeathReason> {
  static constexpr std::array<EnumEntry<PlayerDeathReason>, 2> kEntries{{
      {PlayerDeathReason::Obstacle, "Obstacle"},
      {PlayerDeathReason::QuitToMainMenu, "QuitToMainMenu"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<PlayerDeathReason>::kEntries));

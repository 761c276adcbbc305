#pragma once
// The phase of the whole game.

#include <array>
#include <cstdint>

#include "shared/enums/EnumNames.h"

// MenuStatistics to MenuMoreCoins are never set; only the legacy scrolling control
// looks at MenuStatistics.
enum class GameState : std::int32_t {
  MainMenu = 0,
  MenuStatistics = 1,
  MenuOptions = 2,
  MenuStore = 3,
  MenuCharacterSelect = 4,
  MenuMoreCoins = 5,
  Playing = 6,
  Pause = 7,
  Death = 8,
};

template <>
struct EnumNames<GameState> {
  static constexpr std::array<EnumEntry<GameState>, 9> kEntries{{
      {GameState::MainMenu, "MainMenu"},
      {GameState::MenuStatistics, "MenuStatistics"},
      {GameState::MenuOptions, "MenuOptions"},
      {GameState::MenuStore, "MenuStore"},
      {GameState::MenuCharacterSelect, "MenuCharacterSelect"},
      {GameState::MenuMoreCoins, "MenuMoreCoins"},
      {GameState::Playing, "Playing"},
      {GameState::Pause, "Pause"},
      {GameState::Death, "Death"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<GameState>::kEntries));

/*
 * Pairs each cell enumeration with an EnumNames table, which is what makes it a NamedEnum and
 * opens ToString, TryParse and the other lookups to it. Text goes through the table to become a
 * value, and values go back through it to become names. A static_assert after each table checks at
 * compile time that entry i holds value i. A new enumerator therefore needs the next free number,
 * a table entry and a larger array size, all in one change.
 */
#pragma once
// Kinds, directions, themes and sub-themes of track cells.

#include <array>
#include <cstdint>

#include "shared/enums/EnumNames.h"

// The kind of a track cell; level data names these exactly.
enum class enCellType : std::int32_t {
  StartTile = 0,
  Run = 1,
  Hill_Down = 2,
  Mega_Ramp = 3,
  Mega_Ramp_Start = 4,
  Half_Pipe = 5,
  Half_Pipe_End = 6,
  AreaTransition = 7,
  Small_Bridge = 8,
  Tunnel_Start = 9,
  Tunnel = 10,
  Bridge = 11,
  Bridge_Left_Lane = 12,
  Bridge_Right_Lane = 13,
  Bridge_Middle_Lane = 14,
  Bridge_Two_Lane = 15,
  Broken_Bridge = 16,
  Broken_Bridge_Center = 17,
  Broken_Bridge_Left = 18,
  Broken_Bridge_Right = 19,
  RoadBridge = 20,
  Park_Gate = 21,
  Park_Underpass_End = 22,
  Underpass_Start = 23,
  City_Underpass_End = 24,
  Underpass_Tile = 25,
  City_Bridge_Start = 26,
  City_Bridge_End = 27,
  // New kinds belong after this one, starting at 29. TryParse also accepts decimal values, so
  // renumbering would change what a stored number reads as.
  TutorialEnd = 28,
};

// "Half_Pipe" and "5" both parse to Half_Pipe, while "half_pipe" and "29" are refused.
template <>
struct EnumNames<enCellType> {
  // The size is the last value plus one, 28 + 1. Too small a size does not compile; too large a
  // one leaves a zeroed entry at the end, which fails the check below.
  static constexpr std::array<EnumEntry<enCellType>, 29> kEntries{{
      {enCellType::StartTile, "StartTile"},
      {enCellType::Run, "Run"},
      {enCellType::Hill_Down, "Hill_Down"},
      {enCellType::Mega_Ramp, "Mega_Ramp"},
      {enCellType::Mega_Ramp_Start, "Mega_Ramp_Start"},
      {enCellType::Half_Pipe, "Half_Pipe"},
      {enCellType::Half_Pipe_End, "Half_Pipe_End"},
      {enCellType::AreaTransition, "AreaTransition"},
      {enCellType::Small_Bridge, "Small_Bridge"},
      {enCellType::Tunnel_Start, "Tunnel_Start"},
      {enCellType::Tunnel, "Tunnel"},
      {enCellType::Bridge, "Bridge"},
      {enCellType::Bridge_Left_Lane, "Bridge_Left_Lane"},
      {enCellType::Bridge_Right_Lane, "Bridge_Right_Lane"},
      {enCellType::Bridge_Middle_Lane, "Bridge_Middle_Lane"},
      {enCellType::Bridge_Two_Lane, "Bridge_Two_Lane"},
      {enCellType::Broken_Bridge, "Broken_Bridge"},
      {enCellType::Broken_Bridge_Center, "Broken_Bridge_Center"},
      {enCellType::Broken_Bridge_Left, "Broken_Bridge_Left"},
      {enCellType::Broken_Bridge_Right, "Broken_Bridge_Right"},
      {enCellType::RoadBridge, "RoadBridge"},
      {enCellType::Park_Gate, "Park_Gate"},
      {enCellType::Park_Underpass_End, "Park_Underpass_End"},
      {enCellType::Underpass_Start, "Underpass_Start"},
      {enCellType::City_Underpass_End, "City_Underpass_End"},
      {enCellType::Underpass_Tile, "Underpass_Tile"},
      {enCellType::City_Bridge_Start, "City_Bridge_Start"},
      {enCellType::City_Bridge_End, "City_Bridge_End"},
      {enCellType::TutorialEnd, "TutorialEnd"},
  }};
};
// Swapping the Run and Hill_Down entries would put value 2 at index 1 and stop the build. An
// enumerator missing from the end of the table is not caught: the check still passes, ToString
// gives its number and TryParse refuses it.
static_assert(IsSequentialFromZero(EnumNames<enCellType>::kEntries));

// Every cell the game builds runs North; None marks unused secondary directions.
enum class enCellDir : std::int32_t {
  North = 0,
  East = 1,
  West = 2,
  South = 3,
  // A value of its own, not a set of flags: North | South would be 0 | 3, which is South.
  NorthSouth = 4,
  EastWest = 5,
  // None is not the zero value. A zero-initialised enCellDir is North, so an unused direction has
  // to be set to None explicitly.
  None = 6,
};

template <>
struct EnumNames<enCellDir> {
  static constexpr std::array<EnumEntry<enCellDir>, 7> kEntries{{
      {enCellDir::North, "North"},
      {enCellDir::East, "East"},
      {enCellDir::West, "West"},
      {enCellDir::South, "South"},
      {enCellDir::NorthSouth, "NorthSouth"},
      {enCellDir::EastWest, "EastWest"},
      {enCellDir::None, "None"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<enCellDir>::kEntries));

// The one theme of the track.
enum class enCellTheme : std::int32_t {
  NewYork = 0,
};

template <>
struct EnumNames<enCellTheme> {
  // With one entry, only "NewYork" and a decimal zero parse; "1" is refused.
  static constexpr std::array<EnumEntry<enCellTheme>, 1> kEntries{{
      {enCellTheme::NewYork, "NewYork"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<enCellTheme>::kEntries));

// The part of the city the track generator builds; Default is treated as City.
enum class enCellSubTheme : std::int32_t {
  // Also the zero-initialised value. It stays distinct from City, so a comparison with City alone
  // does not match it.
  Default = 0,
  City = 1,
  Park = 2,
  Tutorial = 3,
};

template <>
struct EnumNames<enCellSubTheme> {
  static constexpr std::array<EnumEntry<enCellSubTheme>, 4> kEntries{{
      {enCellSubTheme::Default, "Default"},
      {enCellSubTheme::City, "City"},
      {enCellSubTheme::Park, "Park"},
      {enCellSubTheme::Tutorial, "Tutorial"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<enCellSubTheme>::kEntries));

// The kind of a junction cell set. The track has no junctions, so cells keep NONE.
// The cell class exposes it as its nested CellSetType.
enum class CellSetType : std::int32_t {
  // Zero, so a value-initialised CellSetType{} is already NONE.
  NONE = 0,
  JUNCTION_LEFT = 1,
  JUNCTION_RIGHT = 2,
  JUNCTION_FORWARD = 3,
};

template <>
struct EnumNames<CellSetType> {
  static constexpr std::array<EnumEntry<CellSetType>, 4> kEntries{{
      {CellSetType::NONE, "NONE"},
      {CellSetType::JUNCTION_LEFT, "JUNCTION_LEFT"},
      {CellSetType::JUNCTION_RIGHT, "JUNCTION_RIGHT"},
      {CellSetType::JUNCTION_FORWARD, "JUNCTION_FORWARD"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<CellSetType>::kEntries));

// An older cell classification; nothing reads it.
enum class KDCellType : std::int32_t {
  // The numbers overlap with those of enCellType: 1 is BALCONY here and Run there. A bare number
  // means nothing without its type.
  STRAIGHT = 0,
  BALCONY = 1,
  DECLINE = 2,
  OFFICE_START = 3,
  OFFICE_INNER = 4,
  OFFICE_END = 5,
};

template <>
struct EnumNames<KDCellType> {
  static constexpr std::array<EnumEntry<KDCellType>, 6> kEntries{{
      {KDCellType::STRAIGHT, "STRAIGHT"},
      {KDCellType::BALCONY, "BALCONY"},
      {KDCellType::DECLINE, "DECLINE"},
      {KDCellType::OFFICE_START, "OFFICE_START"},
      {KDCellType::OFFICE_INNER, "OFFICE_INNER"},
      {KDCellType::OFFICE_END, "OFFICE_END"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<KDCellType>::kEntries));

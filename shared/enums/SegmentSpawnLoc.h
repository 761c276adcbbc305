/*
 * Numbers and names the segment locations, so that a location written as text can be parsed
 * through the table by exact name or decimal value.
 */
#pragma once
// The location a segment of the level data is authored for.

#include <array>
#include <cstdint>

#include "shared/enums/EnumNames.h"

// Anywhere is also what an empty location reads as.
enum class SegmentSpawnLoc : std::int32_t {
  // TryParse itself refuses empty text and leaves its output untouched, so a reader has to supply
  // Anywhere for that case.
  Anywhere = 0,
  City = 1,
  Park = 2,
  Glider = 3,
  Glider2 = 4,
  Boost = 5,
  // A separate value, not a mask: Glider | Boost would be 3 | 5 = 7, which is TransitionFromCity.
  // Code that accepts either must test for this value as well.
  GliderOrBoost = 6,
  TransitionFromCity = 7,
  TransitionFromPark = 8,
  TransitionGeneric = 9,
  GliderStart = 10,
  Tutorial = 11,
};

template <>
struct EnumNames<SegmentSpawnLoc> {
  static constexpr std::array<EnumEntry<SegmentSpawnLoc>, 12> kEntries{{
      {SegmentSpawnLoc::Anywhere, "Anywhere"},
      {SegmentSpawnLoc::City, "City"},
      {SegmentSpawnLoc::Park, "Park"},
      {SegmentSpawnLoc::Glider, "Glider"},
      {SegmentSpawnLoc::Glider2, "Glider2"},
      {SegmentSpawnLoc::Boost, "Boost"},
      {SegmentSpawnLoc::GliderOrBoost, "GliderOrBoost"},
      {SegmentSpawnLoc::TransitionFromCity, "TransitionFromCity"},
      {SegmentSpawnLoc::TransitionFromPark, "TransitionFromPark"},
      {SegmentSpawnLoc::TransitionGeneric, "TransitionGeneric"},
      {SegmentSpawnLoc::GliderStart, "GliderStart"},
      {SegmentSpawnLoc::Tutorial, "Tutorial"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<SegmentSpawnLoc>::kEntries));

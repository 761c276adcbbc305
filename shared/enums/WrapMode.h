#pragma once
// How an obstacle's movement nodes repeat. Once and Clamp share a value, as do the
// engine's own wrap modes these mirror; only Once, Loop and PingPong move obstacles.

#include <array>
#include <cstdint>

#include "shared/enums/EnumNames.h"

// Names are matched exactly; the value 1 is written back as Once.
enum class WrapMode : std::int32_t {
  Default = 0,
  Once = 1,
  Clamp = 1,
  Loop = 2,
  PingPong = 4,
  ClampForever = 8,
};

template <>
struct EnumNames<WrapMode> {
  static constexpr std::array<EnumEntry<WrapMode>, 6> kEntries{{
      {WrapMode::Default, "Default"},
      {WrapMode::Once, "Once"},
      {WrapMode::Clamp, "Clamp"},
      {WrapMode::Loop, "Loop"},
      {WrapMode::PingPong, "PingPong"},
      {WrapMode::ClampForever, "ClampForever"},
  }};
};

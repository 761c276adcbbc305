#pragma once
// Input actions the player controller holds back for later.

#include <array>
#include <cstdint>

#include "shared/enums/EnumNames.h"

// A jump is the one action that waits for the car to be able to take it.
enum class QueueableActionType : std::int32_t {
  JUMP = 0,
};

template <>
struct EnumNames<QueueableActionType> {
  static constexpr std::array<EnumEntry<QueueableActionType>, 1> kEntries{{
      {QueueableActionType::JUMP, "JUMP"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<QueueableActionType>::kEntries));

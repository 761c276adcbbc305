#pragma once
// The ids of the cars (characters) and wing sets (bikes) of the catalogues, as integer
// constants and as enumerations whose names analytics sends ("BELAIR"). An empty
// component otherwise, so a scene may carry it.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "shared/enums/EnumNames.h"

class KVRCharacterBikeIds : public engine::Component {
 public:
  static constexpr int BELAIR = 0;
  static constexpr int BUGGY = 1;
  static constexpr int BUGGY_2 = 2;
  static constexpr int CORVETTE = 3;
  static constexpr int COUNTACH = 4;
  static constexpr int COUNTACH_2 = 5;
  static constexpr int FORDGT = 6;
  static constexpr int FORDGT_2 = 7;

  static constexpr int WINGS1 = 0;
  static constexpr int WINGS2 = 1;
  static constexpr int WINGS3 = 2;
  static constexpr int WINGS4 = 3;
  static constexpr int WINGS5 = 4;

  enum class Characters : std::int32_t {
    BELAIR = 0,
    BUGGY = 1,
    BUGGY_2 = 2,
    CORVETTE = 3,
    COUNTACH = 4,
    COUNTACH_2 = 5,
    FORDGT = 6,
    FORDGT_2 = 7,
  };

  enum class Bikes : std::int32_t {
    WINGS1 = 0,
    WINGS2 = 1,
    WINGS3 = 2,
    WINGS4 = 3,
    WINGS5 = 4,
  };

  // The enumerator name of a character id; an id no car has (a saved selection can hold
  // anything) comes back as its number.
  static std::string CharacterName(int id);
  // The name of the car the profile has selected, as the run reports it.
  static std::string SelectedCharacterName();
};

template <>
struct EnumNames<KVRCharacterBikeIds::Characters> {
  using C = KVRCharacterBikeIds::Characters;
  static constexpr std::array<EnumEntry<C>, 8> kEntries{{
      {C::BELAIR, "BELAIR"},
      {C::BUGGY, "BUGGY"},
      {C::BUGGY_2, "BUGGY_2"},
      {C::CORVETTE, "CORVETTE"},
      {C::COUNTACH, "COUNTACH"},
      {C::COUNTACH_2, "COUNTACH_2"},
      {C::FORDGT, "FORDGT"},
      {C::FORDGT_2, "FORDGT_2"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<KVRCharacterBikeIds::Characters>::kEntries));

template <>
struct EnumNames<KVRCharacterBikeIds::Bikes> {
  using B = KVRCharacterBikeIds::Bikes;
  static constexpr std::array<EnumEntry<B>, 5> kEntries{{
      {B::WINGS1, "WINGS1"},
      {B::WINGS2, "WINGS2"},
      {B::WINGS3, "WINGS3"},
      {B::WINGS4, "WINGS4"},
      {B::WINGS5, "WINGS5"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<KVRCharacterBikeIds::Bikes>::kEntries));

// The integer constants and the enumerators are one vocabulary.
static_assert(static_cast<int>(KVRCharacterBikeIds::Characters::FORDGT_2) ==
              KVRCharacterBikeIds::FORDGT_2);
static_assert(static_cast<int>(KVRCharacterBikeIds::Bikes::WINGS5) == KVRCharacterBikeIds::WINGS5);

/*
 * Defines the identifiers of the sound library and, for each enum, a table pairing its values with
 * their names. SoundType links the parts of the library: a scene event's name is parsed into one,
 * each SoundSource carries one, and the sound controller uses it as its dictionary key. Enum and
 * table are written out separately, so a change to one has to be made in the other.
 */
#pragma once
// The sounds of the mixer sound library, and which mixer group a sound goes to.
// Scene events name sounds by these exact names.

#include <array>
#include <cstdint>

#include "shared/enums/EnumNames.h"

// The controller's GetMixerGroup tests only for Music, so SoundFX is also the fallback route.
enum class AudioMixType : std::int32_t { SoundFX = 0, Music = 1 };

template <>
struct EnumNames<AudioMixType> {
  // The size is written by hand: more entries than 2 do not compile, while fewer would leave
  // value-initialised ones at the end.
  static constexpr std::array<EnumEntry<AudioMixType>, 2> kEntries{{
      {AudioMixType::SoundFX, "SoundFX"},
      {AudioMixType::Music, "Music"},
  }};
};

// Values run from 0 to 33 without gaps, so the next sound takes 34 at the end. The Music_ and SFX_
// prefixes do not decide the routing; that comes from the mixType of the SoundSource.
enum class SoundType : std::int32_t {
  // Also the default type of a SoundSource, so an entry whose type is left unset is registered
  // under this one.
  Music_Ode = 0,
  Music_Blues = 1,
  Music_clubhoppin = 2,
  SFX_benchbreak = 3,
  SFX_binbreak = 4,
  SFX_boxbreak = 5,
  SFX_dumpsterbreak = 6,
  SFX_seteebreak = 7,
  SFX_chav1die = 8,
  SFX_chav2die = 9,
  SFX_chav3die = 10,
  SFX_chav4die = 11,
  SFX_chav5die = 12,
  SFX_womanchavdie = 13,
  SFX_enemy7hurt = 14,
  SFX_enemy7reallyhurt = 15,
  SFX_enemy8dog = 16,
  SFX_enemy8sound = 17,
  SFX_enemy9hurt = 18,
  SFX_enemy9reallyhurt = 19,
  SFX_enemy10sound = 20,
  SFX_vellgrowl = 21,
  SFX_hithead = 22,
  SFX_straightjacket = 23,
  SFX_superattack = 24,
  SFX_swing = 25,
  SFX_trolley = 26,
  SFX_squeakywheel = 27,
  SFX_policepop = 28,
  SFX_policewhistle = 29,
  SFX_cash = 30,
  SFX_phone = 31,
  SFX_infoopen = 32,
  SFX_hydrant = 33,
};

template <>
struct EnumNames<SoundType> {
  // Entries stand in the order of their values, one for each of the 34 sounds. Adding a sound
  // means a new line here and a size of 35.
  static constexpr std::array<EnumEntry<SoundType>, 34> kEntries{{
      {SoundType::Music_Ode, "Music_Ode"},
      {SoundType::Music_Blues, "Music_Blues"},
      {SoundType::Music_clubhoppin, "Music_clubhoppin"},
      {SoundType::SFX_benchbreak, "SFX_benchbreak"},
      {SoundType::SFX_binbreak, "SFX_binbreak"},
      {SoundType::SFX_boxbreak, "SFX_boxbreak"},
      {SoundType::SFX_dumpsterbreak, "SFX_dumpsterbreak"},
      {SoundType::SFX_seteebreak, "SFX_seteebreak"},
      {SoundType::SFX_chav1die, "SFX_chav1die"},
      {SoundType::SFX_chav2die, "SFX_chav2die"},
      {SoundType::SFX_chav3die, "SFX_chav3die"},
      {SoundType::SFX_chav4die, "SFX_chav4die"},
      {SoundType::SFX_chav5die, "SFX_chav5die"},
      {SoundType::SFX_womanchavdie, "SFX_womanchavdie"},
      {SoundType::SFX_enemy7hurt, "SFX_enemy7hurt"},
      {SoundType::SFX_enemy7reallyhurt, "SFX_enemy7reallyhurt"},
      {SoundType::SFX_enemy8dog, "SFX_enemy8dog"},
      {SoundType::SFX_enemy8sound, "SFX_enemy8sound"},
      {SoundType::SFX_enemy9hurt, "SFX_enemy9hurt"},
      {SoundType::SFX_enemy9reallyhurt, "SFX_enemy9reallyhurt"},
      {SoundType::SFX_enemy10sound, "SFX_enemy10sound"},
      {SoundType::SFX_vellgrowl, "SFX_vellgrowl"},
      {SoundType::SFX_hithead, "SFX_hithead"},
      {SoundType::SFX_straightjacket, "SFX_straightjacket"},
      {SoundType::SFX_superattack, "SFX_superattack"},
      {SoundType::SFX_swing, "SFX_swing"},
      {SoundType::SFX_trolley, "SFX_trolley"},
      {SoundType::SFX_squeakywheel, "SFX_squeakywheel"},
      {SoundType::SFX_policepop, "SFX_policepop"},
      {SoundType::SFX_policewhistle, "SFX_policewhistle"},
      {SoundType::SFX_cash, "SFX_cash"},
      {SoundType::SFX_phone, "SFX_phone"},
      {SoundType::SFX_infoopen, "SFX_infoopen"},
      {SoundType::SFX_hydrant, "SFX_hydrant"},
  }};
};
// Checks only the table: an enumerator added above without an entry here still compiles, but has
// no name in the table.
static_assert(IsSequentialFromZero(EnumNames<SoundType>::kEntries));

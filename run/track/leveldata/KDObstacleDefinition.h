#pragma once
// An obstacle of a tile: its kind, the path of position and rotation nodes it moves
// along, when it starts moving, the coins it carries and the death animation and sounds
// it asks for.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math/Vector3.h"
#include "shared/enums/EnumNames.h"
#include "shared/enums/KDObstacleType.h"
#include "shared/enums/WrapMode.h"

class KDObstacleDefinition {
 public:
  // The player's death animation on hitting the obstacle; DEFAULT leaves it to the
  // obstacle's kind.
  enum class AnimationType : std::int32_t {
    HIT_LARGE = 0,
    HIT_MOVING = 1,
    HIT_DUCK = 2,
    HIT_JUMP = 3,
    DEFAULT = 4,
    HIT_BANANA = 5,
    SWIM = 6,
  };
  enum class HitSound : std::int32_t { DEFAULT = 0, HIT_BUS = 1, HIT_WOOD = 2, HIT_SIGN = 3 };
  enum class IdleSound : std::int32_t { DEFAULT = 0, BUS_STATIONARY = 1, BUS_MOVING = 2 };

  KDObstacleType Type = KDObstacleType::BUS;
  std::vector<engine::Vector3> PositionNodes;
  std::vector<engine::Vector3> RotationNodes;  // Euler degrees
  WrapMode NodeWrapMode = WrapMode::Once;
  float MovementSpeed = 0.0f;
  float RotationSpeed = 1.0f;
  float MovementActivationDistance = 0.0f;
  float RotationActivationDistance = 0.0f;
  std::vector<engine::Vector3> CoinLocations;
  AnimationType animationToPlay = AnimationType::DEFAULT;
  HitSound hitSoundToPlay = HitSound::DEFAULT;
  IdleSound idleSoundToPlay = IdleSound::DEFAULT;
};

template <>
struct EnumNames<KDObstacleDefinition::AnimationType> {
  using E = KDObstacleDefinition::AnimationType;
  static constexpr std::array<EnumEntry<E>, 7> kEntries{{
      {E::HIT_LARGE, "HIT_LARGE"},
      {E::HIT_MOVING, "HIT_MOVING"},
      {E::HIT_DUCK, "HIT_DUCK"},
      {E::HIT_JUMP, "HIT_JUMP"},
      {E::DEFAULT, "DEFAULT"},
      {E::HIT_BANANA, "HIT_BANANA"},
      {E::SWIM, "SWIM"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<KDObstacleDefinition::AnimationType>::kEntries));

template <>
struct EnumNames<KDObstacleDefinition::HitSound> {
  using E = KDObstacleDefinition::HitSound;
  static constexpr std::array<EnumEntry<E>, 4> kEntries{{
      {E::DEFAULT, "DEFAULT"},
      {E::HIT_BUS, "HIT_BUS"},
      {E::HIT_WOOD, "HIT_WOOD"},
      {E::HIT_SIGN, "HIT_SIGN"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<KDObstacleDefinition::HitSound>::kEntries));

template <>
struct EnumNames<KDObstacleDefinition::IdleSound> {
  using E = KDObstacleDefinition::IdleSound;
  static constexpr std::array<EnumEntry<E>, 3> kEntries{{
      {E::DEFAULT, "DEFAULT"},
      {E::BUS_STATIONARY, "BUS_STATIONARY"},
      {E::BUS_MOVING, "BUS_MOVING"},
  }};
};
static_assert(IsSequentialFromZero(EnumNames<KDObstacleDefinition::IdleSound>::kEntries));

// Declared for the editor's older coin paths; nothing makes or reads them yet.
class CoinDefinition {
 public:
  std::vector<engine::Vector3> PositionNodes;
  WrapMode NodeWrapMode = WrapMode::Default;
  float MovementSpeed = 0.0f;
  float ActivationDistance = 0.0f;
};

class KDCoinSpawnDefinition {
 public:
  bool Curved = false;
  bool Diagonal = false;
  engine::Vector3 StartLocation;
  float SpawnChance = 100.0f;
};

#pragma once
// An obstacle placed on a tile: its kind, its start and end poses, how fast and from how
// far it starts moving and turning, the animation and sounds the run gives it, and the
// coin sets that ride on it (their positions local to the obstacle).

#include <memory>
#include <string>
#include <vector>

#include "editor/models/RECoinSetData.h"
#include "platform/core/Event.h"
#include "platform/core/math/Vector3.h"
#include "run/track/leveldata/KDObstacleDefinition.h"
#include "run/track/leveldata/LevelJson.h"
#include "shared/enums/KDObstacleType.h"

namespace DazIvoz {

class REObstacleData {
 public:
  using AnimationType = KDObstacleDefinition::AnimationType;
  using HitSound = KDObstacleDefinition::HitSound;
  using IdleSound = KDObstacleDefinition::IdleSound;

  REObstacleData() = default;
  // Takes every value of the source but its coin sets; its scale and rotation speed are
  // the source's too.
  REObstacleData(const REObstacleData& toCopy);
  // Reads one element of a tile's "Obstacles" as the run's loader reads it (its
  // defaults, each sound on its own); what the run refuses raises LevelDataError.
  explicit REObstacleData(const LevelValue& node);
  REObstacleData& operator=(const REObstacleData&) = delete;

  std::vector<std::shared_ptr<RECoinSetData>> CoinSetData;

  KDObstacleType ObsType() const { return m_Type; }
  float Scale() const { return m_Scale; }
  float Speed() const { return m_Speed; }
  float RotationSpeed() const { return m_RotationSpeed; }
  float ActivationDistance() const { return m_ActivationDistance; }
  float RotationActivationDistance() const { return m_RotationActivationDistance; }
  engine::Vector3 StartPosition() const { return m_StartPosition; }
  engine::Vector3 EndPosition() const { return m_EndPosition; }
  engine::Vector3 StartRotation() const { return m_StartRotation; }
  engine::Vector3 EndRotation() const { return m_EndRotation; }
  AnimationType AnimationOverride() const { return m_AnimationOverride; }
  HitSound GetHitSound() const { return m_HitSound; }
  IdleSound GetIdleSound() const { return m_IdleSound; }

  void SetObsType(KDObstacleType value);
  void SetScale(float value);
  void SetSpeed(float value);
  void SetRotationSpeed(float value);
  void SetActivationDistance(float value);
  void SetRotationActivationDistance(float value);
  void SetStartPosition(engine::Vector3 value);
  void SetEndPosition(engine::Vector3 value);
  void SetStartRotation(engine::Vector3 value);
  void SetEndRotation(engine::Vector3 value);
  void SetAnimationOverride(AnimationType value);
  void SetHitSound(HitSound value);
  void SetIdleSound(IdleSound value);

  std::shared_ptr<RECoinSetData> CreateNewCoinSet();
  std::shared_ptr<RECoinSetData> DuplicateCoinSet(const RECoinSetData& source);
  void RemoveCoinSet(const std::shared_ptr<RECoinSetData>& coinSet);

  std::string ConstructJSONString() const;

  engine::Event<KDObstacleType> OnTypeChanged;
  engine::Event<float> OnScaleChanged;
  engine::Event<float> OnSpeedChanged;
  engine::Event<float> OnRotationSpeedChanged;
  engine::Event<float> OnActivationDistanceChanged;
  engine::Event<float> OnRotationActivationDistanceChanged;
  engine::Event<engine::Vector3, engine::Vector3> OnPositionsChanged;
  engine::Event<engine::Vector3, engine::Vector3> OnRotationsChanged;
  engine::Event<AnimationType> OnAnimationOverrideChanged;
  engine::Event<HitSound> OnHitSoundChanged;
  engine::Event<IdleSound> OnIdleSoundChanged;
  engine::Event<std::shared_ptr<RECoinSetData>> OnCoinSetCreated;
  engine::Event<std::shared_ptr<RECoinSetData>> OnCoinSetRemoved;

 private:
  std::shared_ptr<RECoinSetData> Append(std::shared_ptr<RECoinSetData> coinSet);

  KDObstacleType m_Type = KDObstacleType::BUS;
  HitSound m_HitSound = HitSound::DEFAULT;
  IdleSound m_IdleSound = IdleSound::DEFAULT;
  float m_Scale = 1.0f;
  float m_Speed = 1.0f;
  float m_RotationSpeed = 1.0f;
  float m_ActivationDistance = 0.0f;
  float m_RotationActivationDistance = 0.0f;
  engine::Vector3 m_StartPosition;
  engine::Vector3 m_EndPosition;
  engine::Vector3 m_StartRotation;
  engine::Vector3 m_EndRotation;
  AnimationType m_AnimationOverride = AnimationType::HIT_LARGE;
};

}  // namespace DazIvoz

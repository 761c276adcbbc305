#pragma once
// An arc of coins over a jump. Only its parameters reach the level files; the run lays
// the coins itself from them and its speed. The editor previews the arc for an assumed
// run speed.

#include <string>
#include <vector>

#include "editor/kit/REScopedSubscription.h"
#include "platform/core/Event.h"
#include "platform/core/math/Vector3.h"
#include "run/track/leveldata/LevelJson.h"
#include "shared/enums/CoinEnums.h"

namespace DazIvoz {

class RECoinCurveData {
 public:
  RECoinCurveData();
  RECoinCurveData(const RECoinCurveData& toCopy);
  // Reads one element of a tile's "CoinCurveData" as the run's loader reads it (its
  // defaults, its names); what the run refuses raises LevelDataError.
  explicit RECoinCurveData(const LevelValue& node);
  RECoinCurveData& operator=(const RECoinCurveData&) = delete;

  engine::Vector3 Position() const { return m_Position; }
  float CurrentSpeed() const { return m_CurrentSpeed; }
  int MinCoins() const { return m_MinCoins; }
  int MaxCoins() const { return m_MaxCoins; }
  CoinCurveJumpType JumpType() const { return m_JumpType; }
  bool FromCenter() const { return m_FromCenter; }
  const std::vector<engine::Vector3>& CoinPositions() const { return m_CoinPositions; }

  void SetPosition(engine::Vector3 value);
  void SetCurrentSpeed(float value);
  void SetMinCoins(int value);
  void SetMaxCoins(int value);
  void SetJumpType(CoinCurveJumpType value);
  void SetFromCenter(bool value);

  std::string ConstructJSONString() const;
  void UpdateCoinPositions();
  void OnGlobalCoinSettingsChanged();

  // Every parameter change recomputes the preview, whose count may change: nodes
  // rebuild on OnCoinCountChanged, raised before the notice of the value.
  engine::Event<> OnCoinCountChanged;
  engine::Event<engine::Vector3> OnPositionChanged;
  engine::Event<CoinCurveJumpType> OnJumpTypeChanged;
  engine::Event<bool> OnFromCenterChanged;

 private:
  void Init(engine::Vector3 position, float currentSpeed, int minCoins, int maxCoins,
            CoinCurveJumpType jumpType, bool fromCenter);
  void Changed();

  engine::Vector3 m_Position{0.0f, 0.5f, 0.0f};
  float m_CurrentSpeed = 0.4f;
  int m_MinCoins = 6;
  int m_MaxCoins = 12;
  bool m_FromCenter = false;
  CoinCurveJumpType m_JumpType = CoinCurveJumpType::STANDARD;
  std::vector<engine::Vector3> m_CoinPositions;
  REScopedSubscription<> m_SettingsSubscription;
};

}  // namespace DazIvoz

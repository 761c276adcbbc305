#pragma once
// A row of coins on a tile or riding on an obstacle: a start point, a run of coins
// forward (straight or arched), offsets that move the last coin and a count relative to
// the global coins per spawn. The coins' positions are written for the run
// ("CoinLocations"), the parameters for the editor ("CoinSetData").

#include <string>
#include <vector>

#include "editor/kit/REScopedSubscription.h"
#include "platform/core/Event.h"
#include "platform/core/math/Vector3.h"
#include "run/track/leveldata/LevelJson.h"

namespace DazIvoz {

class RECoinSetData {
 public:
  RECoinSetData();
  RECoinSetData(const RECoinSetData& toCopy);
  // Reads a parameter object; a present value that the level format cannot read raises
  // LevelDataError.
  explicit RECoinSetData(const LevelValue& node);
  RECoinSetData& operator=(const RECoinSetData&) = delete;

  engine::Vector3 Position() const { return m_Position; }
  bool Curved() const { return m_Curved; }
  float XOffset() const { return m_LaneXOffset; }
  float YOffset() const { return m_LaneYOffset; }
  float ZOffset() const { return m_LaneZOffset; }
  int CoinNumOffset() const { return m_CoinNumOffset; }
  const std::vector<engine::Vector3>& CoinPositions() const { return m_CoinPositions; }

  void SetPosition(engine::Vector3 value);
  void SetCurved(bool value);
  void SetXOffset(float value);
  void SetYOffset(float value);
  void SetZOffset(float value);
  // A value that would leave no coin with the current coins per spawn is stored as 0.
  void SetCoinNumOffset(int value);

  // The coins' vector texts joined by ","; empty for a set without coins.
  std::string ConstructJSONString() const;
  std::string ConstructEditorJSONString() const;

  void UpdateCoinPositions();
  // Recomputes the coins; the count may have changed, so OnCoinCountChanged comes first
  // (nodes rebuild their meshes), then OnPositionChanged.
  void OnGlobalCoinSettingsChanged();

  engine::Event<engine::Vector3> OnPositionChanged;
  engine::Event<bool> OnCurveChanged;
  engine::Event<float> OnLaneXOffsetChanged;
  engine::Event<float> OnLaneYOffsetChanged;
  engine::Event<float> OnLaneZOffsetChanged;
  engine::Event<> OnCoinCountChanged;

 private:
  void Init(engine::Vector3 position, bool curved, float x, float y, float z, int countOffset);

  engine::Vector3 m_Position{0.0f, 0.5f, 0.0f};
  bool m_Curved = false;
  float m_LaneXOffset = 0.0f;
  float m_LaneYOffset = 0.0f;
  float m_LaneZOffset = 0.0f;
  int m_CoinNumOffset = 0;
  std::vector<engine::Vector3> m_CoinPositions;
  REScopedSubscription<> m_SettingsSubscription;
};

}  // namespace DazIvoz

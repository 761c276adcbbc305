/*
 * Works out where the coins of a jump arc lie in the editor's preview and keeps them in step with
 * the arc's parameters. The constructors gather values and hand them to Init, which computes the
 * coins and then subscribes to the global coin settings. After that, a setter that really changes
 * a value recomputes the positions, announces the count and then announces the value. Saving
 * writes the parameters; the computed positions stay in memory.
 */
#include "editor/models/RECoinCurveData.h"

#include <array>
#include <cmath>

#include "editor/kit/RESettings.h"
#include "editor/kit/REUtility.h"
#include "foundation/utility/TWUtility.h"
#include "run/track/leveldata/LevelFields.h"
#include "run/track/leveldata/TWCoinCurveDefinition.h"
#include "run/track/leveldata/TWTileLoader.h"

namespace DazIvoz {

using JSONParsing = REUtility::JSONParsing;

namespace {

// lengthFactor stretches the distance along z that the speed gives; arcHeight is added to y at the
// two inner control points, not at the ends.
struct JumpShape {
  float lengthFactor;
  float arcHeight;
};

// At speed 0.4 the base length is 0.4 * 25 = 10, so SPRING gives an arc 25 long, RAMP 16 and
// STANDARD, through the default case, 10.
JumpShape ShapeOf(CoinCurveJumpType type) {
  switch (type) {
    case CoinCurveJumpType::SPRING:
      return {2.5f, 5.3f};
    case CoinCurveJumpType::RAMP:
      return {1.6f, 1.95f};
    default:
      return {1.0f, 1.25f};
  }
}

}  // namespace

RECoinCurveData::RECoinCurveData() {
  Init({0.0f, 0.5f, 0.0f}, 0.4f, 6, 12, CoinCurveJumpType::STANDARD, false);
}

// Goes through Init instead of copying the subscription, whose callback holds the source's this
// pointer.
RECoinCurveData::RECoinCurveData(const RECoinCurveData& toCopy) {
  Init(toCopy.m_Position, toCopy.m_CurrentSpeed, toCopy.m_MinCoins, toCopy.m_MaxCoins,
       toCopy.m_JumpType, toCopy.m_FromCenter);
}

// JumpType is the one field without a fallback here; a missing CurrentSpeed becomes 0.4, the other
// fields take the run's defaults.
RECoinCurveData::RECoinCurveData(const LevelValue& node) {
  const TWCoinCurveDefinition runDefaults;
  Init(JSONParsing::SafeParse(&node, "Position", runDefaults.Position),
       JSONParsing::SafeParse(&node, "CurrentSpeed", 0.4f),
       JSONParsing::SafeParse(&node, "MinCoins", runDefaults.MinCoins),
       JSONParsing::SafeParse(&node, "MaxCoins", runDefaults.MaxCoins),
       TWTileLoader::GetJumpTypeFromName(LevelFields::RequiredScalar(node, "JumpType")),
       JSONParsing::SafeParse(&node, "FromCenter", runDefaults.FromCenter));
}

void RECoinCurveData::Init(engine::Vector3 position, float currentSpeed, int minCoins, int maxCoins,
                           CoinCurveJumpType jumpType, bool fromCenter) {
  m_Position = position;
  m_CurrentSpeed = currentSpeed;
  m_MinCoins = minCoins;
  m_MaxCoins = maxCoins;
  m_JumpType = jumpType;
  m_FromCenter = fromCenter;
  // Called directly rather than through Changed, so construction raises no event.
  UpdateCoinPositions();
  m_SettingsSubscription.Subscribe(RESettings::OnCoinSettingsChanged,
                                   [this] { OnGlobalCoinSettingsChanged(); });
}

void RECoinCurveData::UpdateCoinPositions() {
  const JumpShape shape = ShapeOf(m_JumpType);
  const float length = m_CurrentSpeed * 25.0f * shape.lengthFactor;
  engine::Vector3 start = m_Position;
  if (m_FromCenter) {
    start = start - engine::Vector3{0.0f, 0.0f, length / 2.0f};
  }
  // The factor is 0.1 at speed 0.4 and 1.1 at 0.8. With limits of 6 and 12 that adds trunc(0.6) =
  // 0 or trunc(6.6) = 6 coins, so 6 or 12 are wanted. m_MaxCoins is not a hard limit, as the
  // factor passes 1 above speed 0.76.
  const float factor = (m_CurrentSpeed - 0.4f) * 2.5f + 0.1f;
  const float extra = std::trunc(factor * static_cast<float>(m_MaxCoins - m_MinCoins));
  const double wanted = static_cast<double>(m_MinCoins) + static_cast<double>(extra);
  m_CoinPositions.clear();
  // No coins for a count of zero or less, one at the start for a single coin, and no
  // more than a run lays on one arc.
  if (!(wanted >= 1.0)) {
    return;
  }
  // The cap is compared as a double before the cast, because converting a value too large for int
  // is undefined. The negated test above has already turned away NaN.
  const int count = wanted > TWCoinCurveDefinition::kMaxCoinsPerArc
                        ? TWCoinCurveDefinition::kMaxCoinsPerArc
                        : static_cast<int>(wanted);
  const engine::Vector3 end = start + engine::Vector3{0.0f, 0.0f, length};
  const engine::Vector3 rise{0.0f, shape.arcHeight, 0.0f};
  const std::array<engine::Vector3, 4> controls{
      start, engine::Vector3::Lerp(start, end, 0.33f) + rise,
      engine::Vector3::Lerp(start, end, 0.66f) + rise, end};
  // A lone coin gets step 0, which avoids a division by zero; six coins get 0.2, so the last is
  // evaluated at t = 1.
  const float step = count == 1 ? 0.0f : 1.0f / static_cast<float>(count - 1);
  m_CoinPositions.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    m_CoinPositions.push_back(TWUtility::Bezier(std::span<const engine::Vector3>(controls),
                                                step * static_cast<float>(i)));
  }
}

void RECoinCurveData::Changed() {
  UpdateCoinPositions();
  OnCoinCountChanged.Raise();
}

void RECoinCurveData::OnGlobalCoinSettingsChanged() {
  Changed();
  OnPositionChanged.Raise(m_Position);
}

void RECoinCurveData::SetPosition(engine::Vector3 value) {
  if (REUtility::SetIfChanged(m_Position, value)) {
    Changed();
    OnPositionChanged.Raise(m_Position);
  }
}

void RECoinCurveData::SetCurrentSpeed(float value) {
  if (REUtility::SetIfChanged(m_CurrentSpeed, value)) {
    // The speed and the two coin limits have no event of their own, so their setters announce the
    // change through OnPositionChanged with the position as it was.
    Changed();
    OnPositionChanged.Raise(m_Position);
  }
}

void RECoinCurveData::SetMinCoins(int value) {
  if (REUtility::SetIfChanged(m_MinCoins, value)) {
    Changed();
    OnPositionChanged.Raise(m_Position);
  }
}

void RECoinCurveData::SetMaxCoins(int value) {
  if (REUtility::SetIfChanged(m_MaxCoins, value)) {
    Changed();
    OnPositionChanged.Raise(m_Position);
  }
}

void RECoinCurveData::SetJumpType(CoinCurveJumpType value) {
  if (REUtility::SetIfChanged(m_JumpType, value)) {
    Changed();
    OnJumpTypeChanged.Raise(m_JumpType);
  }
}

void RECoinCurveData::SetFromCenter(bool value) {
  if (REUtility::SetIfChanged(m_FromCenter, value)) {
    Changed();
    OnFromCenterChanged.Raise(m_FromCenter);
  }
}

// The keys must match those the LevelValue constructor reads, or a saved arc loses its values on
// loading.
std::string RECoinCurveData::ConstructJSONString() const {
  std::string json = "{";
  JSONParsing::AppendKeyValueJSONPair(json, "Position", m_Position);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "CurrentSpeed",
                                      JSONParsing::GeneralNumber(m_CurrentSpeed));
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "MinCoins", std::to_string(m_MinCoins));
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "MaxCoins", std::to_string(m_MaxCoins));
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "JumpType", ToString(m_JumpType));
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "FromCenter", m_FromCenter);
  json += '}';
  return json;
}

}  // namespace DazIvoz

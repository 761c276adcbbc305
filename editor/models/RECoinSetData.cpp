/*
 * Lays out a row of coins between a start point and an end point, straight or along a curve, and
 * recomputes it when a parameter or the global coin settings change. The constructors go through
 * Init, which computes the row before subscribing to the settings. The setters recompute first and
 * raise their event afterwards, so a listener reads positions that already fit the new value.
 * Saving has two forms: the finished positions and the parameters they came from.
 */
#include "editor/models/RECoinSetData.h"

#include <array>

#include "editor/kit/RESettings.h"
#include "editor/kit/REUtility.h"
#include "foundation/utility/TWUtility.h"

namespace DazIvoz {

using JSONParsing = REUtility::JSONParsing;

RECoinSetData::RECoinSetData() {
  Init({0.0f, 0.5f, 0.0f}, false, 0.0f, 0.0f, 0.0f, 0);
}

// Init gives the copy its own subscription; the source's callback is bound to the source.
RECoinSetData::RECoinSetData(const RECoinSetData& toCopy) {
  Init(toCopy.m_Position, toCopy.m_Curved, toCopy.m_LaneXOffset, toCopy.m_LaneYOffset,
       toCopy.m_LaneZOffset, toCopy.m_CoinNumOffset);
}

// No field is required. A missing Position becomes the default vector, not the 0.5 height a newly
// made set starts with.
RECoinSetData::RECoinSetData(const LevelValue& node) {
  Init(JSONParsing::SafeParse(&node, "Position", engine::Vector3{}),
       JSONParsing::SafeParse(&node, "Curved", false),
       JSONParsing::SafeParse(&node, "XOffset", 0.0f),
       JSONParsing::SafeParse(&node, "YOffset", 0.0f),
       JSONParsing::SafeParse(&node, "ZOffset", 0.0f),
       JSONParsing::SafeParse(&node, "CoinNumOffset", 0));
}

void RECoinSetData::Init(engine::Vector3 position, bool curved, float x, float y, float z,
                         int countOffset) {
  m_Position = position;
  m_Curved = curved;
  m_LaneXOffset = x;
  m_LaneYOffset = y;
  m_LaneZOffset = z;
  m_CoinNumOffset = countOffset;
  UpdateCoinPositions();
  m_SettingsSubscription.Subscribe(RESettings::OnCoinSettingsChanged,
                                   [this] { OnGlobalCoinSettingsChanged(); });
}

void RECoinSetData::UpdateCoinPositions() {
  // With 5 coins per spawn, an offset of 2 gives 7 coins and an offset of -4 gives one.
  const int count = m_CoinNumOffset + RESettings::CoinNumberPerSpawn;
  m_CoinPositions.clear();
  // SetCoinNumOffset checks an offset against the settings of that moment only, so a loaded offset
  // or a later drop in coins per spawn can still bring the count to zero or below.
  if (count <= 0) {
    return;
  }
  const engine::Vector3 end = m_Position + engine::Vector3{m_LaneXOffset, m_LaneYOffset,
                                                           RESettings::CoinLength + m_LaneZOffset};
  // One coin sits at the start; more are spread evenly up to the end point.
  const float step = count == 1 ? 0.0f : 1.0f / static_cast<float>(count - 1);
  // Filled for a curved row only; the straight branch in the loop never reads it.
  std::array<engine::Vector3, 4> controls{};
  if (m_Curved) {
    const engine::Vector3 rise{0.0f, RESettings::CoinHeightCurve, 0.0f};
    // The second inner point takes the y offset twice: 0.66 of it through the Lerp and then once
    // in full. From a start at y 0.5 with a y offset of 1, the inner points lie at 0.83 and 2.16
    // plus the rise, and the end at 1.5.
    controls = {m_Position, engine::Vector3::Lerp(m_Position, end, 0.33f) + rise,
                engine::Vector3::Lerp(m_Position, end, 0.66f) + rise +
                    engine::Vector3{0.0f, m_LaneYOffset, 0.0f},
                end};
  }
  m_CoinPositions.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float t = step * static_cast<float>(i);
    m_CoinPositions.push_back(m_Curved
                                  ? TWUtility::Bezier(std::span<const engine::Vector3>(controls), t)
                                  : engine::Vector3::Lerp(m_Position, end, t));
  }
}

void RECoinSetData::OnGlobalCoinSettingsChanged() {
  UpdateCoinPositions();
  OnCoinCountChanged.Raise();
  OnPositionChanged.Raise(m_Position);
}

void RECoinSetData::SetPosition(engine::Vector3 value) {
  if (REUtility::SetIfChanged(m_Position, value)) {
    // Moving or bending the row keeps its count, so this setter and those for the curve and the
    // lane offsets raise no OnCoinCountChanged.
    UpdateCoinPositions();
    OnPositionChanged.Raise(m_Position);
  }
}

void RECoinSetData::SetCurved(bool value) {
  if (REUtility::SetIfChanged(m_Curved, value)) {
    UpdateCoinPositions();
    OnCurveChanged.Raise(m_Curved);
  }
}

void RECoinSetData::SetXOffset(float value) {
  if (REUtility::SetIfChanged(m_LaneXOffset, value)) {
    UpdateCoinPositions();
    OnLaneXOffsetChanged.Raise(m_LaneXOffset);
  }
}

void RECoinSetData::SetYOffset(float value) {
  if (REUtility::SetIfChanged(m_LaneYOffset, value)) {
    UpdateCoinPositions();
    OnLaneYOffsetChanged.Raise(m_LaneYOffset);
  }
}

void RECoinSetData::SetZOffset(float value) {
  if (REUtility::SetIfChanged(m_LaneZOffset, value)) {
    UpdateCoinPositions();
    OnLaneZOffsetChanged.Raise(m_LaneZOffset);
  }
}

void RECoinSetData::SetCoinNumOffset(int value) {
  // With 5 coins per spawn, -5 is stored as 0 while -4 is kept.
  if (value + RESettings::CoinNumberPerSpawn <= 0) {
    value = 0;
  }
  if (REUtility::SetIfChanged(m_CoinNumOffset, value)) {
    // This changes the number of coins, so it takes the path of a settings change, which announces
    // the count before the position.
    OnGlobalCoinSettingsChanged();
  }
}

// Adds no brackets, so that the caller can join the coins of several sets into one array.
std::string RECoinSetData::ConstructJSONString() const {
  std::string json;
  for (const engine::Vector3& position : m_CoinPositions) {
    if (!json.empty()) {
      json += ',';
    }
    json += JSONParsing::Vec3ToJSON(position);
  }
  return json;
}

// Leaves the computed positions out; loading these parameters works them out again from the
// settings then in force. The keys must stay those the LevelValue constructor reads.
std::string RECoinSetData::ConstructEditorJSONString() const {
  std::string json = "{";
  JSONParsing::AppendKeyValueJSONPair(json, "Position", m_Position);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "Curved", m_Curved);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "XOffset", JSONParsing::TwoDecimals(m_LaneXOffset));
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "YOffset", JSONParsing::TwoDecimals(m_LaneYOffset));
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "ZOffset", JSONParsing::TwoDecimals(m_LaneZOffset));
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "CoinNumOffset", std::to_string(m_CoinNumOffset));
  json += '}';
  return json;
}

}  // namespace DazIvoz

/*
 * Announces a coin's position just when the stored value really changes, and saves the coin as
 * bare vector text.
 */
#include "editor/models/RECoinData.h"

#include "editor/kit/REUtility.h"

namespace DazIvoz {

void RECoinData::SetPosition(engine::Vector3 value) {
  if (REUtility::SetIfChanged(m_Position, value)) {
    OnPositionChanged.Raise(m_Position);
  }
}

std::string RECoinData::ConstructJSONString() const {
  return REUtility::JSONParsing::Vec3ToJSON(m_Position);
}

}  // namespace DazIvoz

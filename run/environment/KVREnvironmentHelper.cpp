/*
 * Chooses the cell model for each kind of cell. The getters pass one entry or one pool of the
 * NewYork table to Model or Random, which check the current theme and sub-theme before they use
 * it. The table must be filled and its models loaded beforehand; until it is filled, the entries
 * are null and the pools empty, and the answer is none.
 */
#include "run/environment/KVREnvironmentHelper.h"

#include <vector>

#include "platform/core/Random.h"
#include "run/environment/KVREnvironmentAssetData.h"
#include "run/environment/KVREnvironmentSet.h"
#include "shared/progress/GameData.h"

namespace {

using N = KVREnvironmentSet::New_York;
using T = KVREnvironmentHelper::T;

enum class Where { Anywhere, CityOnly };

// The sub-theme counts only for CityOnly: in Park, Anywhere passes and CityOnly fails.
bool Allowed(Where where) {
  if (GameData::CurrentTheme != enCellTheme::NewYork)
    return false;
  if (where == Where::CityOnly && (GameData::CurrentSubTheme == enCellSubTheme::Park ||
                                   GameData::CurrentSubTheme == enCellSubTheme::Tutorial))
    return false;
  return true;
}

T Model(N::Data data, Where where = Where::Anywhere) {
  if (!Allowed(where) || data == nullptr)
    return nullptr;
  return data->ObjectData();
}

T Random(const std::vector<N::Data>& pool, Where where = Where::Anywhere) {
  if (!Allowed(where) || pool.empty())
    return nullptr;
  // Both ends of the range can be drawn, so it stops at size minus one: the four straight tiles
  // give 0 to 3. The empty test has to come first, because an empty pool would make the last index
  // -1.
  const int last = static_cast<int>(pool.size()) - 1;
  return Model(pool[static_cast<std::size_t>(engine::Random::RangeInclusive(0, last))], where);
}

}  // namespace

T KVREnvironmentHelper::GetStartTile(bool) {
  return Model(N::StartTile);
}
T KVREnvironmentHelper::GetRandomStraightTile(bool) {
  return Random(N::StraightTiles);
}
T KVREnvironmentHelper::GetRandomGliderTile() {
  return Random(N::GliderTiles, Where::CityOnly);
}
T KVREnvironmentHelper::GetRandomHillTile() {
  return Random(N::HillTiles, Where::CityOnly);
}
T KVREnvironmentHelper::GetRandomMegaRampTile() {
  return Random(N::MegaRampTiles, Where::CityOnly);
}
T KVREnvironmentHelper::GetRandomMegaRampStartTile() {
  return Random(N::MegaRampStartTiles, Where::CityOnly);
}
// A small bridge is drawn from the same pool as the straight tiles, so it can turn out to be the
// crossroad.
T KVREnvironmentHelper::GetSmallBridge() {
  return Random(N::StraightTiles);
}
T KVREnvironmentHelper::GetTunnelStart() {
  return Model(N::Straight1);
}
T KVREnvironmentHelper::GetTunnelSection() {
  return Model(N::Straight1);
}
T KVREnvironmentHelper::GetParkGate() {
  return Model(N::Straight1);
}
T KVREnvironmentHelper::GetCityBridge(enCellType type) {
  return Model(N::GetBridge(type));
}
T KVREnvironmentHelper::GetRoadBridge() {
  return Model(N::RoadBridge);
}
T KVREnvironmentHelper::GetBrokenBridge() {
  return Model(N::BrokenBridge);
}
T KVREnvironmentHelper::GetBrokenBridgeCenter() {
  return Model(N::BrokenBridgeCenter);
}
T KVREnvironmentHelper::GetBrokenBridgeLeft() {
  return Model(N::BrokenBridgeLeft);
}
T KVREnvironmentHelper::GetBrokenBridgeRight() {
  return Model(N::BrokenBridgeRight);
}
T KVREnvironmentHelper::GetCityBridgeStart() {
  return Model(N::CityBridgeStart, Where::CityOnly);
}
T KVREnvironmentHelper::GetCityBridgeEnd() {
  return Model(N::CityBridgeEnd, Where::CityOnly);
}
T KVREnvironmentHelper::GetUnderpassStart() {
  return Model(N::CityUnderPassStart, Where::CityOnly);
}
T KVREnvironmentHelper::GetUnderpassSection() {
  return Model(N::CityUnderpassTile, Where::CityOnly);
}
// Not limited to the city, so Park and Tutorial still get this end, while the start and section
// give none there.
T KVREnvironmentHelper::GetCityUnderpassEnd() {
  return Model(N::CityUnderpassEnd);
}

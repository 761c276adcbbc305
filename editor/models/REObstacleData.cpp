/*
 * Holds what the editor knows of one obstacle: its type, sounds, animation, motion values, start
 * and end poses and the coin sets riding on it. An obstacle is read from a level node, changed
 * through setters that raise an event when a value really changes, and written back as JSON. Coin
 * sets are shared pointers in CoinSetData; adding and removing them updates that list before
 * listeners are told. Edits inside a coin set are announced by the set itself, not by the
 * obstacle.
 */
#include "editor/models/REObstacleData.h"

#include <algorithm>

#include "editor/kit/REUtility.h"
#include "run/track/leveldata/LevelFields.h"
#include "run/track/leveldata/TWTileLoader.h"

namespace DazIvoz {

using JSONParsing = REUtility::JSONParsing;

namespace {

// A pose pair from a node list: the first two nodes, one node for both, zero for none.
void ReadPair(const LevelValue& node, std::string_view key, engine::Vector3& start,
              engine::Vector3& end) {
  // With an empty list both outputs are left untouched, so the members keep the values they were
  // initialized with.
  const std::vector<engine::Vector3> nodes = LevelFields::Vectors(node, key);
  if (!nodes.empty()) {
    start = nodes[0];
    end = nodes.size() > 1 ? nodes[1] : nodes[0];
  }
}

std::string VectorArray(std::initializer_list<engine::Vector3> vectors) {
  std::string json = "[";
  for (const engine::Vector3& v : vectors) {
    // The string starts with the bracket, so a size above 1 means a vector is already in it and a
    // comma is due.
    if (json.size() > 1) {
      json += ',';
    }
    json += JSONParsing::Vec3ToJSON(v);
  }
  return json + "]";
}

}  // namespace

// Takes over the parameters but neither the coin sets nor the listeners. Copying the shared
// pointers would make both obstacles edit the same sets; DuplicateCoinSet makes a separate copy of
// one.
REObstacleData::REObstacleData(const REObstacleData& toCopy)
    : m_Type(toCopy.m_Type),
      m_HitSound(toCopy.m_HitSound),
      m_IdleSound(toCopy.m_IdleSound),
      m_Scale(toCopy.m_Scale),
      m_Speed(toCopy.m_Speed),
      m_RotationSpeed(toCopy.m_RotationSpeed),
      m_ActivationDistance(toCopy.m_ActivationDistance),
      m_RotationActivationDistance(toCopy.m_RotationActivationDistance),
      m_StartPosition(toCopy.m_StartPosition),
      m_EndPosition(toCopy.m_EndPosition),
      m_StartRotation(toCopy.m_StartRotation),
      m_EndRotation(toCopy.m_EndRotation),
      m_AnimationOverride(toCopy.m_AnimationOverride) {}

// type, speed, activationDistance and rotationActivationDistance are read as required fields; the
// rest may be missing. Members are assigned directly, without the setters, since nobody can be
// listening yet.
REObstacleData::REObstacleData(const LevelValue& node) {
  using LevelFields::RequiredScalar;
  using LevelFields::StrictNumber;
  const KDObstacleDefinition runDefaults;
  m_Type = TWTileLoader::GetObstacleTypeFromName(RequiredScalar(node, "type"));
  // The run's defaults go in first, so a key missing from the node leaves them standing and a
  // present one replaces them.
  m_HitSound = runDefaults.hitSoundToPlay;
  m_IdleSound = runDefaults.idleSoundToPlay;
  m_AnimationOverride = runDefaults.animationToPlay;
  if (const auto text = LevelFields::Scalar(node, "hitSound")) {
    m_HitSound = TWTileLoader::GetObstacleHitSoundFromName(*text);
  }
  if (const auto text = LevelFields::Scalar(node, "idleSound")) {
    m_IdleSound = TWTileLoader::GetObstacleIdleSoundFromName(*text);
  }
  if (const auto text = LevelFields::Scalar(node, "animation")) {
    m_AnimationOverride = TWTileLoader::GetObstacleAnimationTypeFromName(*text);
  }
  // The run has no use for the scale; the editor keeps it so a saved obstacle reads back
  // as it was.
  m_Scale = JSONParsing::SafeParse(&node, "scale", 1.0f);
  m_Speed = StrictNumber(RequiredScalar(node, "speed"), "speed");
  m_RotationSpeed = runDefaults.RotationSpeed;
  if (const auto text = LevelFields::Scalar(node, "rotationSpeed")) {
    // Unlike speed and the two distances, this number is optional and goes through the lenient
    // parser, so the four must not be folded into one helper.
    m_RotationSpeed = LevelFields::LenientNumber(*text);
  }
  m_ActivationDistance =
      StrictNumber(RequiredScalar(node, "activationDistance"), "activationDistance");
  m_RotationActivationDistance = StrictNumber(RequiredScalar(node, "rotationActivationDistance"),
                                              "rotationActivationDistance");
  // No member holds a wrap mode, so the result is dropped; the call stays only for how the loader
  // treats the name.
  TWTileLoader::GetWrapModeFromName(LevelFields::Scalar(node, "wrapMode").value_or(""));
  ReadPair(node, "locationNodes", m_StartPosition, m_EndPosition);
  ReadPair(node, "rotationNodes", m_StartRotation, m_EndRotation);
  // The sets are rebuilt from their parameters. The CoinLocations array that is saved beside them
  // is not read here, as the positions are computed again.
  for (const LevelValue* element : LevelFields::Elements(node, "CoinSetData")) {
    CoinSetData.push_back(
        std::make_shared<RECoinSetData>(LevelFields::AsObject(*element, "CoinSetData")));
  }
}

// SetIfChanged stores the value and reports whether it differed, so setting the same value again
// raises nothing. The setters below follow the same pattern.
void REObstacleData::SetObsType(KDObstacleType value) {
  if (REUtility::SetIfChanged(m_Type, value)) {
    OnTypeChanged.Raise(m_Type);
  }
}

void REObstacleData::SetScale(float value) {
  if (REUtility::SetIfChanged(m_Scale, value)) {
    OnScaleChanged.Raise(m_Scale);
  }
}

void REObstacleData::SetSpeed(float value) {
  if (REUtility::SetIfChanged(m_Speed, value)) {
    OnSpeedChanged.Raise(m_Speed);
  }
}

void REObstacleData::SetRotationSpeed(float value) {
  if (REUtility::SetIfChanged(m_RotationSpeed, value)) {
    OnRotationSpeedChanged.Raise(m_RotationSpeed);
  }
}

void REObstacleData::SetActivationDistance(float value) {
  if (REUtility::SetIfChanged(m_ActivationDistance, value)) {
    OnActivationDistanceChanged.Raise(m_ActivationDistance);
  }
}

void REObstacleData::SetRotationActivationDistance(float value) {
  if (REUtility::SetIfChanged(m_RotationActivationDistance, value)) {
    OnRotationActivationDistanceChanged.Raise(m_RotationActivationDistance);
  }
}

void REObstacleData::SetStartPosition(engine::Vector3 value) {
  if (REUtility::SetIfChanged(m_StartPosition, value)) {
    // Both ends are sent whichever one moved, so a listener can redraw the whole path from the
    // event alone; the rotation setters do likewise.
    OnPositionsChanged.Raise(m_StartPosition, m_EndPosition);
  }
}

void REObstacleData::SetEndPosition(engine::Vector3 value) {
  if (REUtility::SetIfChanged(m_EndPosition, value)) {
    OnPositionsChanged.Raise(m_StartPosition, m_EndPosition);
  }
}

void REObstacleData::SetStartRotation(engine::Vector3 value) {
  if (REUtility::SetIfChanged(m_StartRotation, value)) {
    OnRotationsChanged.Raise(m_StartRotation, m_EndRotation);
  }
}

void REObstacleData::SetEndRotation(engine::Vector3 value) {
  if (REUtility::SetIfChanged(m_EndRotation, value)) {
    OnRotationsChanged.Raise(m_StartRotation, m_EndRotation);
  }
}

void REObstacleData::SetAnimationOverride(AnimationType value) {
  if (REUtility::SetIfChanged(m_AnimationOverride, value)) {
    OnAnimationOverrideChanged.Raise(m_AnimationOverride);
  }
}

void REObstacleData::SetHitSound(HitSound value) {
  if (REUtility::SetIfChanged(m_HitSound, value)) {
    OnHitSoundChanged.Raise(m_HitSound);
  }
}

void REObstacleData::SetIdleSound(IdleSound value) {
  if (REUtility::SetIfChanged(m_IdleSound, value)) {
    OnIdleSoundChanged.Raise(m_IdleSound);
  }
}

// The set joins the list before the event, so a listener that walks CoinSetData already finds it
// there. A new set and a duplicated one both come through here.
std::shared_ptr<RECoinSetData> REObstacleData::Append(std::shared_ptr<RECoinSetData> coinSet) {
  CoinSetData.push_back(coinSet);
  OnCoinSetCreated.Raise(coinSet);
  return coinSet;
}

std::shared_ptr<RECoinSetData> REObstacleData::CreateNewCoinSet() {
  return Append(std::make_shared<RECoinSetData>());
}

std::shared_ptr<RECoinSetData> REObstacleData::DuplicateCoinSet(const RECoinSetData& source) {
  return Append(std::make_shared<RECoinSetData>(source));
}

void REObstacleData::RemoveCoinSet(const std::shared_ptr<RECoinSetData>& coinSet) {
  // Compares pointers, not contents: an equal-looking set that is another object is not found, and
  // then nothing is removed or announced.
  const auto found = std::find(CoinSetData.begin(), CoinSetData.end(), coinSet);
  if (found == CoinSetData.end()) {
    return;
  }
  // The parameter may refer to the very element that erase is about to drop. This copy keeps the
  // set alive and gives the event something valid to pass on.
  const std::shared_ptr<RECoinSetData> removed = *found;
  CoinSetData.erase(found);
  OnCoinSetRemoved.Raise(removed);
}

std::string REObstacleData::ConstructJSONString() const {
  std::string json = "{";
  // The constructor reads this name back through the loader, so ToString and the loader's name
  // lookup must agree; the same holds for the animation and the sounds.
  JSONParsing::AppendKeyValueJSONPair(json, "type", ToString(m_Type));
  json += ",\"locationNodes\":" + VectorArray({m_StartPosition, m_EndPosition});
  json += ",\"rotationNodes\":" + VectorArray({m_StartRotation, m_EndRotation});
  std::string locations;
  std::string parameters;
  // One pass fills two arrays. Sets with the coins "a,b", none and "c" give the locations "a,b,c",
  // where the borders between sets are gone, but three parameter objects.
  for (const auto& coinSet : CoinSetData) {
    const std::string coins = coinSet->ConstructJSONString();
    // A set without coins must be skipped here, or its empty text would leave a stray comma in the
    // array.
    if (!coins.empty()) {
      locations += (locations.empty() ? "" : ",") + coins;
    }
    parameters += (parameters.empty() ? "" : ",") + coinSet->ConstructEditorJSONString();
  }
  json += ",\"CoinLocations\":[" + locations + "]";
  // The comma for the next pair is already in this literal, which is why none is added before
  // scale.
  json += ",\"CoinSetData\":[" + parameters + "],";
  JSONParsing::AppendKeyValueJSONPair(json, "scale", m_Scale);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "activationDistance", m_ActivationDistance);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "rotationActivationDistance",
                                      m_RotationActivationDistance);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "wrapMode", "");
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "speed", m_Speed);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "rotationSpeed", m_RotationSpeed);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "animation", ToString(m_AnimationOverride));
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "hitSound", ToString(m_HitSound));
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "idleSound", ToString(m_IdleSound));
  json += '}';
  return json;
}

}  // namespace DazIvoz

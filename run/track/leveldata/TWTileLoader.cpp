#include "run/track/leveldata/TWTileLoader.h"

#include <algorithm>
#include <exception>

#include "foundation/logging/EditorDebug.h"
#include "platform/core/StaticState.h"
#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/LevelFields.h"
#include "run/track/leveldata/LevelSource.h"

TWTileLoader* TWTileLoader::m_Instance = nullptr;

namespace {

const bool kRegistered = engine::StaticState::Register(&TWTileLoader::ResetStatics);

constexpr std::string_view kLogPrefix = "TWTileLoader:/ ";

// Reads the element's value when its text is not empty; the default stays otherwise.
template <typename T, typename Read>
void ReadOptional(const LevelValue& object, std::string_view key, T& target, Read read) {
  if (const auto text = LevelFields::Scalar(object, key)) {
    target = read(*text);
  }
}

TWCoinCurveDefinition ReadCoinCurve(const LevelValue& arc) {
  TWCoinCurveDefinition curve;
  ReadOptional(arc, "Position", curve.Position,
               [](std::string_view text) { return LevelFields::Vector(text, "Position"); });
  const auto readCount = [](std::string_view key) {
    return [key](std::string_view text) { return LevelFields::Integer(text, key); };
  };
  ReadOptional(arc, "MinCoins", curve.MinCoins, readCount("MinCoins"));
  ReadOptional(arc, "MaxCoins", curve.MaxCoins, readCount("MaxCoins"));
  ReadOptional(arc, "FromCenter", curve.FromCenter,
               [](std::string_view text) { return LevelFields::StrictBool(text, "FromCenter"); });
  curve.JumpType = TWTileLoader::GetJumpTypeFromName(LevelFields::RequiredScalar(arc, "JumpType"));

  const auto clamped = [](int count) {
    return std::clamp(count, 0, TWCoinCurveDefinition::kMaxCoinsPerArc);
  };
  if (clamped(curve.MinCoins) != curve.MinCoins || clamped(curve.MaxCoins) != curve.MaxCoins) {
    TWUtils::EditorDebug::LogWarning(std::string(kLogPrefix) + "coin arc counts " +
                                     std::to_string(curve.MinCoins) + " to " +
                                     std::to_string(curve.MaxCoins) + " kept within 0 to " +
                                     std::to_string(TWCoinCurveDefinition::kMaxCoinsPerArc));
    curve.MinCoins = clamped(curve.MinCoins);
    curve.MaxCoins = clamped(curve.MaxCoins);
  }
  return curve;
}

TWPowerupDefinition ReadPowerup(const LevelValue& slot) {
  TWPowerupDefinition powerup;
  powerup.Type = TWTileLoader::GetPowerupTypeFromName(LevelFields::RequiredScalar(slot, "type"));
  ReadOptional(slot, "chance", powerup.Chance,
               [](std::string_view text) { return LevelFields::StrictNumber(text, "chance"); });
  ReadOptional(slot, "UseGlobalChance", powerup.UseGlobalChance, [](std::string_view text) {
    return LevelFields::StrictBool(text, "UseGlobalChance");
  });
  ReadOptional(slot, "location", powerup.Position,
               [](std::string_view text) { return LevelFields::Vector(text, "location"); });
  return powerup;
}

KDObstacleDefinition ReadObstacle(const LevelValue& record, const std::string& tileName) {
  using LevelFields::RequiredScalar;
  using LevelFields::StrictNumber;
  KDObstacleDefinition obstacle;
  obstacle.Type = TWTileLoader::GetObstacleTypeFromName(RequiredScalar(record, "type"));
  ReadOptional(record, "animation", obstacle.animationToPlay,
               &TWTileLoader::GetObstacleAnimationTypeFromName);
  ReadOptional(record, "hitSound", obstacle.hitSoundToPlay,
               &TWTileLoader::GetObstacleHitSoundFromName);
  ReadOptional(record, "idleSound", obstacle.idleSoundToPlay,
               &TWTileLoader::GetObstacleIdleSoundFromName);
  obstacle.PositionNodes = LevelFields::Vectors(record, "locationNodes");
  obstacle.RotationNodes = LevelFields::Vectors(record, "rotationNodes");
  obstacle.MovementActivationDistance =
      StrictNumber(RequiredScalar(record, "activationDistance"), "activationDistance");
  obstacle.RotationActivationDistance = StrictNumber(
      RequiredScalar(record, "rotationActivationDistance"), "rotationActivationDistance");
  obstacle.NodeWrapMode =
      TWTileLoader::GetWrapModeFromName(LevelFields::Scalar(record, "wrapMode").value_or(""));
  obstacle.MovementSpeed = StrictNumber(RequiredScalar(record, "speed"), "speed");
  ReadOptional(record, "rotationSpeed", obstacle.RotationSpeed, &LevelFields::LenientNumber);
  obstacle.CoinLocations = LevelFields::Vectors(record, "CoinLocations");

  // The obstacle's movement needs a first node to stand on and can only step Once, Loop
  // and PingPong; anything else would fail on every frame the obstacle lives.
  const std::string what = "obstacle " + ToString(obstacle.Type) + " of tile \"" + tileName + "\"";
  if (obstacle.PositionNodes.empty()) {
    TWUtils::EditorDebug::LogWarning(std::string(kLogPrefix) + what +
                                     " has no location nodes; it stands at the cell origin");
    obstacle.PositionNodes.push_back({});
  }
  if (obstacle.NodeWrapMode != WrapMode::Once && obstacle.NodeWrapMode != WrapMode::Loop &&
      obstacle.NodeWrapMode != WrapMode::PingPong) {
    TWUtils::EditorDebug::LogWarning(std::string(kLogPrefix) + what + " has wrap mode " +
                                     ToString(obstacle.NodeWrapMode) + ", which obstacles cannot " +
                                     "follow; it moves Once");
    obstacle.NodeWrapMode = WrapMode::Once;
  }
  return obstacle;
}

std::shared_ptr<TWTile> ReadTile(const LevelValue& element) {
  auto tile = std::make_shared<TWTile>();
  tile->Name = std::string(LevelFields::Scalar(element, "Name").value_or(""));
  tile->Type = TWTileLoader::GetTileTypeFromName(LevelFields::RequiredScalar(element, "Type"));
  tile->CoinLocations = LevelFields::Vectors(element, "CoinLocations");
  for (const LevelValue* arc : LevelFields::Elements(element, "CoinCurveData")) {
    tile->CoinCurves.push_back(ReadCoinCurve(LevelFields::AsObject(*arc, "CoinCurveData")));
  }
  for (const LevelValue* slot : LevelFields::Elements(element, "Powerups")) {
    tile->Powerups.push_back(ReadPowerup(LevelFields::AsObject(*slot, "Powerups")));
  }
  for (const LevelValue* record : LevelFields::Elements(element, "Obstacles")) {
    tile->Obstacles.push_back(
        ReadObstacle(LevelFields::AsObject(*record, "Obstacles"), tile->Name));
  }
  return tile;
}

}  // namespace

void TWTileLoader::Awake() {
  claim_.Claim();
}

void TWTileLoader::OnDestroy() {
  claim_.Release();
}

void TWTileLoader::ResetStatics() {
  m_Instance = nullptr;
}

bool TWTileLoader::Load(const std::string& filename) {
  if (m_Instance == nullptr) {
    TWUtils::EditorDebug::LogWarning(std::string(kLogPrefix) + "no tile loader to load " +
                                     filename);
    return false;
  }
  return m_Instance->LoadNonStatic(filename);
}

TWTileLoader::TileDictionary* TWTileLoader::tileList() {
  return m_Instance == nullptr ? nullptr : &m_Instance->dict;
}

bool TWTileLoader::LoadNonStatic(const std::string& filename) {
  std::string text;
  try {
    text = LevelSource::ReadDocument(filename, LevelSource::kTestRunTilesFile);
  } catch (const LevelDataError& error) {
    TWUtils::EditorDebug::LogError(std::string(kLogPrefix) + error.what());
    return false;
  }
  return LoadFromText(text, filename);
}

bool TWTileLoader::LoadFromText(std::string_view text, std::string_view source) {
  try {
    ReadTiles(ParseLevelDocument(text));
    return true;
  } catch (const std::exception& error) {
    TWUtils::EditorDebug::LogError(std::string(kLogPrefix) + "tiles of " + std::string(source) +
                                   " not fully loaded: " + error.what());
    return false;
  }
}

void TWTileLoader::ReadTiles(const LevelValue& document) {
  std::size_t index = 0;
  for (const LevelValue* element : LevelFields::Elements(document, "Tiles")) {
    ++index;
    std::shared_ptr<TWTile> tile;
    try {
      tile = ReadTile(LevelFields::AsObject(*element, "Tiles"));
    } catch (const LevelDataError& error) {
      throw LevelDataError("tile " + std::to_string(index) + ": " + error.what());
    }
    if (dict.contains(tile->Name)) {
      throw LevelDataError("tile " + std::to_string(index) + ": a tile named \"" + tile->Name +
                           "\" was already read");
    }
    dict.emplace(tile->Name, std::move(tile));
  }
}

engine::Vector3 TWTileLoader::GetVectorFromString(std::string_view text) {
  return LevelFields::Vector(text, "vector");
}

enCellType TWTileLoader::GetTileTypeFromName(std::string_view text) {
  return LevelFields::Enumeration<enCellType>(text, "Type");
}

CoinCurveJumpType TWTileLoader::GetJumpTypeFromName(std::string_view text) {
  return LevelFields::Enumeration<CoinCurveJumpType>(text, "JumpType");
}

PowerUpType TWTileLoader::GetPowerupTypeFromName(std::string_view text) {
  return LevelFields::Enumeration<PowerUpType>(text, "type");
}

KDObstacleType TWTileLoader::GetObstacleTypeFromName(std::string_view text) {
  return LevelFields::Enumeration<KDObstacleType>(text, "type");
}

KDObstacleDefinition::AnimationType TWTileLoader::GetObstacleAnimationTypeFromName(
    std::string_view text) {
  return LevelFields::Enumeration<KDObstacleDefinition::AnimationType>(text, "animation");
}

KDObstacleDefinition::HitSound TWTileLoader::GetObstacleHitSoundFromName(std::string_view text) {
  return LevelFields::Enumeration<KDObstacleDefinition::HitSound>(text, "hitSound");
}

KDObstacleDefinition::IdleSound TWTileLoader::GetObstacleIdleSoundFromName(std::string_view text) {
  return LevelFields::Enumeration<KDObstacleDefinition::IdleSound>(text, "idleSound");
}

WrapMode TWTileLoader::GetWrapModeFromName(std::string_view text) {
  if (text.empty()) {
    return WrapMode::Once;
  }
  return LevelFields::Enumeration<WrapMode>(text, "wrapMode");
}

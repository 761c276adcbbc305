/*
 * Fills the loader's dictionary with shared tile records read from a tiles document. Load and
 * LoadNonStatic lead to LoadFromText, whose ReadTiles builds each record completely through the
 * local readers and only then files it under its name. Those readers turn enumeration text into
 * values with the class's public static parsers. A load adds to what the dictionary already holds
 * and does not clear it; the segment loader later looks names up there through tileList().
 */
#include "run/track/leveldata/TWTileLoader.h"

#include <algorithm>

#include "foundation/logging/EditorDebug.h"
#include "platform/core/StaticState.h"
#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/LevelFields.h"
#include "run/track/leveldata/LevelLogText.h"
#include "run/track/leveldata/LevelSource.h"

TWTileLoader* TWTileLoader::m_Instance = nullptr;

namespace {

const bool kRegistered = engine::StaticState::Register(&TWTileLoader::ResetStatics);

constexpr std::string_view kLogPrefix = "TWTileLoader:/ ";

// Reads the element's value when its text is not empty; the default stays otherwise.
template <typename T, typename Read>
void ReadOptional(const LevelValue& object, std::string_view key, T& target, Read read) {
  // Only absent or empty text falls back to the default; text that read cannot parse still raises.
  // An arc without MinCoins thus keeps 6.
  if (const auto text = LevelFields::Scalar(object, key)) {
    target = read(*text);
  }
}

TWCoinCurveDefinition ReadCoinCurve(const LevelValue& arc) {
  TWCoinCurveDefinition curve;
  ReadOptional(arc, "Position", curve.Position,
               [](std::string_view text) { return LevelFields::Vector(text, "Position"); });
  // Binds a key to the integer reader so that an error can name the right count. The key is
  // captured by value because this outer lambda has already returned when the reader runs.
  const auto readCount = [](std::string_view key) {
    return [key](std::string_view text) { return LevelFields::Integer(text, key); };
  };
  ReadOptional(arc, "MinCoins", curve.MinCoins, readCount("MinCoins"));
  ReadOptional(arc, "MaxCoins", curve.MaxCoins, readCount("MaxCoins"));
  ReadOptional(arc, "FromCenter", curve.FromCenter,
               [](std::string_view text) { return LevelFields::StrictBool(text, "FromCenter"); });
  // Required although the record has a default jump type: an arc without one raises.
  curve.JumpType = TWTileLoader::GetJumpTypeFromName(LevelFields::RequiredScalar(arc, "JumpType"));

  const auto clamped = [](int count) {
    return std::clamp(count, 0, TWCoinCurveDefinition::kMaxCoinsPerArc);
  };
  // Both counts are tested before either is changed, so the warning shows them as read. With -3
  // and 250 it logs "-3 to 250 kept within 0 to 100", the arc keeps 0 and 100, and the load goes
  // on.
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
  // The type is the one value a slot must have; without the others it keeps a chance of 100,
  // UseGlobalChance true and the default offset.
  powerup.Type = TWTileLoader::GetPowerupTypeFromName(LevelFields::RequiredScalar(slot, "type"));
  ReadOptional(slot, "chance", powerup.Chance,
               [](std::string_view text) { return LevelFields::StrictNumber(text, "chance"); });
  ReadOptional(slot, "UseGlobalChance", powerup.UseGlobalChance, [](std::string_view text) {
    return LevelFields::StrictBool(text, "UseGlobalChance");
  });
  // The document's key is "location", while the record holds the offset as Position.
  ReadOptional(slot, "location", powerup.Position,
               [](std::string_view text) { return LevelFields::Vector(text, "location"); });
  return powerup;
}

// The record as written: an obstacle without nodes keeps none and every wrap mode keeps
// its value, since the editor and the lint read the records too; the track's movement
// decides what it can follow.
KDObstacleDefinition ReadObstacle(const LevelValue& record) {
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
  // Both activation distances and the speed are required and strictly parsed; a record lacking one
  // fails its tile and ends the load there.
  obstacle.MovementActivationDistance =
      StrictNumber(RequiredScalar(record, "activationDistance"), "activationDistance");
  obstacle.RotationActivationDistance = StrictNumber(
      RequiredScalar(record, "rotationActivationDistance"), "rotationActivationDistance");
  // An absent wrapMode is passed on as empty text, which GetWrapModeFromName turns into Once.
  obstacle.NodeWrapMode =
      TWTileLoader::GetWrapModeFromName(LevelFields::Scalar(record, "wrapMode").value_or(""));
  obstacle.MovementSpeed = StrictNumber(RequiredScalar(record, "speed"), "speed");
  // Optional and read by the lenient parser, in contrast to the speed above it.
  ReadOptional(record, "rotationSpeed", obstacle.RotationSpeed, &LevelFields::LenientNumber);
  obstacle.CoinLocations = LevelFields::Vectors(record, "CoinLocations");
  return obstacle;
}

std::shared_ptr<TWTile> ReadTile(const LevelValue& element) {
  auto tile = std::make_shared<TWTile>();
  tile->Name = std::string(LevelFields::Scalar(element, "Name").value_or(""));
  tile->Type = TWTileLoader::GetTileTypeFromName(LevelFields::RequiredScalar(element, "Type"));
  tile->CoinLocations = LevelFields::Vectors(element, "CoinLocations");
  // Elements gives pointers to values of the parsed document, usable only while that document
  // lives. The record keeps its own data and none of these pointers.
  const auto arcs = LevelFields::Elements(element, "CoinCurveData");
  tile->CoinCurves.reserve(arcs.size());
  for (const LevelValue* arc : arcs) {
    tile->CoinCurves.push_back(ReadCoinCurve(LevelFields::AsObject(*arc, "CoinCurveData")));
  }
  const auto slots = LevelFields::Elements(element, "Powerups");
  tile->Powerups.reserve(slots.size());
  for (const LevelValue* slot : slots) {
    tile->Powerups.push_back(ReadPowerup(LevelFields::AsObject(*slot, "Powerups")));
  }
  const auto records = LevelFields::Elements(element, "Obstacles");
  tile->Obstacles.reserve(records.size());
  for (const LevelValue* record : records) {
    tile->Obstacles.push_back(ReadObstacle(LevelFields::AsObject(*record, "Obstacles")));
  }
  // MinSpawn, MaxSpawn, Segment and CameraEffect still have their defaults here, as the document's
  // readers do not set them.
  return tile;
}

}  // namespace

void TWTileLoader::Awake() {
  claim_.Claim();
}

void TWTileLoader::OnDestroy() {
  claim_.Release();
}

// The dictionary belongs to the loader object and is not emptied here, but tileList() returns null
// until a loader is registered again.
void TWTileLoader::ResetStatics() {
  m_Instance = nullptr;
}

bool TWTileLoader::Load(const std::string& filename) {
  if (m_Instance == nullptr) {
    TWUtils::EditorDebug::LogWarning(std::string(kLogPrefix) + "no tile loader to load " +
                                     filename);
    return false;
  }
  m_Instance->LoadNonStatic(filename);
  return true;
}

// The pointer leads into the loader itself, so it must not be kept beyond that loader's life;
// ResolveTiles fetches it anew for each segment and checks it for null.
TWTileLoader::TileDictionary* TWTileLoader::tileList() {
  return m_Instance == nullptr ? nullptr : &m_Instance->dict;
}

void TWTileLoader::LoadNonStatic(const std::string& filename) {
  // ReadDocument runs outside the try in LoadFromText, so its errors arrive without the "tiles of"
  // prefix.
  LoadFromText(LevelSource::ReadDocument(filename, LevelSource::kTestRunTilesFile), filename);
}

void TWTileLoader::LoadFromText(std::string_view text, std::string_view source) {
  try {
    // The parsed document is a temporary that lives until ReadTiles returns, long enough for the
    // element pointers used there.
    ReadTiles(ParseLevelDocument(text));
  } catch (const LevelDataError& error) {
    // The wording is "not fully" because tiles are filed one by one: when tile 3 is bad, tiles 1
    // and 2 stay in dict.
    throw LevelDataError("tiles of " + std::string(source) + " not fully loaded: " + error.what());
  }
}

void TWTileLoader::ReadTiles(const LevelValue& document) {
  const auto elements = LevelFields::Elements(document, "Tiles");
  // Counts the tiles already held: with 40 from an earlier load and 10 new ones, room for 50 is
  // made at once, which avoids rehashing while they are added.
  dict.reserve(dict.size() + elements.size());
  std::size_t index = 0;
  for (const LevelValue* element : elements) {
    ++index;
    std::shared_ptr<TWTile> tile;
    try {
      tile = ReadTile(LevelFields::AsObject(*element, "Tiles"));
    } catch (const LevelDataError& error) {
      throw LevelDataError("tile " + std::to_string(index) + ": " + error.what());
    }
    // Claims the name with a null record that is filled in below, after the duplicate check. The
    // key is copied from tile->Name, so the tile can still be moved afterwards. An existing entry
    // is left untouched, and names from earlier loads count too: loading the same tiles again
    // raises at tile 1.
    const auto [entry, added] = dict.try_emplace(tile->Name);
    if (!added) {
      throw LevelDataError("tile " + std::to_string(index) + ": a tile named " +
                           QuotedForLog(tile->Name) + " was already read");
    }
    entry->second = std::move(tile);
  }
}

engine::Vector3 TWTileLoader::GetVectorFromString(std::string_view text) {
  // There is no document key here, so "vector" stands in as the field name handed to the parser.
  return LevelFields::Vector(text, "vector");
}

enCellType TWTileLoader::GetTileTypeFromName(std::string_view text) {
  // The second argument is the document key the text came from, here and in the parsers below, so
  // it should match the key its reader uses.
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
  // Handled before Enumeration so that a record without a wrap mode is accepted; other text must
  // still parse or it raises.
  if (text.empty()) {
    return WrapMode::Once;
  }
  return LevelFields::Enumeration<WrapMode>(text, "wrapMode");
}

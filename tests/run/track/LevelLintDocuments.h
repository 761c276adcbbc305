#pragma once
// A reader of the level documents for the level lint: it follows the loaders' rules
// (scalars by their text, an empty text counts as absent, enumerations by exact name
// or decimal value) closely enough to judge a level, and it also notes every place
// where a value is not written the way the editor writes it.
//
// It stays apart from the game's loader on purpose: a lint that read the level through
// the code it judges would agree with that code's faults. It is built on the JSON
// library, not on the game's document reader, and shares nothing with the loaders but
// the rules written down here.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace levellint {

struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

// The parameters of an editor coin set; the editor derives its coins from them.
struct CoinSetParams {
  Vec3 position;
  bool curved = false;
  double dx = 0, dy = 0, dz = 0;
  int countOffset = 0;
};

struct ObstacleRecord {
  std::string kind;
  std::vector<Vec3> nodes;
  std::vector<Vec3> rotations;
  std::vector<Vec3> coins;  // offsets from the obstacle
  std::vector<CoinSetParams> coinSets;
  std::string wrapMode;  // "Once" when empty or Clamp; a value read as its name
  double speed = 0;
  double activation = 0;
  std::string animation = "DEFAULT", hitSound = "DEFAULT", idleSound = "DEFAULT";
};

struct PowerUpRecord {
  std::string kind;
  Vec3 position;
  double chance = 100;
  bool useGlobalChance = true;
};

struct CoinArcRecord {
  std::string jumpType;
  Vec3 position;
  int minCoins = 6;
  int maxCoins = 10;
  bool fromCenter = false;
};

struct TileRecord {
  std::string name;
  std::string type;
  std::vector<PowerUpRecord> powerups;
  std::vector<ObstacleRecord> obstacles;
  std::vector<Vec3> coins;
  std::vector<CoinSetParams> coinSets;
  std::vector<CoinArcRecord> arcs;
};

struct SegmentRecord {
  std::string name;
  std::string location;  // "Anywhere" when empty
  std::vector<std::string> tiles;
  double minSpeed = 0;
  double maxSpeed = 0;
  double lockSeconds = 0;
  bool shouldTest = false;
  bool editorDev = false;
};

struct LevelDocuments {
  std::vector<TileRecord> tiles;
  std::vector<SegmentRecord> segments;
  // Values the loaders would refuse: a shipped level must have none.
  std::vector<std::string> loadErrors;
  // Values the loaders accept but the editor would never write (a vector without
  // exactly two decimals, a number in another form).
  std::vector<std::string> formErrors;

  const TileRecord* FindTile(const std::string& name) const;
};

// Enumeration members, in value order, as the level format names them.
extern const std::vector<std::string> kCellTypes;
extern const std::vector<std::string> kPowerUpTypes;
extern const std::vector<std::string> kObstacleTypes;
extern const std::vector<std::string> kSpawnLocations;
extern const std::vector<std::string> kJumpTypes;
extern const std::vector<std::string> kAnimationTypes;
extern const std::vector<std::string> kHitSounds;
extern const std::vector<std::string> kIdleSounds;

LevelDocuments ReadLevel(const std::string& tilesText, const std::string& segmentsText);

// The coins the editor derives from a coin set with its start settings.
std::vector<Vec3> CoinSetPositions(const CoinSetParams& set);

}  // namespace levellint

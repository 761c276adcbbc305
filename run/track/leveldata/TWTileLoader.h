#pragma once
// Reads the tiles document into shared tile records, keyed by exact tile name. One loader
// lives in the game scene and registers itself at creation; the run reads the tiles
// first, because segments name them.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/InstanceClaim.h"
#include "platform/core/math/Vector3.h"
#include "run/track/leveldata/KDObstacleDefinition.h"
#include "run/track/leveldata/LevelJson.h"
#include "run/track/leveldata/TWTile.h"
#include "shared/enums/CellEnums.h"
#include "shared/enums/CoinEnums.h"
#include "shared/enums/KDObstacleType.h"
#include "shared/enums/PowerUpType.h"
#include "shared/enums/WrapMode.h"

class TWTileLoader : public engine::Component {
 public:
  // Hashes a name as a string or a view alike, so that a name read from a document is
  // looked up as it stands.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
      return std::hash<std::string_view>{}(name);
    }
  };
  using TileDictionary =
      std::unordered_map<std::string, std::shared_ptr<TWTile>, NameHash, std::equal_to<>>;

  TWTileLoader() = default;

  static TWTileLoader* m_Instance;

  TileDictionary dict;

  // LoadNonStatic on the registered loader and true; false, changing nothing, when there
  // is none.
  static bool Load(const std::string& filename);
  // Reads one tiles document into dict. On a bad or missing document the tiles read
  // before the bad one stay, the rest are not added, and LevelDataError reaches the
  // caller; the loader logs nothing of its own.
  void LoadNonStatic(const std::string& filename);
  // The same reading over a document's text; source names it in the error.
  void LoadFromText(std::string_view text, std::string_view source);

  // The registered loader's dictionary, or null when there is none.
  static TileDictionary* tileList();

  // Parsers of single values; each raises LevelDataError on text it cannot read.
  static engine::Vector3 GetVectorFromString(std::string_view text);
  static enCellType GetTileTypeFromName(std::string_view text);
  static CoinCurveJumpType GetJumpTypeFromName(std::string_view text);
  static PowerUpType GetPowerupTypeFromName(std::string_view text);
  static KDObstacleType GetObstacleTypeFromName(std::string_view text);
  static KDObstacleDefinition::AnimationType GetObstacleAnimationTypeFromName(
      std::string_view text);
  static KDObstacleDefinition::HitSound GetObstacleHitSoundFromName(std::string_view text);
  static KDObstacleDefinition::IdleSound GetObstacleIdleSoundFromName(std::string_view text);
  // Empty text gives Once.
  static WrapMode GetWrapModeFromName(std::string_view text);

  static void ResetStatics();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::InstanceClaim<TWTileLoader> claim_{m_Instance, this};
  void ReadTiles(const LevelValue& document);
};

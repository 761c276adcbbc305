// Reading tiles: every key's rule and default, what survives a bad document, and records
// kept as written even where the track could not move them.
#include "run/track/leveldata/TWTileLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/io/TWFile.h"
#include "platform/assets/Resources.h"
#include "shared/seams/editor/RETestFlags.h"
#include "tests/run/track/leveldata/LevelFixture.h"
#include "tests/support/ScopedComponent.h"

namespace {

using namespace level_fixture;

// One row of the format table: a tile body and what must come of it. TileFormat wraps the body
// into a document with the single tile "T".
struct TileCase {
  // Also serves as the test's name, so it must be unique in the table and made of letters, digits
  // and underscores.
  std::string name;
  std::string tileBody;                      // keys of tile "T" after its name
  std::function<void(const TWTile&)> check;  // empty: the load must fail
};

// Lets GoogleTest print a failing row by its name; the default would be the bytes of the struct.
void PrintTo(const TileCase& c, std::ostream* os) {
  *os << c.name;
}

// EXPECT is used because ASSERT cannot stand in a function that returns a value. When the list is
// empty, at() then throws and the test fails, where plain indexing would read past the end.
const KDObstacleDefinition& FirstObstacle(const TWTile& tile) {
  EXPECT_EQ(tile.Obstacles.size(), 1u);
  return tile.Obstacles.at(0);
}

// The check must hold a callable, since an empty one marks a row that has to fail.
TileCase Loads(std::string name, std::string body, std::function<void(const TWTile&)> check) {
  return {std::move(name), std::move(body), std::move(check)};
}
// The empty braces leave the check without a target, and ReadsByTheRules takes that as the order
// to expect a failed load.
TileCase Fails(std::string name, std::string body) {
  return {std::move(name), std::move(body), {}};
}

// The extra text continues the obstacle's own keys, so when it is not empty it has to begin with a
// comma. The same holds for the two helpers below.
std::string WithObstacle(const std::string& extra) {
  return R"("Obstacles":[)" + Obstacle(extra) + "]";
}
std::string WithPowerup(const std::string& extra) {
  return R"("Powerups":[)" + Powerup(extra) + "]";
}
std::string WithArc(const std::string& extra) {
  return R"("CoinCurveData":[)" + CoinArc(extra) + "]";
}

// Returns a check and does not run one. The speed is captured by value because the check sits in
// kTileCases long after this call has ended.
const auto kObstacleSpeed = [](float speed) {
  return [speed](const TWTile& t) { EXPECT_EQ(FirstObstacle(t).MovementSpeed, speed); };
};
const auto kRotationSpeed = [](float speed) {
  return [speed](const TWTile& t) { EXPECT_EQ(FirstObstacle(t).RotationSpeed, speed); };
};
const auto kWrap = [](WrapMode mode) {
  return [mode](const TWTile& t) { EXPECT_EQ(FirstObstacle(t).NodeWrapMode, mode); };
};

// Enumerations are read by exact name or by a declared number: "28" and a bare 4 are fine for a
// tile type, while "run" and "29" fail. Most obstacle numbers are strict, but rotationSpeed bends:
// absent or empty gives 1, and unreadable or too large gives 0. Wrap mode "Clamp" reads as Once,
// the same as an empty one, and the undeclared "3" fails.
const std::vector<TileCase> kTileCases = {
    // Type
    Loads("TypeByName", R"("Type":"Hill_Down")",
          [](const TWTile& t) { EXPECT_EQ(t.Type, enCellType::Hill_Down); }),
    Loads("TypeByValue", R"("Type":"28")",
          [](const TWTile& t) { EXPECT_EQ(t.Type, enCellType::TutorialEnd); }),
    Loads("TypeBareValue", R"("Type":4)",
          [](const TWTile& t) { EXPECT_EQ(t.Type, enCellType::Mega_Ramp_Start); }),
    Fails("TypeLetterCase", R"("Type":"run")"),
    Fails("TypeEmpty", R"("Type":"")"),
    Fails("TypeOutOfRange", R"("Type":"29")"),
    // Obstacle numbers: quoted and bare alike, strict where required, lenient rotation
    Loads("SpeedBare", WithObstacle(R"(,"speed":2.5)"), kObstacleSpeed(2.5f)),
    Loads("SpeedQuoted", WithObstacle(R"(,"speed":"2.5")"), kObstacleSpeed(2.5f)),
    Fails("SpeedMissing", WithObstacle(R"(,"speed":"")")),
    Fails("SpeedText", WithObstacle(R"(,"speed":"fast")")),
    Fails("SpeedCommaDecimal", WithObstacle(R"(,"speed":"2,5")")),
    Fails("ActivationMissing", WithObstacle(R"(,"activationDistance":"")")),
    Fails("RotationActivationText", WithObstacle(R"(,"rotationActivationDistance":"far")")),
    Loads("RotationSpeedAbsent", WithObstacle(""), kRotationSpeed(1.0f)),
    Loads("RotationSpeedEmpty", WithObstacle(R"(,"rotationSpeed":"")"), kRotationSpeed(1.0f)),
    Loads("RotationSpeedText", WithObstacle(R"(,"rotationSpeed":"quick")"), kRotationSpeed(0.0f)),
    Loads("RotationSpeedHuge", WithObstacle(R"(,"rotationSpeed":"1e99")"), kRotationSpeed(0.0f)),
    Loads("RotationSpeedBare", WithObstacle(R"(,"rotationSpeed":3)"), kRotationSpeed(3.0f)),
    // Wrap modes
    Loads("WrapEmpty", WithObstacle(""), kWrap(WrapMode::Once)),
    Loads("WrapLoop", WithObstacle(R"(,"wrapMode":"Loop")"), kWrap(WrapMode::Loop)),
    Loads("WrapPingPong", WithObstacle(R"(,"wrapMode":"PingPong")"), kWrap(WrapMode::PingPong)),
    Loads("WrapClamp", WithObstacle(R"(,"wrapMode":"Clamp")"), kWrap(WrapMode::Once)),
    Loads("WrapByValue", WithObstacle(R"(,"wrapMode":"2")"), kWrap(WrapMode::Loop)),
    // Modes obstacles cannot follow are still read as written: the record is the file's.
    Loads("WrapDefault", WithObstacle(R"(,"wrapMode":"Default")"), kWrap(WrapMode::Default)),
    Loads("WrapDefaultByValue", WithObstacle(R"(,"wrapMode":0)"), kWrap(WrapMode::Default)),
    Loads("WrapClampForever", WithObstacle(R"(,"wrapMode":"ClampForever")"),
          kWrap(WrapMode::ClampForever)),
    Loads("WrapClampForeverByValue", WithObstacle(R"(,"wrapMode":"8")"),
          kWrap(WrapMode::ClampForever)),
    Fails("WrapLetterCase", WithObstacle(R"(,"wrapMode":"loop")")),
    Fails("WrapUndeclaredValue", WithObstacle(R"(,"wrapMode":"3")")),
    // Obstacle enumerations and nodes
    Fails("ObstacleTypeLetterCase", WithObstacle(R"(,"type":"Bus")")),
    Fails("ObstacleTypeMissing", WithObstacle(R"(,"type":"")")),
    Loads("AnimationAndSounds",
          WithObstacle(R"(,"animation":"HIT_DUCK","hitSound":"HIT_BUS","idleSound":"BUS_MOVING")"),
          [](const TWTile& t) {
            // All three names are matched letter for letter; the lower-case idle sound a few rows
            // down fails the load.
            const auto& o = FirstObstacle(t);
            EXPECT_EQ(o.animationToPlay, KDObstacleDefinition::AnimationType::HIT_DUCK);
            EXPECT_EQ(o.hitSoundToPlay, KDObstacleDefinition::HitSound::HIT_BUS);
            EXPECT_EQ(o.idleSoundToPlay, KDObstacleDefinition::IdleSound::BUS_MOVING);
          }),
    Loads("AnimationEmptyKeepsDefaults", WithObstacle(R"(,"animation":"","hitSound":"")"),
          [](const TWTile& t) {
            // Empty text is not an error for these keys, in contrast to the obstacle's type, where
            // it fails the load.
            const auto& o = FirstObstacle(t);
            EXPECT_EQ(o.animationToPlay, KDObstacleDefinition::AnimationType::DEFAULT);
            EXPECT_EQ(o.hitSoundToPlay, KDObstacleDefinition::HitSound::DEFAULT);
            EXPECT_EQ(o.idleSoundToPlay, KDObstacleDefinition::IdleSound::DEFAULT);
          }),
    Fails("IdleSoundLetterCase", WithObstacle(R"(,"idleSound":"bus_moving")")),
    Loads("NodesInOrder", WithObstacle(R"(,"locationNodes":["1,2,3,4","0,0,9"])"),
          [](const TWTile& t) {
            const auto& o = FirstObstacle(t);
            // ASSERT leaves the lambda here if the count is wrong, before the indexing below can
            // go out of range.
            ASSERT_EQ(o.PositionNodes.size(), 2u);
            // The text was "1,2,3,4": the first three parts make the vector and the fourth is
            // dropped. Too few parts, as in "1,2", fail the load.
            EXPECT_EQ(o.PositionNodes[0], (engine::Vector3{1, 2, 3}));
            EXPECT_EQ(o.PositionNodes[1], (engine::Vector3{0, 0, 9}));
            // This row does not write the rotation nodes or the distances, so these values come
            // from the obstacle the fixture builds.
            EXPECT_EQ(o.RotationNodes.at(1), (engine::Vector3{0, 90, 0}));
            EXPECT_EQ(o.MovementActivationDistance, 30.0f);
            EXPECT_EQ(o.RotationActivationDistance, 20.0f);
          }),
    Fails("NodeWithTwoParts", WithObstacle(R"(,"locationNodes":["1,2"])")),
    Loads("NodesAbsentOrEmptyStayEmpty",
          WithObstacle(R"(,"locationNodes":"","rotationNodes":["",""])"),
          [](const TWTile& t) {
            // Empty text in place of the array and an array of empty texts both count as no nodes.
            // Other text in that place, such as "0,0,0", fails the load.
            EXPECT_TRUE(FirstObstacle(t).PositionNodes.empty());
            EXPECT_TRUE(FirstObstacle(t).RotationNodes.empty());
          }),
    Loads("NodesEmptyArray", WithObstacle(R"(,"locationNodes":[])"),
          [](const TWTile& t) { EXPECT_TRUE(FirstObstacle(t).PositionNodes.empty()); }),
    Fails("NodesNotAnArray", WithObstacle(R"(,"rotationNodes":"0,0,0")")),
    Loads("ObstacleCoins", WithObstacle(R"(,"CoinLocations":["0,1,2","","0,1,3"])"),
          [](const TWTile& t) { EXPECT_EQ(FirstObstacle(t).CoinLocations.size(), 2u); }),
    // Power-up slots
    Loads("PowerupAsWritten", WithPowerup(""),
          [](const TWTile& t) {
            // The slot is the fixture's own, with nothing added, so this row also pins the values
            // that the failing power-up rows start from.
            ASSERT_EQ(t.Powerups.size(), 1u);
            EXPECT_EQ(t.Powerups[0].Type, PowerUpType::Magnet);
            EXPECT_EQ(t.Powerups[0].Chance, 50.0f);
            EXPECT_FALSE(t.Powerups[0].UseGlobalChance);
            EXPECT_EQ(t.Powerups[0].Position, (engine::Vector3{1.5f, 0.5f, 3.0f}));
          }),
    Loads("PowerupDefaults", WithPowerup(R"(,"chance":"","location":"","UseGlobalChance":"")"),
          [](const TWTile& t) {
            // Empty text falls back to a default for each of these keys: a chance of 100, the
            // global chance in use, and the zero position. Unreadable text such as "half" or "yes"
            // fails instead.
            EXPECT_EQ(t.Powerups.at(0).Chance, 100.0f);
            EXPECT_TRUE(t.Powerups.at(0).UseGlobalChance);
            EXPECT_EQ(t.Powerups.at(0).Position, engine::Vector3{});
          }),
    Fails("PowerupGlobalChanceYes", WithPowerup(R"(,"UseGlobalChance":"yes")")),
    Fails("PowerupChanceText", WithPowerup(R"(,"chance":"half")")),
    Fails("PowerupChanceInfinite", WithPowerup(R"(,"chance":"1e300")")),
    Fails("PowerupTypeLetterCase", WithPowerup(R"(,"type":"magnet")")),
    Fails("PowerupTypeOutOfRange", WithPowerup(R"(,"type":"10")")),
    // Coin arcs
    Loads("ArcDefaults", WithArc(""),
          [](const TWTile& t) {
            ASSERT_EQ(t.CoinCurves.size(), 1u);
            // An arc that gives no counts gets 6 to 10 coins and does not start from the centre.
            EXPECT_EQ(t.CoinCurves[0].MinCoins, 6);
            EXPECT_EQ(t.CoinCurves[0].MaxCoins, 10);
            EXPECT_FALSE(t.CoinCurves[0].FromCenter);
            EXPECT_EQ(t.CoinCurves[0].JumpType, CoinCurveJumpType::STANDARD);
            EXPECT_EQ(t.CoinCurves[0].Position, (engine::Vector3{0, 0, 1}));
          }),
    Loads("ArcAsWritten",
          WithArc(R"(,"MinCoins":"3","MaxCoins":8,"FromCenter":"True","JumpType":"SPRING")"),
          [](const TWTile& t) {
            // The lower count is quoted and the upper one bare, and both read as whole numbers.
            EXPECT_EQ(t.CoinCurves.at(0).MinCoins, 3);
            EXPECT_EQ(t.CoinCurves.at(0).MaxCoins, 8);
            EXPECT_TRUE(t.CoinCurves.at(0).FromCenter);
            EXPECT_EQ(t.CoinCurves.at(0).JumpType, CoinCurveJumpType::SPRING);
          }),
    Loads("ArcCountsKeptSane", WithArc(R"(,"MinCoins":"-5","MaxCoins":"2000000000")"),
          [](const TWTile& t) {
            // Whole numbers outside the range are pulled into it and do not fail: -5 becomes 0 and
            // 2000000000 becomes kMaxCoinsPerArc. A fraction such as "3.5" is refused and not
            // rounded.
            EXPECT_EQ(t.CoinCurves.at(0).MinCoins, 0);
            EXPECT_EQ(t.CoinCurves.at(0).MaxCoins, TWCoinCurveDefinition::kMaxCoinsPerArc);
          }),
    Fails("ArcCountFraction", WithArc(R"(,"MinCoins":"3.5")")),
    Fails("ArcJumpTypeMissing", WithArc(R"(,"JumpType":"")")),
    Fails("ArcJumpTypeLetterCase", WithArc(R"(,"JumpType":"Ramp")")),
    Fails("ArcFromCenterYes", WithArc(R"(,"FromCenter":"yes")")),
    // Tile coins and shape
    Loads("CoinsSkipEmptyElements", R"("CoinLocations":["0,0.5,1","","0,0.5,2"])",
          [](const TWTile& t) {
            ASSERT_EQ(t.CoinLocations.size(), 2u);
            // The third element of the array is at index 1, since the empty one is skipped and
            // does not become a coin at the origin.
            EXPECT_EQ(t.CoinLocations[1], (engine::Vector3{0, 0.5f, 2}));
          }),
    Loads("UnreadKeysIgnored", R"("CoinSetData":[{"Curved":"maybe"}],"CameraEffect":"Shake")",
          [](const TWTile& t) { EXPECT_TRUE(t.CameraEffect.empty()); }),
    Fails("ObstaclesNotAnArray", R"("Obstacles":{"type":"BUS"})"),
    Fails("ObstacleElementIsText", R"("Obstacles":["BUS"])"),
    Fails("NumberWhereTextBelongs", R"("Type":["Run"])"),
};

class TileFormat : public LoaderTest, public ::testing::WithParamInterface<TileCase> {};

// Runs once for each row. The presence of a check decides which half applies: without one the load
// must fail and leave a message, with one it must succeed and the tile is handed to the check.
TEST_P(TileFormat, ReadsByTheRules) {
  const auto& c = GetParam();
  const bool loaded = LoadTiles(TilesDocument(Tile("T", c.tileBody)));
  // Converting a std::function to bool tells whether it holds a target, so this one line covers
  // the rows that load and the rows that fail.
  EXPECT_EQ(loaded, static_cast<bool>(c.check));
  // A failure reaches the caller; the loader logs nothing of its own.
  EXPECT_EQ(console.Count(engine::LogType::Error), 0);
  if (!c.check) {
    // The faulty tile must not enter the dictionary half-read. It is the first in the document and
    // tiles are counted from 1, hence "tile 1: ".
    EXPECT_TRUE(tiles->dict.empty());
    EXPECT_NE(error.find("tile 1: "), std::string::npos) << error;
    // Leaves before the check is called, because calling an empty std::function throws.
    return;
  }
  ASSERT_TRUE(tiles->dict.contains("T"));
  c.check(*tiles->dict.at("T"));
}

// The generator puts the row's name at the end of the test's name in place of an index, so
// TypeEmpty can be picked with a filter and stays the same when rows are added.
INSTANTIATE_TEST_SUITE_P(Keys, TileFormat, ::testing::ValuesIn(kTileCases),
                         [](const auto& p) { return p.param.name; });

using TileLoading = LoaderTest;

TEST_F(TileLoading, ABadTileKeepsTheTilesBeforeItOnly) {
  struct Case {
    std::string tiles;
    bool loads;
    std::vector<std::string> kept;
  };
  // In the first row the second "A" is a duplicate and stops the load at the third tile: A and B
  // are already in the dictionary, and C is not reached. Segments behave differently, as a failed
  // load there publishes nothing. Names that differ only in letter case are two tiles.
  const std::vector<Case> cases = {
      {Tile("A") + "," + Tile("B") + "," + Tile("A") + "," + Tile("C"), false, {"A", "B"}},
      {Tile("A") + "," + Tile("B", R"("Type":"Bridge_left_lane")") + "," + Tile("C"), false, {"A"}},
      {Tile("A") + ",\"\"," + Tile("B"), true, {"A", "B"}},  // an empty element is skipped
      {Tile("Straight_01") + "," + Tile("straight_01"), true, {"Straight_01", "straight_01"}},
  };
  for (const auto& c : cases) {
    // Each case needs a loader of its own. The dictionary keeps its tiles from load to load, so
    // "A" from the first case would be a duplicate in the second.
    engine::testing::ScopedComponent<TWTileLoader> loader;
    EXPECT_EQ(Accepts(*loader, TilesDocument(c.tiles)), c.loads) << c.tiles;
    for (const auto& name : c.kept) {
      EXPECT_TRUE(loader->dict.contains(name)) << name;
    }
    // Together with the name checks above, the matching size proves that the dictionary holds
    // these tiles and no others.
    EXPECT_EQ(loader->dict.size(), c.kept.size()) << c.tiles;
  }
}

TEST_F(TileLoading, WhatTheDocumentLacksReadsAsNothing) {
  // A missing "Tiles" key and an empty text under it both count as a document with no tiles, which
  // loads.
  EXPECT_TRUE(LoadTiles(R"({"Version":1})"));
  EXPECT_TRUE(LoadTiles(R"({"Tiles":""})"));
  EXPECT_TRUE(LoadTiles(R"({"Tiles":[{"Type":"Run"}]})"));  // no name: the empty name
  // A size of one shows that the two documents before added nothing and that the nameless tile was
  // kept.
  ASSERT_EQ(tiles->dict.size(), 1u);
  const TWTile& tile = *tiles->dict.at("");
  EXPECT_TRUE(tile.Obstacles.empty() && tile.Powerups.empty() && tile.CoinCurves.empty() &&
              tile.CoinLocations.empty());
  EXPECT_EQ(tile.MinSpawn, 0.0f);
  EXPECT_TRUE(tile.Segment.empty());
  // The same document that loaded a moment ago now fails, because the empty name is already taken.
  EXPECT_FALSE(LoadTiles(R"({"Tiles":[{"Type":"Run"}]})"));  // the dictionary is never cleared
  EXPECT_FALSE(LoadTiles("not json"));
  EXPECT_FALSE(LoadTiles(R"(["Tiles"])"));
  // None of the three failed loads added or removed a tile.
  EXPECT_EQ(tiles->dict.size(), 1u);
}

// Obstacles the track's movement cannot follow load as written, without a word from the
// loader: an obstacle without nodes keeps none, and Default and ClampForever stay.
TEST_F(TileLoading, ObstaclesTheTrackCannotMoveLoadAsWritten) {
  // Four obstacles in a fixed order, checked by index below: no position nodes, Default,
  // ClampForever, and Loop as the ordinary one.
  const std::string body = R"("Obstacles":[)" + Obstacle(R"(,"locationNodes":"")") + "," +
                           Obstacle(R"(,"wrapMode":"Default")") + "," +
                           Obstacle(R"(,"wrapMode":"ClampForever")") + "," +
                           Obstacle(R"(,"wrapMode":"Loop")") + "]";
  ASSERT_TRUE(LoadTiles(TilesDocument(Tile("T", body))));
  const auto& obstacles = tiles->dict.at("T")->Obstacles;
  ASSERT_EQ(obstacles.size(), 4u);
  EXPECT_TRUE(obstacles[0].PositionNodes.empty());
  // Leaving out the position nodes does not empty the rotation nodes; the two lists are read
  // independently.
  EXPECT_EQ(obstacles[0].RotationNodes.size(), 2u);
  EXPECT_EQ(obstacles[1].NodeWrapMode, WrapMode::Default);
  EXPECT_EQ(obstacles[1].PositionNodes.size(), 2u);
  EXPECT_EQ(obstacles[2].NodeWrapMode, WrapMode::ClampForever);
  EXPECT_EQ(obstacles[3].NodeWrapMode, WrapMode::Loop);
  // Warnings are counted here, where the format tests count errors: the loader must not remark on
  // these obstacles either.
  EXPECT_EQ(console.Count(engine::LogType::Warning), 0);
}

using TileLoaderPresence = engine::testing::EngineFixture;

TEST_F(TileLoaderPresence, WithoutALoaderNothingHappens) {
  LoadEmptyScene();
  engine::ConsoleCapture console;
  // Without a loader in the scene there is no list at all: the result is null and not an empty
  // dictionary, so a caller has to test for it.
  EXPECT_EQ(TWTileLoader::tileList(), nullptr);
  EXPECT_FALSE(TWTileLoader::Load("ServerData_tiles"));
  {
    // The inner block bounds the component's life, so the loader is gone again by the last check.
    engine::testing::ScopedComponent<TWTileLoader> loader;
    // The address is that of the loader's own dictionary and not of a copy. A pointer kept after
    // the loader goes would dangle, so callers should ask again each time.
    EXPECT_EQ(TWTileLoader::tileList(), &loader->dict);
  }
  EXPECT_EQ(TWTileLoader::tileList(), nullptr);
}

// Where the text comes from: shipped resources normally, the editor's working file in a
// test run whatever name is asked for.
TEST_F(TileLoading, ReadsResourcesOrTheEditorsWorkingFile) {
  const auto root =
      std::filesystem::temp_directory_path() /
      ("level-res-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(root / "JSON/LevelData");
  // The stream is a temporary and closes at the end of this statement, so the whole text is on
  // disk before Load reads it. The name has to be the one asked for below plus ".json", under
  // JSON/LevelData.
  std::ofstream(root / "JSON/LevelData/Fixture_tiles.json") << TilesDocument(Tile("Shipped"));
  // Must come before the first Load, which looks for its resource under this root.
  engine::Resources::SetRoot(root.string());

  EXPECT_TRUE(TWTileLoader::Load("Fixture_tiles"));
  EXPECT_TRUE(tiles->dict.contains("Shipped"));
  // EXPECT_THROW would only check the type; the catch block also looks at the message, which has
  // to name the path that was not found.
  try {
    TWTileLoader::Load("Missing_tiles");
    // Reached only if Load returned, and without it a load that wrongly succeeded would go
    // unnoticed.
    ADD_FAILURE() << "a missing resource loaded";
  } catch (const LevelDataError& failure) {
    EXPECT_NE(std::string(failure.what()).find("JSON/LevelData/Missing_tiles"), std::string::npos);
  }

  // From here on the shipped text no longer counts: the same name that loaded above throws until
  // the working file exists.
  DazIvoz::RETestFlags::IsInTestingMode = true;
  // The working file was never written.
  EXPECT_THROW(TWTileLoader::Load("Fixture_tiles"), LevelDataError);
  EXPECT_EQ(console.Count(engine::LogType::Error), 0);
  TWFile::WriteAllText("tempeditorfile_tiles.json", TilesDocument(Tile("Edited")));
  // The name asked for is still "Fixture_tiles", yet the tile that arrives is the edited one. The
  // load succeeds on the same loader because "Edited" is not the name of a tile already there.
  EXPECT_TRUE(TWTileLoader::Load("Fixture_tiles"));
  EXPECT_TRUE(tiles->dict.contains("Edited"));
  std::filesystem::remove_all(root);
}

}  // namespace

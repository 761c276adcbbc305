// Damaged level documents: whatever a transfer or an editor slip does to the text, the
// loaders return, and the game is left in the state the failure rules promise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/run/track/leveldata/LevelFixture.h"
#include "tests/support/ScopedComponent.h"

namespace {

using namespace level_fixture;

// Builds a six-tile document that covers obstacles, powerups, coin arcs, coin locations and
// several tile types, so damage can land in each kind of field. FixtureSegments refers to these
// tile names, so a tile renamed here must be renamed there too.
std::string FixtureTiles() {
  const std::string obstacles = R"("Obstacles":[)" + Obstacle(R"(,"animation":"HIT_JUMP")") + "," +
                                Obstacle(R"(,"type":"TAXI","wrapMode":"PingPong","speed":"2.5")") +
                                "]";
  const std::string powerups =
      R"("Powerups":[)" + Powerup() + "," + Powerup(R"(,"type":"Random")") + "]";
  const std::string arcs = R"("CoinCurveData":[)" + CoinArc() + "," +
                           CoinArc(R"(,"JumpType":"RAMP","MinCoins":"4")") + "]";
  const std::string coins = R"("CoinLocations":["0.00,0.50,-5.00","1.50,0.50,0.00"])";
  return TilesDocument(Tile("Straight_01", obstacles + "," + coins) + "," +
                       Tile("Straight_02", powerups + "," + arcs) + "," +
                       Tile("Hill", R"("Type":"Hill_Down",)" + coins) + "," + Tile("Ramp_Start") +
                       "," + Tile("Ramp", R"("Type":"Mega_Ramp")") + "," +
                       Tile("Tut", R"("Type":"TutorialEnd",)" + arcs));
}

// Covers the location lists unevenly on purpose of variety: list entries include an empty tile
// name, and the "Dev" segment names a tile, "Nope", that FixtureTiles does not define. The
// undamaged text must still load, because the segment test asserts that before it damages
// anything.
std::string FixtureSegments() {
  return SegmentsDocument(
      Segment("City A", "City", R"("Straight_01","Straight_02")") + "," +
      Segment("Any", "Anywhere", R"("Straight_02","","Straight_01")",
              R"(,"MinSpawnDistance":"0.5","MaxSpawnDistance":"0.7")") +
      "," + Segment("Glide", "GliderStart", R"("Hill","Ramp_Start","Ramp")") + "," +
      Segment("Trans", "TransitionGeneric", R"("Straight_01")", R"(,"TimeUntilNextAllowed":"5")") +
      "," + Segment("Tutorial", "11", R"("Tut")") + "," +
      Segment("Dev", "Park", R"("Nope")", R"(,"EditorDev":"True")"));
}

// One deterministic damage to a document, chosen by the random source.
class Mutator {
 public:
  // A fixed seed repeats the same run of damages, so a failing mutation number can be reproduced.
  // This holds within one standard library, since the results of uniform_int_distribution differ
  // between implementations.
  explicit Mutator(std::uint32_t seed) : random_(seed) {}

  // Count must stay last: Apply uses it as the bound when it draws a kind. Failure messages print
  // a kind as its number, from 0 for Truncate to 6 for DropSlice.
  enum Kind { Truncate, FlipByte, SwapType, HugeNumber, DeepNesting, CopySlice, DropSlice, Count };

  std::string Apply(const std::string& text, Kind& kind) {
    kind = static_cast<Kind>(Pick(Count));
    std::string out = text;
    switch (kind) {
      case Truncate:
        // Pick stays below its bound, so at least one byte is lost from the end. The tests rely on
        // this when they expect each truncated document to be refused.
        out.resize(Pick(text.size()));
        break;
      case FlipByte:
        // Flips one bit in one to three places. Two flips can hit the same bit and cancel out, so
        // this kind may hand back the original text.
        for (std::size_t n = 1 + Pick(3); n > 0; --n) {
          out[Pick(out.size())] ^= static_cast<char>(1u << Pick(8));
        }
        break;
      case SwapType:
        // Mostly values of another JSON type than the field expects, together with strings and
        // numbers that some fields may still accept.
        ReplaceValue(out, {"[]", "{}", "[\"1,2,3\"]", "7", "-0.5", "true", "null", "\"\"",
                           "{\"Name\":\"x\"}", "\"True\"", "\"12\""});
        break;
      case HugeNumber:
        // Chosen around numeric limits: 1e39 fits a double but not a float, 1e400 fits neither,
        // 1e-400 underflows, and 2147483648 is one more than a 32-bit int can hold.
        ReplaceValue(out, {"1e39", "\"1e39\"", "-1e400", "\"99999999999999999999\"", "\"1e-400\"",
                           "\"3.4e38,1e38,1\"", "\"2147483648\"", "1e308"});
        break;
      case DeepNesting: {
        // Both depths exceed the reader's limit of 32 levels, one narrowly and one by far, so a
        // parser that recursed without a limit would be put under strain as well.
        const std::size_t depth = Pick(2) == 0 ? 40 : 3000;
        ReplaceValue(out, {std::string(depth, '[') + std::string(depth, ']')});
        break;
      }
      case CopySlice: {
        const std::size_t from = Pick(out.size());
        // The slice stays inside the text: with 100 bytes and a start of 90, the length is 0 to 9.
        // substr makes its own copy before the insertion moves anything.
        const std::size_t length = Pick(out.size() - from);
        out.insert(Pick(out.size()), out.substr(from, length));
        break;
      }
      case DropSlice: {
        const std::size_t from = Pick(out.size());
        // Removes 0 to 63 bytes; erase stops at the end of the text when fewer remain.
        out.erase(from, Pick(64));
        break;
      }
      case Count:
        break;
    }
    return out;
  }

 private:
  std::size_t Pick(std::size_t bound) {
    // A bound of zero gives 0, because bound - 1 would otherwise wrap round to the largest size_t.
    return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
  }

  // Replaces the value after a randomly chosen key with one of the given texts.
  void ReplaceValue(std::string& text, const std::vector<std::string>& values) {
    // Collects the position just after each quote and colon pair. In "a":1 the pair is found at
    // index 2, so the value starts at index 4. The search is purely textual and needs no parse.
    std::vector<std::size_t> starts;
    for (std::size_t at = text.find("\":"); at != std::string::npos;
         at = text.find("\":", at + 2)) {
      starts.push_back(at + 2);
    }
    if (starts.empty()) {
      return;
    }
    const std::size_t start = starts[Pick(starts.size())];
    std::size_t end = start;
    if (end < text.size() && text[end] == '"') {
      // end becomes the position after the closing quote, so both quotes are replaced with the
      // string. A string that is never closed is replaced up to the end of the text.
      end = text.find('"', end + 1);
      end = end == std::string::npos ? text.size() : end + 1;
    } else if (end < text.size() && (text[end] == '[' || text[end] == '{')) {
      // Both bracket kinds share one counter. For [{"x":1}] the depth goes 1, 2, 1, 0, and end
      // then steps past the last bracket so the whole container is replaced.
      int depth = 0;
      for (; end < text.size(); ++end) {
        depth += (text[end] == '[' || text[end] == '{') ? 1 : 0;
        depth -= (text[end] == ']' || text[end] == '}') ? 1 : 0;
        if (depth == 0) {
          ++end;
          break;
        }
      }
    } else {
      // A bare number or literal runs up to the next comma or closing bracket, which is kept.
      while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']') {
        ++end;
      }
    }
    text.replace(start, end - start, values[Pick(values.size())]);
  }

  // Carries its state from one Apply to the next, so an added or removed Pick changes all the
  // damages that follow it in a run.
  std::mt19937 random_;
};

bool Finite(const engine::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// What every loaded tile must satisfy, however its document was damaged.
void ExpectSoundTiles(const TWTileLoader::TileDictionary& dict, const std::string& context) {
  // Also called after a failed load, to check the tiles that were stored before the failure. A
  // failing ASSERT leaves only this function; the calling test continues.
  for (const auto& [name, tile] : dict) {
    ASSERT_NE(tile, nullptr) << context;
    EXPECT_EQ(tile->Name, name) << context;
    EXPECT_TRUE(IsDefined(tile->Type)) << context;
    for (const auto& coin : tile->CoinLocations) {
      EXPECT_TRUE(Finite(coin)) << context;
    }
    for (const auto& arc : tile->CoinCurves) {
      // Bounds the two ends separately; it does not check that MinCoins is at most MaxCoins.
      EXPECT_TRUE(arc.MinCoins >= 0 && arc.MaxCoins <= TWCoinCurveDefinition::kMaxCoinsPerArc)
          << context;
      EXPECT_TRUE(IsDefined(arc.JumpType) && Finite(arc.Position)) << context;
    }
    for (const auto& slot : tile->Powerups) {
      EXPECT_TRUE(IsDefined(slot.Type) && std::isfinite(slot.Chance) && Finite(slot.Position))
          << context;
    }
    for (const auto& obstacle : tile->Obstacles) {
      for (const auto& node : obstacle.PositionNodes) {
        EXPECT_TRUE(Finite(node)) << context;
      }
      EXPECT_TRUE(IsDefined(obstacle.NodeWrapMode)) << context;
      EXPECT_TRUE(std::isfinite(obstacle.MovementSpeed) && std::isfinite(obstacle.RotationSpeed) &&
                  std::isfinite(obstacle.MovementActivationDistance) &&
                  std::isfinite(obstacle.RotationActivationDistance))
          << context;
      EXPECT_TRUE(IsDefined(obstacle.Type) && IsDefined(obstacle.animationToPlay) &&
                  IsDefined(obstacle.hitSoundToPlay) && IsDefined(obstacle.idleSoundToPlay))
          << context;
    }
  }
}

// The tile elements of a document, counted as the loader counts them; nullopt when no
// tile can be read from it at all.
std::optional<std::size_t> TileElements(std::string text) {
  // A bare number beyond double's range is text to the level reader, as any scalar;
  // this reader would refuse the document, so it sees a small number in its place.
  for (auto at = text.find("1e400"); at != std::string::npos; at = text.find("1e400", at)) {
    // text is a by-value copy, so the document given to the loader keeps its 1e400. The sign is
    // left alone: -1e400 becomes -1.
    text.replace(at, 5, "1");
  }
  // The false argument turns off exceptions, so malformed text comes back as a discarded value.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    return std::nullopt;
  }
  // A missing or empty-string "Tiles" counts as zero tiles, which may load, unlike nullopt, which
  // must fail. The contains test has to come first because indexing a const object needs an
  // existing key.
  if (!doc.contains("Tiles") || doc["Tiles"] == "") {
    return std::size_t{0};
  }
  if (!doc["Tiles"].is_array()) {
    return std::nullopt;
  }
  std::size_t count = 0;
  for (const auto& element : doc["Tiles"]) {
    // Empty-string elements are skipped, so ["", {...}] counts as one.
    count += element == "" ? 0 : 1;
  }
  return count;
}

// Every location list the segment loader fills, as they stand now.
std::vector<KDSegmentManager::SegmentList> LocationLists() {
  // The result holds its own copies of the lists, so a snapshot taken before a load can be
  // compared with one taken after it.
  return {KDSegmentManager::CitySegments,
          KDSegmentManager::ParkSegments,
          KDSegmentManager::GliderSegments,
          KDSegmentManager::GliderSegments2,
          KDSegmentManager::BoostSegments,
          KDSegmentManager::FromCityTransitionSegments,
          KDSegmentManager::FromParkTransitionSegments,
          KDSegmentManager::MegaRampSegments,
          KDSegmentManager::TutorialSegments};
}

std::string Context(int mutation, Mutator::Kind kind) {
  return "mutation " + std::to_string(mutation) + " kind " + std::to_string(kind);
}

constexpr int kMutations = 400;

class LevelMutation : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
};

TEST_F(LevelMutation, DamagedTilesLoadOnlyWhatPrecedesTheDamage) {
  const std::string original = FixtureTiles();
  {
    // The inner scope ends this loader before the loop creates its own.
    engine::testing::ScopedComponent<TWTileLoader> loader;
    ASSERT_TRUE(Accepts(*loader, original));
    ASSERT_EQ(loader->dict.size(), 6u);
  }
  engine::ConsoleCapture console;
  Mutator mutator(20240611u);
  int loads = 0;
  for (int i = 0; i < kMutations; ++i) {
    Mutator::Kind kind{};
    const std::string damaged = mutator.Apply(original, kind);
    const std::string context = Context(i, kind);
    // A new loader for each damage keeps tiles from an earlier pass out of the counts below.
    engine::testing::ScopedComponent<TWTileLoader> loader;
    const bool loaded = Accepts(*loader, damaged);
    loads += loaded ? 1 : 0;
    ExpectSoundTiles(loader->dict, context);
    const auto elements = TileElements(damaged);
    if (kind == Mutator::Truncate || !elements) {
      EXPECT_FALSE(loaded) << context;
      EXPECT_TRUE(loader->dict.empty()) << context;  // nothing is read from a broken document
    } else if (loaded) {
      // dict is keyed by name, so equal counts also mean that no two elements of a loaded document
      // shared a name.
      EXPECT_EQ(loader->dict.size(), *elements) << context;
    } else {
      // If the fourth of six elements fails, three tiles remain and 3 < 6 holds. Only the upper
      // limit is checked, not the exact number.
      EXPECT_LT(loader->dict.size(), *elements) << context;  // the failing tile and later ones
    }
  }
  // The damage must exercise both outcomes to mean anything.
  EXPECT_GT(loads, kMutations / 10);
  // With 400 mutations, between 41 and 359 must load. A change to the fixtures, the seed or the
  // kinds can move this number.
  EXPECT_LT(loads, kMutations * 9 / 10);
}

TEST_F(LevelMutation, DamagedSegmentsPublishAllOrNothing) {
  engine::ConsoleCapture console;
  // Tiles are loaded before segments, and this loader lives for the whole test, because the
  // segments refer to its tiles and records below holds raw pointers to them.
  engine::testing::ScopedComponent<TWTileLoader> tiles("Tiles");
  engine::testing::ScopedComponent<TWSegmentLoader> segments("Segments");
  ASSERT_TRUE(Accepts(*tiles, FixtureTiles()));
  const std::string original = FixtureSegments();
  ASSERT_TRUE(Accepts(*segments, original));
  ASSERT_EQ(KDSegmentManager::CitySegments.size(), 2u);

  std::set<const TWTile*> records;
  for (const auto& [name, tile] : tiles->dict) {
    records.insert(tile.get());
  }
  Mutator mutator(7u);
  int loads = 0;
  for (int i = 0; i < kMutations; ++i) {
    Mutator::Kind kind{};
    const std::string damaged = mutator.Apply(original, kind);
    const std::string context = Context(i, kind);
    // Set to true before each load so that the outcome shows: a successful load must clear it and
    // a refused one must leave it alone.
    KDSegmentManager::HasSortedLists = true;
    const auto before = LocationLists();
    const bool loaded = Accepts(*segments, damaged);
    loads += loaded ? 1 : 0;
    const auto after = LocationLists();
    if (!loaded) {
      EXPECT_EQ(after, before) << context;
      EXPECT_TRUE(KDSegmentManager::HasSortedLists) << context;
      // No reload is needed here, since the lists were just compared with their state before the
      // load.
      continue;
    }
    EXPECT_NE(kind, Mutator::Truncate) << context;
    EXPECT_FALSE(KDSegmentManager::HasSortedLists) << context;
    for (const auto& list : after) {
      for (const auto& segment : list) {
        EXPECT_LE(segment->Definitions.size(), TWSegmentLoader::kMaxTilesPerSegment) << context;
        EXPECT_TRUE(std::isfinite(segment->MinSpawnDistance) &&
                    std::isfinite(segment->MaxSpawnDistance) &&
                    std::isfinite(segment->TimeUntilNextAllowed))
            << context;
        for (const auto& tile : segment->Definitions) {
          // Compares addresses, not contents, so an equal copy of a tile would fail.
          EXPECT_TRUE(records.contains(tile.get())) << context;  // shared, never copied
        }
      }
    }
    // Put the good level back so the next damage starts from it.
    ASSERT_TRUE(Accepts(*segments, original));
  }
  EXPECT_GT(loads, kMutations / 10);
  EXPECT_LT(loads, kMutations * 9 / 10);
}

}  // namespace

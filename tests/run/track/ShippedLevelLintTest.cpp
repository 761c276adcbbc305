// Lints the level the game ships with, so that an edit cannot quietly give the run a
// tile it cannot build, a stretch of road it cannot get through, or a tutorial that
// stalls. The level comes from tools/level/build_level.py.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "platform/assets/Resources.h"
#include "tests/run/track/LevelLintDocuments.h"
#include "tests/run/track/LevelLintRoutes.h"

namespace {

using namespace levellint;

// Reads the shipped tiles and segments once and holds them to the rules that the run and the level
// editor depend on. The tests go from the documents' form and names, through speed coverage, cell
// types and positions, to whether a car gets through each segment and the tutorial. TilesOf turns
// a segment's tile names into records, which Occupancy, FindBlockage and WalkTutorial take as
// pointers. The last tests feed small made-up levels to the same reader and route checks, so that
// a clean result on the shipped level means something.
const LevelDocuments& Shipped() {
  static const LevelDocuments level = [] {
    auto tiles = engine::Resources::LoadText("JSON/LevelData/ServerData_tiles");
    auto segments = engine::Resources::LoadText("JSON/LevelData/ServerData_segments");
    // A missing document is read as empty text, so the tests still run and report; the error added
    // below then names the cause.
    LevelDocuments read = ReadLevel(tiles.value_or(""), segments.value_or(""));
    if (!tiles || !segments) {
      read.loadErrors.push_back("the shipped level documents are missing");
    }
    return read;
  }();
  return level;
}

// Names that resolve to no tile are dropped, so the result can be shorter than segment.tiles and
// its indices need not match; the name test reports such names. The pointers lead into the static
// level and stay valid until the program ends.
std::vector<const TileRecord*> TilesOf(const SegmentRecord& segment) {
  std::vector<const TileRecord*> tiles;
  for (const auto& name : segment.tiles) {
    if (const TileRecord* tile = Shipped().FindTile(name)) {
      tiles.push_back(tile);
    }
  }
  return tiles;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is
// never scanned.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}
// The length is compared first because the subtraction is unsigned and would wrap round for a text
// shorter than its suffix.
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Only lane centres count: 1.5 passes and 1.4 does not. The small tolerance absorbs rounding in
// the number, not sloppy placing.
bool OnLane(double x) {
  return std::any_of(std::begin(kLanes), std::end(kLanes),
                     [x](double lane) { return std::fabs(x - lane) < 0.001; });
}
// Takes z as tiles store it, measured from the cell's centre, so -19.995 to 19.995 inclusive.
// Spans count from the tile's start instead and need kCellHalf added before the two are compared.
bool InCell(double z) {
  return z >= -kCellHalf && z <= kCellHalf;
}
int NearestLane(double x) {
  return x < -0.75 ? 0 : (x > 0.75 ? 2 : 1);
}

// The eight moves the tutorial teaches, each by a tile "Tutorial Slow " + move.
const std::vector<std::string> kTaughtMoves = {"Swipe Left", "Swipe Left 2", "Swipe Right",
                                               "Jumping",    "Jumping 2",    "Sliding",
                                               "Sliding 2",  "DoubleTap"};

// ---------------------------------------------------------------------------
// The documents themselves

TEST(ShippedLevelLint, LoadsWithoutErrorsInTheEditorsForm) {
  const auto& level = Shipped();
  for (const auto& e : level.loadErrors)
    ADD_FAILURE() << e;
  for (const auto& e : level.formErrors)
    ADD_FAILURE() << e;
  // Nearly every check in these tests is a loop over tiles or segments and would pass on an empty
  // level, so a floor on both counts catches a level that was cut short.
  EXPECT_GE(level.tiles.size(), 60u);
  EXPECT_GE(level.segments.size(), 30u);
}

TEST(ShippedLevelLint, NamesAreSafeUniqueAndResolve) {
  const auto& level = Shipped();
  auto safe = [](const std::string& name) {
    // The cast matters where char is signed: a byte above 127, as in UTF-8 text, would be negative
    // and be taken for a control character.
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
      return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 32;
    });
  };
  // Gathers each tile name a segment mentions, so the names can be checked both ways: no segment
  // may name a tile that does not exist, and no tile may be left out of every segment. Repeated
  // tile names need no check here, since ReadLevel already reports them as load errors.
  std::set<std::string> used;
  std::set<std::string> segmentNames;
  for (const auto& tile : level.tiles) {
    EXPECT_TRUE(safe(tile.name)) << "tile name \"" << tile.name << "\"";
  }
  for (const auto& segment : level.segments) {
    EXPECT_TRUE(safe(segment.name)) << "segment name \"" << segment.name << "\"";
    EXPECT_TRUE(segmentNames.insert(segment.name).second)
        << "segment \"" << segment.name << "\" twice";
    EXPECT_FALSE(segment.tiles.empty()) << "segment \"" << segment.name << "\" has no tiles";
    for (const auto& name : segment.tiles) {
      EXPECT_NE(level.FindTile(name), nullptr)
          << "segment \"" << segment.name << "\" names no tile \"" << name << "\"";
      used.insert(name);
    }
  }
  for (const auto& tile : level.tiles) {
    EXPECT_TRUE(used.count(tile.name)) << "no segment uses tile \"" << tile.name << "\"";
  }
}

TEST(ShippedLevelLint, SegmentsAreLiveAndTheirSpeedRangesMakeSense) {
  for (const auto& segment : Shipped().segments) {
    SCOPED_TRACE(segment.name);
    EXPECT_FALSE(segment.editorDev) << "an editor-only segment is dropped by the game";
    EXPECT_FALSE(segment.shouldTest);
    EXPECT_GE(segment.minSpeed, 0.0);
    // 0.8 is the highest spawn speed among the buckets, so a segment with a larger minimum would
    // fit none of them and never be drawn.
    EXPECT_LE(segment.minSpeed, 0.8);
    // A maximum of 0 means no upper limit, which is why it may lie below the minimum.
    EXPECT_TRUE(segment.maxSpeed == 0.0 || segment.maxSpeed >= segment.minSpeed);
    EXPECT_GE(segment.lockSeconds, 0.0);
  }
}

// ---------------------------------------------------------------------------
// Coverage: every kind turns up, and every list the run draws from has a segment at
// every speed.

TEST(ShippedLevelLint, UsesEveryObstaclePowerUpAndArcKind) {
  std::set<std::string> obstacles, powerups, arcs;
  for (const auto& tile : Shipped().tiles) {
    for (const auto& o : tile.obstacles)
      obstacles.insert(o.kind);
    for (const auto& p : tile.powerups)
      powerups.insert(p.kind);
    for (const auto& a : tile.arcs)
      arcs.insert(a.jumpType);
  }
  // Pairs each catalogue of known kinds with the kinds the level was seen to use; a kind added to
  // a catalogue fails here until some tile uses it.
  const std::vector<std::pair<const std::vector<std::string>*, const std::set<std::string>*>>
      kinds = {{&kObstacleTypes, &obstacles}, {&kPowerUpTypes, &powerups}, {&kJumpTypes, &arcs}};
  for (const auto& [members, seen] : kinds) {
    for (const auto& member : *members) {
      EXPECT_TRUE(seen->count(member)) << member << " is used nowhere";
    }
  }
}

TEST(ShippedLevelLint, EveryListTheRunDrawsFromCoversEverySpeedBucket) {
  // Upper spawn speed of each bucket, as the segment manager sorts them.
  const std::array<float, 8> spawnSpeeds = {0.45f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f, 0.75f, 0.8f};
  // The lists the loader files each location into.
  const std::map<std::string, std::vector<std::string>> filedInto = {
      {"Anywhere", {"City", "Park"}},
      {"City", {"City"}},
      {"Park", {"Park"}},
      {"Glider", {"Glider"}},
      {"Glider2", {"Glider2"}},
      {"Boost", {"Boost"}},
      {"GliderOrBoost", {"Glider", "Boost"}},
      {"TransitionFromCity", {"FromCity"}},
      {"TransitionFromPark", {"FromPark"}},
      {"TransitionGeneric", {"FromCity", "FromPark"}},
      {"GliderStart", {"MegaRamp"}},
      {"Tutorial", {"Tutorial"}}};
  // A glide starts only when the from-park list has a segment for the speed, so it too
  // must cover every bucket, though the park itself never comes.
  const struct {
    // The key into filedInto's lists, not a location: a segment filed as Anywhere counts for both
    // City and Park.
    const char* list;
    // How many buckets must be filled, counting from the slowest, so 1 asks only for a segment at
    // 0.45.
    int buckets;
  } required[] = {{"City", 8},   {"FromPark", 8}, {"FromCity", 8}, {"MegaRamp", 8},
                  {"Glider", 8}, {"Glider2", 8},  {"Boost", 8},    {"Tutorial", 1}};

  // A list met for the first time starts with eight zeros. The check below relies on this too: a
  // required list with no segment at all reads as zeros and is reported.
  std::map<std::string, std::array<int, 8>> count, unlocked;
  for (const auto& segment : Shipped().segments) {
    // at() throws for a location the table lacks, so a new location stops the test until it is
    // given its lists.
    for (const auto& list : filedInto.at(segment.location)) {
      for (size_t b = 0; b < 8; ++b) {
        // The comparison is made in float, like the buckets. As a double, 0.45 is slightly more
        // than 0.45f, so a segment starting at 0.45 would miss its own first bucket.
        const float lo = static_cast<float>(segment.minSpeed);
        const float hi = static_cast<float>(segment.maxSpeed);
        // Both ends are inclusive: a range of 0.5 to 0.6 counts for the buckets at 0.5, 0.55 and
        // 0.6, while 0.5 to 0 counts for 0.5 and everything faster.
        if (lo <= spawnSpeeds[b] && (hi == 0.0f || hi >= spawnSpeeds[b])) {
          ++count[list][b];
          unlocked[list][b] += segment.lockSeconds <= 0 ? 1 : 0;
        }
      }
    }
  }
  for (const auto& r : required) {
    for (int b = 0; b < r.buckets; ++b) {
      EXPECT_GT(count[r.list][static_cast<size_t>(b)], 0)
          << r.list << " has no segment for speed bucket " << b;
    }
  }
  // A bucket whose segments are all locked leaves the chooser nothing to draw.
  for (const auto& [list, buckets] : count) {
    for (size_t b = 0; b < 8; ++b) {
      // Buckets with no segment are passed over, because lists outside the required table, such as
      // Park, may have gaps; but a bucket that has segments must have one without a lock.
      if (buckets[b] > 0) {
        EXPECT_GT(unlocked[list][b], 0) << list << " bucket " << b << " is all locked segments";
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Cell types: what the run can build, and where each kind may stand.

TEST(ShippedLevelLint, CellTypesStandWhereTheRunCanBuildThem) {
  // No model exists for these, and a fully broken bridge drops a driving car in the water.
  const std::set<std::string> forbidden = {"Half_Pipe", "Half_Pipe_End", "AreaTransition",
                                           "StartTile", "Broken_Bridge"};
  // Their models exist only in the city; the tutorial builds nothing for them.
  const std::set<std::string> cityOnly = {"Hill_Down",         "Mega_Ramp",       "Mega_Ramp_Start",
                                          "City_Bridge_Start", "City_Bridge_End", "Underpass_Start",
                                          "Underpass_Tile"};
  // Building these throws away the cells laid after them, so they end their segment.
  const std::set<std::string> rebuildsAhead = {"Tunnel_Start", "Park_Gate", "Park_Underpass_End",
                                               "TutorialEnd", "Mega_Ramp"};
  // The cell types that may appear only in a glide start. Mega_Ramp is also in the two sets above,
  // so it has to satisfy all three rules.
  const std::set<std::string> glidePieces = {"Hill_Down", "Mega_Ramp_Start", "Mega_Ramp"};

  for (const auto& tile : Shipped().tiles) {
    EXPECT_FALSE(forbidden.count(tile.type)) << "tile \"" << tile.name << "\" is " << tile.type;
  }
  for (const auto& segment : Shipped().segments) {
    SCOPED_TRACE("segment \"" + segment.name + "\"");
    const auto tiles = TilesOf(segment);
    const bool tutorial = segment.location == "Tutorial";
    const bool glideStart = segment.location == "GliderStart";
    for (size_t i = 0; i < tiles.size(); ++i) {
      const std::string& type = tiles[i]->type;
      // Written as i + 1 rather than size() - 1, so nothing is subtracted from an unsigned size.
      const bool last = i + 1 == tiles.size();
      if (rebuildsAhead.count(type)) {
        EXPECT_TRUE(last) << type << " tile \"" << tiles[i]->name << "\" is not the last";
      }
      if (tutorial) {
        EXPECT_TRUE(type == "Run" || (type == "TutorialEnd" && last))
            << type << " tile \"" << tiles[i]->name << "\" in the tutorial";
        EXPECT_FALSE(cityOnly.count(type));
      } else {
        EXPECT_NE(type, "TutorialEnd") << "only the tutorial ends on a TutorialEnd tile";
      }
      if (!glideStart) {
        EXPECT_FALSE(glidePieces.count(type)) << type << " outside a glide start";
      }
    }
    if (tutorial) {
      // Must be an ASSERT, since back() on an empty vector is undefined. It ends the whole test,
      // so the segments after this one go unchecked until it passes.
      ASSERT_FALSE(tiles.empty());
      EXPECT_EQ(tiles.back()->type, "TutorialEnd");
    }
    if (glideStart) {
      // Straight road, at least one hill, the run-up, then the ramp.
      std::string shape;
      // One letter per tile turns the order of cell types into text that string searches can
      // check; a type with no place in a glide start becomes '?', which no accepted shape
      // contains.
      for (const auto* t : tiles) {
        shape += t->type == "Run"               ? 'r'
                 : t->type == "Hill_Down"       ? 'h'
                 : t->type == "Mega_Ramp_Start" ? 's'
                 : t->type == "Mega_Ramp"       ? 'm'
                                                : '?';
      }
      // For "rrhhsm" the first h is at 2, the first letter that is not r is also at 2, and the
      // first letter after the hills is at 4, which is size 6 minus 2, so it passes. "rhrsm" fails
      // because its hills end at 2 and not at 3. Leading road is optional: "hsm" passes. The order
      // of the conditions matters, as the size is checked before 2 is taken from it.
      const auto hills = shape.find('h');
      EXPECT_TRUE(hills != std::string::npos && shape.find_first_not_of('r') == hills &&
                  shape.size() >= 3 && shape.compare(shape.size() - 2, 2, "sm") == 0 &&
                  shape.find_first_not_of('h', hills) == shape.size() - 2)
          << "cell types " << shape << " (r road, h hill, s run-up, m mega ramp)";
    }
  }
}

TEST(ShippedLevelLint, SlopesAndTheMegaRampAreBare) {
  for (const auto& tile : Shipped().tiles) {
    // These are the same three types as glidePieces above; the two lists are kept apart, so a
    // change to one has to be carried to the other.
    if (tile.type == "Hill_Down" || tile.type == "Mega_Ramp_Start" || tile.type == "Mega_Ramp") {
      EXPECT_TRUE(tile.obstacles.empty() && tile.coins.empty() && tile.arcs.empty() &&
                  tile.powerups.empty())
          << "\"" << tile.name << "\": the slope is not flat road";
    }
  }
}

// ---------------------------------------------------------------------------
// Positions: on the road, in a lane, within the cell, where the car can reach.

TEST(ShippedLevelLint, ObstaclesStandInLanesOnTheRoad) {
  for (const auto& tile : Shipped().tiles) {
    for (const auto& o : tile.obstacles) {
      SCOPED_TRACE(o.kind + " of \"" + tile.name + "\"");
      EXPECT_NE(ShapeOf(o.kind), nullptr) << "no footprint is known for it";
      // The code below indexes both nodes, so a wrong count has to stop the test here rather than
      // be noted and passed over.
      ASSERT_EQ(o.nodes.size(), 2u) << "the editor writes a start and an end node";
      EXPECT_EQ(o.rotations.size(), 2u);
      EXPECT_EQ(o.wrapMode, "Once");
      for (const auto& n : o.nodes) {
        EXPECT_TRUE(OnLane(n.x) && n.y == 0.0 && InCell(n.z))
            << "node " << n.x << "," << n.y << "," << n.z;
      }
      // A standing obstacle is written with two equal nodes, and its speed and activation distance
      // are then left unchecked. Height is not compared because each node has just been required
      // to be at 0.
      const bool moves = o.nodes[0].x != o.nodes[1].x || o.nodes[0].z != o.nodes[1].z;
      if (moves) {
        EXPECT_GT(o.speed, 0.0) << "a moving obstacle that never moves";
        EXPECT_GT(o.activation, 0.0) << "a moving obstacle that never starts";
      }
      for (const auto& c : o.coins) {
        EXPECT_TRUE(std::fabs(c.x) <= 0.75 && c.y >= 0.3 && c.y <= 4.0)
            << "a coin carried at " << c.x << "," << c.y << "," << c.z;
      }
    }
  }
}

TEST(ShippedLevelLint, CoinsAndPickUpsLieWithinReach) {
  for (const auto& tile : Shipped().tiles) {
    SCOPED_TRACE("tile \"" + tile.name + "\"");
    // No padding, so the spans are the obstacles' own sizes. With a single tile they start at 0 on
    // the tile's near edge, which is why kCellHalf is added to each z below: a coin at z 0 lies at
    // 19.995.
    const auto spans = Occupancy({&tile}, 0.0);
    auto insideBlock = [&](const Vec3& p) {
      return std::any_of(spans.begin(), spans.end(), [&](const LaneSpan& s) {
        // The span of a moving obstacle covers its whole path, so a coin anywhere along the way of
        // a bus is refused, not just one where it starts.
        return s.footprint == Footprint::Block && s.lane == NearestLane(p.x) &&
               p.z + kCellHalf >= s.from && p.z + kCellHalf <= s.to;
      });
    };
    // Above road height only where the car is in the air: over something it jumps or rides.
    auto lifted = [&](const Vec3& p) {
      return std::any_of(spans.begin(), spans.end(), [&](const LaneSpan& s) {
        // The margin of 10 allows for the rise and fall around the obstacle: one that takes up 18
        // to 22 lifts coins from 8 to 32 in its lane.
        return (s.footprint == Footprint::Jump || s.footprint == Footprint::Ride) &&
               s.lane == NearestLane(p.x) && p.z + kCellHalf >= s.from - 10 &&
               p.z + kCellHalf <= s.to + 10;
      });
    };
    for (const auto& c : tile.coins) {
      // Two bands: 0.3 to 0.9 is fine anywhere, and above that up to 2.0 only where something
      // lifts the car. A coin at 1.5 over open road fails, and so does one at 0.2 or 2.1 wherever
      // it lies.
      const bool height = (c.y >= 0.3 && c.y <= 0.9) || (c.y > 0.9 && c.y <= 2.0 && lifted(c));
      // Coins may lie between lanes, where a row leads across the road; pick-ups and arcs must
      // stand on a lane centre.
      EXPECT_TRUE(c.x >= -1.5 && c.x <= 1.5 && InCell(c.z) && height && !insideBlock(c))
          << "coin at " << c.x << "," << c.y << "," << c.z;
    }
    for (const auto& p : tile.powerups) {
      const Vec3& v = p.position;
      EXPECT_TRUE(OnLane(v.x) && v.y >= 0.3 && v.y <= 0.9 && InCell(v.z) && !insideBlock(v))
          << p.kind << " at " << v.x << "," << v.y << "," << v.z;
      EXPECT_TRUE(p.chance >= 0 && p.chance <= 100) << p.kind << " chance " << p.chance;
    }
    for (const auto& a : tile.arcs) {
      const Vec3& v = a.position;
      EXPECT_TRUE(OnLane(v.x) && v.y >= 0.3 && v.y <= 0.9 && InCell(v.z))
          << a.jumpType << " arc at " << v.x << "," << v.y << "," << v.z;
      // With fewer than two coins the arc's spacing divides by zero.
      EXPECT_TRUE(a.minCoins >= 2 && a.maxCoins >= a.minCoins)
          << a.jumpType << " arc of " << a.minCoins << " to " << a.maxCoins << " coins";
    }
  }
}

TEST(ShippedLevelLint, CoinLocationsAreWhatTheEditorDerivesFromTheCoinSets) {
  // The editor recomputes a tile's coins from its sets when it reopens the level, so
  // coins that disagree with their sets would change on the next save.
  auto same = [](const std::vector<Vec3>& coins, const std::vector<CoinSetParams>& sets) {
    // The positions of all sets are joined in set order and compared index by index, so the same
    // coins in a different order count as a mismatch.
    std::vector<Vec3> derived;
    for (const auto& s : sets) {
      for (const auto& p : CoinSetPositions(s))
        derived.push_back(p);
    }
    if (derived.size() != coins.size())
      return false;
    // The sizes are known to be equal here, so one index serves both lists. The tolerance leaves
    // room for rounding to two decimals, which shifts a number by at most 0.005: 1.496 stored as
    // 1.50 is 0.004 off and passes.
    for (size_t i = 0; i < coins.size(); ++i) {
      if (std::fabs(coins[i].x - derived[i].x) > 0.006 ||
          std::fabs(coins[i].y - derived[i].y) > 0.006 ||
          std::fabs(coins[i].z - derived[i].z) > 0.006) {
        return false;
      }
    }
    return true;
  };
  for (const auto& tile : Shipped().tiles) {
    EXPECT_TRUE(same(tile.coins, tile.coinSets)) << "tile \"" << tile.name << "\"";
    for (const auto& o : tile.obstacles) {
      EXPECT_TRUE(same(o.coins, o.coinSets)) << o.kind << " of \"" << tile.name << "\"";
    }
  }
}

// ---------------------------------------------------------------------------
// A way through: from whatever lane the car arrives in, every segment can be driven.

TEST(ShippedLevelLint, EverySegmentLeavesAWayThrough) {
  for (const auto& segment : Shipped().segments) {
    const auto blockage = FindBlockage(TilesOf(segment));
    // The text after << is evaluated only when the expectation fails, which is just when blockage
    // holds a value, so the dereference never meets an empty optional.
    EXPECT_FALSE(blockage.has_value()) << "segment \"" << segment.name << "\": " << *blockage;
  }
}

// ---------------------------------------------------------------------------
// The tutorial: named so the run slows and allows the right moves, and laid out so
// the one move it allows gets the car through.

TEST(ShippedLevelLint, TutorialTilesFollowTheNamingTheRunReads) {
  std::set<std::string> inTutorial;
  // Both this and inTutorial gather over all tutorial segments together, so the lessons may be
  // spread over several of them.
  bool freeMove = false;
  for (const auto& segment : Shipped().segments) {
    const bool tutorial = segment.location == "Tutorial";
    // Starts afresh for each segment, because a repeated name matters only within one run of
    // tiles; two tutorial segments may share a tile.
    std::set<std::string> seen;
    for (const auto& name : segment.tiles) {
      // The shorter prefix "Tut" is tested on purpose, which catches more names than "Tutorial"
      // would.
      if (StartsWith(name, "Tut")) {
        EXPECT_TRUE(tutorial) << "tutorial tile \"" << name << "\" in segment \"" << segment.name
                              << "\" would stop or restrict a player past the tutorial";
      }
      if (tutorial) {
        inTutorial.insert(name);
        // The run clears a tile's name once its lesson is done: a second cell of the
        // same tile would teach nothing and allow no move.
        EXPECT_TRUE(seen.insert(name).second) << "\"" << name << "\" twice in " << segment.name;
        freeMove = freeMove || EndsWith(name, "FreeMove");
      }
    }
  }
  for (const auto& move : kTaughtMoves) {
    EXPECT_TRUE(inTutorial.count("Tutorial Slow " + move)) << "nothing teaches " << move;
  }
  EXPECT_TRUE(freeMove) << "the tutorial never lets the player move freely";
  for (const auto& tile : Shipped().tiles) {
    // Looks at every tile of the level, not only those in tutorial segments. The name must match a
    // taught move exactly: "Tutorial Slow Jumping 2" passes and "Tutorial Slow Coins" does not.
    if (StartsWith(tile.name, "Tutorial Slow")) {
      // A slowed tile whose move is not taught holds the car still for good.
      const bool taught =
          std::any_of(kTaughtMoves.begin(), kTaughtMoves.end(),
                      [&](const std::string& m) { return tile.name == "Tutorial Slow " + m; });
      EXPECT_TRUE(taught) << "\"" << tile.name << "\"";
    }
  }
}

TEST(ShippedLevelLint, TutorialCanBeDrivenWithTheMovesItTeaches) {
  // Counted so that a level without a tutorial segment fails instead of passing with nothing
  // walked.
  int tutorials = 0;
  for (const auto& segment : Shipped().segments) {
    if (segment.location == "Tutorial") {
      ++tutorials;
      const auto failure = WalkTutorial(TilesOf(segment));
      EXPECT_FALSE(failure.has_value()) << "segment \"" << segment.name << "\": " << *failure;
    }
  }
  EXPECT_GT(tutorials, 0);
}

// ---------------------------------------------------------------------------
// The lint's own judgement, on small made-up levels: it must catch what it claims to.

ObstacleRecord At(const std::string& kind, double lane, double z, double toZ = NAN) {
  // The lane argument is the x position, such as -1.5, not a lane index. Without toZ both nodes
  // share one z and the obstacle stands still; NAN marks that case because every real number, 0
  // included, is a possible end point. Speed keeps its default, even for a moving obstacle.
  ObstacleRecord o;
  o.kind = kind;
  o.nodes = {{lane, 0, z}, {lane, 0, std::isnan(toZ) ? z : toZ}};
  o.rotations = {{}, {}};
  return o;
}

// The obstacles are taken by value and moved into the tile, so a case can build them in place.
TileRecord MadeUp(const std::string& name, std::vector<ObstacleRecord> obstacles,
                  const std::string& type = "Run") {
  TileRecord tile;
  tile.name = name;
  tile.type = type;
  tile.obstacles = std::move(obstacles);
  return tile;
}

// One made-up road and the verdict expected of FindBlockage; the text in what also becomes the
// test's name, so it must stay unique once spaces and signs are replaced.
struct RouteCase {
  const char* what;
  std::vector<TileRecord> tiles;
  bool passable;
};

class LintJudgesRoutes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(LintJudgesRoutes, AsACarWould) {
  std::vector<const TileRecord*> tiles;
  // Has to bind by reference: the pointers kept here must lead to the parameter's own tiles, and a
  // copy would be gone after each turn of the loop.
  for (const auto& t : GetParam().tiles)
    tiles.push_back(&t);
  const auto blockage = FindBlockage(tiles);
  // value_or is needed because this check can fail either way, also when a road meant to be shut
  // is found open and there is no reason to print.
  EXPECT_EQ(!blockage.has_value(), GetParam().passable) << blockage.value_or("passable");
}

// Each shut road breaks one rule of its own. The bus at z -14 stands 5.995 past the tile's start
// at -19.995; half the car's length leaves 4.995, less than the 5 a lane change needs even before
// the bus's own length is counted, so a car arriving in the centre cannot get out of the way. The
// oncoming bus shuts the right lane along its whole path from 18 to -8, and the bus at 16 reaches
// past the end of the tiles.
INSTANTIATE_TEST_SUITE_P(
    MadeUpTiles, LintJudgesRoutes,
    ::testing::Values(
        RouteCase{
            "staggered buses", {MadeUp("a", {At("BUS", -1.5, -5), At("BUS", 1.5, 12)})}, true},
        RouteCase{"fences to jump in every lane",
                  {MadeUp("a", {At("FENCE_JUMP", -1.5, 0), At("FENCE_JUMP", 0, 0),
                                At("FENCE_JUMP", 1.5, 0)})},
                  true},
        RouteCase{"three buses abreast",
                  {MadeUp("a", {At("BUS", -1.5, 4), At("BUS", 0, 4), At("BUS", 1.5, 4)})},
                  false},
        RouteCase{"a bus where the car comes in", {MadeUp("a", {At("BUS", 0, -14)})}, false},
        RouteCase{"free lane jumps across a shut one",
                  {MadeUp("a", {At("BENDY_BUS_2", 0, 0), At("BUS", -1.5, -6), At("BUS", 1.5, 6)})},
                  false},
        RouteCase{"an oncoming bus sweeps the only open lane",
                  {MadeUp("a", {At("BUS", -1.5, 10), At("BUS", 0, 10), At("BUS", 1.5, 18, -8)})},
                  false},
        RouteCase{"buses beside a broken bridge's gap",
                  {MadeUp("a", {}, "Run"),
                   MadeUp("b", {At("BUS", 0, 0), At("BUS", 1.5, 0)}, "Broken_Bridge_Left")},
                  false},
        RouteCase{"a jump straight into a slide",
                  {MadeUp("a", {At("FENCE_JUMP", 0, 0), At("FENCE_DUCK", 0, 3)})},
                  false},
        RouteCase{
            "a bus overhanging the last tile", {MadeUp("a", {At("BENDY_BUS", 1.5, 16)})}, false}),
    [](const ::testing::TestParamInfo<RouteCase>& param) {
      // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "three
      // buses abreast" becomes three_buses_abreast.
      std::string name = param.param.what;
      std::replace_if(
          name.begin(), name.end(),
          [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name;
    });

TEST(LintJudgesTutorials, CatchesLessonsThatCannotBeDone) {
  // The cases fix what WalkTutorial assumes. The car starts in the centre lane, so one swipe left
  // is possible and a second leaves the road. A lesson needs its object: something to slide under,
  // or a rail for Jumping 2. After a FreeMove tile the car's lane is no longer known, so no lesson
  // may follow. A tile that teaches no move must leave the car's lane clear.
  const struct {
    const char* what;
    std::vector<TileRecord> tiles;
    bool drivable;
  } cases[] = {
      {"swipe left past blocked centre and right",
       {MadeUp("Tutorial Slow Swipe Left", {At("ROAD_WORKS", 0, 10), At("BOLLARD", 1.5, 10)})},
       true},
      {"swipe left into a bus", {MadeUp("Tutorial Slow Swipe Left", {At("BUS", -1.5, 8)})}, false},
      {"swipe left twice off the road",
       {MadeUp("Tutorial Slow Swipe Left", {}), MadeUp("Tutorial Slow Swipe Left 2", {})},
       false},
      {"jump over a bus", {MadeUp("Tutorial Slow Jumping", {At("BUS", 0, 8)})}, false},
      {"jump over a fence", {MadeUp("Tutorial Slow Jumping", {At("FENCE_JUMP", 0, 3)})}, true},
      {"slide under nothing", {MadeUp("Tutorial Slow Sliding", {})}, false},
      {"grind without a rail",
       {MadeUp("Tutorial Slow Jumping 2", {At("FENCE_JUMP", 0, 3)})},
       false},
      {"a lesson after free moves",
       {MadeUp("Tutorial FreeMove", {}), MadeUp("Tutorial Slow Swipe Right", {})},
       false},
      {"an obstacle before the stop",
       {MadeUp("Tutorial Slow DoubleTap", {At("BOLLARD", 0, -12)})},
       false},
      {"a slowed tile that teaches no move", {MadeUp("Tutorial Slow Coins", {})}, false},
      {"no move allowed past a taxi", {MadeUp("Tutorial Coins", {At("TAXI", 0, 6)})}, false},
  };
  for (const auto& c : cases) {
    std::vector<const TileRecord*> tiles;
    for (const auto& t : c.tiles)
      tiles.push_back(&t);
    const auto failure = WalkTutorial(tiles);
    // As with the routes, a mismatch can come from a lesson wrongly accepted, so the message must
    // cope with an empty result.
    EXPECT_EQ(!failure.has_value(), c.drivable) << c.what << ": " << failure.value_or("drivable");
  }
}

TEST(LintReadsLevels, AsTheLoadersDo) {
  // Quoted and bare numbers alike, empty texts absent, enumerations by decimal value.
  const auto good = ReadLevel(
      R"({"Version":1,"Tiles":[{"Name":"a","Type":"1","Obstacles":[{"type":"BUS","locationNodes":["0.00,0.00,1.50",""],"activationDistance":"0","rotationActivationDistance":0,"speed":2.5,"wrapMode":""}]}]})",
      R"({"Version":1,"Level":"default","Segments":[{"Name":"s","location":"","Tiles":["a",""],"MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0","EditorDev":"yes"}]})");
  EXPECT_TRUE(good.loadErrors.empty());
  ASSERT_EQ(good.tiles.size(), 1u);
  // The document gives the type as "1", so this shows an enumeration read by its number and kept
  // under its name.
  EXPECT_EQ(good.tiles[0].type, "Run");
  ASSERT_EQ(good.tiles[0].obstacles.size(), 1u);
  // The list held a position and an empty text; the empty one is dropped and does not become a
  // node at the origin.
  EXPECT_EQ(good.tiles[0].obstacles[0].nodes.size(), 1u);
  EXPECT_EQ(good.tiles[0].obstacles[0].speed, 2.5);
  // An empty wrap mode falls back to Once, just as the empty location below falls back to
  // Anywhere.
  EXPECT_EQ(good.tiles[0].obstacles[0].wrapMode, "Once");
  ASSERT_EQ(good.segments.size(), 1u);
  EXPECT_EQ(good.segments[0].location, "Anywhere");
  EXPECT_EQ(good.segments[0].tiles.size(), 1u);
  // "yes" counts as true for this flag, though the same word is refused for a pick-up's
  // UseGlobalChance further down.
  EXPECT_TRUE(good.segments[0].editorDev);

  // What the loaders refuse, one case each.
  const char* const badTiles[] = {
      R"({"Tiles":[{"Name":"a","Type":"run"}]})",
      R"({"Tiles":[{"Name":"a","Type":"Run"},{"Name":"a","Type":"Run"}]})",
      R"({"Tiles":[{"Name":"a","Type":"Run","CoinLocations":["1.00,2.00"]}]})",
      R"({"Tiles":[{"Name":"a","Type":"Run","Powerups":[{"type":"Magnet","UseGlobalChance":"yes"}]}]})",
      R"({"Tiles":[{"Name":"a","Type":"Run","Obstacles":[{"type":"Bus","activationDistance":0,"rotationActivationDistance":0,"speed":0}]}]})",
      R"({"Tiles":[{"Name":"a","Type":"Run","Obstacles":[{"type":"BUS","rotationActivationDistance":0,"speed":0}]}]})",
      R"({"Tiles":[{"Name":"a","Type":"Run","CoinCurveData":[{"JumpType":"STANDARD","MinCoins":"six"}]}]})",
      R"({"Tiles":[{"Name":"a","Type":"Run","Obstacles":[{"type":"BUS","activationDistance":0,"rotationActivationDistance":0,"speed":0,"wrapMode":"loop"}]}]})",
      R"({"Tiles":[{"Name":"a","Type":"Run","Obstacles":[{"type":"BUS","activationDistance":0,"rotationActivationDistance":0,"speed":0,"wrapMode":"3"}]}]})",
      R"({"Tiles":[)",
      // A literal is its text, so null is no absent value; floats and ints have ranges.
      R"({"Tiles":[{"Name":"a","Type":"Run","Powerups":[{"type":"Magnet","UseGlobalChance":null}]}]})",
      R"({"Tiles":[{"Name":"a","Type":"Run","Obstacles":[{"type":"BUS","activationDistance":0,"rotationActivationDistance":0,"speed":1e39}]}]})",
      R"({"Tiles":[{"Name":"a","Type":"Run","CoinCurveData":[{"JumpType":"STANDARD","MinCoins":"2147483648"}]}]})",
      R"({"Tiles":[{"Name":"a","Type":"Run","Obstacles":[{"type":"BUS","activationDistance":0,"rotationActivationDistance":0,"speed":0,"rotationSpeed":[]}]}]})",
  };
  // The segments document is an empty list that loads without error, so an error can come only
  // from the tiles. Among the limits tried, 1e39 is beyond the largest float, about 3.4e38, and
  // 2147483648 is one more than the largest 32-bit int.
  for (const char* tiles : badTiles) {
    EXPECT_FALSE(ReadLevel(tiles, R"({"Segments":[]})").loadErrors.empty()) << tiles;
  }
  // Empty elements of object arrays are skipped, as the loaders skip them.
  const auto skipped = ReadLevel(
      R"({"Tiles":[{"Name":"a","Type":"Run","Obstacles":[""],"Powerups":[""],"CoinCurveData":[""]},""]})",
      R"({"Segments":[""]})");
  EXPECT_TRUE(skipped.loadErrors.empty());
  // The tiles list held one tile and an empty text, and only the tile is kept.
  EXPECT_EQ(skipped.tiles.size(), 1u);
  EXPECT_TRUE(skipped.segments.empty());
  const auto unreadableFlag = ReadLevel(
      R"({"Tiles":[]})",
      R"({"Segments":[{"Name":"s","EditorDev":[],"MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"}]})");
  EXPECT_TRUE(unreadableFlag.loadErrors.empty());
  ASSERT_EQ(unreadableFlag.segments.size(), 1u);
  // An array where the flag belongs reads as false and raises no error, unlike the malformed
  // values above.
  EXPECT_FALSE(unreadableFlag.segments[0].editorDev);

  // And what only the editor's form rules out.
  const auto loose = ReadLevel(
      R"({"Version":1,"Tiles":[{"Name":"a","Type":"Run","CoinLocations":["0,0.5,1"],"Powerups":[{"type":"Magnet","chance":50}]}]})",
      R"({"Version":1,"Level":"default","Segments":[]})");
  EXPECT_TRUE(loose.loadErrors.empty());
  // Text can load and still not be in the editor's form, which is why the two kinds of error are
  // kept apart; the shipped level must have neither.
  EXPECT_EQ(loose.formErrors.size(), 2u);
  // The keys the run never reads are the editor's form, whatever they hold.
  const auto unread =
      ReadLevel(R"({"Version":"1","Tiles":[]})", R"({"Version":1,"Level":7,"Segments":[]})");
  EXPECT_TRUE(unread.loadErrors.empty());
  // One for the Version written as text, one for the Level that is a number.
  EXPECT_EQ(unread.formErrors.size(), 2u);

  // Wrap modes read by name or value, as the loaders read them; names must be quoted.
  const auto modes = ReadLevel(
      R"({"Version":1,"Tiles":[{"Name":-0,"Type":"Run","Obstacles":[)"
      R"({"type":"BUS","activationDistance":0,"rotationActivationDistance":0,"speed":0,"wrapMode":"Clamp"},)"
      R"({"type":"BUS","activationDistance":0,"rotationActivationDistance":0,"speed":0,"wrapMode":8},)"
      R"({"type":"BUS","activationDistance":0,"rotationActivationDistance":0,"speed":0,"wrapMode":"Default"}]}]})",
      R"({"Version":1,"Level":"default","Segments":[{"Name":"s","Tiles":[-0],"MinSpawnDistance":"0","MaxSpawnDistance":"0","TimeUntilNextAllowed":"0"}]})");
  EXPECT_TRUE(modes.loadErrors.empty());
  // at() throws if the tile was refused, and the ASSERT guards the three indexed reads that
  // follow.
  ASSERT_EQ(modes.tiles.at(0).obstacles.size(), 3u);
  // "Clamp" comes back as Once because the two names share one value, so the reader keeps a single
  // name for both; 8 is likewise turned into its name below.
  EXPECT_EQ(modes.tiles[0].obstacles[0].wrapMode, "Once");
  EXPECT_EQ(modes.tiles[0].obstacles[1].wrapMode, "ClampForever");
  EXPECT_EQ(modes.tiles[0].obstacles[2].wrapMode, "Default");
  EXPECT_EQ(modes.formErrors.size(), 2u);  // the bare tile name and the bare name in "Tiles"
}

}  // namespace

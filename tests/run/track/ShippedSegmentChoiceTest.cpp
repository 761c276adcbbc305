// The shipped level, loaded through the real loaders, gives every state of a run a segment
// of the right location and speed in every speed bucket.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/core/Console.h"
#include "run/track/leveldata/TWSegmentLoader.h"
#include "run/track/leveldata/TWTileLoader.h"
#include "tests/run/track/SegmentManagerFixture.h"
#include "tests/support/ScopedComponent.h"

namespace {

using namespace segment_fixture;

// One way a run can stand when a segment is chosen. `arrange` runs after the flags, theme and
// timers are put back, so it sets only what differs from a plain city run, and the city's own is
// empty.
struct RunState {
  std::string name;
  std::function<void()> arrange;
  const SegmentList* list;  // where the choice must come from
};

// The names in `list` that may come at the bucket's speed, by the segments' own ranges.
std::set<std::string> AllowedAt(const SegmentList& list, float speed) {
  // Both ends of the range are inclusive, and a maximum of 0 means no upper limit: a segment with
  // minimum 10 and maximum 0 is allowed at speed 50, one with maximum 40 is not.
  std::set<std::string> names;
  for (const auto& segment : list) {
    if (segment->MinSpawnDistance <= speed &&
        (segment->MaxSpawnDistance == 0.0f || segment->MaxSpawnDistance >= speed)) {
      names.insert(segment->Name);
    }
  }
  return names;
}

using ShippedSegmentChoice = SegmentManagerTest;

TEST_F(ShippedSegmentChoice, EveryRunStateIsServedInEverySpeedBucket) {
  // Capturing starts before the loads, so the warning count at the end covers loading as well as
  // the draws.
  engine::ConsoleCapture console;
  engine::testing::ScopedComponent<TWTileLoader> tiles("Tiles");
  engine::testing::ScopedComponent<TWSegmentLoader> segments("Segments");
  // Tiles go first because segments refer to them by name, and a name with no loaded tile is
  // refused.
  ASSERT_TRUE(TWTileLoader::Load("ServerData_tiles"));
  ASSERT_TRUE(TWSegmentLoader::Load("ServerData_segments"));

  const auto inPark = [] { GameData::CurrentSubTheme = enCellSubTheme::Park; };
  const RunState states[] = {
      {"city", [] {}, &Manager::CitySegments},
      {"park", inPark, &Manager::ParkSegments},
      {"tutorial", [] { GameData::CurrentSubTheme = enCellSubTheme::Tutorial; },
       &Manager::TutorialSegments},
      {"flight", [] { GameData::SpawnFlightTiles = true; }, &Manager::GliderSegments},
      {"second flight", [] { GameData::SpawnFlightTiles2 = true; }, &Manager::GliderSegments2},
      {"boost", [] { GameData::SpawnBoostTiles = true; }, &Manager::BoostSegments},
      {"glide due", [] { Manager::timeSinceGlider = Manager::TimeBetweenGlides; },
       &Manager::MegaRampSegments},
      {"transition due", [] { Manager::timeSinceTransition = Manager::TimeBetweenTransitions; },
       &Manager::FromCityTransitionSegments},
      {"transition due in the park",
       [inPark] {
         inPark();
         Manager::timeSinceTransition = Manager::TimeBetweenTransitions;
       },
       &Manager::FromParkTransitionSegments},
  };

  // Gathered over all buckets, since a segment with a narrow speed range can come up in some of
  // them only.
  std::set<std::string> cityDrawn;
  for (int bucket = 0; bucket < Manager::kBucketCount; ++bucket) {
    const float speed = Manager::spawnSpeeds[static_cast<std::size_t>(bucket)];
    GameData::PlayerSpawnSpeed = speed;
    for (const RunState& state : states) {
      const std::set<std::string> allowed = AllowedAt(*state.list, speed);
      // Checked before drawing, so a gap in the level data shows up as such and not as a wrong
      // choice.
      ASSERT_FALSE(allowed.empty()) << state.name << " at " << speed;
      // One draw could hit an allowed segment by luck; 40 for each state and bucket give a wrong
      // one many chances to appear.
      for (int draw = 0; draw < 40; ++draw) {
        // These are globals that the previous state's `arrange` left set. The reset also comes
        // before `arrange`, because some states work by setting the manager's timers.
        GameData::SpawnFlightTiles = GameData::SpawnFlightTiles2 = false;
        GameData::SpawnBoostTiles = false;
        GameData::CurrentSubTheme = enCellSubTheme::City;
        Manager::ResetData();
        state.arrange();
        // Emptied so that the front tile below belongs to this draw.
        GameData::TileSpawnList.clear();
        Manager::AddSegments(1);
        ASSERT_FALSE(GameData::TileSpawnList.empty()) << state.name << " at " << speed;
        const std::string name = GameData::TileSpawnList.front()->Segment;
        EXPECT_TRUE(allowed.contains(name)) << name << " for " << state.name << " at " << speed;
        for (const auto& tile : GameData::TileSpawnList) {
          EXPECT_EQ(tile->Segment, name) << "one segment's tiles, in one piece";
        }
        if (state.name == "city") {
          cityDrawn.insert(name);
        }
      }
    }
  }
  std::set<std::string> everyCity;
  for (const auto& segment : Manager::CitySegments) {
    everyCity.insert(segment->Name);
  }
  // Comparing whole sets names the city segments that never came, which the per-draw checks can't
  // notice.
  EXPECT_EQ(cityDrawn, everyCity) << "each city segment comes at some speed";
  EXPECT_EQ(console.Count(engine::LogType::Warning), 0);
}

}  // namespace

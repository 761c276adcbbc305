// Segment choice: speed buckets, the list the run's state calls for, the glide and
// transition clocks over simulated time, segment locks, and choices that find nothing.
#include "run/track/KDSegmentManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "run/track/SegmentLockHost.h"
#include "tests/run/track/SegmentManagerFixture.h"

namespace {

using namespace segment_fixture;

// The cases fix the edges of the lookup. A speed equal to a bucket's bound stays in that bucket,
// so 0.45 gives 0 while 0.46 already gives 1. A speed above the last bucket (0.85) and a NaN both
// come back as 0, so the result can index the sorted lists without a further range check.
TEST(SegmentSpeedBuckets, EachSpeedPlansWithTheLowestBucketNotBelowIt) {
  const struct {
    float speed;
    int bucket;
  } cases[] = {
      {0.0f, 0},
      {0.4f, 0},
      {0.45f, 0},
      {0.46f, 1},
      {0.5f, 1},
      {0.55f, 2},
      {0.61f, 4},
      {0.75f, 6},
      {0.8f, 7},
      {0.85f, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Manager::SpeedBucket(c.speed), c.bucket) << c.speed;
  }
}

// A segment is copied into a bucket when the bucket's speed lies within min and max, both ends
// included. The range 0.5 to 0.6 fills buckets 1, 2 and 3, and 0.0 to 0.45 fills bucket 0 alone. A
// maximum of 0 means unbounded, whereas any other maximum below the minimum matches no bucket.
TEST(SegmentSpeedBuckets, SortingPutsASegmentInEveryBucketItsRangeCovers) {
  const struct {
    float min, max;
    std::string buckets;  // '1' where the segment sits
  } cases[] = {
      {0.5f, 0.0f, "01111111"},   // no upper bound
      {0.5f, 0.6f, "01110000"},   //
      {0.5f, 10.0f, "01111111"},  // the default maximum
      {0.0f, 0.0f, "11111111"},   //
      {0.0f, 0.45f, "10000000"},  //
      {0.9f, 0.0f, "00000000"},   // too fast for any bucket
      {0.6f, 0.5f, "00000000"},   // an empty range
  };
  for (const auto& c : cases) {
    Manager::Reset();
    Manager::CitySegments.push_back(MakeSegment("S", c.min, c.max));
    // The same shared record goes into a second list, so the test also shows that being sorted for
    // one list does not keep it out of another.
    Manager::ParkSegments.push_back(Manager::CitySegments.back());
    Manager::SortSegments();
    std::string city, park;
    // Builds one character per bucket, lowest first, so a mismatch prints the whole pattern and
    // not a single index.
    for (int b = 0; b < Manager::kBucketCount; ++b) {
      city += Manager::SortedCitySegments[static_cast<std::size_t>(b)].empty() ? '0' : '1';
      park += Manager::SortedParkSegments[static_cast<std::size_t>(b)].empty() ? '0' : '1';
    }
    EXPECT_EQ(city, c.buckets) << c.min << ".." << c.max;
    EXPECT_EQ(park, c.buckets) << "one record, sorted in each of its lists";
    EXPECT_TRUE(Manager::HasSortedLists);
  }
}

// One request against one segment of every location, after a change to the run's state.
struct ChoiceCase {
  std::string name;
  // Because this runs before sorting, a case may replace or clear a raw list and have the buckets
  // reflect it.
  std::function<void()> arrange;  // runs before the buckets are sorted
  // 0.5 plans with bucket 1, so a segment whose minimum is 0.7 is out of reach unless the case
  // raises the speed.
  float speed = 0.5f;
  bool glideDue = false;
  bool transitionDue = false;
  std::string expected;
  // Checked after the choice because choosing can itself change the sub-theme: a tutorial with no
  // usable track switches the run to the city.
  enCellSubTheme subThemeAfter = enCellSubTheme::City;
};

ChoiceCase Choice(std::string name, std::function<void()> arrange, std::string expected,
                  enCellSubTheme after = enCellSubTheme::City) {
  ChoiceCase c;
  c.name = std::move(name);
  c.arrange = std::move(arrange);
  c.expected = std::move(expected);
  c.subThemeAfter = after;
  return c;
}

// The three wrappers below take a case by value and return the changed copy, so they nest in any
// order around Choice.
ChoiceCase AtSpeed(ChoiceCase c, float speed) {
  c.speed = speed;
  return c;
}

ChoiceCase GlideDue(ChoiceCase c) {
  c.glideDue = true;
  return c;
}

ChoiceCase TransitionDue(ChoiceCase c) {
  c.transitionDue = true;
  return c;
}

void SubTheme(enCellSubTheme theme) {
  GameData::CurrentSubTheme = theme;
}

// Replaces the whole list, which drops the segment that FileOneOfEach put there. Adding to it
// instead would leave a usable segment and the fallback would not be reached.
void Only(SegmentList& list, const std::string& name, float min, float max) {
  list = {MakeSegment(name, min, max)};
}

const auto kNothing = [] {};
const auto kInPark = [] { SubTheme(enCellSubTheme::Park); };
const auto kInTutorial = [] { SubTheme(enCellSubTheme::Tutorial); };

// Read together, the rows give the order of precedence: flight request, second flight, boost, due
// glide, due transition, then the list of the current sub-theme. A request whose bucket is empty
// passes on to the next step. The three sub-theme lists and the mega ramps try bucket 0 before
// giving up, but a glider request does not show such a fallback: with only a fast glider it moves
// on.
const ChoiceCase kChoiceCases[] = {
    Choice(
        "DefaultIsTheCity", [] { SubTheme(enCellSubTheme::Default); }, "City",
        enCellSubTheme::Default),
    Choice("City", kNothing, "City"),
    Choice("Park", kInPark, "Park", enCellSubTheme::Park),
    Choice("Tutorial", kInTutorial, "Tutorial", enCellSubTheme::Tutorial),
    Choice(
        "FlightRequest", [] { GameData::SpawnFlightTiles = true; }, "Glider"),
    Choice(
        "SecondFlightRequest", [] { GameData::SpawnFlightTiles2 = true; }, "Glider2"),
    Choice(
        "BoostRequest", [] { GameData::SpawnBoostTiles = true; }, "Boost"),
    Choice(
        "FlightBeforeBoost", [] { GameData::SpawnFlightTiles = GameData::SpawnBoostTiles = true; },
        "Glider"),
    Choice(
        "FlightWithoutGliderForTheSpeedTakesTheSecondFlight",
        [] {
          // With a minimum of 0.7 this glider is missing from bucket 1, the one used at speed 0.5,
          // so the flight request finds nothing and the second request is served.
          Only(Manager::GliderSegments, "Fast glider", 0.7f, 0.0f);
          GameData::SpawnFlightTiles = GameData::SpawnFlightTiles2 = true;
        },
        "Glider2"),
    Choice(
        "FlightWithoutGliderForTheSpeedTakesTheBoost",
        [] {
          Only(Manager::GliderSegments, "Fast glider", 0.7f, 0.0f);
          GameData::SpawnFlightTiles = GameData::SpawnBoostTiles = true;
        },
        "Boost"),
    Choice(
        "FlightWithoutGliderForTheSpeedIsOrdinary",
        [] {
          // With no other request pending, the unmet flight request must still yield ordinary
          // track and not an empty queue.
          Only(Manager::GliderSegments, "Fast glider", 0.7f, 0.0f);
          GameData::SpawnFlightTiles = true;
        },
        "City"),
    AtSpeed(Choice(
                "CityFallsBackToBucketZero",
                [] { Only(Manager::CitySegments, "Slow city", 0.0f, 0.45f); }, "Slow city"),
            0.7f),
    AtSpeed(Choice(
                "ParkFallsBackToBucketZero",
                [] {
                  kInPark();
                  // This segment sits in bucket 0 only. At speed 0.7 the park's own bucket is
                  // empty, so the choice can succeed only through the fallback.
                  Only(Manager::ParkSegments, "Slow park", 0.0f, 0.45f);
                },
                "Slow park", enCellSubTheme::Park),
            0.7f),
    AtSpeed(Choice(
                "TutorialFallsBackToBucketZero",
                [] {
                  kInTutorial();
                  Only(Manager::TutorialSegments, "Slow tutorial", 0.0f, 0.45f);
                },
                "Slow tutorial", enCellSubTheme::Tutorial),
            0.7f),
    Choice(
        "TutorialWithoutTrackForTheSpeedEndsInTheCity",
        [] {
          kInTutorial();
          // The fast segment is in neither bucket 1 nor bucket 0, so the tutorial's fallback fails
          // too. The choice then comes from the city, and the sub-theme changes with it.
          Only(Manager::TutorialSegments, "Fast tutorial", 0.7f, 0.0f);
        },
        "City"),
    Choice(
        "TutorialWithoutTrackEndsInTheCity",
        [] {
          kInTutorial();
          // An empty list must end the same way as a list with nothing for the speed.
          Manager::TutorialSegments.clear();
        },
        "City"),
    GlideDue(Choice("DueGlideStartsFromTheMegaRamps", kNothing, "MegaRamp")),
    GlideDue(Choice(
        "DueGlideNeedsAFromParkTransition", [] { Manager::FromParkTransitionSegments.clear(); },
        "City")),
    AtSpeed(GlideDue(Choice(
                "DueGlideFallsBackToBucketZeroMegaRamps",
                [] { Only(Manager::MegaRampSegments, "Slow ramp", 0.0f, 0.45f); }, "Slow ramp")),
            0.7f),
    GlideDue(Choice("DueGlideInTheParkLeavesThePark", kInPark, "FromPark", enCellSubTheme::Park)),
    GlideDue(Choice(
        "RequestsComeBeforeADueGlide", [] { GameData::SpawnBoostTiles = true; }, "Boost")),
    TransitionDue(Choice("DueTransitionFromTheCity", kNothing, "FromCity")),
    TransitionDue(Choice("DueTransitionFromThePark", kInPark, "FromPark", enCellSubTheme::Park)),
    TransitionDue(Choice(
        "DueTransitionNeedsBothDirections", [] { Manager::FromCityTransitionSegments.clear(); },
        "City")),
    GlideDue(TransitionDue(Choice("DueGlideComesBeforeADueTransition", kNothing, "MegaRamp"))),
};

class SegmentChoice : public SegmentManagerTest,
                      public ::testing::WithParamInterface<ChoiceCase> {};

// The order of the steps matters. Sorting comes first so that Next() does not sort by itself and
// draw a new glide interval, and ResetData zeroes the clocks, so the due clocks are set only after
// it.
TEST_P(SegmentChoice, TakesTheListTheRunCallsFor) {
  const ChoiceCase& c = GetParam();
  FileOneOfEach();
  c.arrange();
  Manager::SortSegments();
  Manager::ResetData();
  if (c.glideDue) {
    // Setting the clock equal to the interval, not beyond it, shows that reaching the interval is
    // enough to be due.
    Manager::timeSinceGlider = Manager::TimeBetweenGlides;
  }
  if (c.transitionDue) {
    Manager::timeSinceTransition = Manager::TimeBetweenTransitions;
  }
  GameData::PlayerSpawnSpeed = c.speed;
  EXPECT_EQ(Next(), c.expected);
  EXPECT_EQ(GameData::CurrentSubTheme, c.subThemeAfter);
}

INSTANTIATE_TEST_SUITE_P(States, SegmentChoice, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& p) { return p.param.name; });

TEST_F(SegmentManagerTest, QueuesEveryTileInOrderAndStampsTheSharedRecords) {
  auto first = MakeSegment("First", 0.4f, 0.7f, 0.0f, 3);
  auto second = MakeSegment("Second", 0.3f, 0.0f);
  // Sharing the middle definition lets the second half of the test see what happens when two
  // segments stamp the same tile record.
  second->Definitions = {first->Definitions[1]};  // one record in both
  Manager::CitySegments = {first};
  Manager::AddSegments(1);
  // A fatal check, since the loop below indexes three entries.
  ASSERT_EQ(GameData::TileSpawnList.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Comparing the pointers proves identity. The queue shares the segment's records, so a later
    // stamp also shows through entries queued earlier.
    EXPECT_EQ(GameData::TileSpawnList[i], first->Definitions[i]) << "the record, not a copy";
    EXPECT_EQ(GameData::TileSpawnList[i]->Segment, "First");
    EXPECT_EQ(GameData::TileSpawnList[i]->MinSpawn, 0.4f);
    EXPECT_EQ(GameData::TileSpawnList[i]->MaxSpawn, 0.7f);
  }
  Manager::CitySegments = {second};
  // The buckets still hold the first segment after the list is replaced. Clearing the flag makes
  // the next request sort again; without it the old segment would be drawn.
  Manager::HasSortedLists = false;
  Manager::AddSegments(1);
  // Stamping overwrites name and both speeds on the shared record. Definition 0 belongs to the
  // first segment alone and keeps its stamp.
  EXPECT_EQ(first->Definitions[1]->Segment, "Second") << "the last queuing segment wins";
  EXPECT_EQ(first->Definitions[1]->MinSpawn, 0.3f);
  EXPECT_EQ(first->Definitions[1]->MaxSpawn, 0.0f);
  EXPECT_EQ(first->Definitions[0]->Segment, "First");
}

// Each segment of one request is chosen in turn with the clocks as the previous choice left them.
// The ramp resets the glide clock, so the second choice finds no glide due and takes the city.
TEST_F(SegmentManagerTest, TwoAtOnceShareTheBucketAndSeeEachOthersClocks) {
  FileOneOfEach();
  // Reachable only from 0.7 upwards. Were the second choice made without the speed bucket, this
  // name could turn up in place of City.
  File(Manager::CitySegments, "Fast city", 0.7f, 0.0f);
  Manager::SortSegments();
  Manager::timeSinceGlider = Manager::TimeBetweenGlides;
  GameData::PlayerSpawnSpeed = 0.5f;
  EXPECT_EQ(Next(2), "MegaRamp,City") << "the glide starts once; the second is ordinary";
  // Starting a glide clears this flag, which holds the glide clock still until something sets it
  // again.
  EXPECT_FALSE(GameData::CanUpdateGlider);
  EXPECT_EQ(Next(0), "");
  // A negative count is treated like zero: nothing is queued and the call returns.
  EXPECT_EQ(Next(-3), "");
}

// The first interval after a load uses the separate Start range. The draw is random, so twenty
// loads are sampled against both bounds.
TEST_F(SegmentManagerTest, TheFirstChoiceAfterALoadSortsAndDrawsTheFirstGlideInterval) {
  FileOneOfEach();
  for (int load = 0; load < 20; ++load) {
    // Clearing the flag is what marks a fresh load; the lists themselves stay the same.
    Manager::HasSortedLists = false;
    Next();
    EXPECT_TRUE(Manager::HasSortedLists);
    EXPECT_GE(Manager::TimeBetweenGlides, Manager::StartMinGlideTime);
    EXPECT_LE(Manager::TimeBetweenGlides, Manager::StartMaxGlideTime);
  }
  const float drawn = Manager::TimeBetweenGlides;
  Next();
  EXPECT_EQ(Manager::TimeBetweenGlides, drawn) << "sorted lists draw nothing new";
}

// Which clock runs in which state of the game.
struct ClockCase {
  std::string name;
  std::function<void(GamePlayer&)> arrange;
  // The two clocks are listed apart because flying and a glide underway stop only the glide clock,
  // while the transition clock keeps counting.
  bool glideClockRuns;
  bool transitionClockRuns;
};

// A missing player does not stop either clock: only a player who is flying holds the glide clock
// back. Pausing is covered twice, by the flag and by the game state, because either one alone must
// stop both clocks.
const ClockCase kClockCases[] = {
    {"Running", [](GamePlayer&) {}, true, true},
    {"Flying", [](GamePlayer& p) { p.currentPlayerState = PlayerState::Flying; }, false, true},
    {"GlideUnderway", [](GamePlayer&) { GameData::CanUpdateGlider = false; }, false, true},
    {"NoPlayer", [](GamePlayer& p) { engine::Object::DestroyImmediate(&p.gameObject()); }, true,
     true},
    {"Paused", [](GamePlayer&) { GameData::IsPaused = true; }, false, false},
    {"PauseMenu", [](GamePlayer&) { GameData::GameState = GameState::Pause; }, false, false},
    {"MainMenu", [](GamePlayer&) { GameData::GameState = GameState::MainMenu; }, false, false},
    {"Dead", [](GamePlayer&) { GameData::GameState = GameState::Death; }, false, false},
};

class SegmentClocks : public SegmentManagerTest, public ::testing::WithParamInterface<ClockCase> {};

// Ten seconds of simulated frames either add up in full or not at all. The tolerance covers the
// rounding of many small float steps.
TEST_P(SegmentClocks, RunOnlyInUnpausedPlay) {
  const ClockCase& c = GetParam();
  Manager::ResetData();
  c.arrange(*player);
  Play(10.0f);
  EXPECT_NEAR(Manager::timeSinceGlider, c.glideClockRuns ? 10.0f : 0.0f, 1e-3f);
  EXPECT_NEAR(Manager::timeSinceTransition, c.transitionClockRuns ? 10.0f : 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(States, SegmentClocks, ::testing::ValuesIn(kClockCases),
                         [](const auto& p) { return p.param.name; });

// ResetData zeroes both clocks, allows the glide clock to run and draws a new interval, but leaves
// transitionedFromPark alone, so the mark carries over into the next run.
TEST_F(SegmentManagerTest, ANewRunRestartsTheClocksAndKeepsTheParkMark) {
  Manager::timeSinceGlider = 50.0f;
  Manager::timeSinceTransition = 20.0f;
  Manager::transitionedFromPark = true;
  GameData::CanUpdateGlider = false;
  std::vector<float> intervals;
  for (int run = 0; run < 50; ++run) {
    Manager::ResetData();
    intervals.push_back(Manager::TimeBetweenGlides);
  }
  EXPECT_EQ(Manager::timeSinceGlider, 0.0f);
  EXPECT_EQ(Manager::timeSinceTransition, 0.0f);
  EXPECT_TRUE(GameData::CanUpdateGlider);
  EXPECT_TRUE(Manager::transitionedFromPark);
  for (float interval : intervals) {
    EXPECT_GE(interval, 1.0f);
    EXPECT_LE(interval, 120.0f);
  }
  // Compares two random floats fifty resets apart; an interval drawn once and kept would make them
  // equal.
  EXPECT_NE(intervals.front(), intervals.back()) << "each run draws afresh";
}

// Follows one glide through two choices. In the park the due glide can only queue the exit and set
// transitionedFromPark; its own clock keeps its value. Once the sub-theme is the city, the next
// choice starts the ramp, clears the mark and draws a new interval.
TEST_F(SegmentManagerTest, AGlideDueInTheParkFirstLeavesTheParkThenStartsInTheCity) {
  FileOneOfEach();
  Manager::SortSegments();
  Manager::ResetData();
  GameData::CurrentSubTheme = enCellSubTheme::Park;
  // Half a second past the interval makes the glide due whatever length was drawn.
  Play(Manager::TimeBetweenGlides + 0.5f);
  EXPECT_EQ(Next(), "FromPark");
  EXPECT_TRUE(Manager::transitionedFromPark);
  EXPECT_EQ(Manager::timeSinceTransition, 0.0f);
  EXPECT_GT(Manager::timeSinceGlider, 0.0f) << "the glide is still due";
  // The glide is still due here, but the mark blocks a second exit, so ordinary park track fills
  // the gap.
  EXPECT_EQ(Next(), "Park") << "one exit only, while the track is still the park";
  // Choosing the exit did not change the sub-theme, so the test makes the change itself.
  GameData::CurrentSubTheme = enCellSubTheme::City;
  EXPECT_EQ(Next(), "MegaRamp");
  EXPECT_FALSE(Manager::transitionedFromPark);
  EXPECT_EQ(Manager::timeSinceGlider, 0.0f);
  // Intervals after a started glide come from the Min to Max range, not from the Start range used
  // for the first one.
  EXPECT_GE(Manager::TimeBetweenGlides, Manager::MinGlideTime);
  EXPECT_LE(Manager::TimeBetweenGlides, Manager::MaxGlideTime);
}

// Stands in for the cell chain and the player over a long run: a segment every two
// seconds; a glide reaches its ramp 10 s after it was queued and flies for 20 s.
class ChainAndPlayer : public engine::Component {
 public:
  struct Queued {
    float time;
    std::string name;
  };
  std::vector<Queued> queued;
  float nextRequest = 0.0f;
  // A negative time means that no ramp, or below no landing, is pending.
  float rampAt = -1.0f;
  float landAt = -1.0f;
  GamePlayer* player = nullptr;

 protected:
  void Update() override {
    const float now = engine::Time::time();
    if (rampAt >= 0.0f && now >= rampAt) {
      rampAt = -1.0f;
      // The flag is set in the same frame as the player starts flying, so the glide clock passes
      // from one reason to stand still straight to the other and gains nothing in between.
      GameData::CanUpdateGlider = true;
      player->currentPlayerState = PlayerState::Flying;
      landAt = now + 20.0f;
    }
    if (landAt >= 0.0f && now >= landAt) {
      landAt = -1.0f;
      player->currentPlayerState = PlayerState::Running;
    }
    if (now < nextRequest) {
      return;
    }
    // Counted from the current frame and not from the planned time, so each gap can run up to a
    // frame over two seconds. The test's upper bounds of 2.1 s allow for it.
    nextRequest = now + 2.0f;
    // The queue is emptied first so that its front tile belongs to the segment chosen now; that
    // tile's stamp supplies the name.
    GameData::TileSpawnList.clear();
    KDSegmentManager::AddSegments(1);
    const std::string name =
        GameData::TileSpawnList.empty() ? "" : GameData::TileSpawnList.front()->Segment;
    queued.push_back({now, name});
    if (name == "MegaRamp") {
      rampAt = now + 10.0f;
    }
  }
};

TEST_F(SegmentManagerTest, OverALongRunGlidesAndTransitionsKeepTheirIntervals) {
  File(Manager::CitySegments, "City A");
  File(Manager::CitySegments, "City B");
  // With a request every two seconds, a lock of five seconds rules this segment out for the next
  // two requests, so two draws lie about six seconds apart at the closest.
  File(Manager::CitySegments, "Locked", 0.0f, 0.0f, 5.0f);
  File(Manager::FromCityTransitionSegments, "FromCity");
  // Never expected in the queue, as the run stays in the city, but glides and transitions are both
  // skipped when this list is empty.
  File(Manager::FromParkTransitionSegments, "FromPark");
  File(Manager::MegaRampSegments, "MegaRamp");
  Manager::SortSegments();
  Manager::ResetData();
  // Read before any frame runs, because starting the first glide replaces it with a new draw.
  const float firstInterval = Manager::TimeBetweenGlides;
  auto* chain = engine::GameObject::Create("Chain")->AddComponent<ChainAndPlayer>();
  chain->player = player;
  const float start = engine::Time::time();
  Play(1200.0f);

  std::vector<float> glides, transitions, locked;
  for (const auto& q : chain->queued) {
    ASSERT_FALSE(q.name.empty()) << "at " << q.time;
    const float t = q.time - start;
    if (q.name == "MegaRamp") {
      glides.push_back(t);
    } else if (q.name == "FromCity") {
      transitions.push_back(t);
    } else if (q.name == "Locked") {
      locked.push_back(t);
    }
  }
  ASSERT_GE(glides.size(), 5u);
  // The first glide comes at the first request after its interval.
  EXPECT_GE(glides[0], firstInterval);
  EXPECT_LE(glides[0], firstInterval + 2.1f);
  // Later ones: 10 s to the ramp and 20 s of flight do not count.
  for (std::size_t i = 1; i < glides.size(); ++i) {
    // The clock stands still from the ramp's queuing to the landing. A glide queued at 100 s
    // reaches its ramp at 110 s and lands at 130 s, so one queued at 200 s has counted 70 s.
    const float counted = glides[i] - glides[i - 1] - 30.0f;
    EXPECT_GE(counted, Manager::MinGlideTime - 0.1f) << i;
    EXPECT_LE(counted, Manager::MaxGlideTime + 2.1f) << i;
  }
  // Transitions: at most one per 30 s, and a glide start restarts their clock.
  ASSERT_GE(transitions.size(), 10u);
  // Glide starts and transitions both zero the transition clock, so they are merged and sorted to
  // find the restart just before each transition.
  std::vector<float> restarts = glides;
  restarts.insert(restarts.end(), transitions.begin(), transitions.end());
  std::sort(restarts.begin(), restarts.end());
  for (float t : transitions) {
    // Exact float comparison works here because both lists hold copies of the same values.
    const auto at = std::find(restarts.begin(), restarts.end(), t);
    // The first restart has nothing before it and is measured from the start of the run. With a
    // glide at 40 s and a transition at 71 s, 31 s have passed, within the allowed 29.9 to 32.1 s.
    const float since = at == restarts.begin() ? t : t - *(at - 1);
    EXPECT_GE(since, Manager::TimeBetweenTransitions - 0.1f) << t;
    EXPECT_LE(since, Manager::TimeBetweenTransitions + 2.1f) << t;
  }
  // The locked segment is never drawn twice within its lock time.
  ASSERT_GE(locked.size(), 20u);
  for (std::size_t i = 1; i < locked.size(); ++i) {
    EXPECT_GE(locked[i] - locked[i - 1], 5.0f - 1e-3f) << i;
  }
}

// The lock counts simulated time whatever the game's state. Pausing, leaving for the main menu and
// ResetData neither stop it nor release it early.
TEST_F(SegmentManagerTest, ALockOutlastsPausesAndRunsAndAnAllLockedListQueuesNothing) {
  engine::ConsoleCapture console;
  auto locked = File(Manager::CitySegments, "Locked", 0.0f, 0.0f, 5.0f);
  EXPECT_EQ(Next(), "Locked");
  EXPECT_FALSE(locked->CanUseSegment);
  // Three segments are asked for and none can be drawn, so the search must give up and not keep
  // trying for an unlocked one.
  EXPECT_EQ(Next(3), "") << "every segment of the list is locked: the call returns";
  EXPECT_EQ(Next(), "");
  EXPECT_EQ(console.Count(engine::LogType::Warning), 1) << "reported once, not per request";

  GameData::IsPaused = true;
  GameData::GameState = GameState::Pause;
  Play(1.5f);
  GameData::GameState = GameState::MainMenu;  // the run ends
  Play(1.5f);
  Manager::ResetData();  // and the next one begins
  GameData::IsPaused = false;
  GameData::GameState = GameState::Playing;
  // The stretches add up to 1.5 + 1.5 + 1.9 = 4.9 s, just short of the lock's 5 s. The 0.2 s that
  // follow take it past the end.
  Play(1.9f);
  EXPECT_EQ(Next(), "") << "4.9 s in";
  Play(0.2f);
  EXPECT_TRUE(locked->CanUseSegment);
  EXPECT_EQ(Next(), "Locked");
}

TEST_F(SegmentManagerTest, ListsWithNothingToDrawQueueNothingAndReturn) {
  engine::ConsoleCapture console;
  // This request sorts the empty lists and gives the first of the two warnings counted at the end.
  EXPECT_EQ(Next(5), "") << "no level loaded";
  File(Manager::ParkSegments, "Park");
  File(Manager::CitySegments, "Fast city", 0.7f, 0.0f);
  File(Manager::MegaRampSegments, "Fast ramp", 0.7f, 0.0f);
  File(Manager::FromParkTransitionSegments, "FromPark");
  // Sorting again brings the new segments into the buckets and lets an empty choice be reported
  // once more.
  Manager::SortSegments();
  GameData::PlayerSpawnSpeed = 0.5f;
  EXPECT_EQ(Next(2), "") << "the city's bucket and its fallback are empty";
  // The ramp needs 0.7, so neither its bucket at 0.5 nor bucket 0 holds it. The glide is used up
  // all the same, and the choice goes on to the city, which is just as empty.
  Manager::timeSinceGlider = Manager::TimeBetweenGlides;
  EXPECT_EQ(Next(), "") << "a glide without a ramp for the speed, then no city either";
  EXPECT_FALSE(GameData::CanUpdateGlider) << "the glide still counted as started";
  GameData::CurrentSubTheme = enCellSubTheme::Park;
  EXPECT_EQ(Next(), "Park");
  EXPECT_EQ(console.Count(engine::LogType::Warning), 2) << "once per sorting";
}

// The lock's wait must live on an object that scene loads leave alone. If it ended with the scene,
// nothing would set CanUseSegment again and the last check would fail.
TEST_F(SegmentManagerTest, ALockRunsOnAHostOfItsOwnThatOutlastsASceneLoad) {
  auto locked = File(Manager::CitySegments, "Locked", 0.0f, 0.0f, 5.0f);
  EXPECT_EQ(Next(), "Locked");
  ASSERT_TRUE(SegmentLockHost::InstanceExists());
  EXPECT_EQ(SegmentLockHost::Instance()->gameObject().name(), "SegmentLockHost");
  // 1.8 s before the loads and 2.9 s after them make 4.7 s; the final 0.4 s pass the 5 s mark.
  Play(1.8f);
  LoadEmptyScene("Editor");
  LoadEmptyScene("main");
  Play(2.9f);
  EXPECT_FALSE(locked->CanUseSegment) << "4.7 s in, and two scene loads";
  Play(0.4f);
  EXPECT_TRUE(locked->CanUseSegment);
}

// With no engine there is nothing to time the unlock, so the segment is left usable instead of
// being locked for good. It can be drawn twice running, and the two draws share one warning.
TEST_F(SegmentManagerTest, WithoutAnEngineASegmentCannotBeLocked) {
  engine::Engine::Shutdown();
  engine::ConsoleCapture console;
  auto lockable = File(Manager::CitySegments, "Lockable", 0.0f, 0.0f, 5.0f);
  EXPECT_EQ(Next(), "Lockable");
  EXPECT_TRUE(lockable->CanUseSegment);
  EXPECT_EQ(Next(), "Lockable");
  EXPECT_EQ(console.Count(engine::LogType::Warning), 1);
}

// Segment names come from the level documents: one holding a line break must not
// start a line of its own in the log.
TEST_F(SegmentManagerTest, ASegmentNameInTheLogStaysOnOneLine) {
  engine::Engine::Shutdown();
  engine::ConsoleCapture console;
  File(Manager::CitySegments, "Lockable\nERROR: forged", 0.0f, 0.0f, 5.0f);
  // The queued tile keeps the name unchanged; only the log message escapes it.
  EXPECT_EQ(Next(), "Lockable\nERROR: forged");
  const auto warnings = console.Entries(engine::LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].message.find('\n'), std::string::npos) << warnings[0].message;
  // The raw string looks for a backslash followed by the letter n, inside quotes, as the message
  // must spell out the break.
  EXPECT_NE(warnings[0].message.find(R"("Lockable\nERROR: forged")"), std::string::npos);
}

TEST_F(SegmentManagerTest, ALockOnASegmentTheLevelDroppedEndsQuietly) {
  engine::ConsoleCapture console;
  // Only a weak pointer is kept, so the test does not itself hold the segment alive.
  std::weak_ptr<Segment> old = File(Manager::CitySegments, "Locked", 0.0f, 0.0f, 5.0f);
  EXPECT_EQ(Next(), "Locked");
  // A new load replaces the lists.
  Manager::CitySegments = {MakeSegment("Locked", 0.0f, 0.0f, 5.0f)};
  Manager::HasSortedLists = false;
  EXPECT_EQ(Next(), "Locked");
  // The old segment is released only once the request above has sorted again, because until then
  // the buckets still share it.
  EXPECT_TRUE(old.expired()) << "nothing but the lock watched it";
  // Six seconds outlast both locks. The old one ends with its segment gone and must do so without
  // an error; the new one frees its segment for the next draw.
  Play(6.0f);
  EXPECT_EQ(Next(), "Locked");
  EXPECT_EQ(console.Count(engine::LogType::Error), 0);
}

}  // namespace

#pragma once
// Chooses what track comes next. The loader files the level's segments into one list per
// location; the manager splits each list once more into eight speed buckets, and whenever
// the cell chain wants more track it picks a segment from the list the run's state calls
// for and appends its tiles to GameData::TileSpawnList. It also keeps the clocks that say
// when a glide and when a transition are due, and locks a segment for a while after use
// when the segment asks for it. All state is static; no instance is made.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "run/track/leveldata/TWTile.h"

class KDSegmentManager {
 public:
  // One segment of the level data: a named run of shared tiles with a spawn-speed range
  // and a lock time. Made by the loader, always through a shared pointer.
  class KDSegment : public std::enable_shared_from_this<KDSegment> {
   public:
    std::string Name;
    std::vector<std::shared_ptr<TWTile>> Definitions;
    bool CanUseSegment = true;
    // Lock time after each use; 0 or less: never locked.
    float TimeUntilNextAllowed = 0.0f;
    // Lowest and highest spawn speed (a speed factor, despite the names); a maximum of 0
    // means no upper bound.
    float MinSpawnDistance = 0.0f;
    float MaxSpawnDistance = 10.0f;

    // Locks the segment on its first stretch and frees it after `t` seconds of game time.
    // The routine only watches the segment: one the level has dropped meanwhile is let go.
    engine::Routine LockSegmentForTime(float t);
  };

  using SegmentList = std::vector<std::shared_ptr<KDSegment>>;
  static constexpr int kBucketCount = 8;
  using SortedList = std::array<SegmentList, kBucketCount>;

  // Not used.
  static bool spawnGlideTiles;
  static bool spawnBoostTiles;
  // A from-park transition was queued at a glide time while in the park.
  static bool transitionedFromPark;
  // Seconds since the last glide start, counted only while the glide clock may run.
  static float timeSinceGlider;
  // Seconds since the last transition or glide start.
  static float timeSinceTransition;
  // The glide interval in force.
  static float TimeBetweenGlides;
  static constexpr float StartMinGlideTime = 1.0f;
  static constexpr float StartMaxGlideTime = 120.0f;
  static constexpr float MinGlideTime = 60.0f;
  static constexpr float MaxGlideTime = 180.0f;
  static constexpr float TimeBetweenTransitions = 30.0f;

  // False makes the next choice rebuild the speed buckets from the lists.
  static bool HasSortedLists;
  // Upper spawn speed of each bucket.
  static constexpr std::array<float, kBucketCount> spawnSpeeds{0.45f, 0.5f, 0.55f, 0.6f,
                                                               0.65f, 0.7f, 0.75f, 0.8f};

  // The location lists split by speed bucket.
  static SortedList SortedCitySegments;
  static SortedList SortedParkSegments;
  static SortedList SortedBoostSegments;
  static SortedList SortedGliderSegments;
  static SortedList SortedGliderSegments2;
  static SortedList SortedFromParkTransitionSegments;
  static SortedList SortedFromCityTransitionSegments;
  static SortedList SortedMegaRampSegments;
  static SortedList SortedTutorialSegments;

  // The location lists, filled by the loader; a segment filed under two locations is one
  // object in both.
  static SegmentList CitySegments;
  static SegmentList ParkSegments;
  static SegmentList BoostSegments;
  static SegmentList GliderSegments;
  static SegmentList GliderSegments2;
  static SegmentList FromParkTransitionSegments;
  static SegmentList FromCityTransitionSegments;
  static SegmentList MegaRampSegments;
  static SegmentList TutorialSegments;

  // Queues that many segments. A call that finds nothing it may take (every segment of the
  // chosen list locked, or the list and its bucket-0 fallback empty) queues nothing more
  // and returns; the cell chain asks again.
  static void AddSegments(int numSegments);
  // The glide and transition clocks; once per frame, before the run is stepped.
  static void Update();
  // New clocks for a run. The segment locks and the park-transition mark stay.
  static void ResetData();
  // Rebuilds the speed buckets from the location lists.
  static void SortSegments();

  // The bucket a spawn speed plans with: the lowest whose upper speed is not below it;
  // bucket 0 for a speed above the top (only a fixed-speed test run has one).
  static int SpeedBucket(float spawnSpeed);

  // Every field back to its value at load.
  static void Reset();
};

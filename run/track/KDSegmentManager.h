#pragma once
// Chooses what track comes next from the segments of the level data. The loader fills
// the location lists; the manager sorts them into speed buckets before its next choice.

#include <memory>
#include <string>
#include <vector>

#include "run/track/leveldata/TWTile.h"

class KDSegmentManager {
 public:
  // One segment of the level data: a named run of shared tiles with a spawn range.
  class KDSegment {
   public:
    std::string Name;
    std::vector<std::shared_ptr<TWTile>> Definitions;
    bool CanUseSegment = true;
    float TimeUntilNextAllowed = 0.0f;
    float MinSpawnDistance = 0.0f;
    float MaxSpawnDistance = 10.0f;
  };

  using SegmentList = std::vector<std::shared_ptr<KDSegment>>;

  // The location lists; a segment filed under two locations is one object in both.
  static SegmentList CitySegments;
  static SegmentList ParkSegments;
  static SegmentList BoostSegments;
  static SegmentList GliderSegments;
  static SegmentList GliderSegments2;
  static SegmentList FromParkTransitionSegments;
  static SegmentList FromCityTransitionSegments;
  static SegmentList MegaRampSegments;
  static SegmentList TutorialSegments;

  // False makes the next choice rebuild the speed buckets from the lists.
  static bool HasSortedLists;

  static void Reset();
};

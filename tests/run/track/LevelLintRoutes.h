#pragma once
// What the car can get past, and whether a run of tiles leaves it a way through.
//
// Each obstacle kind has a footprint: Block (a bus, a taxi, a mascot: neither jumped
// nor slid under, only dodged), Jump (a low fence, a banana skin), Slide (a duck
// barrier, an overhead sign), Pipe (driven into; never harms on the ground) or Ride
// (ramps, springs and rails, which never harm from the front), and a length along the
// track. The obstacle templates are built to these sizes, so the level lint and the
// run agree on what blocks a lane.

#include <optional>
#include <string>
#include <vector>

#include "tests/run/track/LevelLintDocuments.h"

namespace levellint {

constexpr double kCellLength = 39.99;
constexpr double kCellHalf = 19.995;
constexpr double kLanes[3] = {-1.5, 0.0, 1.5};
// A lane change covers about 4 units along the track at any run speed (the sideways
// rate grows with the speed); give it 5.
constexpr double kLaneChangeLength = 5.0;
// Half the car's length, added around an obstacle that it must not touch.
constexpr double kCarHalfLength = 1.0;

enum class Footprint { Block, Jump, Slide, Pipe, Ride };

struct ObstacleShape {
  Footprint footprint;
  double length;
};

// nullptr for a kind the catalogue lacks.
const ObstacleShape* ShapeOf(const std::string& kind);
const char* LaneName(int lane);

// One lane's stretch that an obstacle (over its whole path, for a moving one) or a
// gap in a broken bridge takes up, in track units from the start of the first tile.
struct LaneSpan {
  int lane = 0;
  double from = 0;
  double to = 0;
  Footprint footprint = Footprint::Block;
  std::string what;
};

// The spans of tiles laid end to end, each widened by `padding` at both ends.
std::vector<LaneSpan> Occupancy(const std::vector<const TileRecord*>& tiles, double padding);

// Why a car arriving in some lane cannot get through the tiles, or nullopt when it can
// from every lane.
std::optional<std::string> FindBlockage(const std::vector<const TileRecord*>& tiles);

// Follows the car through the tutorial, which allows only the move each tile teaches;
// the first lesson that cannot be done as laid out, or nullopt.
std::optional<std::string> WalkTutorial(const std::vector<const TileRecord*>& tiles);

}  // namespace levellint

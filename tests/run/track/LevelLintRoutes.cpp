/*
 * Judges whether a car can get along a run of tiles laid end to end along z. Occupancy turns tiles
 * into spans of lane and z, using the catalogue's shapes, and the two checks read those spans.
 * FindBlockage samples the run and follows the lanes a car could hold from each starting lane;
 * WalkTutorial goes tile by tile with the lane the lessons leave the car in. Both give a sentence
 * about the first trouble met, or nullopt.
 */
#include "tests/run/track/LevelLintRoutes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace levellint {

namespace {

const std::map<std::string, ObstacleShape>& Catalogue() {
  using F = Footprint;
  // The number is the length along z, centred on the node: a BUS of 11 covers 5.5 units to either
  // side. The map is built on the first call and stays, so pointers from ShapeOf remain valid.
  static const std::map<std::string, ObstacleShape> shapes = {
      {"BUS", {F::Block, 11}},
      {"BUS_MINI", {F::Block, 7}},
      {"BENDY_BUS", {F::Block, 16}},
      {"BENDY_BUS_2", {F::Block, 22}},
      {"BENDY_BUS_2_TRIPLE", {F::Block, 28}},
      {"BENDY_BUS_2_QUAD", {F::Block, 32}},
      {"BENDY_BUS_2_FIVE", {F::Block, 36}},
      {"SAFE_BUS", {F::Block, 11}},
      {"TAXI", {F::Block, 4.5}},
      {"ROAD_WORKS", {F::Block, 3}},
      {"TREX", {F::Block, 5}},
      {"FAT_MAN", {F::Block, 1.5}},
      {"AMERICAN_FOOTBALLER", {F::Block, 1.5}},
      {"COFFEE_WAVING", {F::Block, 1.5}},
      {"BURGER", {F::Block, 2}},
      {"BOLLARD", {F::Block, 1}},
      {"FENCE", {F::Block, 1}},
      {"TRAFFIC_CALM_MID", {F::Block, 4}},
      {"TRAFFIC_CALM_SIDE", {F::Block, 4}},
      {"TRAFFIC_CALM_SIDE_MIRROR", {F::Block, 4}},
      {"FENCE_JUMP", {F::Jump, 1}},
      {"BANANA", {F::Jump, 1}},
      {"COFFEE_DEAD", {F::Jump, 2}},
      {"PIPE_CHOCK", {F::Jump, 2}},
      {"FENCE_DUCK", {F::Slide, 1}},
      {"ARROW_DUCK", {F::Slide, 1}},
      {"ROAD_SIGN", {F::Slide, 1}},
      {"PIPE", {F::Pipe, 8}},
      {"PIPE_LONG", {F::Pipe, 16}},
      {"RAMP", {F::Ride, 6}},
      {"SPRING_PLATFORM", {F::Ride, 3}},
      {"GRIND_SECTION", {F::Ride, 20}},
      {"GRIND_SECTION_HIGH", {F::Ride, 20}},
      {"GRIND_SECTION_UP", {F::Ride, 12}},
      {"GRIND_SECTION_DOWN", {F::Ride, 12}},
      {"GRIND_SECTION_LEFT_RIGHT", {F::Ride, 16}},
      {"GRIND_SECTION_RIGHT_LEFT", {F::Ride, 16}},
      {"GRIND_SECTION_LEFT_RIGHT_HIGH", {F::Ride, 16}},
      {"GRIND_SECTION_RIGHT_LEFT_HIGH", {F::Ride, 16}},
      {"GRIND_SECTION_KERB", {F::Ride, 20}},
      {"GRIND_SECTION_HIGH_KERB", {F::Ride, 20}},
      {"GRIND_SECTION_UP_KERB", {F::Ride, 12}},
      {"GRIND_SECTION_DOWN_KERB", {F::Ride, 12}},
      {"GRIND_SECTION_LEFT_RIGHT_KERB", {F::Ride, 16}},
      {"GRIND_SECTION_RIGHT_LEFT_KERB", {F::Ride, 16}},
  };
  return shapes;
}

std::string Where(double z) {
  // floor, unlike a plain cast, sends a slightly negative z to the tile before the first. The text
  // counts tiles from 1 and gives z from the tile's centre, as Occupancy reads the nodes.
  const int tile = static_cast<int>(std::floor(z / kCellLength));
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(2);
  text << "tile " << tile + 1 << " z " << (z - tile * kCellLength - kCellHalf);
  return text.str();
}

bool Harmful(Footprint f) {
  return f == Footprint::Block || f == Footprint::Jump || f == Footprint::Slide;
}

}  // namespace

const ObstacleShape* ShapeOf(const std::string& kind) {
  const auto& shapes = Catalogue();
  const auto found = shapes.find(kind);
  return found == shapes.end() ? nullptr : &found->second;
}

const char* LaneName(int lane) {
  // The caller must pass 0, 1 or 2, since lane is used as an index directly.
  static const char* const names[] = {"left", "centre", "right"};
  return names[lane];
}

std::vector<LaneSpan> Occupancy(const std::vector<const TileRecord*>& tiles, double padding) {
  std::vector<LaneSpan> spans;
  for (size_t t = 0; t < tiles.size(); ++t) {
    const TileRecord& tile = *tiles[t];
    const double base = static_cast<double>(t) * kCellLength + kCellHalf;
    int gap = -1;
    if (tile.type == "Broken_Bridge_Left")
      gap = 0;
    if (tile.type == "Broken_Bridge_Center")
      gap = 1;
    if (tile.type == "Broken_Bridge_Right")
      gap = 2;
    for (int lane = 0; lane < 3; ++lane) {
      if (lane == gap || tile.type == "Broken_Bridge") {
        // A gap fills the whole tile in its lane and counts as a Block, not as something to jump;
        // a plain Broken_Bridge closes all three lanes.
        spans.push_back({lane, base - kCellHalf - padding, base + kCellHalf + padding,
                         Footprint::Block, "the gap of " + tile.name});
      }
    }
    for (const auto& o : tile.obstacles) {
      const ObstacleShape* shape = ShapeOf(o.kind);
      if (shape == nullptr || o.nodes.empty()) {
        continue;
      }
      // A moving obstacle takes the whole box around its nodes at once, so the answer does not
      // depend on timing.
      double minX = o.nodes[0].x, maxX = minX, minZ = o.nodes[0].z, maxZ = minZ;
      for (const auto& n : o.nodes) {
        minX = std::min(minX, n.x);
        maxX = std::max(maxX, n.x);
        minZ = std::min(minZ, n.z);
        maxZ = std::max(maxZ, n.z);
      }
      for (int lane = 0; lane < 3; ++lane) {
        if (kLanes[lane] >= minX - 0.75 && kLanes[lane] <= maxX + 0.75) {
          // With one node at z 2 and no padding, a BUS runs from base - 3.5 to base + 7.5. The
          // label must begin with the kind, because WalkTutorial looks for the prefix GRIND in it.
          spans.push_back({lane, base + minZ - shape->length / 2 - padding,
                           base + maxZ + shape->length / 2 + padding, shape->footprint,
                           o.kind + " of " + tile.name});
        }
      }
    }
  }
  return spans;
}

std::optional<std::string> FindBlockage(const std::vector<const TileRecord*>& tiles) {
  const double total = static_cast<double>(tiles.size()) * kCellLength;
  // Measured without padding, as a gap in the first or last tile would otherwise reach past the
  // ends by itself.
  for (const auto& span : Occupancy(tiles, 0.0)) {
    if (Harmful(span.footprint) && (span.from < 0 || span.to > total)) {
      return span.what + " reaches past the ends of its run of tiles";
    }
  }
  // Jumps and slides in one lane need a moment between them.
  const auto spans = Occupancy(tiles, kCarHalfLength);
  for (const auto& a : spans) {
    for (const auto& b : spans) {
      const bool mixed = (a.footprint == Footprint::Jump && b.footprint == Footprint::Slide);
      // Spans closer than 6 units clash in either order: a jump ending at 20 needs the slide to
      // start at 26 or later. Testing for a as the jump is enough, since both loops visit every
      // span.
      if (mixed && a.lane == b.lane && a.to + 6.0 > b.from && b.to + 6.0 > a.from) {
        return "no room between jumping " + a.what + " and sliding under " + b.what + " in the " +
               LaneName(a.lane) + " lane";
      }
    }
  }

  constexpr double kStep = 0.25;
  // The extra sample covers the far end: 30 units would give samples 0 to 120.
  const int samples = static_cast<int>(total / kStep) + 1;
  const int window = static_cast<int>(kLaneChangeLength / kStep);
  std::vector<std::vector<char>> freeAt(3, std::vector<char>(static_cast<size_t>(samples), 1));
  for (const auto& span : spans) {
    // Jumps and slides leave the lane open, as the car passes them without changing lanes.
    if (span.footprint != Footprint::Block) {
      continue;
    }
    for (int i = 0; i < samples; ++i) {
      const double z = i * kStep;
      if (z >= span.from && z <= span.to) {
        freeAt[static_cast<size_t>(span.lane)][static_cast<size_t>(i)] = 0;
      }
    }
  }
  auto clearAhead = [&](int lane, int from) {
    // The window is cut at the last sample, so what lies past the run does not count against a
    // change.
    for (int i = from; i <= std::min(from + window, samples - 1); ++i) {
      if (!freeAt[static_cast<size_t>(lane)][static_cast<size_t>(i)]) {
        return false;
      }
    }
    return true;
  };
  auto blockersAt = [&](int i) {
    std::string text;
    for (const auto& span : spans) {
      if (span.footprint == Footprint::Block && i * kStep >= span.from && i * kStep <= span.to) {
        text += (text.empty() ? "" : ", ") + span.what + " (" + LaneName(span.lane) + ")";
      }
    }
    return text;
  };

  // Starting lanes are tried one at a time; together, a way out of one lane would hide a dead end
  // in another.
  for (int start = 0; start < 3; ++start) {
    std::vector<char> reach(3, 0);
    reach[static_cast<size_t>(start)] = 1;
    for (int i = 0; i < samples; ++i) {
      std::vector<char> now(3, 0);
      for (int l = 0; l < 3; ++l) {
        now[static_cast<size_t>(l)] =
            reach[static_cast<size_t>(l)] && freeAt[static_cast<size_t>(l)][static_cast<size_t>(i)];
      }
      // Two passes let a car cross both neighbouring lanes at one sample. From the left one pass
      // is enough, as l rises from 0 to 2; from the right the first pass opens the centre and the
      // second the left.
      for (int pass = 0; pass < 2; ++pass) {
        for (int l = 0; l < 3; ++l) {
          for (int n : {l - 1, l + 1}) {
            if (n >= 0 && n < 3 && now[static_cast<size_t>(n)] && !now[static_cast<size_t>(l)] &&
                clearAhead(l, i) && clearAhead(n, i)) {
              now[static_cast<size_t>(l)] = 1;
            }
          }
        }
      }
      if (std::none_of(now.begin(), now.end(), [](char c) { return c != 0; })) {
        return std::string("a car arriving in the ") + LaneName(start) +
               " lane finds no way past " + Where(i * kStep) + ": " + blockersAt(i);
      }
      reach = now;
    }
  }
  return std::nullopt;
}

// lane and laneKnown carry over from tile to tile, so the tiles must come in driving order.
std::optional<std::string> WalkTutorial(const std::vector<const TileRecord*>& tiles) {
  int lane = 1;  // every run starts in the centre lane
  bool laneKnown = true;
  for (const TileRecord* tile : tiles) {
    const std::string& name = tile->name;
    // A list of one puts the tile's centre at kCellHalf, which the subtraction below takes off
    // again. Obstacles of neighbouring tiles are not seen here.
    const auto spans = Occupancy({tile}, kCarHalfLength);
    // Local z of a span: Occupancy measures from the tile's start.
    auto harmfulIn = [&](int l, double from, double to,
                         auto allowed) -> std::optional<std::string> {
      for (const auto& s : spans) {
        const double a = s.from - kCellHalf, b = s.to - kCellHalf;
        // Ends that just touch do not count as a meeting. allowed lets a lesson excuse the
        // obstacle it teaches.
        if (s.lane == l && Harmful(s.footprint) && b > from && a < to && !allowed(s, a, b)) {
          return s.what;
        }
      }
      return std::nullopt;
    };
    auto nothing = [](const LaneSpan&, double, double) { return false; };
    auto fail = [&](const std::string& why) { return "\"" + name + "\": " + why; };

    const std::string slow = "Tutorial Slow ";
    if (name.rfind(slow, 0) == 0) {
      const std::string move = name.substr(slow.size());
      if (!laneKnown) {
        return fail("a lesson after the car was set free to change lanes");
      }
      const bool jumping = move == "Jumping" || move == "Jumping 2";
      const double stop = -kCellHalf + (jumping ? 0.42 : 0.4) * kCellLength;
      if (auto hit = harmfulIn(lane, -kCellHalf, stop, nothing)) {
        return fail("the car meets " + *hit + " before it stops to learn");
      }
      if (move == "Swipe Left" || move == "Swipe Left 2" || move == "Swipe Right") {
        const int next = lane + (move == "Swipe Right" ? 1 : -1);
        if (next < 0 || next > 2) {
          return fail("the move leaves the road");
        }
        // The old lane has to stay clear while the car is still crossing; the new one is tested
        // from the stop to the tile's end.
        if (auto hit = harmfulIn(lane, stop, stop + kLaneChangeLength, nothing)) {
          return fail("the lane change runs into " + *hit);
        }
        if (auto hit = harmfulIn(next, stop, kCellHalf, nothing)) {
          return fail("after the move the car meets " + *hit);
        }
        lane = next;
      } else if (jumping || move == "Sliding" || move == "Sliding 2") {
        const Footprint taught = jumping ? Footprint::Jump : Footprint::Slide;
        // Airborne from about 1.5 to 11 units after the stop; sliding for about 9.
        const double first = stop + (jumping ? 1.5 : 1.0), last = stop + (jumping ? 11.0 : 9.5);
        auto inReach = [&](const LaneSpan& s, double a, double b) {
          // The whole padded span must fit inside the move: a jump clears one from 2 to 10 past
          // the stop, but not one from 1 to 5.
          return s.footprint == taught && a >= first && b <= last;
        };
        if (auto hit = harmfulIn(lane, stop, kCellHalf, inReach)) {
          return fail("the car cannot clear " + *hit + " with the move it makes");
        }
        bool lesson = false;
        for (const auto& s : spans) {
          const double a = s.from - kCellHalf, b = s.to - kCellHalf;
          if (s.lane != lane || b < stop || a > stop + 12.0) {
            continue;
          }
          // Rides are not harmful, so the test above says nothing about a rail, and "Jumping 2"
          // has to look for one itself.
          lesson = lesson || (move == "Jumping 2" ? (s.footprint == Footprint::Ride &&
                                                     s.what.rfind("GRIND", 0) == 0)
                                                  : inReach(s, a, b));
        }
        if (!lesson) {
          return fail(move == "Jumping 2" ? "no rail to jump onto in the car's lane"
                                          : "nothing in the car's lane to practise on");
        }
      } else if (move == "DoubleTap") {
        if (auto hit = harmfulIn(lane, stop, kCellHalf, nothing)) {
          return fail("the hovering car meets " + *hit);
        }
      } else {
        return fail("slows the car for a move that nothing teaches");
      }
    } else if (name.rfind("Tutorial", 0) == 0) {
      const bool freeMove = name.size() >= 8 && name.compare(name.size() - 8, 8, "FreeMove") == 0;
      if (freeMove) {
        laneKnown = false;  // the car may be anywhere now; the lane check covers it
        continue;
      }
      for (int l = 0; l < 3; ++l) {
        // With a known lane the others are skipped; otherwise all three have to be clear.
        if ((laneKnown && l != lane)) {
          continue;
        }
        if (auto hit = harmfulIn(l, -kCellHalf, kCellHalf, nothing)) {
          return fail("the car may not move here yet meets " + *hit);
        }
      }
    } else {
      // Nothing sets this back to true, so a slow lesson later in the list is refused.
      laneKnown = false;
    }
  }
  return std::nullopt;
}

}  // namespace levellint

#!/usr/bin/env python3
"""The shipped level: every tile and segment of the track, in readable form.

    python3 tools/level/build_level.py           rewrites the shipped pair
    python3 tools/level/build_level.py --check   fails when the shipped pair differs

The pair lands in Assets/Resources/JSON/LevelData/ as ServerData_tiles.json and
ServerData_segments.json, the documents the game loads at start. Edit this file,
regenerate, and commit both; the run_tests suite lints the result (names, coverage,
positions, and that every stretch of road leaves the car a way through).

Authoring conventions (the lint holds us to them):
- a tile is one cell, z from -19.995 to +19.995 around its centre; lanes at x -1.5, 0,
  +1.5; the road at y 0; coins ride at y 0.5 (0.3 under duck barriers), higher only
  in arcs over something the car jumps or rides;
- at every z of a segment at least one lane is free of obstacles that can be neither
  jumped nor slid under, and a car arriving in any lane can reach it;
- a segment starts with a clear run-in, since the one before it may leave the car in
  any lane;
- what blocks a lane is each obstacle kind's footprint (block, jump, slide, pipe or
  ride) and length, listed in tests/run/track/LevelLintRoutes.cpp; the obstacle
  templates are built to the same sizes;
- tutorial tiles are named "Tutorial ..." and follow the tutorial's rules: a "Tutorial
  Slow <move>" tile stops the car until it makes <move>; a "... FreeMove" tile allows
  everything and never slows.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from level_format import (CENTRE, LEFT, RIGHT, CoinArc, CoinSet, Obstacle, PowerUp,  # noqa: E402
                          Segment, Tile, segments_document, tiles_document)

LANES = (LEFT, CENTRE, RIGHT)

# ---------------------------------------------------------------------------
# Building blocks

# Death animation, crash sound and idle sound that suit each kind of obstacle.
_BUSES = {"BUS", "BUS_MINI", "BENDY_BUS", "BENDY_BUS_2", "BENDY_BUS_2_TRIPLE",
          "BENDY_BUS_2_QUAD", "BENDY_BUS_2_FIVE", "SAFE_BUS"}
_WOOD = {"FENCE", "FENCE_JUMP", "FENCE_DUCK", "ARROW_DUCK", "ROAD_WORKS"}
_ANIMATION = {"FENCE_JUMP": "HIT_JUMP", "BANANA": "HIT_BANANA", "FENCE_DUCK": "HIT_DUCK",
              "ARROW_DUCK": "HIT_DUCK", "ROAD_SIGN": "HIT_DUCK"}


def _sounds(kind, moving):
    animation = _ANIMATION.get(kind, "DEFAULT")
    hit, idle = "DEFAULT", "DEFAULT"
    if kind in _BUSES:
        animation, hit = "HIT_LARGE", "HIT_BUS"
        idle = "BUS_MOVING" if moving else "BUS_STATIONARY"
    elif kind in _WOOD:
        hit = "HIT_WOOD"
    elif kind == "ROAD_SIGN":
        hit = "HIT_SIGN"
    if moving and kind not in _BUSES:
        animation = "HIT_MOVING"
    return animation, hit, idle


def still(kind, lane, z, coins=()):
    """An obstacle that stands where it is put."""
    animation, hit, idle = _sounds(kind, False)
    return Obstacle(kind, (lane, 0, z), animation=animation, hit=hit, idle=idle,
                    coin_sets=coins)


def oncoming(kind, lane, z_from, z_to, speed=18, activation=70, coins=()):
    """A vehicle or walker that comes down its lane toward the car once it is near."""
    animation, hit, idle = _sounds(kind, True)
    return Obstacle(kind, (lane, 0, z_from), (lane, 0, z_to), yaw=180, speed=speed,
                    activation=activation, animation=animation, hit=hit, idle=idle,
                    coin_sets=coins)


def row(lane, z, count=4, dz=0.0, y=0.5):
    """A straight line of coins starting at z, 8 + dz units long."""
    return CoinSet((lane, y, z), count, dz=dz)


def weave(lane, z, to_lane, count=5):
    """Coins that drift from one lane into the next over 8 units."""
    return CoinSet((lane, 0.5, z), count, dx=to_lane - lane)


def hop(lane, z):
    """An arched line of coins centred on something the car jumps at z."""
    return CoinSet((lane, 0.5, z - 4), 5, curved=True)


def arc(jump_type, lane, z, **kw):
    return CoinArc(jump_type, (lane, 0.5, z), **kw)


def pickup(kind, lane, z, chance=100.0, use_global_chance=True):
    return PowerUp(kind, (lane, 0.5, z), chance, use_global_chance)


def fence_row(kind, z, lanes=LANES):
    return [still(kind, lane, z) for lane in lanes]


# ---------------------------------------------------------------------------
# Tutorial: one tile per lesson, in the order the player meets them. The car starts
# in the centre lane and makes only the move each tile teaches, so every tile is laid
# out for the lane the car is in at that point (noted at the end of each line).

TUTORIAL = [
    Tile("Tutorial Introduction",
         coin_sets=[row(CENTRE, -12), row(CENTRE, 2)]),  # centre
    Tile("Tutorial Slow Swipe Left",
         obstacles=[still("ROAD_WORKS", CENTRE, 10), still("BOLLARD", RIGHT, 10)],
         coin_sets=[row(LEFT, 2, 5, dz=6)]),  # centre -> left
    Tile("Tutorial Slow Jumping",
         obstacles=fence_row("FENCE_JUMP", 3),
         coin_sets=[hop(LEFT, 3)]),  # left
    Tile("Tutorial Slow Swipe Right",
         obstacles=[still("TAXI", LEFT, 10)],
         coin_sets=[row(CENTRE, 2, 5, dz=6)]),  # left -> centre
    Tile("Tutorial Slow Sliding",
         obstacles=fence_row("FENCE_DUCK", 3),
         coin_sets=[row(CENTRE, -1, 4, dz=-2, y=0.3)]),  # centre
    Tile("Tutorial Slow Jumping 2",
         obstacles=[still("GRIND_SECTION", CENTRE, 8)],
         coin_sets=[row(CENTRE, 6, 5, dz=2, y=0.9)]),  # centre, onto the rail
    Tile("Tutorial Slow Swipe Left 2",
         obstacles=[still("BUS_MINI", CENTRE, 12), still("BOLLARD", RIGHT, 12)],
         coin_sets=[row(LEFT, 2, 5, dz=6)]),  # centre -> left
    Tile("Tutorial Slow Sliding 2",
         obstacles=fence_row("ARROW_DUCK", 3),
         coin_sets=[row(LEFT, -1, 4, dz=-2, y=0.3)]),  # left
    Tile("Tutorial Slow DoubleTap",
         coin_sets=[row(LEFT, 0), row(LEFT, 10)]),  # left, hovering
    Tile("Tutorial Coins FreeMove",
         obstacles=[still("BUS", LEFT, 8), still("FENCE_JUMP", CENTRE, 12)],
         coin_sets=[weave(LEFT, -14, CENTRE), row(RIGHT, 0), row(RIGHT, 10), hop(CENTRE, 12)]),
    Tile("Tutorial End", "TutorialEnd",
         coin_sets=[row(LEFT, -4), row(CENTRE, -4), row(RIGHT, -4)]),
]

# ---------------------------------------------------------------------------
# City streets

CITY = {t.name: t for t in [
    # Parked buses: one lane shut, coins along another.
    Tile("Bus Left", obstacles=[still("BUS", LEFT, 4)],
         coin_sets=[row(CENTRE, -6), row(CENTRE, 6)]),
    Tile("Bus Centre", obstacles=[still("BUS", CENTRE, 4)],
         coin_sets=[row(RIGHT, -6), row(RIGHT, 6)]),
    Tile("Bus Right", obstacles=[still("BUS", RIGHT, 4)],
         coin_sets=[row(LEFT, -6), row(LEFT, 6)]),
    Tile("Buses Left Centre", obstacles=[still("BUS", LEFT, 2), still("BUS_MINI", CENTRE, 4)],
         coin_sets=[row(RIGHT, -4, 6, dz=8)],
         powerups=[pickup("Magnet", RIGHT, 14)]),
    Tile("Buses Centre Right", obstacles=[still("BUS", RIGHT, 2), still("SAFE_BUS", CENTRE, 2)],
         coin_sets=[row(LEFT, -4, 6, dz=8)]),
    Tile("Buses Outside Lanes", obstacles=[still("BUS", LEFT, 0), still("BUS", RIGHT, 6)],
         coin_sets=[row(CENTRE, -8, 7, dz=12)],
         powerups=[pickup("ScoreMultiplier", CENTRE, 14)]),
    Tile("Mini Bus Zigzag",
         obstacles=[still("BUS_MINI", LEFT, -8), still("BUS_MINI", RIGHT, 4),
                    still("BUS_MINI", CENTRE, 14)],
         coin_sets=[row(RIGHT, -14), weave(RIGHT, -4, CENTRE), row(LEFT, 10)]),
    # Long buses that close a lane for most of a cell.
    Tile("Bendy Bus Centre", obstacles=[still("BENDY_BUS", CENTRE, 2)],
         coin_sets=[row(LEFT, -8, 6, dz=10), row(RIGHT, 2)]),
    Tile("Double Bendy Left", obstacles=[still("BENDY_BUS_2", LEFT, 4)],
         coin_sets=[row(CENTRE, -8, 8, dz=16)]),
    Tile("Triple Bendy Right", obstacles=[still("BENDY_BUS_2_TRIPLE", RIGHT, 2)],
         coin_sets=[row(CENTRE, -10, 8, dz=18)],
         powerups=[pickup("Random", LEFT, 10)]),
    Tile("Quad Bendy Centre", obstacles=[still("BENDY_BUS_2_QUAD", CENTRE, 2)],
         coin_sets=[row(LEFT, -12, 8, dz=16), row(RIGHT, 4)]),
    Tile("Five Bendy Left", obstacles=[still("BENDY_BUS_2_FIVE", LEFT, 0)],
         coin_sets=[row(RIGHT, -12, 10, dz=20)],
         powerups=[pickup("MysteryBox", CENTRE, 12)]),
    # Traffic coming the other way.
    Tile("Oncoming Bus Left", obstacles=[oncoming("BUS", LEFT, 12, -6)],
         coin_sets=[row(CENTRE, -10, 6, dz=12)]),
    Tile("Oncoming Bus Right", obstacles=[oncoming("BUS", RIGHT, 12, -6)],
         coin_sets=[row(LEFT, -10, 6, dz=12)],
         powerups=[pickup("DoubleJump", CENTRE, 8)]),
    Tile("Oncoming Taxi Centre", obstacles=[oncoming("TAXI", CENTRE, 14, -4, speed=24)],
         coin_sets=[row(LEFT, -12, 6, dz=10), row(RIGHT, 4)]),
    Tile("Oncoming Bendy Centre", obstacles=[oncoming("BENDY_BUS", CENTRE, 8, -2, speed=14)],
         coin_sets=[row(LEFT, -8, 6, dz=10), row(RIGHT, -8, 6, dz=10)]),
    Tile("Taxi Rank", obstacles=[still("TAXI", LEFT, -6), still("TAXI", LEFT, 6),
                                 still("TAXI", RIGHT, 12)],
         coin_sets=[row(CENTRE, -12, 8, dz=16)]),
    # Barriers to jump or slide.
    Tile("Jump Fence Row", obstacles=fence_row("FENCE_JUMP", 0),
         coin_sets=[hop(LEFT, 0), hop(CENTRE, 0), hop(RIGHT, 0)]),
    Tile("Jump Fences Twice", obstacles=fence_row("FENCE_JUMP", -6) + fence_row("FENCE_JUMP", 12),
         arcs=[arc("STANDARD", CENTRE, -10), arc("STANDARD", RIGHT, 8)]),
    Tile("Duck Fence Row", obstacles=fence_row("FENCE_DUCK", 0),
         coin_sets=[row(CENTRE, -4, 4, y=0.3)]),
    Tile("Arrow Duck Row", obstacles=fence_row("ARROW_DUCK", 2),
         coin_sets=[row(LEFT, -2, 4, y=0.3), row(RIGHT, -2, 4, y=0.3)]),
    Tile("Road Sign Duck", obstacles=[still("ROAD_SIGN", LEFT, 0), still("ROAD_SIGN", CENTRE, 0),
                                      still("BUS", RIGHT, 2)],
         coin_sets=[row(CENTRE, -4, 4, y=0.3)]),
    Tile("Jump Then Duck",
         obstacles=fence_row("FENCE_JUMP", -8) + fence_row("FENCE_DUCK", 10),
         coin_sets=[hop(CENTRE, -8), row(CENTRE, 6, 4, y=0.3)]),
    Tile("Fence Chicane", obstacles=[still("FENCE", LEFT, -6), still("FENCE", CENTRE, -6),
                                     still("FENCE", CENTRE, 10), still("FENCE", RIGHT, 10)],
         coin_sets=[row(RIGHT, -14), weave(RIGHT, -2, CENTRE), row(LEFT, 8)]),
    # Ramps, springs and rails.
    Tile("Ramp Onto Bus Left", obstacles=[still("RAMP", LEFT, -10), still("SAFE_BUS", LEFT, 4)],
         coin_sets=[row(CENTRE, -6, 6, dz=8)], arcs=[arc("RAMP", LEFT, -12)]),
    Tile("Ramp Onto Bus Right", obstacles=[still("RAMP", RIGHT, -10), still("SAFE_BUS", RIGHT, 4)],
         coin_sets=[row(LEFT, -6, 6, dz=8)], arcs=[arc("RAMP", RIGHT, -12)]),
    Tile("Spring Over Buses",
         obstacles=[still("SPRING_PLATFORM", CENTRE, -12), still("BUS", LEFT, 6),
                    still("BUS", RIGHT, 6)],
         arcs=[arc("SPRING", CENTRE, -12)],
         powerups=[pickup("DailyTaskLetter", CENTRE, 14, chance=50, use_global_chance=False)]),
    Tile("Grind Centre", obstacles=[still("GRIND_SECTION", CENTRE, 4)],
         coin_sets=[row(CENTRE, -4, 6, dz=8, y=0.9), row(LEFT, -4), row(RIGHT, 8)]),
    Tile("Grind High Left", obstacles=[still("RAMP", LEFT, -14), still("GRIND_SECTION_HIGH", LEFT, 4)],
         coin_sets=[row(CENTRE, -4, 6, dz=8)], arcs=[arc("RAMP", LEFT, -16)]),
    Tile("Grind Up And Down", obstacles=[still("GRIND_SECTION_UP", CENTRE, -6),
                                         still("GRIND_SECTION_DOWN", CENTRE, 12)],
         coin_sets=[row(LEFT, -8, 6, dz=10), row(RIGHT, -8, 6, dz=10)]),
    Tile("Grind Left To Right", obstacles=[still("GRIND_SECTION_LEFT_RIGHT", LEFT, 2)],
         coin_sets=[weave(LEFT, -8, CENTRE), weave(CENTRE, 2, RIGHT)]),
    Tile("Grind Right To Left", obstacles=[still("GRIND_SECTION_RIGHT_LEFT", RIGHT, 2)],
         coin_sets=[weave(RIGHT, -8, CENTRE), weave(CENTRE, 2, LEFT)]),
    Tile("High Rails Crossing", obstacles=[still("GRIND_SECTION_LEFT_RIGHT_HIGH", LEFT, -4),
                                           still("GRIND_SECTION_RIGHT_LEFT_HIGH", RIGHT, 10)],
         coin_sets=[row(CENTRE, -12, 6, dz=8)],
         powerups=[pickup("ChristmasPresent", CENTRE, 14, chance=30, use_global_chance=False)]),
    Tile("Kerb Rails", obstacles=[still("GRIND_SECTION_KERB", LEFT, -4),
                                  still("GRIND_SECTION_HIGH_KERB", RIGHT, 6)],
         coin_sets=[row(LEFT, -10, 6, dz=8, y=0.9), row(CENTRE, -2)]),
    Tile("Kerb Rails Up Down", obstacles=[still("GRIND_SECTION_UP_KERB", CENTRE, -6),
                                          still("GRIND_SECTION_DOWN_KERB", CENTRE, 12)],
         coin_sets=[row(LEFT, -8, 6, dz=10)]),
    Tile("Kerb Rails Crossing", obstacles=[still("GRIND_SECTION_LEFT_RIGHT_KERB", LEFT, -6),
                                           still("GRIND_SECTION_RIGHT_LEFT_KERB", RIGHT, 10)],
         coin_sets=[row(CENTRE, -10, 6, dz=12)],
         powerups=[pickup("MonthlyCollectable", CENTRE, 14, chance=40, use_global_chance=False)]),
    # Pipes: slide in and ride through.
    Tile("Pipe Centre", obstacles=[still("PIPE", CENTRE, 2), still("BUS", LEFT, 2),
                                   still("BUS", RIGHT, 2)],
         coin_sets=[row(CENTRE, -2, 4, y=0.3)]),
    Tile("Long Pipe Left", obstacles=[still("PIPE_LONG", LEFT, 2), still("BENDY_BUS", CENTRE, 2)],
         coin_sets=[row(LEFT, -6, 6, dz=8, y=0.3), row(RIGHT, -6)]),
    Tile("Pipe Chocks", obstacles=fence_row("PIPE_CHOCK", 0),
         coin_sets=[hop(LEFT, 0), hop(RIGHT, 0)], arcs=[arc("STANDARD", CENTRE, -5)]),
    # Street life.
    Tile("Footballer Rush", obstacles=[oncoming("AMERICAN_FOOTBALLER", CENTRE, 14, -2, speed=10),
                                       still("BOLLARD", LEFT, 8)],
         coin_sets=[row(RIGHT, -10, 6, dz=12)]),
    Tile("Burger Stand", obstacles=[still("BURGER", LEFT, -2), still("BURGER", RIGHT, 10)],
         coin_sets=[row(CENTRE, -12, 8, dz=16)],
         powerups=[pickup("CoinMultiplier", CENTRE, 14)]),
    Tile("Coffee Morning", obstacles=[still("COFFEE_WAVING", CENTRE, -4),
                                      still("COFFEE_DEAD", LEFT, 8), still("COFFEE_DEAD", RIGHT, 8)],
         coin_sets=[hop(LEFT, 8), hop(RIGHT, 8)]),
    Tile("Dinosaur Loose", obstacles=[oncoming("TREX", RIGHT, 14, 0, speed=12)],
         coin_sets=[row(LEFT, -10, 6, dz=12)],
         powerups=[pickup("Helmet", CENTRE, 10)]),
    Tile("Big Man Walking", obstacles=[oncoming("FAT_MAN", LEFT, 12, 2, speed=6),
                                       still("BOLLARD", CENTRE, 12)],
         coin_sets=[row(RIGHT, -10, 6, dz=12)]),
    Tile("Banana Skins", obstacles=fence_row("BANANA", 4),
         coin_sets=[hop(CENTRE, 4)], arcs=[arc("STANDARD", LEFT, -1), arc("STANDARD", RIGHT, -1)]),
    # Roadworks and traffic calming.
    Tile("Roadworks Left", obstacles=[still("ROAD_WORKS", LEFT, -4), still("ROAD_WORKS", LEFT, 4),
                                      still("BOLLARD", CENTRE, 12)],
         coin_sets=[row(RIGHT, -12, 8, dz=16)]),
    Tile("Traffic Calming", obstacles=[still("TRAFFIC_CALM_SIDE", LEFT, -6),
                                       still("TRAFFIC_CALM_MID", CENTRE, 6),
                                       still("TRAFFIC_CALM_SIDE_MIRROR", RIGHT, -6)],
         coin_sets=[row(CENTRE, -14), weave(CENTRE, -4, LEFT), row(LEFT, 6)]),
    Tile("Bollard Slalom", obstacles=[still("BOLLARD", LEFT, -8), still("BOLLARD", CENTRE, -8),
                                      still("BOLLARD", CENTRE, 8), still("BOLLARD", RIGHT, 8)],
         coin_sets=[row(RIGHT, -14), weave(RIGHT, -4, CENTRE), weave(CENTRE, 2, LEFT)]),
    # Open road.
    Tile("Coin Weave", coin_sets=[weave(LEFT, -16, CENTRE), weave(CENTRE, -6, RIGHT),
                                  weave(RIGHT, 4, CENTRE)]),
    Tile("Open Road Power-up", coin_sets=[row(CENTRE, -12), row(CENTRE, 6)],
         powerups=[pickup("Random", CENTRE, 0)]),
]}

# ---------------------------------------------------------------------------
# Crossings between parts of the city: underpasses, bridges, a tunnel, the park gate.

CROSSINGS = {t.name: t for t in [
    Tile("Underpass Entrance", "Underpass_Start", coin_sets=[row(CENTRE, -6, 6, dz=8)]),
    Tile("Underpass Buses", "Underpass_Tile",
         obstacles=[still("BUS", LEFT, 2), oncoming("BUS_MINI", RIGHT, 12, 0, speed=14)],
         coin_sets=[row(CENTRE, -10, 8, dz=16)]),
    Tile("Underpass Fences", "Underpass_Tile", obstacles=fence_row("FENCE_DUCK", 4),
         coin_sets=[row(CENTRE, 0, 4, y=0.3)]),
    Tile("Underpass Exit", "City_Underpass_End", coin_sets=[row(LEFT, -6), row(RIGHT, -6)]),
    Tile("City Bridge Ramp Up", "City_Bridge_Start", coin_sets=[row(CENTRE, -6, 6, dz=8)]),
    Tile("City Bridge Span", "Bridge", obstacles=[still("TAXI", CENTRE, 4)],
         coin_sets=[row(LEFT, -8, 6, dz=10), row(RIGHT, -8, 6, dz=10)]),
    Tile("City Bridge Buses", "Bridge", obstacles=[still("BUS", LEFT, 0), still("BUS", RIGHT, 10)],
         coin_sets=[row(CENTRE, -10, 8, dz=16)]),
    Tile("City Bridge Ramp Down", "City_Bridge_End", coin_sets=[row(CENTRE, -6, 6, dz=8)]),
    Tile("Broken Bridge Left Gap", "Broken_Bridge_Left", coin_sets=[row(CENTRE, -8, 6, dz=10)]),
    Tile("Broken Bridge Centre Gap", "Broken_Bridge_Center",
         coin_sets=[row(LEFT, -8, 6, dz=10), row(RIGHT, -8, 6, dz=10)]),
    Tile("Broken Bridge Right Gap", "Broken_Bridge_Right", coin_sets=[row(CENTRE, -8, 6, dz=10)]),
    Tile("Road Bridge", "RoadBridge", obstacles=[still("BOLLARD", CENTRE, 6)],
         coin_sets=[row(LEFT, -6, 6, dz=8), row(RIGHT, -6, 6, dz=8)]),
    Tile("Small Bridge", "Small_Bridge", coin_sets=[weave(LEFT, -10, CENTRE), weave(CENTRE, 0, RIGHT)]),
    Tile("Tunnel Approach", "Tunnel", obstacles=[still("BUS", RIGHT, 4)],
         coin_sets=[row(LEFT, -6, 6, dz=8)]),
    Tile("Tunnel Mouth", "Tunnel_Start", coin_sets=[row(CENTRE, -12, 6, dz=8)]),
    Tile("Park Path", obstacles=[still("BOLLARD", LEFT, 0), still("BOLLARD", RIGHT, 0)],
         coin_sets=[row(CENTRE, -6, 6, dz=8)],
         powerups=[pickup("DailyTaskLetter", CENTRE, 12)]),
    Tile("Park Gate", "Park_Gate", coin_sets=[row(CENTRE, -8, 6, dz=8)]),
]}

# ---------------------------------------------------------------------------
# Glides: the hill and the mega ramp, the flight, and the road after landing. Slopes
# and the ramp are bare: their surface is not flat road.

GLIDE = {t.name: t for t in [
    Tile("Hill Approach", coin_sets=[row(CENTRE, -10, 6, dz=12)]),
    Tile("Hill Down", "Hill_Down"),
    Tile("Hill Down Steep", "Hill_Down"),
    Tile("Mega Ramp Run Up", "Mega_Ramp_Start"),
    Tile("Mega Ramp", "Mega_Ramp"),
    Tile("Glide Open Sky", coin_sets=[row(CENTRE, -4, 6, dz=8)]),
    Tile("Glide Cloud Lanes", coin_sets=[row(LEFT, -12, 6, dz=8), row(RIGHT, 4, 6, dz=6)]),
    Tile("Glide Landing Strip", coin_sets=[row(LEFT, -8, 8, dz=16), row(RIGHT, -8, 8, dz=16)],
         powerups=[pickup("ScoreMultiplier", CENTRE, 10)]),
    Tile("Touchdown Coins", coin_sets=[weave(CENTRE, -14, LEFT), row(LEFT, -4, 6, dz=8),
                                       weave(LEFT, 8, CENTRE)]),
    Tile("Touchdown Easy Buses", obstacles=[still("BUS", LEFT, 6)],
         coin_sets=[row(CENTRE, -6, 6, dz=10)],
         powerups=[pickup("Magnet", RIGHT, 4)]),
    Tile("Boost Coin Arcs", arcs=[arc("STANDARD", LEFT, -14), arc("RAMP", CENTRE, -4),
                                  arc("SPRING", RIGHT, 6)]),
    Tile("Boost Coin Lanes", coin_sets=[row(LEFT, -14, 8, dz=16), row(CENTRE, -14, 8, dz=16),
                                        row(RIGHT, -14, 8, dz=16)]),
    Tile("Boost Traffic", obstacles=[still("BUS", CENTRE, 4)],
         coin_sets=[row(LEFT, -8, 6, dz=10), row(RIGHT, -8, 6, dz=10)],
         powerups=[pickup("Random", LEFT, 14)]),
]}


def tiles(*names):
    found = []
    for name in names:
        for table in (CITY, CROSSINGS, GLIDE):
            if name in table:
                found.append(table[name])
                break
        else:
            raise KeyError("no tile named %r" % name)
    return found


# ---------------------------------------------------------------------------
# Segments. Speed ranges compare with the run speed (0.4 at the start, 0.8 at the
# top): easy ones stop at 0.57, middling ones span 0.48 to 0.72, hard ones start at
# 0.58, and a few fit any speed.

EASY, MIDDLING, HARD, ANY = (0.0, 0.57), (0.48, 0.72), (0.58, 0.0), (0.0, 0.0)


def segment(name, location, names, speeds=ANY, source=None):
    chosen = source if source is not None else tiles(*names)
    return Segment(name, location, chosen, speeds[0], speeds[1])


SEGMENTS = [
    segment("Tutorial", "Tutorial", None, source=TUTORIAL),

    segment("First Streets", "City", ["Coin Weave", "Bus Left", "Jump Fence Row", "Bus Right"], EASY),
    segment("Bus Stop", "City", ["Open Road Power-up", "Bus Centre", "Duck Fence Row", "Buses Outside Lanes"], EASY),
    segment("School Run", "City", ["Coin Weave", "Mini Bus Zigzag", "Banana Skins", "Burger Stand"], EASY),
    segment("Quiet Rails", "City", ["Coin Weave", "Grind Centre", "Pipe Chocks", "Bus Left"], EASY),
    segment("Coffee Break", "City", ["Open Road Power-up", "Coffee Morning", "Bollard Slalom", "Road Sign Duck"], EASY),
    segment("Rush Hour", "City", ["Coin Weave", "Buses Left Centre", "Oncoming Bus Right", "Jump Fences Twice"], MIDDLING),
    segment("Bendy Lanes", "City", ["Coin Weave", "Bendy Bus Centre", "Double Bendy Left", "Arrow Duck Row"], MIDDLING),
    segment("Ramp Hopping", "City", ["Coin Weave", "Ramp Onto Bus Left", "Ramp Onto Bus Right", "Spring Over Buses"], MIDDLING),
    segment("Rail Yard", "City", ["Coin Weave", "Grind Up And Down", "Grind Left To Right", "Grind Right To Left"], MIDDLING),
    segment("Roadworks Ahead", "City", ["Open Road Power-up", "Roadworks Left", "Traffic Calming", "Fence Chicane"], MIDDLING),
    segment("Street Party", "City", ["Coin Weave", "Footballer Rush", "Big Man Walking", "Dinosaur Loose"], MIDDLING),
    segment("Articulated Alley", "City", ["Coin Weave", "Triple Bendy Right", "Quad Bendy Centre", "Five Bendy Left"], HARD),
    segment("Head On", "City", ["Coin Weave", "Oncoming Bus Left", "Oncoming Taxi Centre", "Oncoming Bendy Centre"], HARD),
    segment("High Wire", "City", ["Coin Weave", "Grind High Left", "High Rails Crossing", "Kerb Rails"], HARD),
    segment("Kerb Crawl", "City", ["Coin Weave", "Kerb Rails Up Down", "Kerb Rails Crossing", "Jump Then Duck"], HARD),
    segment("Pipe Works", "City", ["Coin Weave", "Pipe Centre", "Long Pipe Left", "Taxi Rank"], HARD),
    segment("Downtown Mix", "City", ["Coin Weave", "Buses Centre Right", "Banana Skins", "Road Sign Duck", "Oncoming Bus Right"], HARD),
    segment("Main Street", "Anywhere", ["Coin Weave", "Bus Right", "Coffee Morning", "Taxi Rank"]),
    segment("Avenue", "Anywhere", ["Open Road Power-up", "Jump Fence Row", "Buses Left Centre", "Duck Fence Row"]),
    segment("Park Stroll", "Park", ["Park Path", "Coin Weave", "Burger Stand"]),

    segment("Underpass Crossing", "TransitionGeneric",
            ["Underpass Entrance", "Underpass Buses", "Underpass Fences", "Underpass Exit"]),
    segment("Bridge Crossing", "TransitionGeneric",
            ["City Bridge Ramp Up", "City Bridge Span", "City Bridge Buses", "City Bridge Ramp Down"]),
    segment("Broken Bridge Crossing", "TransitionFromCity",
            ["City Bridge Ramp Up", "Broken Bridge Left Gap", "Broken Bridge Right Gap",
             "City Bridge Span", "Broken Bridge Centre Gap", "City Bridge Ramp Down"], (0.48, 0.0)),
    segment("Road Bridge Crossing", "TransitionFromCity", ["Coin Weave", "Road Bridge", "Small Bridge"]),
    segment("Tunnel Run", "TransitionFromCity", ["Coin Weave", "Tunnel Approach", "Tunnel Mouth"]),
    segment("Park Exit", "TransitionFromPark", ["Park Path", "Park Gate"]),

    segment("Mega Ramp Descent", "GliderStart",
            ["Hill Approach", "Hill Down", "Mega Ramp Run Up", "Mega Ramp"]),
    segment("Long Descent", "GliderStart",
            ["Hill Approach", "Hill Down", "Hill Down Steep", "Mega Ramp Run Up", "Mega Ramp"], HARD),
    segment("Open Sky", "Glider", ["Glide Open Sky", "Glide Cloud Lanes", "Glide Open Sky"]),
    segment("Cloud Lanes", "Glider", ["Glide Cloud Lanes", "Glide Landing Strip"]),
    segment("Touchdown", "Glider2", ["Touchdown Coins", "Glide Landing Strip"]),
    segment("Touchdown Traffic", "Glider2", ["Touchdown Coins", "Touchdown Easy Buses"]),
    segment("Boost Arcs", "Boost", ["Boost Coin Arcs", "Boost Coin Lanes"]),
    segment("Boost Traffic", "Boost", ["Boost Coin Lanes", "Boost Traffic"]),
    segment("High Road", "GliderOrBoost", ["Boost Coin Lanes", "Glide Open Sky"]),
]


def all_tiles():
    ordered, seen = [], set()
    for t in TUTORIAL + list(CITY.values()) + list(CROSSINGS.values()) + list(GLIDE.values()):
        if t.name not in seen:
            seen.add(t.name)
            ordered.append(t)
    used = {t.name for s in SEGMENTS for t in s.tiles}
    unused = [t.name for t in ordered if t.name not in used]
    if unused:
        raise ValueError("tiles that no segment uses: %s" % ", ".join(unused))
    return ordered


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = os.path.join(here, "..", "..", "Assets", "Resources", "JSON", "LevelData")
    documents = {
        "ServerData_tiles.json": tiles_document(all_tiles()),
        "ServerData_segments.json": segments_document(SEGMENTS),
    }
    check = "--check" in argv[1:]
    stale = []
    for name, text in documents.items():
        path = os.path.normpath(os.path.join(out_dir, name))
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    current = f.read()
            except OSError:
                current = None
            if current != text:
                stale.append(path)
        else:
            os.makedirs(out_dir, exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    if stale:
        print("level data out of date (run tools/level/build_level.py): " + ", ".join(stale),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

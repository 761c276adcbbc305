#!/usr/bin/env python3
"""Writes the object-template catalogue under Assets/Resources: the track's obstacles and
pick-ups, the cell models of the city theme, the cars and wing sets, the player's extras,
and the letter textures. The sizes follow what the run's movement and collision rules need
(see docs/architecture.md, "Object templates"). Run it after an edit; --check fails when the
committed files differ from what it would write."""

import argparse
import json
import re
import struct
import sys
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import cars  # noqa: E402
import sky  # noqa: E402
import city  # noqa: E402
import obstacles  # noqa: E402
import pickups  # noqa: E402
import meshes  # noqa: E402

ROOT = Path(__file__).resolve().parents[2] / "Assets" / "Resources"

# Physics layers the run tests with.
DEFAULT, BREAKABLE, WALKABLE, SLIDABLE, SPRING, RAMP, GRIND_SIDE, GRIND = 0, 13, 14, 15, 16, 17, 18, 19

files = {}  # relative path (no extension) -> JSON text or PNG bytes


# A list of plain numbers on one line: the meshes' vertex and index lists stay readable.
FLAT_LIST = re.compile(r"\[\s*(-?[0-9.e+-]+(?:,\s*-?[0-9.e+-]+)*)\s*\]")


def dumps(doc):
    text = json.dumps(doc, indent=1)
    return FLAT_LIST.sub(lambda m: "[" + ", ".join(m.group(1).split()).replace(",,", ",") + "]",
                         text) + "\n"


def put(path, node):
    node = dict(node)
    node.setdefault("name", path.split("/")[-1])
    files[path + ".json"] = dumps({"template": 1, **node})


def box_node(name, size, centre, colour, layer=DEFAULT, tag=None, collider=True, extra=None,
             drawn=True):
    """A child drawn as a box and hit by the same box; not drawn, when the obstacle's look
    is drawn by parts of its own."""
    node = {"name": name, "layer": layer, "position": centre, "components": []}
    if drawn:
        node.update({"mesh": {"shape": "box", "size": size}, "material": {"color": colour}})
        node["components"].append({"type": "MeshRenderer"})
    if collider:
        node["components"].append({"type": "BoxCollider", "size": size})
    if tag:
        node["tag"] = tag
    if extra:
        node["components"].extend(extra)
    return node


def override(anim="DEFAULT", hit="DEFAULT", idle="DEFAULT"):
    return {"type": "ObstacleOverride", "DefaultAnimationToPlay": anim,
            "DefaultHitSoundToPlay": hit, "DefaultIdleSoundToPlay": idle}


def idle_source():
    # The obstacle gives it the idle clip of its record when it is built.
    return {"type": "AudioSource", "loop": True}


# ---- obstacles --------------------------------------------------------------------------

COLOURS = {"": [0.85, 0.85, 0.8], "Blue": [0.15, 0.3, 0.85], "Yellow": [0.95, 0.8, 0.1],
           "Red": [0.85, 0.1, 0.1]}


def vehicle(field, length, colour, look, width=1.3, height=1.6, anim="HIT_MOVING", hit="HIT_BUS",
            idle="BUS_STATIONARY", shell=True):
    """A vehicle: the body (the first box, layer 0) is what crashes and the roof is road.
    Both are children of the root, so a crash reads the root's override: the run takes the
    hit object as the collider's parent."""
    put("Obstacles/" + field, {
        "layer": DEFAULT,
        "components": [override(anim, hit, idle), idle_source()],
        "children": [
            box_node("Body", [width, height, length], [0, height / 2, 0], colour, drawn=shell),
            {"name": "Roof", "layer": WALKABLE, "position": [0, height - 0.05, 0],
             "components": [{"type": "BoxCollider", "size": [width, 0.1, length]}]},
        ] + look})


BUSES = {"SceneryBus": 11, "SceneryBusBendy": 16, "SceneryBusBendyDouble": 22,
         "SceneryBusBendyTriple": 28, "SceneryBusBendyQuad": 32, "SceneryBusBendyFive": 36,
         "ScenerySafeBus": 11}
# The bellows between the sections of a bendy bus.
JOINTS = {"SceneryBus": 0, "SceneryBusBendy": 1, "SceneryBusBendyDouble": 1,
          "SceneryBusBendyTriple": 2, "SceneryBusBendyQuad": 3, "SceneryBusBendyFive": 4,
          "ScenerySafeBus": 0}
for base, length in BUSES.items():
    for colour_name, colour in COLOURS.items():
        safe = "Safe" in base
        height = 1.7 if safe else 1.9
        look = obstacles.bus(length, colour, height=height, joints=JOINTS[base],
                             stripe=[0.95, 0.95, 0.93] if safe else None)
        vehicle(base + colour_name, length, colour, look, height=height)
vehicle("SceneryBusMini", 7, [0.2, 0.7, 0.3], obstacles.bus(7, [0.2, 0.7, 0.3], height=1.6),
        height=1.6)
vehicle("SceneryTaxi", 4.5, [1.0, 0.85, 0.0], obstacles.taxi([1.0, 0.85, 0.0]), height=1.5,
        hit="DEFAULT", idle="DEFAULT", shell=False)


def block(field, length, colour, height=1.6, width=1.3, anim="HIT_LARGE", hit="DEFAULT",
          tag=None, layer=DEFAULT, look=None):
    node = box_node("Body", [width, height, length], [0, height / 2, 0], colour, layer=layer,
                    drawn=look is None)
    put("Obstacles/" + field, {"layer": layer, "tag": tag or "Untagged",
                               "components": [override(anim, hit)],
                               "children": [node] + (look or [])})


block("SceneryBollard", 1, [0.3, 0.3, 0.3], height=1.0, width=0.5, look=obstacles.bollard())
block("SceneryFence", 1, [0.6, 0.4, 0.2], height=1.6, hit="HIT_WOOD", look=obstacles.fence())
block("SceneryTrafficCalmingMid", 4, [0.9, 0.5, 0.1], height=1.5,
      look=obstacles.jersey_barrier(4))
block("SceneryTrafficCalmingSide", 4, [0.9, 0.6, 0.1], height=1.5,
      look=obstacles.jersey_barrier(4, stripe=[0.85, 0.1, 0.1]))
block("SceneryTrafficCalmingSideMirror", 4, [0.9, 0.7, 0.1], height=1.5,
      look=obstacles.jersey_barrier(4, stripe=[0.95, 0.95, 0.93]))
block("SceneryRoadWorks", 3, [1.0, 0.45, 0.0], height=1.5, hit="HIT_WOOD",
      look=obstacles.road_works())
block("SceneryTrex", 5, [0.2, 0.5, 0.2], height=2.5, look=obstacles.trex())
block("SceneryFatMan", 1.5, [0.9, 0.6, 0.5], height=1.8, width=1.0, look=obstacles.fat_man())
block("SceneryAmericanFootballer", 1.5, [0.5, 0.1, 0.1], height=1.8, width=1.0,
      look=obstacles.footballer())
block("SceneryCoffeeWaving", 1.5, [0.45, 0.3, 0.2], height=1.8, width=1.0,
      look=obstacles.coffee_waving())
block("SceneryBurger", 2, [0.8, 0.55, 0.25], height=1.8, width=1.2, look=obstacles.burger())
# Low obstacles to jump over: at most 0.5 high.
block("SceneryFenceJump", 1, [0.7, 0.5, 0.3], height=0.45, anim="HIT_JUMP", hit="HIT_WOOD",
      look=obstacles.hurdle())
block("SceneryBanana", 1, [1.0, 0.95, 0.2], height=0.3, anim="HIT_BANANA", look=obstacles.banana())
block("SceneryCoffeDead", 2, [0.35, 0.25, 0.15], height=0.4, anim="HIT_JUMP",
      look=obstacles.coffee_dead())
block("SceneryPipeChock", 2, [0.5, 0.5, 0.55], height=0.45, anim="HIT_JUMP",
      look=obstacles.pipe_chock())


def duck(field, colour, look, hit="HIT_SIGN", with_posts=False):
    """Slid under: layer 15 (the sliding car's probes leave it out), reaching down to just
    under the forward probe's height so a car that is not sliding runs into it."""
    bottom, top = 0.05, 2.0
    node = box_node("Board", [1.4, top - bottom, 1.0], [0, (top + bottom) / 2, 0], colour,
                    layer=SLIDABLE, drawn=False)
    children = [node]
    if with_posts:
        for side in (-1, 1):
            children.append(box_node("Post", [0.06, 2.2, 0.06], [side * 0.78, 1.1, 0],
                                     [0.5, 0.5, 0.5], tag="HarmlessObstacle"))
    put("Obstacles/" + field, {"layer": SLIDABLE, "children": children + look,
                               "components": [override("HIT_DUCK", hit)]})


duck("SceneryFenceDuck", [0.9, 0.9, 0.9],
     obstacles.duck_bar([[0.85, 0.1, 0.1], [0.95, 0.95, 0.93]]), hit="HIT_WOOD")
duck("ArrowDuck", [0.95, 0.3, 0.6], obstacles.arrow_duck([0.95, 0.3, 0.6]))
duck("SceneryRoadSign", [0.1, 0.5, 0.2], obstacles.road_sign([0.1, 0.5, 0.2]), with_posts=True)


def pipe(field, length):
    """Driven into while sliding: the root is tagged "Pipe" and a child box encloses the
    bore, so the car inside it is inside the box (and its rays pass out through it)."""
    put("Obstacles/" + field, {
        "tag": "Pipe",
        "children": [
            {"name": "Bore", "layer": SLIDABLE, "position": [0, 0.7, 0],
             "components": [{"type": "BoxCollider", "size": [1.3, 1.4, length]}]},
        ] + obstacles.pipe_shell(length)})


pipe("SceneryPipe", 8)
pipe("SceneryPipeLong", 16)


def ramp(field, length, height):
    put("Obstacles/" + field, {
        "children": [{"name": "Ramp", "layer": RAMP, "tag": "Ramp",
                      "mesh": {"shape": "ramp", "width": 1.4, "length": length, "height": height},
                      "material": {"color": [0.55, 0.35, 0.2]},
                      "components": [{"type": "MeshRenderer"}, {"type": "MeshCollider"}]}]
        + obstacles.ramp_trim(length, height)})


ramp("SceneryRamp", 6, 1.5)
ramp("SceneryRamp2", 6, 2.0)

put("Obstacles/SpringPlatform", {
    "children": [box_node("Spring", [1.3, 0.3, 3], [0, 0.15, 0], [0.2, 0.9, 0.9], layer=SPRING,
                          tag="Spring", drawn=False)] + obstacles.spring_pad()})


def rail(field, length, low, high, x_from=0.0, x_to=0.0):
    """A grind rail on layer 19 tagged "Grind": under 0.3 half-width and 0.3 deep, its top
    from `low` at the start to `high` at the end, turned to run from x_from to x_to; posts
    under it on layer 18."""
    import math
    dx, dy = x_to - x_from, high - low
    yaw = math.degrees(math.atan2(dx, length))
    run = math.hypot(length, dx)
    pitch = -math.degrees(math.atan2(dy, run))
    mid_top = (low + high) / 2
    rail_node = {"name": "Rail", "layer": GRIND, "tag": "Grind",
                 "position": [(x_from + x_to) / 2, mid_top - 0.15, 0],
                 "rotation": [round(pitch, 4), round(yaw, 4), 0],
                 "mesh": {"shape": "box", "size": [0.2, 0.3, run]},
                 "material": {"color": [0.75, 0.75, 0.8]},
                 "components": [{"type": "MeshRenderer"},
                                {"type": "BoxCollider", "size": [0.2, 0.3, run]}]}
    posts = []
    for t in (0.1, 0.5, 0.9):
        x = x_from + (x_to - x_from) * t
        z = -length / 2 + length * t
        top = low + (high - low) * t - 0.3
        posts.append(box_node("Post", [0.12, top, 0.12], [x, top / 2, z], [0.4, 0.4, 0.45],
                              layer=GRIND_SIDE))
    put("Obstacles/" + field, {"children": [rail_node] + posts})


rail("GrindSection", 20, 0.9, 0.9)
rail("GrindSectionHigh", 20, 1.6, 1.6)
rail("GrindSectionUp", 12, 0.45, 0.75)
rail("GrindSectionDown", 12, 0.75, 0.45)
rail("GrindSectionLeftToRight", 16, 0.9, 0.9, -1.5, 1.5)
rail("GrindSectionRightToLeft", 16, 0.9, 0.9, 1.5, -1.5)
rail("GrindSectionLeftToRightHigh", 16, 1.6, 1.6, -1.5, 1.5)
rail("GrindSectionRightToLeftHigh", 16, 1.6, 1.6, 1.5, -1.5)
# Kerb rails sit low, on the kerb.
rail("GrindSectionKerb", 20, 0.5, 0.5)
rail("GrindSectionHighKerb", 20, 1.2, 1.2)
rail("GrindSectionUpKerb", 12, 0.4, 0.7)
rail("GrindSectionDownKerb", 12, 0.7, 0.4)
rail("GrindSectionLeftToRightKerb", 16, 0.5, 0.5, -1.5, 1.5)
rail("GrindSectionRightToLeftKerb", 16, 0.5, 0.5, 1.5, -1.5)

# ---- pick-ups and the player's extras (no colliders: pick-ups go by distance) ------------


def shape(path, size, colour, components=(), children=(), mesh=None):
    node = {"mesh": mesh or {"shape": "box", "size": size}, "material": {"color": colour},
            "components": [{"type": "MeshRenderer"}] + list(components)}
    if children:
        node["children"] = list(children)
    put(path, node)


def spin(length=1.0):
    return {"type": "Animation", "clip": "Spin",
            "clips": [{"name": "Spin", "length": length, "wrap": "Loop"}]}


def particles(name, playing=False, active=True):
    return {"name": name, "active": active,
            "components": [{"type": "ParticleSystem", "playing": playing}]}


def second(name, mesh, colour):
    """A part in a second colour of a pick-up or an extra."""
    return meshes.drawn(name, mesh, colour)


U, TIPS = pickups.magnet()
shape("Powerups/MagnetPrefab", None, [0.9, 0.1, 0.2], [spin()],
      [second("Tips", TIPS, [0.85, 0.85, 0.9])], mesh=U.description())
shape("Powerups/ScoreMultiplierPrefab", None, [0.2, 0.9, 0.3], [spin()],
      mesh=pickups.star().description())
shape("Powerups/MonthlyCollectable", None, [0.7, 0.3, 0.9], [spin()],
      mesh=pickups.gem().description())
BOX, RIBBON = pickups.present(0.66)
shape("Powerups/MysteryBox", None, [0.6, 0.2, 0.8], [spin(2.0)],
      [second("Ribbon", RIBBON, [1.0, 0.8, 0.15])], mesh=BOX.description())
shape("Powerups/DoubleJump", None, [0.2, 0.6, 1.0], [spin()],
      mesh=pickups.double_jump().description())
shape("Powerups/ChristmasPresent", None, [0.9, 0.1, 0.1], [spin(2.0)],
      [second("Ribbon", RIBBON, [0.15, 0.7, 0.2])], mesh=BOX.description())
shape("Powerups/Coin", None, [1.0, 0.8, 0.1], [spin(0.8)], mesh=pickups.coin().description())
shape("Powerups/Letter", [0.6, 0.6, 0.1], [1.0, 1.0, 1.0], [spin()],
      [{"name": "LetterFace", "position": [0, 0, -0.06],
        "mesh": {"shape": "box", "size": [0.5, 0.5, 0.02]}, "material": {"color": [1, 1, 1]},
        "components": [{"type": "MeshRenderer"},
                       {"type": "LetterMaterial", "letterMat": "LetterFace"}]}])
TANKS, NOZZLES = pickups.jetpack()
shape("Powerups/Jetpack", None, [0.5, 0.5, 0.55],
      [{"type": "JetpackParticles", "LeftFlame": "LeftFlame", "RightFlame": "RightFlame"}],
      [dict(particles("LeftFlame"), position=[-0.12, -0.3, 0]),
       dict(particles("RightFlame"), position=[0.12, -0.3, 0]),
       second("Nozzles", NOZZLES, [0.2, 0.2, 0.22])], mesh=TANKS.description())
shape("Powerups/Shield", None, [0.3, 0.8, 1.0, 0.35],
      mesh=meshes.sphere(1.0, (0, 0.7, 0), rings=6, sides=12, squash=0.75).description())
DOME = meshes.sphere(0.25, (0, 0, 0), rings=4, sides=10, squash=0.8)
VISOR = meshes.box([0.36, 0.08, 0.04], (0, 0.0, 0.24))
shape("Powerups/Helmet", None, [0.95, 0.95, 0.95], children=[second("Visor", VISOR, [0.15, 0.2, 0.3])],
      mesh=DOME.description())
shape("Powerups/MagnetHelmet", None, [0.9, 0.15, 0.15],
      children=[second("Visor", VISOR, [0.85, 0.85, 0.9])], mesh=DOME.description())
shape("Scenery/Cloud", None, [1, 1, 1, 0.85], mesh=pickups.cloud().description())
# A soft-cornered patch under the car, a little larger than its drawn body.
shape("Player/Shadow", None, [0, 0, 0, 0.45],
      mesh=meshes.rounded_rect_xz(0.8, 1.5, 0.25).description())
ROCKET, FINS = pickups.death_rocket()
shape("Player/DeathRocket", None, [0.8, 0.2, 0.1],
      [{"type": "Animation", "clip": "",
        "clips": [{"name": "DeathRocketStart", "length": 0.5, "wrap": "Once"},
                  {"name": "DeathRocket_Loop", "length": 1.0, "wrap": "Loop"},
                  {"name": "DeathRocket_End", "length": 0.6, "wrap": "Once"}]},
       {"type": "AudioSource", "clip": "Sounds/DeathRocket", "loop": True}],
      [second("Fins", FINS, [0.95, 0.95, 0.93])], mesh=ROCKET.description())
# The boost places the helicopter at the car it carries, so the body hangs above its origin.
CHOPPER = pickups.chopper()
shape("Player/Chopper", [1.2, 1.0, 3.0], [0.3, 0.35, 0.3],
      [{"type": "Animation", "clip": "Chopper_Idle",
        "clips": [{"name": "Chopper", "length": 0.5, "wrap": "Loop"},
                  {"name": "Chopper_Idle", "length": 1.0, "wrap": "Loop"}]},
       {"type": "AudioSource", "clip": "Sounds/Chopper", "loop": True}],
      [second("Rotor", CHOPPER[1], [0.15, 0.15, 0.17]), second("Windscreen", CHOPPER[2], [0.16, 0.22, 0.3])],
      mesh=CHOPPER[0].description())
put("Player/HillSpeedLines", {"components": [{"type": "ParticleSystem", "playing": True}]})
for name in ("GrindSparks", "Splash", "Multiplier", "Swim", "Hover"):
    put("Particles/" + name, {"components": [{"type": "ParticleSystem"}]})

# ---- cars and wings ----------------------------------------------------------------------

# Every clip the player's animation asks the car for: name, length, wrap.
CAR_CLIPS = [
    ("Drive", 1.0, "Loop"), ("Move_Left", 0.3, "Once"), ("Move_Right", 0.3, "Once"),
    ("Jump", 0.6, "Once"), ("Jump2", 0.6, "Once"), ("Jump3", 0.7, "Once"),
    ("DoubleJump", 0.6, "Once"), ("Jump_Drop", 0.4, "ClampForever"), ("JumpLand", 0.3, "Once"),
    ("Jump_Land", 0.3, "Once"), ("Duck", 0.8, "Once"), ("Hit_Large", 1.0, "ClampForever"),
    ("Hit_Moving", 1.0, "ClampForever"), ("Hit_Jump", 1.0, "ClampForever"),
    ("Hit_Duck", 1.0, "ClampForever"), ("Stumble", 0.5, "Once"), ("Swim", 1.5, "ClampForever"),
    ("Grind_Start", 0.25, "Once"), ("Grind_Idle", 0.5, "Loop"), ("Fast", 0.5, "Loop"),
    ("Drive2Fast", 0.5, "Once"), ("HelicopterFly", 1.0, "Loop"), ("JumpStart", 0.5, "Once"),
    ("DeathRocketStart", 0.5, "Once"), ("DeathRocket_Loop", 1.0, "Loop"),
    ("DeathRocket_End", 0.6, "Once"), ("Hb_Expire", 0.5, "Once")]
HOVERBOARD_CLIPS = [
    ("Hb_Ride", 1.0, "Loop"), ("Hb_Turn_left", 0.3, "Once"), ("Hb_Turn_Right", 0.3, "Once"),
    ("Hb_Jump_01", 0.6, "Once"), ("Hb_Jump_02", 0.6, "Once"), ("Hb_Jump_03", 0.7, "Once"),
    ("Hb_Double_Jump", 0.6, "Once"), ("Hb_Jump_Drop", 0.4, "ClampForever"),
    ("Hb_Jump_Land", 0.3, "Once"), ("Hb_Stumble", 0.5, "Once"), ("Hb_Swim", 1.5, "ClampForever"),
    ("Hb_Grind_Start", 0.25, "Once"), ("Hb_Grind_Idle", 0.5, "Loop")]

# What the menus play on the models they show: the garage's pick and idle, the
# completed-set showcase's idle of a car and of a wing set.
MENU_CAR_CLIPS = [("Character_Picked", 1.2, "Once"), ("Character_Select_Screen", 3.0, "Once"),
                  ("IdleStart", 1.0, "Loop")]
MENU_BIKE_CLIPS = [("SelectScreenIdle", 1.0, "Loop")]


def clips(table):
    return [{"name": n, "length": l, "wrap": w} for n, l, w in table]


def scaled(node, factor):
    node = dict(node)
    if "position" in node:
        node["position"] = [round(v * factor, 4) for v in node["position"]]
    if "mesh" in node:
        node["mesh"] = {**node["mesh"], "size": [round(v * factor, 4) for v in node["mesh"]["size"]]}
    return node


for name, design in cars.CARS:
    car = design()
    size = car["size"]
    footballer = name == "Buggy2"
    helmet = {"type": "HelmetControllerFootballer" if footballer else "HelmetController",
              "HelmetBone": "HelmetBone", "HatHair": "HatHair", "carRenderer": "Body",
              "hoverParticles": "HoverParticles"}
    if footballer:
        helmet["OptionalItemToDisable"] = "RollBar"
    bones = [
        {"name": "HelmetBone", "position": [0, size[1] + 0.6, -0.15]},
        {"name": "JetpackBone", "position": [0, size[1] + 0.2, -size[2] / 2]},
        {"name": "HatHair", "position": [0, size[1] + 0.55, -0.15]},
        particles("HoverParticles", active=False),
    ]
    if footballer:
        # A bar of lamps across the roof, which the footballer's helmet takes the place of.
        bones.append({"name": "RollBar", "position": [0, 0.99, -0.05],
                      "mesh": {"shape": "box", "size": [size[0], 0.08, 0.08]},
                      "material": {"color": [0.3, 0.3, 0.3]},
                      "components": [{"type": "MeshRenderer"}]})
    # The pennant the driver flies at the back; the jetpack takes its place.
    cape = {"name": "Cape", "position": [0, 0, 0], "mesh": cars.pennant(car).description(),
            "material": {"color": [0.8, 0.1, 0.1]}, "components": [{"type": "MeshRenderer"}]}
    children = cars.car_parts(car) + [scaled(b, cars.CAR_SCALE) for b in bones] + [cape]
    put("Characters/Cars/" + name, {
        "components": [{"type": "Animation", "clip": "Drive", "clips": clips(CAR_CLIPS + MENU_CAR_CLIPS)},
                       helmet,
                       {"type": "JetpackController", "JetpackBone": "JetpackBone", "Cape": "Cape"}],
        "children": children})

for i, (colour, shape_of) in enumerate(cars.WINGS, start=1):
    put(f"Wings/Wing {i}", {
        "mesh": cars.wing_mesh(shape_of).description(),
        "material": {"color": colour},
        "components": [{"type": "MeshRenderer"},
                       {"type": "Animation", "clip": "Drive",
                        "clips": clips(CAR_CLIPS + HOVERBOARD_CLIPS + MENU_BIKE_CLIPS)}]})

# ---- cell models of the city ---------------------------------------------------------------

HALF = 20.0  # a cell runs 39.99 along z; its models cover z -20..20
LANES = (-1.5, 0.0, 1.5)
GREY = [0.3, 0.3, 0.32]


def ground(name="Road", x_from=-3.0, x_to=3.0, z_from=-HALF, z_to=HALF, colour=GREY):
    size = [x_to - x_from, 1.0, z_to - z_from]
    return box_node(name, size, [(x_from + x_to) / 2, -0.5, (z_from + z_to) / 2], colour,
                    layer=WALKABLE)


def water():
    return box_node("Water", [8, 1, 2 * HALF], [0, -3.5, 0], [0.1, 0.3, 0.7], layer=WALKABLE,
                    tag="Water")


def cell(path, children, colour=(0.6, 0.55, 0.5), marked=True, kerbs=True, base=0.0):
    """A cell of the street: its ground, lane markings unless the road is not flat, kerbs
    and pavements unless it falls away, and the buildings."""
    road = [city.markings()] if marked else []
    street = city.kerbs_and_pavements() if kerbs else []
    put(path, {"children": children + road + street + city.buildings(list(colour), base)})


cell("Env/Start/KVR_Tile_Start", [ground()], (0.7, 0.7, 0.6))
cell("Env/Start/KVR_Tile_Start_First", [ground()], (0.7, 0.7, 0.6))
cell("Env/NewYork/KVR_Tile_Straight", [ground()], (0.6, 0.5, 0.45))
cell("Env/NewYork/KVR_Tile_Straight_2", [ground()], (0.5, 0.55, 0.6))
cell("Env/NewYork/KVR_Tile_Straight_3", [ground()], (0.55, 0.6, 0.5))
cell("Env/NewYork/KVR_Tile_Crossroad",
     [ground(), box_node("CrossRoad", [30, 0.02, 8], [0, 0.01, 0], [0.25, 0.25, 0.27],
                         collider=False), city.zebra()], (0.6, 0.6, 0.6))
for i, tint in enumerate([(0.7, 0.8, 0.9), (0.75, 0.85, 0.9), (0.8, 0.9, 0.95)], start=1):
    cell(f"Env/NewYork/KVR_Tile_Straight_{i}_For_Glider", [ground()], tint)
cell("Env/NewYork/KVR_Tile_Hill",
     [{"name": "Road", "layer": WALKABLE, "tag": "Hill",
       "mesh": {"shape": "hill", "width": 6, "length": 2 * HALF, "drop": 10, "segments": 20},
       "material": {"color": GREY},
       "components": [{"type": "MeshRenderer"}, {"type": "MeshCollider"}]}], marked=False,
     kerbs=False, base=-10.0)
cell("Env/NewYork/KVR_Tile_Ramp_Start", [ground()], (0.65, 0.5, 0.4))
cell("Env/NewYork/KVR_Tile_Ramp",
     [{"name": "MegaRamp", "layer": WALKABLE, "tag": "MegaRamp",
       "mesh": {"shape": "ramp", "width": 6, "length": 2 * HALF, "height": 4},
       "material": {"color": [0.5, 0.35, 0.25]},
       "components": [{"type": "MeshRenderer"}, {"type": "MeshCollider"}]}], (0.65, 0.5, 0.4),
     marked=False)


def bridge(path, road_lanes, gap=(-HALF, HALF)):
    """Road under the listed lanes; the others open onto water between z gap[0] and gap[1]."""
    parts = []
    if road_lanes == (0, 1, 2):
        parts += [ground(), city.markings()]
    else:
        for lane in range(3):
            x = LANES[lane]
            x_from = -3.0 if lane == 0 else x - 0.75
            x_to = 3.0 if lane == 2 else x + 0.75
            if lane in road_lanes:
                parts.append(ground("Road", x_from, x_to))
            else:
                if gap[0] > -HALF:
                    parts.append(ground("Road", x_from, x_to, -HALF, gap[0]))
                if gap[1] < HALF:
                    parts.append(ground("Road", x_from, x_to, gap[1], HALF))
        parts.append(water())
    put(path, {"children": parts + city.railings() + [city.river()]})


bridge("Env/NewYork/Bridges/KVR_Tile_Bridge", (0, 1, 2))
bridge("Env/NewYork/Bridges/KVR_Tile_Bridge_2_Lanes", (0, 1, 2))
bridge("Env/NewYork/Bridges/KVR_Tile_Roadbridge", (0, 1, 2))
bridge("Env/NewYork/Bridges/KVR_Tile_Roadbridge_City2Bridge", (0, 1, 2))
bridge("Env/NewYork/Bridges/KVR_Tile_Roadbridge_Bridge2City", (0, 1, 2))
bridge("Env/NewYork/Bridges/KVR_Tile_Bridge_1_Lane_Left", (0,))
bridge("Env/NewYork/Bridges/KVR_Tile_Bridge_1_Lane_Middle", (1,))
bridge("Env/NewYork/Bridges/KVR_Tile_Bridge_1_Lane_Right", (2,))
GAP = (-10.0, 10.0)


def broken(path, road_lanes):
    bridge(path, road_lanes, GAP)
    # Loose planks at the edges of the gap, clear of the lanes; they fly when hit.
    doc = json.loads(files[path + ".json"])
    for side in (-1, 1):
        doc["children"].append(box_node(
            "Plank", [0.5, 0.2, 1.0], [side * 2.8, 0.1, GAP[0] - 1], [0.5, 0.35, 0.2],
            layer=BREAKABLE, extra=[{"type": "KDBreakableObject"}]))
    files[path + ".json"] = dumps(doc)


broken("Env/NewYork/Bridges/KVR_Tile_Broke_Bridge", ())
broken("Env/NewYork/Bridges/KVR_Tile_Broke_Bridge_Left", (1, 2))
broken("Env/NewYork/Bridges/KVR_Tile_Broke_Bridge_Right", (0, 1))
broken("Env/NewYork/Bridges/KVR_Tile_Broke_Bridge_Center", (0, 2))


def underpass(path, roof_from, roof_to):
    roof = box_node("Ceiling", [8, 0.5, roof_to - roof_from], [0, 5.0, (roof_from + roof_to) / 2],
                    [0.35, 0.3, 0.3], collider=False)
    cell(path, [ground(), roof, city.pillars(roof_from, roof_to)], (0.4, 0.4, 0.45))


underpass("Env/NewYork/Underpass/KVR_Tile_Underpass_City_Start", 0, HALF)
underpass("Env/NewYork/Underpass/KVR_Tile_Underpass", -HALF, HALF)
underpass("Env/NewYork/Underpass/KVR_Tile_Underpass_City_End", -HALF, 0)

# ---- letter textures -----------------------------------------------------------------------

# 5x7 glyphs, one row a string; "#" is ink.
GLYPHS = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#### ", "#   #", "#   #", "#   #", "#### "],
    "C": [" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#### ", "#    ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#### ", "#    ", "#    ", "#    ", "#    "],
    "G": [" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"],
    "H": ["#   #", "#   #", "#####", "#   #", "#   #", "#   #", "#   #"],
    "I": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"],
    "J": ["  ###", "    #", "    #", "    #", "#   #", "#   #", " ### "],
    "K": ["#   #", "#  # ", "###  ", "#  # ", "#   #", "#   #", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "#   #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#### ", "#    ", "#    ", "#    ", "#    "],
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "R": ["#### ", "#   #", "#### ", "# #  ", "#  # ", "#   #", "#   #"],
    "S": [" ####", "#    ", " ### ", "    #", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", " # # ", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"],
    "X": ["#   #", " # # ", "  #  ", "  #  ", " # # ", "#   #", "#   #"],
    "Y": ["#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
}


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def letter(glyph, small):
    # Small letters are the same glyph shrunk into the lower part of the tile, so both
    # forms read as the letter and can be told apart.
    size, scale = 32, (3 if small else 4)
    top = size - 7 * scale - 2 if small else 2
    left = (size - 5 * scale) // 2
    ink = (30, 30, 120, 255) if small else (20, 20, 20, 255)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            gx, gy = (x - left) // scale, (y - top) // scale
            on = 0 <= gx < 5 and 0 <= gy < 7 and x >= left and y >= top and glyph[gy][gx] == "#"
            row.extend(ink if on else (255, 255, 255, 0))
        rows.append(row)
    return png(size, size, rows)


files["Env/NewYork/Sky.json"] = dumps(sky.description())
files["Env/NewYork/SkyClouds.png"] = png(sky.WIDTH, sky.HEIGHT, sky.cloud_rows())

for ch, glyph in GLYPHS.items():
    files[f"Letters/{ch}.png"] = letter(glyph, False)
    files[f"Letters/{ch.lower()}.png"] = letter(glyph, True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    stale = []
    for rel, content in sorted(files.items()):
        path = ROOT / rel
        data = content.encode() if isinstance(content, str) else content
        if args.check:
            if not path.is_file() or path.read_bytes() != data:
                stale.append(rel)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    if not args.check:
        print(f"wrote {len(files)} files under {ROOT}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""What the pick-ups, the clouds and the player's extras look like: meshes in the template
data, each drawn in its catalogue colour (a second colour as a child)."""

import math
import random

from meshes import Mesh, box, cone, cylinder, merged, pair, profile, quad_xy, sphere, star_prism


# ---- pick-ups ---------------------------------------------------------------------------------


def coin(radius=0.25, thickness=0.07):
    """A gold disc facing the car, which the coin pool turns about the up axis."""
    disc = cylinder(radius, thickness, 14, axis="z")
    disc.add(star_prism(5, radius * 0.55, radius * 0.24, thickness + 0.03))
    return disc


def magnet():
    u = Mesh()
    for k in range(7):
        a = math.pi * k / 6
        u.add(box([0.12, 0.12, 0.12], (0.2 * math.cos(a), -0.2 * math.sin(a), 0)))
    u.add(pair(box([0.12, 0.22, 0.12], (0.2, 0.1, 0))))
    tips = pair(box([0.13, 0.1, 0.13], (0.2, 0.25, 0)))
    return u, tips


def star():
    return star_prism(5, 0.35, 0.15, 0.12)


def gem():
    top = cone(0.3, 0.2, 6, (0, 0.05, 0))
    bottom = cone(0.3, -0.4, 6, (0, 0.05, 0))
    return merged(top, bottom)


def present(size):
    box_ = box([size, size * 0.85, size])
    ribbon = merged(box([size + 0.02, size * 0.85 + 0.02, 0.1]), box([0.1, size * 0.85 + 0.02, size + 0.02]),
                    box([0.2, 0.1, 0.2], (0, size * 0.47, 0)))
    return box_, ribbon


def double_jump():
    arrows = Mesh()
    for y in (-0.15, 0.18):
        arrows.add(profile([(-0.3, y), (0.0, y + 0.28), (0.3, y), (0.18, y - 0.02), (0.0, y + 0.14), (-0.18, y - 0.02)],
                           0.1))
    arrows.vertices = [(z, y, x) for x, y, z in arrows.vertices]
    return arrows


def cloud(rng_seed=3):
    rng = random.Random(rng_seed)
    puffs = Mesh()
    for k in range(6):
        puffs.add(sphere(rng.uniform(1.0, 1.6), (rng.uniform(-2.2, 2.2), rng.uniform(-0.1, 0.5),
                                                  rng.uniform(-1.2, 1.2)), rings=4, sides=8, squash=0.6))
    return puffs


# ---- the player's extras ----------------------------------------------------------------------


def jetpack():
    tanks = pair(cylinder(0.1, 0.45, 8, (0.1, 0, 0), axis="y"))
    caps = pair(cone(0.1, 0.12, 8, (0.1, 0.225, 0)))
    return merged(tanks, caps), pair(cylinder(0.07, 0.1, 8, (0.1, -0.27, 0), axis="y"))


def death_rocket(length=2.5, radius=0.25):
    body = cylinder(radius, length * 0.75, 10, (0, 0, -length * 0.125), axis="z")
    nose = cone(radius, length * 0.25, 10, (0, 0, length * 0.25), axis="z")
    fins = Mesh()
    for angle in (0, 90, 180, 270):
        fin = box([0.04, 0.3, 0.45], (0, radius + 0.12, -length * 0.42))
        c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        fin.vertices = [(x * c - y * s, x * s + y * c, z) for x, y, z in fin.vertices]
        fins.add(fin)
    return merged(body, nose), fins


def chopper(height=2.5):
    cabin = merged(sphere(0.6, (0, height, 0.5), rings=4, sides=10, squash=0.85),
                   box([0.3, 0.3, 2.0], (0, height + 0.1, -0.9)), box([0.06, 0.6, 0.4], (0, height + 0.35, -1.8)))
    rotor = merged(box([3.2, 0.04, 0.16], (0, height + 0.65, 0.3)), box([0.16, 0.04, 3.2], (0, height + 0.65, 0.3)),
                   cylinder(0.06, 0.2, 6, (0, height + 0.55, 0.3), axis="y"))
    skids = pair(box([0.06, 0.06, 1.6], (0.45, height - 0.6, 0.4)))
    glass = quad_xy(0.7, 0.4, (0, height + 0.1, 1.05))
    return cabin, merged(rotor, skids), glass

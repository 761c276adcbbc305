"""The eight cars and the five wing sets: each car has a body of its own outline, a cabin
with windows (or a windscreen and cage when it is open), four wheels, head and tail lights
and the parts that make its silhouette; each wing set has its own span, sweep and tips.

Cars are laid out in the units of the table below (x across, y up, z forward, the ground
at y = 0) and drawn at CAR_SCALE of them."""

from meshes import Mesh, box, cylinder, drawn, merged, pair, profile
from palette import CHROME, DARK, GLASS, HEADLIGHT, TAILLIGHT, TYRE

# The chase camera sits 4 behind and 0.89 above a point just ahead of the car's roof; at
# full size the car would fill most of the portrait screen there, so the cars are drawn at
# this share of their table sizes, which leaves the road ahead in view.
CAR_SCALE = 0.6



def scaled(mesh, factor=CAR_SCALE):
    out = Mesh()
    out.vertices = [(x * factor, y * factor, z * factor) for x, y, z in mesh.vertices]
    out.triangles = list(mesh.triangles)
    return out


def wheels(front_z, rear_z, track, radius, width=0.2, rear_radius=None):
    rear_radius = rear_radius or radius
    tyres, hubs = Mesh(), Mesh()
    for z, r in ((front_z, radius), (rear_z, rear_radius)):
        tyres.add(pair(cylinder(r, width, 12, (track, r, z))))
        hubs.add(pair(cylinder(r * 0.55, width + 0.02, 8, (track, r, z))))
    return tyres, hubs


def stripe(top, width, x, lift=0.006, depth=0.03):
    """A painted band along the top line of a body (points front to back)."""
    lifted = [(z, y + lift) for z, y in top]
    under = [(z, y - depth) for z, y in reversed(top)]
    return profile(lifted + under, width, centre_x=x)


def lamp(size, centre):
    return box(size, centre)


# Each car: the name of its template, the colour the garage shows it in, and its parts.
# The names of the catalogue and the garage agree on the colours: Firestorm (BelAir) is
# flame red with a cream roof, Drifter (Buggy) orange, Scrambler (Buggy2) lime, Fury
# (Corvette) purple, Velocity (Countach) yellow, Blanca (Countach2) white, Roadster
# (FordGT) blue with white stripes, Demon (FordGT2) black with red stripes.


def belair():
    outline = [(-1.15, 0.14), (1.15, 0.14), (1.17, 0.3), (1.12, 0.44), (0.45, 0.5), (-0.95, 0.5),
               (-1.15, 0.56), (-1.17, 0.34)]
    body = profile(outline, 1.1, taper=0.06)
    fin = profile([(-1.17, 0.5), (-0.45, 0.5), (-1.14, 0.74)], 0.05, centre_x=0.5)
    body.add(pair(fin))
    glass = profile([(-0.62, 0.5), (0.38, 0.5), (0.16, 0.84), (-0.46, 0.84)], 0.94, taper=0.15)
    roof = box([0.84, 0.05, 0.68], (0, 0.865, -0.15))
    trim = merged(box([1.14, 0.08, 0.1], (0, 0.22, 1.17)), box([1.14, 0.08, 0.1], (0, 0.22, -1.18)))
    tyres, hubs = wheels(0.75, -0.75, 0.47, 0.2)
    return {"colour": [0.86, 0.12, 0.08], "body": body, "glass": glass,
            "extra": [("Roof", roof, [0.96, 0.92, 0.78]), ("Chrome", trim, CHROME)],
            "tyres": tyres, "hubs": hubs, "hub": [0.96, 0.96, 0.96],
            "head": pair(lamp([0.16, 0.1, 0.04], (0.38, 0.36, 1.165))),
            "tail": pair(lamp([0.08, 0.12, 0.04], (0.5, 0.56, -1.16))),
            "size": [1.1, 0.5, 2.3]}


def buggy():
    outline = [(-0.8, 0.22), (0.7, 0.22), (0.88, 0.36), (0.78, 0.42), (0.2, 0.46), (-0.55, 0.48),
               (-0.8, 0.54)]
    body = profile(outline, 0.8, taper=0.1)
    glass = profile([(0.18, 0.46), (0.24, 0.46), (0.1, 0.78), (0.04, 0.78)], 0.66)
    cage = Mesh()
    for x in (-0.34, 0.34):
        cage.add(box([0.05, 0.5, 0.05], (x, 0.72, -0.38)))
        cage.add(box([0.05, 0.05, 0.62], (x, 0.96, -0.08)))
        cage.add(box([0.05, 0.32, 0.05], (x, 0.62, 0.22)))
        cage.add(box([0.05, 0.3, 0.05], (x, 0.82, 0.16)))
    cage.add(box([0.73, 0.05, 0.05], (0, 0.96, -0.38)))
    cage.add(box([0.73, 0.05, 0.05], (0, 0.96, 0.2)))
    cage.add(pair(box([0.28, 0.3, 0.22], (0.17, 0.62, -0.2))))  # the seats
    tyres, hubs = wheels(0.55, -0.5, 0.46, 0.24, width=0.24, rear_radius=0.29)
    return {"colour": [0.95, 0.5, 0.1], "body": body, "glass": glass,
            "extra": [("Cage", cage, DARK)], "tyres": tyres, "hubs": hubs, "hub": CHROME,
            "head": pair(lamp([0.12, 0.12, 0.06], (0.22, 0.42, 0.84))),
            "tail": pair(lamp([0.1, 0.06, 0.04], (0.26, 0.44, -0.8))),
            "size": [1.0, 0.6, 1.7]}


def buggy2():
    outline = [(-0.82, 0.26), (0.8, 0.26), (0.88, 0.4), (0.82, 0.56), (0.3, 0.6), (-0.82, 0.62)]
    body = profile(outline, 0.9, taper=0.04)
    glass = profile([(-0.58, 0.6), (0.28, 0.6), (0.14, 0.9), (-0.54, 0.9)], 0.84, taper=0.1)
    body.add(box([0.74, 0.05, 0.7], (0, 0.925, -0.2)))  # the roof
    bar = merged(box([0.9, 0.08, 0.08], (0, 0.3, 0.93)), pair(box([0.06, 0.3, 0.06], (0.3, 0.42, 0.9))),
                 box([0.66, 0.06, 0.06], (0, 0.56, 0.92)))
    tyres, hubs = wheels(0.52, -0.52, 0.47, 0.28, width=0.26)
    return {"colour": [0.55, 0.8, 0.15], "body": body, "glass": glass,
            "extra": [("BullBar", bar, DARK)], "tyres": tyres, "hubs": hubs, "hub": DARK,
            "head": pair(lamp([0.14, 0.1, 0.04], (0.3, 0.48, 0.86))),
            "tail": pair(lamp([0.1, 0.14, 0.04], (0.38, 0.48, -0.83))),
            "size": [1.0, 0.6, 1.7], "rollbar": True}


def corvette():
    outline = [(-1.05, 0.14), (1.05, 0.14), (1.08, 0.24), (1.0, 0.33), (0.6, 0.4), (0.2, 0.44),
               (-0.3, 0.46), (-0.9, 0.44), (-1.06, 0.38)]
    body = profile(outline, 1.0, taper=0.12)
    body.add(box([0.3, 0.05, 0.5], (0, 0.43, 0.5)))  # the bulge on the hood
    glass = profile([(-0.62, 0.45), (0.18, 0.44), (-0.04, 0.72), (-0.36, 0.72)], 0.84, taper=0.22)
    body.add(box([0.64, 0.04, 0.3], (0, 0.735, -0.2)))
    vents = pair(box([0.02, 0.06, 0.22], (0.5, 0.28, 0.45)))
    tyres, hubs = wheels(0.68, -0.65, 0.44, 0.2)
    tail = Mesh()
    for x in (0.22, 0.38):
        tail.add(pair(cylinder(0.05, 0.04, 8, (x, 0.34, -1.06), axis="z")))
    return {"colour": [0.52, 0.14, 0.78], "body": body, "glass": glass,
            "extra": [("Vents", vents, DARK)], "tyres": tyres, "hubs": hubs, "hub": CHROME,
            "head": pair(lamp([0.2, 0.05, 0.08], (0.32, 0.33, 0.98))), "tail": tail,
            "size": [1.0, 0.45, 2.1]}


WEDGE = [(-1.0, 0.14), (1.0, 0.14), (1.02, 0.22), (0.3, 0.38), (-0.6, 0.42), (-1.0, 0.4)]
WEDGE_GLASS = [(0.32, 0.38), (-0.06, 0.64), (-0.48, 0.64), (-0.8, 0.42)]


def countach(spoiler):
    body = profile(WEDGE, 1.05, taper=0.1)
    glass = profile(WEDGE_GLASS, 0.86, taper=0.3)
    scoops = pair(box([0.03, 0.1, 0.3], (0.5, 0.32, -0.45)))
    extra = [("Scoops", scoops, DARK)]
    if spoiler:
        wing = merged(box([1.0, 0.04, 0.24], (0, 0.72, -0.88)),
                      pair(box([0.04, 0.3, 0.1], (0.32, 0.56, -0.86))))
        body.add(wing)
        body.add(box([1.0, 0.03, 0.12], (0, 0.15, 1.02)))  # the splitter under the nose
    tyres, hubs = wheels(0.62, -0.62, 0.47, 0.21, width=0.2)
    return {"body": body, "glass": glass, "extra": extra, "tyres": tyres, "hubs": hubs,
            "head": pair(lamp([0.22, 0.05, 0.14], (0.3, 0.29, 0.72))),
            "tail": pair(lamp([0.26, 0.08, 0.04], (0.32, 0.34, -1.0))),
            "size": [1.05, 0.4, 2.0]}


def velocity():
    car = countach(False)
    car.update(colour=[0.98, 0.82, 0.08], hub=DARK)
    return car


def blanca():
    car = countach(True)
    car.update(colour=[0.95, 0.95, 0.94], hub=[0.85, 0.68, 0.2])
    return car


GT = [(-1.05, 0.14), (1.05, 0.14), (1.08, 0.26), (0.95, 0.36), (0.3, 0.42), (-0.3, 0.44),
      (-1.0, 0.46), (-1.06, 0.4)]
GT_TOP = [(1.0, 0.35), (0.3, 0.42), (-0.3, 0.44), (-1.0, 0.46)]


def gt(roof, stripe_colour):
    body = profile(GT, 1.0, taper=0.08)
    if roof:
        glass = profile([(0.32, 0.42), (0.0, 0.68), (-0.5, 0.68), (-0.8, 0.45)], 0.86, taper=0.25)
        body.add(box([0.6, 0.04, 0.5], (0, 0.69, -0.25)))
        body.add(box([0.96, 0.06, 0.14], (0, 0.5, -0.98)))  # the duck tail
        extra_parts = []
    else:
        glass = profile([(0.3, 0.42), (0.36, 0.42), (0.16, 0.64), (0.1, 0.64)], 0.9)
        rests = pair(box([0.22, 0.22, 0.08], (0.2, 0.56, -0.35)))
        extra_parts = [("Seats", rests, DARK)]
    stripes = pair(stripe(GT_TOP, 0.12, 0.11))
    tyres, hubs = wheels(0.66, -0.68, 0.45, 0.21)
    return {"body": body, "glass": glass, "extra": [("Stripes", stripes, stripe_colour)] + extra_parts,
            "tyres": tyres, "hubs": hubs,
            "tail": pair(lamp([0.18, 0.06, 0.04], (0.32, 0.38, -1.06))),
            "size": [1.0, 0.42, 2.1]}


def roadster():
    car = gt(False, [0.95, 0.95, 0.95])
    car.update(colour=[0.1, 0.28, 0.85], hub=CHROME,
               head=pair(lamp([0.16, 0.08, 0.06], (0.32, 0.3, 1.04))))
    return car


def demon():
    car = gt(True, [0.85, 0.08, 0.08])
    car.update(colour=[0.1, 0.1, 0.12], hub=[0.85, 0.08, 0.08],
               head=pair(lamp([0.16, 0.05, 0.06], (0.32, 0.3, 1.04))))
    car["headColour"] = [1.0, 0.35, 0.1]
    return car


CARS = [("BelAir", belair), ("Buggy", buggy), ("Buggy2", buggy2), ("Corvette", corvette),
        ("Countach", velocity), ("Countach2", blanca), ("FordGT", roadster), ("FordGT2", demon)]


def drawn_car(name, mesh, colour, renderer="MeshRenderer"):
    return drawn(name, scaled(mesh), colour, renderer)


def car_parts(car):
    """The drawn parts: the body first (the helmet controller's renderer), then the rest."""
    parts = [drawn_car("Body", car["body"], car["colour"], "SkinnedMeshRenderer"),
             drawn_car("Windows", car["glass"], GLASS),
             drawn_car("Tyres", car["tyres"], TYRE),
             drawn_car("Hubs", car["hubs"], car["hub"]),
             drawn_car("Headlights", car["head"], car.get("headColour", HEADLIGHT)),
             drawn_car("Taillights", car["tail"], TAILLIGHT)]
    for name, mesh, colour in car["extra"]:
        parts.append(drawn_car(name, mesh, colour))
    return parts


def pennant(car):
    """A mast at the back left with a flag streaming behind it, in drawn units."""
    w, h, l = car["size"]
    x, z, top = -w * 0.38, -l * 0.42, h + 0.75
    mast = box([0.03, top - h * 0.8, 0.03], (x, (top + h * 0.8) / 2, z))
    flag = profile([(z, top), (z - 0.34, top - 0.08), (z, top - 0.18)], 0.02, centre_x=x)
    return scaled(merged(mast, flag))


# ---- wing sets ---------------------------------------------------------------------------

WING_Y = 0.34  # the car's waist at its drawn size


def plate(outline_xz, thickness, y=0.0):
    """A flat panel of the outline (x, z points) `thickness` thick."""
    m = profile([(z, x) for x, z in outline_xz], thickness)
    m.vertices = [(v_y, v_x + y, v_z) for v_x, v_y, v_z in m.vertices]
    return m


def wing_jet():
    right = plate([(0.2, 0.3), (1.05, -0.2), (1.08, -0.36), (0.2, -0.42)], 0.04)
    tip = box([0.03, 0.16, 0.18], (1.07, 0.07, -0.3))
    return pair(merged(right, tip))


def wing_rush():
    right = plate([(0.2, 0.22), (1.25, 0.16), (1.32, 0.06), (1.28, -0.18), (0.2, -0.24)], 0.05)
    end = box([0.03, 0.26, 0.36], (1.31, 0.06, -0.01))
    return pair(merged(right, end))


def wing_thrust():
    right = plate([(0.2, 0.06), (1.05, 0.34), (1.12, 0.22), (0.2, -0.34)], 0.05)
    pod = cylinder(0.09, 0.6, 8, (0.7, -0.08, 0.05), axis="z")
    return pair(merged(right, pod))


def wing_flux():
    panel = [(0.2, 0.2), (1.0, 0.2), (1.04, 0.12), (1.0, -0.16), (0.2, -0.16)]
    right = merged(plate(panel, 0.04), plate(panel, 0.04, y=0.32))
    for x in (0.45, 0.95):
        right.add(box([0.03, 0.32, 0.03], (x, 0.16, 0.02)))
    return pair(right)


def wing_falcon():
    outline = [(0.2, 0.14), (0.7, 0.24), (1.2, 0.16), (1.55, -0.04), (1.42, -0.1), (1.48, -0.18),
               (1.28, -0.2), (1.32, -0.3), (1.08, -0.28), (1.1, -0.36), (0.86, -0.3), (0.2, -0.26)]
    return pair(plate(outline, 0.04))


# Jet, Rush, Thrust, Flux and Falcon, as the garage names them.
WINGS = [([0.9, 0.9, 1.0], wing_jet), ([1.0, 0.4, 0.7], wing_rush), ([0.3, 1.0, 0.4], wing_thrust),
         ([1.0, 0.6, 0.0], wing_flux), ([0.5, 0.3, 1.0], wing_falcon)]


def wing_mesh(shape):
    return shape().moved((0, WING_Y, 0))

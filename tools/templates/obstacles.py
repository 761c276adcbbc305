"""What the obstacles look like. Each function gives the drawn parts of one kind, as
template nodes with no collider; the catalogue puts them beside the colliders the run's
rules need, which stay as they are. The car comes from -z, so that is the face it sees;
a vehicle's front looks that way."""

from meshes import (Mesh, box, cone, cylinder, drawn, extrude_z, merged, pair, profile, quad_xy,
                    quad_zy, ring_band, sphere)
from palette import AMBER, CONCRETE, DARK, GLASS, HEADLIGHT, SKIN, TAILLIGHT, TYRE, WHITE, WOOD

# ---- vehicles ----------------------------------------------------------------------------


def bus(length, colour, width=1.3, height=1.9, joints=0, stripe=None):
    """A bus: the shell is the crash box's own drawing; this adds a band of windows down
    both sides, windscreens, wheels, lights, a destination sign and the bellows of a bendy
    bus."""
    w, h, l = width / 2, height, length / 2
    windows = Mesh()
    y0, y1 = h * 0.5, h * 0.86
    z = -l + 1.4
    while z + 1.2 < l - 0.4:
        for side in (-1, 1):
            windows.add(quad_zy(1.2, y1 - y0, (side * (w + 0.01), (y0 + y1) / 2, z + 0.6)))
        z += 1.45
    for end in (-1, 1):
        windows.add(quad_xy(width - 0.2, y1 - y0 + 0.1, (0, (y0 + y1) / 2 + 0.02, end * (l + 0.01))))
    # The door on the kerb side, near the front.
    windows.add(quad_zy(0.9, h * 0.78, (w + 0.012, h * 0.45, -l + 0.8)))
    tyres = Mesh()
    axles = [-l + 1.6, l - 1.8] + [-l + length * (k + 1) / (joints + 1) - 1.1 for k in range(joints)]
    for z in axles:
        tyres.add(pair(cylinder(0.42, 0.14, 12, (w - 0.04, 0.42, z))))
    trim = merged(box([width + 0.04, 0.22, 0.12], (0, 0.3, -l)), box([width + 0.04, 0.22, 0.12], (0, 0.3, l)),
                  pair(box([0.02, 0.16, length - 0.2], (w + 0.005, 0.26, 0))))
    for k in range(joints):
        z = -l + length * (k + 1) / (joints + 1)
        trim.add(box([width + 0.06, h * 0.9, 0.5], (0, h * 0.47, z)))
    head = pair(box([0.22, 0.14, 0.04], (w - 0.22, 0.55, -l - 0.02)))
    tail = pair(box([0.16, 0.24, 0.04], (w - 0.18, 0.6, l + 0.02)))
    sign = quad_xy(width * 0.7, 0.18, (0, h * 0.93, -l - 0.015))
    parts = [drawn("Windows", windows, GLASS), drawn("Wheels", tyres, TYRE),
             drawn("Trim", trim, DARK), drawn("Headlights", head, HEADLIGHT),
             drawn("Taillights", tail, TAILLIGHT), drawn("Sign", sign, AMBER)]
    if stripe:
        band = pair(quad_zy(length - 0.1, 0.12, (w + 0.008, h * 0.42, 0)))
        parts.append(drawn("Stripe", band, stripe))
    return parts


def taxi(colour, length=4.5, width=1.3, height=1.5):
    """A taxi: a car's body and cabin inside the crash box, with its roof sign and checks."""
    w, l = width / 2, length / 2
    body = profile([(-l, 0.25), (l, 0.25), (l, 0.75), (l - 0.4, 0.85), (-l + 0.3, 0.85), (-l, 0.78)],
                   width - 0.04)
    body.add(profile([(-1.3, 0.85), (0.9, 0.85), (0.55, 1.42), (-1.1, 1.42)], width - 0.16, taper=0.12))
    glass = profile([(-1.26, 0.9), (0.84, 0.9), (0.52, 1.36), (-1.06, 1.36)], width - 0.13, taper=0.12)
    checks = Mesh()
    for k in range(12):
        if k % 2 == 0:
            checks.add(pair(quad_zy(0.3, 0.1, (w - 0.01, 0.66, -l + 0.5 + k * 0.3))))
    checks.add(box([0.5, 0.14, 0.22], (0, 1.5, -0.2)))
    tyres = Mesh()
    for z in (-l + 0.85, l - 0.85):
        tyres.add(pair(cylinder(0.3, 0.2, 12, (w - 0.12, 0.3, z))))
    return [drawn("Body", body, colour), drawn("Windows", glass, GLASS),
            drawn("Checks", checks, DARK), drawn("Wheels", tyres, TYRE),
            drawn("Headlights", pair(box([0.22, 0.1, 0.04], (w - 0.25, 0.62, -l - 0.02))), HEADLIGHT),
            drawn("Taillights", pair(box([0.16, 0.14, 0.04], (w - 0.2, 0.62, l + 0.02))), TAILLIGHT)]


# ---- blocks to crash into or jump ----------------------------------------------------------


def bollard():
    post = cylinder(0.2, 1.0, 10, (0, 0.5, 0), axis="y")
    bands = merged(cylinder(0.205, 0.1, 10, (0, 0.8, 0), axis="y"), cylinder(0.205, 0.1, 10, (0, 0.6, 0), axis="y"))
    return [drawn("Post", post, [0.25, 0.25, 0.28]), drawn("Bands", bands, [1.0, 0.8, 0.1])]


def fence(height=1.6, width=1.3, planks=6, rails=(0.35, 1.2)):
    wood = Mesh()
    step = width / planks
    for k in range(planks):
        x = -width / 2 + step * (k + 0.5)
        wood.add(box([step * 0.78, height - 0.05, 0.06], (x, (height - 0.05) / 2, 0)))
        wood.add(box([step * 0.78, 0.05, 0.06], (x, height - 0.025, 0)))
    rail = Mesh()
    for y in rails:
        rail.add(box([width, 0.1, 0.08], (0, y * height / 1.6, -0.07)))
    rail.add(pair(box([0.1, height, 0.1], (width / 2 - 0.05, height / 2, -0.07))))
    return [drawn("Planks", wood, WOOD), drawn("Rails", rail, [0.45, 0.3, 0.15])]


def hurdle(height=0.45, width=1.3):
    posts = pair(box([0.08, height, 0.08], (width / 2 - 0.06, height / 2, 0)))
    posts.add(pair(box([0.1, 0.04, 0.5], (width / 2 - 0.06, 0.02, 0))))
    bars = Mesh()
    for k in range(6):
        x = -width / 2 + 0.12 + k * (width - 0.24) / 6
        bars.add(box([(width - 0.24) / 6, 0.12, 0.05], (x + (width - 0.24) / 12, height - 0.08, 0)))
    red = merged(*(b for k, b in enumerate(split(bars)) if k % 2 == 0))
    white = merged(*(b for k, b in enumerate(split(bars)) if k % 2 == 1))
    return [drawn("Posts", posts, WHITE), drawn("Red", red, [0.85, 0.1, 0.1]), drawn("White", white, WHITE)]


def split(mesh, size=8):
    """The boxes a merged mesh of boxes was made from, in order."""
    out = []
    for k in range(0, len(mesh.vertices), size):
        part = Mesh()
        part.vertices = mesh.vertices[k:k + size]
        part.triangles = [i - k for i in mesh.triangles if k <= i < k + size]
        out.append(part)
    return out


def striped(width, height, centre, stripes, depth=0.05):
    """A board of diagonal-looking alternating bands (red and white, orange and white)."""
    first, second = Mesh(), Mesh()
    step = width / stripes
    for k in range(stripes):
        x = centre[0] - width / 2 + step * (k + 0.5)
        (first if k % 2 == 0 else second).add(box([step, height, depth], (x, centre[1], centre[2])))
    return first, second


def jersey_barrier(length, height=1.5, width=1.3, colour=CONCRETE, stripe=AMBER):
    """A concrete barrier with a painted band, or traffic-calming planters on the side."""
    hw = width / 2
    section = [(-hw, 0), (hw, 0), (hw * 0.85, height * 0.25), (hw * 0.45, height), (-hw * 0.45, height),
               (-hw * 0.85, height * 0.25)]
    body = extrude_z(section, length - 0.1)
    paint = Mesh()
    for k in range(int(length / 0.8)):
        if k % 2 == 0:
            z = -length / 2 + 0.4 + k * 0.8
            paint.add(box([hw * 0.95, 0.3, 0.8], (0, height * 0.62, z)))
    lamp = sphere(0.12, (0, height + 0.1, -length / 2 + 0.3))
    return [drawn("Barrier", body, colour), drawn("Paint", paint, stripe), drawn("Lamp", lamp, AMBER)]


def road_works(length=3.0, height=1.5, width=1.3):
    orange, white = Mesh(), Mesh()
    for z in (-length / 2 + 0.1, length / 2 - 0.1):
        a, b = striped(width, 0.35, (0, height - 0.45, z), 6)
        orange.add(a)
        white.add(b)
        a, b = striped(width, 0.25, (0, height * 0.45, z), 6)
        orange.add(b)
        white.add(a)
    legs = Mesh()
    for z in (-length / 2 + 0.1, length / 2 - 0.1):
        legs.add(pair(box([0.07, height - 0.2, 0.07], (width / 2 - 0.05, (height - 0.2) / 2, z))))
    cones = Mesh()
    for x, z in ((-0.35, -0.4), (0.3, 0.2), (0.0, 0.8)):
        cones.add(cone(0.18, 0.6, 8, (x, 0, z)))
    lamp = merged(sphere(0.1, (width / 2 - 0.05, height - 0.12, -length / 2 + 0.1)),
                  sphere(0.1, (-width / 2 + 0.05, height - 0.12, -length / 2 + 0.1)))
    return [drawn("Orange", merged(orange, cones), [1.0, 0.42, 0.05]), drawn("White", white, WHITE),
            drawn("Legs", legs, DARK), drawn("Lamps", lamp, [1.0, 0.85, 0.2])]


def person(shirt, trousers, width=1.0, height=1.8, belly=1.0, hat=None, extra=None):
    """A street character standing in the lane, arms out."""
    hw = width / 2
    legs = pair(box([0.22 * belly, height * 0.45, 0.26], (0.15 * belly, height * 0.225, 0)))
    shoes = pair(box([0.24 * belly, 0.1, 0.36], (0.15 * belly, 0.05, -0.05)))
    torso = box([0.62 * belly, height * 0.35, 0.38 * belly], (0, height * 0.62, 0))
    arms = pair(box([0.16, height * 0.32, 0.18], (min(hw - 0.08, 0.31 * belly + 0.1), height * 0.62, 0)))
    head = sphere(0.17, (0, height * 0.88, 0), rings=4, sides=8)
    parts = [drawn("Legs", legs, trousers), drawn("Shoes", shoes, DARK), drawn("Torso", merged(torso, arms), shirt),
             drawn("Head", head, SKIN)]
    if hat:
        parts.append(drawn("Hat", hat, DARK if extra is None else extra))
    return parts


def fat_man():
    return person([0.85, 0.25, 0.2], [0.25, 0.35, 0.65], belly=1.5,
                  hat=box([0.36, 0.12, 0.36], (0, 1.8 * 0.97, 0)))


def footballer():
    helmet = merged(sphere(0.2, (0, 1.8 * 0.89, 0), rings=4, sides=8),
                    box([0.9, 0.14, 0.45], (0, 1.8 * 0.78, 0)))  # shoulder pads
    return person([0.55, 0.1, 0.12], WHITE, hat=helmet, extra=[0.55, 0.1, 0.12])


def coffee_waving():
    cup = cylinder(0.42, 1.1, 12, (0, 1.05, 0), axis="y")
    lid = merged(cylinder(0.46, 0.1, 12, (0, 1.65, 0), axis="y"), cylinder(0.12, 0.1, 8, (0, 1.74, 0), axis="y"))
    band = cylinder(0.43, 0.3, 12, (0, 1.0, 0), axis="y")
    limbs = merged(pair(box([0.14, 0.5, 0.16], (0.2, 0.25, 0))),
                   box([0.14, 0.5, 0.16], (0.55, 1.45, 0)).turned_y(0), box([0.45, 0.14, 0.16], (-0.62, 1.05, 0)))
    eyes = pair(box([0.08, 0.12, 0.02], (0.12, 1.3, -0.43)))
    return [drawn("Cup", cup, WHITE), drawn("Lid", lid, [0.4, 0.25, 0.15]), drawn("Band", band, [0.1, 0.55, 0.35]),
            drawn("Limbs", merged(limbs, eyes), DARK)]


def burger(width=1.2, height=1.8):
    r = width / 2
    bun = merged(cylinder(r, 0.35, 12, (0, 0.55, 0), axis="y"),
                 sphere(r, (0, 1.35, 0), rings=4, sides=12, squash=0.6))
    patty = cylinder(r * 1.02, 0.22, 12, (0, 0.83, 0), axis="y")
    cheese = box([width * 1.05, 0.06, width * 1.05], (0, 0.97, 0))
    lettuce = cylinder(r * 1.08, 0.08, 12, (0, 1.04, 0), axis="y")
    legs = pair(box([0.14, 0.4, 0.14], (0.22, 0.2, 0)))
    return [drawn("Bun", bun, [0.85, 0.55, 0.22]), drawn("Patty", merged(patty, legs), [0.35, 0.2, 0.12]),
            drawn("Cheese", cheese, [1.0, 0.8, 0.1]), drawn("Lettuce", lettuce, [0.3, 0.75, 0.2])]


def trex(length=5.0, height=2.5):
    """A dinosaur statue of the park, its tail behind and its head towards the car."""
    outline = [(2.5, 1.9), (2.2, 2.45), (1.5, 2.5), (1.25, 2.1), (1.0, 1.85), (0.6, 1.9), (-0.6, 1.75),
               (-1.6, 1.5), (-2.5, 1.2), (-1.6, 1.1), (-0.6, 0.95), (0.5, 0.95), (1.1, 1.3), (1.6, 1.8),
               (2.5, 1.75)]
    body = profile([(-z, y) for z, y in outline], 0.9, taper=0.3)
    legs = pair(box([0.3, 1.0, 0.45], (0.3, 0.5, 0.1)))
    arms = pair(box([0.1, 0.1, 0.35], (0.3, 1.35, -1.35)))
    eyes = pair(box([0.04, 0.12, 0.12], (0.24, 2.25, -2.0)))
    return [drawn("Body", merged(body, legs, arms), [0.25, 0.55, 0.2]), drawn("Eyes", eyes, WHITE)]


def banana():
    peel = Mesh()
    for angle in (0, 120, 240):
        petal = box([0.12, 0.04, 0.5], (0, 0.03, 0.28)).turned_y(angle)
        peel.add(petal)
    peel.add(cylinder(0.1, 0.25, 8, (0, 0.14, 0), axis="y"))
    return [drawn("Peel", peel, [1.0, 0.9, 0.2]), drawn("Tip", box([0.06, 0.06, 0.06], (0, 0.29, 0)), [0.35, 0.25, 0.1])]


def coffee_dead():
    cup = cylinder(0.2, 0.5, 10, (0.1, 0.2, 0.5), axis="z")
    lid = cylinder(0.22, 0.05, 10, (0.1, 0.2, 0.78), axis="z")
    spill = cylinder(0.55, 0.02, 12, (-0.05, 0.01, -0.2), axis="y")
    return [drawn("Cup", cup, WHITE), drawn("Lid", lid, [0.4, 0.25, 0.15]), drawn("Spill", spill, [0.3, 0.18, 0.08])]


def pipe_chock(width=1.3):
    pipes = Mesh()
    for x, y, z in ((0, 0.13, -0.3), (0, 0.13, 0.0), (0, 0.13, 0.3), (0, 0.34, -0.15), (0, 0.34, 0.15)):
        pipes.add(cylinder(0.12, width - 0.1, 10, (x, y, z), axis="x"))
    chocks = pair(box([0.1, 0.16, 1.0], (width / 2 - 0.1, 0.08, 0)))
    return [drawn("Pipes", pipes, [0.55, 0.56, 0.6]), drawn("Chocks", chocks, WOOD)]


# ---- things to slide under -------------------------------------------------------------------


def duck_bar(colours, bottom=0.55, top=1.0, width=1.4, posts=True):
    """A barrier across the lane with room under it for a sliding car only."""
    a, b = striped(width, top - bottom, (0, (top + bottom) / 2, 0), 7, depth=0.1)
    parts = [drawn("Bar", a, colours[0]), drawn("Bands", b, colours[1])]
    if posts:
        parts.append(drawn("Posts", pair(box([0.1, top + 0.15, 0.12], (width / 2 + 0.02, (top + 0.15) / 2, 0))),
                           DARK))
    return parts


def arrow_duck(colour, bottom=0.6, width=1.4):
    board = box([width, 0.7, 0.08], (0, bottom + 0.35, 0))
    arrow = profile([(-0.3, 0.9), (0.3, 0.9), (0.3, 0.35), (0.5, 0.35), (0.0, -0.1), (-0.5, 0.35), (-0.3, 0.35)],
                    0.02)
    arrow.vertices = [(z * 0.8, bottom + 0.12 + y * 0.45, -0.06 + x) for x, y, z in arrow.vertices]
    gantry = merged(pair(box([0.1, 2.0, 0.1], (width / 2 + 0.04, 1.0, 0))), box([width + 0.2, 0.1, 0.1], (0, 2.0, 0)),
                    pair(box([0.03, 2.0 - bottom - 0.7, 0.03], (0.4, (2.0 + bottom + 0.7) / 2, 0))))
    return [drawn("Board", board, colour), drawn("Arrow", arrow, WHITE), drawn("Gantry", gantry, DARK)]


def road_sign(colour, bottom=0.6, top=1.5, width=1.5):
    board = box([width, top - bottom, 0.06], (0, (top + bottom) / 2, 0))
    border = Mesh()
    border.add(quad_xy(width - 0.08, 0.04, (0, top - 0.06, -0.035)))
    border.add(quad_xy(width - 0.08, 0.04, (0, bottom + 0.06, -0.035)))
    mid = (top + bottom) / 2
    border.add(box([0.5, 0.08, 0.02], (-0.1, mid, -0.04)))
    for k in range(4):  # the arrow's head, narrowing to its point
        border.add(box([0.06, 0.3 - 0.07 * k, 0.02], (0.18 + 0.06 * k, mid, -0.04)))
    return [drawn("Board", board, colour), drawn("Writing", border, WHITE)]


# ---- pipes, ramps and springs ------------------------------------------------------------------


def pipe_shell(length, radius=0.82, centre_y=0.75):
    shell = ring_band(radius, 0.1, length, 14, (0, centre_y, 0))
    cradles = Mesh()
    for z in (-length / 2 + 1.0, length / 2 - 1.0):
        cradles.add(box([radius * 2 + 0.2, 0.2, 0.5], (0, 0.1, z)))
    rims = merged(ring_band(radius + 0.04, 0.14, 0.2, 14, (0, centre_y, -length / 2 + 0.1)),
                  ring_band(radius + 0.04, 0.14, 0.2, 14, (0, centre_y, length / 2 - 0.1)))
    return [drawn("Shell", shell, [0.25, 0.45, 0.6]), drawn("Rims", merged(rims, cradles), [0.8, 0.6, 0.1])]


def ramp_trim(length, height, width=1.4):
    """Yellow edges down both sides and arrows up the slope."""
    sides = Mesh()
    for side in (-1, 1):
        sides.add(profile([(-length / 2, 0), (length / 2, 0), (length / 2, height + 0.08)], 0.06,
                          centre_x=side * (width / 2 + 0.03)))
    arrows = Mesh()
    for k in range(3):
        z = -length / 2 + length * (0.2 + 0.28 * k)
        y = height * (z + length / 2) / length + 0.02
        dy = height / length * 0.35
        chevron = Mesh()
        chevron.vertices = [(-0.45, y, z), (0.0, y + dy, z + 0.35), (0.45, y, z), (0.45, y + 0.09, z + 0.2),
                            (0.0, y + dy + 0.09, z + 0.55), (-0.45, y + 0.09, z + 0.2)]
        chevron.triangles = [0, 1, 4, 0, 4, 5, 1, 2, 3, 1, 3, 4]
        arrows.add(chevron)
    return [drawn("Edges", sides, [0.95, 0.8, 0.1]), drawn("Arrows", arrows, WHITE)]


def spring_pad(length=3.0, width=1.3):
    base = box([width, 0.08, length], (0, 0.04, 0))
    coils = Mesh()
    for x in (-0.4, 0.4):
        for z in (-1.0, 0.0, 1.0):
            for k in range(3):
                coils.add(cylinder(0.13, 0.04, 8, (x, 0.11 + k * 0.06, z), axis="y"))
    pad = box([width - 0.05, 0.06, length - 0.1], (0, 0.28, 0))
    return [drawn("Base", base, DARK), drawn("Coils", coils, [0.75, 0.75, 0.8]),
            drawn("Pad", pad, [0.2, 0.85, 0.9])]

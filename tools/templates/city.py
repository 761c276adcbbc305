"""The drawn parts of the city's cells: lane markings and edge lines on the road, kerbs
and pavements beside it, and buildings with rows of windows, a cornice and things on
their roofs. None of these has a collider: the run's probes see only the ground."""

from meshes import Mesh, box, drawn, merged, quad_xz, quad_zy

HALF = 20.0  # a cell runs 39.99 along z; its models cover z -20..20
PAINT = [0.92, 0.92, 0.86]
KERB = [0.7, 0.7, 0.68]
PAVEMENT = [0.52, 0.52, 0.5]
GLASS = [0.55, 0.68, 0.8]
ROOF = [0.28, 0.27, 0.27]


def markings(z_from=-HALF, z_to=HALF, dash=2.0, gap=2.0):
    """Dashed lines between the lanes and solid lines along the road's edges."""
    m = Mesh()
    for x in (-0.75, 0.75):
        z = z_from + gap / 2
        while z + dash <= z_to:
            m.add(quad_xz(0.1, dash, (x, 0.006, z + dash / 2)))
            z += dash + gap
    for x in (-2.85, 2.85):
        m.add(quad_xz(0.1, z_to - z_from, (x, 0.006, (z_from + z_to) / 2)))
    return drawn("Markings", m, PAINT)


def kerbs_and_pavements():
    kerbs = merged(*(box([0.25, 0.3, 2 * HALF], (side * 3.125, 0.0, 0)) for side in (-1, 1)))
    walks = merged(*(box([1.75, 0.6, 2 * HALF], (side * 4.125, -0.15, 0)) for side in (-1, 1)))
    return [drawn("Kerbs", kerbs, KERB), drawn("Pavements", walks, PAVEMENT)]


def buildings(colour, base=0.0):
    """Three blocks a side, each its own shade and height, their windows in one mesh and
    their roof lines in another; from `base` up, where the street falls away below them."""
    blocks, windows, roofs = [], Mesh(), Mesh()
    for side in (-1, 1):
        for k, z in enumerate((-12, 0, 12)):
            h = 8 + 4 * ((k + side) % 3)
            shade = [round(c * (0.8 + 0.1 * k), 4) for c in colour]
            blocks.append({"name": "Building", "position": [side * 8, (h + base) / 2, z],
                           "mesh": {"shape": "box", "size": [6, h - base, 10]},
                           "material": {"color": shade}, "components": [{"type": "MeshRenderer"}]})
            face = side * 5 - side * 0.02  # the wall towards the road, just in front of it
            y = 1.6
            while y + 1.0 < h - 0.6:
                for col in range(4):
                    wz = z - 3.6 + col * 2.4
                    windows.add(quad_zy(1.3, 0.9, (face, y, wz)))
                y += 1.7
            roofs.add(box([6.3, 0.35, 10.3], (side * 8, h + 0.1, z)))
            roofs.add(box([1.4, 1.0, 1.4], (side * 8 + side * 1.2, h + 0.75, z - 2.5 + k)))
    return blocks + [drawn("Windows", windows, GLASS), drawn("RoofLines", roofs, ROOF)]


STEEL = [0.35, 0.45, 0.42]


def railings():
    """The bridge's railings: posts every two units under a top and a middle rail."""
    m = Mesh()
    for side in (-1, 1):
        x = side * 3.2
        for k in range(21):
            m.add(box([0.1, 1.0, 0.1], (x, 0.5, -HALF + k * 2.0)))
        m.add(box([0.14, 0.1, 2 * HALF], (x, 1.0, 0)))
        m.add(box([0.08, 0.08, 2 * HALF], (x, 0.5, 0)))
    return [drawn("Railings", m, STEEL)]


def zebra(z_centres=(-5.0, 5.0)):
    """Pedestrian crossings over the road on both sides of a crossroad."""
    m = Mesh()
    for z in z_centres:
        for k in range(6):
            m.add(quad_xz(0.45, 1.6, (-2.5 + k * 1.0, 0.012, z)))
    return drawn("Crossings", m, PAINT)


def river():
    """The water the bridges cross, as far as the eye goes to either side (drawn only: the
    gaps' own water is what a car falls into)."""
    return drawn("River", quad_xz(80, 2 * HALF, (0, -3.6, 0)), [0.16, 0.36, 0.62])


def pillars(z_from, z_to):
    """The columns that hold up an underpass's roof, beside the road."""
    m = Mesh()
    z = z_from + 2.0
    while z < z_to - 1.0:
        for side in (-1, 1):
            m.add(box([0.5, 5.0, 0.5], (side * 3.6, 2.5, z)))
        z += 6.0
    return drawn("Pillars", m, [0.45, 0.42, 0.4])

"""Low-polygon solids for the template catalogue, written as the templates' triangle lists.

Every model of the game is built from these: boxes, side profiles pushed out across a width
(car bodies, bus shells, ramps), cylinders (wheels, coins, pipes, posts), and any number of
them merged into one mesh, which the window draws in one call with one colour. The window
lights each triangle as a flat facet from either side, so the winding is free."""

import math


class Mesh:
    def __init__(self):
        self.vertices = []
        self.triangles = []

    def add(self, other):
        base = len(self.vertices)
        self.vertices.extend(other.vertices)
        self.triangles.extend(base + i for i in other.triangles)
        return self

    def moved(self, by):
        out = Mesh()
        out.vertices = [(x + by[0], y + by[1], z + by[2]) for x, y, z in self.vertices]
        out.triangles = list(self.triangles)
        return out

    def turned_y(self, degrees):
        """Turned about the y axis, as the engine turns an object by its yaw."""
        c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        out = Mesh()
        out.vertices = [(x * c + z * s, y, -x * s + z * c) for x, y, z in self.vertices]
        out.triangles = list(self.triangles)
        return out

    def mirrored_x(self):
        out = Mesh()
        out.vertices = [(-x, y, z) for x, y, z in self.vertices]
        out.triangles = list(self.triangles)
        return out

    def triangle_count(self):
        return len(self.triangles) // 3

    def description(self):
        return {"shape": "triangles",
                "vertices": [[round(v, 4) + 0.0 for v in p] for p in self.vertices],
                "triangles": list(self.triangles)}


def pair(mesh_at_right):
    """The part on the right side and its mirror on the left."""
    return merged(mesh_at_right, mesh_at_right.mirrored_x())


def merged(*meshes):
    out = Mesh()
    for m in meshes:
        out.add(m)
    return out


def _quad(mesh, a, b, c, d):
    base = len(mesh.vertices)
    mesh.vertices.extend([a, b, c, d])
    mesh.triangles.extend([base, base + 1, base + 2, base, base + 2, base + 3])


def box(size, centre=(0, 0, 0)):
    w, h, l = (s / 2 for s in size)
    x, y, z = centre
    m = Mesh()
    m.vertices = [(x + sx * w, y + sy * h, z + sz * l)
                  for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    # Corner index: 4 * (x side) + 2 * (y side) + (z side).
    for a, b, c, d in ((0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4),
                       (1, 5, 7, 3)):
        m.triangles.extend([a, b, c, a, c, d])
    return m


def _triangulate(points):
    """Ear clipping of a simple polygon given as (z, y) points in either turning sense."""
    area = sum(points[i][0] * points[(i + 1) % len(points)][1]
               - points[(i + 1) % len(points)][0] * points[i][1] for i in range(len(points)))
    order = list(range(len(points))) if area > 0 else list(range(len(points)))[::-1]

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    def inside(p, a, b, c):
        return cross(a, b, p) >= 0 and cross(b, c, p) >= 0 and cross(c, a, p) >= 0

    out = []
    guard = 0
    while len(order) > 3 and guard < 10000:
        guard += 1
        for k in range(len(order)):
            i, j, n = order[k - 1], order[k], order[(k + 1) % len(order)]
            a, b, c = points[i], points[j], points[n]
            if cross(a, b, c) <= 1e-9:
                continue
            if any(inside(points[o], a, b, c) for o in order if o not in (i, j, n)):
                continue
            out.append((i, j, n))
            order.pop(k)
            break
        else:
            break
    if len(order) == 3:
        out.append(tuple(order))
    return out


def profile(points, width, taper=0.0, centre_x=0.0):
    """A side profile (z, y points round the outline) pushed out across `width` along x.
    `taper` narrows the top: at the highest point the width is (1 - taper) of the base."""
    ys = [p[1] for p in points]
    low, high = min(ys), max(ys)

    def half(y):
        t = (y - low) / (high - low) if high > low else 0.0
        return width / 2 * (1 - taper * t)

    m = Mesh()
    n = len(points)
    left = [(centre_x - half(y), y, z) for z, y in points]
    right = [(centre_x + half(y), y, z) for z, y in points]
    m.vertices = left + right
    for a, b, c in _triangulate(points):
        m.triangles.extend([a, b, c, n + a, n + c, n + b])
    for i in range(n):
        j = (i + 1) % n
        m.triangles.extend([i, j, n + j, i, n + j, n + i])
    return m


def cylinder(radius, length, sides=10, centre=(0, 0, 0), axis="x"):
    """A closed cylinder along the axis."""
    m = Mesh()
    ring = []
    for k in range(sides):
        a = 2 * math.pi * (k + 0.5) / sides
        ring.append((radius * math.cos(a), radius * math.sin(a)))

    def place(u, v, w):
        x, y, z = centre
        if axis == "x":
            return (x + w, y + u, z + v)
        if axis == "y":
            return (x + u, y + w, z + v)
        return (x + u, y + v, z + w)

    for end in (-length / 2, length / 2):
        for u, v in ring:
            m.vertices.append(place(u, v, end))
    for k in range(sides):
        j = (k + 1) % sides
        m.triangles.extend([k, j, sides + j, k, sides + j, sides + k])
    for k in range(1, sides - 1):
        m.triangles.extend([0, k, k + 1, sides, sides + k + 1, sides + k])
    return m


def ring_band(radius, thickness, length, sides=12, centre=(0, 0, 0), axis="z"):
    """A tube wall (a pipe's shell): outer and inner cylinders joined at both ends."""
    m = Mesh()
    outer, inner = radius, radius - thickness

    def place(u, v, w):
        x, y, z = centre
        if axis == "z":
            return (x + u, y + v, z + w)
        return (x + w, y + u, z + v)

    for r in (outer, inner):
        for end in (-length / 2, length / 2):
            for k in range(sides):
                a = 2 * math.pi * k / sides
                m.vertices.append(place(r * math.cos(a), r * math.sin(a), end))
    s = sides
    oa, ob, ia, ib = 0, s, 2 * s, 3 * s
    for k in range(s):
        j = (k + 1) % s
        for p, q in ((oa, ob), (ia, ib)):
            m.triangles.extend([p + k, p + j, q + j, p + k, q + j, q + k])
        for p, q in ((oa, ia), (ob, ib)):
            m.triangles.extend([p + k, p + j, q + j, p + k, q + j, q + k])
    return m


def rect(centre, half_u, half_v):
    """A flat rectangle about its centre, spanned by two half-extent vectors."""
    m = Mesh()
    corners = [(-1, -1), (1, -1), (1, 1), (-1, 1)]
    _quad(m, *[tuple(centre[i] + su * half_u[i] + sv * half_v[i] for i in range(3))
               for su, sv in corners])
    return m


def quad_xz(width, length, centre=(0, 0, 0)):
    """A flat rectangle facing up."""
    return rect(centre, (width / 2, 0, 0), (0, 0, length / 2))


def quad_xy(width, height, centre=(0, 0, 0)):
    """A flat rectangle facing along z (a window on a front or back)."""
    return rect(centre, (width / 2, 0, 0), (0, height / 2, 0))


def quad_zy(length, height, centre=(0, 0, 0)):
    """A flat rectangle facing along x (a window on a side)."""
    return rect(centre, (0, 0, length / 2), (0, height / 2, 0))


def rounded_rect_xz(width, length, corner, segments=3, centre=(0, 0, 0)):
    """A flat rounded rectangle facing up, as a fan from its middle (a soft shadow)."""
    m = Mesh()
    x, y, z = centre
    m.vertices.append((x, y, z))
    corners = [(width / 2 - corner, length / 2 - corner, 0), (-width / 2 + corner, length / 2 - corner, 90),
               (-width / 2 + corner, -length / 2 + corner, 180), (width / 2 - corner, -length / 2 + corner, 270)]
    for cx, cz, start in corners:
        for k in range(segments + 1):
            a = math.radians(start + 90 * k / segments)
            m.vertices.append((x + cx + corner * math.cos(a), y, z + cz + corner * math.sin(a)))
    n = len(m.vertices) - 1
    for k in range(n):
        m.triangles.extend([0, 1 + k, 1 + (k + 1) % n])
    return m


def star_prism(points, outer, inner, depth, centre=(0, 0, 0)):
    """A star (`points` tips) in the x-y plane, `depth` thick along z."""
    outline = []
    for k in range(2 * points):
        r = outer if k % 2 == 0 else inner
        a = math.pi / 2 + math.pi * k / points
        outline.append((r * math.cos(a), r * math.sin(a)))
    # profile() pushes a (z, y) outline along x; build it so and turn it to face z.
    m = profile([(u, v) for u, v in outline], depth)
    m.vertices = [(z + centre[0], y + centre[1], x + centre[2]) for x, y, z in m.vertices]
    return m


def extrude_z(points_xy, length, centre=(0, 0, 0)):
    """A cross-section (x, y points round the outline) pushed out along z: a barrier, a rail."""
    m = profile([(x, y) for x, y in points_xy], length)
    m.vertices = [(z + centre[0], y + centre[1], x + centre[2]) for x, y, z in m.vertices]
    return m


def sphere(radius, centre=(0, 0, 0), rings=4, sides=8, squash=1.0):
    """A low-polygon ball (a cloud puff, a head, a dome when cut by `rings`)."""
    m = Mesh()
    x0, y0, z0 = centre
    m.vertices.append((x0, y0 + radius * squash, z0))
    for r in range(1, rings):
        a = math.pi * r / rings
        for k in range(sides):
            b = 2 * math.pi * k / sides
            m.vertices.append((x0 + radius * math.sin(a) * math.cos(b),
                               y0 + radius * math.cos(a) * squash,
                               z0 + radius * math.sin(a) * math.sin(b)))
    m.vertices.append((x0, y0 - radius * squash, z0))
    bottom = len(m.vertices) - 1
    for k in range(sides):
        j = (k + 1) % sides
        m.triangles.extend([0, 1 + k, 1 + j])
        last = 1 + (rings - 2) * sides
        m.triangles.extend([bottom, last + j, last + k])
    for r in range(rings - 2):
        a, b = 1 + r * sides, 1 + (r + 1) * sides
        for k in range(sides):
            j = (k + 1) % sides
            m.triangles.extend([a + k, b + k, b + j, a + k, b + j, a + j])
    return m


def cone(radius, height, sides=8, base=(0, 0, 0), axis="y"):
    """A cone standing on its base centre (a traffic cone, a rocket's nose)."""
    m = Mesh()
    x0, y0, z0 = base
    for k in range(sides):
        a = 2 * math.pi * k / sides
        u, v = radius * math.cos(a), radius * math.sin(a)
        m.vertices.append((x0 + u, y0, z0 + v) if axis == "y" else (x0 + u, y0 + v, z0))
    m.vertices.append((x0, y0 + height, z0) if axis == "y" else (x0, y0, z0 + height))
    m.vertices.append(base)
    tip, centre = sides, sides + 1
    for k in range(sides):
        j = (k + 1) % sides
        m.triangles.extend([k, j, tip, k, centre, j])
    return m


def drawn(name, mesh, colour, renderer="MeshRenderer"):
    """A template node that draws the mesh in one colour and is hit by nothing."""
    return {"name": name, "mesh": mesh.description(), "material": {"color": colour},
            "components": [{"type": renderer}]}

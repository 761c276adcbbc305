"""Writer for the level documents, in the exact form the level editor saves them.

The game reads two JSON documents: the tiles (one track cell's worth of obstacles,
pick-ups and coins each) and the segments (named runs of tiles with a location and a
speed range). Both are written compactly, keys in the editor's order, vectors as
"x,y,z" text with two decimals and numbers in the invariant form ('.' decimals, no
grouping), so a file saved here and a file saved by the editor look alike and the
editor can reopen ours.
"""

import json

# Lateral lane offsets and the extent of a cell along the track.
LEFT, CENTRE, RIGHT = -1.5, 0.0, 1.5
CELL_HALF = 19.995

# Global coin-set settings the editor starts with; a coin set's coins are derived
# from its parameters with these, exactly as the editor derives them.
COIN_HEIGHT_CURVE = 0.8
COIN_LENGTH = 8.0
COIN_NUMBER_PER_SPAWN = 4


def vec(x, y, z):
    """A vector as the editor writes it: three components, two decimals each."""
    return "%.2f,%.2f,%.2f" % (x + 0.0, y + 0.0, z + 0.0)


def plain(number):
    """A plain float in general form with at most seven significant digits."""
    text = format(float(number), ".7g")
    if "e" in text:
        raise ValueError("level numbers are written without exponents: %r" % number)
    return text


def bare(number):
    """The same number for a bare JSON value (1 stays 1, not 1.0)."""
    value = float(plain(number))
    return int(value) if value.is_integer() else value


def flag(value):
    return "True" if value else "False"


def _lerp(a, b, t):
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def _bezier(p0, p1, p2, p3, t):
    a, b, c = _lerp(p0, p1, t), _lerp(p1, p2, t), _lerp(p2, p3, t)
    d, e = _lerp(a, b, t), _lerp(b, c, t)
    return _lerp(d, e, t)


class CoinSet:
    """A row of coins: from `start`, `count` coins spread over 8 + dz units forward,
    drifting dx sideways and dy up by the last coin; `curved` arches the row."""

    def __init__(self, start, count=4, dz=0.0, dx=0.0, dy=0.0, curved=False):
        if count < 2:
            raise ValueError("a coin set needs at least two coins")
        self.start, self.count = start, count
        self.dx, self.dy, self.dz, self.curved = dx, dy, dz, curved

    def positions(self):
        n = self.count
        step = 1.0 / (n - 1)
        end = (self.start[0] + self.dx, self.start[1] + self.dy,
               self.start[2] + COIN_LENGTH + self.dz)
        result = []
        for i in range(n):
            t = min(max(step * i, 0.0), 1.0)
            if not self.curved:
                result.append(_lerp(self.start, end, t))
            else:
                c1 = _lerp(self.start, end, 0.33)
                c1 = (c1[0], c1[1] + COIN_HEIGHT_CURVE, c1[2])
                c2 = _lerp(self.start, end, 0.66)
                c2 = (c2[0], c2[1] + COIN_HEIGHT_CURVE + self.dy, c2[2])
                result.append(_bezier(self.start, c1, c2, end, t))
        return result

    def document(self):
        return {
            "Position": vec(*self.start),
            "Curved": flag(self.curved),
            "XOffset": "%.2f" % self.dx,
            "YOffset": "%.2f" % self.dy,
            "ZOffset": "%.2f" % self.dz,
            "CoinNumOffset": str(self.count - COIN_NUMBER_PER_SPAWN),
        }


def _coin_locations(coin_sets):
    return [vec(*p) for s in coin_sets for p in s.positions()]


class Obstacle:
    """One obstacle of a tile. A still obstacle has both nodes at `start`; a moving
    one travels once from `start` to `end` at `speed` (scaled by the run speed) as
    soon as the player is within `activation` units."""

    def __init__(self, kind, start, end=None, yaw=0.0, speed=0.0, activation=0.0,
                 animation="DEFAULT", hit="DEFAULT", idle="DEFAULT", coin_sets=()):
        self.kind, self.start, self.end = kind, start, end if end is not None else start
        self.yaw, self.speed, self.activation = yaw, speed, activation
        self.animation, self.hit, self.idle = animation, hit, idle
        self.coin_sets = list(coin_sets)

    def document(self):
        rotation = vec(0, self.yaw, 0)
        return {
            "type": self.kind,
            "locationNodes": [vec(*self.start), vec(*self.end)],
            "rotationNodes": [rotation, rotation],
            "CoinLocations": _coin_locations(self.coin_sets),
            "CoinSetData": [s.document() for s in self.coin_sets],
            "scale": 1,
            "activationDistance": bare(self.activation),
            "rotationActivationDistance": 0,
            "wrapMode": "",
            "speed": bare(self.speed),
            "rotationSpeed": 1,
            "animation": self.animation,
            "hitSound": self.hit,
            "idleSound": self.idle,
        }


class PowerUp:
    def __init__(self, kind, position, chance=100.0, use_global_chance=True):
        self.kind, self.position = kind, position
        self.chance, self.use_global_chance = chance, use_global_chance

    def document(self):
        return {
            "type": self.kind,
            "chance": plain(self.chance),
            "location": vec(*self.position),
            "UseGlobalChance": flag(self.use_global_chance),
        }


class CoinArc:
    """An arc of coins laid at run time over a jump, a spring or a ramp launch."""

    def __init__(self, jump_type, position, min_coins=6, max_coins=10, from_center=False):
        self.jump_type, self.position = jump_type, position
        self.min_coins, self.max_coins, self.from_center = min_coins, max_coins, from_center

    def document(self):
        return {
            "Position": vec(*self.position),
            "CurrentSpeed": plain(0.4),
            "MinCoins": str(self.min_coins),
            "MaxCoins": str(self.max_coins),
            "JumpType": self.jump_type,
            "FromCenter": flag(self.from_center),
        }


class Tile:
    def __init__(self, name, cell_type="Run", obstacles=(), powerups=(), coin_sets=(), arcs=()):
        for ch in name:
            if ch in '"\\' or ord(ch) < 32:
                raise ValueError("tile names carry no quotes, backslashes or controls: %r" % name)
        self.name, self.cell_type = name, cell_type
        self.obstacles, self.powerups = list(obstacles), list(powerups)
        self.coin_sets, self.arcs = list(coin_sets), list(arcs)

    def document(self):
        return {
            "Name": self.name,
            "Type": self.cell_type,
            "Powerups": [p.document() for p in self.powerups],
            "Obstacles": [o.document() for o in self.obstacles],
            "CoinLocations": _coin_locations(self.coin_sets),
            "CoinSetData": [s.document() for s in self.coin_sets],
            "CoinCurveData": [a.document() for a in self.arcs],
            "CameraEffect": "",
        }


class Segment:
    def __init__(self, name, location, tiles, min_speed=0.0, max_speed=0.0, lock_seconds=0.0):
        self.name, self.location, self.tiles = name, location, list(tiles)
        self.min_speed, self.max_speed, self.lock_seconds = min_speed, max_speed, lock_seconds

    def document(self):
        return {
            "Name": self.name,
            "ShouldTest": "False",
            "EditorDev": "False",
            "MaxPolyCount": 0,
            "location": self.location,
            "Tiles": [t.name for t in self.tiles],
            "MinSpawnDistance": plain(self.min_speed),
            "MaxSpawnDistance": plain(self.max_speed),
            "TimeUntilNextAllowed": plain(self.lock_seconds),
        }


def _compact(document):
    return json.dumps(document, separators=(",", ":"), ensure_ascii=False) + "\n"


def tiles_document(tiles):
    names = set()
    for t in tiles:
        if t.name in names:
            raise ValueError("tile %r is defined twice" % t.name)
        names.add(t.name)
    return _compact({"Version": 1, "Tiles": [t.document() for t in tiles]})


def segments_document(segments):
    return _compact({"Version": 1, "Level": "default",
                     "Segments": [s.document() for s in segments]})

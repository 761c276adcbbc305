"""The track's sky: its colours overhead, at the horizon and below it, and a band of soft
clouds round the horizon as a texture that wraps round (alpha where the clouds are)."""

import math
import random

COLOURS = {"sky": [0.22, 0.46, 0.86], "horizon": [0.78, 0.88, 0.96], "ground": [0.55, 0.6, 0.66]}
WIDTH, HEIGHT = 256, 64


def description():
    return {"sky": COLOURS["sky"], "horizon": COLOURS["horizon"], "ground": COLOURS["ground"],
            "clouds": "Env/NewYork/SkyClouds", "cloudHeight": 24, "cloudRepeat": 3}


def cloud_rows():
    """RGBA rows, top row first: puffs of flat-bottomed cumulus that wrap left to right."""
    rng = random.Random(7)
    puffs = []
    for _ in range(9):
        cx = rng.uniform(0, WIDTH)
        base = rng.uniform(6, 20)
        for _ in range(rng.randint(4, 7)):
            puffs.append((cx + rng.uniform(-22, 22), base + rng.uniform(2, 14),
                          rng.uniform(7, 13)))
    rows = []
    for row in range(HEIGHT):
        y = HEIGHT - 1 - row  # up from the horizon
        out = []
        for x in range(WIDTH):
            density = 0.0
            for px, py, r in puffs:
                dx = min(abs(x - px), WIDTH - abs(x - px))
                d2 = (dx * dx + (y - py) ** 2 * 1.6) / (r * r)
                if d2 < 4:
                    density += math.exp(-d2 * 1.5)
            if y < 4:  # the band fades out at the horizon and at its top
                density *= y / 4
            if y > HEIGHT - 8:
                density *= max(0, HEIGHT - 1 - y) / 7
            a = min(1.0, density * 1.3)
            shade = 0.86 + 0.14 * min(1.0, (y - 4) / 30) if y > 4 else 0.86
            c = int(255 * shade)
            out.extend((c, c, min(255, c + 6), int(255 * a * 0.92)))
        rows.append(out)
    return rows

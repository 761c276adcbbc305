#!/usr/bin/env python3
# Writes the loading scenes' sprites (Assets/Resources/Sprites) as plain PNGs:
#   python3 tools/sprites/make_loading_sprites.py Assets/Resources/Sprites
import zlib, struct, math, sys
def png(path, w, h, px):
    raw = b''.join(b'\x00' + b''.join(bytes(px(x, y)) for x in range(w)) for y in range(h))
    def chunk(t, d):
        c = struct.pack('>I', len(d)) + t + d
        return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)
out = sys.argv[1]
# The loading bar: the main menu's own bar in the design screen's pixels (440 by 24 of its
# 1133-high screen), the same orange, so the main menu's bar goes on where this one stops.
png(out + '/loading_bar.png', 373, 20, lambda x, y: (242, 140, 26, 255))
def ring(r0, r1, col):
    def f(x, y):
        d = math.hypot(x - r1 + 0.5, y - r1 + 0.5)
        return col + (255,) if r0 <= d <= r1 else (0, 0, 0, 0)
    return f
png(out + '/loading_ring_outer.png', 96, 96, ring(38, 48, (242, 140, 26)))
png(out + '/loading_ring_inner.png', 64, 64, ring(22, 32, (255, 255, 255)))
# One pixel: the web loader scales its backdrop to 650 by 570 design pixels and more.
png(out + '/web_background.png', 1, 1, lambda x, y: (22, 34, 72, 255))
def plate(x, y):
    if x < 3 or x >= 157 or y < 3 or y >= 57: return (255, 255, 255, 255)
    return (51, 191, 140, 255)
png(out + '/portal_logo.png', 160, 60, plate)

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
# The boot bar: the bar in the left half (the loader shows at most half of the sprite).
def bar(x, y):
    if x >= 512: return (0, 0, 0, 0)
    if x < 2 or x >= 510 or y < 2 or y >= 30: return (90, 40, 10, 255)
    if y < 10: return (255, 190, 90, 255)
    return (242, 140, 26, 255)
png(out + '/loading_bar.png', 1024, 32, bar)
def ring(r0, r1, col):
    def f(x, y):
        d = math.hypot(x - r1 + 0.5, y - r1 + 0.5)
        return col + (255,) if r0 <= d <= r1 else (0, 0, 0, 0)
    return f
png(out + '/loading_ring_outer.png', 96, 96, ring(38, 48, (242, 140, 26)))
png(out + '/loading_ring_inner.png', 64, 64, ring(22, 32, (255, 255, 255)))
png(out + '/web_background.png', 64, 96,
    lambda x, y: (int(20 + y * 0.3), int(30 + y * 0.4), int(64 + y * 0.8), 255))
def plate(x, y):
    if x < 3 or x >= 157 or y < 3 or y >= 57: return (255, 255, 255, 255)
    return (51, 191, 140, 255)
png(out + '/portal_logo.png', 160, 60, plate)

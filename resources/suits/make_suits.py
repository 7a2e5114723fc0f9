#!/usr/bin/env python3
"""Draws the five suit marks (spades, clubs, diamonds, hearts, no trump) as 13x13 RGBA PNG files.

Each mark is a union of simple shapes (circles, triangles, rectangles) sampled 8x8 times per pixel
for smooth edges. Run from this folder: python3 make_suits.py
"""
import struct
import zlib

SIZE = 13
SAMPLES = 8
BLACK = (0, 0, 0)
RED = (200, 0, 0)
BLUE = (0, 0, 150)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def triangle(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        d1, d2, d3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
        return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)

    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def heart():
    return union(circle(3.6, 4.3, 3.0), circle(9.4, 4.3, 3.0), triangle((0.8, 5.4), (12.2, 5.4), (6.5, 12.3)))


def spade():
    top = union(circle(3.6, 7.4, 2.8), circle(9.4, 7.4, 2.8), triangle((0.9, 6.6), (12.1, 6.6), (6.5, 0.5)))
    return union(top, triangle((6.5, 7.5), (4.2, 12.5), (8.8, 12.5)))


def club():
    return union(circle(6.5, 3.4, 2.8), circle(3.4, 7.6, 2.8), circle(9.6, 7.6, 2.8), rect(5.6, 3.0, 7.4, 9.0),
                 triangle((6.5, 7.5), (4.2, 12.5), (8.8, 12.5)))


def diamond():
    return union(triangle((6.5, 0.3), (1.2, 6.5), (11.8, 6.5)), triangle((6.5, 12.7), (1.2, 6.5), (11.8, 6.5)))


def no_trump():
    return minus(circle(6.5, 6.5, 6.0), circle(6.5, 6.5, 3.6))


def render(shape, colour):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # PNG filter type: none
        for px in range(SIZE):
            hits = sum(shape(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                       for sx in range(SAMPLES) for sy in range(SAMPLES))
            row += bytes(colour) + bytes([round(255 * hits / SAMPLES ** 2)])
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    marks = [(spade(), BLACK), (club(), BLACK), (diamond(), RED), (heart(), RED), (no_trump(), BLUE)]
    for index, (shape, colour) in enumerate(marks):
        with open(f"suit{index}.png", "wb") as out:
            out.write(png(render(shape, colour)))

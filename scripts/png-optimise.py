#!/usr/bin/env python3
"""Rewrites PNG files losslessly smaller: an alpha channel that is opaque
everywhere is dropped, every row takes the filter that packs best, and the
whole image is compressed at zlib level 9. Takes 8-bit RGB or RGBA, not
interlaced. Standard library only.

python3 scripts/png-optimise.py FILE.png...
"""
import os
import struct
import sys
import zlib


def chunks(data):
    pos = 8
    while pos < len(data):
        length, = struct.unpack(">I", data[pos:pos + 4])
        yield data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = row[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(row)
        prev = row
    return rows


def filtered(row, prev, bpp, kind):
    out = bytearray(len(row))
    for x in range(len(row)):
        a = row[x - bpp] if x >= bpp else 0
        b = prev[x]
        c = prev[x - bpp] if x >= bpp else 0
        if kind == 0:
            pred = 0
        elif kind == 1:
            pred = a
        elif kind == 2:
            pred = b
        elif kind == 3:
            pred = (a + b) // 2
        else:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
        out[x] = (row[x] - pred) & 255
    return out


def cost(line):
    return sum(v if v < 128 else 256 - v for v in line)


def optimise(path):
    data = open(path, "rb").read()
    header, idat = None, b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or colour not in (2, 6) or interlace:
        raise SystemExit(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    bpp = 3 if colour == 2 else 4
    rows = unfilter(zlib.decompress(idat), width, height, bpp)
    if bpp == 4 and all(row[3::4] == b"\xff" * width for row in rows):
        for row in rows:
            del row[3::4]
        bpp, colour = 3, 2
        header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    packed, prev = bytearray(), bytearray(width * bpp)
    for row in rows:
        kind, best = min(((k, filtered(row, prev, bpp, k)) for k in range(5)), key=lambda pair: cost(pair[1]))
        packed += bytes([kind]) + best
        prev = row

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(packed), 9)) \
        + chunk(b"IEND", b"")
    if len(out) < len(data):
        with open(path + ".partial", "wb") as f:
            f.write(out)
        os.replace(path + ".partial", path)
    return len(data), min(len(out), len(data))


if __name__ == "__main__":
    for name in sys.argv[1:]:
        before, after = optimise(name)
        print(f"{name}: {before} -> {after} bytes")

#!/usr/bin/env python3
"""Compares PNG screenshots pixel by pixel: `compare_png.py A.png B.png [more pairs]`, or
`compare_png.py DIR_A DIR_B` for every PNG of DIR_A against the one of the same name in DIR_B (such as
two folders of bench_game's CRATER_BENCH_SHOTS from two builds). Prints, for each pair, the size and
how many pixels differ; exit status 1 when any pair differs or is missing."""
import os
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit, non-interlaced grey or RGB(A) images are read")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                best = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                row[i] = (row[i] + best) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, channels, rows


def pairs_of(paths):
    if len(paths) == 2 and all(os.path.isdir(p) for p in paths):
        names = sorted(n for n in os.listdir(paths[0]) if n.endswith(".png"))
        return [(os.path.join(paths[0], n), os.path.join(paths[1], n)) for n in names]
    return list(zip(paths[::2], paths[1::2]))


def main(paths):
    if len(paths) < 2 or len(paths) % 2:
        print(__doc__)
        return 2
    differs = False
    pairs = pairs_of(paths)
    if not pairs:
        print(f"{paths[0]}: no PNG files")
        return 1
    for a, b in pairs:
        if not os.path.isfile(b):
            print(f"{b}: missing")
            differs = True
            continue
        wa, ha, ca, ra = read_png(a)
        wb, hb, cb, rb = read_png(b)
        if (wa, ha, ca) != (wb, hb, cb):
            print(f"{a} vs {b}: sizes differ ({wa}x{ha}x{ca} against {wb}x{hb}x{cb})")
            differs = True
            continue
        count = sum(1 for y in range(ha) for x in range(wa)
                    if ra[y][x * ca:(x + 1) * ca] != rb[y][x * ca:(x + 1) * ca])
        differs = differs or count > 0
        print(f"{a} vs {b}: {wa}x{ha}, {count} pixels differ")
    return 1 if differs else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

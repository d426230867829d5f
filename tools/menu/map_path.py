#!/usr/bin/env python3
"""Turns the map picture's path file (assets/art/map_path.txt) into the menu scene's values, a C++
include: the picture's size and tiles, the path's control points and joint modes, the chapter titles'
places and each chapter's region. Without a path file it writes an include that says so, and the menu
scene lays out its own path.

Usage: map_path.py PATH_FILE OUTPUT_INC
"""
import os
import sys


def sections(lines):
    """Yields (keyword, arguments, rows) for each block: a header line, then its rows of numbers."""
    rows = []
    header = None
    for raw in lines:
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if words[0][0].isalpha():
            if header:
                yield header[0], header[1:], rows
            header, rows = words, []
        else:
            # Rows are numbers; a trailing word says what stands there, for people.
            rows.append([float(w) for w in words if not w[0].isalpha()])
    if header:
        yield header[0], header[1:], rows


def generate(text):
    values = {}
    for keyword, args, rows in sections(text.splitlines()):
        values[keyword] = (args, rows)
    width, height = (float(v) for v in values["map"][0])
    prefix, count, tile_width = values["tiles"][0]
    resolution = int(values["resolution"][0][0])
    points = [(r[1], r[2]) for r in values["control_points"][1]]
    modes = [int(r[1]) for r in values.get("modes", ([], []))[1]]
    titles = [(r[1], r[2]) for r in values["chapter_titles"][1]]
    regions = [(r[1], r[2]) for r in values.get("regions", ([], []))[1]]
    if len(points) < 4 or (len(points) - 1) % 3:
        raise ValueError("control_points: 3 per curve and 1, at least 4")

    def pairs(items):
        return ", ".join("{%g, %g}" % item for item in items)

    out = ["// Made by tools/menu/map_path.py from the map picture's path file; the build writes it again.",
           "#define VEXMOOR_MENU_MAP_PATH 1",
           "constexpr float MapPathWidth = %g, MapPathHeight = %g;" % (width, height),
           'constexpr const char* MapPathTilePrefix = "%s";' % prefix,
           "constexpr int MapPathTiles = %d;" % int(count),
           "constexpr float MapPathTileWidth = %g;" % float(tile_width),
           "constexpr int MapPathResolution = %d;" % resolution,
           "constexpr float MapPathPoints[][2] = {%s};" % pairs(points),
           "constexpr int MapPathModes[] = {%s};" % ", ".join(str(m) for m in (modes or [0])),
           "constexpr float MapPathTitles[][2] = {%s};" % pairs(titles),
           "constexpr float MapPathRegions[][2] = {%s};" % pairs(regions or [(0, width)])]
    return "\n".join(out) + "\n"


def main():
    source, output = sys.argv[1], sys.argv[2]
    if os.path.exists(source):
        with open(source, encoding="utf-8") as f:
            text = generate(f.read())
    else:
        text = "// No map path file: the menu scene lays out its own path.\n"
    os.makedirs(os.path.dirname(output), exist_ok=True)
    if not os.path.exists(output) or open(output, encoding="utf-8").read() != text:
        with open(output, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()

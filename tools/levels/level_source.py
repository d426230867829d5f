#!/usr/bin/env python3
"""Turns a level file (.bytes, as the level editor saves it) back into its readable source (.txt), the
form build_levels.py builds level files from, so a level made in the editor can be kept, reviewed and
diffed like the others.

usage: level_source.py LEVEL.bytes [SOURCE.txt]
         writes the source (to standard output without SOURCE.txt); an existing SOURCE.txt is replaced
         only after the new one is complete
       level_source.py --round-trip LEVEL.bytes|FOLDER...
         checks that every level file (of a folder: every .bytes in it) builds back from its source
         byte for byte

A file that breaks the level format's limits is refused with one line on stderr and exit status 1.
"""
import os
import struct
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from build_levels import LETTERS, parse  # noqa: E402


class LevelFileError(ValueError):
    pass


def read_level(data):
    """The board (rows from the bottom, kinds as ints), the stars as (x, z) in file order and the kinds."""
    def ints(offset, count):
        end = offset + 4 * count
        if end > len(data):
            raise LevelFileError("the file ends too early")
        return list(struct.unpack_from(f"<{count}i", data, offset)), end

    (width, height), at = ints(0, 2)
    if not (1 <= width <= 8 and 1 <= height <= 8):
        raise LevelFileError(f"the board is {width} x {height}; it must be 1 to 8 cells each way")
    cells, at = ints(at, width * height)
    records, at = ints(at, 6)
    (count,), at = ints(at, 1)
    if not 1 <= count <= len(LETTERS):
        raise LevelFileError(f"{count} kinds to refill from; a level has 1 to {len(LETTERS)}")
    kinds, at = ints(at, count)
    if at != len(data):
        raise LevelFileError(f"{len(data) - at} bytes after the last kind")
    for value in cells + kinds:
        if not 0 <= value < len(LETTERS):
            raise LevelFileError(f"unknown token kind {value}")
    stars = [(records[i + 1], records[i]) for i in (0, 2, 4)]
    for x, z in stars:
        if not (0 <= x < width and 0 <= z < height):
            raise LevelFileError(f"a star at column {x}, row {z} lies outside the board")
    if len(set(stars)) != 3:
        raise LevelFileError("two stars on one cell")
    rows = [cells[z * width:(z + 1) * width] for z in range(height)]
    return rows, stars, kinds


def to_source(data, name):
    rows, stars, kinds = read_level(data)
    # The source lists stars by their cells, which builds them back row by row from the bottom.
    if stars != sorted(stars, key=lambda s: (s[1], s[0])):
        print(f"{name}: the stars are stored out of row order; the source rebuilds them in row order",
              file=sys.stderr)
    starred = set(stars)
    lines = [f"# {name}", "kinds " + " ".join(LETTERS[k] for k in kinds), "board"]
    for z in reversed(range(len(rows))):
        cells = [LETTERS[kind] + ("*" if (x, z) in starred else " ") for x, kind in enumerate(rows[z])]
        lines.append(" ".join(cells).rstrip())
    return "\n".join(lines) + "\n"


def round_trip(paths):
    failed = []
    with tempfile.TemporaryDirectory() as folder:
        for path in paths:
            data = path.read_bytes()
            source = Path(folder) / (path.stem + ".txt")
            source.write_text(to_source(data, path.stem))
            if parse(source) != data:
                failed.append(str(path))
    return failed


def main(argv):
    if len(argv) >= 2 and argv[0] == "--round-trip":
        paths = []
        for given in map(Path, argv[1:]):
            paths += sorted(given.glob("*.bytes")) if given.is_dir() else [given]
        try:
            failed = round_trip(paths)
        except (OSError, LevelFileError) as error:
            sys.exit(f"level_source.py: {error}")
        if failed or not paths:
            sys.exit("level files that do not build back from their sources: " + (", ".join(failed) or "none found"))
        print(f"{len(paths)} level files build back from their sources byte for byte")
        return
    if len(argv) not in (1, 2) or argv[0].startswith("-"):
        sys.exit(__doc__)
    level = Path(argv[0])
    try:
        text = to_source(level.read_bytes(), level.stem)
    except OSError as error:
        sys.exit(f"level_source.py: cannot read {level}: {error.strerror}")
    except LevelFileError as error:
        print(f"level_source.py: {level} is not a level file: {error}", file=sys.stderr)
        sys.exit(1)
    if len(argv) == 1:
        sys.stdout.write(text)
        return
    target = Path(argv[1])
    temporary = target.with_name(target.name + ".tmp")
    temporary.write_text(text)
    os.replace(temporary, target)
    print(f"wrote {target}")


if __name__ == "__main__":
    main(sys.argv[1:])

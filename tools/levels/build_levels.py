#!/usr/bin/env python3
"""Writes the level files (Resources/Levels/<name>.bytes) from their readable sources (<name>.txt).

A source holds a "kinds" line (the letters new tokens are drawn from) and a "board" block: one line per
row, the top row first, one letter per cell, a '*' after a letter for a star.
Letters: H Hexa, S Square, T Triangle, P Penta, D Diamond, C Circle, U Universal (joker),
N NotIntegrable, # PlaygroundReducer, X Blocker, E EliminationBlocker. Lines starting with '#' and blank
lines outside the board are comments.

usage: build_levels.py SOURCE_DIR OUT_DIR [--check]
  writes only the files that changed; with --check writes nothing and fails when a level file does not
  match its source
"""
import struct
import sys
from pathlib import Path

LETTERS = "HSTPDCUN#XE"


def parse(path):
    kinds, rows, in_board = None, [], False
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        line = raw.strip()
        if in_board:
            if not line:
                in_board = False
                continue
            rows.append((number, line.split()))
            continue
        if not line or line.startswith("#"):
            continue
        word, _, rest = line.partition(" ")
        if word == "kinds":
            kinds = rest.split()
        elif word == "board":
            in_board = True
        else:
            raise ValueError(f"{path}:{number}: unknown line '{line}'")
    if not kinds or not rows:
        raise ValueError(f"{path}: needs a kinds line and a board")
    width = len(rows[0][1])
    if not (1 <= width <= 8 and 1 <= len(rows) <= 8):
        raise ValueError(f"{path}: the board must be 1 to 8 cells each way")
    cells, stars = [], []
    for z, (number, cols) in enumerate(reversed(rows)):
        if len(cols) != width:
            raise ValueError(f"{path}:{number}: every row needs {width} cells")
        for x, cell in enumerate(cols):
            if cell[0] not in LETTERS or cell[1:] not in ("", "*"):
                raise ValueError(f"{path}:{number}: bad cell '{cell}'")
            cells.append(LETTERS.index(cell[0]))
            if cell.endswith("*"):
                stars.append((x, z))
    if len(stars) != 3:
        raise ValueError(f"{path}: a level has exactly 3 stars, not {len(stars)}")
    for k in kinds:
        if len(k) != 1 or k not in LETTERS:
            raise ValueError(f"{path}: bad kind '{k}'")
    data = struct.pack("<ii", width, len(rows))
    data += b"".join(struct.pack("<i", c) for c in cells)
    data += b"".join(struct.pack("<ii", z, x) for x, z in stars)
    data += struct.pack("<i", len(kinds)) + b"".join(struct.pack("<i", LETTERS.index(k)) for k in kinds)
    return data


def main():
    check = "--check" in sys.argv[3:]
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and not check):
        sys.exit(__doc__)
    source, out = Path(sys.argv[1]), Path(sys.argv[2])
    stale = []
    for path in sorted(source.glob("*.txt")):
        data = parse(path)
        target = out / (path.stem + ".bytes")
        if target.exists() and target.read_bytes() == data:
            continue
        if check:
            stale.append(str(target))
            continue
        out.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
        print(f"wrote {target}")
    if stale:
        sys.exit("level files that do not match their sources (run tools/levels/build_levels.py): " + ", ".join(stale))


if __name__ == "__main__":
    main()

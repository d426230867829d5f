#!/usr/bin/env python3
"""Writes the level files (Resources/Levels/<name>.bytes) from their readable sources (<name>.txt).

A source holds a "kinds" line (the letters new tokens are drawn from) and a "board" block: one line per
row, the top row first, one letter per cell, a '*' after a letter for a star.
Letters: H Hexa, S Square, T Triangle, P Penta, D Diamond, C Circle, U Universal (joker),
N NotIntegrable, # PlaygroundReducer, X Blocker, E EliminationBlocker. Lines starting with '#' and blank
lines outside the board are comments.

A mistake in a source stops the build with the file, the line and what is wrong.

usage: build_levels.py SOURCE_DIR OUT_DIR [--check]
  writes only the files that changed; with --check writes nothing and fails when a level file does not
  match its source
"""
import struct
import sys
from pathlib import Path

LETTERS = "HSTPDCUN#XE"


class LevelSourceError(ValueError):
    """A mistake in a level source, reported as FILE:LINE: what is wrong."""

    def __init__(self, path, line, what):
        super().__init__(f"{path}:{line}: {what}")


def parse(path):
    kinds, kinds_line, rows, board_line, in_board = None, 0, [], 0, False
    lines = path.read_text().splitlines()
    for number, raw in enumerate(lines, 1):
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
            kinds, kinds_line = rest.split(), number
        elif word == "board":
            in_board, board_line = True, number
        else:
            raise LevelSourceError(path, number, f"unknown line '{line}'")
    if not kinds:
        raise LevelSourceError(path, kinds_line or 1, "no refill kinds: a 'kinds' line names the letters new tokens are drawn from")
    for k in kinds:
        if len(k) != 1 or k not in LETTERS:
            raise LevelSourceError(path, kinds_line, f"unknown kind '{k}' (letters: {' '.join(LETTERS)})")
    if not rows:
        raise LevelSourceError(path, board_line or len(lines), "no board: a 'board' line followed by its rows, top row first")
    width = len(rows[0][1])
    if not 1 <= width <= 8:
        raise LevelSourceError(path, rows[0][0], f"a row of {width} cells; a board is 1 to 8 cells wide")
    if len(rows) > 8:
        raise LevelSourceError(path, rows[8][0], f"a board of {len(rows)} rows; a board is 1 to 8 rows high")
    cells, stars = [], []
    for z, (number, cols) in enumerate(reversed(rows)):
        if len(cols) != width:
            raise LevelSourceError(path, number, f"a row of {len(cols)} cells; the first row has {width}")
        for x, cell in enumerate(cols):
            if cell[0] not in LETTERS:
                raise LevelSourceError(path, number, f"unknown letter '{cell[0]}' (letters: {' '.join(LETTERS)})")
            if cell[1:] not in ("", "*"):
                raise LevelSourceError(path, number, f"bad cell '{cell}': one letter, and '*' after it for a star")
            cells.append(LETTERS.index(cell[0]))
            if cell.endswith("*"):
                stars.append((x, z))
    if len(stars) != 3:
        raise LevelSourceError(path, board_line, f"{len(stars)} stars on the board; a level has exactly 3")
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
        try:
            data = parse(path)
        except LevelSourceError as error:
            sys.exit(f"build_levels: {error}")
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

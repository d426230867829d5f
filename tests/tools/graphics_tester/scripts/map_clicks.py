#!/usr/bin/env python3
"""Maps a click script written at 1080x1920 to another screen size, the way the game fits the screen.

The interface scales so that the 1537 x 2732 reference fits (with the width on screens narrower than
9:16, with the height on wider ones, where it keeps a centred band of the scene's reference aspect) and
the board scales with it, centred. A click's anchor attribute says what it aims at, so that it follows
that element: "top" (the top ledge), "top-right" (the ledge's restart and menu buttons), "chat" (the
chat, 18 % up the screen), "bottom" (a panel's buttons at the lower edge); without one, the board, the
story and the panels' middle, centred on the screen.

usage: map_clicks.py SCRIPT WxH > MAPPED_SCRIPT
"""
import re
import sys

SOURCE = (1080, 1920)
REFERENCE = (1537, 2732)
ANCHORS = {"top": (0.5, 1), "top-right": (1, 1), "chat": (0.5, 0.18), "bottom": (0.5, 0)}


def fit(width, height):
    """Pixels per interface unit, the canvas size and the band's width in interface units."""
    k = min(width / REFERENCE[0], height / REFERENCE[1])
    canvas = (width / k, height / k)
    band_aspect = (2048 / 2732) if width / height > 0.5625 else (1537 / 2732)
    return k, canvas, min(canvas[0], canvas[1] * band_aspect)


def map_click(x, y, anchor, target):
    (sk, scanvas, sband), (tk, tcanvas, tband) = fit(*SOURCE), fit(*target)
    ax, ay = ANCHORS.get(anchor, (0.5, 0.5))
    # offsets from the anchor point, in interface units, with y up from the bottom
    ux = (x - SOURCE[0] / 2) / sk - (ax - 0.5) * sband
    uy = (SOURCE[1] - y) / sk - ay * scanvas[1]
    tx = target[0] / 2 + ((ax - 0.5) * tband + ux) * tk
    ty = target[1] - (ay * tcanvas[1] + uy) * tk
    return round(tx), round(ty)


def main():
    if len(sys.argv) != 3 or not re.fullmatch(r"\d+x\d+", sys.argv[2]):
        print(__doc__, file=sys.stderr)
        return 2
    target = tuple(int(v) for v in sys.argv[2].split("x"))
    text = open(sys.argv[1], encoding="utf-8").read()

    def rewrite(m):
        tag = m.group(0)
        if 'type="screenshot"' in tag:
            return tag
        anchor = re.search(r'anchor="([^"]+)"', tag)
        x, y = map_click(int(m.group(1)), int(m.group(2)), anchor.group(1) if anchor else "", target)
        return re.sub(r'x="\d+" y="\d+"', f'x="{x}" y="{y}"', tag, count=1)

    sys.stdout.write(re.sub(r'<click x="(\d+)" y="(\d+)"[^>]*>', rewrite, text))
    return 0


if __name__ == "__main__":
    sys.exit(main())

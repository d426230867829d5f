"""Chapter 1's story screens, tutorial icons and overlays, and the level backgrounds of the moor.

Called by generate.py with itself as `g`, so the pictures share its pen, washes, paper and token shapes.
Story screens are 1200 x 1000 scenes on the overlay's paper; tutorial icons stand beside a tutorial's
text; overlays lie over the board and show the move; backgrounds sit at the bottom of the level screen.
"""
import math

HEATHER = (178, 120, 170)
HILL = (150, 168, 120)
HILL_FAR = (190, 196, 172)
MIST = (236, 232, 226)
STONE = (170, 162, 152)
SKY = (214, 222, 226)


def token_at(g, s, kind, x, y, scale, face=True, look=(0, 0), opacity=1.0):
    """A token of the board drawn at (x, y) with the given scale: its outline, wash and a simple face."""
    if kind <= 7:
        outline = g.token_outline(kind, s.rng)
    else:  # the fixed cells are square blocks
        outline = g.resample([(14, 14), (186, 14), (186, 186), (14, 186)], 9, corner_round=10)
    pts = [(x + (px - g.C) * scale, y + (py - g.C) * scale) for px, py in outline]
    s.blob([(px + 4 * scale, py + 6 * scale) for px, py in pts], g.mix(g.PAPER, g.TOKEN_INK[kind], 0.5), 0.2 * opacity,
           amp=2 * scale)
    s.washed_shape(pts, g.TOKEN_WASH[kind], g.TOKEN_INK[kind], width=7 * scale, fill_opacity=opacity)
    if kind == 9:  # the blocker's bricks
        for row in (-1, 0, 1):
            s.ink_line([(x - 70 * scale, y + row * 43 * scale), (x + 70 * scale, y + row * 43 * scale)],
                       g.TOKEN_INK[kind], 4 * scale, opacity=0.7)
    if not face:
        return
    ink = g.mix(g.TOKEN_INK[kind], (20, 10, 20), 0.35)
    dy = {2: 22, 3: 8}.get(kind, 0) * scale
    for ex in (-24, 24):
        cx, cy = x + ex * scale + look[0] * scale, y + dy - 8 * scale + look[1] * scale
        s.add(f'<ellipse cx="{g.f(cx)}" cy="{g.f(cy)}" rx="{g.f(8 * scale)}" ry="{g.f(10 * scale)}" fill="{g.rgb(ink)}"/>')
        s.add(f'<ellipse cx="{g.f(cx - 2.5 * scale)}" cy="{g.f(cy - 4 * scale)}" rx="{g.f(2.2 * scale)}" '
              f'ry="{g.f(2.6 * scale)}" fill="#ffffff"/>')
    mouth = [(x - 16 * scale, y + dy + 18 * scale), (x, y + dy + 28 * scale), (x + 16 * scale, y + dy + 18 * scale)]
    s.ink_line(mouth, ink, 5 * scale, amp=0.4)


def hills(g, s, width, base, heights, color, opacity=1.0, step=40, overhang=0):
    """A ridge of soft hills from the left edge to the right, filled down to the bottom of the picture.

    The ridge repeats every width; with an overhang it runs on past both edges, so that pictures laid
    side by side meet without a seam."""
    pts = []
    n = int(width / step) + 1
    first, last = -int(math.ceil(overhang / (width / n))), n + int(math.ceil(overhang / (width / n)))
    for i in range(first, last + 1):
        x = i * width / n
        y = base - sum(h * math.sin(math.pi * 2 * (x / width) * (k + 1) + k * 1.7) for k, h in enumerate(heights))
        pts.append((x, y))
    pts += [(pts[-1][0] + 20, s.height + 20), (pts[0][0] - 20, s.height + 20)]
    s.blob(pts, color, opacity, amp=1.5)
    s.ink_line(pts[:-2], g.mix(color, g.INK, 0.45), 4, opacity=0.55 * opacity, amp=1.0)


def heather(g, s, x0, x1, y, count, size=1.0):
    """Tufts of heather: short ink strokes tipped with purple dots."""
    for _ in range(count):
        x = s.rng.uniform(x0, x1)
        yy = y + s.rng.uniform(-18, 18)
        h = s.rng.uniform(18, 34) * size
        lean = s.rng.uniform(-8, 8) * size
        s.ink_line([(x, yy), (x + lean * 0.5, yy - h * 0.6), (x + lean, yy - h)], g.mix(HILL, g.INK, 0.5), 2.5 * size,
                   opacity=0.8, amp=0.3)
        for k in range(3):
            s.blob(g.circle_points(x + lean + s.rng.uniform(-5, 5) * size, yy - h + k * 6 * size, 4 * size, 8),
                   HEATHER, 0.85, amp=0.5)


def standing_stone(g, s, x, y, w, h):
    pts = g.resample([(x - w / 2, y), (x - w * 0.42, y - h), (x + w * 0.38, y - h * 1.04), (x + w / 2, y)], 10,
                     corner_round=w * 0.2)
    s.washed_shape(pts, STONE, g.mix(STONE, g.INK, 0.6), width=5)


def mist_band(g, s, y, thickness, opacity):
    """Soft drifting mist across the whole picture."""
    fid = s.uid("mist")
    s.defs.append(f'<filter id="{fid}" x="-10%" y="-50%" width="120%" height="200%"><feGaussianBlur stdDeviation="22"/></filter>')
    pts = []
    for i in range(25):
        x = -60 + i * (s.width + 120) / 24
        pts.append((x, y - thickness / 2 + 18 * math.sin(i * 1.3)))
    for i in range(24, -1, -1):
        x = -60 + i * (s.width + 120) / 24
        pts.append((x, y + thickness / 2 + 14 * math.sin(i * 0.9 + 1)))
    s.add(f'<path d="{g.smooth_path(pts)}" fill="{g.rgb(MIST)}" fill-opacity="{g.f(opacity)}" filter="url(#{fid})"/>')


def masked(s, fid, gradient):
    """Wraps all that is drawn in a mask over the whole picture, shaped by `gradient` (whose id is fid + "g")."""
    s.defs.append(gradient + f'<mask id="{fid}" maskUnits="userSpaceOnUse" x="0" y="0" width="{s.width}" height="{s.height}">'
                  f'<rect x="0" y="0" width="{s.width}" height="{s.height}" fill="url(#{fid}g)"/></mask>')
    s.body.insert(0, f'<g mask="url(#{fid})">')
    s.add('</g>')


def vignette_frame(g, s):
    """The scene is painted on the page: it fades out towards its edges into the paper, with no frame."""
    fid = s.uid("edge")
    # an ellipse touching the four edges: fully painted in the middle, gone at every edge
    masked(s, fid, f'<radialGradient id="{fid}g" cx="0.5" cy="0.5" r="0.5" gradientUnits="objectBoundingBox">'
                   f'<stop offset="0.66" stop-color="#fff"/><stop offset="0.98" stop-color="#000"/></radialGradient>')


def fade_top(g, s):
    """The top of a level background fades out into the page, so the picture has no hard edge under the board.
    Every chapter's backgrounds end with it, so they all melt into the page the same way."""
    fid = s.uid("fade")
    masked(s, fid, f'<linearGradient id="{fid}g" x1="0" y1="0" x2="0" y2="1"><stop offset="0.08" stop-color="#000"/>'
                   f'<stop offset="0.5" stop-color="#fff"/></linearGradient>')


def card(g, s, outline, paper):
    """A paper card lying over the board, with its shadow and an ink edge: the tutorials' overlays."""
    s.blob([(x + 6, y + 10) for x, y in outline], g.mix(g.PAPER, g.INK, 0.6), 0.25, amp=4)
    s.blob(outline, paper, 1.0, amp=1.5)
    s.washed_shape(outline, paper, g.INK, width=7)


def stream(s, points, water, light, width=28, opacity=0.8):
    """A brook across a background: a band of water with a light streak along it."""
    s.ink_line(points, water, width, opacity=opacity, amp=3)
    s.ink_line(points, light, 8, opacity=0.9, amp=3)


def sky(g, s, color=SKY, moon=None):
    # The wash runs past every edge of the picture, behind the hills too: the vignette alone decides where
    # the scene ends, so no edge of the sky shows through it and no paper shows where a hill dips low.
    pts = [(-60, -60), (s.width + 60, -60), (s.width + 60, s.height + 60), (-60, s.height + 60)]
    s.blob(g.resample(pts, 30), color, 0.55, amp=8)
    if moon:
        x, y, r = moon
        s.washed_shape(g.circle_points(x, y, r, 40), (250, 238, 200), g.mix((250, 238, 200), g.INK, 0.5), width=4)


def intro1(g):
    s = g.Svg(1200, 1000, "level01_intro1")
    sky(g, s, moon=(930, 200, 70))
    hills(g, s, 1200, 520, (40, 22, 10), HILL_FAR, 0.9)
    standing_stone(g, s, 300, 560, 70, 150)
    standing_stone(g, s, 390, 575, 50, 100)
    hills(g, s, 1200, 690, (50, 30, 12), HILL)
    heather(g, s, 40, 1160, 760, 70)
    mist_band(g, s, 600, 90, 0.7)
    vignette_frame(g, s)
    g.write("level01_intro1", s)


def intro2(g):
    s = g.Svg(1200, 1000, "level01_intro2")
    sky(g, s, color=(222, 226, 214))
    hills(g, s, 1200, 700, (30, 18, 8), HILL)
    heather(g, s, 40, 1160, 790, 50)
    # the six shapes side by side, each looking a little at its neighbour
    for i, kind in enumerate((0, 1, 2, 3, 4, 5)):
        x = 170 + i * 172
        y = 560 + (20 if i % 2 else 0)
        token_at(g, s, kind, x, y, 0.78, look=(6 if i < 3 else -6, 0))
    vignette_frame(g, s)
    g.write("level01_intro2", s)


def intro3(g):
    s = g.Svg(1200, 1000, "level01_intro3")
    sky(g, s, color=(206, 206, 210))
    hills(g, s, 1200, 700, (30, 18, 8), g.mix(HILL, MIST, 0.4))
    # pressed together: shapes of a kind, stuck in the mist
    for i, kind in enumerate((1, 1, 1, 5, 5)):
        token_at(g, s, kind, 300 + i * 150, 560 + (i % 2) * 10, 0.72, look=(0, 6))
    mist_band(g, s, 560, 220, 0.62)
    mist_band(g, s, 470, 120, 0.4)
    # one hopeful pair already lifting: unlike shapes side by side
    token_at(g, s, 2, 880, 240, 0.5, look=(4, -4))
    token_at(g, s, 0, 980, 250, 0.5, look=(-4, -4))
    for x in (860, 960, 1000):
        s.ink_line([(x, 330), (x + 4, 360), (x - 2, 392)], g.mix(g.INK, g.PAPER, 0.4), 3, opacity=0.6)
    vignette_frame(g, s)
    g.write("level01_intro3", s)


def outro1(g):
    s = g.Svg(1200, 1000, "level06_outro1")
    sky(g, s, color=(222, 228, 236), moon=(220, 180, 56))
    hills(g, s, 1200, 720, (30, 20, 10), HILL)
    heather(g, s, 40, 1160, 800, 60)
    mist_band(g, s, 690, 60, 0.35)
    # the freed shapes rising above the heather, smallest farthest up
    for i, kind in enumerate((0, 1, 2, 3, 4, 5, 6)):
        t = i / 6
        x = 200 + 800 * t + 40 * math.sin(i * 2.1)
        y = 620 - 460 * t + 30 * math.cos(i * 1.7)
        token_at(g, s, kind, x, y, 0.62 - 0.3 * t, look=(0, -5))
        for k in range(3):
            ang = math.radians(60 + 60 * k)
            s.ink_line([(x + 60 * (0.62 - 0.3 * t) * math.cos(ang), y + 90 * (0.62 - 0.3 * t)),
                        (x + 70 * (0.62 - 0.3 * t) * math.cos(ang), y + 120 * (0.62 - 0.3 * t))],
                       g.GOLD, 3, opacity=0.8)
    vignette_frame(g, s)
    g.write("level06_outro1", s)


def outro2(g):
    s = g.Svg(1200, 1000, "level06_outro2")
    sky(g, s, color=(212, 214, 222))
    hills(g, s, 1200, 470, (26, 14, 6), HILL_FAR, 0.85)
    mist_band(g, s, 420, 180, 0.8)  # the thick fog beyond the hills
    hills(g, s, 1200, 720, (46, 20, 10), HILL)
    # a path winding away over the hills, and the shapes walking it in a line
    path = [(150, 990), (330, 860), (560, 800), (760, 700), (900, 600)]
    s.ink_line(path, g.mix(HILL, g.INK, 0.5), 46, opacity=0.25, amp=2)
    s.ink_line(path, (236, 222, 196), 30, opacity=0.9, amp=2)
    for i, kind in enumerate((5, 0, 3, 1, 2, 4)):
        t = 0.15 + i * 0.14
        k = int(t * (len(path) - 1))
        u = t * (len(path) - 1) - k
        a, b = path[k], path[min(k + 1, len(path) - 1)]
        token_at(g, s, kind, a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u - 60 * (1 - t), 0.5 * (1.2 - t),
                 look=(5, -3))
    heather(g, s, 40, 1160, 900, 40, 1.2)
    vignette_frame(g, s)
    g.write("level06_outro2", s)


# Tutorial icons -----------------------------------------------------------------------------------------
def icon_base(g, s):
    s.blob(g.circle_points(150, 156, 132, 48), g.mix(g.PAPER, g.INK, 0.6), 0.2, amp=2)
    s.washed_shape(g.circle_points(150, 150, 132, 48), (252, 246, 232), g.INK, width=7)


def tut_switch(g):
    s = g.Svg(300, 300, "tut_switch")
    icon_base(g, s)
    token_at(g, s, 0, 95, 160, 0.42)
    token_at(g, s, 5, 205, 160, 0.42)
    s.ink_line([(105, 88), (150, 70), (195, 88)], g.INK, 7)
    g.arrow_head(s, (197, 90), math.radians(30), 20, g.INK, 7)
    s.ink_line([(195, 232), (150, 250), (105, 232)], g.INK, 7)
    g.arrow_head(s, (103, 230), math.radians(210), 20, g.INK, 7)
    g.write("tut_switch", s)


def tut_sections(g):
    s = g.Svg(300, 300, "tut_sections")
    icon_base(g, s)
    token_at(g, s, 1, 70, 150, 0.3, face=False)
    token_at(g, s, 2, 125, 150, 0.3, face=False)
    token_at(g, s, 8, 180, 150, 0.3, face=False)
    token_at(g, s, 4, 235, 150, 0.3, face=False)
    s.ink_line([(180, 80), (182, 150), (180, 220)], (170, 50, 60), 6, opacity=0.8)
    s.ink_line([(60, 200), (97, 214), (135, 200)], g.GOLD, 6)
    g.write("tut_sections", s)


def tut_blocker(g):
    # Both fixed cells of level 3: the wall refuses the move (crossed arrow), the crate lets the others
    # switch past it (arrows round it) and stays where it is.
    s = g.Svg(300, 300, "tut_blocker")
    icon_base(g, s)
    token_at(g, s, 9, 95, 128, 0.36, face=False)
    token_at(g, s, 10, 205, 128, 0.36, face=False)
    s.ink_line([(62, 206), (128, 206)], g.INK, 6)
    g.arrow_head(s, (130, 206), 0, 16, g.INK, 6)
    s.ink_line([(78, 190), (112, 222)], (170, 50, 60), 7)
    s.ink_line([(112, 190), (78, 222)], (170, 50, 60), 7)
    s.ink_line([(160, 190), (205, 214), (250, 190)], g.INK, 6)
    g.arrow_head(s, (252, 188), math.radians(-30), 16, g.INK, 6)
    for a, b in (((178, 100), (232, 156)), ((232, 100), (178, 156))):  # the crate's cross braces
        s.ink_line([a, b], g.mix(g.TOKEN_INK[10], g.PAPER, 0.2), 4, opacity=0.8)
    g.write("tut_blocker", s)


def tut_joker(g):
    s = g.Svg(300, 300, "tut_joker")
    icon_base(g, s)
    token_at(g, s, 6, 150, 150, 0.82, look=(4, 0))
    g.write("tut_joker", s)


def tut_isolated(g):
    s = g.Svg(300, 300, "tut_isolated")
    icon_base(g, s)
    for dx, dy in ((-62, 0), (62, 0), (0, -62), (0, 62)):
        token_at(g, s, 1, 150 + dx, 150 + dy, 0.27, face=False)
    token_at(g, s, 0, 150, 150, 0.3)
    s.add(f'<path d="{g.text_path("PatrickHand-Regular.ttf", "3", 56, 232, 90)[0]}" fill="{g.rgb((170, 50, 60))}"/>')
    g.write("tut_isolated", s)


# Tutorial overlays: a hand-drawn hint lying over the board --------------------------------------------
def hand(g, s, x, y, scale=1.0):
    """A pointing finger whose tip is at (x, y)."""
    k = scale
    pts = [(x - 14 * k, y + 4 * k), (x - 12 * k, y - 12 * k), (x + 12 * k, y - 12 * k), (x + 14 * k, y + 4 * k),
           (x + 16 * k, y + 70 * k), (x + 58 * k, y + 74 * k), (x + 60 * k, y + 150 * k), (x - 30 * k, y + 150 * k),
           (x - 44 * k, y + 92 * k), (x - 14 * k, y + 70 * k)]
    s.washed_shape(g.resample(pts, 10, corner_round=8 * k), (255, 248, 236), g.INK, width=6 * k)


def overlay_board_row(g, s, kinds, y, x0, step, scale, opacity):
    for i, kind in enumerate(kinds):
        token_at(g, s, kind, x0 + i * step, y, scale, face=False, opacity=opacity)


def swap_arcs(g, s, x, y, span, ink, width):
    """Two arcs that trade places: one over the top to the right, one under the bottom to the left."""
    top = [(x + span * t, y - 60 * math.sin(math.pi * t)) for t in (0, 0.25, 0.5, 0.75, 1)]
    bottom = [(x + span * (1 - t), y + 60 * math.sin(math.pi * t)) for t in (0, 0.25, 0.5, 0.75, 1)]
    s.ink_line(top, ink, width)
    g.arrow_head(s, top[-1], math.radians(40), 26, ink, width)
    s.ink_line(bottom, ink, width)
    g.arrow_head(s, bottom[-1], math.radians(220), 26, ink, width)


# The level screen hangs an overlay's centre 342 units above the middle of the screen; level 1's board
# (6 by 6, cells 200 units apart) has its middle 150 units above it. So in the overlay's own units the
# cell (x, z) of that board lies at these coordinates.
SWITCH_MOVE_W, SWITCH_MOVE_H = 1100, 1640


def level01_cell(x, z):
    return 50 + 200 * x, SWITCH_MOVE_H / 2 + 342 - 150 - 200 * (z - 2.5)


def tut_switch_move(g):
    # Level 1's first lesson, a move that works: the finger drags the top token of the fourth column one
    # cell to the right, so it and every second token of that column (rows 6, 4 and 2) trade places with
    # their right-hand neighbours. The fifth column then holds no two like neighbours and floats away,
    # taking the star at its foot.
    s = g.Svg(SWITCH_MOVE_W, SWITCH_MOVE_H, "tut_switch_move")
    ink = g.mix(g.INK, (0, 0, 0), 0.15)
    for z in (5, 3, 1):
        x, y = level01_cell(3, z)
        swap_arcs(g, s, x, y, 200, ink, 10)
    # the column that floats away, ringed in gold down to its star, with lift strokes above it
    (x0, top), (_, bottom) = level01_cell(4, 5), level01_cell(4, 0)
    ring = g.resample([(x0 - 92, top - 96), (x0 + 92, top - 96), (x0 + 92, bottom + 96), (x0 - 92, bottom + 96)],
                      30, corner_round=60)
    s.ink_line(ring, g.GOLD, 12, closed=True, opacity=0.9, amp=2)
    star_x, star_y = level01_cell(4, 0)  # the star mark sits in the cell's lower right corner
    s.ink_line(g.circle_points(star_x + 84, star_y + 84, 46, 32), g.GOLD, 9, closed=True, opacity=0.9, amp=1.5)
    for dx in (-50, 0, 50):
        s.ink_line([(x0 + dx, top - 112), (x0 + dx + 4, top - 150), (x0 + dx - 2, top - 186)], g.GOLD, 7, opacity=0.85)
    hx, hy = level01_cell(3, 5)
    s.ink_line([(hx, hy - 10), (hx + 100, hy - 22), (hx + 170, hy - 10)], g.GOLD, 16)
    g.arrow_head(s, (hx + 174, hy - 10), math.radians(8), 36, g.GOLD, 16)
    hand(g, s, hx, hy, 1.2)
    g.write("tut_switch_move", s)


def tut_isolated_turn(g):
    # A card over the board: a shape hemmed in by squares counts down three moves and turns into one more
    # square; drawn small and solid so it never reads as part of the board beneath it. It lies over the
    # top row of level 6's board (and the counter above it) only, so the isolated hexagon in the middle and the squares round it
    # stay in view.
    s = g.Svg(1100, 1000, "tut_isolated_turn")
    outline = g.resample([(60, 12), (1040, 6), (1048, 240), (52, 246)], 40, corner_round=50)
    card(g, s, outline, (252, 246, 232))
    cy = 126
    for cx, centre in ((230, 0), (870, 1)):
        for dx, dy in ((-80, 0), (80, 0), (0, -72), (0, 72)):
            token_at(g, s, 1, cx + dx, cy + dy, 0.3, face=False)
        token_at(g, s, 1 if centre else 0, cx, cy, 0.32, look=(0, 3))
    for i, n in enumerate(("3", "2", "1")):
        d, _ = g.text_path("PatrickHand-Regular.ttf", n, 80, 450 + i * 100, 115)
        s.add(f'<path d="{d}" fill="{g.rgb(g.mix((170, 50, 60), g.PAPER, i * 0.25))}"/>')
    s.ink_line([(420, 167), (550, 185), (690, 167)], g.INK, 9)
    g.arrow_head(s, (692, 165), math.radians(-12), 26, g.INK, 9)
    g.write("tut_isolated_turn", s)


# Level backgrounds: the bottom of the level screen --------------------------------------------------
BACKGROUNDS = {
    "moor_heath": dict(heights=(26, 12, 6), color=HILL, heather=60, stones=()),
    "moor_brook": dict(heights=(20, 10, 4), color=HILL, heather=36, stones=(), brook=True),
    "moor_stones": dict(heights=(30, 14, 6), color=(140, 156, 112), heather=30,
                        stones=((400, 60, 130), (470, 46, 90), (1100, 54, 110))),
    "moor_ridge": dict(heights=(44, 20, 8), color=(156, 170, 124), heather=44, stones=((1250, 50, 100),)),
    "moor_mist": dict(heights=(22, 12, 5), color=(168, 176, 150), heather=30, stones=(), mist=True),
    "moor_dusk": dict(heights=(30, 16, 7), color=(150, 140, 150), heather=50, stones=((300, 50, 110),)),
}


def background(g, name, scenery):
    w, h = 1537, 520
    s = g.Svg(w, h, name)
    # The level screen repeats the picture across a wide window: everything that reaches an edge runs on
    # past it and matches the other edge.
    hills(g, s, w, 240, (scenery["heights"][0] * 0.6, scenery["heights"][1] * 0.6, 3), g.mix(scenery["color"], g.PAPER, 0.45), 0.8,
          overhang=200)
    for x, sw, sh in scenery["stones"]:
        standing_stone(g, s, x, 300, sw, sh)
    if scenery.get("mist"):
        mist_band(g, s, 250, 80, 0.7)
    hills(g, s, w, 330, scenery["heights"], scenery["color"], overhang=200)
    if scenery.get("brook"):
        brook = [(-20, 452), (300, 430), (620, 460), (940, 410), (1250, 450), (w + 20, 452)]
        stream(s, brook, (150, 190, 220), (220, 236, 246))
    heather(g, s, 40, w - 40, 400, scenery["heather"])
    fade_top(g, s)
    g.write(name, s)


def make_all(g):
    intro1(g)
    intro2(g)
    intro3(g)
    outro1(g)
    outro2(g)
    tut_switch(g)
    tut_sections(g)
    tut_blocker(g)
    tut_joker(g)
    tut_isolated(g)
    tut_switch_move(g)
    tut_isolated_turn(g)
    for name, scenery in BACKGROUNDS.items():
        background(g, name, scenery)

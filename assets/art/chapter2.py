"""Chapter 2's pictures: the birch woods and the brook (story screens, the corner tutorial, backgrounds).

Called by generate.py with itself as `g`; the scenery of the heath (hills, sky, mist, tokens) comes from
story.py, the birches and the brook are drawn here.
"""
import math

import story

BIRCH = (244, 240, 230)
BIRCH_MARK = (70, 62, 60)
LEAVES = (150, 186, 96)
LEAVES_DARK = (104, 146, 78)
GRASS = (160, 190, 110)
WATER = (150, 190, 220)
WATER_LIGHT = (222, 238, 246)


def birch(g, s, x, base, height, width=26, lean=0.0):
    """A white birch: a slim trunk with dark bands, a few twigs and a cloud of small leaves."""
    top = (x + lean * height, base - height)
    trunk = [(x - width / 2, base), (top[0] - width * 0.3, top[1]), (top[0] + width * 0.3, top[1]), (x + width / 2, base)]
    s.washed_shape(g.resample(trunk, 14, corner_round=4), BIRCH, g.mix(BIRCH_MARK, g.INK, 0.4), width=3.5)
    for _ in range(int(height / 45)):
        t = s.rng.uniform(0.05, 0.9)
        cx = x + (top[0] - x) * t
        cy = base + (top[1] - base) * t
        w = width * (1 - 0.6 * t) * 0.5
        s.ink_line([(cx - w * s.rng.uniform(0.2, 1), cy), (cx + w * s.rng.uniform(0.2, 1), cy + s.rng.uniform(-2, 2))],
                   BIRCH_MARK, s.rng.uniform(2.5, 5), opacity=0.8, amp=0.3)
    for k in range(4):
        t = 0.55 + 0.1 * k
        bx = x + (top[0] - x) * t
        by = base + (top[1] - base) * t
        side = 1 if k % 2 else -1
        s.ink_line([(bx, by), (bx + side * 30, by - 26), (bx + side * 52, by - 30)], BIRCH_MARK, 2.5, opacity=0.7, amp=0.4)
    for _ in range(14):
        lx = top[0] + s.rng.uniform(-70, 70)
        ly = top[1] + height * 0.18 + s.rng.uniform(-70, 60)
        s.blob(g.circle_points(lx, ly, s.rng.uniform(14, 26), 10), s.rng.choice((LEAVES, LEAVES_DARK)), 0.55, amp=2)


def brook(g, s, points, width=40):
    s.ink_line(points, g.mix(WATER, g.INK, 0.3), width + 10, opacity=0.35, amp=3)
    s.ink_line(points, WATER, width, opacity=0.85, amp=3)
    s.ink_line([(x, y - width * 0.15) for x, y in points], WATER_LIGHT, width * 0.25, opacity=0.9, amp=3)


def grass(g, s, x0, x1, y, count):
    for _ in range(count):
        x = s.rng.uniform(x0, x1)
        yy = y + s.rng.uniform(-14, 14)
        h = s.rng.uniform(14, 30)
        s.ink_line([(x, yy), (x + s.rng.uniform(-6, 6), yy - h)], g.mix(GRASS, g.INK, 0.5), 2.5, opacity=0.8, amp=0.3)


def wood(g, s, trees, base):
    for x, h, lean in trees:
        birch(g, s, x, base + s.rng.uniform(-10, 10), h, lean=lean)


def intro1(g):
    s = g.Svg(1200, 1000, "level07_intro1")
    story.sky(g, s, color=(214, 228, 220))
    story.hills(g, s, 1200, 600, (30, 16, 8), story.HILL_FAR, 0.9)
    wood(g, s, [(140, 420, -0.03), (260, 360, 0.02), (900, 400, 0.03), (1040, 460, -0.02)], 760)
    story.hills(g, s, 1200, 740, (24, 12, 6), GRASS)
    brook(g, s, [(-20, 930), (300, 860), (600, 900), (900, 840), (1220, 880)])
    grass(g, s, 30, 1170, 790, 60)
    story.vignette_frame(g, s)
    g.write("level07_intro1", s)


def intro2(g):
    s = g.Svg(1200, 1000, "level07_intro2")
    story.sky(g, s, color=(220, 230, 214))
    wood(g, s, [(110, 430, -0.02), (1090, 440, 0.02)], 760)
    story.hills(g, s, 1200, 740, (20, 10, 5), GRASS)
    # four kinds in a glade, a few of each, mingling
    for i, kind in enumerate((0, 1, 2, 3, 0, 1, 2, 3)):
        x = 260 + (i % 4) * 230 + (60 if i >= 4 else 0)
        y = 520 + (i // 4) * 170
        story.token_at(g, s, kind, x, y, 0.62 - (i // 4) * 0.05, look=(5 if i % 2 else -5, 0))
    grass(g, s, 30, 1170, 850, 50)
    story.vignette_frame(g, s)
    g.write("level07_intro2", s)


def intro3(g):
    s = g.Svg(1200, 1000, "level07_intro3")
    story.sky(g, s, color=(214, 222, 214))
    wood(g, s, [(160, 400, 0.02), (1020, 420, -0.03)], 740)
    story.hills(g, s, 1200, 730, (20, 10, 5), GRASS)
    brook(g, s, [(-20, 800), (400, 760), (800, 800), (1220, 760)], 60)
    # the friends help each other over the stepping stones of the brook
    for x in (380, 600, 820):
        story.standing_stone(g, s, x, 800, 90, 30)
    for x, kind, look in ((300, 5, (6, 0)), (480, 0, (6, -3)), (700, 2, (6, -3)), (900, 1, (-6, 0))):
        story.token_at(g, s, kind, x, 640 if kind in (0, 2) else 700, 0.55, look=look)
    story.vignette_frame(g, s)
    g.write("level07_intro3", s)


def outro1(g):
    s = g.Svg(1200, 1000, "level12_outro1")
    story.sky(g, s, color=(226, 232, 218), moon=(980, 190, 60))
    wood(g, s, [(90, 460, 0.0), (210, 400, 0.03), (330, 340, -0.02)], 760)
    story.hills(g, s, 1200, 740, (20, 12, 6), GRASS)
    # the friends at the edge of the wood, looking back at the clear glades, in a row of all different
    for i, kind in enumerate((1, 3, 0, 5, 2, 4)):
        story.token_at(g, s, kind, 560 + i * 100, 690 - (i % 2) * 14, 0.42, look=(-7, 0))
    grass(g, s, 30, 1170, 820, 50)
    story.vignette_frame(g, s)
    g.write("level12_outro1", s)


def outro2(g):
    s = g.Svg(1200, 1000, "level12_outro2")
    story.sky(g, s, color=(210, 208, 220))
    story.hills(g, s, 1200, 560, (60, 20, 8), story.HILL_FAR, 0.9)
    # the ring of old stones on the bare hill ahead, humming in the mist
    for i in range(9):
        a = math.pi * 2 * i / 9
        x = 600 + 250 * math.cos(a)
        y = 470 + 60 * math.sin(a)
        story.standing_stone(g, s, x, y, 44 + 10 * math.sin(a), 90 + 30 * math.sin(a))
    for k in range(3):
        s.ink_line([(600 - 120 - 40 * k, 280 - 30 * k), (600, 250 - 36 * k), (600 + 120 + 40 * k, 280 - 30 * k)],
                   g.mix(g.INK, g.PAPER, 0.4), 3, opacity=0.5)
    story.mist_band(g, s, 470, 130, 0.6)
    story.hills(g, s, 1200, 780, (24, 12, 6), g.mix(GRASS, story.MIST, 0.3))
    wood(g, s, [(120, 380, 0.02), (1080, 360, -0.02)], 860)
    story.vignette_frame(g, s)
    g.write("level12_outro2", s)


def tut_corner(g):
    s = g.Svg(300, 300, "tut_corner")
    story.icon_base(g, s)
    for i in range(3):
        for j in range(3):
            story.token_at(g, s, (i + j) % 4, 95 + i * 55, 95 + j * 55, 0.24, face=False, opacity=0.5 if i and j < 2 else 1)
    s.ink_line([(65, 205), (235, 205)], g.GOLD, 9, opacity=0.9)
    s.ink_line([(205, 65), (205, 235)], g.GOLD, 9, opacity=0.9)
    s.add(f'<path d="{g.text_path("PatrickHand-Regular.ttf", "*", 90, 205, 240)[0]}" fill="{g.rgb(g.GOLD)}"/>')
    g.write("tut_corner", s)


BACKGROUNDS = {
    "woods_birch": dict(trees=[(120, 300, -0.02), (300, 250, 0.03), (1250, 280, 0.02), (1420, 320, -0.03)], brook=False),
    "woods_brook": dict(trees=[(90, 300, 0.02), (1460, 300, -0.02)], brook=True),
    "woods_glade": dict(trees=[(200, 320, 0.0), (420, 220, 0.04), (1120, 240, -0.03), (1340, 300, 0.02)], brook=False),
}


def background(g, name, scenery):
    s = g.Svg(1537, 520, name)
    story.hills(g, s, 1537, 260, (16, 8, 3), g.mix(GRASS, g.PAPER, 0.45), 0.8)
    wood(g, s, scenery["trees"], 380)
    story.hills(g, s, 1537, 360, (18, 10, 4), GRASS)
    if scenery["brook"]:
        brook(g, s, [(-20, 470), (320, 430), (700, 462), (1040, 420), (1560, 450)], 30)
    grass(g, s, 20, 1517, 420, 70)
    story.fade_top(g, s)
    g.write(name, s)


def make_all(g):
    intro1(g)
    intro2(g)
    intro3(g)
    outro1(g)
    outro2(g)
    tut_corner(g)
    for name, scenery in BACKGROUNDS.items():
        background(g, name, scenery)

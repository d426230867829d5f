"""Chapter 3's pictures: the old stone circle on its hill (story screens, the chain tutorial, backgrounds).

Called by generate.py with itself as `g`; hills, stones, mist and tokens come from story.py.
"""
import math

import story

TURF = (146, 166, 118)
TURF_FAR = (186, 190, 170)
DUSK = (206, 196, 216)


def ring(g, s, cx, cy, rx, ry, count, size=1.0, back_only=None):
    """Standing stones on an ellipse, drawn back to front; back_only picks the far or the near half."""
    stones = []
    for i in range(count):
        a = math.pi * 2 * i / count
        far = math.sin(a) < 0
        if back_only is not None and far != back_only:
            continue
        depth = 0.75 + 0.25 * math.sin(a)
        stones.append((cy + ry * math.sin(a), cx + rx * math.cos(a), depth))
    for y, x, depth in sorted(stones):
        story.standing_stone(g, s, x, y, 50 * size * depth, 120 * size * depth)


def hum(g, s, cx, cy, count=3):
    """The stones' soft hum: faint arcs rising from the ring."""
    for k in range(count):
        w = 140 + 60 * k
        s.ink_line([(cx - w, cy - 20 * k), (cx, cy - 40 - 36 * k), (cx + w, cy - 20 * k)],
                   g.mix(g.INK, g.PAPER, 0.45), 3, opacity=0.45)


def intro1(g):
    s = g.Svg(1200, 1000, "level13_intro1")
    story.sky(g, s, color=DUSK)
    story.hills(g, s, 1200, 640, (50, 20, 8), TURF_FAR, 0.9)
    ring(g, s, 600, 600, 330, 80, 11, back_only=True)
    story.mist_band(g, s, 560, 110, 0.55)
    # the mist turning slowly inside the ring, like a dance
    for k in range(3):
        pts = [(600 + (200 - 50 * k) * math.cos(a / 10 * math.pi * 2), 560 + (44 - 10 * k) * math.sin(a / 10 * math.pi * 2))
               for a in range(10)]
        s.ink_line(pts, story.MIST, 16 - 4 * k, closed=True, opacity=0.8)
    ring(g, s, 600, 600, 330, 80, 11, back_only=False)
    story.hills(g, s, 1200, 820, (20, 10, 5), TURF)
    story.vignette_frame(g, s)
    g.write("level13_intro1", s)


def intro2(g):
    s = g.Svg(1200, 1000, "level13_intro2")
    story.sky(g, s, color=(214, 210, 222))
    story.hills(g, s, 1200, 760, (20, 10, 5), TURF)
    # a row flies up while the new shapes drop in, and those fly on too
    for i, kind in enumerate((0, 1, 2, 3)):
        story.token_at(g, s, kind, 330 + i * 180, 250 - (i % 2) * 20, 0.4, look=(0, -5), opacity=0.75)
    for i, kind in enumerate((2, 0, 3, 1)):
        story.token_at(g, s, kind, 330 + i * 180, 620, 0.55, look=(0, -6))
        s.ink_line([(330 + i * 180, 470), (330 + i * 180, 520)], g.mix(g.INK, g.PAPER, 0.4), 4, opacity=0.6)
        g.arrow_head(s, (330 + i * 180, 530), math.radians(90), 16, g.mix(g.INK, g.PAPER, 0.4), 4)
    for x in (300, 580, 860):
        s.ink_line([(x, 380), (x + 40, 350), (x + 80, 380)], g.GOLD, 4, opacity=0.8)
    story.vignette_frame(g, s)
    g.write("level13_intro2", s)


def intro3(g):
    s = g.Svg(1200, 1000, "level13_intro3")
    story.sky(g, s, color=DUSK, moon=(960, 200, 60))
    story.hills(g, s, 1200, 700, (30, 14, 6), TURF)
    ring(g, s, 600, 640, 380, 90, 12, size=0.8, back_only=True)
    # the friends playing in the ring, on purpose now: one hops, one rolls, one spins
    for x, y, kind, look in ((380, 600, 5, (6, -2)), (520, 520, 2, (3, -6)), (680, 590, 0, (-3, 4)),
                             (820, 540, 4, (-6, -2))):
        story.token_at(g, s, kind, x, y, 0.5, look=look)
    s.ink_line([(470, 640), (520, 600), (570, 640)], g.GOLD, 5, opacity=0.8)
    ring(g, s, 600, 640, 380, 90, 12, size=0.8, back_only=False)
    story.vignette_frame(g, s)
    g.write("level13_intro3", s)


def outro1(g):
    s = g.Svg(1200, 1000, "level18_outro1")
    story.sky(g, s, color=(222, 226, 232))
    story.hills(g, s, 1200, 660, (40, 18, 8), TURF)
    ring(g, s, 600, 640, 330, 70, 11)
    # the hill clear at last: shapes drifting up from the quiet stones
    for i, kind in enumerate((0, 1, 2, 3, 4, 5)):
        t = i / 5
        story.token_at(g, s, kind, 250 + 700 * t, 420 - 260 * math.sin(t * math.pi), 0.36, look=(0, -5))
    story.vignette_frame(g, s)
    g.write("level18_outro1", s)


def outro2(g):
    s = g.Svg(1200, 1000, "level18_outro2")
    story.sky(g, s, color=(214, 210, 218))
    story.hills(g, s, 1200, 420, (30, 12, 6), TURF_FAR, 0.85)
    # the town in the valley, behind high walls: tidy roofs in tidy rows
    wall = [(250, 700), (250, 560), (950, 560), (950, 700)]
    s.washed_shape(g.resample(wall, 20, corner_round=6), (214, 190, 150), g.mix((214, 190, 150), g.INK, 0.6), width=5)
    for x in range(280, 940, 60):
        s.ink_line([(x, 560), (x, 540), (x + 30, 540), (x + 30, 560)], g.mix((214, 190, 150), g.INK, 0.6), 4)
    for row in range(2):
        for i in range(6):
            x = 330 + i * 110 + row * 50
            y = 520 - row * 60
            roof = [(x - 40, y), (x, y - 50), (x + 40, y)]
            s.washed_shape(g.resample(roof, 10, corner_round=3), (196, 104, 90), g.mix((196, 104, 90), g.INK, 0.6), width=4)
    story.hills(g, s, 1200, 800, (24, 12, 6), TURF)
    ring(g, s, 180, 800, 120, 24, 7, size=0.6)
    story.vignette_frame(g, s)
    g.write("level18_outro2", s)


def tut_cascade(g):
    s = g.Svg(300, 300, "tut_cascade")
    story.icon_base(g, s)
    for i, kind in enumerate((0, 1, 2)):
        story.token_at(g, s, kind, 95 + i * 55, 110, 0.24, face=False, opacity=0.55)
        story.token_at(g, s, (kind + 1) % 3, 95 + i * 55, 200, 0.24, face=False)
    ink = g.mix(g.INK, (0, 0, 0), 0.1)
    s.ink_line([(240, 200), (262, 150), (240, 100)], ink, 7)
    g.arrow_head(s, (240, 98), math.radians(-110), 18, ink, 7)
    s.ink_line([(60, 80), (150, 58), (240, 80)], g.GOLD, 6)
    g.write("tut_cascade", s)


BACKGROUNDS = {
    "circle_stones": dict(sky=None, stones=9),
    "circle_hill": dict(sky=None, stones=5),
    "circle_dusk": dict(sky=DUSK, stones=9),
}


def background(g, name, scenery):
    s = g.Svg(1537, 520, name)
    if scenery["sky"]:
        s.blob(g.resample([(0, 120), (1537, 100), (1537, 400), (0, 420)], 40, corner_round=80), scenery["sky"], 0.5, amp=6)
    story.hills(g, s, 1537, 250, (30, 12, 4), g.mix(TURF, g.PAPER, 0.45), 0.8)
    ring(g, s, 768, 300, 420, 40, scenery["stones"], size=0.9)
    story.hills(g, s, 1537, 380, (16, 8, 3), TURF)
    story.heather(g, s, 20, 1517, 440, 30)
    story.fade_top(g, s)
    g.write(name, s)


def make_all(g):
    intro1(g)
    intro2(g)
    intro3(g)
    outro1(g)
    outro2(g)
    tut_cascade(g)
    for name, scenery in BACKGROUNDS.items():
        background(g, name, scenery)

"""Chapter 4's pictures: the walled town of tidy rows (story screens, the streets tutorial, backgrounds).

Called by generate.py with itself as `g`; sky, hills and tokens come from story.py.
"""
import math

import story

WALL = (214, 190, 150)
ROOF = (196, 104, 90)
ROOF_DARK = (160, 84, 84)
COBBLE = (196, 186, 170)


def wall(g, s, x0, x1, top, bottom, battlements=True):
    ink = g.mix(WALL, g.INK, 0.6)
    s.washed_shape(g.resample([(x0, bottom), (x0, top), (x1, top), (x1, bottom)], 24, corner_round=5), WALL, ink, width=5)
    if battlements:
        for x in range(int(x0) + 16, int(x1) - 30, 64):
            s.ink_line([(x, top), (x, top - 22), (x + 32, top - 22), (x + 32, top)], ink, 4)
    for row in range(int((bottom - top) / 44)):
        y = top + 30 + row * 44
        s.ink_line([(x0 + 10, y), (x1 - 10, y)], ink, 2, opacity=0.35, amp=0.8)


def house(g, s, x, base, w=90, h=90, roof=ROOF):
    ink = g.mix(WALL, g.INK, 0.6)
    s.washed_shape(g.resample([(x - w / 2, base), (x - w / 2, base - h), (x + w / 2, base - h), (x + w / 2, base)], 12,
                              corner_round=3), g.mix(WALL, g.PAPER, 0.3), ink, width=4)
    s.washed_shape(g.resample([(x - w / 2 - 10, base - h), (x, base - h - w * 0.55), (x + w / 2 + 10, base - h)], 10,
                              corner_round=3), roof, g.mix(roof, g.INK, 0.6), width=4)
    for dx in (-w / 4, w / 4):
        s.ink_line([(x + dx - 9, base - h * 0.6), (x + dx + 9, base - h * 0.6), (x + dx + 9, base - h * 0.35),
                    (x + dx - 9, base - h * 0.35)], ink, 3, closed=True)


def street(g, s, base, count, x0, step, scale=1.0, roofs=(ROOF, ROOF_DARK)):
    for i in range(count):
        house(g, s, x0 + i * step, base, 90 * scale, 80 * scale, roofs[i % len(roofs)])


def intro1(g):
    s = g.Svg(1200, 1000, "level19_intro1")
    story.sky(g, s, color=(222, 220, 210))
    street(g, s, 520, 7, 240, 120, 0.9)
    street(g, s, 620, 6, 300, 120, 0.9, (ROOF_DARK, ROOF))
    wall(g, s, 120, 1080, 640, 820)
    # the town's shapes on the wall, one kind per row, very straight
    for i in range(5):
        story.token_at(g, s, 1, 300 + i * 150, 580, 0.32, look=(0, 3))
    story.vignette_frame(g, s)
    g.write("level19_intro1", s)


def intro2(g):
    s = g.Svg(1200, 1000, "level19_intro2")
    story.sky(g, s, color=(206, 206, 210))
    street(g, s, 600, 6, 250, 140)
    story.mist_band(g, s, 640, 180, 0.75)
    # a stern row of squares, and the mist thick on their street
    for i in range(4):
        story.token_at(g, s, 1, 330 + i * 180, 760, 0.5, look=(0, 0))
    s.ink_line([(260, 880), (940, 880)], g.mix(COBBLE, g.INK, 0.5), 8, opacity=0.6)
    story.vignette_frame(g, s)
    g.write("level19_intro2", s)


def intro3(g):
    s = g.Svg(1200, 1000, "level19_intro3")
    story.sky(g, s, color=(222, 224, 214))
    wall(g, s, 80, 1120, 420, 640)
    # the gate open, the friends at it, a square of the town peering out
    s.washed_shape(g.resample([(520, 640), (520, 500), (600, 460), (680, 500), (680, 640)], 12, corner_round=6),
                   (120, 100, 96), g.mix((120, 100, 96), g.INK, 0.6), width=5)
    story.token_at(g, s, 1, 600, 580, 0.35, look=(0, 4))
    story.hills(g, s, 1200, 760, (16, 8, 4), story.HILL)
    for x, kind in ((320, 5), (440, 2), (760, 0), (880, 3)):
        story.token_at(g, s, kind, x, 740, 0.45, look=(6 if x < 600 else -6, -3))
    story.vignette_frame(g, s)
    g.write("level19_intro3", s)


def outro1(g):
    s = g.Svg(1200, 1000, "level24_outro1")
    story.sky(g, s, color=(226, 230, 232))
    street(g, s, 760, 6, 250, 140)
    wall(g, s, 80, 1120, 780, 960)
    # the town's shapes rising over the walls with the friends, mixed at last
    for i, kind in enumerate((1, 0, 1, 2, 1, 3, 5, 1, 4)):
        t = i / 8
        story.token_at(g, s, kind, 180 + 840 * t, 520 - 300 * math.sin(t * math.pi), 0.34, look=(0, -5))
    story.vignette_frame(g, s)
    g.write("level24_outro1", s)


def outro2(g):
    s = g.Svg(1200, 1000, "level24_outro2")
    story.sky(g, s, color=(196, 200, 196))
    # past the last gate the land sinks into a dark bog
    s.blob(g.resample([(0, 560), (1200, 520), (1200, 1000), (0, 1000)], 40, corner_round=60), (120, 130, 108), 0.8, amp=6)
    story.mist_band(g, s, 560, 200, 0.8)
    for x in range(80, 1160, 46):
        h = 40 + 30 * math.sin(x * 0.07)
        s.ink_line([(x, 760), (x + 6, 760 - h)], (70, 80, 60), 3, opacity=0.7)
    wall(g, s, -20, 300, 480, 900, battlements=True)
    story.token_at(g, s, 2, 420, 800, 0.4, look=(6, 0))
    story.token_at(g, s, 1, 330, 820, 0.4, look=(6, 0))
    story.vignette_frame(g, s)
    g.write("level24_outro2", s)


def tut_streets(g):
    s = g.Svg(300, 300, "tut_streets")
    story.icon_base(g, s)
    kinds = (1, 1, 8, 0, 2, 8, 1)
    for i, kind in enumerate(kinds):
        story.token_at(g, s, kind, 48 + i * 34, 150, 0.16, face=False)
    s.ink_line([(130, 190), (150, 204), (170, 190)], g.GOLD, 6)
    s.ink_line([(40, 110), (260, 110)], g.mix(WALL, g.INK, 0.5), 4, opacity=0.5)
    g.write("tut_streets", s)


BACKGROUNDS = {
    "town_wall": dict(houses=8, wall=True),
    "town_roofs": dict(houses=11, wall=False),
    "town_gate": dict(houses=6, wall=True, gate=True),
}


def background(g, name, scenery):
    s = g.Svg(1537, 520, name)
    story.hills(g, s, 1537, 260, (14, 6, 3), g.mix(story.HILL, g.PAPER, 0.45), 0.8)
    street(g, s, 360, scenery["houses"], 1537 / (scenery["houses"] + 1), 1537 / (scenery["houses"] + 1), 0.9)
    if scenery["wall"]:
        wall(g, s, -20, 1557, 370, 540)
    if scenery.get("gate"):
        s.washed_shape(g.resample([(710, 540), (710, 430), (768, 400), (826, 430), (826, 540)], 12, corner_round=6),
                       (120, 100, 96), g.mix((120, 100, 96), g.INK, 0.6), width=5)
    story.fade_top(g, s)
    g.write(name, s)


def make_all(g):
    intro1(g)
    intro2(g)
    intro3(g)
    outro1(g)
    outro2(g)
    tut_streets(g)
    for name, scenery in BACKGROUNDS.items():
        background(g, name, scenery)

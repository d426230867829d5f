"""Chapter 7, Web of Tentacles: a gorge strung with grey tentacles. Story screens of levels 37 and 42,
the tentacle tutorial icon and the gorge backgrounds."""
import beast
import story

GORGE = (118, 110, 128)
GORGE_INK = (62, 54, 72)


def walls(g, s, gap=0.3):
    w, h = s.width, s.height
    for side in (0, 1):
        x0 = 0 if side == 0 else w
        d = 1 if side == 0 else -1
        pts = [(x0 - d * 20, -20), (x0 + d * w * (0.5 - gap / 2), -20), (x0 + d * w * (0.42 - gap / 2), h * 0.4),
               (x0 + d * w * (0.5 - gap / 2), h * 0.75), (x0 + d * w * (0.4 - gap / 2), h + 20), (x0 - d * 20, h + 20)]
        s.washed_shape(g.resample(pts, 30, corner_round=40), GORGE, GORGE_INK, width=6)


def intro1(g):
    s = g.Svg(1200, 1000, "level37_intro1")
    beast.dark_sky(g, s, (140, 136, 152), 0.8)
    walls(g, s, 0.36)
    for y, sag in ((200, 60), (380, 90), (560, 50), (720, 80)):
        beast.tentacle(g, s, [(260, y), (480, y + sag), (720, y + sag * 0.8), (940, y)], 22)
    beast.token(g, s, 2, 600, 430, 0.4, look=(0, 4))
    beast.token(g, s, 5, 520, 880, 0.45, look=(4, -6))
    story.vignette_frame(g, s)
    g.write("level37_intro1", s)


def intro2(g):
    # a tentacle lies across a row of shapes and holds it
    s = g.Svg(1200, 1000, "level37_intro2")
    beast.dark_sky(g, s, (150, 146, 160), 0.7)
    for i, kind in enumerate((0, 1, 2, 3, 4)):
        beast.token(g, s, kind, 200 + i * 200, 560, 0.62, look=(0, -6))
    beast.tentacle(g, s, [(80, 470), (300, 590), (560, 520), (820, 600), (1120, 500)], 40)
    walls(g, s, 0.86)
    story.vignette_frame(g, s)
    g.write("level37_intro2", s)


def outro1(g):
    # the tentacles fall slack; beyond the gorge the storm hangs over the lair
    s = g.Svg(1200, 1000, "level42_outro1")
    beast.dark_sky(g, s, (78, 74, 96), 0.9)
    s.washed_shape(g.resample([(300, 520), (520, 280), (640, 250), (900, 520)], 30, corner_round=80),
                   (60, 56, 72), (30, 28, 40), width=6)
    beast.lightning(g, s, 700, 80, 220)
    beast.rain(g, s, 60, opacity=0.35)
    walls(g, s, 0.5)
    for x in (300, 560, 860):
        beast.tentacle(g, s, [(x - 60, 760), (x, 820), (x + 80, 800), (x + 140, 840)], 20, opacity=0.7)
    for i, kind in enumerate((5, 0, 3)):
        beast.token(g, s, kind, 480 + i * 120, 650, 0.38, look=(0, -6))
    story.vignette_frame(g, s)
    g.write("level42_outro1", s)


def tut_tentacle(g):
    s = g.Svg(300, 300, "tut_tentacle")
    story.icon_base(g, s)
    story.token_at(g, s, 10, 80, 150, 0.3, face=False)
    story.token_at(g, s, 8, 140, 150, 0.3, face=False)
    story.token_at(g, s, 1, 200, 150, 0.3, face=False)
    story.token_at(g, s, 4, 255, 150, 0.26, face=False)
    beast.tentacle(g, s, [(40, 120), (80, 160), (110, 130)], 14)
    s.ink_line([(140, 80), (142, 150), (140, 220)], (170, 50, 60), 6, opacity=0.8)
    s.ink_line([(180, 205), (225, 220), (270, 205)], g.GOLD, 6)
    g.write("tut_tentacle", s)


def background(g, name, strands, knots):
    w, h = 1537, 520
    s = g.Svg(w, h, name)
    for side in (0, 1):
        x0 = 0 if side == 0 else w
        d = 1 if side == 0 else -1
        s.washed_shape(g.resample([(x0 - d * 20, 80), (x0 + d * 320, 120), (x0 + d * 260, 330), (x0 + d * 380, h + 20),
                                   (x0 - d * 20, h + 20)], 30, corner_round=40), GORGE, GORGE_INK, width=5)
    for k in range(strands):
        y = 200 + k * 60
        beast.tentacle(g, s, [(200, y), (560, y + 50), (980, y + 30), (1340, y)], 18, opacity=0.85)
    for x, y in knots:
        s.washed_shape(g.circle_points(x, y, 34, 18), beast.BEAST, beast.BEAST_INK, width=5)
    story.hills(g, s, w, 440, (14, 8, 3), (98, 96, 108))
    story.fade_top(g, s)
    g.write(name, s)


def make_all(g):
    intro1(g)
    intro2(g)
    outro1(g)
    tut_tentacle(g)
    background(g, "gorge_web", 3, ())
    background(g, "gorge_narrow", 2, ((760, 300),))
    background(g, "gorge_knots", 3, ((420, 260), (1100, 320)))

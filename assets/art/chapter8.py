"""Chapter 8, Strike Back: the storm-lit lair, the darkest pictures of the game. Story screens of levels 43
and 48 and the lair backgrounds."""
import beast
import story

STORM = (52, 50, 72)
LAIR = (58, 54, 66)
LAIR_INK = (26, 24, 34)


def lair_hill(g, s, x, y, w, hgt):
    s.washed_shape(g.resample([(x - w / 2, y), (x - w * 0.15, y - hgt), (x + w * 0.12, y - hgt * 1.05), (x + w / 2, y)],
                              30, corner_round=60), LAIR, LAIR_INK, width=6)
    s.blob(g.circle_points(x, y - hgt * 0.45, w * 0.1, 20), (20, 18, 28), 0.9, amp=3)


def intro1(g):
    # the town's tidy shapes march down in rows
    s = g.Svg(1200, 1000, "level43_intro1")
    beast.dark_sky(g, s, (120, 116, 140), 0.8)
    story.hills(g, s, 1200, 520, (30, 14, 6), (96, 100, 96))
    for r in range(3):
        for c in range(5):
            beast.token(g, s, 1, 330 + c * 130 + r * 30, 600 + r * 120, 0.38 + r * 0.04, look=(0, -4))
    for i, kind in enumerate((5, 0, 2)):
        beast.token(g, s, kind, 150, 560 + i * 140, 0.42, look=(6, 0))
    story.vignette_frame(g, s)
    g.write("level43_intro1", s)


def intro2(g):
    # unlike beside unlike, they climb into the storm
    s = g.Svg(1200, 1000, "level43_intro2")
    beast.dark_sky(g, s, STORM, 0.92)
    lair_hill(g, s, 820, 520, 700, 360)
    beast.lightning(g, s, 880, 40, 230)
    beast.rain(g, s, 90, opacity=0.4)
    path = [(120, 980), (300, 860), (480, 780), (620, 640)]
    s.ink_line(path, (90, 84, 98), 40, opacity=0.6, amp=2)
    for i, kind in enumerate((1, 0, 1, 2, 1, 3, 4, 5)):
        t = 0.1 + i * 0.1
        k = min(int(t * 3), 2)
        u = t * 3 - k
        a, b = path[k], path[k + 1]
        beast.token(g, s, kind, a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u - 50, 0.34 * (1.2 - t * 0.6), look=(5, -4))
    story.vignette_frame(g, s)
    g.write("level43_intro2", s)


def outro1(g):
    # the beast shrinks into mist and the wind takes it
    s = g.Svg(1200, 1000, "level48_outro1")
    beast.dark_sky(g, s, (84, 82, 104), 0.85)
    lair_hill(g, s, 600, 900, 900, 320)
    beast.beast(g, s, 640, 420, 150, opacity=0.45, eyes_open=False)
    for k, (y, th) in enumerate(((300, 120), (420, 90), (520, 70))):
        story.mist_band(g, s, y, th, 0.5 - k * 0.12)
    for x in (200, 320, 960, 1060):
        s.ink_line([(x, 260), (x + 80, 240), (x + 150, 260)], (220, 220, 230), 5, opacity=0.6)
    for i, kind in enumerate((0, 1, 2, 3, 4, 5, 6)):
        beast.token(g, s, kind, 200 + i * 135, 760 - abs(i - 3) * 20, 0.4, look=(0, -8))
    story.vignette_frame(g, s)
    g.write("level48_outro1", s)


def outro2(g):
    # soft, warm rain on every shape
    s = g.Svg(1200, 1000, "level48_outro2")
    beast.dark_sky(g, s, (150, 150, 170), 0.7)
    story.hills(g, s, 1200, 720, (30, 16, 8), (110, 130, 104))
    beast.rain(g, s, 120, color=(170, 190, 220), opacity=0.45, slant=-6)
    for i, kind in enumerate((5, 1, 0, 3, 2, 4)):
        beast.token(g, s, kind, 180 + i * 170, 640 + (i % 2) * 30, 0.55, look=(0, -8))
    story.vignette_frame(g, s)
    g.write("level48_outro2", s)


def background(g, name, hill, bolt, rain_count):
    w, h = 1537, 520
    s = g.Svg(w, h, name)
    s.blob(g.resample([(-20, 60), (w + 20, 40), (w + 20, h + 20), (-20, h + 20)], 40, corner_round=60), STORM, 0.65, amp=4)
    if hill:
        lair_hill(g, s, hill, 440, 620, 260)
    if bolt:
        beast.lightning(g, s, bolt, 80, 200)
    beast.rain(g, s, rain_count, opacity=0.35)
    story.hills(g, s, w, 420, (20, 10, 4), (72, 70, 84))
    story.fade_top(g, s)
    g.write(name, s)


def make_all(g):
    intro1(g)
    intro2(g)
    outro1(g)
    outro2(g)
    background(g, "lair_slope", None, 1200, 40)
    background(g, "lair_gate", 760, None, 60)
    background(g, "lair_storm", 520, 1100, 90)

"""Chapter 9, Restoration: the moor in spring, the brightest pictures of the game, and the ending. Story
screens of levels 49 and 54 and the spring backgrounds; the beast is gone."""
import math

import story

SPRING_HILL = (132, 190, 104)
SPRING_FAR = (186, 214, 160)
SPRING_SKY = (206, 228, 240)
BLOSSOM = ((246, 170, 190), (250, 226, 120), (200, 170, 236), (255, 255, 255))


def sun(g, s, x, y, r):
    s.washed_shape(g.circle_points(x, y, r, 40), (252, 226, 130), g.mix((252, 226, 130), g.INK, 0.35), width=4)
    for k in range(10):
        a = k * math.pi / 5
        s.ink_line([(x + (r + 16) * math.cos(a), y + (r + 16) * math.sin(a)),
                    (x + (r + 44) * math.cos(a), y + (r + 44) * math.sin(a))], g.GOLD, 5, opacity=0.8)


def flowers(g, s, x0, x1, y, count, size=1.0):
    for _ in range(count):
        x, yy = s.rng.uniform(x0, x1), y + s.rng.uniform(-20, 20)
        s.ink_line([(x, yy), (x + 2, yy - 26 * size)], g.mix(SPRING_HILL, g.INK, 0.5), 2.5 * size, opacity=0.8)
        color = BLOSSOM[s.rng.randrange(len(BLOSSOM))]
        for k in range(5):
            a = k * 2 * math.pi / 5
            s.blob(g.circle_points(x + 2 + 7 * size * math.cos(a), yy - 26 * size + 7 * size * math.sin(a), 5 * size, 8),
                   color, 0.9, amp=0.4)


def intro1(g):
    s = g.Svg(1200, 1000, "level49_intro1")
    story.sky(g, s, color=SPRING_SKY)
    sun(g, s, 930, 200, 70)
    story.hills(g, s, 1200, 520, (40, 22, 10), SPRING_FAR, 0.9)
    story.hills(g, s, 1200, 690, (50, 30, 12), SPRING_HILL)
    brook = [(-20, 880), (300, 820), (620, 860), (940, 800), (1220, 840)]
    s.ink_line(brook, (130, 190, 230), 34, opacity=0.85, amp=3)
    s.ink_line(brook, (226, 242, 250), 10, opacity=0.9, amp=3)
    story.heather(g, s, 40, 1160, 740, 60)
    story.vignette_frame(g, s)
    g.write("level49_intro1", s)


def intro2(g):
    s = g.Svg(1200, 1000, "level49_intro2")
    story.sky(g, s, color=SPRING_SKY)
    story.hills(g, s, 1200, 600, (40, 20, 8), SPRING_FAR, 0.9)
    story.hills(g, s, 1200, 760, (30, 16, 8), SPRING_HILL)
    path = [(100, 990), (360, 860), (640, 800), (900, 700), (1100, 620)]
    s.ink_line(path, (236, 222, 196), 34, opacity=0.95, amp=2)
    for i, kind in enumerate((5, 0, 3, 1, 2, 4, 6)):
        t = 0.1 + i * 0.12
        k = min(int(t * 4), 3)
        u = t * 4 - k
        a, b = path[k], path[k + 1]
        story.token_at(g, s, kind, a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u - 60, 0.42 * (1.2 - t * 0.5),
                       look=(5, -3))
    flowers(g, s, 40, 1160, 900, 40)
    story.vignette_frame(g, s)
    g.write("level49_intro2", s)


def outro1(g):
    # back on the heath of the first level: every shape beside one unlike itself
    s = g.Svg(1200, 1000, "level54_outro1")
    story.sky(g, s, color=SPRING_SKY, moon=None)
    story.hills(g, s, 1200, 520, (40, 22, 10), SPRING_FAR, 0.9)
    story.standing_stone(g, s, 300, 560, 70, 150)
    story.standing_stone(g, s, 390, 575, 50, 100)
    story.hills(g, s, 1200, 700, (50, 30, 12), SPRING_HILL)
    for i, kind in enumerate((0, 1, 2, 3, 4, 5, 6, 1, 5)):
        story.token_at(g, s, kind, 130 + i * 118, 700 + (i % 2) * 26, 0.48, look=(6 if i < 4 else -6, -2))
    story.heather(g, s, 40, 1160, 850, 60)
    flowers(g, s, 40, 1160, 900, 30)
    story.vignette_frame(g, s)
    g.write("level54_outro1", s)


def outro2(g):
    # the whole moor in colour under the sun
    s = g.Svg(1200, 1000, "level54_outro2")
    story.sky(g, s, color=(214, 234, 246))
    sun(g, s, 600, 240, 90)
    story.hills(g, s, 1200, 560, (44, 24, 10), SPRING_FAR, 0.9)
    story.hills(g, s, 1200, 700, (40, 26, 12), (150, 200, 116))
    story.heather(g, s, 40, 1160, 760, 70)
    flowers(g, s, 40, 1160, 860, 60, 1.2)
    for i, kind in enumerate((0, 1, 2, 3, 4, 5, 6)):
        a = math.radians(200 + i * 23)
        story.token_at(g, s, kind, 600 + 420 * math.cos(a), 560 + 260 * math.sin(a), 0.34, look=(0, -5))
    story.vignette_frame(g, s)
    g.write("level54_outro2", s)


BACKGROUNDS = {
    "spring_heath": dict(heights=(26, 12, 6), heather=60, flowers=30, brook=False, tree=False),
    "spring_garden": dict(heights=(16, 8, 4), heather=20, flowers=90, brook=False, tree=False),
    "spring_tree": dict(heights=(30, 14, 6), heather=30, flowers=30, brook=False, tree=True),
    "spring_brook": dict(heights=(20, 10, 4), heather=36, flowers=40, brook=True, tree=False),
}


def background(g, name, scenery):
    w, h = 1537, 520
    s = g.Svg(w, h, name)
    story.hills(g, s, w, 240, (scenery["heights"][0] * 0.6, scenery["heights"][1] * 0.6, 3), g.mix(SPRING_FAR, g.PAPER, 0.3), 0.8)
    if scenery["tree"]:
        s.ink_line([(1180, 380), (1190, 250), (1170, 160)], (110, 80, 60), 26, opacity=0.9)
        for dx, dy in ((-70, -10), (60, -30), (0, -80), (-30, 40), (80, 30)):
            s.blob(g.circle_points(1175 + dx, 170 + dy, 70, 20), (246, 190, 206), 0.85, amp=4)
    story.hills(g, s, w, 330, scenery["heights"], SPRING_HILL)
    if scenery["brook"]:
        brook = [(-20, 470), (300, 430), (620, 460), (940, 410), (1250, 450), (1560, 420)]
        story.stream(s, brook, (130, 190, 230), (226, 242, 250), opacity=0.85)
    story.heather(g, s, 20, w - 20, 400, scenery["heather"])
    flowers(g, s, 20, w - 20, 440, scenery["flowers"])
    story.fade_top(g, s)
    g.write(name, s)


def make_all(g):
    intro1(g)
    intro2(g)
    outro1(g)
    outro2(g)
    for name, scenery in BACKGROUNDS.items():
        background(g, name, scenery)

"""Chapter 5's pictures: the bog, the fog thickening and the curse (story screens, the curse tutorial and
its overlay, backgrounds). The palette darkens: greys and olive greens under a low sky.

Called by generate.py with itself as `g`; sky, hills, mist and tokens come from story.py.
"""
import math

import story

BOG = (112, 124, 100)
BOG_FAR = (150, 156, 140)
POOL = (92, 104, 110)
REED = (84, 92, 62)
FOG = (214, 214, 212)
SKY_BOG = (186, 188, 190)


def reeds(g, s, x0, x1, y, count, height=60):
    for _ in range(count):
        x = s.rng.uniform(x0, x1)
        yy = y + s.rng.uniform(-12, 12)
        h = s.rng.uniform(0.6, 1.2) * height
        lean = s.rng.uniform(-10, 10)
        s.ink_line([(x, yy), (x + lean * 0.5, yy - h * 0.6), (x + lean, yy - h)], REED, 3, opacity=0.85, amp=0.3)
        if s.rng.random() < 0.3:
            s.blob(g.resample([(x + lean - 4, yy - h), (x + lean - 4, yy - h - 22), (x + lean + 4, yy - h - 22),
                               (x + lean + 4, yy - h)], 6, corner_round=4), (96, 70, 52), 0.9, amp=0.5)


def pools(g, s, spots):
    for x, y, rx, ry in spots:
        pts = [(x + rx * math.cos(a / 16 * math.pi * 2), y + ry * math.sin(a / 16 * math.pi * 2)) for a in range(16)]
        s.washed_shape(pts, POOL, g.mix(POOL, g.INK, 0.5), width=3, double=False)


def bog(g, s, base, fog=0.6):
    story.sky(g, s, color=SKY_BOG)
    story.hills(g, s, s.width, base - 120, (16, 8, 4), BOG_FAR, 0.8)
    story.mist_band(g, s, base - 100, 160, fog)
    story.hills(g, s, s.width, base, (10, 6, 3), BOG)


def intro1(g):
    s = g.Svg(1200, 1000, "level25_intro1")
    bog(g, s, 640)
    pools(g, s, [(300, 800, 140, 30), (820, 740, 180, 36)])
    reeds(g, s, 30, 1170, 700, 70)
    story.mist_band(g, s, 760, 120, 0.55)
    for x, kind in ((500, 0), (620, 5), (740, 2)):
        story.token_at(g, s, kind, x, 640, 0.4, look=(0, 3))
    story.vignette_frame(g, s)
    g.write("level25_intro1", s)


def intro2(g):
    s = g.Svg(1200, 1000, "level25_intro2")
    bog(g, s, 700, 0.4)
    # a lonely shape among one kind, and the curse turning its neighbours alike
    for dx, dy in ((-130, 0), (130, 0), (0, -130), (0, 130), (-130, -130), (130, -130), (-130, 130), (130, 130)):
        story.token_at(g, s, 1, 600 + dx, 560 + dy, 0.45, look=(-dx / 40, -dy / 40))
    story.token_at(g, s, 0, 600, 560, 0.5, look=(0, 2))
    for k in range(3):
        s.ink_line(g.circle_points(600, 560, 80 + 16 * k, 24), (110, 60, 90), 4 - k, closed=True, opacity=0.5 - 0.12 * k)
    story.vignette_frame(g, s)
    g.write("level25_intro2", s)


def intro3(g):
    s = g.Svg(1200, 1000, "level25_intro3")
    bog(g, s, 700, 0.85)
    # something in the fog: two pale eyes, and stars drifting towards them
    for x in (540, 660):
        s.blob(g.circle_points(x, 360, 26, 20), (236, 226, 170), 0.75, amp=2)
        s.blob(g.circle_points(x + 4, 364, 9, 12), (60, 50, 60), 0.8, amp=1)
    for i in range(3):
        x, y = 260 + i * 110, 620 - i * 70
        s.ink_line([(x - 18, y), (x + 18, y)], g.GOLD, 4, opacity=0.7 - 0.15 * i)
        s.ink_line([(x, y - 18), (x, y + 18)], g.GOLD, 4, opacity=0.7 - 0.15 * i)
    reeds(g, s, 30, 1170, 820, 60)
    story.vignette_frame(g, s)
    g.write("level25_intro3", s)


def outro1(g):
    s = g.Svg(1200, 1000, "level30_outro1")
    bog(g, s, 700, 0.3)
    pools(g, s, [(600, 820, 260, 40)])
    # the turned shapes let go: each wears its own shape again
    for i, kind in enumerate((0, 1, 2, 3, 4, 5)):
        story.token_at(g, s, kind, 250 + i * 140, 560 - (i % 2) * 50, 0.42, look=(0, -4))
    reeds(g, s, 30, 1170, 760, 50)
    story.vignette_frame(g, s)
    g.write("level30_outro1", s)


def outro2(g):
    s = g.Svg(1200, 1000, "level30_outro2")
    story.sky(g, s, color=(170, 170, 178))
    story.hills(g, s, 1200, 520, (50, 20, 8), (120, 118, 120), 0.9)
    # the mouth of a cave, and great strange tracks leading into it
    cave = [(470, 560), (500, 420), (600, 370), (700, 420), (730, 560)]
    s.washed_shape(g.resample(cave, 12, corner_round=20), (44, 40, 50), g.mix((44, 40, 50), g.INK, 0.4), width=6)
    story.hills(g, s, 1200, 640, (20, 10, 4), BOG)
    for i in range(6):
        t = i / 5
        x, y = 600 + 240 * (1 - t) * math.sin(i * 1.3), 900 - 320 * t
        size = 40 * (1 - 0.5 * t)
        s.blob(g.circle_points(x, y, size, 12), (70, 66, 70), 0.7, amp=3)
        for k in (-1, 0, 1):
            s.blob(g.circle_points(x + k * size * 0.8, y - size * 1.1, size * 0.28, 8), (70, 66, 70), 0.7, amp=1)
    story.token_at(g, s, 2, 250, 780, 0.42, look=(6, -3))
    story.token_at(g, s, 5, 360, 800, 0.42, look=(6, -3))
    story.vignette_frame(g, s)
    g.write("level30_outro2", s)


def tut_curse(g):
    s = g.Svg(300, 300, "tut_curse")
    story.icon_base(g, s)
    for dx, dy in ((-62, 0), (62, 0), (0, -62), (0, 62)):
        story.token_at(g, s, 1, 150 + dx, 150 + dy, 0.27, face=False)
    story.token_at(g, s, 0, 150, 150, 0.3)
    s.ink_line([(208, 82), (242, 62)], g.GOLD, 6, opacity=0.8)
    s.ink_line([(212, 62), (238, 84)], g.GOLD, 6, opacity=0.8)
    s.ink_line([(196, 98), (252, 48)], (170, 50, 60), 7)
    g.write("tut_curse", s)


def tut_curse_star(g):
    # A card over the board: a starred shape hemmed in by squares counts down and turns, and its star falls.
    s = g.Svg(1100, 700, "tut_curse_star")
    story.card(g, s, g.resample([(60, 150), (1040, 140), (1050, 560), (50, 570)], 40, corner_round=60), (244, 240, 232))
    for cx, turned in ((230, False), (870, True)):
        for dx, dy in ((-95, 0), (95, 0), (0, -95), (0, 95)):
            story.token_at(g, s, 1, cx + dx, 355 + dy, 0.4, face=False)
        story.token_at(g, s, 1 if turned else 0, cx, 355, 0.42, look=(0, 3))
        star = [(cx + 40 + 26 * math.cos(a * math.pi / 5 - math.pi / 2) * (1 if a % 2 == 0 else 0.45),
                 (420 if turned else 300) + 26 * math.sin(a * math.pi / 5 - math.pi / 2) * (1 if a % 2 == 0 else 0.45))
                for a in range(10)]
        s.washed_shape(star, g.GOLD if not turned else (200, 190, 170), g.mix(g.GOLD, g.INK, 0.5), width=4,
                       fill_opacity=1.0 if not turned else 0.5)
    d, _ = g.text_path("PatrickHand-Regular.ttf", "3", 90, 550, 320)
    s.add(f'<path d="{d}" fill="{g.rgb((170, 50, 60))}"/>')
    s.ink_line([(420, 400), (550, 420), (690, 400)], g.INK, 9)
    g.arrow_head(s, (692, 398), math.radians(-12), 26, g.INK, 9)
    g.write("tut_curse_star", s)


BACKGROUNDS = {
    "bog_reeds": dict(fog=0.4, pools=[(300, 470, 160, 24), (1100, 450, 200, 26)], reeds=80),
    "bog_fog": dict(fog=0.8, pools=[(760, 460, 240, 26)], reeds=50),
    "bog_dark": dict(fog=0.95, pools=[(420, 470, 180, 24), (1180, 460, 160, 22)], reeds=40, dark=True),
}


def background(g, name, scenery):
    s = g.Svg(1537, 520, name)
    story.hills(g, s, 1537, 260, (12, 6, 3), g.mix(BOG_FAR, g.PAPER, 0.3), 0.8)
    story.mist_band(g, s, 280, 90, scenery["fog"])
    story.hills(g, s, 1537, 370, (10, 5, 2), g.mix(BOG, (60, 60, 70), 0.3) if scenery.get("dark") else BOG)
    pools(g, s, scenery["pools"])
    reeds(g, s, 20, 1517, 420, scenery["reeds"])
    if scenery["fog"] > 0.7:
        story.mist_band(g, s, 430, 70, scenery["fog"] * 0.6)
    story.fade_top(g, s)
    g.write(name, s)


def make_all(g):
    intro1(g)
    intro2(g)
    intro3(g)
    outro1(g)
    outro2(g)
    tut_curse(g)
    tut_curse_star(g)
    for name, scenery in BACKGROUNDS.items():
        background(g, name, scenery)

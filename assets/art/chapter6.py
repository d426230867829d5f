"""Chapter 6, Finding the Beast: the caves and dark tarns. Story screens of levels 31 and 36, the tutorial
icon of five and six kinds, and the cave backgrounds; painted darker than the heath."""
import math

import beast
import story

CAVE_SKY = (92, 100, 118)


def intro1(g):
    # the fog pours down into the caves beyond the bog
    s = g.Svg(1200, 1000, "level31_intro1")
    beast.dark_sky(g, s, (150, 158, 170), 0.7)
    story.hills(g, s, 1200, 560, (30, 16, 8), (104, 116, 104), 0.9)
    beast.cave_arch(g, s, opening=0.5)
    for k, (y, th) in enumerate(((380, 110), (470, 140), (560, 160))):
        story.mist_band(g, s, y, th, 0.55 - k * 0.1)
    for i, kind in enumerate((2, 5, 0)):
        beast.token(g, s, kind, 380 + i * 220, 820 + (i % 2) * 20, 0.45, look=(0, -6))
    story.vignette_frame(g, s)
    g.write("level31_intro1", s)


def intro2(g):
    # long grey prints in the mud, and the shapes bending over them
    s = g.Svg(1200, 1000, "level31_intro2")
    beast.dark_sky(g, s, CAVE_SKY, 0.75)
    s.blob(g.resample([(-20, 560), (1220, 520), (1220, 1020), (-20, 1020)], 40, corner_round=40), (120, 108, 96), 0.85, amp=4)
    for i in range(4):
        x, y = 240 + i * 230, 700 - i * 40
        s.blob(g.resample([(x - 90, y), (x + 80, y - 30), (x + 110, y + 20), (x - 70, y + 50)], 12, corner_round=30),
               (78, 70, 66), 0.7, amp=3)
        for t in range(3):
            s.ink_line([(x + 70 + t * 12, y - 24 + t * 20), (x + 120 + t * 16, y - 30 + t * 24)], (60, 56, 54), 5, opacity=0.7)
    beast.token(g, s, 3, 250, 470, 0.55, look=(6, 8))
    beast.token(g, s, 1, 950, 440, 0.55, look=(-6, 8))
    story.vignette_frame(g, s)
    g.write("level31_intro2", s)


def intro3(g):
    # Penta lights the way; somewhere below something breathes
    s = g.Svg(1200, 1000, "level31_intro3")
    beast.dark_sky(g, s, (60, 66, 84), 0.9)
    beast.stalactites(g, s, 9, 40, 220)
    glow = s.uid("glow")
    s.defs.append(f'<radialGradient id="{glow}" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#f8e6b0" stop-opacity="0.8"/>'
                  f'<stop offset="1" stop-color="#f8e6b0" stop-opacity="0"/></radialGradient>')
    s.add(f'<circle cx="420" cy="600" r="300" fill="url(#{glow})"/>')
    beast.token(g, s, 3, 420, 600, 0.7, look=(4, -4))
    for i, kind in enumerate((0, 5, 4)):
        beast.token(g, s, kind, 200 + i * 150, 820, 0.4, look=(4, -2))
    beast.eyes(g, s, 920, 720, 22, 90, glow=(200, 210, 196))
    story.vignette_frame(g, s)
    g.write("level31_intro3", s)


def outro1(g):
    # two grey eyes open in the black tarn
    s = g.Svg(1200, 1000, "level36_outro1")
    beast.dark_sky(g, s, (70, 76, 96), 0.9)
    beast.stalactites(g, s, 7, 30, 160)
    beast.tarn(g, s, 520, 380)
    beast.eyes(g, s, 640, 700, 34, 150)
    for i, kind in enumerate((5, 2, 0)):
        beast.token(g, s, kind, 180 + i * 130, 480 - (i % 2) * 10, 0.42, look=(6, 6))
    story.vignette_frame(g, s)
    g.write("level36_outro1", s)


def outro2(g):
    # the beast slides away into the gorge of tentacles; the shapes follow
    s = g.Svg(1200, 1000, "level36_outro2")
    beast.dark_sky(g, s, (110, 112, 128), 0.8)
    for x0 in (0, 1200):
        side = 1 if x0 == 0 else -1
        s.washed_shape(g.resample([(x0, 0), (x0 + side * 420, 0), (x0 + side * 300, 500), (x0 + side * 380, 1000),
                                   (x0, 1000)], 30, corner_round=50), beast.ROCK, beast.ROCK_DARK, width=6)
    for y in (260, 420):
        beast.tentacle(g, s, [(380, y), (520, y + 40), (680, y + 20), (820, y + 50)], 26)
    beast.beast(g, s, 640, 640, 170, opacity=0.85)
    for i, kind in enumerate((0, 1, 2, 3, 4, 5)):
        beast.token(g, s, kind, 170 + i * 70, 900 - i * 14, 0.3, look=(6, -3))
    story.vignette_frame(g, s)
    g.write("level36_outro2", s)


def tut_kinds(g):
    s = g.Svg(300, 300, "tut_kinds")
    story.icon_base(g, s)
    for i, kind in enumerate((0, 1, 2, 3, 4, 5)):
        a = math.radians(-90 + i * 60)
        story.token_at(g, s, kind, 150 + 78 * math.cos(a), 150 + 78 * math.sin(a), 0.24, face=False)
    s.add(f'<path d="{g.text_path("PatrickHand-Regular.ttf", "6", 70, 150, 175)[0]}" fill="{g.rgb(g.INK)}"/>')
    g.write("tut_kinds", s)


def background(g, name, pillars, water):
    w, h = 1537, 520
    s = g.Svg(w, h, name)
    s.blob(g.resample([(-20, 120), (w + 20, 100), (w + 20, h + 20), (-20, h + 20)], 40, corner_round=60),
           (150, 154, 166), 0.6, amp=4)
    for x, pw in pillars:
        s.washed_shape(g.resample([(x - pw, h + 20), (x - pw * 0.6, 160), (x + pw * 0.5, 150), (x + pw, h + 20)], 16,
                                  corner_round=20), beast.ROCK, beast.ROCK_DARK, width=5)
    if water:
        beast.tarn(g, s, 400, 140)
    story.hills(g, s, w, 430 if water else 360, (18, 10, 4), (112, 116, 120))
    story.fade_top(g, s)
    g.write(name, s)


def make_all(g):
    intro1(g)
    intro2(g)
    intro3(g)
    outro1(g)
    outro2(g)
    tut_kinds(g)
    background(g, "cave_mouth", ((120, 90), (1420, 110)), False)
    background(g, "cave_pillars", ((200, 60), (520, 50), (1000, 70), (1330, 55)), False)
    background(g, "cave_tarn", ((160, 70), (1380, 80)), True)

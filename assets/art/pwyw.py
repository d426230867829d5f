"""The pay-what-you-want scene's pictures: "playing" (the friends at their game, above the question) and the
two halves of the night-blue background, "pwyw_01" over "pwyw_02", on which the scene's white words stand.

Called by generate.py with itself as `g`.
"""
import math
import random

BG_W, BG_H = 2800, 2732
NIGHT_TOP = (40, 44, 78)
NIGHT_LOW = (70, 62, 100)


def background(g):
    import story
    w, h = BG_W, BG_H
    for part in (1, 2):
        name = "pwyw_%02d" % part
        s = g.Svg(w, h // 2, name, view=(0, (part - 1) * h // 2, w, h // 2))
        gid = s.uid("night")
        s.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                      '<stop offset="0.75" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                      % (gid, g.rgb(NIGHT_TOP), g.rgb(NIGHT_LOW), g.rgb((96, 78, 104))))
        s.add('<rect x="0" y="0" width="%d" height="%d" fill="url(#%s)"/>' % (w, h, gid))
        s.defs.append(
            '<filter id="wash" x="0" y="0" width="100%" height="100%" color-interpolation-filters="sRGB">'
            '<feTurbulence type="fractalNoise" baseFrequency="0.0025 0.004" numOctaves="3" seed="21" result="n"/>'
            '<feColorMatrix in="n" type="matrix" values="0 0 0 0 0.1  0 0 0 0 0.1  0 0 0 0 0.2  0 0 0 0.6 -0.15"/>'
            '</filter>')
        s.add('<rect x="0" y="0" width="%d" height="%d" filter="url(#wash)"/>' % (w, h))
        rng = random.Random(13)
        for k in range(150):  # stars, a few bright
            x, y = rng.uniform(0, w), rng.uniform(0, h * 0.7)
            r = rng.choice((2, 2, 3, 3, 4, 6))
            s.blob(g.circle_points(x, y, r, 8), (255, 246, 220), rng.uniform(0.5, 0.95), amp=0.3)
        s.washed_shape(g.circle_points(w / 2 - 700, 380, 110, 40), (250, 238, 200), (200, 180, 140), width=4)
        s.blob(g.circle_points(w / 2 - 660, 350, 100, 40), NIGHT_TOP, 0.9, amp=1)  # a crescent
        sh = s.height
        s.height = h
        story.hills(g, s, w, 2300, (50, 30, 12), (64, 58, 88), 1.0, step=60)
        story.hills(g, s, w, 2500, (40, 20, 10), (52, 46, 70), 1.0, step=60)
        for x, sw, sth in ((w / 2 - 900, 80, 200), (w / 2 + 820, 90, 230)):
            pts = g.resample([(x - sw / 2, 2420), (x - sw * 0.42, 2420 - sth), (x + sw * 0.38, 2420 - sth * 1.04),
                              (x + sw / 2, 2420)], 10, corner_round=sw * 0.2)
            s.washed_shape(pts, (80, 76, 104), (30, 28, 44), width=5)
        s.height = sh
        g.write(name, s)


def playing(g):
    """The friends playing their mixing game on the heath, one of them tossing the joker up."""
    import story
    w, h = 1500, 1300
    s = g.Svg(w, h, "playing")
    # a pool of warm lamplight on the night paper, fading out at its edges
    gid = s.uid("light")
    s.defs.append('<radialGradient id="%s" cx="0.5" cy="0.55" r="0.5"><stop offset="0" stop-color="#fbf1da" '
                  'stop-opacity="0.95"/><stop offset="0.7" stop-color="#f1dfc0" stop-opacity="0.8"/>'
                  '<stop offset="1" stop-color="#f1dfc0" stop-opacity="0"/></radialGradient>' % gid)
    s.add('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="url(#%s)"/>' % (w / 2, h * 0.55, w / 2, h / 2, gid))
    story.hills(g, s, w, 980, (26, 14, 6), story.HILL, 0.85, step=40)
    story.heather(g, s, 200, w - 200, 1060, 40, 1.2)
    # a ring of friends, every one beside one unlike it
    for i, kind in enumerate((0, 5, 1, 4, 2, 3)):
        look = (8 if i < 3 else -8, -10)
        story.token_at(g, s, kind, w / 2 + (i - 2.5) * 200, 930 + (i % 2) * 24, 0.95, look=look)
    # the joker tossed up in the middle, with a dotted arc of its flight
    arc = [(w / 2 - 300 + 600 * t, 820 - 520 * math.sin(math.pi * t)) for t in [k / 20 for k in range(21)]]
    for k in range(0, 21, 2):
        s.blob(g.circle_points(arc[k][0], arc[k][1], 7, 8), g.INK, 0.5, amp=0.3)
    story.token_at(g, s, 6, w / 2 + 40, 330, 1.1, look=(0, 6))
    for k in range(8):  # sparkles round it
        a = 2 * math.pi * k / 8
        s.ink_line([(w / 2 + 40 + 140 * math.cos(a), 330 + 140 * math.sin(a)),
                    (w / 2 + 40 + 175 * math.cos(a), 330 + 175 * math.sin(a))], g.GOLD, 8, opacity=0.9)
    story.vignette_frame(g, s)
    g.write("playing", s)


def make_all(g):
    background(g)
    playing(g)

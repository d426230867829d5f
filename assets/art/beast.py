"""The beast and its grey tentacles, drawn with story.py's pen for chapters 6 to 8, and the dark scenery
those chapters share: cave arches, tarns, rain and lightning. It has no make_all: the chapters draw."""
import math

import story

BEAST = (122, 126, 134)  # the grey of the mist that has eyes
BEAST_INK = (52, 54, 62)
ROCK = (104, 108, 118)
ROCK_DARK = (70, 72, 86)
TARN = (44, 52, 72)


def tentacle(g, s, pts, width, opacity=1.0):
    """A thick grey tentacle along a curve, with pale suckers on its underside."""
    s.ink_line(pts, g.mix(BEAST, BEAST_INK, 0.3), width * 1.25, opacity=0.35 * opacity, amp=2)
    s.ink_line(pts, BEAST, width, opacity=0.92 * opacity, amp=2)
    s.ink_line(pts, BEAST_INK, width * 0.16, opacity=0.6 * opacity, amp=1.5)
    for a, b in zip(pts[::2], pts[1::2]):
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + width * 0.25
        s.blob(g.circle_points(mx, my, width * 0.14, 10), (208, 204, 210), 0.7 * opacity, amp=0.6)


def eyes(g, s, x, y, r, gap, glow=(226, 232, 214)):
    """Two pale eyes in the dark, each with a slit of a pupil."""
    for dx in (-gap / 2, gap / 2):
        s.blob(g.circle_points(x + dx, y, r * 1.8, 24), glow, 0.18, amp=2)
        s.washed_shape(g.resample([(x + dx - r, y), (x + dx, y - r * 0.62), (x + dx + r, y), (x + dx, y + r * 0.62)], 8,
                                  corner_round=r * 0.3), glow, BEAST_INK, width=4)
        s.ink_line([(x + dx, y - r * 0.45), (x + dx, y + r * 0.45)], BEAST_INK, r * 0.22)


def beast(g, s, x, y, size, opacity=1.0, eyes_open=True):
    """The beast: a heaving grey mass of mist with tentacles trailing from it and two eyes."""
    pts = [(x + size * math.cos(t) * (1 + 0.12 * math.sin(5 * t)), y + size * 0.62 * math.sin(t) * (1 + 0.1 * math.cos(3 * t)))
           for t in [i * 2 * math.pi / 40 for i in range(40)]]
    s.blob([(px + 10, py + 14) for px, py in pts], BEAST_INK, 0.25 * opacity, amp=4)
    s.washed_shape(pts, BEAST, BEAST_INK, width=8, fill_opacity=opacity)
    for k in range(4):
        a = math.radians(200 + k * 45)
        start = (x + size * 0.8 * math.cos(a), y + size * 0.5 * abs(math.sin(a)) + size * 0.2)
        curl = [(start[0] + size * 0.5 * t * math.cos(a) + 30 * math.sin(t * 5 + k),
                 start[1] + size * 0.55 * t + 20 * math.cos(t * 4)) for t in (0, 0.25, 0.5, 0.75, 1.0)]
        tentacle(g, s, curl, size * 0.14 * (1.2 - 0.1 * k), opacity)
    if eyes_open:
        eyes(g, s, x, y - size * 0.08, size * 0.13, size * 0.42)


def cave_arch(g, s, color=ROCK, ink=ROCK_DARK, opening=0.55):
    """The mouth of a cave framing the picture: rock on both sides and overhead, dark inside."""
    w, h = s.width, s.height
    s.blob(g.resample([(w * 0.15, h), (w * 0.2, h * 0.3), (w * 0.5, h * 0.12), (w * 0.8, h * 0.3), (w * 0.85, h)], 40,
                      corner_round=160), (36, 40, 54), 0.85, amp=6)
    left = [(-20, -20), (w * (0.5 - opening / 2), -20), (w * (0.5 - opening / 2) - 40, h * 0.35),
            (w * (0.5 - opening / 2) + 10, h * 0.7), (w * (0.5 - opening / 2) - 30, h + 20), (-20, h + 20)]
    right = [(w + 20, -20), (w * (0.5 + opening / 2), -20), (w * (0.5 + opening / 2) + 40, h * 0.38),
             (w * (0.5 + opening / 2) - 10, h * 0.72), (w * (0.5 + opening / 2) + 30, h + 20), (w + 20, h + 20)]
    top = [(-20, -20), (w + 20, -20), (w + 20, h * 0.16), (w * 0.5, h * 0.1), (-20, h * 0.16)]
    for part in (left, right, top):
        s.washed_shape(g.resample(part, 30, corner_round=40), color, ink, width=7)


def stalactites(g, s, count, y0, length, color=ROCK, ink=ROCK_DARK):
    for i in range(count):
        x = (i + 0.5) * s.width / count + s.rng.uniform(-30, 30)
        ln = length * s.rng.uniform(0.5, 1.1)
        wd = s.rng.uniform(22, 40)
        s.washed_shape(g.resample([(x - wd, y0), (x + wd, y0), (x + 3, y0 + ln), (x - 3, y0 + ln)], 10,
                                  corner_round=8), color, ink, width=4)


def tarn(g, s, y, depth, color=TARN):
    """A still, dark lake across the picture with pale ripples."""
    pts = [(-20, y), (s.width * 0.3, y - 10), (s.width * 0.7, y + 8), (s.width + 20, y), (s.width + 20, y + depth),
           (-20, y + depth)]
    s.blob(g.resample(pts, 40, corner_round=30), color, 0.9, amp=3)
    for k in range(6):
        yy = y + 30 + k * depth / 7
        x0 = s.rng.uniform(60, s.width * 0.6)
        s.ink_line([(x0, yy), (x0 + 90, yy - 3), (x0 + 180, yy)], (160, 170, 190), 3, opacity=0.4)


def rain(g, s, count, color=(150, 160, 190), opacity=0.5, slant=-18):
    for _ in range(count):
        x, y = s.rng.uniform(0, s.width), s.rng.uniform(0, s.height)
        ln = s.rng.uniform(30, 60)
        s.ink_line([(x, y), (x + slant * ln / 50, y + ln)], color, 2.5, opacity=opacity, amp=0.2)


def lightning(g, s, x, y, length, color=(252, 240, 190)):
    pts = [(x, y)]
    for i in range(6):
        px, py = pts[-1]
        pts.append((px + s.rng.uniform(-50, 50), py + length / 6))
    s.ink_line(pts, color, 16, opacity=0.35, amp=0.3, cap="butt")
    s.ink_line(pts, color, 6, opacity=0.95, amp=0.3, cap="butt")


def dark_sky(g, s, color, opacity=0.8):
    s.blob(g.resample([(20, 30), (s.width - 20, 20), (s.width - 10, s.height * 0.75), (10, s.height * 0.78)], 30,
                      corner_round=100), color, opacity, amp=8)


def token(g, s, kind, x, y, scale, look=(0, 0), opacity=1.0):
    story.token_at(g, s, kind, x, y, scale, look=look, opacity=opacity)

#!/usr/bin/env python3
"""Writes the SVG sources of Vexmoor's sprites: ink and watercolour on paper, drawn by hand (in code).

Every shape is a polygon or curve whose outline wobbles with a smooth, seeded noise, stroked twice like a
pen going over a line, and filled with a wash whose colour pools at the edges. Words are set as outlines
taken from the game's own fonts, so librsvg needs no font set-up. The output is deterministic: the same
script and fonts always give the same bytes, and files are rewritten only when they change.

Usage: generate.py OUTPUT_DIR FONTS_DIR STAMP_FILE
"""
import math
import os
import random
import sys
import zlib

OUT = None
FONTS = None

PAPER = (246, 238, 222)
INK = (131, 93, 116)  # the game's text colour
GOLD = (245, 191, 101)  # a gained star
TOKEN_INK = {
    0: (70, 29, 73), 1: (132, 67, 51), 2: (52, 30, 98), 3: (111, 37, 46), 4: (17, 29, 50), 5: (76, 97, 60),
    6: (70, 29, 73), 7: (58, 56, 54), 8: (131, 93, 116), 9: (60, 52, 50), 10: (92, 70, 60),
}
# The washes: each kind's ink lifted into a clear, light watercolour of the same hue.
TOKEN_WASH = {
    0: (196, 132, 196), 1: (232, 150, 112), 2: (142, 128, 222), 3: (228, 118, 130), 4: (112, 162, 214),
    5: (160, 196, 112), 6: (250, 214, 120), 7: (178, 172, 164), 8: (236, 226, 208), 9: (150, 132, 122),
    10: (200, 170, 130),
}


def rgb(c, a=None):
    if a is None:
        return "#%02x%02x%02x" % tuple(int(round(v)) for v in c)
    return "rgba(%d,%d,%d,%.3f)" % (c[0], c[1], c[2], a)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def seed_of(name):
    return zlib.crc32(name.encode())


class Noise1D:
    """Smooth periodic noise along an outline: a sum of a few seeded sine waves."""

    def __init__(self, rng, waves=4, period=1.0):
        self.terms = [(rng.uniform(0.5, 1.0) / (k + 1), k + 1 + rng.randint(0, 2), rng.uniform(0, 2 * math.pi))
                      for k in range(waves)]
        self.period = period

    def __call__(self, t):
        return sum(a * math.sin(2 * math.pi * f * t / self.period + p) for a, f, p in self.terms)


def f(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def smooth_path(points, closed=True):
    """Catmull-Rom through the points, as cubic Beziers."""
    n = len(points)
    if n < 2:
        return ""
    d = ["M%s %s" % (f(points[0][0]), f(points[0][1]))]
    rng_end = n if closed else n - 1
    for i in range(rng_end):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1])))
    if closed:
        d.append("Z")
    return "".join(d)


def resample(poly, step, closed=True, corner_round=0.0):
    """Points every `step` along a polygon; corners are cut by `corner_round` so pen turns look drawn."""
    pts = []
    n = len(poly)
    edges = n if closed else n - 1
    for i in range(edges):
        a, b = poly[i], poly[(i + 1) % n]
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        k = max(1, int(length / step))
        cut = min(corner_round, length * 0.45)
        for j in range(k):
            t = j / k
            if closed and corner_round > 0:
                t = cut / length + t * (1 - 2 * cut / length)
            pts.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    if not closed:
        pts.append(poly[-1])
    return pts


def wobble(points, rng, amp, closed=True):
    """Moves points along their local normal by smooth noise: the unsteady hand."""
    noise = Noise1D(rng)
    n = len(points)
    out = []
    for i, (x, y) in enumerate(points):
        a = points[(i - 1) % n] if closed or i > 0 else points[i]
        b = points[(i + 1) % n] if closed or i < n - 1 else points[i]
        tx, ty = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(tx, ty) or 1
        nx, ny = -ty / ln, tx / ln
        w = noise(i / n) * amp
        out.append((x + nx * w, y + ny * w))
    return out


def circle_points(cx, cy, r, count=48, start=0.0):
    return [(cx + r * math.cos(start + 2 * math.pi * i / count), cy + r * math.sin(start + 2 * math.pi * i / count))
            for i in range(count)]


def regular_polygon(cx, cy, r, sides, rotation):
    return [(cx + r * math.cos(rotation + 2 * math.pi * i / sides), cy + r * math.sin(rotation + 2 * math.pi * i / sides))
            for i in range(sides)]


class Svg:
    def __init__(self, width, height, name, view=None):
        self.width, self.height = width, height
        self.view = view or (0, 0, width, height)
        self.name = name
        self.rng = random.Random(seed_of(name))
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    def add(self, text):
        self.body.append(text)

    def text(self):
        v = self.view
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s">\n'
                '<defs>\n%s\n</defs>\n%s\n</svg>\n' % (f(self.width), f(self.height), f(v[0]), f(v[1]), f(v[2]),
                                                      f(v[3]), "\n".join(self.defs), "\n".join(self.body)))

    # Drawing helpers -----------------------------------------------------------------------------------
    def wash_filter(self, grain=0.5, edge=6):
        """Watercolour: the wash's edge frays a little and its body is mottled like pigment on paper."""
        fid = self.uid("wash")
        seed = self.rng.randint(1, 999)
        self.defs.append(
            f'<filter id="{fid}" x="-15%" y="-15%" width="130%" height="130%" color-interpolation-filters="sRGB">'
            f'<feTurbulence type="fractalNoise" baseFrequency="0.045" numOctaves="2" seed="{seed}" result="n"/>'
            f'<feDisplacementMap in="SourceGraphic" in2="n" scale="{edge}" xChannelSelector="R" yChannelSelector="G" result="d"/>'
            f'<feTurbulence type="fractalNoise" baseFrequency="0.11" numOctaves="3" seed="{seed + 7}" result="m"/>'
            f'<feColorMatrix in="m" type="matrix" values="0 0 0 0 0  0 0 0 0 0  0 0 0 0 0  0 0 0 {-grain} {1 + grain * 0.25}" result="ma"/>'
            f'<feComposite in="d" in2="ma" operator="in"/>'
            f'</filter>')
        return fid

    def ink_filter(self):
        """Ink soaks into paper: a hair of roughness on every stroke."""
        fid = self.uid("ink")
        seed = self.rng.randint(1, 999)
        self.defs.append(
            f'<filter id="{fid}" x="-10%" y="-10%" width="120%" height="120%">'
            f'<feTurbulence type="fractalNoise" baseFrequency="0.35" numOctaves="1" seed="{seed}" result="n"/>'
            f'<feDisplacementMap in="SourceGraphic" in2="n" scale="2.2" xChannelSelector="R" yChannelSelector="G"/>'
            f'</filter>')
        return fid

    def washed_shape(self, pts, wash, ink, width=7, fill_opacity=1.0, pool=True, double=True):
        """A closed shape: wash, pooled darker rim inside, then two passes of wobbly ink."""
        rng = self.rng
        d_fill = smooth_path(wobble(pts, rng, 1.5))
        wf = self.wash_filter()
        gid = self.uid("pool")
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        r = max(max(xs) - min(xs), max(ys) - min(ys)) / 2
        light = mix(wash, (255, 255, 255), 0.35)
        dark = mix(wash, ink, 0.28)
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{f(cx - r * 0.25)}" cy="{f(cy - r * 0.3)}" r="{f(r * 1.25)}" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="{rgb(light)}"/><stop offset="0.62" stop-color="{rgb(wash)}"/>'
            f'<stop offset="1" stop-color="{rgb(dark)}"/></radialGradient>')
        self.add(f'<path d="{d_fill}" fill="url(#{gid})" fill-opacity="{f(fill_opacity)}" filter="url(#{wf})"/>')
        inkf = self.ink_filter()
        for k in range(2 if double else 1):
            d = smooth_path(wobble(pts, rng, 2.2 + k * 0.8))
            self.add(f'<path d="{d}" fill="none" stroke="{rgb(ink)}" stroke-width="{f(width * (1 if k == 0 else 0.45))}" '
                     f'stroke-opacity="{0.95 if k == 0 else 0.55}" stroke-linejoin="round" filter="url(#{inkf})"/>')

    def ink_line(self, pts, ink, width, closed=False, opacity=1.0, amp=1.2, fill="none", cap="round"):
        d = smooth_path(wobble(pts, self.rng, amp, closed) if len(pts) > 2 else pts, closed)
        self.add(f'<path d="{d}" fill="{fill}" stroke="{rgb(ink)}" stroke-width="{f(width)}" stroke-opacity="{f(opacity)}" '
                 f'stroke-linecap="{cap}" stroke-linejoin="round"/>')

    def blob(self, pts, color, opacity=1.0, amp=1.0):
        d = smooth_path(wobble(pts, self.rng, amp))
        self.add(f'<path d="{d}" fill="{rgb(color)}" fill-opacity="{f(opacity)}"/>')


def write(name, svg):
    path = os.path.join(OUT, name + ".svg")
    data = svg.text() if isinstance(svg, Svg) else svg
    try:
        with open(path, encoding="utf-8") as fh:
            if fh.read() == data:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(data)
    os.replace(tmp, path)


# Fonts as outlines --------------------------------------------------------------------------------------
_font_cache = {}


def font(path):
    if path not in _font_cache:
        from fontTools.ttLib import TTFont
        _font_cache[path] = TTFont(path)
    return _font_cache[path]


def text_path(font_file, text, size, x, baseline, anchor="middle", tracking=0.0):
    """SVG path data of the text set in the font; x is the anchor point."""
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    path = os.path.join(FONTS, font_file)
    if not os.path.exists(path):  # a checkout without the npm fonts still builds, with plainer words
        path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    ft = font(path)
    gs = ft.getGlyphSet()
    cmap = ft.getBestCmap()
    scale = size / ft["head"].unitsPerEm
    names = []
    for ch in text:
        if ord(ch) not in cmap:
            raise SystemExit("generate.py: font %s has no glyph for %r" % (font_file, ch))
        names.append(cmap[ord(ch)])
    width = sum(gs[n].width for n in names) * scale + tracking * size * (len(names) - 1)
    pen_x = x - (width / 2 if anchor == "middle" else 0)
    parts = []
    for n in names:
        pen = SVGPathPen(gs, ntos=lambda v: "%.1f" % v)
        gs[n].draw(TransformPen(pen, (scale, 0, 0, -scale, pen_x, baseline)))
        parts.append(pen.getCommands())
        pen_x += gs[n].width * scale + tracking * size
    return " ".join(parts), width


def text_extent(font_file, text, size):
    """(top, bottom) of the inked text relative to its baseline, in picture units (y grows downward)."""
    from fontTools.pens.boundsPen import BoundsPen
    path = os.path.join(FONTS, font_file)
    if not os.path.exists(path):
        path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    ft = font(path)
    gs = ft.getGlyphSet()
    cmap = ft.getBestCmap()
    scale = size / ft["head"].unitsPerEm
    low, high = 0.0, 0.0
    for ch in text:
        pen = BoundsPen(gs)
        gs[cmap[ord(ch)]].draw(pen)
        if pen.bounds:
            low, high = min(low, pen.bounds[1]), max(high, pen.bounds[3])
    return -high * scale, -low * scale


# Tokens -------------------------------------------------------------------------------------------------
C = 100  # centre of a 200 x 200 token


def token_outline(kind, rng):
    if kind == 0:  # hexagon
        return resample(regular_polygon(C, C, 90, 6, 0), 9, corner_round=10)
    if kind == 1:  # square
        h = 76
        return resample([(C - h, C - h), (C + h, C - h), (C + h, C + h), (C - h, C + h)], 9, corner_round=16)
    if kind == 2:  # triangle, pointing up
        pts = regular_polygon(C, C + 16, 98, 3, -math.pi / 2)
        return resample(pts, 9, corner_round=16)
    if kind == 3:  # pentagon
        return resample(regular_polygon(C, C + 6, 92, 5, -math.pi / 2), 9, corner_round=12)
    if kind == 4:  # diamond
        return resample([(C, C - 92), (C + 76, C), (C, C + 92), (C - 76, C)], 9, corner_round=12)
    if kind == 5:  # circle
        return circle_points(C, C, 84, 56)
    if kind == 6:  # joker: a six-petal flower
        pts = []
        for i in range(72):
            a = 2 * math.pi * i / 72
            r = 72 + 17 * math.cos(6 * a)
            pts.append((C + r * math.cos(a - math.pi / 2), C + r * math.sin(a - math.pi / 2)))
        return pts
    if kind == 7:  # a pebble that never matches
        pts = []
        for i in range(40):
            a = 2 * math.pi * i / 40
            r = 80 + 7 * math.sin(3 * a + 1.3) + 5 * math.sin(5 * a + 0.4)
            pts.append((C + r * 1.08 * math.cos(a), C + r * 0.92 * math.sin(a)))
        return pts
    raise ValueError(kind)


# Where faces sit on each shape (centre offset): the triangle's body is low, the pentagon's a little.
FACE_OFFSET = {0: (0, 0), 1: (0, 0), 2: (0, 24), 3: (0, 8), 4: (0, 2), 5: (0, 0), 6: (0, 0), 7: (0, 2)}
FACE_SCALE = {0: 1.0, 1: 1.0, 2: 0.82, 3: 0.95, 4: 0.86, 5: 1.0, 6: 0.9, 7: 1.0}


def make_token(kind):
    name = "t_%02d" % kind
    s = Svg(200, 200, name)
    ink, wash = TOKEN_INK[kind], TOKEN_WASH[kind]
    if kind <= 7:
        pts = token_outline(kind, s.rng)
        # a soft shadow on the paper under the token
        s.blob([(x + 4, y + 6) for x, y in pts], mix(PAPER, ink, 0.5), 0.18, amp=2)
        if kind == 6:
            # joker: each petal washed in another shape's colour
            s.washed_shape(pts, (250, 226, 150), ink, width=7)
            for i in range(6):
                a = 2 * math.pi * i / 6 - math.pi / 2
                c = TOKEN_WASH[i]
                petal = circle_points(C + 58 * math.cos(a), C + 58 * math.sin(a), 21, 20)
                s.blob(petal, c, 0.55, amp=2)
            s.blob(circle_points(C, C, 40, 28), (253, 236, 170), 0.9, amp=1.5)
        else:
            s.washed_shape(pts, wash, ink, width=7)
        if kind == 7:
            for i in range(9):  # speckles of a stone
                x, y = s.rng.uniform(40, 160), s.rng.uniform(45, 155)
                if math.hypot(x - C, y - C) < 62 and not (70 < x < 130 and 75 < y < 125):
                    s.blob(circle_points(x, y, s.rng.uniform(2, 4.5), 8), ink, 0.35)
    elif kind == 8:
        # the section splitter: a hole in the board, a dashed edge and pencil hatching
        h = 86
        pts = resample([(C - h, C - h), (C + h, C - h), (C + h, C + h), (C - h, C + h)], 9, corner_round=14)
        s.blob(pts, mix(PAPER, (120, 100, 90), 0.12), 1.0, amp=1.5)
        for i in range(-8, 9):
            o = i * 20
            a, b = (C - h + max(0, o), C - h + max(0, -o)), (C + h - max(0, -o), C + h - max(0, o))
            s.ink_line([a, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), b], ink, 2.2, opacity=0.35, amp=0.8)
        d = smooth_path(wobble(pts, s.rng, 1.5))
        s.add(f'<path d="{d}" fill="none" stroke="{rgb(ink)}" stroke-width="4" stroke-dasharray="14 10" stroke-opacity="0.7"/>')
    elif kind == 9:
        # the blocker: a heavy stone block of bricks
        h = 86
        pts = resample([(C - h, C - h), (C + h, C - h), (C + h, C + h), (C - h, C + h)], 9, corner_round=10)
        s.blob([(x + 4, y + 6) for x, y in pts], (60, 50, 45), 0.22, amp=2)
        s.washed_shape(pts, wash, ink, width=8)
        for row in range(4):
            y = C - h + (row + 1) * 2 * h / 4
            if row < 3:
                s.ink_line([(C - h + 8, y), (C, y + 1), (C + h - 8, y)], ink, 4, opacity=0.8)
            y0 = C - h + row * 2 * h / 4
            for col in range(3):
                x = C - h + (col + (0.5 if row % 2 else 0.0) + 0.33) * 2 * h / 3
                if C - h + 12 < x < C + h - 12:
                    s.ink_line([(x, y0 + 6), (x, y0 + 2 * h / 4 - 6)], ink, 4, opacity=0.8)
    elif kind == 10:
        # the elimination blocker: a wooden crate, braced and tied shut
        h = 84
        pts = resample([(C - h, C - h), (C + h, C - h), (C + h, C + h), (C - h, C + h)], 9, corner_round=10)
        s.blob([(x + 4, y + 6) for x, y in pts], (70, 50, 30), 0.2, amp=2)
        s.washed_shape(pts, wash, ink, width=7)
        inner = h - 18
        s.ink_line(resample([(C - inner, C - inner), (C + inner, C - inner), (C + inner, C + inner), (C - inner, C + inner)],
                            12), ink, 4, closed=True, opacity=0.85)
        s.ink_line([(C - inner, C + inner), (C, C), (C + inner, C - inner)], ink, 6, opacity=0.85)
        s.ink_line([(C - inner, C - inner), (C, C), (C + inner, C + inner)], ink, 6, opacity=0.85)
        for gx in (C - h + 9, C + h - 9):
            for gy in (C - h + 9, C + h - 9):
                s.blob(circle_points(gx, gy, 4, 8), ink, 0.8)
    write(name, s)


# Faces --------------------------------------------------------------------------------------------------
FACE_NAMES = {1: "Isolated3", 2: "Isolated2", 3: "Isolated1", 4: "Isolated0", 5: "Isolating", 6: "CausedIsolation",
              7: "ToBeEliminated", 8: "Default", 9: "Wink", 10: "Eliminated", 11: "Speaking", 12: "SpeakingIsolating"}


class Face:
    """Draws the features of one face on a 160 x 160 canvas whose centre is the token's centre."""

    def __init__(self, svg, kind):
        self.s = svg
        self.ink = mix(TOKEN_INK[kind], (20, 10, 20), 0.35)
        self.lid = mix(TOKEN_WASH[kind], TOKEN_INK[kind], 0.3)
        dx, dy = FACE_OFFSET[kind]
        self.k = FACE_SCALE[kind] * 1.32  # bold enough to read on a phone
        self.cx, self.cy = 80 + dx, 80 + dy
        self.w = 7.5 * self.k

    def p(self, x, y):
        return (self.cx + x * self.k, self.cy + y * self.k)

    def line(self, pts, width=None, fill="none", closed=False, opacity=1.0):
        self.s.ink_line([self.p(x, y) for x, y in pts], self.ink, width or self.w, closed=closed, fill=fill,
                        opacity=opacity, amp=0.6)

    def arc(self, x, y, rx, ry, a0, a1, n=10, width=None):
        pts = [(x + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)), y + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n)))
               for i in range(n + 1)]
        self.line(pts, width)

    def dot(self, x, y, r, color=None, opacity=1.0):
        cx, cy = self.p(x, y)
        self.s.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(r * self.k)}" ry="{f(r * self.k * 1.12)}" '
                   f'fill="{rgb(color or self.ink)}" fill-opacity="{f(opacity)}"/>')

    def eye_open(self, x, y, r=9.0, pupil=1.0, look=(0, 0)):
        cx, cy = self.p(x, y)
        self.s.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(r * 1.25 * self.k)}" ry="{f(r * 1.45 * self.k)}" fill="#fffaf0" '
                   f'stroke="{rgb(self.ink)}" stroke-width="{f(3.5 * self.k)}"/>')
        self.dot(x + look[0], y + look[1] + 1, r * 0.72 * pupil)
        self.dot(x + look[0] - r * 0.25, y + look[1] - r * 0.35, r * 0.2, (255, 255, 255))

    def cheeks(self, opacity=0.35):
        for x in (-34, 34):
            cx, cy = self.p(x, 14)
            self.s.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(10 * self.k)}" ry="{f(6 * self.k)}" '
                       f'fill="#e87a7a" fill-opacity="{f(opacity)}"/>')

    def sweat(self, x, y, size=1.0):
        s = size
        self.line([(x, y - 12 * s), (x - 6 * s, y), (x, y + 5 * s), (x + 6 * s, y), (x, y - 12 * s)], width=3 * self.k,
                  fill="#bfe2f7", closed=True)

    def mouth(self, pts, fill=None, width=None):
        if fill:
            self.line(pts, width=width or self.w * 0.8, fill=rgb(fill), closed=True)
        else:
            self.line(pts, width=width)


def draw_face(face_type, kind):
    name = "t_%02d_%02d" % (kind, face_type)
    s = Svg(160, 160, name)
    fc = Face(s, kind)
    mouth_dark = (120, 40, 50)
    ex = 25  # eye spacing
    if face_type == 8:  # default: calm, friendly
        fc.eye_open(-ex, -10, 8.5)
        fc.eye_open(ex, -10, 8.5)
        fc.arc(0, 8, 16, 10, 20, 160)
        fc.cheeks(0.3)
    elif face_type == 9:  # wink
        fc.eye_open(-ex, -10, 8.5)
        fc.arc(ex, -8, 11, 7, 200, 340)
        fc.mouth([(-16, 12), (-6, 20), (8, 20), (18, 10)])
        fc.cheeks(0.4)
    elif face_type == 7:  # to be eliminated: thrilled, eyes wide and shining, a big grin
        for x in (-ex, ex):
            fc.eye_open(x, -10, 9.5, pupil=1.05, look=(0, -1))
            fc.dot(x + 3, -6, 1.6, (255, 255, 255))
        fc.mouth([(-22, 6), (22, 6), (14, 24), (0, 28), (-14, 24)], fill=mouth_dark)
        fc.cheeks(0.5)
    elif face_type == 10:  # eliminated: blissful, eyes shut in a smile, cheering
        for x in (-ex, ex):
            fc.arc(x, -6, 11, 9, 200, 340)
        cx, cy = fc.p(0, 16)
        s.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(14 * fc.k)}" ry="{f(12 * fc.k)}" fill="{rgb(mouth_dark)}" '
              f'stroke="{rgb(fc.ink)}" stroke-width="{f(4.5 * fc.k)}"/>')
        fc.cheeks(0.6)
    elif face_type == 11:  # speaking
        fc.eye_open(-ex, -12, 8.5, look=(2, 0))
        fc.eye_open(ex, -12, 8.5, look=(2, 0))
        cx, cy = fc.p(0, 15)
        s.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(11 * fc.k)}" ry="{f(9 * fc.k)}" fill="{rgb(mouth_dark)}" '
              f'stroke="{rgb(fc.ink)}" stroke-width="{f(5 * fc.k)}"/>')
        fc.cheeks(0.3)
    elif face_type == 12:  # speaking while isolating: a scolding shout
        fc.eye_open(-ex, -8, 7.5, look=(0, 1))
        fc.eye_open(ex, -8, 7.5, look=(0, 1))
        fc.line([(-ex - 13, -27), (-ex + 11, -18)])
        fc.line([(ex + 13, -27), (ex - 11, -18)])
        fc.mouth([(-14, 10), (14, 10), (10, 28), (-10, 28)], fill=mouth_dark)
    elif face_type == 5:  # isolating: scheming, heavy lids over sideways eyes, brows pulled down
        for x in (-ex, ex):
            fc.eye_open(x, -8, 8.5, pupil=0.95, look=(4, 3))
            lx, ly = fc.p(x, -8)
            rx, ry = 8.5 * 1.25 * fc.k + 2, 8.5 * 1.45 * fc.k + 2
            s.add(f'<path d="M{f(lx - rx)} {f(ly + 1)} A{f(rx)} {f(ry)} 0 0 1 {f(lx + rx)} {f(ly + 1)} Z" '
                  f'fill="{rgb(fc.lid)}" stroke="{rgb(fc.ink)}" stroke-width="{f(3.5 * fc.k)}" stroke-linejoin="round"/>')
            inner = 1 if x < 0 else -1
            fc.line([(x - inner * 14, -27), (x + inner * 10, -19)], width=fc.w * 0.9)
        fc.mouth([(-16, 16), (-2, 18), (10, 15), (19, 8)])
    elif face_type == 6:  # caused isolation: satisfied, proud grin
        for x in (-ex, ex):
            fc.arc(x, -6, 10, 8, 200, 340)
        fc.line([(-ex - 12, -24), (-ex + 10, -21)], width=fc.w * 0.8)
        fc.line([(ex + 12, -24), (ex - 10, -21)], width=fc.w * 0.8)
        fc.mouth([(-22, 8), (0, 20), (22, 8)])
        fc.cheeks(0.35)
    elif face_type in (1, 2, 3):  # isolated countdown: ever more frightened
        fear = {1: 0, 2: 1, 3: 2}[face_type]
        r = 8.5 + fear * 1.5
        pupil = 1.0 - fear * 0.22
        for x in (-ex, ex):
            fc.eye_open(x, -8, r, pupil=pupil)
        # eyebrows rising in the middle
        fc.line([(-ex - 12, -26 - fear * 2), (-ex + 10, -32 - fear * 3)], width=fc.w * 0.8)
        fc.line([(ex + 12, -26 - fear * 2), (ex - 10, -32 - fear * 3)], width=fc.w * 0.8)
        if fear == 0:
            fc.mouth([(-14, 18), (-7, 14), (0, 18), (7, 14), (14, 18)])
        elif fear == 1:
            cx, cy = fc.p(0, 18)
            s.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(8 * fc.k)}" ry="{f(10 * fc.k)}" fill="{rgb(mouth_dark)}" '
                  f'stroke="{rgb(fc.ink)}" stroke-width="{f(5 * fc.k)}"/>')
        else:
            fc.mouth([(-18, 14), (-9, 22), (0, 14), (9, 22), (18, 14), (18, 26), (-18, 26)], fill=mouth_dark)
        for i in range(fear + 1):
            fc.sweat(42 - i * 5, -26 + i * 17, 0.9 - i * 0.12)
    elif face_type == 4:  # isolated 0: bursting
        for x in (-ex, ex):
            fc.line([(x - 9, -17), (x + 9, -1)], width=fc.w)
            fc.line([(x + 9, -17), (x - 9, -1)], width=fc.w)
        cx, cy = fc.p(0, 20)
        s.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(17 * fc.k)}" ry="{f(13 * fc.k)}" fill="{rgb(mouth_dark)}" '
              f'stroke="{rgb(fc.ink)}" stroke-width="{f(5 * fc.k)}"/>')
        for i in range(5):  # puffs of steam
            a = math.radians(-150 + i * 30)
            fc.line([(48 * math.cos(a), 48 * math.sin(a) - 4), (57 * math.cos(a), 57 * math.sin(a) - 4)], width=fc.w * 0.7)
        fc.cheeks(0.7)
    write(name, s)


# Marks and cell -----------------------------------------------------------------------------------------
def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def make_star(name, size, filled, faded):
    s = Svg(size, size, name)
    c = size / 2
    r = size * 0.46
    pts = resample(star_points(c, c + size * 0.03, r, r * 0.48), size / 22, corner_round=size * 0.02)
    w = size * 0.035
    if filled:
        gold = GOLD if not faded else mix(GOLD, PAPER, 0.25)
        s.blob([(x + size * 0.015, y + size * 0.025) for x, y in pts], (120, 80, 40), 0.18, amp=1.5)
        s.washed_shape(pts, gold, mix(GOLD, INK, 0.65), width=w)
        s.ink_line([(c - r * 0.3, c - r * 0.18), (c - r * 0.12, c - r * 0.42)], (255, 250, 230), w * 0.8, opacity=0.8)
    else:
        ink = INK if not faded else mix(INK, PAPER, 0.35)
        s.blob(pts, mix(PAPER, INK, 0.12), 0.55 if not faded else 0.35, amp=1.5)
        s.ink_line(pts, ink, w * 0.9, closed=True, amp=1.6, opacity=0.9)
        d = smooth_path(wobble([(c + (x - c) * 0.78, c + size * 0.03 + (y - c - size * 0.03) * 0.78) for x, y in pts], s.rng, 1))
        s.add(f'<path d="{d}" fill="none" stroke="{rgb(ink)}" stroke-width="{f(w * 0.35)}" stroke-dasharray="{f(size * 0.03)} {f(size * 0.03)}" stroke-opacity="0.6"/>')
    write(name, s)


def make_star_mark():
    # Rests on its token at a third of this size and grows to full size when the star is collected, so it
    # is drawn large; bold, with a rim of paper round it so it stands out on any token.
    size = 216
    s = Svg(size, size, "star_mark")
    k = size / 96
    pts = resample(star_points(48 * k, 50 * k, 43 * k, 21 * k), 4 * k, corner_round=2 * k)
    halo = smooth_path(wobble(pts, s.rng, 0.8 * k))
    s.add(f'<path d="{halo}" fill="{rgb(PAPER)}" stroke="{rgb(PAPER)}" stroke-width="{f(11 * k)}" stroke-linejoin="round"/>')
    s.blob([(x + 2 * k, y + 3 * k) for x, y in pts], (90, 60, 30), 0.3, amp=k)
    s.washed_shape(pts, GOLD, (150, 95, 40), width=4.6 * k)
    s.ink_line([(36 * k, 40 * k), (42 * k, 29 * k)], (255, 250, 225), 3.6 * k, opacity=0.9)
    write("star_mark", s)


def make_star_mark_frame():
    # the star bursting into a ring of glints as it is lost; shown from a third of its size up to full
    s = Svg(216, 216, "star_mark_frame_01")
    c = 108
    for i in range(10):
        a = 2 * math.pi * i / 10 + 0.2
        r0, r1 = 56, 100 if i % 2 == 0 else 82
        s.ink_line([(c + r0 * math.cos(a), c + r0 * math.sin(a)), (c + r1 * math.cos(a), c + r1 * math.sin(a))],
                   (200, 140, 60), 8, opacity=0.9)
    for i in range(5):
        a = 2 * math.pi * i / 5 - math.pi / 2 + 0.6
        pts = star_points(c + 68 * math.cos(a), c + 68 * math.sin(a), 16, 7)
        s.blob(pts, GOLD, 0.95, amp=0.5)
    pts = resample(star_points(c, c + 3, 42, 20), 5)
    s.washed_shape(pts, mix(GOLD, PAPER, 0.3), (170, 110, 50), width=5)
    write("star_mark_frame_01", s)


def make_bruises(n):
    # Drawn in light grey so the kind's colour tints it; more cracks the closer the end: 4 and 3 a few
    # strokes of worry, 2 a cracked shell, 1 broken all over.
    name = "bruises%d" % n
    s = Svg(200, 200, name)
    white = (250, 250, 250)
    rng = s.rng
    level = {4: 0, 3: 1, 2: 2, 1: 3}[n]
    # a dashed ring of worry round the token
    ring = circle_points(C, C, 94, 64)
    d = smooth_path(wobble(ring, rng, 2.5))
    s.add(f'<path d="{d}" fill="none" stroke="{rgb(white)}" stroke-width="{5 + level}" stroke-dasharray="{18 - level * 3} {14 - level * 2}" stroke-linecap="round" stroke-opacity="0.95"/>')
    cracks = [(-50, -60, 1), (55, 40, 2), (-60, 45, 3), (60, -45, 3), (0, 70, 3), (-5, -78, 3)]
    for i, (x, y, lv) in enumerate(cracks):
        if lv > level:
            continue
        a = math.atan2(y, x)
        pts = [(C + x, C + y)]
        length = 26 + 6 * level
        for k in range(3):
            a += rng.uniform(-0.6, 0.6)
            px, py = pts[-1]
            pts.append((px - math.cos(a) * length / 3, py - math.sin(a) * length / 3))
        s.ink_line(pts, white, 5.5, opacity=0.95, amp=0.5, cap="round")
        bx, by = pts[1]
        s.ink_line([(bx, by), (bx - math.cos(a + 0.9) * 12, by - math.sin(a + 0.9) * 12)], white, 4, opacity=0.9, amp=0.3)
    # the count itself: that many pips in the top-right
    for i in range(n):
        x = C + 52 + 14 * i - 7 * (n - 1) - 0
        y = C - 80
        s.blob(circle_points(x, y, 7, 12), white, 1.0, amp=0.6)
    write(name, s)


def make_bg_frame():
    s = Svg(200, 200, "bg_frame")
    s.defs.append(
        '<filter id="tex" x="0" y="0" width="100%" height="100%" color-interpolation-filters="sRGB">'
        '<feTurbulence type="fractalNoise" baseFrequency="0.06" numOctaves="3" seed="11" stitchTiles="stitch" result="n"/>'
        '<feColorMatrix in="n" type="matrix" values="0 0 0 0 0.55  0 0 0 0 0.42  0 0 0 0 0.42  0 0 0 0.35 -0.08"/>'
        '</filter>')
    base = mix(mix(PAPER, INK, 0.11), (214, 180, 150), 0.25)
    s.add(f'<rect x="0" y="0" width="200" height="200" fill="{rgb(base)}"/>')
    s.add('<rect x="0" y="0" width="200" height="200" filter="url(#tex)"/>')
    # soft pencil edge just inside the cell
    pts = resample([(6, 6), (194, 6), (194, 194), (6, 194)], 10)
    s.ink_line(pts, mix(INK, PAPER, 0.4), 2.5, closed=True, opacity=0.45, amp=1.2)
    write("bg_frame", s)


def make_blank():
    write("blank", Svg(4, 4, "blank"))


# Level screen -------------------------------------------------------------------------------------------
def button_base(s, cx, cy, r, wash=(250, 240, 222), ink=INK, width=None):
    pts = circle_points(cx, cy, r, 48)
    s.blob([(x + r * 0.03, y + r * 0.06) for x, y in pts], mix(PAPER, INK, 0.6), 0.22, amp=1.5)
    s.washed_shape(pts, wash, ink, width=width or r * 0.07)


def arrow_head(s, tip, angle, size, ink, width):
    a1, a2 = angle + math.radians(150), angle - math.radians(150)
    s.ink_line([(tip[0] + size * math.cos(a1), tip[1] + size * math.sin(a1)), tip,
                (tip[0] + size * math.cos(a2), tip[1] + size * math.sin(a2))], ink, width, amp=0.4)


def make_restart(name, size):
    s = Svg(size, size, name)
    c = size / 2
    r = size * 0.45
    button_base(s, c, c, r, wash=(238, 226, 236) if size > 250 else (250, 240, 222))
    rr = r * 0.52
    pts = [(c + rr * math.cos(math.radians(a)), c + rr * math.sin(math.radians(a))) for a in range(-60, 235, 12)]
    w = size * 0.055
    s.ink_line(pts, INK, w, amp=0.8)
    end = pts[-1]
    arrow_head(s, end, math.radians(235 + 90), size * 0.14, INK, w)
    write(name, s)


def make_menu():
    s = Svg(200, 200, "Menu")
    button_base(s, 100, 100, 90)
    for i, y in enumerate((68, 100, 132)):
        s.blob(circle_points(62, y, 7, 10), INK, 1.0, amp=0.5)
        s.ink_line([(80, y), (110, y + 1), (142, y)], INK, 10, amp=0.8)
    write("Menu", s)


def make_play():
    s = Svg(360, 360, "Play")
    button_base(s, 180, 180, 165, wash=(246, 214, 150))
    tri = resample([(138, 100), (270, 180), (138, 260)], 12, corner_round=14)
    s.washed_shape(tri, (255, 250, 238), INK, width=13)
    write("Play", s)


def make_skip():
    # narrow enough to sit between the third star slot and the buttons on the top ledge
    s = Svg(230, 130, "Skip")
    pts = resample([(16, 18), (214, 18), (214, 112), (16, 112)], 12, corner_round=28)
    s.blob([(x + 3, y + 5) for x, y in pts], mix(PAPER, INK, 0.6), 0.2, amp=1.5)
    s.washed_shape(pts, (250, 240, 222), INK, width=7)
    for x0 in (62, 114):
        tri = resample([(x0, 42), (x0 + 44, 65), (x0, 88)], 8, corner_round=6)
        s.washed_shape(tri, mix(INK, PAPER, 0.45), INK, width=6, double=False)
    s.ink_line([(168, 40), (168, 90)], INK, 10, amp=0.5)
    write("Skip", s)


def make_pwyw():
    s = Svg(200, 200, "Pwyw")
    button_base(s, 100, 100, 90)
    heart = []
    for i in range(60):
        t = 2 * math.pi * i / 60
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        heart.append((100 + x * 3.3, 104 + y * 3.3))
    s.washed_shape(heart, (232, 120, 130), (140, 50, 70), width=6)
    write("Pwyw", s)


def make_counter(name):
    # an hourglass: sand runs low for the last three rounds
    s = Svg(160, 160, name)
    left = {"Counter3": 3, "Counter2": 2, "Counter1": 1}.get(name)
    ink = INK if left is None else mix(INK, (180, 40, 40), 0.35 + 0.15 * (3 - left))
    glass = [(40, 22), (120, 22), (118, 34), (84, 76), (84, 84), (118, 126), (120, 138), (40, 138), (42, 126),
             (76, 84), (76, 76), (42, 34)]
    s.blob(resample(glass, 8), (255, 252, 245), 0.85)
    sand = (236, 196, 120)
    top = 0.75 if left is None else {3: 0.4, 2: 0.25, 1: 0.1}[left]
    ytop = 76 - 40 * top
    half = 36 * top
    s.blob([(80 - half, ytop), (80 + half, ytop), (82, 76), (78, 76)], sand, 0.95, amp=0.5)
    bottom = 1 - top
    ybot = 134 - 40 * bottom
    s.blob([(80 - 6, ybot), (80 + 6, ybot), (80 + 36, 132), (80 - 36, 132)], sand, 0.95, amp=0.5)
    s.ink_line([(80, 80), (80, ybot)], sand, 3, amp=0.2)
    s.ink_line(resample(glass, 8), ink, 6, closed=True, amp=0.8)
    for y in (18, 142):
        s.ink_line([(28, y), (80, y + 1), (132, y)], ink, 11, amp=0.6)
    if left is not None:
        for i in range(4 - left):  # worry lines beside the glass
            y = 50 + 22 * i
            s.ink_line([(140, y), (152, y - 6)], ink, 4, amp=0.2)
            s.ink_line([(20, y), (8, y - 6)], ink, 4, amp=0.2)
    write(name, s)


def make_gameover(name):
    s = Svg(240, 240, name)
    c = 120
    if name == "GameOverRounds":  # a clock run out
        pts = circle_points(c, c + 4, 92, 48)
        s.washed_shape(pts, (250, 242, 228), INK, width=8)
        for i in range(12):
            a = 2 * math.pi * i / 12
            s.ink_line([(c + 76 * math.cos(a), c + 4 + 76 * math.sin(a)), (c + 84 * math.cos(a), c + 4 + 84 * math.sin(a))], INK, 5)
        s.ink_line([(c, c + 4), (c, c - 56)], INK, 9)
        s.ink_line([(c, c + 4), (c + 2, c - 40)], INK, 6)
        s.blob(circle_points(c, c + 4, 8, 10), INK)
        for x in (40, 200):  # ringing
            s.ink_line([(x, 26), (x + (10 if x < c else -10), 12)], INK, 6)
    elif name == "GameOverStars":  # a star broken in two
        left = resample([(c - 8, 30), (c - 30, 92), (c - 100, 94), (c - 44, 136), (c - 66, 206), (c - 10, 164), (c - 22, 120), (c + 4, 96)], 10)
        right = resample([(c + 8, 30), (c + 14, 94), (c - 8, 120), (c + 6, 166), (c + 66, 206), (c + 44, 136), (c + 100, 94), (c + 30, 92)], 10)
        s.washed_shape([(x - 8, y + 6) for x, y in left], mix(GOLD, PAPER, 0.35), INK, width=7)
        s.washed_shape([(x + 8, y - 4) for x, y in right], mix(GOLD, PAPER, 0.35), INK, width=7)
    else:  # GameOverMoves: two tokens that cannot pass each other
        s.washed_shape(resample(regular_polygon(70, 130, 52, 6, 0), 8, corner_round=6), TOKEN_WASH[0], TOKEN_INK[0], width=6)
        s.washed_shape(circle_points(172, 130, 50, 40), TOKEN_WASH[5], TOKEN_INK[5], width=6)
        s.ink_line([(c - 78, 46), (c, 38), (c + 78, 46)], INK, 8)
        arrow_head(s, (c + 82, 46), 0.1, 22, INK, 8)
        arrow_head(s, (c - 82, 46), math.pi - 0.1, 22, INK, 8)
        s.ink_line([(c - 16, 24), (c + 16, 60)], (170, 50, 60), 8)
        s.ink_line([(c + 16, 24), (c - 16, 60)], (170, 50, 60), 8)
    write(name, s)


# Homemade Apple's loops are English enough, but its Czech "b" reads like an "l" and it has no Cyrillic:
# Czech and Russian take Marck Script, a script that stays legible in both.
STATUS_WORDS = {
    "Status_1_English": ("Good!", "HomemadeApple_czech_chars.ttf", 1),
    "Status_2_English": ("Great!", "HomemadeApple_czech_chars.ttf", 2),
    "Status_3_English": ("Perfect!", "HomemadeApple_czech_chars.ttf", 3),
    "Status_1_Czech": ("Dobře!", "MarckScript-Regular.ttf", 1),
    "Status_2_Czech": ("Skvěle!", "MarckScript-Regular.ttf", 2),
    "Status_3_Czech": ("Dokonalé!", "MarckScript-Regular.ttf", 3),
    "Status_1_Russian": ("Хорошо!", "MarckScript-Regular.ttf", 1),
    "Status_2_Russian": ("Отлично!", "MarckScript-Regular.ttf", 2),
    "Status_3_Russian": ("Идеально!", "MarckScript-Regular.ttf", 3),
}

STATUS_W, STATUS_H = 900, 320
# The word lives between the row of stars and the lower edge, and no wider than this.
STATUS_WORD_TOP, STATUS_WORD_BOTTOM, STATUS_WORD_WIDTH = 64, STATUS_H - 10, 820


def status_word_fit(word, font_file):
    """Size and baseline that keep the whole inked word, loops and tails too, inside its band."""
    size = 150 if "Homemade" in font_file else 190
    _, width = text_path(font_file, word, size, 0, 0)
    size *= min(1.0, STATUS_WORD_WIDTH / width)
    top, bottom = text_extent(font_file, word, size)
    band = STATUS_WORD_BOTTOM - STATUS_WORD_TOP
    if bottom - top > band:
        size *= band / (bottom - top)
        top, bottom = text_extent(font_file, word, size)
    # as low as the band allows, so that short words keep the room above for the stars
    baseline = min(212, STATUS_WORD_BOTTOM - bottom)
    return size, baseline


def make_status(name):
    word, font_file, stars = STATUS_WORDS[name]
    s = Svg(STATUS_W, STATUS_H, name)
    size, baseline = status_word_fit(word, font_file)
    d, width = text_path(font_file, word, size, 450, baseline)
    s.add(f'<path d="{d}" fill="{rgb(mix(INK, (255, 255, 255), 0.55))}" transform="translate(4 6)"/>')
    s.add(f'<path d="{d}" fill="{rgb(INK)}" stroke="{rgb(INK)}" stroke-width="2" stroke-linejoin="round"/>')
    # a swash underneath, longer and golden for a better result
    x0, x1 = 450 - width * 0.42, 450 + width * (0.2 + 0.08 * max(stars, 2))
    y = min(282, baseline + 70)
    s.ink_line([(x0, y), (450, y - 10), (x1, y - 14), (x1 + 40, y - 26)], GOLD if stars == 3 else mix(INK, PAPER, 0.3), 9, amp=1.5)
    # the stars won, in a row above the word
    for i in range(stars):
        x = 450 + (i - (stars - 1) / 2) * 62
        pts = star_points(x, 32, 24, 11)
        s.blob([(px + 2, py + 3) for px, py in pts], (120, 80, 40), 0.25, amp=0.4)
        s.washed_shape(pts, GOLD, mix(GOLD, INK, 0.65), width=3, double=False)
    write(name, s)


def bubble_outline(w, h, tail=True):
    """The chat bubble: a rounded box with a tail at the bottom right, toward the speaking token."""
    r = 60
    pts = []
    # corners of a rounded rectangle, clockwise from the top-left; the tail sits in the bottom-right slice
    def corner(cx, cy, a0):
        for i in range(7):
            a = math.radians(a0 + 90 * i / 6)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    m = 14
    corner(m + r, m + r, 180)
    corner(w - m - r - 40, m + r, 270)
    if tail:
        # down the right side, then out to the tail and back along the bottom
        pts.append((w - m - 40, h - m - r + 10))
        pts.append((w - m - 20, h - m - 10))
        pts.append((w - m, h - m + 4))
        pts.append((w - m - 40 - r * 0.6, h - m))
    else:
        corner(w - m - r - 40, h - m - r, 0)
    corner(m + r, h - m - r, 90)
    return pts


def straight(pts, step=14):
    return resample(pts, step)


def make_chat_bubble(name, fill):
    w, h = 1000, 200
    s = Svg(w, h, name)
    pts = straight(bubble_outline(w, h), 16)
    if fill:
        s.blob(pts, (255, 251, 242), 1.0, amp=0.0)
    else:
        # the outline only, in near-white so the speaker's colour tints it
        d = smooth_path(pts)
        s.add(f'<path d="{d}" fill="none" stroke="#f4f4f4" stroke-width="9" stroke-linejoin="round"/>')
        # a second, finer pass of the pen; straight where the bubble stretches so its tiles meet
        s.add(f'<path d="{d}" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="3.5" stroke-linejoin="round" transform="translate(3 3)"/>')
    write(name, s)


def make_chat_icon():
    s = Svg(200, 180, "ChatIcon")
    body = resample([(20, 24), (180, 24), (180, 124), (88, 124), (48, 162), (56, 124), (20, 124)], 10, corner_round=14)
    s.blob([(x + 4, y + 6) for x, y in body], mix(PAPER, INK, 0.6), 0.2, amp=1.5)
    s.washed_shape(body, (250, 242, 228), INK, width=8)
    for x in (62, 100, 138):
        s.blob(circle_points(x, 74, 10, 12), INK, 1.0, amp=0.6)
    write("ChatIcon", s)


def make_chat_counter():
    s = Svg(100, 100, "ChatCounter")
    s.washed_shape(circle_points(50, 50, 42, 32), (214, 96, 96), (140, 40, 50), width=5)
    write("ChatCounter", s)


def make_chat_background():
    s = Svg(400, 400, "ChatBackground")
    s.defs.append(
        '<filter id="tex" x="0" y="0" width="100%" height="100%" color-interpolation-filters="sRGB">'
        '<feTurbulence type="fractalNoise" baseFrequency="0.05" numOctaves="3" seed="5" result="n"/>'
        '<feColorMatrix in="n" type="matrix" values="0 0 0 0 0.5  0 0 0 0 0.4  0 0 0 0 0.42  0 0 0 0.3 -0.08"/>'
        '</filter>')
    # a sheet with a torn top edge, shadow on the left, right and top
    top = []
    for i in range(41):
        x = i * 10
        top.append((x, 26 + 5 * math.sin(i * 1.7) + 3 * math.sin(i * 0.6)))
    sheet = top + [(400, 400), (0, 400)]
    s.add(f'<path d="{smooth_path([(x, y - 6) for x, y in sheet])}" fill="{rgb(mix(PAPER, INK, 0.5))}" fill-opacity="0.25"/>')
    s.add(f'<path d="{smooth_path(sheet)}" fill="{rgb(mix(PAPER, (255, 255, 255), 0.3))}"/>')
    s.add(f'<path d="{smooth_path(sheet)}" filter="url(#tex)"/>')
    s.ink_line(top, mix(INK, PAPER, 0.3), 3, opacity=0.6, amp=0.5)
    write("ChatBackground", s)


def speaker_bubble_outline():
    # over the upper right of the token the sprite hangs on; the sprite's centre is the anchor point
    pts = []
    cx, cy, rx, ry = 222, 74, 66, 52
    for i in range(40):
        a = 2 * math.pi * i / 40
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts, (cx, cy)


def make_speaker_bubble():
    s = Svg(300, 300, "bubble_bubble")
    pts, (cx, cy) = speaker_bubble_outline()
    s.blob([(x + 3, y + 5) for x, y in pts], mix(PAPER, INK, 0.6), 0.25, amp=1.5)
    s.washed_shape(pts, (255, 252, 244), INK, width=6)
    # thought puffs trailing down to the token
    for (x, y, r) in ((176, 136, 12), (160, 154, 8)):
        c = circle_points(x, y, r, 16)
        s.washed_shape(c, (255, 252, 244), INK, width=4, double=False)
    write("bubble_bubble", s)


def make_speaker_symbol(n):
    s = Svg(300, 300, "bubble_symbol%d" % n)
    _, (cx, cy) = speaker_bubble_outline()
    for i in range(n):
        x = cx - 30 + 30 * i
        s.blob(circle_points(x, cy + 2, 9, 12), INK, 1.0, amp=0.6)
    write("bubble_symbol%d" % n, s)


# Backgrounds --------------------------------------------------------------------------------------------
def paper_page(name, page_w, page_h, view):
    """A sheet of warm paper: slow mottling, a few fibres and a faint vignette. view crops a piece."""
    s = Svg(view[2], view[3], name, view=view)
    s.defs.append(
        f'<filter id="mottle" filterUnits="userSpaceOnUse" x="0" y="0" width="{page_w}" height="{page_h}" color-interpolation-filters="sRGB">'
        '<feTurbulence type="fractalNoise" baseFrequency="0.0016 0.0022" numOctaves="3" seed="3" result="n"/>'
        '<feColorMatrix in="n" type="matrix" values="0 0 0 0 0.55  0 0 0 0 0.42  0 0 0 0 0.36  0 0 0 0.3 -0.1"/>'
        '</filter>')
    s.defs.append(
        f'<filter id="fibre" filterUnits="userSpaceOnUse" x="0" y="0" width="{page_w}" height="{page_h}" color-interpolation-filters="sRGB">'
        '<feTurbulence type="fractalNoise" baseFrequency="0.06" numOctaves="2" seed="9" result="n"/>'
        '<feColorMatrix in="n" type="matrix" values="0 0 0 0 0.52  0 0 0 0 0.42  0 0 0 0 0.38  0 0 0 1.6 -0.95"/>'
        '</filter>')
    s.defs.append(
        f'<radialGradient id="vig" cx="{page_w / 2}" cy="{page_h * 0.45}" r="{max(page_w, page_h) * 0.62}" gradientUnits="userSpaceOnUse">'
        f'<stop offset="0.55" stop-color="{rgb(INK)}" stop-opacity="0"/><stop offset="1" stop-color="{rgb(INK)}" stop-opacity="0.16"/>'
        '</radialGradient>')
    s.add(f'<rect x="0" y="0" width="{page_w}" height="{page_h}" fill="{rgb(PAPER)}"/>')
    s.add(f'<rect x="0" y="0" width="{page_w}" height="{page_h}" filter="url(#mottle)"/>')
    s.add(f'<rect x="0" y="0" width="{page_w}" height="{page_h}" filter="url(#fibre)" opacity="0.22"/>')
    s.add(f'<rect x="0" y="0" width="{page_w}" height="{page_h}" fill="url(#vig)"/>')
    write(name, s)


def main():
    global OUT, FONTS
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    OUT, FONTS, stamp = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(OUT, exist_ok=True)
    for kind in range(11):
        make_token(kind)
    for kind in range(8):
        for face in range(1, 13):
            draw_face(face, kind)
    make_blank()
    make_star_mark()
    make_star_mark_frame()
    for n in range(1, 5):
        make_bruises(n)
    make_bg_frame()
    make_restart("Restart", 200)
    make_restart("GameOverRestartButton", 360)
    make_menu()
    make_play()
    make_skip()
    make_pwyw()
    make_star("Star", 280, True, False)
    make_star("StarEmpty", 280, False, False)
    make_star("StarFaded", 200, True, True)
    make_star("StarFadedEmpty", 200, False, True)
    for n in ("Counter1", "Counter2", "Counter3", "CounterNormal"):
        make_counter(n)
    for n in ("GameOverMoves", "GameOverStars", "GameOverRounds"):
        make_gameover(n)
    for n in STATUS_WORDS:
        make_status(n)
    make_chat_bubble("ChatBubble", False)
    make_chat_bubble("ChatBubbleBackground", True)
    make_chat_icon()
    make_chat_counter()
    make_chat_background()
    make_speaker_bubble()
    for n in range(1, 4):
        make_speaker_symbol(n)
    paper_page("9x16_iphone_01", 1537, 2732, (0, 0, 1537, 2732))
    paper_page("3x4_ipad_01", 2048, 2732, (0, 0, 2048, 1366))
    paper_page("3x4_ipad_02", 2048, 2732, (0, 1366, 2048, 1366))
    # Every other script beside this one that has a make_all draws its part of the game (a chapter's
    # story screens, tutorials and backgrounds, the menu, ...) with the same pen; each part keeps its
    # own file so they can be painted side by side.
    import importlib
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, here)
    for script in sorted(os.listdir(here)):
        module_name, ext = os.path.splitext(script)
        if ext != ".py" or module_name == "generate":
            continue
        module = importlib.import_module(module_name)
        if hasattr(module, "make_all"):
            module.make_all(sys.modules[__name__])
    with open(stamp, "w") as fh:
        fh.write("generated\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())

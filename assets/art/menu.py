"""The menu's pictures: the wide map of the whole game, the buttons that sit on its path, the navigation
arrows, the option icons, the separator, the splash and the Ultra HD sheet.

Called by generate.py with itself as `g`, so everything shares its pen, washes and paper. The path along
which the level buttons lie is data: map_path.txt beside this file holds its control points, the level
points and the chapter titles' places, and the map is painted around that path (the worn track under
it, the scenery kept clear of the buttons). `python3 menu.py path` writes map_path.txt again from the
path's design below; the build only reads it.

The map is one picture 14400 x 2048 reference pixels, cut into eight tiles "map_01" ... "map_08" of
1800 x 2048 (left to right) so that every tile fits one atlas at full resolution. Its nine regions, one
per chapter, run left to right in story order, the palette darkening from the bog to the lair and
bright again in the spring moor.
"""
import math
import os
import random

MAP_W, MAP_H = 14400, 2048
TILE_W = 1800
TILES = MAP_W // TILE_W
LEVELS = 54
POINTS = LEVELS + 2  # every level and the two pay-what-you-want buttons, before chapters 2 and 3
RESOLUTION = 2200  # measuring steps the spline needs so its evenly spaced points fall on the joints
HERE = os.path.dirname(os.path.abspath(__file__))
PATH_FILE = os.path.join(HERE, "map_path.txt")

CHAPTERS = ("Finding Friends", "Me and My Friends", "We and Our Game", "We and Them", "Evil Forces",
            "Finding the Beast", "Web of Tentacles", "Strike Back", "Restoration")


# The path -----------------------------------------------------------------------------------------------
# Canvas coordinates here and in map_path.txt: x to the right, y up, origin at the map's bottom-left
# corner, one unit per reference pixel (PPU 100), so they are the map rectangle's local coordinates
# when its pivot is (0, 0). The SVG painting flips y.
def guide_y(x):
    return 930 + 360 * math.sin(2 * math.pi * (x - 330) / 1560 + 0.9) + 45 * math.sin(2 * math.pi * x / 2900 + 0.4)


def guide_slope(x):
    return (360 * 2 * math.pi / 1560 * math.cos(2 * math.pi * (x - 330) / 1560 + 0.9)
            + 45 * 2 * math.pi / 2900 * math.cos(2 * math.pi * x / 2900 + 0.4))


def point_kinds():
    """What stands on each of the 56 points, in order: ("level", n, chapter, first) or ("pwyw", 0, c, False)."""
    kinds = []
    n = 0
    for c in range(1, 10):
        if c in (2, 3):
            kinds.append(("pwyw", 0, c, False))
        for i in range(6):
            n += 1
            kinds.append(("level", n, c, i == 0))
    return kinds


def guide_arc(x0, x1, step=0.5):
    """Cumulative arc lengths of the guide curve sampled every `step` from x0 to x1."""
    xs = [x0 + i * step for i in range(int((x1 - x0) / step) + 1)]
    lengths = [0.0]
    for a, b in zip(xs, xs[1:]):
        lengths.append(lengths[-1] + math.hypot(b - a, guide_y(b) - guide_y(a)))
    return xs, lengths


def points_at(xs, lengths, targets):
    out, j = [], 0
    for t in targets:
        while j < len(lengths) - 1 and lengths[j + 1] <= t:
            j += 1
        out.append(xs[j])
    return [(x, guide_y(x)) for x in out]


def control_points_through(pts):
    """A cubic curve between every two neighbouring points; joints mirrored along the guide's tangent."""
    ctrl = []
    for k, (x, y) in enumerate(pts):
        dx, dy = 1.0, guide_slope(x)
        ln = math.hypot(dx, dy)
        dx, dy = dx / ln, dy / ln
        near = [math.dist(pts[k], pts[j]) for j in (k - 1, k + 1) if 0 <= j < len(pts)]
        h = sum(near) / len(near) / 3
        if k > 0:
            ctrl.append((x - dx * h, y - dy * h))
        ctrl.append((x, y))
        if k < len(pts) - 1:
            ctrl.append((x + dx * h, y + dy * h))
    return ctrl


def curve_length(seg, steps=64):
    total, prev = 0.0, seg[0]
    for j in range(1, steps + 1):
        q = bezier(*seg, j / steps)
        total += math.dist(prev, q)
        prev = q
    return total


def design_control_points():
    """56 joints from x = 330 to MAP_W - 330 along the guide, spaced so that the 55 curves between them
    have equal lengths: then the screen's evenly spaced points land on the joints."""
    xs, lengths = guide_arc(330.0, MAP_W - 330.0)
    gaps = [1.0] * (POINTS - 1)
    for _ in range(8):
        scale = lengths[-1] / sum(gaps)
        targets = [0.0]
        for gap in gaps:
            targets.append(targets[-1] + gap * scale)
        pts = points_at(xs, lengths, targets)
        pts[-1] = (xs[-1], guide_y(xs[-1]))
        ctrl = control_points_through(pts)
        curves = [curve_length(ctrl[3 * i:3 * i + 4]) for i in range(POINTS - 1)]
        mean = sum(curves) / len(curves)
        gaps = [gap * mean / c for gap, c in zip(gaps, curves)]
    return [(round(x, 1), round(y, 1)) for x, y in ctrl]


def bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return (u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
            u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1])


def spline_point(ctrl, t):
    curves = (len(ctrl) - 1) // 3
    if t >= 1:
        i, t = curves - 1, 1.0
    else:
        t = max(0.0, t) * curves
        i = int(t)
        t -= i
    return bezier(*ctrl[3 * i:3 * i + 4], t)


def equidistant(ctrl, items, resolution):
    """The evenly spaced points exactly as the map screen computes them."""
    prev = spline_point(ctrl, 0)
    lengths, total = [], 0.0
    for i in range(1, resolution + 1):
        p = spline_point(ctrl, i / resolution)
        total += math.dist(prev, p)
        lengths.append(total)
        prev = p
    out = [spline_point(ctrl, 0)]
    step, k = total / (items - 1), 1
    for i, length in enumerate(lengths):
        if length >= step * k:
            out.append(spline_point(ctrl, i / len(lengths)))
            k += 1
            if k == items - 1:
                break
    out.append(spline_point(ctrl, 1))
    return out


def read_path_file(path=PATH_FILE):
    """The sections of map_path.txt: {"control": [(x, y)], "points": [(x, y)], "titles": [(x, y)], ...}."""
    data = {"control": [], "modes": [], "points": [], "titles": [], "regions": []}
    section = None
    with open(path, encoding="utf-8") as fh:
        for line in fh:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] in ("control_points", "modes", "level_points", "chapter_titles", "regions"):
                section = {"control_points": "control", "level_points": "points", "chapter_titles": "titles"}.get(
                    words[0], words[0])
                continue
            if words[0] in ("map", "tiles", "resolution"):
                data[words[0]] = words[1:]
                continue
            if section == "control":
                data["control"].append((float(words[1]), float(words[2])))
            elif section == "modes":
                data["modes"].append(int(words[1]))
            elif section == "points":
                data["points"].append((float(words[1]), float(words[2]), words[3]))
            elif section == "titles":
                data["titles"].append((float(words[1]), float(words[2])))
            elif section == "regions":
                data["regions"].append((float(words[1]), float(words[2])))
    return data


def region_bounds(points):
    """Left and right x of each chapter's region: the pay-what-you-want buttons stand on the borders of
    regions 1|2 and 2|3, the other borders lie halfway between a chapter's last level and the next one's first."""
    kinds = point_kinds()
    bounds = [0.0]
    for c in range(2, 10):
        first = next(i for i, k in enumerate(kinds) if k[2] == c)
        last_before = max(i for i, k in enumerate(kinds) if k[2] == c - 1)
        if kinds[first][0] == "pwyw":
            bounds.append(points[first][0])
        else:
            bounds.append((points[last_before][0] + points[first][0]) / 2)
    bounds.append(float(MAP_W))
    return [(bounds[i], bounds[i + 1]) for i in range(9)]


def write_path_file(path=PATH_FILE):
    ctrl = design_control_points()
    points = equidistant(ctrl, POINTS, RESOLUTION)
    kinds = point_kinds()
    regions = region_bounds(points)
    titles = []
    for c in range(1, 10):
        first = next(i for i, k in enumerate(kinds) if k[0] == "level" and k[2] == c)
        x0, x1 = regions[c - 1]
        x = min(max(points[first][0] + 380, x0 + 720), x1 - 720)
        titles.append((round(x), 1800))
    lines = [
        "# The map screen's path, for a BezierSpline of cubic curves, and the places around it.",
        "# Coordinates: canvas units = reference pixels of the map picture (PPU 100), x to the right, y UP,",
        "# origin at the bottom-left corner of the whole map picture (14400 x 2048): the map rectangle's local",
        "# space when its pivot is (0, 0). The picture is the eight tiles map_01 ... map_08 (bundle",
        "# \"backgrounds\"), each 1800 x 2048, tile i (from 1) with its left edge at x = 1800 * (i - 1).",
        "#",
        "# There is one curve between every two neighbouring points, all of about equal length, so with",
        "# Items = levels + 2 and the resolution below the evenly spaced points fall on the curve joints.",
        "# A map of N levels uses control points 0 ... 3 * (N + 1) (N + 1 curves): six levels end at the",
        "# first level of chapter 2's place, 54 levels use them all. Each chapter then keeps its region.",
        "# The path must be drawn at this resolution too (about 40 steps per curve).",
        "map %d %d" % (MAP_W, MAP_H),
        "tiles map %d %d" % (TILES, TILE_W),
        "resolution %d" % RESOLUTION,
        "",
        "# index x y; joints are every third point (0, 3, 6, ...)",
        "control_points %d" % len(ctrl),
    ]
    lines += ["%d %.1f %.1f" % (i, x, y) for i, (x, y) in enumerate(ctrl)]
    lines += ["", "# one per joint: 0 Free, 1 Aligned, 2 Mirrored (the ends are free)", "modes %d" % POINTS]
    lines += ["%d %d" % (i, 0 if i in (0, POINTS - 1) else 2) for i in range(POINTS)]
    lines += ["", "# the evenly spaced points of the full path (Items = 56): index x y what-stands-there",
              "level_points %d" % len(points)]
    for i, ((x, y), k) in enumerate(zip(points, kinds)):
        what = ("pwyw-before-chapter-%d" % k[2]) if k[0] == "pwyw" else (
            "level%02d%s" % (k[1], "-chapter-%d-first" % k[2] if k[3] else ""))
        lines.append("%d %.1f %.1f %s" % (i, x, y, what))
    lines += ["", "# centre of each chapter's title text, in chapter order (a text about 1300 x 200, size 100)",
              "chapter_titles 9"]
    lines += ["%d %d %d" % (c + 1, x, y) for c, (x, y) in enumerate(titles)]
    lines += ["", "# left and right x of each chapter's region of the picture", "regions 9"]
    lines += ["%d %d %d" % (c + 1, round(a), round(b)) for c, (a, b) in enumerate(regions)]
    with open(path, "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")



# The map picture ---------------------------------------------------------------------------------------
# Key colours of each region, from the heath to the spring moor: sky, far hills, near ground, accent.
REGION_COLOURS = [
    dict(sky=(206, 220, 228), far=(186, 196, 168), near=(150, 168, 118), accent=(178, 120, 170)),
    dict(sky=(208, 224, 222), far=(170, 196, 146), near=(138, 170, 102), accent=(236, 214, 120)),
    dict(sky=(204, 212, 220), far=(176, 184, 158), near=(138, 154, 110), accent=(170, 162, 152)),
    dict(sky=(206, 208, 214), far=(182, 180, 158), near=(152, 160, 116), accent=(176, 96, 74)),
    dict(sky=(182, 186, 184), far=(146, 152, 126), near=(112, 122, 90), accent=(224, 224, 218)),
    dict(sky=(138, 142, 156), far=(104, 102, 114), near=(86, 86, 90), accent=(52, 66, 86)),
    dict(sky=(116, 112, 128), far=(88, 82, 96), near=(74, 70, 80), accent=(150, 144, 150)),
    dict(sky=(86, 70, 98), far=(66, 52, 76), near=(58, 48, 62), accent=(250, 234, 168)),
    dict(sky=(196, 226, 242), far=(168, 214, 140), near=(126, 190, 88), accent=(246, 150, 170)),
]


class MapPainter:
    """Collects the map's drawing as pieces with an x extent, so each tile gets only what it shows."""

    def __init__(self, g):
        self.g = g
        self.s = g.Svg(TILE_W, MAP_H, "map")
        self.items = []
        self.span = (0, MAP_W)
        self.s.add = self._add
        data = read_path_file()
        self.points = [(x, MAP_H - y) for x, y, _ in data["points"]]
        self.kinds = point_kinds()
        self.regions = data["regions"]
        self.control = [(x, MAP_H - y) for x, y in data["control"]]
        self.rng = random.Random(20240)
        self.track = []
        for i in range((len(self.control) - 1) // 3):
            for j in range(6):
                self.track.append(bezier(*self.control[3 * i:3 * i + 4], j / 6))

    def _add(self, text):
        self.items.append((self.span[0], self.span[1], text))

    def at(self, x0, x1):
        self.span = (x0, x1)
        return self.s

    def free(self, x, y, r=0.0):
        """Whether a thing of radius r at (x, y) leaves every button, its number tab and halo clear."""
        for (px, py), k in zip(self.points, self.kinds):
            big = 30 if k[3] else 0
            if abs(x - px) < 150 + big + r and -250 - big - r < y - py < 160 + big + r:
                return False
        return True

    def off_track(self, x, y, r=0.0):
        """Whether a thing of radius r at (x, y) stays off the worn track under the path."""
        for px, py in self.track:
            if abs(px - x) < 60 + r and math.hypot(px - x, py - y) < 60 + r:
                return False
        return True

    def colour(self, x, key):
        centres = [(a + b) / 2 for a, b in self.regions]
        if x <= centres[0]:
            return REGION_COLOURS[0][key]
        for i in range(8):
            if x <= centres[i + 1]:
                t = (x - centres[i]) / (centres[i + 1] - centres[i])
                t = t * t * (3 - 2 * t)
                return self.g.mix(REGION_COLOURS[i][key], REGION_COLOURS[i + 1][key], t)
        return REGION_COLOURS[8][key]

    def gradient(self, key, lighten=0.0, towards=None):
        g = self.g
        gid = self.s.uid("across")
        stops = []
        for i, (a, b) in enumerate(self.regions):
            for x in (a + (b - a) * 0.25, (a + b) / 2, a + (b - a) * 0.75):
                c = self.colour(x, key)
                if lighten:
                    c = g.mix(c, towards or g.PAPER, lighten)
                stops.append('<stop offset="%.4f" stop-color="%s"/>' % (x / MAP_W, g.rgb(c)))
        self.s.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="%d" y2="0">%s'
                           '</linearGradient>' % (gid, MAP_W, "".join(stops)))
        return gid

    def region_of(self, x):
        for i, (a, b) in enumerate(self.regions):
            if x < b:
                return i
        return 8

    def tiles(self):
        g = self.g
        for t in range(TILES):
            x0 = t * TILE_W
            name = "map_%02d" % (t + 1)
            s = g.Svg(TILE_W, MAP_H, name, view=(x0, 0, TILE_W, MAP_H))
            s.defs = self.s.defs
            s.body = [text for a, b, text in self.items if b >= x0 - 260 and a <= x0 + TILE_W + 260]
            g.write(name, s)


def ridge(x0, x1, base, waves, step=30):
    """A hill line y(x) between x0 and x1 made of a few long sine waves (svg y, down)."""
    pts = []
    n = max(2, int((x1 - x0) / step))
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        y = base + sum(h * math.sin(2 * math.pi * x / p + ph) for h, p, ph in waves)
        pts.append((x, y))
    return pts


def land_layer(m, y_of, fill, opacity, ink_opacity, edge_ink=None):
    """One band of land from its hill line down to the bottom of the map, painted tile by tile; the pieces
    meet exactly at the tile edges, so no tile shows a seam."""
    g = m.g
    for t in range(TILES):
        x0, x1 = t * TILE_W, (t + 1) * TILE_W
        s = m.at(x0, x1)
        xs = [x0 + i * 30 for i in range(TILE_W // 30 + 1)]
        line = [(x, y_of(x)) for x in xs]
        body = line + [(x1, MAP_H + 40), (x0, MAP_H + 40)]
        d = "M" + " L".join("%s %s" % (g.f(x), g.f(y)) for x, y in body) + "Z"
        s.add('<path d="%s" fill="url(#%s)" fill-opacity="%s"/>' % (d, fill, g.f(opacity)))
        if ink_opacity:
            inked = [(x, y + 2.5 * math.sin(x / 23.0) + 1.5 * math.sin(x / 7.0)) for x, y in line]
            d = "M" + " L".join("%s %s" % (g.f(x), g.f(y)) for x, y in inked)
            s.add('<path d="%s" fill="none" stroke="url(#%s)" stroke-width="4" stroke-opacity="%s" '
                  'stroke-linecap="round"/>' % (d, edge_ink, g.f(ink_opacity)))


def pigment(m):
    """Pigment settling unevenly over the whole painting: one noise in map coordinates, seamless across tiles."""
    fid = m.s.uid("pigment")
    m.s.defs.append(
        '<filter id="%s" filterUnits="objectBoundingBox" x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB">'
        '<feTurbulence type="fractalNoise" baseFrequency="0.012 0.018" numOctaves="3" seed="17" result="n"/>'
        '<feColorMatrix in="n" type="matrix" values="0 0 0 0 0.3  0 0 0 0 0.24  0 0 0 0 0.26  0 0 0 -0.7 0.42"/>'
        '</filter>' % fid)
    for t in range(TILES):
        x0 = t * TILE_W
        m.at(x0, x0 + TILE_W).add('<rect x="%d" y="0" width="%d" height="%d" filter="url(#%s)" opacity="0.3"/>'
                                  % (x0, TILE_W, MAP_H, fid))


def paint_sky(m):
    g = m.g
    sky = m.gradient("sky")
    for t in range(TILES):
        x0, x1 = t * TILE_W, (t + 1) * TILE_W
        s = m.at(x0, x1)
        top = [(x, 70 + 30 * math.sin(x / 410.0) + 18 * math.sin(x / 137.0)) for x in range(x0, x1 + 1, 30)]
        body = top + [(x1, 980), (x0, 980)]
        d = "M" + " L".join("%s %s" % (g.f(x), g.f(y)) for x, y in body) + "Z"
        s.add('<path d="%s" fill="url(#%s)" fill-opacity="0.85"/>' % (d, sky))
    # a few long brushed clouds, lighter in the fair regions and heavy in the dark ones
    rng = random.Random(77)
    x = 300
    while x < MAP_W - 300:
        r = m.region_of(x)
        w = rng.uniform(380, 760)
        y = rng.uniform(150, 420)
        light = r not in (4, 5, 6, 7)
        c = g.mix(m.colour(x, "sky"), (255, 255, 255) if light else (60, 50, 70), 0.45 if light else 0.35)
        s = m.at(x - w, x + w)
        pts = []
        for i in range(24):
            a = 2 * math.pi * i / 24
            pts.append((x + w / 2 * math.cos(a), y + (46 + 20 * math.sin(3 * a + x)) * math.sin(a)))
        s.blob(pts, c, 0.5, amp=6)
        x += rng.uniform(500, 900)


def paint_hills(m):
    far = m.gradient("far")
    far_ink = m.gradient("far", 0.0)
    land_layer(m, lambda x: 640 + 40 * math.sin(x / 530.0 + 1) + 26 * math.sin(x / 190.0), far, 0.9, 0.35,
               edge_ink=far_ink)
    mid = m.gradient("near", 0.35, (250, 246, 236))
    land_layer(m, lambda x: 820 + 50 * math.sin(x / 700.0 + 2) + 20 * math.sin(x / 230.0 + 1), mid, 0.85, 0.25,
               edge_ink=far_ink)
    near = m.gradient("near")
    land_layer(m, lambda x: 1240 + 60 * math.sin(x / 820.0) + 24 * math.sin(x / 260.0 + 3), near, 0.55, 0.0)


def paint_trail(m):
    """The worn track the path follows: pale, so the drawn path reads on it in every region. One stroke
    for the whole map, in every tile, so it has no joints."""
    g = m.g
    ctrl = m.control
    pts = []
    for i in range((len(ctrl) - 1) // 3):
        for j in range(10):
            pts.append(bezier(*ctrl[3 * i:3 * i + 4], j / 10))
    pts.append(ctrl[-1])
    edge = m.gradient("near", 0.35, (40, 30, 40))
    track = m.gradient("near", 0.7, g.PAPER)
    s = m.at(0, MAP_W)
    s.add('<path d="%s" fill="none" stroke="url(#%s)" stroke-width="78" stroke-opacity="0.25" stroke-linecap="round" '
          'stroke-linejoin="round"/>' % (g.smooth_path(pts, closed=False), edge))
    s.add('<path d="%s" fill="none" stroke="url(#%s)" stroke-width="62" stroke-opacity="0.55" stroke-linecap="round" '
          'stroke-linejoin="round"/>' % (g.smooth_path(g.wobble(pts, s.rng, 3, closed=False), closed=False), track))


def standing_stone(m, s, x, y, w, h, colour=None):
    g = m.g
    colour = colour or (170, 162, 152)
    pts = g.resample([(x - w / 2, y), (x - w * 0.42, y - h), (x + w * 0.38, y - h * 1.04), (x + w / 2, y)], 10,
                     corner_round=w * 0.2)
    s.blob([(px + w * 0.5, y + (y - py) * 0.05 + 6) for px, py in pts[::2]], (40, 40, 40), 0.12, amp=2)
    s.washed_shape(pts, colour, g.mix(colour, g.INK, 0.6), width=5)
    s.ink_line([(x - w * 0.15, y - h * 0.7), (x - w * 0.05, y - h * 0.45)], g.mix(colour, g.INK, 0.6), 3, opacity=0.6)


def heather(m, s, x, y, size=1.0, colour=None, stem=None):
    g = m.g
    colour = colour or (178, 120, 170)
    stem = stem or g.mix(m.colour(x, "near"), g.INK, 0.5)
    for _ in range(3):
        h = s.rng.uniform(20, 36) * size
        lean = s.rng.uniform(-10, 10) * size
        bx = x + s.rng.uniform(-14, 14) * size
        s.ink_line([(bx, y), (bx + lean * 0.5, y - h * 0.6), (bx + lean, y - h)], stem, 2.5 * size, opacity=0.8, amp=0.3)
        for k in range(3):
            s.blob(g.circle_points(bx + lean + s.rng.uniform(-5, 5) * size, y - h + k * 6 * size, 4.5 * size, 8),
                   colour, 0.85, amp=0.5)


def scatter(m, x0, x1, y0, y1, count, draw, r=30, seed=1):
    rng = random.Random(seed)
    placed = 0
    tries = 0
    while placed < count and tries < count * 20:
        tries += 1
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if not m.free(x, y, r) or not m.off_track(x, y - r, r):
            continue
        draw(m.at(x - 200, x + 200), x, y, rng)
        placed += 1


def paint_heath(m, x0, x1):
    for (x, y, w, h) in ((x0 + 250, 700, 66, 150), (x0 + 326, 712, 46, 100), (x0 + 1100, 680, 60, 130),
                         (x0 + 1180, 690, 44, 90), (x0 + 1500, 720, 70, 160)):
        standing_stone(m, m.at(x - 100, x + 100), x, y, w, h)
    scatter(m, x0 + 40, x1 - 60, 860, 2040, 110, lambda s, x, y, rng: heather(m, s, x, y, 1.1 + (y - 860) / 1300),
            r=18, seed=11)
    scatter(m, x0 + 60, x1 - 60, 1000, 2000, 5, lambda s, x, y, rng: standing_stone(
        m, s, x, y, 60 + (y - 1000) * 0.05, 130 + (y - 1000) * 0.12), r=70, seed=12)


def birch(m, s, x, y, h, rng):
    """A slim birch: a white trunk with black marks, a few twigs and a loose crown of small yellow-green dabs."""
    g = m.g
    ink = (64, 60, 56)
    w = max(5.0, h * 0.034)
    lean = rng.uniform(-0.06, 0.06) * h
    top = (x + lean, y - h)
    crown = g.mix((206, 214, 116), (150, 184, 92), rng.random())
    for k in range(22):
        t = rng.uniform(0.4, 1.02)
        cx = x + lean * t + rng.uniform(-h * 0.24, h * 0.24) * (1.2 - t)
        cy = y - h * t + rng.uniform(-h * 0.06, h * 0.06)
        s.blob(g.circle_points(cx, cy, h * rng.uniform(0.05, 0.09), 10), crown, 0.5, amp=h * 0.012)
    for k in range(4):
        t = rng.uniform(0.45, 0.85)
        bx, by = x + lean * t, y - h * t
        side = 1 if k % 2 else -1
        s.ink_line([(bx, by), (bx + side * h * 0.1, by - h * 0.08), (bx + side * h * 0.16, by - h * 0.1)], ink, 2,
                   opacity=0.7, amp=0.4)
    pts = [(x - w, y), (top[0] - w * 0.45, top[1]), (top[0] + w * 0.45, top[1]), (x + w, y)]
    s.washed_shape(pts, (248, 246, 238), ink, width=2.5, double=False)
    for k in range(int(h / 34)):
        t = rng.uniform(0.05, 0.9)
        yy = y - h * t
        xx = x + lean * t
        s.ink_line([(xx - w * 0.9, yy), (xx + w * rng.uniform(-0.2, 0.7), yy + 2)], ink, rng.uniform(2.5, 4.5),
                   opacity=0.85, amp=0.2)


def paint_birches(m, x0, x1):
    # the brook: from the far hills down across the path to the bottom of the map
    bx = (x0 + x1) / 2 + 60
    pts = []
    for i in range(40):
        t = i / 39
        pts.append((bx + 220 * math.sin(t * 5.2) + (t - 0.5) * 300, 640 + t * 1460))
    s = m.at(bx - 700, bx + 700)
    s.ink_line(pts, (110, 150, 180), 66, opacity=0.45, amp=4)
    s.ink_line(pts, (160, 200, 226), 44, opacity=0.85, amp=4)
    s.ink_line([(x + 6, y) for x, y in pts], (236, 246, 250), 7, opacity=0.8, amp=4)
    for i in range(0, 40, 5):  # stepping stones where the track crosses, and glints on the water
        x, y = pts[i]
        s.ink_line([(x - 12, y + 4), (x + 10, y + 2)], (250, 252, 255), 4, opacity=0.9, amp=0.2)
    rng = random.Random(5)
    for i in range(44):  # the far wood along the hills
        x = x0 + 30 + (x1 - x0 - 60) * i / 43 + rng.uniform(-18, 18)
        y = 720 + rng.uniform(-40, 30)
        if m.free(x, y - 70, 20) and m.off_track(x, y - 60, 20):
            birch(m, m.at(x - 120, x + 120), x, y, rng.uniform(140, 200), rng)
    scatter(m, x0 + 40, x1 - 40, 900, 2040, 30, lambda s, x, y, rng: birch(m, s, x, y, 240 + (y - 900) * 0.3, rng),
            r=45, seed=21)
    scatter(m, x0 + 20, x1 - 20, 880, 2040, 60, lambda s, x, y, rng: heather(m, s, x, y, 1.0, (236, 214, 120)),
            r=15, seed=22)


def paint_stone_circle(m, x0, x1):
    g = m.g
    # the ring stands on the rise above the path's dip, where no button is
    cx, cy = 4470, 1010
    s = m.at(cx - 500, cx + 500)
    ring = [(cx + 380 * math.cos(a), cy + 120 * math.sin(a)) for a in [2 * math.pi * i / 40 for i in range(40)]]
    s.blob(ring, g.mix((150, 166, 120), g.PAPER, 0.3), 0.6, amp=8)
    order = sorted(range(13), key=lambda i: math.sin(2 * math.pi * i / 13 + 0.2))
    for i in order:  # back stones first
        a = 2 * math.pi * i / 13 + 0.2
        x, y = cx + 340 * math.cos(a), cy + 100 * math.sin(a)
        h = 120 + 50 * (math.sin(a) + 1)
        if m.free(x, y - h / 2, h / 2):
            standing_stone(m, m.at(x - 120, x + 120), x, y, h * 0.45, h, (172, 166, 156))
    for (x, y) in ((cx, cy + 10),):
        if m.free(x, y - 40, 60):
            s.washed_shape(g.resample([(x - 120, y), (x + 120, y - 8), (x + 110, y + 40), (x - 110, y + 44)], 12),
                           (180, 172, 160), (90, 84, 80), width=4)
    scatter(m, x0 + 40, x1 - 40, 900, 2030, 40, lambda s, x, y, rng: heather(m, s, x, y, 1.1, (190, 150, 180)),
            r=20, seed=31)


def built(g, pts):
    """A made thing keeps its corners: the pen goes round them instead of smoothing them away."""
    return g.resample(pts, 8, corner_round=3)


def house(m, s, x, y, w, h, roof):
    g = m.g
    wall = (232, 214, 184)
    ink = (96, 70, 60)
    s.washed_shape(built(g, [(x - w / 2, y), (x - w / 2, y - h), (x + w / 2, y - h), (x + w / 2, y)]), wall, ink,
                   width=3, double=False)
    s.washed_shape(built(g, [(x - w / 2 - 8, y - h), (x, y - h - w * 0.55), (x + w / 2 + 8, y - h)]), roof, ink,
                   width=3, double=False)
    s.add('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" fill-opacity="0.8"/>'
          % (g.f(x - w * 0.12), g.f(y - h * 0.6), g.f(w * 0.24), g.f(h * 0.3), g.rgb((90, 80, 90))))


def paint_town(m, x0, x1):
    g = m.g
    # tidy rows of houses behind the wall, all alike and all in line
    for row, y in enumerate((470, 540, 610)):
        x = x0 + 150 + (row % 2) * 48
        while x < x1 - 130:
            house(m, m.at(x - 70, x + 70), x, y, 82, 62, g.mix((178, 94, 72), (150, 112, 92), row * 0.4))
            x += 98
    # the wall with its battlements and a tower at each end
    s = m.at(x0, x1)
    wall_top = 640
    stone = (206, 192, 166)
    ink = (100, 84, 76)
    s.washed_shape(built(g, [(x0 + 40, 800), (x0 + 40, wall_top), (x1 - 40, wall_top), (x1 - 40, 800)]), stone, ink,
                   width=5)
    x = x0 + 50
    while x < x1 - 80:
        s.washed_shape(built(g, [(x, wall_top), (x, wall_top - 34), (x + 40, wall_top - 34), (x + 40, wall_top)]),
                       stone, ink, width=3, double=False)
        x += 74
    for k in range(5):
        yy = 672 + k * 26
        s.ink_line([(x0 + 50, yy), (x1 - 50, yy + 2)], ink, 2, opacity=0.3, amp=1)
        for j in range(int((x1 - x0) / 110)):
            xx = x0 + 80 + j * 110 + (k % 2) * 55
            s.ink_line([(xx, yy), (xx, yy + 26)], ink, 2, opacity=0.25, amp=0.2)
    for tx in (x0 + 90, x1 - 90):
        s.washed_shape(built(g, [(tx - 70, 820), (tx - 70, 520), (tx + 70, 520), (tx + 70, 820)]), stone, ink, width=5)
        s.washed_shape(built(g, [(tx - 86, 520), (tx, 400), (tx + 86, 520)]), (160, 82, 70), ink, width=4)
        s.add('<rect x="%s" y="580" width="28" height="50" rx="14" fill="%s" fill-opacity="0.8"/>' % (g.f(tx - 14), g.rgb((70, 60, 70))))
        s.ink_line([(tx, 400), (tx, 340)], ink, 4)
        s.blob([(tx, 340), (tx + 50, 352), (tx, 366)], (200, 80, 70), 0.9, amp=1)
    # ordered fields in straight stripes in front, each furrow just like the next
    for i in range(9):
        y = 960 + i * 122
        c = g.mix((160, 172, 110), (196, 188, 120), (i % 2))
        s.add('<path d="%s" fill="%s" fill-opacity="0.3"/>' % (
            g.smooth_path([(x0 + 20, y), (x1 - 20, y + 6), (x1 - 20, y + 74), (x0 + 20, y + 68)]), g.rgb(c)))
        for k in range(int((x1 - x0) / 80)):
            xx = x0 + 40 + k * 80
            if m.free(xx, y + 36, 10) and m.off_track(xx, y + 36, 10):
                s.ink_line([(xx, y + 36), (xx + 44, y + 38)], (110, 120, 80), 3, opacity=0.45, amp=0.3)


def reeds(m, s, x, y, size, rng):
    g = m.g
    ink = (70, 76, 56)
    for k in range(5):
        lean = rng.uniform(-14, 14) * size
        h = rng.uniform(40, 80) * size
        bx = x + rng.uniform(-12, 12) * size
        s.ink_line([(bx, y), (bx + lean * 0.4, y - h * 0.6), (bx + lean, y - h)], ink, 3 * size, opacity=0.8, amp=0.3)
        if k % 2 == 0:
            s.blob(g.circle_points(bx + lean, y - h, 5 * size, 10), (110, 80, 50), 0.9)


def fog(m, x0, x1, y, thick, opacity):
    g = m.g
    s = m.at(x0 - 100, x1 + 100)
    fid = s.uid("fog")
    s.defs.append('<filter id="%s" x="-20%%" y="-80%%" width="140%%" height="260%%"><feGaussianBlur stdDeviation="26"/>'
                  '</filter>' % fid)
    pts = []
    n = 16
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        k = math.sin(math.pi * i / n) ** 0.6
        pts.append((x, y - k * thick / 2 + 18 * k * math.sin(i * 1.3 + y)))
    for i in range(n - 1, 0, -1):
        x = x0 + (x1 - x0) * i / n
        k = math.sin(math.pi * i / n) ** 0.6
        pts.append((x, y + k * thick / 2 + 14 * k * math.sin(i * 0.9 + 1 + y)))
    s.add('<path d="%s" fill="#eceae4" fill-opacity="%s" filter="url(#%s)"/>' % (g.smooth_path(pts), g.f(opacity), fid))


def paint_bog(m, x0, x1):
    g = m.g
    rng = random.Random(51)
    for i in range(16):
        x = rng.uniform(x0 + 60, x1 - 60)
        y = rng.uniform(900, 2000)
        rx = rng.uniform(70, 160)
        if not m.free(x, y, rx * 0.6):
            continue
        s = m.at(x - rx - 20, x + rx + 20)
        pool = g.circle_points(x, y, 1, 24)
        pool = [(x + (px - x) * rx, y + (py - y) * rx * 0.32) for px, py in pool]
        s.washed_shape(pool, (86, 100, 96), (50, 56, 50), width=3, double=False)
        s.ink_line([(x - rx * 0.5, y - rx * 0.1), (x + rx * 0.3, y - rx * 0.12)], (190, 200, 196), 3, opacity=0.6)
    scatter(m, x0 + 30, x1 - 30, 800, 2030, 60, lambda s, x, y, rng: reeds(m, s, x, y, 0.8 + (y - 800) / 1500, rng),
            r=25, seed=52)
    # the fog thickens towards the beast's country
    for i in range(6):
        t = i / 5
        fx = x0 + (x1 - x0) * t * 0.7
        fog(m, fx - 200, x1 + 200, 560 + i * 200 + rng.uniform(-40, 40), 90 + 40 * t, 0.2 + 0.35 * t)


def paint_caves(m, x0, x1):
    g = m.g
    rng = random.Random(61)
    rock = (88, 84, 96)
    ink = (36, 32, 44)
    # a broken ridge of dark crags along the horizon, the far ones paler, with cave mouths at its foot
    for layer, (base, tone, height) in enumerate(((760, (112, 108, 122), 300), (812, rock, 220))):
        x = x0 - 220 + layer * 90
        while x < x1 + 200:
            w = rng.uniform(220, 380)
            h = height * rng.uniform(0.7, 1.1)
            s = m.at(x - 40, x + w + 40)
            crag = [(x, base)]
            for k in range(1, 8):
                t = k / 8
                crag.append((x + w * t, base - h * math.sin(math.pi * t) ** 0.7 * rng.uniform(0.8, 1.05)))
            crag.append((x + w, base))
            s.washed_shape(g.resample(crag, 16, corner_round=10), tone, ink, width=5)
            x += w * rng.uniform(0.6, 0.85)
    s = m.at(x0 - 200, x1 + 200)
    for k in range(16):
        xx = rng.uniform(x0, x1)
        s.ink_line([(xx, rng.uniform(540, 620)), (xx + rng.uniform(-40, 40), rng.uniform(700, 800))], ink, 3, opacity=0.4)
    for k in range(5):
        mx = x0 + (x1 - x0) * (k + 0.5) / 5 + rng.uniform(-60, 60)
        if not m.free(mx, 760, 40):
            continue
        w, h = rng.uniform(70, 110), rng.uniform(80, 120)
        mouth = [(mx - w, 812), (mx - w * 0.9, 812 - h * 0.7), (mx - w * 0.4, 812 - h), (mx + w * 0.4, 812 - h),
                 (mx + w * 0.9, 812 - h * 0.7), (mx + w, 812)]
        s.blob(g.resample(mouth, 12), (18, 16, 26), 0.92, amp=3)
    for i in range(10):  # dark tarns with a cold glint
        x = rng.uniform(x0 + 80, x1 - 80)
        y = rng.uniform(950, 1990)
        rx = rng.uniform(110, 220)
        if not m.free(x, y, rx * 0.6) or not m.off_track(x, y, rx * 0.5):
            continue
        s = m.at(x - rx - 20, x + rx + 20)
        pool = [(x + rx * math.cos(a), y + rx * 0.3 * math.sin(a)) for a in [2 * math.pi * k / 28 for k in range(28)]]
        s.washed_shape(pool, (40, 52, 72), (20, 24, 34), width=4, double=False)
        s.ink_line([(x - rx * 0.45, y - rx * 0.08), (x + rx * 0.2, y - rx * 0.1)], (170, 190, 214), 4, opacity=0.7)
    scatter(m, x0 + 30, x1 - 30, 900, 2040, 7, lambda s, x, y, rng: s.washed_shape(
        g.resample([(x - 46, y), (x - 30, y - 44), (x + 20, y - 54), (x + 46, y)], 10, corner_round=8),
        (104, 100, 112), ink, width=3, double=False), r=40, seed=62)


def tentacle(m, s, pts, width, colour):
    """A grey tentacle along the points, tapering to its tip, with suckers along its underside."""
    g = m.g
    ink = g.mix(colour, (30, 26, 36), 0.6)
    n = len(pts)
    left, right = [], []
    for i, (x, y) in enumerate(pts):
        a = pts[max(0, i - 1)]
        b = pts[min(n - 1, i + 1)]
        tx, ty = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(tx, ty) or 1
        nx, ny = -ty / ln, tx / ln
        w = width * (1 - i / (n - 1)) ** 0.8 + 3
        left.append((x + nx * w / 2, y + ny * w / 2))
        right.append((x - nx * w / 2, y - ny * w / 2))
    s.washed_shape(left + right[::-1], colour, ink, width=4)
    for i in range(1, n - 2, 2):
        x, y = right[i]
        r = max(3.0, width * (1 - i / (n - 1)) * 0.16)
        s.washed_shape(g.circle_points(x, y, r, 10), g.mix(colour, (255, 255, 255), 0.3), ink, width=2, double=False)


def paint_gorge(m, x0, x1):
    g = m.g
    rng = random.Random(71)
    cliff = (80, 74, 88)
    ink = (30, 26, 38)
    mid = (x0 + x1) / 2
    s = m.at(x0 - 260, x1 + 260)
    # the two walls of the gorge, jagged and layered, falling to a narrow floor in the middle
    for side in (-1, 1):
        edge = x0 - 260 if side < 0 else x1 + 260
        pts = [(edge, 150)]
        n = 14
        for i in range(n + 1):
            t = i / n
            x = edge + (mid - side * 150 - edge) * t
            y = 160 + 640 * t ** 1.6 + rng.uniform(-30, 30)
            pts.append((x + rng.uniform(-25, 25), y))
        pts += [(mid - side * 120, 880), (edge, 900)]
        s.washed_shape(pts, g.mix(cliff, (110, 104, 120), 0.3), ink, width=6)
        for k in range(7):  # strata
            t0 = rng.uniform(0.05, 0.7)
            y = 200 + 600 * t0 ** 1.3
            xa = edge + (mid - edge) * t0 * 0.3
            xb = edge + (mid - side * 150 - edge) * min(1.0, t0 + 0.3)
            s.ink_line([(xa, y), ((xa + xb) / 2, y + 14), (xb, y + 30)], ink, 3, opacity=0.4, amp=2)
    # grey tentacles strung across the gorge from wall to wall, curling at their tips
    grey = (154, 150, 156)
    for y0, sag, thick, phase in ((300, 170, 52, 0.0), (430, 110, 40, 1.3), (210, 220, 34, 2.1)):
        pts = [(x0 - 160 + (x1 - x0 + 320) * i / 30, y0 + sag * math.sin(math.pi * i / 30) + 22 * math.sin(i * 0.9 + phase))
               for i in range(31)]
        tentacle(m, m.at(x0 - 260, x1 + 260), pts, thick, grey)
    for (bx, by, length, side) in ((x0 + 90, 260, 640, 1), (x1 - 90, 250, 560, -1), (mid + 40, 180, 420, 1)):
        pts = []
        for i in range(22):
            t = i / 21
            curl = 0 if t < 0.8 else (t - 0.8) * 5
            pts.append((bx + side * (120 * t + 50 * math.sin(t * 7) + 60 * math.sin(curl * 3)),
                        by + length * t - 70 * curl * curl))
        if all(m.free(px, py, 20) and m.off_track(px, py, 10) for px, py in pts):
            tentacle(m, m.at(bx - 300, bx + 300), pts, 50, grey)
    scatter(m, x0 + 30, x1 - 30, 950, 2040, 7, lambda s, x, y, rng: s.washed_shape(
        g.resample([(x - 40, y), (x - 30, y - 36), (x + 22, y - 46), (x + 42, y)], 10, corner_round=8),
        (96, 90, 100), ink, width=3, double=False), r=40, seed=72)


def paint_lair(m, x0, x1):
    g = m.g
    rng = random.Random(81)
    ink = (24, 18, 30)
    mid = (x0 + x1) / 2 + 40
    s = m.at(x0 - 100, x1 + 100)
    # the lair: a black crag with a burning eye-window, on the horizon
    crag = g.resample([(mid - 520, 800), (mid - 380, 520), (mid - 250, 430), (mid - 120, 230), (mid - 20, 170),
                       (mid + 90, 250), (mid + 200, 380), (mid + 330, 460), (mid + 520, 800)], 18, corner_round=30)
    s.washed_shape(crag, (46, 36, 54), ink, width=6)
    for ex in (mid - 60, mid + 40):
        s.blob(g.circle_points(ex, 330, 20, 14), (250, 160, 80), 0.9, amp=2)
        s.blob(g.circle_points(ex, 330, 9, 10), (255, 236, 170), 1.0, amp=1)
    # lightning over the lair, rain slanting across
    for (lx, ly, length) in ((x0 + 200, 80, 380), (x1 - 260, 60, 440), (mid + 420, 40, 300)):
        pts = [(lx, ly)]
        for k in range(5):
            pts.append((pts[-1][0] + rng.uniform(-50, 50), pts[-1][1] + length / 5))
        s.ink_line(pts, (255, 246, 200), 14, opacity=0.35, amp=0.5, cap="round")
        s.ink_line(pts, (255, 250, 224), 5, opacity=0.95, amp=0.3, cap="round")
    for k in range(90):
        xx, yy = rng.uniform(x0, x1), rng.uniform(60, 700)
        s.ink_line([(xx, yy), (xx - 24, yy + 70)], (190, 180, 210), 2, opacity=0.35, amp=0.1)
    scatter(m, x0 + 30, x1 - 30, 900, 2030, 10, lambda s, x, y, rng: s.washed_shape(
        g.resample([(x - 40, y), (x - 10, y - 60), (x + 14, y - 54), (x + 40, y)], 10, corner_round=6),
        (60, 50, 66), ink, width=3, double=False), r=30, seed=82)


def flower(m, s, x, y, size, rng):
    g = m.g
    colours = ((246, 150, 170), (250, 214, 110), (200, 160, 230), (255, 250, 240), (240, 130, 100))
    c = colours[rng.randrange(len(colours))]
    s.ink_line([(x, y), (x + rng.uniform(-6, 6), y - 30 * size)], (90, 130, 60), 3, opacity=0.8, amp=0.2)
    for k in range(5):
        a = 2 * math.pi * k / 5 + rng.random()
        s.blob(g.circle_points(x + 9 * size * math.cos(a), y - 30 * size + 9 * size * math.sin(a), 7 * size, 8), c, 0.9,
               amp=0.6)
    s.blob(g.circle_points(x, y - 30 * size, 4 * size, 8), (250, 200, 80), 1.0, amp=0.3)


def paint_spring(m, x0, x1):
    g = m.g
    rng = random.Random(91)
    s = m.at(x0 - 100, x1 + 100)
    # the sun back over the moor, and a rainbow after the storm
    sx, sy = x1 - 420, 250
    for k in range(12):
        a = 2 * math.pi * k / 12
        s.ink_line([(sx + 120 * math.cos(a), sy + 120 * math.sin(a)), (sx + 175 * math.cos(a), sy + 175 * math.sin(a))],
                   (240, 190, 90), 8, opacity=0.8)
    s.washed_shape(g.circle_points(sx, sy, 90, 36), (252, 222, 130), (220, 160, 70), width=5)
    for k, c in enumerate(((236, 120, 120), (246, 190, 110), (246, 232, 130), (150, 206, 130), (130, 170, 226),
                           (170, 140, 210))):
        r = 900 - k * 34
        pts = [(x0 + 300 + 700 + r * math.cos(a), 820 - r * 0.62 * math.sin(a))
               for a in [math.pi * (0.08 + 0.84 * i / 40) for i in range(41)]]
        s.ink_line(pts, c, 30, opacity=0.3, amp=1.5)
    for i in range(8):  # trees in blossom
        x = x0 + 100 + (x1 - x0 - 200) * i / 7 + rng.uniform(-40, 40)
        y = 700 + rng.uniform(-20, 40)
        t = m.at(x - 140, x + 140)
        t.ink_line([(x, y), (x + 6, y - 90), (x - 4, y - 140)], (110, 80, 60), 12, amp=0.8)
        for k in range(4):
            t.blob(g.circle_points(x + rng.uniform(-60, 60), y - 140 - rng.uniform(0, 60), rng.uniform(40, 60), 18),
                   g.mix((250, 196, 210), (255, 240, 244), rng.random()), 0.75, amp=3)
    scatter(m, x0 + 30, x1 - 60, 840, 2030, 120, lambda s, x, y, rng: flower(m, s, x, y, 0.9 + (y - 840) / 1100, rng),
            r=16, seed=92)
    for i in range(5):  # birds back in the sky
        bx, by = rng.uniform(x0 + 200, x1 - 600), rng.uniform(120, 420)
        s.ink_line([(bx - 26, by), (bx - 10, by - 12), (bx, by), (bx + 10, by - 12), (bx + 26, by)], (70, 70, 90), 4,
                   amp=0.3)


def paint_map(g):
    m = MapPainter(g)
    s = m.at(0, MAP_W)
    # the painting fades into the paper at the top and at both ends, like a watercolour on the page
    fade = s.uid("fade")
    s.defs.append(
        '<linearGradient id="%sv" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
        '<stop offset="0.07" stop-color="#000"/><stop offset="0.3" stop-color="#fff"/></linearGradient>'
        '<linearGradient id="%sh" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="%d" y2="0">'
        '<stop offset="0" stop-color="#000"/><stop offset="0.012" stop-color="#fff"/>'
        '<stop offset="0.988" stop-color="#fff"/><stop offset="1" stop-color="#000"/></linearGradient>'
        '<mask id="%sm" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
        '<rect x="0" y="0" width="%d" height="%d" fill="url(#%sv)"/></mask>'
        '<mask id="%sn" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
        '<rect x="0" y="0" width="%d" height="%d" fill="url(#%sh)"/></mask>'
        % (fade, MAP_H, fade, MAP_W, fade, MAP_W, MAP_H, MAP_W, MAP_H, fade, fade, MAP_W, MAP_H, MAP_W, MAP_H, fade))
    mottle = s.uid("mottle")
    s.defs.append(
        '<filter id="%s" filterUnits="objectBoundingBox" x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB">'
        '<feTurbulence type="fractalNoise" baseFrequency="0.0016 0.0022" numOctaves="3" seed="3" result="n"/>'
        '<feColorMatrix in="n" type="matrix" values="0 0 0 0 0.55  0 0 0 0 0.42  0 0 0 0 0.36  0 0 0 0.3 -0.1"/>'
        '</filter>' % mottle)
    for t in range(TILES):
        x0 = t * TILE_W
        p = m.at(x0, x0 + TILE_W)
        p.add('<rect x="%d" y="0" width="%d" height="%d" fill="%s"/>' % (x0, TILE_W, MAP_H, g.rgb(g.PAPER)))
        p.add('<rect x="%d" y="0" width="%d" height="%d" filter="url(#%s)"/>' % (x0, TILE_W, MAP_H, mottle))
    m.at(0, MAP_W).add('<g mask="url(#%sm)"><g mask="url(#%sn)">' % (fade, fade))
    paint_sky(m)
    paint_hills(m)
    painters = (paint_heath, paint_birches, paint_stone_circle, paint_town, paint_bog, paint_caves, paint_gorge,
                paint_lair, paint_spring)
    for (x0, x1), paint in zip(m.regions, painters):
        paint(m, x0, x1)
    pigment(m)
    paint_trail(m)
    m.at(0, MAP_W).add('</g></g>')
    m.tiles()



# Buttons on the map -------------------------------------------------------------------------------------
# Every button is a stack centred on its point: the outline (a dark plate whose tab above the disc carries
# the level number in white, 25 below the top), then the halo or nothing, then the background disc, then
# the stars or the lock. A chapter's first level is larger and gilded.
BUTTON = {"level": dict(outline=(230, 400), disc=92, halo=340),
          "chapter": dict(outline=(290, 480), disc=118, halo=430)}
PLATE = (84, 52, 72)
GILT = (214, 164, 80)


def plate_outline(g, s, w, h, r, chapter):
    c = (w / 2, h / 2)
    tab_w = w * (0.56 if not chapter else 0.7)
    ring = r + (16 if not chapter else 22)
    # one silhouette: the tab, a rounded label from the top edge, running into the ring round the disc
    a = math.acos(tab_w / 2 / ring)
    meet_y = c[1] - ring * math.sin(a)
    pts = g.resample([(c[0] - tab_w / 2, meet_y), (c[0] - tab_w / 2, 8), (c[0] + tab_w / 2, 8),
                      (c[0] + tab_w / 2, meet_y)], 8, closed=False, corner_round=18)
    steps = 48
    for i in range(1, steps):
        t = -a + (math.pi + 2 * a) * i / steps
        pts.append((c[0] + ring * math.cos(t), c[1] + ring * math.sin(t)))
    s.blob([(x + 4, y + 7) for x, y in pts], (40, 24, 34), 0.25, amp=1.5)
    s.washed_shape(pts, PLATE, (40, 22, 34), width=6)
    if chapter:
        # a ribbon's swallow-tails either side of the tab, and a gilt rim
        for side in (-1, 1):
            x = c[0] + side * tab_w / 2
            tail = [(x, 30), (x + side * 34, 24), (x + side * 20, 56), (x + side * 34, 88), (x, 84)]
            s.washed_shape(tail, g.mix(PLATE, (160, 60, 70), 0.5), (40, 22, 34), width=4, double=False)
        s.ink_line(g.circle_points(c[0], c[1], ring - 8, 56), GILT, 6, closed=True, opacity=0.9, amp=0.8)
        s.ink_line(g.resample([(c[0] - tab_w / 2 + 10, 20), (c[0] + tab_w / 2 - 10, 20)], 10, closed=False), GILT, 4,
                   opacity=0.8, amp=0.5)


def make_outline(g, kind):
    w, h = BUTTON[kind]["outline"]
    name = "%s_outline" % kind
    s = g.Svg(w, h, name)
    plate_outline(g, s, w, h, BUTTON[kind]["disc"], kind == "chapter")
    g.write(name, s)


def disc(g, s, c, r, wash, ink, chapter):
    s.washed_shape(g.circle_points(c, c, r, 48), wash, ink, width=7 if not chapter else 8)
    if chapter:
        s.ink_line(g.circle_points(c, c, r - 14, 48), GILT, 5, closed=True, opacity=0.85, amp=0.6)


def make_background(g, kind, state):
    r = BUTTON[kind]["disc"]
    size = 2 * r + 20
    c = size / 2
    name = "%s_%s" % (kind, state)
    s = g.Svg(size, size, name)
    chapter = kind == "chapter"
    if state == "opened":
        disc(g, s, c, r, (252, 232, 178) if chapter else (250, 238, 206), g.INK, chapter)
        tri = g.resample([(c - r * 0.28, c - r * 0.4), (c + r * 0.44, c), (c - r * 0.28, c + r * 0.4)], 8,
                         corner_round=r * 0.08)
        s.washed_shape(tri, (232, 120, 96) if chapter else (226, 132, 104), (120, 50, 40), width=r * 0.07)
    elif state == "finished":
        disc(g, s, c, r, (226, 236, 200) if not chapter else (236, 232, 184), g.INK, chapter)
        s.ink_line([(c - r * 0.2, c + r * 0.62), (c - r * 0.05, c + r * 0.74), (c + r * 0.24, c + r * 0.5)],
                   (100, 140, 80), r * 0.08, opacity=0.85, amp=0.3)
    else:  # closed: the colour drained out of it
        disc(g, s, c, r, (214, 208, 204), g.mix(g.INK, (150, 150, 150), 0.5), False)
        if chapter:
            s.ink_line(g.circle_points(c, c, r - 14, 48), (170, 160, 150), 5, closed=True, opacity=0.8, amp=0.6)
    g.write(name, s)


def make_halo(g, kind):
    size = BUTTON[kind]["halo"]
    name = "%s_halo" % kind
    s = g.Svg(size, size, name)
    c = size / 2
    r = BUTTON[kind]["disc"]
    gid = s.uid("glow")
    s.defs.append(
        '<radialGradient id="%s" cx="%s" cy="%s" r="%s" gradientUnits="userSpaceOnUse">'
        '<stop offset="%.3f" stop-color="#ffe9a0" stop-opacity="0.95"/><stop offset="%.3f" stop-color="#f5bf65" '
        'stop-opacity="0.55"/><stop offset="1" stop-color="#f5bf65" stop-opacity="0"/></radialGradient>'
        % (gid, g.f(c), g.f(c), g.f(c), r / c, (r + (c - r) * 0.35) / c))
    mid = s.uid("plate")
    tab = BUTTON[kind]["outline"][0] * (0.56 if kind == "level" else 0.7) / 2 + 12
    s.defs.append('<filter id="%sb"><feGaussianBlur stdDeviation="10"/></filter>'
                  '<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                  '<rect x="0" y="0" width="%d" height="%d" fill="#fff"/><rect x="%s" y="-20" width="%s" height="%s" '
                  'fill="#000" filter="url(#%sb)"/></mask>'
                  % (mid, mid, size, size, size, size, g.f(c - tab), g.f(2 * tab), g.f(c - r + 20), mid))
    s.add('<circle cx="%s" cy="%s" r="%s" fill="url(#%s)" mask="url(#%s)"/>' % (g.f(c), g.f(c), g.f(c), gid, mid))
    for k in range(16):  # short rays, fewer at the top where the number plate is
        a = 2 * math.pi * k / 16
        if math.sin(a) < -0.45:
            continue
        r0, r1 = r + 22, r + (c - r) * (0.75 if k % 2 else 0.55)
        s.ink_line([(c + r0 * math.cos(a), c + r0 * math.sin(a)), (c + r1 * math.cos(a), c + r1 * math.sin(a))],
                   (240, 180, 80), 7, opacity=0.7, amp=0.3)
    g.write(name, s)


def make_lock(g, kind):
    w, h = (90, 110) if kind == "level" else (116, 142)
    name = "%s_lock" % kind
    s = g.Svg(w, h, name)
    ink = (70, 60, 66)
    k = w / 90
    s.ink_line([(26 * k, 52 * k), (24 * k, 26 * k), (45 * k, 10 * k), (66 * k, 26 * k), (64 * k, 52 * k)], ink, 10 * k,
               amp=0.4)
    body = g.resample([(12 * k, 48 * k), (78 * k, 48 * k), (78 * k, 102 * k), (12 * k, 102 * k)], 8, corner_round=10 * k)
    s.washed_shape(body, (200, 176, 120), ink, width=5 * k)
    s.blob(g.circle_points(45 * k, 70 * k, 8 * k, 12), ink, 1.0)
    s.ink_line([(45 * k, 74 * k), (45 * k, 88 * k)], ink, 6 * k, amp=0.2)
    g.write(name, s)


def make_map_star(g, filled):
    size = 72
    name = "map_star_%s" % ("filled" if filled else "empty")
    s = g.Svg(size, size, name)
    c = size / 2
    pts = g.resample(g.star_points(c, c + 2, 33, 15), 3, corner_round=1.5)
    # a rim of paper so the stars read on any disc
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>'
          % (g.smooth_path(pts), g.rgb(g.PAPER), g.rgb(g.PAPER)))
    if filled:
        s.washed_shape(pts, g.GOLD, g.mix(g.GOLD, g.INK, 0.7), width=3)
    else:
        s.blob(pts, g.mix(g.PAPER, g.INK, 0.18), 0.9, amp=0.5)
        s.ink_line(pts, g.mix(g.INK, g.PAPER, 0.2), 2.5, closed=True, amp=0.5)
    g.write(name, s)


def heart(cx, cy, k):
    pts = []
    for i in range(60):
        t = 2 * math.pi * i / 60
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * k, cy + y * k))
    return pts


def make_pwyw_button(g, paid):
    """The pay-what-you-want stop on the path: a heart on a medallion; once paid, a golden heart in bloom."""
    size = 260
    name = "pwyw_%s" % ("paid" if paid else "not_paid")
    s = g.Svg(size, size, name)
    c = size / 2
    s.blob(g.circle_points(c + 4, c + 8, 112, 48), (40, 24, 34), 0.22, amp=1.5)
    s.washed_shape(g.circle_points(c, c, 112, 48), PLATE, (40, 22, 34), width=6)
    s.washed_shape(g.circle_points(c, c, 94, 48), (252, 240, 222), g.INK, width=5)
    if paid:
        for k in range(10):
            a = 2 * math.pi * k / 10
            s.ink_line([(c + 70 * math.cos(a), c + 70 * math.sin(a)), (c + 86 * math.cos(a), c + 86 * math.sin(a))],
                       g.GOLD, 6, opacity=0.9)
        s.washed_shape(heart(c, c + 4, 3.6), (246, 178, 110), (150, 80, 40), width=6)
        s.ink_line([(c - 22, c - 16), (c - 10, c - 30)], (255, 250, 230), 6, opacity=0.9)
    else:
        s.washed_shape(heart(c, c + 10, 3.4), (232, 120, 130), (140, 50, 70), width=6)
        # a coin dropping into it
        s.washed_shape(g.circle_points(c + 40, c - 50, 24, 24), (250, 214, 120), (150, 100, 40), width=4)
        s.ink_line([(c + 40, c - 62), (c + 40, c - 38)], (150, 100, 40), 4, amp=0.2)
    g.write(name, s)


# Menu chrome --------------------------------------------------------------------------------------------
def make_arrow(g, direction):
    w, h = 150, 110
    name = "menu_arrow_%s" % direction
    s = g.Svg(w, h, name)
    pts = [(14, 55), (70, 10), (76, 36), (138, 40), (136, 72), (76, 74), (70, 100)]
    if direction == "right":
        pts = [(w - x, y) for x, y in pts]
    pts = g.resample(pts, 8, corner_round=8)
    s.blob([(x + 3, y + 5) for x, y in pts], g.mix(g.PAPER, g.INK, 0.6), 0.22, amp=1.2)
    s.washed_shape(pts, (244, 214, 150), g.INK, width=6)
    g.write(name, s)


def make_separator(g):
    # a long pen stroke, heavier in the middle and lifting off at both ends
    w, h = 1300, 30
    s = g.Svg(w, h, "separator")
    top, bottom = [], []
    for i in range(41):
        t = i / 40
        x = 10 + (w - 20) * t
        thick = 3 + 7 * math.sin(math.pi * t) ** 0.7
        y = h / 2 + 2 * math.sin(t * 9)
        top.append((x, y - thick / 2))
        bottom.append((x, y + thick / 2))
    s.blob(top + bottom[::-1], g.INK, 0.85, amp=0.6)
    s.ink_line([(60, h / 2 + 6), (w / 2, h / 2 + 8), (w - 90, h / 2 + 5)], g.INK, 1.5, opacity=0.35, amp=0.8)
    g.write("separator", s)


def icon_music(g, s, c, ink, wash):
    s.ink_line([(c - 22, c + 30), (c - 22, c - 38), (c + 32, c - 48), (c + 32, c + 20)], ink, 8, amp=0.3)
    s.ink_line([(c - 22, c - 24), (c + 32, c - 34)], ink, 8, amp=0.2)
    for x, y in ((c - 34, c + 32), (c + 20, c + 22)):
        s.washed_shape([(x + 15 * math.cos(a), y + 11 * math.sin(a)) for a in [2 * math.pi * k / 16 for k in range(16)]],
                       wash, ink, width=5, double=False)


def icon_sound(g, s, c, ink, wash):
    body = [(c - 44, c - 16), (c - 22, c - 16), (c + 2, c - 38), (c + 2, c + 38), (c - 22, c + 16), (c - 44, c + 16)]
    s.washed_shape(g.resample(body, 6, corner_round=4), wash, ink, width=6)


def make_icon(g, what, state):
    size = 130
    name = "icon_%s_%s" % (what, state)
    s = g.Svg(size, size, name)
    c = size / 2
    on = state != "off"
    ink = g.INK if on else g.mix(g.INK, g.PAPER, 0.45)
    wash = {"music": (232, 168, 130), "sound": (170, 196, 130), "screen_uhd": (150, 196, 214)}[what]
    if not on:
        wash = g.mix(wash, (220, 214, 210), 0.75)
    if what == "music":
        icon_music(g, s, c, ink, wash)
    elif what == "sound":
        icon_sound(g, s, c, ink, wash)
        if on:
            for k, r in enumerate((20, 36)):
                pts = [(c + 6 + r * math.cos(a), c + r * math.sin(a)) for a in [math.radians(-50 + 10 * i) for i in range(11)]]
                s.ink_line(pts, ink, 6, amp=0.3)
    else:
        scr = g.resample([(c - 52, c - 36), (c + 52, c - 36), (c + 52, c + 28), (c - 52, c + 28)], 8, corner_round=8)
        s.washed_shape(scr, wash, ink, width=6)
        s.ink_line([(c - 20, c + 46), (c + 20, c + 46)], ink, 7, amp=0.2)
        s.ink_line([(c, c + 28), (c, c + 44)], ink, 6, amp=0.2)
        d, _ = g.text_path("PatrickHand-Regular.ttf", "HD", 46, c, c + 12)
        s.add('<path d="%s" fill="%s"/>' % (d, g.rgb(ink)))
        if state == "dl":
            s.washed_shape([(c + 28, c - 60), (c + 48, c - 60), (c + 48, c - 44), (c + 58, c - 44), (c + 38, c - 24),
                            (c + 18, c - 44), (c + 28, c - 44)], (250, 214, 120), ink, width=4, double=False)
    if state == "off":
        s.ink_line([(c - 50, c + 50), (c + 50, c - 50)], (170, 60, 60), 8, opacity=0.85, amp=0.4)
    if state == "dl" and what != "screen_uhd":
        s.washed_shape([(c + 28, c - 60), (c + 48, c - 60), (c + 48, c - 44), (c + 58, c - 44), (c + 38, c - 24),
                        (c + 18, c - 44), (c + 28, c - 44)], (250, 214, 120), ink, width=4, double=False)
    g.write(name, s)


# The Ultra HD sheet -------------------------------------------------------------------------------------
UHD_TILT = 2.9  # degrees, the same tilt as the texts laid on the sheet


def make_uhd_paper(g):
    w, h = 1900, 2040
    s = g.Svg(w, h, "uhd_download_paper")
    sw, sh = 1770, 1940
    x0, y0 = (w - sw) / 2, (h - sh) / 2
    s.defs.append(
        '<filter id="grain" x="0" y="0" width="100%" height="100%" color-interpolation-filters="sRGB">'
        '<feTurbulence type="fractalNoise" baseFrequency="0.004 0.006" numOctaves="3" seed="8" result="n"/>'
        '<feColorMatrix in="n" type="matrix" values="0 0 0 0 0.55  0 0 0 0 0.42  0 0 0 0 0.36  0 0 0 0.3 -0.1"/>'
        '</filter>')
    edge = []
    for i in range(60):  # a slightly deckled edge
        t = i / 60
        edge.append((x0 + sw * t, y0 + 4 * math.sin(i * 1.9)))
    for i in range(60):
        t = i / 60
        edge.append((x0 + sw + 4 * math.sin(i * 2.3), y0 + sh * t))
    for i in range(60):
        t = i / 60
        edge.append((x0 + sw * (1 - t), y0 + sh + 4 * math.sin(i * 1.7)))
    for i in range(60):
        t = i / 60
        edge.append((x0 + 4 * math.sin(i * 2.1), y0 + sh * (1 - t)))
    s.add('<g transform="rotate(%s %s %s)">' % (g.f(-UHD_TILT), g.f(w / 2), g.f(h / 2)))
    s.add('<path d="%s" fill="%s" fill-opacity="0.3" transform="translate(10 16)"/>'
          % (g.smooth_path(edge), g.rgb(g.mix(g.PAPER, g.INK, 0.6))))
    s.add('<path d="%s" fill="%s"/>' % (g.smooth_path(edge), g.rgb(g.mix(g.PAPER, (255, 255, 255), 0.35))))
    s.add('<path d="%s" filter="url(#grain)" opacity="0.55"/>' % g.smooth_path(edge))
    # a ruled margin and a strip of tape holding the sheet
    s.ink_line([(x0 + 110, y0 + 40), (x0 + 112, y0 + sh - 40)], (200, 120, 120), 3, opacity=0.5, amp=1)
    s.washed_shape(g.resample([(x0 + 60, y0 + 30), (x0 + 300, y0 + 22), (x0 + 290, y0 + 90), (x0 + 50, y0 + 96)], 20),
                   (236, 222, 170), (170, 150, 110), width=2, fill_opacity=0.7, double=False)
    s.add('</g>')
    g.write("uhd_download_paper", s)


def make_uhd_button(g):
    w, h = 360, 300
    s = g.Svg(w, h, "uhd_download_button")
    body = g.resample([(30, 40), (330, 30), (334, 262), (26, 270)], 14, corner_round=40)
    s.blob([(x + 5, y + 8) for x, y in body], g.mix(g.PAPER, g.INK, 0.6), 0.25, amp=2)
    s.washed_shape(body, (150, 196, 214), (50, 80, 100), width=8)
    arrow = [(150, 60), (210, 60), (210, 140), (252, 140), (180, 214), (108, 140), (150, 140)]
    s.washed_shape(g.resample(arrow, 8, corner_round=6), (252, 246, 232), (50, 80, 100), width=7)
    s.ink_line([(90, 238), (180, 244), (270, 236)], (252, 246, 232), 12, amp=0.6)
    g.write("uhd_download_button", s)


# The splash: the title over the heath, in two halves stacked top to bottom -----------------------------
SPLASH_W, SPLASH_H = 2800, 2732


def make_splash(g):
    import story
    for part in (1, 2):
        name = "splash_%02d" % part
        s = g.Svg(SPLASH_W, SPLASH_H // 2, name, view=(0, (part - 1) * SPLASH_H // 2, SPLASH_W, SPLASH_H // 2))
        s.height = SPLASH_H // 2
        w, h = SPLASH_W, SPLASH_H
        s.add('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (w, h, g.rgb(g.PAPER)))
        gid = s.uid("sky")
        s.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                      '<stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                      % (gid, g.rgb((190, 206, 222)), g.rgb((236, 226, 214)), g.rgb((246, 236, 220))))
        s.add('<rect x="0" y="0" width="%d" height="%d" fill="url(#%s)" opacity="0.9"/>' % (w, int(h * 0.62), gid))
        s.washed_shape(g.circle_points(w / 2 + 420, 620, 120, 40), (250, 238, 200), g.mix((250, 238, 200), g.INK, 0.5),
                       width=5)
        s.height = h
        story.hills(g, s, w, 1530, (60, 30, 12), story.HILL_FAR, 0.9, step=60)
        for x, sw, sh in ((w / 2 - 520, 90, 220), (w / 2 - 400, 64, 150), (w / 2 + 560, 80, 190)):
            story.standing_stone(g, s, x, 1600, sw, sh)
        story.mist_band(g, s, 1620, 130, 0.7)
        story.hills(g, s, w, 1900, (70, 36, 14), story.HILL, step=60)
        story.heather(g, s, 40, w - 40, 2050, 160, 1.4)
        story.heather(g, s, 40, w - 40, 2400, 120, 1.8)
        # the friends gathered on the heath, every shape beside one unlike it
        for i, kind in enumerate((0, 1, 2, 6, 3, 4, 5)):
            x = w / 2 + (i - 3) * 190
            y = 2000 + (30 if i % 2 else 0) - (40 if i == 3 else 0)
            story.token_at(g, s, kind, x, y, 0.86 if i != 3 else 1.0, look=(6 if i < 3 else -6 if i > 3 else 0, -4))
        # the title, in the chapters' hand, with a swash of gold
        d, tw = g.text_path("HomemadeApple_czech_chars.ttf", "Vexmoor", 300, w / 2, 1180)
        s.add('<path d="%s" fill="%s" transform="translate(8 12)"/>' % (d, g.rgb(g.mix(g.INK, g.PAPER, 0.55))))
        s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (d, g.rgb(g.INK), g.rgb(g.INK)))
        s.ink_line([(w / 2 - tw * 0.45, 1330), (w / 2, 1310), (w / 2 + tw * 0.42, 1318), (w / 2 + tw * 0.5, 1290)],
                   g.GOLD, 16, amp=2)
        s.height = SPLASH_H // 2
        g.write(name, s)


def make_all(g):
    paint_map(g)
    for kind in ("level", "chapter"):
        make_outline(g, kind)
        make_halo(g, kind)
        make_lock(g, kind)
        for state in ("opened", "finished", "closed"):
            make_background(g, kind, state)
    for filled in (True, False):
        make_map_star(g, filled)
    for paid in (True, False):
        make_pwyw_button(g, paid)
    for direction in ("left", "right"):
        make_arrow(g, direction)
    make_separator(g)
    for what in ("music", "sound", "screen_uhd"):
        for state in ("on", "off", "dl"):
            make_icon(g, what, state)
    make_uhd_paper(g)
    make_uhd_button(g)
    make_splash(g)


if __name__ == "__main__":
    import sys
    if sys.argv[1:] == ["path"]:
        write_path_file()

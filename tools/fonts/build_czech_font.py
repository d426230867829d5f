#!/usr/bin/env python3
"""Builds "HomemadeApple_czech_chars": Homemade Apple with the Czech letters it lacks.

The font carries the caron and the ring as spacing accents but not the letters made from them, so each
missing letter becomes a composite glyph of the font's own base letter and accent. The accent sits where
the font itself puts accents on that letter: if the letter has an acute form, the new accent is centred on
the acute's place; otherwise over the top of the letter with the font's slant. d and t take the caron as
the apostrophe-like stroke to their right, as Czech writing does.

Usage: build_czech_font.py SOURCE.ttf OUTPUT.ttf
"""
import sys

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent

CZECH = "áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"

# letter -> (base letter, accent glyph)
COMPOSE = {
    "č": ("c", "caron"), "ď": ("d", "quoteright"), "ě": ("e", "caron"), "ň": ("n", "caron"),
    "ř": ("r", "caron"), "š": ("s", "caron"), "ť": ("t", "quoteright"), "ů": ("u", "ring"),
    "ž": ("z", "caron"), "á": ("a", "acute"), "é": ("e", "acute"), "í": ("dotlessi", "acute"),
    "ó": ("o", "acute"), "ú": ("u", "acute"), "ý": ("y", "acute"),
    "Č": ("C", "caron"), "Ď": ("D", "caron"), "Ě": ("E", "caron"), "Ň": ("N", "caron"),
    "Ř": ("R", "caron"), "Š": ("S", "caron"), "Ť": ("T", "caron"), "Ů": ("U", "ring"),
    "Ž": ("Z", "caron"), "Á": ("A", "acute"), "É": ("E", "acute"), "Í": ("I", "acute"),
    "Ó": ("O", "acute"), "Ú": ("U", "acute"), "Ý": ("Y", "acute"),
}

ACUTE_FORMS = {"a": "aacute", "e": "eacute", "o": "oacute", "u": "uacute", "y": "yacute", "i": "iacute",
               "A": "Aacute", "E": "Eacute", "O": "Oacute", "U": "Uacute", "Y": "Yacute", "I": "Iacute"}


def bbox(glyf, name):
    g = glyf[name]
    g.recalcBounds(glyf)
    return g.xMin, g.yMin, g.xMax, g.yMax


def top_centre(glyf, name):
    """x of the outline's highest part: where an accent over this letter belongs."""
    g = glyf[name]
    coords, _, _ = g.getCoordinates(glyf)
    x0, y0, x1, y1 = bbox(glyf, name)
    top = [x for x, y in coords if y >= y1 - 0.2 * (y1 - y0)]
    return sum(top) / len(top) if top else (x0 + x1) / 2


def accent_offset(font, base, accent):
    glyf = font["glyf"]
    ax0, ay0, ax1, ay1 = bbox(glyf, accent)
    acx = (ax0 + ax1) / 2
    acute_form = ACUTE_FORMS.get(base)
    if accent != "acute" and acute_form in glyf.keys() and glyf[acute_form].isComposite():
        comps = [c for c in glyf[acute_form].components if c.glyphName == "acute"]
        if comps:
            qx0, qy0, qx1, qy1 = bbox(glyf, "acute")
            cx = (qx0 + qx1) / 2 + comps[0].x
            bottom = qy0 + comps[0].y
            return round(cx - acx), round(bottom - ay0)
    bx0, by0, bx1, by1 = bbox(glyf, base)
    capital = base[:1].isupper()
    gap = 96 if capital else 85
    slant = 0.35  # the hand leans right: a raised accent sits further right
    cx = top_centre(glyf, base) + slant * gap
    return round(cx - acx), round(by1 + gap - ay0)


def apostrophe_offset(font, base, accent):
    glyf = font["glyf"]
    bx0, by0, bx1, by1 = bbox(glyf, base)
    ax0, ay0, ax1, ay1 = bbox(glyf, accent)
    # The stroke hangs beside the ascender's top, a little into the letter's own width.
    return round(bx1 - 0.35 * (ax1 - ax0) - ax0), round(by1 - (ay1 - ay0) * 0.9 - ay0)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    font = TTFont(sys.argv[1], recalcTimestamp=False)  # the same input always gives the same bytes
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    cmap = font.getBestCmap()
    order = font.getGlyphOrder()
    added = []
    for letter in CZECH:
        if ord(letter) in cmap:
            continue
        base, accent = COMPOSE[letter]
        if base == "dotlessi" and base not in glyf.keys():
            base = "i"
        if base not in glyf.keys() or accent not in glyf.keys():
            print(f"build_czech_font: cannot compose {letter}: no {base} or {accent}", file=sys.stderr)
            return 1
        if accent == "quoteright":
            dx, dy = apostrophe_offset(font, base, accent)
        else:
            dx, dy = accent_offset(font, base, accent)
        name = "uni%04X" % ord(letter)
        glyph = Glyph()
        glyph.numberOfContours = -1
        glyph.components = []
        for component, x, y in ((base, 0, 0), (accent, dx, dy)):
            c = GlyphComponent()
            c.glyphName = component
            c.x, c.y = x, y
            c.flags = 0x4 if component == base else 0  # ROUND_XY_TO_GRID; metrics come from hmtx below
            glyph.components.append(c)
        glyf[name] = glyph
        if name not in order:
            order.append(name)
        advance, _ = hmtx[base]
        if accent == "quoteright":
            advance += round(0.3 * (bbox(glyf, accent)[2] - bbox(glyf, accent)[0]))
        glyph.recalcBounds(glyf)
        hmtx[name] = (advance, glyph.xMin)
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[ord(letter)] = name
        added.append(letter)
    order = list(dict.fromkeys(font.getGlyphOrder()))
    font.setGlyphOrder(order)
    glyf.glyphOrder = order
    font["maxp"].numGlyphs = len(order)
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 6):
            text = record.toUnicode()
            suffix = "_czech_chars" if record.nameID == 6 else " Czech"
            record.string = (text.replace(" ", "") if record.nameID == 6 else text) + suffix
    font.save(sys.argv[2])
    print("build_czech_font: added " + "".join(added))
    return 0


if __name__ == "__main__":
    sys.exit(main())

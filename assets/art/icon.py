"""The game's icon for launchers and the window: two tokens of the board, the front one smiling, and a
gold star above them, drawn with the same pen as the sprites. Written as gen/AppIcon.svg; the baker turns
it into the icon sizes of the desktop's icon theme."""


def make_all(g):
    size = 256
    s = g.Svg(size, size, "AppIcon")

    def token(kind, x, y, scale, face):
        s.add('<g transform="translate(%s %s) scale(%s)">' % (g.f(x), g.f(y), g.f(scale)))
        pts = g.token_outline(kind, s.rng)
        s.blob([(px + 4, py + 6) for px, py in pts], g.mix(g.PAPER, g.TOKEN_INK[kind], 0.5), 0.25, amp=2)
        s.washed_shape(pts, g.TOKEN_WASH[kind], g.TOKEN_INK[kind], width=8)
        if face:
            # The face is drawn on a 160 x 160 canvas centred on the token's centre.
            s.add('<g transform="translate(20 20)">')
            fc = g.Face(s, kind)
            fc.eye_open(-25, -10, 8.5)
            fc.eye_open(25, -10, 8.5)
            fc.arc(0, 8, 16, 10, 20, 160)
            fc.cheeks(0.45)
            s.add("</g>")
        s.add("</g>")

    token(1, 96, 4, 0.80, False)  # the square behind
    token(0, 2, 58, 0.98, True)  # the hexagon in front
    star = g.resample(g.star_points(196, 196, 52, 25), 8, corner_round=3)
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="16" stroke-linejoin="round"/>' %
          (g.smooth_path(g.wobble(star, s.rng, 0.8)), g.rgb(g.PAPER), g.rgb(g.PAPER)))
    s.washed_shape(star, g.GOLD, (150, 95, 40), width=7)
    g.write("AppIcon", s)

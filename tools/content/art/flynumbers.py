"""The flying numbers of battles: one sprite per character a damage, crit or heal number
writes (digits, the point, the big-number unit letters), in red, orange and green, and the
small critical badge before a crit. Each glyph is a few strokes in a unit box (x right,
y down), drawn as a thick dark outline with the colour inside it."""

import math

from draw import Canvas, star_points
from style import OUTLINE

HEIGHT = 40  # pixels; labels draw them at the height of their glyphs
COLOURS = {"red_": (236, 72, 56), "orange_": (252, 164, 40), "green_": (112, 212, 82)}
UNITS = "KMBT"  # the one-letter units; written "b_" + letter, in either case


def _arc(cx, cy, rx, ry, a0, a1, n=14):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def _ring(cx, cy, rx, ry):
    return _arc(cx, cy, rx, ry, 0, 360, 24)


def _flip(strokes):
    return [[(1 - x, 1 - y) for x, y in s] for s in strokes]


def _mirror(strokes):
    return [[(1 - x, y) for x, y in s] for s in strokes]


_SIX = [_ring(0.5, 0.7, 0.42, 0.3), _arc(0.62, 0.7, 0.57, 0.7, 180, 262)]
_B_LOWER = [[(0.12, 0.0), (0.12, 1.0)], _ring(0.52, 0.72, 0.38, 0.28)]
_P_LOWER = [[(0.12, 0.4), (0.12, 1.0)], _ring(0.5, 0.62, 0.38, 0.24)]

# Each glyph: (width as a share of the height, strokes); a stroke of one point is a dot.
GLYPHS = {
    "0": (0.62, [_ring(0.5, 0.5, 0.45, 0.5)]),
    "1": (0.5, [[(0.15, 0.22), (0.6, 0.0), (0.6, 1.0)]]),
    "2": (0.62, [_arc(0.5, 0.28, 0.45, 0.28, 180, 380) + [(0.02, 1.0), (1.0, 1.0)]]),
    "3": (0.62, [_arc(0.48, 0.25, 0.42, 0.25, -160, 90), _arc(0.48, 0.74, 0.48, 0.26, -90, 160)]),
    "4": (0.66, [[(0.72, 1.0), (0.72, 0.0), (0.0, 0.7), (1.0, 0.7)]]),
    "5": (0.62, [[(0.92, 0.0), (0.16, 0.0), (0.1, 0.46)] + _arc(0.5, 0.68, 0.45, 0.32, -150, 150)]),
    "6": (0.62, _SIX),
    "7": (0.6, [[(0.0, 0.0), (1.0, 0.0), (0.35, 1.0)]]),
    "8": (0.62, [_ring(0.5, 0.24, 0.38, 0.24), _ring(0.5, 0.72, 0.46, 0.28)]),
    "9": (0.62, _flip(_SIX)),
    "": (0.32, [[(0.5, 0.88)]]),  # the point: its sprite is the bare prefix
    "a": (0.62, [_ring(0.45, 0.72, 0.38, 0.28), [(0.86, 0.4), (0.86, 1.0)]]),
    "b": (0.62, _B_LOWER),
    "c": (0.58, [_arc(0.55, 0.72, 0.42, 0.28, 40, 320)]),
    "d": (0.62, _mirror(_B_LOWER)),
    "e": (0.6, [[(0.14, 0.72), (0.96, 0.72)] + _arc(0.55, 0.72, 0.41, 0.28, 0, -315)]),
    "f": (0.5, [_arc(0.74, 0.3, 0.28, 0.26, -30, -180) + [(0.46, 1.0)], [(0.12, 0.42), (0.86, 0.42)]]),
    "g": (0.62, [_ring(0.48, 0.6, 0.36, 0.24), [(0.84, 0.36), (0.84, 0.86)] + _arc(0.5, 0.86, 0.34, 0.14, 0, 160)]),
    "h": (0.62, [[(0.12, 0.0), (0.12, 1.0)], _arc(0.5, 0.64, 0.38, 0.25, 180, 360) + [(0.88, 1.0)]]),
    "i": (0.3, [[(0.5, 0.42), (0.5, 1.0)], [(0.5, 0.12)]]),
    "j": (0.4, [[(0.66, 0.42), (0.66, 0.84)] + _arc(0.38, 0.84, 0.28, 0.16, 0, 160), [(0.66, 0.12)]]),
    "k": (0.6, [[(0.14, 0.0), (0.14, 1.0)], [(0.88, 0.38), (0.14, 0.74), (0.88, 1.0)]]),
    "l": (0.3, [[(0.5, 0.0), (0.5, 1.0)]]),
    "m": (0.86, [[(0.08, 0.4), (0.08, 1.0)], _arc(0.29, 0.62, 0.21, 0.22, 180, 360) + [(0.5, 1.0)],
                 _arc(0.71, 0.62, 0.21, 0.22, 180, 360) + [(0.92, 1.0)]]),
    "n": (0.62, [[(0.12, 0.4), (0.12, 1.0)], _arc(0.5, 0.66, 0.38, 0.26, 180, 360) + [(0.88, 1.0)]]),
    "o": (0.62, [_ring(0.5, 0.7, 0.42, 0.3)]),
    "p": (0.62, _P_LOWER),
    "q": (0.62, _mirror(_P_LOWER)),
    "r": (0.5, [[(0.16, 0.4), (0.16, 1.0)], _arc(0.6, 0.68, 0.44, 0.28, 180, 300)]),
    "s": (0.56, [_arc(0.5, 0.55, 0.4, 0.15, -10, -270) + _arc(0.5, 0.85, 0.42, 0.15, -90, 170)]),
    "t": (0.5, [[(0.42, 0.1), (0.42, 0.84)] + _arc(0.72, 0.84, 0.3, 0.16, 180, 90), [(0.08, 0.42), (0.88, 0.42)]]),
    "u": (0.62, [[(0.12, 0.4)] + _arc(0.5, 0.74, 0.38, 0.26, 180, 0), [(0.88, 0.4), (0.88, 1.0)]]),
    "v": (0.62, [[(0.04, 0.4), (0.5, 1.0), (0.96, 0.4)]]),
    "w": (0.86, [[(0.0, 0.4), (0.25, 1.0), (0.5, 0.56), (0.75, 1.0), (1.0, 0.4)]]),
    "x": (0.6, [[(0.1, 0.4), (0.9, 1.0)], [(0.9, 0.4), (0.1, 1.0)]]),
    "y": (0.62, [[(0.06, 0.4), (0.52, 0.82)], [(0.94, 0.4), (0.3, 1.0)]]),
    "z": (0.58, [[(0.1, 0.4), (0.9, 0.4), (0.1, 1.0), (0.9, 1.0)]]),
    "K": (0.66, [[(0.12, 0.0), (0.12, 1.0)], [(0.92, 0.0), (0.12, 0.6)], [(0.36, 0.42), (0.94, 1.0)]]),
    "M": (0.84, [[(0.04, 1.0), (0.1, 0.0), (0.5, 0.62), (0.9, 0.0), (0.96, 1.0)]]),
    "B": (0.64, [[(0.12, 0.0), (0.12, 1.0)], [(0.12, 0.0)] + _arc(0.56, 0.24, 0.34, 0.24, -90, 90) + [(0.12, 0.48)],
                 [(0.12, 0.48)] + _arc(0.6, 0.74, 0.36, 0.26, -90, 90) + [(0.12, 1.0)]]),
    "T": (0.64, [[(0.0, 0.0), (1.0, 0.0)], [(0.5, 0.0), (0.5, 1.0)]]),
}


def glyph_names():
    """Every sprite name the flying numbers write, with the glyph each shows."""
    out = {}
    for prefix in COLOURS:
        for ch in "0123456789" + "abcdefghijklmnopqrstuvwxyz":
            out[prefix + ch] = (prefix, ch)
        out[prefix] = (prefix, "")
        for u in UNITS:
            out[prefix + "b_" + u] = (prefix, u)
            out[prefix + "b_" + u.lower()] = (prefix, u)
    return out


def _strokes(c, strokes, width, colour, pad, box_w, box_h):
    def at(x, y):
        return (pad + x * box_w, pad + y * box_h)
    for s in strokes:
        pts = [at(x, y) for x, y in s]
        if len(pts) > 1:
            c.d.line(pts, fill=colour + (255,), width=int(width), joint="curve")
        for x, y in (pts if len(pts) == 1 else [pts[0], pts[-1]]):
            r = width / 2 * (1.25 if len(pts) == 1 else 1.0)
            c.d.ellipse([x - r, y - r, x + r, y + r], fill=colour + (255,))


def draw_glyph(prefix, ch):
    share, strokes = GLYPHS[ch]
    outline = HEIGHT * 0.26
    inner = HEIGHT * 0.15
    w = int(round(HEIGHT * share + outline))
    c = Canvas(w, HEIGHT)
    ss = c.img.size[1] / HEIGHT
    pad = outline / 2 * ss
    box_w, box_h = c.img.size[0] - 2 * pad, c.img.size[1] - 2 * pad
    _strokes(c, strokes, outline * ss, OUTLINE, pad, box_w, box_h)
    _strokes(c, strokes, inner * ss, COLOURS[prefix], pad, box_w, box_h)
    return c.result()


def draw_crit_badge():
    c = Canvas(HEIGHT, HEIGHT)
    c.poly(star_points(0.5, 0.5, 0.48, inner=0.62, n=9), (236, 72, 40))
    c.poly(star_points(0.5, 0.5, 0.34, inner=0.7, n=9), (252, 196, 60), outline=False)
    c.stroke([(0.5, 0.26), (0.5, 0.58)], color=(255, 255, 255), width=c.line * 2)
    c.ellipse(0.5, 0.73, 0.07, 0.07, (255, 255, 255), outline=False)
    return c.result()


def sprites():
    """[(name, image)] of every flying-number sprite and the critical badge."""
    out = [(name, draw_glyph(prefix, ch)) for name, (prefix, ch) in sorted(glyph_names().items())]
    out.append(("icon_baoji", draw_crit_badge()))
    return out

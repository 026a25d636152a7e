"""Drawing helpers: shapes in unit coordinates (0..1, y down) on a supersampled canvas,
each filled flat with a dark outline, then scaled down once."""

import math

from PIL import Image, ImageDraw

from style import OUTLINE, shade

SS = 4  # supersampling factor


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)
        self.line = max(2, int(round(min(w, h) * SS * 0.045)))

    def p(self, x, y):
        return (x * self.w * SS, y * self.h * SS)

    def poly(self, pts, fill, outline=True, width=None):
        pts = [self.p(x, y) for x, y in pts]
        self.d.polygon(pts, fill=tuple(fill) + (255,) if len(fill) == 3 else fill)
        if outline:
            w = width or self.line
            self.d.line(pts + [pts[0]], fill=OUTLINE + (255,), width=w, joint="curve")

    def ellipse(self, cx, cy, rx, ry, fill, outline=True, width=None):
        box = [self.p(cx - rx, cy - ry), self.p(cx + rx, cy + ry)]
        self.d.ellipse(box, fill=tuple(fill) + (255,) if len(fill) == 3 else fill,
                       outline=OUTLINE + (255,) if outline else None, width=(width or self.line) if outline else 0)

    def rrect(self, x0, y0, x1, y1, r, fill, outline=True, width=None):
        box = [self.p(x0, y0), self.p(x1, y1)]
        rad = r * min(self.w, self.h) * SS
        self.d.rounded_rectangle(box, rad, fill=tuple(fill) + (255,) if len(fill) == 3 else fill,
                                 outline=OUTLINE + (255,) if outline else None,
                                 width=(width or self.line) if outline else 0)

    def stroke(self, pts, color=OUTLINE, width=None):
        self.d.line([self.p(x, y) for x, y in pts], fill=tuple(color) + (255,), width=width or self.line,
                    joint="curve")

    def band(self, x0, y0, x1, y1, r, color):
        """The light band across the top of a shape: the style's one highlight."""
        box = [self.p(x0, y0), self.p(x1, y1)]
        self.d.rounded_rectangle(box, r * min(self.w, self.h) * SS, fill=shade(color, 1.35) + (255,))

    def result(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def regular(cx, cy, r, n, start=-90, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(math.radians(start + 360 * i / n)), cy + ry * math.sin(math.radians(start + 360 * i / n)))
            for i in range(n)]


def star_points(cx, cy, r, inner=0.45, n=5):
    out = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(-90 + 180 * i / n)
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out

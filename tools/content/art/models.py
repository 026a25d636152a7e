"""Low-poly models for what the colony and the battles show, built from a few solids
(boxes, faceted ellipsoids, cones, wedges) in the palette's colours. Creatures have two
frames (legs swapped, a small bob) that the window plays while they move.

A model document: {"frames": [[x, y, z, ...], ...], "faces": [a, b, c, colour, ...],
"colors": ["rrggbb", ...], "fps": n}. Faces are wound so that the cross product of their
edges points outwards."""

import json
import math

from style import ELEMENT, KIND, QUALITY, ROOM, shade


def _hex(c):
    return "%02x%02x%02x" % tuple(int(v) for v in c[:3])


class Mesh:
    def __init__(self):
        self.verts, self.faces, self.colors = [], [], []

    def color(self, c):
        h = _hex(c)
        if h not in self.colors:
            self.colors.append(h)
        return self.colors.index(h)

    def tri(self, a, b, c, col, centre):
        pa, pb, pc = self.verts[a], self.verts[b], self.verts[c]
        u = [pb[i] - pa[i] for i in range(3)]
        v = [pc[i] - pa[i] for i in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        m = [(pa[i] + pb[i] + pc[i]) / 3.0 - centre[i] for i in range(3)]
        if sum(n[i] * m[i] for i in range(3)) < 0:
            b, c = c, b
        self.faces.append((a, b, c, col))

    def ellipsoid(self, centre, radii, c, seg=6, rings=4):
        col = self.color(c)
        base = len(self.verts)
        cx, cy, cz = centre
        rx, ry, rz = radii
        self.verts.append((cx, cy + ry, cz))
        for r in range(1, rings):
            phi = math.pi * r / rings
            for s in range(seg):
                th = 2 * math.pi * s / seg
                self.verts.append((cx + rx * math.sin(phi) * math.cos(th), cy + ry * math.cos(phi),
                                   cz + rz * math.sin(phi) * math.sin(th)))
        self.verts.append((cx, cy - ry, cz))
        top, bot = base, len(self.verts) - 1

        def ring(r, s):
            return base + 1 + (r - 1) * seg + (s % seg)
        for s in range(seg):
            self.tri(top, ring(1, s), ring(1, s + 1), col, centre)
            self.tri(bot, ring(rings - 1, s + 1), ring(rings - 1, s), col, centre)
            for r in range(1, rings - 1):
                self.tri(ring(r, s), ring(r + 1, s), ring(r + 1, s + 1), col, centre)
                self.tri(ring(r, s), ring(r + 1, s + 1), ring(r, s + 1), col, centre)

    def box(self, centre, size, c):
        col = self.color(c)
        base = len(self.verts)
        for i in range(8):
            self.verts.append(tuple(centre[k] + size[k] * (0.5 if i >> k & 1 else -0.5) for k in range(3)))
        for q in ((0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)):
            self.tri(base + q[0], base + q[1], base + q[2], col, centre)
            self.tri(base + q[0], base + q[2], base + q[3], col, centre)

    def cone(self, base_centre, radius, height, c, seg=6, tip_offset=(0, 0)):
        col = self.color(c)
        b = len(self.verts)
        x, y, z = base_centre
        for s in range(seg):
            th = 2 * math.pi * s / seg
            self.verts.append((x + radius * math.cos(th), y, z + radius * math.sin(th)))
        self.verts.append((x + tip_offset[0], y + height, z + tip_offset[1]))
        self.verts.append((x, y, z))
        tip, mid = b + seg, b + seg + 1
        centre = (x, y + height * 0.3, z)
        for s in range(seg):
            self.tri(b + s, b + (s + 1) % seg, tip, col, centre)
            self.tri(b + (s + 1) % seg, b + s, mid, col, (x, y + 1e-3 + height * 0.3, z))

    def leg(self, start, end, c, w=0.05):
        """A thin box from start to end (legs, antennae)."""
        mx = [(start[i] + end[i]) / 2 for i in range(3)]
        col = self.color(c)
        base = len(self.verts)
        d = [end[i] - start[i] for i in range(3)]
        side = (0.0, w, 0.0) if abs(d[1]) < 0.7 * math.sqrt(sum(v * v for v in d)) else (w, 0.0, 0.0)
        up = [d[1] * side[2] - d[2] * side[1], d[2] * side[0] - d[0] * side[2], d[0] * side[1] - d[1] * side[0]]
        n = math.sqrt(sum(v * v for v in up)) or 1
        up = [v / n * w for v in up]
        for p in (start, end):
            for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                self.verts.append(tuple(p[i] + sx * side[i] + sy * up[i] for i in range(3)))
        for q in ((0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)):
            self.tri(base + q[0], base + q[1], base + q[2], col, mx)
            self.tri(base + q[0], base + q[2], base + q[3], col, mx)

    def tetra(self, pts, c):
        """Four points as a closed solid (a leg fan at a distance)."""
        col = self.color(c)
        base = len(self.verts)
        self.verts.extend(pts)
        centre = tuple(sum(p[i] for p in pts) / 4.0 for i in range(3))
        for a, b, cc in ((0, 1, 2), (0, 1, 3), (0, 2, 3), (1, 2, 3)):
            self.tri(base + a, base + b, base + cc, col, centre)

    def doc(self, frames=None, fps=8):
        frames = frames or [self.verts]
        return {"frames": [[round(v, 3) for p in f for v in p] for f in frames],
                "faces": [i for f in self.faces for i in f], "colors": self.colors, "fps": fps}


# On screen smaller than this radius in pixels, a creature is drawn by its plainer model.
LOD_PIXELS = 22


def _creature(build, fps=8, plain=None):
    """Two frames of a creature: build(mesh, phase) with phase 0 and 1 (legs swapped); with
    plain, a plainer two-frame model for a distance."""
    a, b = Mesh(), Mesh()
    build(a, 0)
    build(b, 1)
    doc = a.doc([a.verts, b.verts], fps)
    if plain:
        la, lb = Mesh(), Mesh()
        plain(la, 0)
        plain(lb, 1)
        doc["lod"] = dict(la.doc([la.verts, lb.verts], fps), pixels=LOD_PIXELS)
    return json.dumps(doc, separators=(",", ":")) + "\n"


def ant_plain(m, phase, body=KIND["ant"], scale=1.0, y=0.0, head=None, legs=None):
    """The ant at a distance: three blocky segments and a fan of legs each side."""
    s = scale
    bob = 0.03 * s * (1 if phase else 0)
    m.ellipsoid((0, y + 0.22 * s + bob, -0.32 * s), (0.2 * s, 0.17 * s, 0.26 * s), body, seg=4, rings=2)
    m.ellipsoid((0, y + 0.22 * s + bob, 0.02 * s), (0.11 * s, 0.1 * s, 0.14 * s), shade(body, 1.15), seg=4, rings=2)
    m.ellipsoid((0, y + 0.25 * s + bob, 0.28 * s), (0.14 * s, 0.12 * s, 0.13 * s), head or body, seg=4, rings=2)
    lc = legs or shade(body, 0.8)
    swing = 0.08 * s * (1 if phase else -1)
    for side in (-1, 1):
        m.tetra([(side * 0.06 * s, y + 0.22 * s + bob, 0.0), (side * 0.34 * s, y + 0.02 * s, 0.16 * s + swing * side),
                 (side * 0.34 * s, y + 0.02 * s, -0.14 * s - swing * side), (side * 0.08 * s, y + 0.12 * s, 0.02 * s)],
                lc)


def _static(build):
    m = Mesh()
    build(m)
    return json.dumps(m.doc(), separators=(",", ":")) + "\n"


def ant_body(m, phase, body=KIND["ant"], scale=1.0, y=0.0, head=None, legs=None):
    """An ant along +z (head forward): gaster, thorax, head, six legs, two antennae."""
    s = scale
    bob = 0.03 * s * (1 if phase else 0)
    m.ellipsoid((0, y + 0.22 * s + bob, -0.32 * s), (0.2 * s, 0.17 * s, 0.26 * s), body)
    m.ellipsoid((0, y + 0.22 * s + bob, 0.02 * s), (0.11 * s, 0.1 * s, 0.14 * s), shade(body, 1.15), seg=5, rings=3)
    m.ellipsoid((0, y + 0.25 * s + bob, 0.28 * s), (0.14 * s, 0.12 * s, 0.13 * s), head or body, seg=5, rings=3)
    lc = legs or shade(body, 0.8)
    for k, z in enumerate((-0.08, 0.02, 0.12)):
        swing = (0.09 if (k + phase) % 2 else -0.09) * s
        for side in (-1, 1):
            sw = swing if side > 0 else -swing
            m.leg((side * 0.06 * s, y + 0.2 * s + bob, z * s), (side * 0.32 * s, y + 0.02 * s, z * s + sw), lc,
                  w=0.025 * s)
    for side in (-1, 1):
        m.leg((side * 0.05 * s, y + 0.32 * s + bob, 0.36 * s), (side * 0.16 * s, y + 0.48 * s, 0.5 * s), lc, w=0.018 * s)


LOADS = {"Soil": KIND["soil"], "Plant": KIND["plant"], "Meat": KIND["meat"], "Egg": KIND["egg"]}


def work_ant(load=None):
    def carry(m, seg):
        if load == "Egg":
            m.ellipsoid((0, 0.5, 0.34), (0.1, 0.13, 0.1), KIND["egg"], seg=seg, rings=seg - 2)
        elif load:
            m.box((0, 0.48, 0.36), (0.2, 0.16, 0.2), LOADS[load])

    def build(m, phase):
        ant_body(m, phase)
        carry(m, 5)

    def plain(m, phase):
        ant_plain(m, phase)
        carry(m, 4)
    return _creature(build, plain=plain)


def soldier(ranged):
    def arm(m):
        if ranged:
            m.cone((0, 0.55, 0.1), 0.07, 0.3, (242, 211, 60), seg=4)
        else:
            m.box((0, 0.45, 0.1), (0.36, 0.06, 0.1), (190, 196, 206))

    def build(m, phase):
        ant_body(m, phase, body=(120, 56, 40), scale=1.25, head=(150, 70, 46))
        arm(m)

    def plain(m, phase):
        ant_plain(m, phase, body=(120, 56, 40), scale=1.25, head=(150, 70, 46))
        arm(m)
    return _creature(build, plain=plain)


def queen():
    def build(m, phase):
        ant_body(m, phase, body=(150, 60, 90), scale=1.9, head=(180, 80, 110))
        m.ellipsoid((0, 0.45, -0.85), (0.35, 0.3, 0.5), (190, 90, 130))
        m.cone((0, 0.72, 0.55), 0.14, 0.22, (250, 206, 60), seg=5)
    return _creature(build, fps=2)


def hero(hero_id, element, quality):
    cls = int(str(hero_id)[1]) if len(str(hero_id)) > 2 else 1
    ecol = ELEMENT.get(element, ELEMENT["Physical"])

    def build(m, phase):
        ant_body(m, phase, body=shade(ecol, 0.7), scale=1.5, head=ecol)
        if cls == 2:
            m.cone((0, 0.5, 0.0), 0.1, 0.45, shade(ecol, 1.3), seg=4)
        elif cls == 3:
            m.ellipsoid((0, 0.75, 0.0), (0.12, 0.12, 0.12), shade(ecol, 1.4), seg=5, rings=3)
        else:
            m.box((0.3, 0.45, 0.25), (0.06, 0.06, 0.5), (200, 205, 215))
        # the quality ring under its feet
        ring = QUALITY.get(quality, QUALITY["Rare"])
        for s in range(8):
            a0, a1 = 2 * math.pi * s / 8, 2 * math.pi * (s + 1) / 8
            m.leg((0.6 * math.cos(a0), 0.02, 0.6 * math.sin(a0)), (0.6 * math.cos(a1), 0.02, 0.6 * math.sin(a1)), ring,
                  w=0.04)
    return _creature(build)


# Each insect species: body colour, and a shape word.
SPECIES = {
    "Actias": ((150, 210, 160), "moth"), "Alcimocoris": ((120, 150, 90), "hopper"), "Anisocelis": ((150, 90, 60), "bug"),
    "Antlion": ((170, 140, 90), "bug"), "Atractomorpha": ((110, 180, 80), "hopper"), "Beatle": ((60, 70, 110), "beetle"),
    "Butterfly": ((240, 160, 60), "moth"), "Carabus": ((70, 120, 90), "beetle"), "Dragonfly": ((80, 170, 210), "fly"),
    "Earwigs": ((130, 80, 50), "bug"), "Eupatorus": ((90, 70, 60), "beetle"), "Gryllus": ((90, 60, 40), "hopper"),
    "Ladybug": ((220, 60, 50), "beetle"), "Locust": ((150, 170, 80), "hopper"), "Longicorn": ((60, 60, 60), "beetle"),
    "Mantis": ((120, 200, 90), "mantis"), "Mantis02": ((180, 210, 110), "mantis"), "Nemopteridae": ((230, 220, 160), "fly"),
    "Notodontidae": ((170, 150, 120), "moth"), "Pyrops": ((200, 90, 60), "bug"), "Reduviidae": ((160, 50, 40), "bug"),
    "Scorpion": ((110, 70, 50), "scorpion"), "Scorpion02": ((60, 50, 70), "scorpion"), "Spider": ((70, 60, 60), "spider"),
    "Stick": ((140, 120, 70), "stick"), "Thornbug": ((120, 100, 140), "bug"), "Wasp": ((240, 200, 50), "fly"),
    "Waterbug": ((80, 100, 90), "bug"),
}


def insect(species, dead=False, scale=1.6):
    col, shape = SPECIES.get(species, ((150, 120, 90), "bug"))

    def build(m, phase):
        s = scale
        bob = 0.0 if dead else 0.04 * s * phase
        y = 0.0
        if shape == "beetle":
            m.ellipsoid((0, 0.3 * s + bob, -0.1 * s), (0.38 * s, 0.25 * s, 0.45 * s), col)
            m.ellipsoid((0, 0.28 * s + bob, 0.38 * s), (0.18 * s, 0.14 * s, 0.14 * s), shade(col, 0.6), seg=5, rings=3)
            if species in ("Eupatorus", "Longicorn"):
                m.cone((0, 0.35 * s, 0.5 * s), 0.05 * s, 0.35 * s, shade(col, 0.5), seg=4, tip_offset=(0, 0.25 * s))
        elif shape == "spider":
            m.ellipsoid((0, 0.3 * s + bob, -0.2 * s), (0.32 * s, 0.28 * s, 0.34 * s), col)
            m.ellipsoid((0, 0.25 * s + bob, 0.2 * s), (0.18 * s, 0.14 * s, 0.18 * s), shade(col, 0.8), seg=5, rings=3)
        elif shape == "scorpion":
            m.ellipsoid((0, 0.2 * s + bob, 0.0), (0.22 * s, 0.12 * s, 0.4 * s), col)
            for k in range(4):
                m.ellipsoid((0, (0.25 + 0.12 * k) * s, (-0.45 - 0.08 * k) * s), (0.08 * s, 0.08 * s, 0.08 * s),
                            shade(col, 0.9), seg=4, rings=3)
            for side in (-1, 1):
                m.leg((side * 0.15 * s, 0.2 * s, 0.3 * s), (side * 0.35 * s, 0.2 * s, 0.6 * s), shade(col, 0.7), w=0.06 * s)
        else:
            long = {"stick": 0.7, "mantis": 0.5, "hopper": 0.45, "fly": 0.5, "moth": 0.35}.get(shape, 0.35)
            m.ellipsoid((0, 0.3 * s + bob, -0.1 * s), (0.16 * s, 0.15 * s, long * s), col, seg=5)
            m.ellipsoid((0, 0.34 * s + bob, (long + 0.05) * s), (0.12 * s, 0.11 * s, 0.11 * s), shade(col, 0.7), seg=5,
                        rings=3)
            if shape in ("fly", "moth"):
                flap = 0.15 * s * (1 if phase else -1)
                wc = shade(col, 1.4) if shape == "moth" else (220, 236, 246)
                for side in (-1, 1):
                    m.box((side * 0.4 * s, 0.45 * s + bob + flap, 0.0), (0.5 * s, 0.03 * s, 0.45 * s), wc)
        if shape in ("mantis",):
            for side in (-1, 1):
                m.leg((side * 0.08 * s, 0.35 * s, 0.3 * s), (side * 0.14 * s, 0.55 * s, 0.6 * s), shade(col, 1.2), w=0.05 * s)
        n = 8 if shape == "spider" else 6
        for k in range(n // 2):
            z = (-0.2 + 0.4 * k / max(1, n // 2 - 1)) * s * 0.6
            swing = (0.1 if (k + phase) % 2 else -0.1) * s
            for side in (-1, 1):
                m.leg((side * 0.1 * s, 0.25 * s + bob, z), (side * 0.5 * s, y + 0.02, z + (swing if side > 0 else -swing)),
                      shade(col, 0.6), w=0.035 * s)
        if dead:
            m.box((0, 0.05, 0), (0.6 * s, 0.02, 0.6 * s), (120, 40, 40))
    if dead:
        return _static(lambda m: build(m, 0))
    return _creature(build)


def egg():
    return _static(lambda m: m.ellipsoid((0, 0.18, 0), (0.13, 0.18, 0.13), KIND["egg"], seg=6, rings=4))


def pile(kind):
    col = {"Plant": KIND["plant"], "Meat": KIND["meat"], "Soil": KIND["soil"]}.get(kind, KIND["honeydew"])

    def build(m):
        for i, (x, z, r) in enumerate(((0, 0, 0.32), (0.25, 0.1, 0.22), (-0.22, 0.12, 0.24), (0.05, -0.22, 0.2))):
            m.ellipsoid((x, r * 0.7, z), (r, r * 0.75, r), shade(col, 0.9 + 0.08 * i), seg=5, rings=3)
    return _static(build)


def plant(k=1, placeholder=False):
    def build(m):
        m.leg((0, 0, 0), (0, 1.1, 0), (90, 140, 60), w=0.06)
        for i in range(4 + k % 3):
            a = 2 * math.pi * i / (4 + k % 3)
            h = 0.35 + 0.18 * i
            m.ellipsoid((0.32 * math.cos(a), h, 0.32 * math.sin(a)), (0.3, 0.07, 0.18),
                        shade(KIND["plant"], 0.85 + 0.07 * ((i + k) % 4)), seg=5, rings=3)
        if not placeholder:
            m.ellipsoid((0, 1.2, 0), (0.16, 0.16, 0.16), [(240, 120, 140), (250, 220, 90), (240, 240, 240)][k % 3],
                        seg=5, rings=3)
    return _static(build)


def crystal(element):
    col = ELEMENT.get(element, ELEMENT["Physical"])

    def build(m):
        m.box((0, 0.08, 0), (1.1, 0.16, 0.8), (110, 90, 80))
        for x, z, h in ((0, 0, 0.9), (0.32, 0.1, 0.6), (-0.3, -0.08, 0.7), (0.1, -0.28, 0.5)):
            m.cone((x, 0.15, z), 0.16, h, col, seg=5)
    return _static(build)


def soil_block():
    def build(m):
        m.box((0, 0, 0), (1, 1, 1), KIND["soil"])
        for x, y in ((-0.25, 0.2), (0.2, -0.15), (0.05, 0.3)):
            m.box((x, y, -0.5), (0.18, 0.12, 0.06), shade(KIND["soil"], 0.75))
    return _static(build)


def chamber(room):
    col = ROOM.get(room, (180, 150, 110))

    def build(m):
        m.box((0, 0.06, 0), (1, 0.12, 1), shade(col, 0.8))
        m.ellipsoid((0, 0.12, 0.35), (0.48, 0.35, 0.14), shade(col, 0.6), seg=8, rings=3)
        m.box((0, 0.2, 0), (0.7, 0.08, 0.7), col)
    return _static(build)


def deco(room, i):
    col = ROOM.get(room, (180, 150, 110))

    def build(m):
        if i % 3 == 0:
            m.cone((0, 0, 0), 0.3, 0.7, shade(col, 1.1), seg=5)
        elif i % 3 == 1:
            m.ellipsoid((0, 0.25, 0), (0.3, 0.25, 0.3), shade(col, 1.2), seg=5, rings=3)
        else:
            m.box((0, 0.2, 0), (0.4, 0.4, 0.4), shade(col, 0.9))
    return _static(build)


def prop(kind):
    def build(m):
        if kind == "Honeydew":
            m.ellipsoid((0, 0.2, 0), (0.18, 0.22, 0.18), KIND["honeydew"], seg=6, rings=4)
        elif kind.startswith("Mushroom"):
            m.leg((0, 0, 0), (0, 0.4, 0), (236, 226, 200), w=0.07)
            m.ellipsoid((0, 0.45, 0), (0.35, 0.16, 0.35), (200, 80, 60), seg=7, rings=3)
        elif kind == "Tombstone":
            m.box((0, 0.3, 0), (0.5, 0.6, 0.15), (150, 150, 156))
        elif kind.startswith("Chicken"):
            m.ellipsoid((0, 0.2, 0), (0.3, 0.2, 0.22), KIND["meat"], seg=6, rings=3)
        elif kind.startswith("Treasure"):
            # A chest: its box, a lighter lid and a gold clasp; the colour tells the kind.
            col = {"TreasureLow": (150, 100, 60), "TreasureMiddle": (90, 130, 200),
                   "TreasureHigh": (200, 70, 170)}.get(kind, (150, 100, 60))
            m.box((0, 0.25, 0), (0.9, 0.5, 0.6), col)
            m.box((0, 0.57, 0), (0.94, 0.16, 0.64), shade(col, 1.2))
            m.box((0, 0.45, -0.31), (0.16, 0.2, 0.04), (250, 206, 60))
        elif kind == "Crown":
            m.cone((0, 0, 0), 0.3, 0.3, (250, 206, 60), seg=5)
        elif kind.startswith("Web"):
            for s in range(6):
                a = math.pi * s / 6
                m.leg((-math.cos(a) * 0.9, -math.sin(a) * 0.9, 0), (math.cos(a) * 0.9, math.sin(a) * 0.9, 0),
                      (230, 230, 236), w=0.015)
        else:
            m.box((0, 0.15, 0), (0.4, 0.3, 0.4), KIND["misc"])
    return _static(build)




ELEMENT_ORDER_BY_MINE = {"01": "Fire", "02": "Ice", "03": "Poison", "04": "Electric", "05": "Physical"}
ELEMENT_ORDER = ["Fire", "Ice", "Poison", "Electric", "Physical"]


def ground():
    """The land: a slab with a grass top over soil sides (a unit box, fitted to bounds)."""
    def build(m):
        m.box((0, -0.1, 0), (1, 0.8, 1), shade(KIND["soil"], 0.8))
        m.box((0, 0.4, 0), (1, 0.2, 1), (118, 160, 72))
    return _static(build)


def soil_wall():
    """The soil behind the nest: a slab with a few darker stones on its face (unit box)."""
    def build(m):
        m.box((0, 0, 0), (1, 1, 1), shade(KIND["soil"], 0.62))
        for i in range(40):
            x = ((i * 37) % 97) / 97.0 - 0.5
            y = ((i * 53) % 89) / 89.0 - 0.5
            m.box((x * 0.96, y * 0.96, -0.5), (0.012 + 0.01 * (i % 3), 0.012 + 0.008 * (i % 2), 0.05),
                  shade(KIND["soil"], 0.5 + 0.04 * (i % 4)))
    return _static(build)


def tunnel():
    """A tunnel segment: a darker band dug into the wall (unit box)."""
    def build(m):
        m.box((0, 0, 0), (1, 1, 1), shade(KIND["soil"], 0.35))
        m.box((0, -0.45, -0.3), (1, 0.1, 0.4), shade(KIND["soil"], 0.8))
    return _static(build)


def cave(room):
    """A room's chamber: a dark hollow with a floor in the room's colour (unit box)."""
    col = ROOM.get(room, (180, 150, 110))

    def build(m):
        m.ellipsoid((0, 0.05, 0.2), (0.5, 0.45, 0.3), shade(KIND["soil"], 0.32), seg=10, rings=4)
        m.box((0, -0.38, -0.1), (0.9, 0.1, 0.5), shade(col, 0.85))
    return _static(build)

"""One icon per sprite name: a plate whose shape says the folder (goods, awards, tasks,
heroes, crystals...), in the colour of its kind, with a symbol for what it is."""

import hashlib
import re

import symbols as S
from draw import Canvas, regular, star_points
from style import ELEMENT, ELEMENT_ORDER, KIND, QUALITY, UI, shade

ICON = 48  # pixels; templates draw icons at 48 and at 24


def _stable(name, n):
    return int(hashlib.sha1(name.encode()).hexdigest(), 16) % n


def _plate(c, shape, col):
    if shape == "disc":
        c.ellipse(0.5, 0.5, 0.45, 0.45, col)
        c.d.chord([c.p(0.14, 0.1), c.p(0.86, 0.6)], 200, 340, fill=shade(col, 1.3) + (255,))
    elif shape == "square":
        c.rrect(0.06, 0.06, 0.94, 0.94, 0.18, col)
        c.band(0.14, 0.12, 0.86, 0.3, 0.08, col)
    elif shape == "hex":
        c.poly(regular(0.5, 0.5, 0.46, 6, start=0), col)
    elif shape == "note":
        c.poly([(0.1, 0.06), (0.72, 0.06), (0.9, 0.24), (0.9, 0.94), (0.1, 0.94)], col)
        c.poly([(0.72, 0.06), (0.72, 0.24), (0.9, 0.24)], shade(col, 0.75))
    elif shape == "card":
        c.rrect(0.14, 0.04, 0.86, 0.96, 0.12, col)
        c.rrect(0.22, 0.12, 0.78, 0.62, 0.08, shade(col, 1.35), outline=False)
    elif shape == "shard":
        c.poly([(0.2, 0.1), (0.8, 0.2), (0.92, 0.7), (0.45, 0.94), (0.08, 0.6)], col)
    elif shape == "shield":
        c.poly([(0.1, 0.08), (0.9, 0.08), (0.88, 0.55), (0.5, 0.95), (0.12, 0.55)], col)


def _symbol_of(name, default_kind="misc"):
    sym, kind = S.pick(name)
    if sym is None:
        sym = S.FALLBACK[_stable(name, len(S.FALLBACK))]
    return sym, KIND.get(kind or default_kind, KIND["misc"])


def _draw_symbol(c, sym, col, r=0.3, cy=0.52):
    if sym in (S.hexagon, S.crystal):
        sym(c, 0.5, cy, r, col)
    elif sym is S.dots:
        sym(c, 0.5, cy, r)
    else:
        sym(c, 0.5, cy, r)


class Context:
    """What the tables say about the names they use."""

    def __init__(self, tables):
        self.items = {}      # icon -> (award type, item type, comment)
        self.heroes = {}     # hero id -> (quality, element)
        self.awards = {}     # award type -> comment
        for row in tables.get("Item", []):
            self.items[row.get("Icon", "")] = (row.get("AwardType", ""), row.get("ItemType", ""), row.get("Comment", ""))
        for row in tables.get("SpecialAnt", []):
            self.heroes[row.get("Id", "")] = (row.get("QualityType", "Rare"), row.get("AttachedpropertyType", "Physical"))


def _element_of_index(k):
    return ELEMENT_ORDER[(int(k) - 1) % 5] if k.isdigit() else "Physical"


def _stone(c):
    c.poly([(0.12, 0.3), (0.35, 0.08), (0.72, 0.1), (0.92, 0.35), (0.88, 0.78), (0.6, 0.94), (0.22, 0.88),
            (0.06, 0.6)], (128, 112, 96))
    c.poly([(0.2, 0.32), (0.38, 0.16), (0.66, 0.18), (0.8, 0.36), (0.5, 0.42)], (160, 144, 126), outline=False)
    c.stroke([(0.45, 0.5), (0.55, 0.62), (0.5, 0.78)], width=max(2, c.line // 2))


def _debris(c):
    for x, y, r in ((0.25, 0.3, 0.12), (0.7, 0.25, 0.1), (0.6, 0.7, 0.14), (0.3, 0.72, 0.09), (0.5, 0.48, 0.07)):
        c.poly([(x - r, y), (x, y - r), (x + r, y + r * 0.4), (x - r * 0.3, y + r)], (128, 112, 96))


def _bomb(col, spark):
    def paint(c):
        c.ellipse(0.45, 0.58, 0.34, 0.34, col)
        c.ellipse(0.34, 0.47, 0.09, 0.07, shade(col, 1.6), outline=False)
        c.stroke([(0.62, 0.3), (0.72, 0.16)], color=(150, 100, 60), width=c.line * 2)
        S.burst(c, 0.78, 0.12, 0.12, spark)
    return paint


def _hole(c):
    c.ellipse(0.5, 0.55, 0.44, 0.32, (92, 64, 40))
    c.ellipse(0.5, 0.58, 0.32, 0.2, (24, 18, 14), outline=False)
    c.poly([(0.5, 0.42), (0.66, 0.22), (0.56, 0.22), (0.56, 0.06), (0.44, 0.06), (0.44, 0.22), (0.34, 0.22)],
           (250, 220, 90))


# The blind box's own pictures: the stone cover and its debris, the two bombs, the pick
# and the exit hole with its arrow down.
BLIND_BOX = {"icon_shikuai": _stone, "icon_suikuai": _debris, "icon_zhadan_1": _bomb((236, 184, 52), (255, 120, 60)),
             "icon_zhadan_2": _bomb((70, 70, 80), (255, 120, 60)), "icon_caiji": lambda c: S.shovel(c, 0.5, 0.5, 0.42),
             "icon_dongkou": _hole}


def draw(name, ctx):
    """The icon of a sprite name, as an image of ICON x ICON pixels."""
    c = Canvas(ICON, ICON)
    folder, _, leaf = name.partition("/")
    m = re.search(r"(\d+)$", leaf)
    num = m.group(1) if m else ""
    if folder == "Item":
        award, itype, comment = ctx.items.get(name, ("", "", ""))
        sym, col = _symbol_of(award + itype + comment)
        _plate(c, "disc", col)
        _draw_symbol(c, sym, col)
    elif folder in ("Award", "Condition", "Task", "Tips"):
        sym, col = _symbol_of(leaf)
        if leaf.startswith("fly_"):
            _draw_symbol(c, sym, col, r=0.42, cy=0.5)
        else:
            _plate(c, {"Award": "square", "Condition": "hex", "Task": "note", "Tips": "disc"}[folder],
                   shade(col, 0.9 if folder != "Tips" else 1.0) if not leaf.startswith("task_") else shade(col, 1.15))
            _draw_symbol(c, sym, col)
    elif folder == "Gift" and leaf in BLIND_BOX:
        BLIND_BOX[leaf](c)
    elif folder == "Gift" and re.fullmatch(r"egg\d", leaf):
        # The exchange's hero eggs by store row: common, orange, golden.
        _plate(c, "square", shade(KIND["reward"], 1.0))
        S.egg(c, 0.5, 0.52, 0.32, [KIND["egg"], (240, 150, 60), (236, 200, 70)][min(int(num), 2)])
    elif folder == "Gift" or folder == "SuperReward":
        _plate(c, "square", shade(KIND["reward"], 1.0 + 0.05 * _stable(name, 4)))
        S.box(c, 0.5, 0.55, 0.3)
    elif folder == "Debris":
        parts = leaf.split("_")
        q = int(parts[-1]) if parts[-1].isdigit() else 1
        _plate(c, "shard", list(QUALITY.values())[min(q, 3)])
        S.bug(c, 0.5, 0.52, 0.26, shade((160, 110, 70), 0.8 + 0.15 * _stable(parts[0], 4)))
    elif folder == "Nest":
        kind = leaf.split("_")[0]
        col = shade((160, 110, 70), 0.8 + 0.1 * _stable(leaf.split("_")[-1], 5))
        if kind == "nest":
            S.mound(c, 0.5, 0.6, 0.42)
            S.bug(c, 0.5, 0.42, 0.2, col)
        elif kind == "group":
            for dx in (-0.2, 0.2, 0.0):
                S.bug(c, 0.5 + dx, 0.5 + (0.08 if dx else -0.1), 0.2, col)
        else:
            _plate(c, "disc", (214, 96, 80) if kind == "boss" else (236, 216, 180))
            S.bug(c, 0.5, 0.52, 0.3, col)
    elif folder == "Mine" or folder == "Crystal":
        k = str((int(num) - 1000) if folder == "Mine" and num else num)
        el = ELEMENT[_element_of_index(k)]
        if folder == "Crystal" and leaf.startswith("mat_"):
            _plate(c, "hex", shade(el, 0.7))
            S.gem(c, 0.5, 0.52, 0.28, el)
        elif folder == "Crystal" and leaf.startswith("small_"):
            S.gem(c, 0.5, 0.52, 0.3, el)
        else:
            S.crystal(c, 0.5, 0.5, 0.42, el)
    elif folder == "Plant":
        k = int(num or "1")
        S.leaf(c, 0.5, 0.5, 0.42, shade(KIND["plant"], 0.8 + 0.08 * k))
    elif folder == "SpecialAnt" and leaf.split("_")[0] in ("head", "card", "piece", "boss") and num in ctx.heroes:
        quality, element = ctx.heroes[num]
        qcol, ecol = QUALITY.get(quality, QUALITY["Rare"]), ELEMENT.get(element, ELEMENT["Physical"])
        kind = leaf.split("_")[0]
        cls = int(num[1]) if len(num) > 2 else 1  # the class digit: the body's shape
        if kind == "card":
            _plate(c, "card", qcol)
            _hero(c, 0.5, 0.42, 0.26, ecol, cls)
        elif kind == "piece":
            _plate(c, "shard", qcol)
            _hero(c, 0.5, 0.5, 0.24, ecol, cls)
        else:
            c.ellipse(0.5, 0.5, 0.46, 0.46, (214, 70, 60) if kind == "boss" else qcol)
            c.ellipse(0.5, 0.5, 0.36, 0.36, shade(ecol, 0.55), outline=False)
            _hero(c, 0.5, 0.5, 0.3, ecol, cls)
    elif folder == "Card":
        sym, col = _symbol_of(leaf, "task")
        _plate(c, "card", shade(UI["blue"], 1.0))
        _draw_symbol(c, sym, col, r=0.24, cy=0.4)
    elif "xingxing" in leaf:
        grade = int(num) if num and not leaf.endswith("_2") else 1
        off = leaf.endswith("_2")
        col = UI["star_off"] if off else [UI["star"], (252, 206, 60), (250, 150, 60), (240, 90, 80), (200, 110, 230),
                                           (90, 170, 240), (110, 210, 140), (255, 240, 140), (255, 255, 255)][grade % 9]
        c.poly(star_points(0.5, 0.53, 0.44), col)
    elif leaf in ("icon_yiwancheng",):
        S.check(c, 0.5, 0.5, 0.44)
    elif leaf in ("icon_weidacheng",):
        S.cross(c, 0.5, 0.5, 0.44, UI["grey"])
    elif leaf.startswith("xian_"):
        S.lock(c, 0.5, 0.55, 0.36, UI["grey"] if "wei" in leaf else (110, 200, 80))
    else:
        sym, col = _symbol_of(leaf)
        _plate(c, "disc", col)
        _draw_symbol(c, sym, col)
    return c.result()


def _hero(c, cx, cy, r, ecol, cls):
    """A hero's face: the body shape by class (1 melee, 2 ranged, 3 support), its colour by
    element."""
    if cls == 2:
        c.poly(regular(cx, cy + r * 0.1, r * 0.9, 3, start=-90), ecol)
    elif cls == 3:
        c.poly(regular(cx, cy, r * 0.85, 6, start=0), ecol)
    else:
        c.ellipse(cx, cy, r * 0.85, r * 0.8, ecol)
    for s in (-1, 1):
        c.ellipse(cx + s * r * 0.32, cy - r * 0.05, r * 0.15, r * 0.18, (255, 255, 255))
        c.ellipse(cx + s * r * 0.32, cy - r * 0.02, r * 0.07, r * 0.08, (20, 20, 20), outline=False)
        c.stroke([(cx + s * r * 0.2, cy - r * 0.7), (cx + s * r * 0.55, cy - r * 1.05)], width=max(2, c.line // 2))

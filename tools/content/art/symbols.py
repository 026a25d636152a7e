"""The symbols drawn on icons, each in a box (cx, cy, r) of unit coordinates."""

import math

from draw import regular, star_points
from style import KIND, LIGHT, OUTLINE, shade


def leaf(c, cx, cy, r, col=KIND["plant"]):
    pts = []
    for i in range(24):
        t = i / 23.0
        a = math.pi * t
        pts.append((cx - r * 0.9 + 1.8 * r * t, cy - math.sin(a) * r * 0.55 + (t - 0.5) * r * 0.6))
    for i in range(24):
        t = 1 - i / 23.0
        a = math.pi * t
        pts.append((cx - r * 0.9 + 1.8 * r * t, cy + math.sin(a) * r * 0.55 + (t - 0.5) * r * 0.6))
    c.poly(pts, col)
    c.stroke([(cx - r * 0.9, cy - r * 0.3), (cx + r * 0.8, cy + r * 0.25)], width=max(2, c.line // 2))


def drumstick(c, cx, cy, r, col=KIND["meat"]):
    c.poly([(cx + r * 0.15, cy + r * 0.15), (cx + r * 0.7, cy + r * 0.55), (cx + r * 0.55, cy + r * 0.75),
            (cx - r * 0.05, cy + r * 0.35)], (240, 228, 210))
    c.ellipse(cx + r * 0.72, cy + r * 0.78, r * 0.16, r * 0.16, (240, 228, 210))
    c.ellipse(cx - r * 0.2, cy - r * 0.2, r * 0.62, r * 0.55, col)


def gem(c, cx, cy, r, col=KIND["diamond"]):
    top, mid, bot = cy - r * 0.7, cy - r * 0.2, cy + r * 0.85
    c.poly([(cx - r * 0.9, mid), (cx - r * 0.5, top), (cx + r * 0.5, top), (cx + r * 0.9, mid), (cx, bot)], col)
    c.poly([(cx - r * 0.5, top), (cx + r * 0.5, top), (cx + r * 0.3, mid), (cx - r * 0.3, mid)], shade(col, 1.4),
           outline=False)
    c.stroke([(cx - r * 0.9, mid), (cx + r * 0.9, mid)], width=max(2, c.line // 2))


def drop(c, cx, cy, r, col=KIND["honeydew"]):
    pts = [(cx, cy - r)]
    for i in range(1, 20):
        a = math.pi * (1.1 + 0.8 * i / 19.0) + math.pi
        pts.append((cx + math.cos(a) * r * 0.7, cy + r * 0.25 + math.sin(a) * r * 0.7))
    pts = [(cx, cy - r)] + [(cx + math.cos(math.radians(a)) * r * 0.68, cy + r * 0.25 + math.sin(math.radians(a)) * r * 0.68)
                            for a in range(-30, 211, 12)]
    c.poly(pts, col)
    c.ellipse(cx - r * 0.25, cy + r * 0.15, r * 0.12, r * 0.18, shade(col, 1.6), outline=False)


def mound(c, cx, cy, r, col=KIND["soil"]):
    pts = [(cx - r, cy + r * 0.6)] + [(cx + math.cos(math.radians(a)) * r, cy + r * 0.6 - math.sin(math.radians(a)) * r * 1.1)
                                      for a in range(180, -1, -15)]
    c.poly(pts, col)
    for dx, dy in ((-0.3, 0.1), (0.25, -0.1), (0.05, 0.35)):
        c.ellipse(cx + dx * r, cy + dy * r, r * 0.1, r * 0.08, shade(col, 0.7), outline=False)


def egg(c, cx, cy, r, col=KIND["egg"]):
    c.ellipse(cx, cy + r * 0.05, r * 0.62, r * 0.85, col)
    c.ellipse(cx - r * 0.2, cy - r * 0.3, r * 0.14, r * 0.2, (255, 255, 255), outline=False)


def ant(c, cx, cy, r, col=KIND["ant"]):
    for s in (-1, 1):
        for k, dy in enumerate((-0.25, 0.05, 0.35)):
            c.stroke([(cx + s * r * 0.1, cy + dy * r), (cx + s * r * 0.8, cy + (dy - 0.2 + 0.2 * k) * r)],
                     width=max(2, c.line * 2 // 3))
    c.ellipse(cx, cy - r * 0.6, r * 0.28, r * 0.26, col)
    c.ellipse(cx, cy - r * 0.05, r * 0.22, r * 0.26, col)
    c.ellipse(cx, cy + r * 0.55, r * 0.34, r * 0.42, col)
    c.stroke([(cx - r * 0.1, cy - r * 0.8), (cx - r * 0.35, cy - r * 1.0)], width=max(2, c.line // 2))
    c.stroke([(cx + r * 0.1, cy - r * 0.8), (cx + r * 0.35, cy - r * 1.0)], width=max(2, c.line // 2))


def star(c, cx, cy, r, col=(252, 206, 60)):
    c.poly(star_points(cx, cy + r * 0.05, r), col)


def heart(c, cx, cy, r, col=KIND["life"]):
    pts = []
    for i in range(40):
        t = 2 * math.pi * i / 40
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x / 17.0 * r, cy - y / 17.0 * r))
    c.poly(pts, col)


def sword(c, cx, cy, r, col=(210, 214, 224)):
    c.poly([(cx - r * 0.12, cy + r * 0.35), (cx - r * 0.12, cy - r * 0.75), (cx, cy - r * 0.95), (cx + r * 0.12, cy - r * 0.75),
            (cx + r * 0.12, cy + r * 0.35)], col)
    c.poly([(cx - r * 0.45, cy + r * 0.35), (cx + r * 0.45, cy + r * 0.35), (cx + r * 0.45, cy + r * 0.5),
            (cx - r * 0.45, cy + r * 0.5)], (180, 120, 60))
    c.poly([(cx - r * 0.1, cy + r * 0.5), (cx + r * 0.1, cy + r * 0.5), (cx + r * 0.1, cy + r * 0.95),
            (cx - r * 0.1, cy + r * 0.95)], (120, 80, 50))


def shield(c, cx, cy, r, col=KIND["guard"]):
    c.poly([(cx - r * 0.8, cy - r * 0.75), (cx + r * 0.8, cy - r * 0.75), (cx + r * 0.75, cy + r * 0.1),
            (cx, cy + r * 0.95), (cx - r * 0.75, cy + r * 0.1)], col)
    c.poly([(cx - r * 0.1, cy - r * 0.6), (cx + r * 0.1, cy - r * 0.6), (cx + r * 0.1, cy + r * 0.6),
            (cx - r * 0.1, cy + r * 0.6)], shade(col, 1.45), outline=False)


def clock(c, cx, cy, r, col=(236, 236, 240)):
    c.ellipse(cx, cy, r * 0.85, r * 0.85, col)
    c.stroke([(cx, cy), (cx, cy - r * 0.55)])
    c.stroke([(cx, cy), (cx + r * 0.4, cy + r * 0.15)])


def chevrons(c, cx, cy, r, col=(255, 255, 255)):
    for dx in (-0.45, 0.15):
        c.poly([(cx + (dx - 0.25) * r, cy - r * 0.7), (cx + (dx + 0.1) * r, cy - r * 0.7), (cx + (dx + 0.55) * r, cy),
                (cx + (dx + 0.1) * r, cy + r * 0.7), (cx + (dx - 0.25) * r, cy + r * 0.7), (cx + (dx + 0.2) * r, cy)], col)


def burst(c, cx, cy, r, col=(255, 120, 60)):
    c.poly(star_points(cx, cy, r, inner=0.55, n=8), col)


def wing(c, cx, cy, r, col=(230, 240, 250)):
    pts = [(cx - r * 0.8, cy + r * 0.5)] + [(cx - r * 0.8 + math.cos(math.radians(a)) * r * 1.5,
                                              cy + r * 0.5 - math.sin(math.radians(a)) * r * 1.2) for a in range(0, 91, 10)]
    c.poly(pts, col)
    for k in (0.2, 0.5):
        c.stroke([(cx - r * 0.8, cy + r * 0.5), (cx - r * 0.8 + r * 1.3 * (1 - k), cy - r * 0.6 * (1 - k))],
                 width=max(2, c.line // 2))


def lock(c, cx, cy, r, col=(230, 190, 70)):
    c.d.arc([c.p(cx - r * 0.45, cy - r * 0.9), c.p(cx + r * 0.45, cy + r * 0.0)], 180, 360, fill=OUTLINE + (255,),
            width=c.line * 2)
    c.rrect(cx - r * 0.7, cy - r * 0.35, cx + r * 0.7, cy + r * 0.85, 0.08, col)
    c.ellipse(cx, cy + r * 0.2, r * 0.13, r * 0.13, OUTLINE, outline=False)


def box(c, cx, cy, r, col=KIND["reward"]):
    c.rrect(cx - r * 0.85, cy - r * 0.35, cx + r * 0.85, cy + r * 0.85, 0.06, col)
    c.rrect(cx - r * 0.95, cy - r * 0.65, cx + r * 0.95, cy - r * 0.3, 0.06, shade(col, 1.2))
    c.poly([(cx - r * 0.15, cy - r * 0.65), (cx + r * 0.15, cy - r * 0.65), (cx + r * 0.15, cy + r * 0.85),
            (cx - r * 0.15, cy + r * 0.85)], (230, 60, 60))


def check(c, cx, cy, r, col=(110, 200, 80)):
    c.ellipse(cx, cy, r * 0.9, r * 0.9, col)
    c.stroke([(cx - r * 0.45, cy), (cx - r * 0.1, cy + r * 0.35), (cx + r * 0.5, cy - r * 0.35)], color=LIGHT,
             width=c.line * 2)


def cross(c, cx, cy, r, col=(200, 80, 70)):
    c.ellipse(cx, cy, r * 0.9, r * 0.9, col)
    c.stroke([(cx - r * 0.4, cy - r * 0.4), (cx + r * 0.4, cy + r * 0.4)], color=LIGHT, width=c.line * 2)
    c.stroke([(cx + r * 0.4, cy - r * 0.4), (cx - r * 0.4, cy + r * 0.4)], color=LIGHT, width=c.line * 2)


def bolt(c, cx, cy, r, col=(242, 211, 60)):
    c.poly([(cx + r * 0.2, cy - r), (cx - r * 0.55, cy + r * 0.15), (cx - r * 0.05, cy + r * 0.15), (cx - r * 0.25, cy + r),
            (cx + r * 0.55, cy - r * 0.2), (cx + r * 0.05, cy - r * 0.2)], col)


def flame(c, cx, cy, r, col=(232, 85, 58)):
    pts = [(cx, cy - r)] + [(cx + math.cos(math.radians(a)) * r * 0.65, cy + r * 0.3 + math.sin(math.radians(a)) * r * 0.65)
                            for a in range(-40, 221, 13)]
    c.poly(pts, col)
    c.ellipse(cx, cy + r * 0.45, r * 0.28, r * 0.35, (252, 206, 60), outline=False)


def flake(c, cx, cy, r, col=(200, 236, 252)):
    for a in (0, 60, 120):
        x, y = math.cos(math.radians(a)) * r, math.sin(math.radians(a)) * r
        c.stroke([(cx - x, cy - y), (cx + x, cy + y)], width=c.line * 2)
        c.stroke([(cx - x, cy - y), (cx + x, cy + y)], color=col, width=c.line)


def skull(c, cx, cy, r, col=(125, 194, 75)):
    c.ellipse(cx, cy - r * 0.15, r * 0.75, r * 0.7, col)
    c.rrect(cx - r * 0.4, cy + r * 0.3, cx + r * 0.4, cy + r * 0.8, 0.05, col)
    for s in (-1, 1):
        c.ellipse(cx + s * r * 0.3, cy - r * 0.15, r * 0.16, r * 0.18, OUTLINE, outline=False)


def fist(c, cx, cy, r, col=(168, 168, 176)):
    c.rrect(cx - r * 0.7, cy - r * 0.55, cx + r * 0.7, cy + r * 0.75, 0.12, col)
    for k in range(3):
        c.stroke([(cx - r * 0.35 + k * r * 0.35, cy - r * 0.55), (cx - r * 0.35 + k * r * 0.35, cy - r * 0.05)],
                 width=max(2, c.line // 2))


def crystal(c, cx, cy, r, col):
    for dx, h, w in ((-0.45, 0.7, 0.28), (0.45, 0.65, 0.28), (0.0, 1.0, 0.36)):
        x = cx + dx * r
        c.poly([(x - w * r, cy + r * 0.8), (x - w * r, cy + r * (0.8 - h * 1.2)), (x, cy + r * (0.8 - h * 1.6)),
                (x + w * r, cy + r * (0.8 - h * 1.2)), (x + w * r, cy + r * 0.8)], col)
        c.poly([(x - w * r * 0.3, cy + r * 0.7), (x - w * r * 0.3, cy + r * (0.8 - h * 1.3)), (x, cy + r * (0.8 - h * 1.5))],
               shade(col, 1.5), outline=False)


def calendar(c, cx, cy, r, col=(236, 236, 240)):
    c.rrect(cx - r * 0.8, cy - r * 0.65, cx + r * 0.8, cy + r * 0.8, 0.08, col)
    c.rrect(cx - r * 0.8, cy - r * 0.65, cx + r * 0.8, cy - r * 0.25, 0.08, (220, 80, 70))
    for i in range(3):
        for j in range(2):
            c.ellipse(cx - r * 0.4 + i * r * 0.4, cy + r * 0.1 + j * r * 0.35, r * 0.08, r * 0.08, OUTLINE, outline=False)


def play(c, cx, cy, r, col=(110, 190, 80)):
    c.ellipse(cx, cy, r * 0.9, r * 0.9, col)
    c.poly([(cx - r * 0.3, cy - r * 0.45), (cx + r * 0.5, cy), (cx - r * 0.3, cy + r * 0.45)], LIGHT, outline=False)


def arrow_up(c, cx, cy, r, col=(110, 200, 80)):
    c.poly([(cx, cy - r * 0.9), (cx + r * 0.75, cy - r * 0.05), (cx + r * 0.3, cy - r * 0.05), (cx + r * 0.3, cy + r * 0.85),
            (cx - r * 0.3, cy + r * 0.85), (cx - r * 0.3, cy - r * 0.05), (cx - r * 0.75, cy - r * 0.05)], col)


def shovel(c, cx, cy, r, col=(190, 196, 206)):
    c.stroke([(cx + r * 0.7, cy - r * 0.7), (cx - r * 0.05, cy + r * 0.05)], color=(150, 100, 60), width=c.line * 2)
    c.poly([(cx - r * 0.05, cy - r * 0.1), (cx + r * 0.15, cy + r * 0.1), (cx - r * 0.4, cy + r * 0.9), (cx - r * 0.9, cy + r * 0.4)],
           col)


def bug(c, cx, cy, r, col=(160, 110, 70)):
    c.ellipse(cx, cy + r * 0.15, r * 0.62, r * 0.72, col)
    c.ellipse(cx, cy - r * 0.62, r * 0.32, r * 0.25, shade(col, 0.7))
    c.stroke([(cx, cy - r * 0.35), (cx, cy + r * 0.85)], width=max(2, c.line // 2))
    for s in (-1, 1):
        c.ellipse(cx + s * r * 0.3, cy + r * 0.1, r * 0.12, r * 0.12, shade(col, 0.6), outline=False)


def dots(c, cx, cy, r, col=(255, 255, 255), n=3):
    for i in range(n):
        a = math.radians(-90 + 360 * i / n)
        c.ellipse(cx + math.cos(a) * r * 0.45, cy + math.sin(a) * r * 0.45, r * 0.22, r * 0.22, col)


def chamber(c, cx, cy, r, col=(196, 150, 92)):
    c.ellipse(cx, cy + r * 0.1, r * 0.95, r * 0.7, shade(col, 0.55))
    c.ellipse(cx, cy + r * 0.2, r * 0.7, r * 0.45, col)
    c.poly(regular(cx, cy - r * 0.35, r * 0.28, 3), shade(col, 1.3))


def hexagon(c, cx, cy, r, col):
    c.poly(regular(cx, cy, r, 6, start=0), col)


# Keyword -> (symbol, kind colour); the first match in a name wins.
KEYWORDS = [
    ("icon_Shop", box, "coin"), ("icon_War", sword, "fight"), ("icon_Bag", box, "reward"), ("icon_Card", star, "guard"),
    ("icon_SignIn", calendar, "task"), ("icon_Task", check, "task"), ("icon_Lock", lock, "misc"),
    ("icon_SpecialAnt", ant, "guard"),
    ("Diamond", gem, "diamond"), ("zuanshi", gem, "diamond"), ("Crystal", gem, None),
    ("Honey", drop, "honeydew"), ("Plant", leaf, "plant"), ("Food", leaf, "plant"), ("Mushroom", leaf, "plant"),
    ("Meat", drumstick, "meat"), ("Soil", mound, "soil"), ("Dig", shovel, "soil"), ("Shovel", shovel, "soil"),
    ("Egg", egg, "egg"), ("luan", egg, "egg"), ("Hatch", egg, "egg"), ("Soul", dots, "soul"),
    ("Queen", ant, "life"), ("Soldier", sword, "fight"), ("Remote", bolt, "fight"), ("Short", sword, "fight"),
    ("yuancheng", bolt, "fight"), ("jinzhan", sword, "fight"), ("gongji", sword, "fight"), ("zhandouli", fist, "fight"),
    ("Attack", sword, "fight"), ("ATK", sword, "fight"), ("Fight", fist, "fight"), ("Challenge", sword, "fight"),
    ("Shield", shield, "guard"), ("hudun", shield, "guard"), ("DEF", shield, "guard"), ("Guard", shield, "guard"),
    ("zhushou", shield, "guard"),
    ("life", heart, "life"), ("shengming", heart, "life"), ("HP", heart, "life"), ("Medical", heart, "life"),
    ("zhiliao", heart, "life"), ("Recovery", heart, "life"),
    ("baoji", burst, "fight"), ("Critical", burst, "fight"), ("shanbi", wing, "guard"), ("Dodge", wing, "guard"),
    ("xingxing", star, "coin"), ("Star", star, "coin"), ("Speed", chevrons, "time"), ("Rate", chevrons, "time"),
    ("Move", chevrons, "time"), ("Time", clock, "time"), ("CD", clock, "time"), ("Offline", clock, "time"),
    ("Login", calendar, "task"), ("SignIn", calendar, "task"), ("Ads", play, "task"), ("Gift", box, "reward"),
    ("libao", box, "reward"), ("Treasure", box, "reward"), ("Bag", box, "reward"), ("Reward", box, "reward"),
    ("Upgrade", arrow_up, "task"), ("Lv", arrow_up, "task"), ("Limit", arrow_up, "task"), ("xunlian", fist, "fight"),
    ("Train", fist, "fight"), ("Insect", bug, "misc"), ("Monster", bug, "misc"), ("Nest", bug, "misc"),
    ("Ant", ant, "ant"), ("mayi", ant, "ant"), ("Room", chamber, "misc"), ("Colony", chamber, "misc"),
    ("Coin", gem, "coin"), ("Gold", gem, "coin"),
]

ELEMENT_SYMBOL = {"Fire": flame, "Ice": flake, "Poison": skull, "Electric": bolt, "Physical": fist}


def pick(name):
    """The symbol and kind a name's words ask for, or none."""
    for word, sym, kind in KEYWORDS:
        if word in name:
            return sym, kind
    return None, None


FALLBACK = [dots, star, hexagon, chevrons, burst]

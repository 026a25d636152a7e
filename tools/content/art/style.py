"""The one style of the game's art, as numbers: a fixed palette per kind, a dark outline,
flat shapes with one light band, a symbol on each icon. README.md beside this module says
it in words."""

OUTLINE = (42, 30, 22)
LIGHT = (255, 255, 255)

# Kinds of goods and their colours: each currency and resource its own.
KIND = {
    "plant": (93, 187, 70),      # plant food: leaf green
    "meat": (210, 73, 63),       # meat: red
    "diamond": (79, 195, 247),   # diamonds: cyan
    "honeydew": (242, 178, 51),  # honeydew: amber
    "soil": (141, 98, 64),       # soil: brown
    "coin": (245, 197, 66),      # gold
    "egg": (244, 236, 214),      # eggs: cream
    "ant": (168, 84, 46),        # work ants: russet
    "soul": (170, 120, 230),     # ant souls: violet
    "time": (120, 144, 170),     # speed-ups and timers: slate
    "fight": (200, 86, 52),      # combat power, attack: rust
    "guard": (86, 128, 190),     # defence, shields: steel blue
    "life": (226, 84, 120),      # life: rose
    "misc": (150, 132, 110),     # anything else: clay
    "reward": (236, 160, 60),    # chests and gifts: orange
    "task": (120, 168, 96),      # tasks: sage
}

# The five elements (crystal mines, heroes, insects).
ELEMENT = {
    "Fire": (232, 85, 58),
    "Ice": (91, 184, 232),
    "Poison": (125, 194, 75),
    "Electric": (242, 211, 60),
    "Physical": (168, 168, 176),
}
ELEMENT_ORDER = ["Fire", "Ice", "Poison", "Electric", "Physical"]

# Hero quality: the ring round a head, the frame of a card.
QUALITY = {"Common": (160, 160, 160), "Rare": (80, 150, 230), "Epic": (170, 90, 220), "Legend": (240, 160, 40)}

# Rooms of the nest, each its own colour (chambers and their icons).
ROOM = {
    "RoomHall": (196, 150, 92), "RoomQueen": (214, 120, 160), "RoomHatch": (236, 214, 160),
    "RoomMedical": (120, 200, 190), "RoomTrainCamp": (200, 120, 80), "RoomSoldier": (150, 90, 80),
    "RoomWorkAnt": (160, 130, 90), "RoomVariationCentre": (140, 110, 200), "RoomSpecialAntHatch": (230, 170, 90),
    "RoomAntSoul": (170, 120, 230), "RoomPlantStore": (93, 187, 70), "RoomMeatStore": (210, 73, 63),
}

# The interface kit.
UI = {
    "panel": (250, 240, 220), "panel_edge": (150, 112, 74), "bar": (64, 44, 34), "button": (246, 178, 62),
    "button_dark": (198, 120, 36), "green": (110, 190, 80), "green_dark": (64, 140, 50), "grey": (170, 166, 160),
    "grey_dark": (120, 116, 110), "badge": (230, 60, 50), "track": (70, 56, 48), "fill": (120, 210, 90),
    "tab_on": (246, 178, 62), "tab_off": (180, 150, 120), "star": (252, 206, 60), "star_off": (120, 110, 100),
    "blue": (90, 160, 230), "blue_dark": (50, 110, 180),
}


def shade(c, f):
    """A colour made lighter (f > 1) or darker (f < 1)."""
    if f >= 1:
        return tuple(min(255, int(v + (255 - v) * (f - 1))) for v in c[:3])
    return tuple(max(0, int(v * f)) for v in c[:3])

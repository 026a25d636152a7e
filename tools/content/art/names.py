"""Every sprite name the game uses: the icon cells of the tables, the sprites the templates
and scenes name, and the sprite names written in the code."""

import os
import re

# The atlas folders names are written in; a code literal "Folder/leaf" in one of them,
# with a leaf that is not a widget name (widgets start with a capital), is a sprite.
CODE_FOLDERS = ("Award", "Common", "Gift", "Item", "RoomTips", "SpecialAnt", "Sprites", "SuperReward", "Train",
                "Occupy", "UI", "Crystal", "Mine", "Plant", "Tips", "Task", "Condition", "Card", "Nest", "Debris",
                "SignIn", "Numerical")
# A leaf may end in a price, as the shop's fixed price buttons do ("Gift/button_$ 9.49"), or
# in capitalised words, as the gift banners do ("Gift/banner_First Purchase Pack").
_CODE = re.compile(r'"((?:%s)/(?:[A-Za-z0-9]+/)?[a-z][A-Za-z0-9_]*(?: [A-Z][A-Za-z0-9]*)*(?:\$ [0-9.]+)?)"'
                   % "|".join(CODE_FOLDERS))
_SPRITE_FIELD = re.compile(r'"(?:sprite|pressedSprite|disabledSprite)": "([^"]+)"')
_NAME = re.compile(r"^[A-Za-z]+(/[A-Za-z0-9_]+)+$")


def table_rows(text):
    """Rows of a table file as dicts by heading."""
    lines = text.split("\n")
    if not lines or not lines[0].startswith("#"):
        return []
    head = lines[0].split("\t")
    rows = []
    for line in lines[2:]:
        if not line or line.startswith("#"):
            continue
        cells = line.split("\t")
        rows.append({h: cells[i] if i < len(cells) else "" for i, h in enumerate(head)})
    return rows


def from_tables(tables):
    out = set()
    for name, rows in tables.items():
        for row in rows:
            for col, cell in row.items():
                if "Icon" in col and _NAME.match(cell or ""):
                    out.add(cell)
    return out


def from_code(root):
    out = set()
    for base, _dirs, files in os.walk(os.path.join(root, "src")):
        for f in files:
            if f.endswith((".cpp", ".h")):
                with open(os.path.join(base, f), encoding="utf-8") as fh:
                    out.update(_CODE.findall(fh.read()))
    return out


# Sprites the code names by a prefix and a number (prefix, first, last): the ranking's heads,
# frames and medals, and the exchange's hero eggs by their store rows.
NUMBERED = [("Rank/touxiang_", 1, 8), ("Rank/kuang_touxiang_", 1, 8), ("Rank/icon_paiming_", 1, 3),
            ("Gift/egg", 0, 2)]


def numbered():
    return {prefix + str(i) for prefix, first, last in NUMBERED for i in range(first, last + 1)}


def from_documents(files):
    out = set()
    for rel, text in files.items():
        if isinstance(text, str) and rel.endswith((".prefab", ".scene", ".json")):
            out.update(n for n in _SPRITE_FIELD.findall(text) if n)
    return out

"""The art set's writer: dresses templates and scenes with the sprite and model names of
our art, then draws every sprite the game names onto atlas pages and builds every model
it names."""

import json
import re

import atlas
import icons
import kit
import models as M
import names
import flynumbers

SPRITE_FOLDER = "Assets/GameMain/SpriteCollection/"
MODEL_FOLDER = "Assets/GameMain/Models"

# ---- models the templates and scenes draw -------------------------------------------------

HALL_PILES = {0: "PilePlant", 1: "PileMeat"}  # hall pile slots by food kind; crystals otherwise


def _renderers(o):
    return [c for c in o.get("components", []) if c["type"] in ("MeshRenderer", "SkinnedMeshRenderer")]


def _mesh_for(template, folder, o, parent_names):
    """The model name an unnamed renderer of a template gets, from what the object is."""
    n = o["name"]
    comps = {c["type"]: c for c in o.get("components", [])}
    if "Moru.HallFoodEntityType" in comps:
        return HALL_PILES.get(comps["Moru.HallFoodEntityType"].get("hallFoodType"), "PileCrystal")
    if folder == "Ant":
        return {"AntQueen": "AntQueen", "Egg": "Egg"}.get(template, "AntWork")
    if folder == "Plant":
        return template if n == "body" else "PlantPiece"
    if folder == "Mine":
        return template if n == "body" else "CrystalPiece" + template[-2:]
    if folder == "Dead":
        return "MeatPiece"
    if folder == "Room":
        room = template
        if n == "Base":
            return "Chamber_" + room
        if n.startswith("Deco"):
            return "Deco_%s_%d" % (room, int(re.sub(r"\D", "", n) or 0) % 3)
        if n == "Egg":
            return "Egg"
        if n.startswith("Food") or n.startswith("Part"):
            return "PileMeat" if "Meat" in room else "PilePlant"
        return {"Bed": "Bed", "Place": "Pedestal", "Device": "Device"}.get(re.sub(r"\d", "", n), "Deco_%s_0" % room)
    if folder == "Prop":
        return "Web" if n.startswith("Web") else template
    if folder == "Sundries":
        return "Web" if template.startswith("Web") else "Clutter"
    return template


def dress_entity(rel, doc):
    """Gives each renderer of an entity template a model; soldiers get a body to draw."""
    folder, _, fname = rel.partition("/")
    template = fname.rsplit(".", 1)[0]
    if folder == "Soldier":
        anim = next((c for c in doc.get("children", []) if c["name"] == "entity_anim"), None)
        if anim is not None and not _renderers(anim):
            anim["components"].append({"type": "MeshRenderer",
                                       "mesh": "SoldierRanged" if "Remote" in template else "SoldierMelee"})

    def walk(o, parents):
        for c in _renderers(o):
            if not c.get("mesh"):
                c["mesh"] = _mesh_for(template, folder, o, parents)
        for ch in o.get("children", []):
            walk(ch, parents + [o["name"]])
    walk(doc, [])


# The nest's rooms by node, for the chambers dug around them.
CHAMBERS = {3: "RoomHall", 2: "RoomQueen", 8: "RoomMeatStore", 4: "RoomHatch", 12: "RoomMedical", 5: "RoomTrainCamp",
            6: "RoomSoldier", 7: "RoomWorkAnt", 9: "RoomSpecialAntHatch", 10: "RoomAntSoul", 11: "RoomVariationCentre"}
WALL_Z, TUNNEL_Z = 7.0, 5.6


def _scenery():
    """The soil the nest is dug into, its tunnels along the paths and a chamber per room."""
    import math
    import colony
    # The wall stops just under the land, so what walks up there is seen against the sky.
    out = [{"name": "NestWall", "position": [0, 5.4, WALL_Z],
            "components": [{"type": "MeshRenderer", "mesh": "SoilWall",
                            "bounds": {"center": [0, 0, 0], "size": [70, 42, 1]}}]}]
    for a, b, _ in colony.EDGES:
        (ax, ay, _az), (bx, by, _bz) = colony.NODES[a][1], colony.NODES[b][1]
        if ay > 26 or by > 26:
            continue  # the way out to the land runs in the open
        length = math.hypot(bx - ax, by - ay)
        if length < 0.5:
            continue
        out.append({"name": "Tunnel_%d_%d" % (a, b), "position": [round((ax + bx) / 2, 3), round((ay + by) / 2, 3), TUNNEL_Z],
                    "euler": [0, 0, round(math.degrees(math.atan2(by - ay, bx - ax)), 3)],
                    "components": [{"type": "MeshRenderer", "mesh": "Tunnel",
                                    "bounds": {"center": [0, 0, 0], "size": [round(length + 1.6, 3), 1.6, 0.6]}}]})
    for node, room in sorted(CHAMBERS.items()):
        x, y, _z = colony.NODES[node][1]
        out.append({"name": "Chamber_%d" % node, "position": [x, y - 1.0, TUNNEL_Z - 0.3],
                    "components": [{"type": "MeshRenderer", "mesh": "Cave_" + room,
                                    "bounds": {"center": [0, 0, 0], "size": [7, 3.6, 1]}}]})
    return {"name": "NestScenery", "components": [], "children": out}


def dress_scene(doc):
    """The colony scene's soil, ground and chunks, its tunnels and chambers, and the
    looks of its world-space widgets (room markers)."""
    if any(o.get("tag") == "MainMap" for o in doc.get("objects", [])):
        doc["objects"].append(_scenery())
    def marker(o, parent):
        image = next((c for c in o.get("components", []) if c["type"] == "Image"), None)
        if image is not None and not image.get("sprite"):
            n = o["name"]
            if n == "Button":
                image["color"] = [1, 1, 1, 0]  # the room's own tap area: the room shows
            elif n == "OtherButton":
                image.update({"sprite": "UI/button_green", "imageType": "Sliced"})
                o.setdefault("children", []).append(
                    {"name": "Icon", "components": [{"type": "RectTransform", "anchorMin": [0.2, 0.2],
                                                     "anchorMax": [0.8, 0.8], "sizeOffset": [0, 0]},
                                                    {"type": "Image", "sprite": "UI/arrow_up", "hitTarget": False}]})
            elif n == "progressImg":
                image.update({"sprite": "UI/bar_fill", "imageType": "Filled"})
            elif parent == "Upgrading":
                image["color"] = [1, 1, 1, 0]  # drawn over the fill: a frame the fill shows through
            elif parent == "Name":
                image.update({"sprite": "UI/tip", "imageType": "Sliced"})
        for ch in o.get("children", []):
            marker(ch, o["name"])
    for o in doc.get("objects", []):
        marker(o, "")
        dress_form("", o)
    def walk(o):
        for c in _renderers(o):
            if c.get("mesh"):
                continue
            if o["name"] == "SoilModel":
                c["mesh"] = "SoilBlock"
            elif o["name"].startswith("Chunk_"):
                c["mesh"] = "SoilChunk"
            elif o["name"] == "Land":
                c["mesh"] = "Ground"
            elif o["name"].startswith("Tunnel") or o["name"].startswith("Chamber"):
                pass
        for ch in o.get("children", []):
            walk(ch)
    for o in doc.get("objects", []):
        walk(o)


def model_text(name, heroes):
    """The model document of a model name, or None when no rule knows it."""
    m = re.match(r"^(Monster|Invade|Dead|Boss)(\w+?)$", name)
    if name in ("AntWork", "AntDeveloper"):
        return M.work_ant()
    if name.startswith("AntWork_"):
        return M.work_ant(name.split("_", 1)[1])
    if name == "AntQueen":
        return M.queen()
    if name == "Egg":
        return M.egg()
    if name in ("SoldierMelee", "SoldierRanged"):
        return M.soldier(name == "SoldierRanged")
    if name.startswith("Pile"):
        return M.pile(name[4:])
    if name in ("PlantPiece",):
        return M.pile("Plant")
    if name == "MeatPiece":
        return M.pile("Meat")
    if name.startswith("CrystalPiece"):
        return M.crystal(M.ELEMENT_ORDER_BY_MINE.get(name[-2:], "Physical"))
    if re.match(r"^Crystal\d\d$", name):
        return M.crystal(M.ELEMENT_ORDER_BY_MINE.get(name[-2:], "Physical"))
    if name == "PlantPlaceholder":
        return M.plant(0, placeholder=True)
    if re.match(r"^Plant\d\d$", name):
        return M.plant(int(name[-2:]))
    if name.startswith("Chamber_"):
        return M.chamber(name.split("_", 1)[1])
    if name.startswith("Deco_"):
        _, room, i = name.split("_")
        return M.deco(room, int(i))
    if name in ("SoilBlock", "SoilChunk"):
        return M.soil_block()
    if name == "Ground":
        return M.ground()
    if name == "Tunnel":
        return M.tunnel()
    if name == "SoilWall":
        return M.soil_wall()
    if name.startswith("Cave_"):
        return M.cave(name.split("_", 1)[1])
    hm = re.match(r"^(SpecialAntHigh|SpecialAnt|HeroPreview)(\d+)$", name)
    if hm:
        hid = hm.group(2)
        quality, element = heroes.get(hid, ("Rare", M.ELEMENT_ORDER[int(hid) % 5]))
        return M.hero(hid, element, quality)
    if name in ("BossPreview", "BossLadybug"):
        return M.insect("Ladybug", scale=2.2)
    if m:
        return M.insect(m.group(2), dead=m.group(1) == "Dead")
    if name in ("Bed", "Pedestal", "Device", "Web", "Clutter", "Honeydew", "Tombstone", "Crown") or \
            name.startswith(("Mushroom", "Chicken")):
        return M.prop(name)
    return None


# ---- sprites ---------------------------------------------------------------------------------

def sprite_set(root, files, tables):
    used = names.from_tables(tables) | names.from_code(root) | names.from_documents(files) | names.numbered()
    return sorted(used | set(kit.KIT))


def build(root, files, table_texts):
    """Adds the atlas pages, the collection asset and the models to files."""
    tables = {n: names.table_rows(t) for n, t in table_texts.items()}
    ctx = icons.Context(tables)
    sprites = []
    for name in sprite_set(root, files, tables):
        if name in kit.KIT:
            img, border = kit.draw(name)
        else:
            img, border = icons.draw(name, ctx), None
        sprites.append((name, img, border))
    sprites += [(name, img, None) for name, img in flynumbers.sprites()]
    pages, cells = atlas.pack(sprites)
    doc = {"modelFolder": MODEL_FOLDER,
           "atlases": [{"texture": SPRITE_FOLDER + "Atlas%d.png" % i, "size": list(p.size)} for i, p in enumerate(pages)],
           "sprites": {n: cells[n] for n in sorted(cells)}}
    out = {"SpriteCollection/SpriteCollection.asset": json.dumps(doc, indent=0, separators=(",", ":")) + "\n"}
    for i, p in enumerate(pages):
        out["SpriteCollection/Atlas%d.png" % i] = atlas.png(p)
    # Models: every name a template or scene gives a renderer.
    mesh_names = set()
    for rel, text in files.items():
        if isinstance(text, str) and rel.endswith((".prefab", ".scene")):
            mesh_names.update(n for n in re.findall(r'"mesh": "([^"]+)"', text) if n)
    mesh_names.update(["AntWork_Soil", "AntWork_Plant", "AntWork_Meat", "AntWork_Egg", "Tunnel"])
    heroes = ctx.heroes
    for n in sorted(mesh_names):
        text = model_text(n, heroes)
        if text is None:
            raise SystemExit("art: no model rule for \"%s\"" % n)
        out["Models/%s.model" % n] = text
    return out


# ---- form templates ----------------------------------------------------------------------

# An image's look by its object name, for images a template names without a sprite (the
# code sets icons itself; this is what shows until it does, and what frames and bars are).
IMAGE_BY_NAME = [
    (("Close",), ("UI/close", None)), (("RedPoint", "Red", "Badge", "redPoint"), ("UI/badge", None)),
    (("Lock", "lock"), ("UI/lock", "Sliced")), (("Star", "star"), ("UI/star_on", None)),
    (("Arrow", "arrow"), ("UI/arrow_right", None)), (("proImg", "Bar", "bar", "Fill", "fill", "Progress"),
                                                      ("UI/bar_fill", "Sliced")),
    (("BG", "Bg", "bg", "Background", "Panel", "panel", "Mask", "mask", "Tips", "Tip"), ("UI/panel", "Sliced")),
]


def _image_look(name):
    for words, look in IMAGE_BY_NAME:
        if any(w in name for w in words):
            return look
    return "UI/frame", "Sliced"


def dress_form(asset, doc):
    """Sprites for the images, buttons, toggles and sliders of a form template that name
    none, and an outline on its labels, so nothing shows as a blank card."""
    def walk(o):
        types = {c["type"]: c for c in o.get("components", [])}
        image = types.get("Image")
        if image is not None and not image.get("sprite"):
            name = o["name"]
            if "Button" in types and "Close" not in name:
                image.update({"sprite": "UI/button", "imageType": "Sliced"})
                types["Button"].setdefault("pressedSprite", "UI/button_pressed")
                types["Button"].setdefault("disabledSprite", "UI/button_grey")
            elif "Toggle" in types:
                image.update({"sprite": "UI/tab_off", "imageType": "Sliced"})
            elif "Slider" in types:
                image.update({"sprite": "UI/bar_back", "imageType": "Sliced"})
            elif "ScrollView" in types:
                image.update({"sprite": "UI/panel", "imageType": "Sliced"})
            else:
                sprite, kind = _image_look(name)
                image["sprite"] = sprite
                if kind:
                    image["imageType"] = kind
        for t in ("Text", "RichText"):
            if t in types and "Outline" not in types:
                o["components"].append({"type": "Outline", "effectColor": [0.16, 0.1, 0.06, 1],
                                        "effectDistance": [2, -2]})
        for ch in o.get("children", []):
            walk(ch)
    walk(doc)

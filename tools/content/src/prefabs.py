"""Entity templates: the object trees the entity rows name, with the children the code
looks up (content guide 4.5). Written to Prefabs/Entities/<ChildrenPath>/<AssetName>.prefab.

Only the colony's entities have templates so far; each family below says what its code
finds in it.
"""

import colony
from scenes import obj as node
from catalog import SPECIES

# The clips of the work ants' baked-mesh animator: the ant clip table, then carry and bite.
ANT_CLIPS = [("Idle", 1.0, True), ("Run", 0.6, True), ("Walk", 0.8, True), ("Attack", 0.6, False),
             ("Jump", 0.8, False), ("Hit", 0.3, False), ("HitAttack", 0.8, False), ("Guard", 1.0, True),
             ("Die", 1.0, False), ("InjuredWalk", 1.0, True), ("Carry", 0.8, True), ("Bite", 0.5, True)]
# The text child of the floating texts (the combat code finds it by this name).
TEXT_CHILD = "Text (TMP)"
# Where the hall's pile lies on the hall floor (node 3).
HALL_FLOOR = colony.NODES[3][1]


def box(size, trigger=False):
    c = {"type": "BoxCollider", "size": list(size)}
    if trigger:
        c["isTrigger"] = True
    return c


def renderer(*materials, bounds=None):
    c = {"type": "MeshRenderer"}
    if materials:
        c["materials"] = list(materials)
    if bounds:
        c["bounds"] = {"center": [0, 0, 0], "size": list(bounds)}
    return c


def chunks(names, positions, layer, materials, size):
    """Pieces of a fractured model: each a chunk with two materials and a collider, its
    neighbours the pieces before and after it."""
    out = []
    for i, (name, pos) in enumerate(zip(names, positions)):
        adjacent = [names[j] for j in (i - 1, i + 1) if 0 <= j < len(names)]
        out.append(node(name, pos, layer=layer, components=[
            {"type": "FracturedChunk", "adjacent": adjacent}, renderer(*materials), box(size)]))
    return out


def work_ant():
    return node("AntWork", layer=10, components=[
        {"type": "NavAgent", "radius": 0.3, "height": 0.5, "speed": 2.0, "stoppingDistance": 0.0},
        box((0.5, 0.4, 0.8))], children=[
        node("entity_anim", components=[{"type": "MeshAnimator", "clip": "Idle", "clips": [
            {"name": n, "length": length, "loop": loop} for n, length, loop in ANT_CLIPS]}, renderer()]),
        node("carryPoint", (0, 0.35, 0.3)),
    ])


def hall_pile():
    """The piles on the hall floor: slot markers per kind, the start points of the collect
    effect, and a collider on "HallFood" for the tap."""
    slots = []
    for kind, count in ((0, 40), (1, 40), (2, 10), (3, 10), (4, 10), (5, 10), (6, 10)):
        row = []
        for i in range(count):
            row.append(node("Slot%02d" % (i + 1), (0.25 * (i % 8), 0.1 * (i // 8), 0), components=[
                {"type": "Moru.HallFoodEntityType", "hallFoodType": kind}, renderer()],
                active=False))
        slots.append(node("Pile%d" % kind, (-1.5 + 1.0 * kind, 0, 0.6 * (kind % 2)), children=row))
    starts = [node("plantStartPos", (-1.5, 1, 0)), node("meatStartPos", (-0.5, 1, 0))]
    starts += [node("mineStartPos%d" % k, (-0.5 + k, 1, 0)) for k in range(1, 6)]
    return node("HallFood", HALL_FLOOR, layer="HallFood", components=[box((8, 1.5, 3))],
                children=slots + starts)


def room_model(name, decorations):
    """A room model: a first child always shown, then the decorations named by its level
    table (hidden until their level)."""
    children = [node("Base", components=[renderer(bounds=(4, 3, 3))])]
    children += [node(d, (0.4 * (i % 5) - 1, 0.5, 0.4 * (i // 5)), components=[renderer()],
                      active=False) for i, d in enumerate(decorations)]
    return node(name, children=children)


def prop(name):
    return node(name, components=[renderer(bounds=(2, 2, 1))])


def effect(entity_id, text=False):
    children = [node(TEXT_CHILD, components=[{"type": "WorldText", "fontSize": 0.5}])] if text else None
    return node("Effect%d" % entity_id, components=[renderer()] if not text else None, children=children)


# The meat pieces of a corpse: a little heap on the ground, each piece on "Meat", with the
# engine's own materials before and after it is taken.
MEAT_MATERIALS = ("Material/Editor/Mat_Red", "Material/Editor/Mat_Black")
MEAT_PIECES = ["Meat_%d" % k for k in range(1, 7)]


def corpse(name):
    positions = [(0.5 * (k % 3) - 0.5, 0.5, 0.5 * (k // 3) - 0.25) for k in range(len(MEAT_PIECES))]
    return node(name, components=[{"type": "NavAgent", "radius": 0.5, "height": 0.5, "speed": 1.0}], children=[
        node("body", components=[renderer(bounds=(1.6, 0.6, 1.2))]),
        node("Fractured Object", layer="Meat", components=[{"type": "FracturedObject"}],
             children=chunks(MEAT_PIECES, positions, "Meat", MEAT_MATERIALS, (0.4, 0.4, 0.4)),
             active=False),
        node("antPos", children=[node("pos%d" % k, (0.9 * ((k - 1) % 3) - 0.9, 0, 0.8 * ((k - 1) // 3) - 0.4))
                                 for k in range(1, 7)], active=False),
    ])


def decorations(table_rows):
    """Every child name the DecorateName cells of a level table list, in row order."""
    out = []
    for _L, _comment, cells in table_rows:
        for name in cells.get("DecorateName", "").split("|"):
            if name and name not in out:
                out.append(name)
    return out


def build():
    """Template documents by path below Prefabs/Entities."""
    docs = {}
    ant = work_ant()
    for asset in ("AntWork", "AntWork02", "AntDeveloper"):
        docs["Ant/%s.prefab" % asset] = dict(ant, name=asset)
    docs["Prop/HallFood.prefab"] = hall_pile()
    docs["Room/RoomHall.prefab"] = room_model("RoomHall", decorations(colony._room_rows("RoomHall")))
    docs["Room/RoomWorkAnt.prefab"] = room_model("RoomWorkAnt", decorations(colony._work_ant_rows()))
    docs["Room/RoomSpecialHatch.prefab"] = room_model("RoomSpecialHatch",
                                                      decorations(colony._room_rows("RoomSpecialAntHatch")))
    docs["Room/RoomAntSoul.prefab"] = room_model("RoomAntSoul", [])
    docs["Room/VariationCenter.prefab"] = room_model("VariationCenter", [])
    for asset in ("WebQueen", "WebHall", "WebHatch", "Clutter01", "Clutter02"):
        docs["Sundries/%s.prefab" % asset] = prop(asset)
    for entity_id in (45002, 45003, 45016, 45017, 45019):
        docs["Effect/Effect%d.prefab" % entity_id] = effect(entity_id)
    for entity_id in (60000, 60004, 60005):
        docs["Effect/Effect%d.prefab" % entity_id] = effect(entity_id, text=True)
    for _itype, name, _cls, _zh, _en in SPECIES:
        docs["Dead/Dead%s.prefab" % name] = corpse("Dead%s" % name)
    docs["Dead/DeadLadybug.prefab"] = corpse("DeadLadybug")
    assert all(d.get("name") for d in docs.values())
    return docs

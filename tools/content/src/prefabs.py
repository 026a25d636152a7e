"""Entity templates: the object trees the entity rows name, with the children the code
looks up (content guide 4.5). Written to Prefabs/Entities/<ChildrenPath>/<AssetName>.prefab.

The colony's families; each says what its code finds in it. The templates' builders
call them by the row's class.
"""

import colony
from scenes import obj as node
from catalog import PLANTS
from templates import ANIMATORS, BUILDERS, builder

# The clips of the work ants' baked-mesh animator: the ant clip table, then carry and bite.
ANT_CLIPS = [("Idle", 1.0, True), ("Run", 0.6, True), ("Walk", 0.8, True), ("Attack", 0.6, False),
             ("Jump", 0.8, False), ("Hit", 0.3, False), ("HitAttack", 0.8, False), ("Guard", 1.0, True),
             ("Die", 1.0, False), ("InjuredWalk", 1.0, True), ("Carry", 0.8, True), ("Bite", 0.5, True)]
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


def decorations(table_rows):
    """Every child name the DecorateName cells of a level table list, in row order."""
    out = []
    for _L, _comment, cells in table_rows:
        for name in cells.get("DecorateName", "").split("|"):
            if name and name not in out:
                out.append(name)
    return out


# Each colony class's template, made from its entity row by the templates' builders.
@builder("AntWorkEntity")
def _work_ant(row):
    return dict(work_ant(), name=row["asset"])


@builder("HallFoodEntity")
def _hall_pile(row):
    return dict(hall_pile(), name=row["asset"])


ROOM_DECORATIONS = {"RoomHallEntity": lambda: colony._room_rows("RoomHall"),
                    "RoomQueenEntity": lambda: colony._room_rows("RoomQueen"),
                    "RoomWorkAntEntity": colony._work_ant_rows,
                    "RoomSpecialHatchEntity": lambda: colony._room_rows("RoomSpecialAntHatch"),
                    "RoomAntSoulEntity": lambda: [], "VariationCenterEntity": lambda: []}
for _cls, _rows in ROOM_DECORATIONS.items():
    BUILDERS[_cls] = lambda row, rows=_rows: room_model(row["asset"], decorations(rows()))


# ---- the plants, the crystals, the stores and the queen room ----

# Plant and crystal pieces: on "Plant" (crystals on "Mine"), green before they are
# taken (crystals grey) and black after.
PLANT_MATERIALS = ("Material/Editor/Mat_Green", "Material/Editor/Mat_Black")
CRYSTAL_MATERIALS = ("Material/Editor/Mat_Gray", "Material/Editor/Mat_Black")
PIECE_POSITIONS = [(0.45 * (k % 3) - 0.45, 0.3 + 0.35 * (k // 3), 0.3 * ((k + 1) % 2) - 0.15) for k in range(6)]
PLANT_CLASSES = {cls for _pid, cls, _zh, _en in PLANTS}
SPLIT = {"CornBlockEntity", "DrygrapesBlockEntity", "GrapesBlockEntity", "NutBlockEntity", "MineCrystalEntity"}


def chunks(names, positions, layer, materials, size):
    """Pieces of a fractured model: each a chunk with two materials and a collider, its
    neighbours the pieces before and after it."""
    out = []
    for i, (name, pos) in enumerate(zip(names, positions)):
        adjacent = [names[j] for j in (i - 1, i + 1) if 0 <= j < len(names)]
        out.append(node(name, pos, layer=layer, components=[
            {"type": "FracturedChunk", "adjacent": adjacent}, renderer(*materials), box(size)]))
    return out


def biting_model(name, cls, layer, materials):
    """A model ants bite pieces off: "MinPoint" (the pieces nearest it go first), and six
    pieces: fracture chunks under "Fractured Object" for the fractured and plug-in kinds,
    ready-made food blocks for the split kinds."""
    names = ["%s_%d" % (name, k) for k in range(1, len(PIECE_POSITIONS) + 1)]
    children = [node("MinPoint", (0, 0.3, -0.3)), node("body", components=[renderer(bounds=(1.4, 0.3, 1.0))])]
    if cls in SPLIT:
        children += [node(n, p, layer=layer, components=[{"type": "Moru.FoodBlock"}, renderer(*materials),
                                                          box((0.35, 0.35, 0.35))])
                     for n, p in zip(names, PIECE_POSITIONS)]
        if cls == "MineCrystalEntity":
            children.append(node("crystal_bing", components=[renderer()]))
    else:
        children.append(node("Fractured Object", layer=layer, components=[{"type": "FracturedObject"}],
                             children=chunks(names, PIECE_POSITIONS, layer, materials, (0.35, 0.35, 0.35))))
    return node(name, children=children)


for _cls in PLANT_CLASSES:
    BUILDERS[_cls] = lambda row, cls=_cls: biting_model(row["asset"], cls, "Plant", PLANT_MATERIALS)
for _cls in ("MineCrystalEntity", "MineCrystalFracturedEntity"):
    BUILDERS[_cls] = lambda row, cls=_cls: biting_model(row["asset"], cls, "Mine", CRYSTAL_MATERIALS)


def warehouse(name, groups, slots, at, hidden_first):
    """A store's warehouse: (for the plant store) a first child of parts the stock display
    keeps hidden, then the storage groups in order, each of food-model slots filled from
    the first. The groups stand where the store's clutter props cover the closed ones."""
    children = []
    if hidden_first:
        children.append(node("Parts", at, children=[node("Part%d" % k, components=[renderer()]) for k in (1, 2)]))
    for g in range(groups):
        children.append(node("Group%d" % (g + 1), (at[0] + 1.2 * g, at[1] + 1.0 * g, at[2]), children=[
            node("Food%02d" % (k + 1), (0.25 * (k % 4), 0.2 * (k // 4), 0), components=[renderer()], active=False)
            for k in range(slots)]))
    return node(name, children=children)


@builder("PlantWarehouseEntity")
def _plant_warehouse(row):
    return warehouse(row["asset"], 3, 8, (11.0, 10.0, 6.5), True)


@builder("MeatWarehouseEntity")
def _meat_warehouse(row):
    return warehouse(row["asset"], 4, 6, (-6.0, 10.0, 6.7), False)


@builder("MushroomEntity")
def _mushroom(row):
    return node(row["asset"], components=[renderer(bounds=(0.3, 0.3, 0.3))])


# The queen's animator: rest and walk flags and the laying trigger.
QUEEN_ANIMATOR = "Assets/GameMain/Animators/AntQueen.json"


def queen_animator():
    return {"name": "AntQueen",
            "parameters": [{"name": "IsIdle", "type": "bool", "default": True}, {"name": "IsWalk", "type": "bool"},
                           {"name": "IsTgLayEggs", "type": "trigger"}],
            "clips": [{"name": "Idle", "length": 1.0, "loop": True}, {"name": "Walk", "length": 0.8, "loop": True},
                      {"name": "LayEggs", "length": 3.0, "loop": False}],
            "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
                       {"name": "LayEggs", "clip": "LayEggs", "next": "Idle"}],
            "defaultState": "Idle",
            "transitions": [{"from": "any", "to": "LayEggs", "conditions": [{"param": "IsTgLayEggs"}]},
                            {"from": "Idle", "to": "Walk", "conditions": [{"param": "IsWalk"}]},
                            {"from": "Walk", "to": "Idle", "conditions": [{"param": "IsIdle"}]}]}


ANIMATORS["Animators/AntQueen.json"] = queen_animator


@builder("AntQueenEntity")
def _queen(row):
    return node(row["asset"], components=[
        {"type": "NavAgent", "radius": 0.5, "height": 0.8, "speed": 1.5, "stoppingDistance": 0.0}, box((1, 0.8, 1.6))],
        children=[node("entity_anim", components=[{"type": "Animator", "controller": QUEEN_ANIMATOR}, renderer()])])


@builder("EggEntity")
def _egg(row):
    """An egg: hit on "Egg" by the tap on the queen room."""
    return node(row["asset"], layer="Egg", components=[box((0.4, 0.5, 0.4)), renderer(bounds=(0.3, 0.4, 0.3))])


# The hatchery's nests: nine on the lower floor and nine on the upper one, each place with
# its egg model (hit on "Egg" by the tap) as its first child. The places lie on the
# hatchery floor by node 4 in scene coordinates (the model stands at the origin), the
# upper ones a little higher, all within the carriers' reach of the floor.
def nest_floor(name, x0, y):
    places = []
    for k in range(9):
        pos = (x0 + 0.5 * (k % 3), y, 3.4 + 0.6 * (k // 3))
        places.append(node("Nest%02d" % (k + 1), pos, children=[
            node("Egg", (0, 0.2, 0), layer="Egg", components=[box((0.4, 0.5, 0.4)), renderer(bounds=(0.3, 0.4, 0.3))],
                 active=False)]))
    return node(name, children=places)


@builder("RoomHatchEntity")
def _hatchery(row):
    return node(row["asset"], children=[nest_floor("Floor1", -9.4, 12.0), nest_floor("Floor2", -7.4, 12.8),
                                        node("Base", (-8.0, 12.0, 4.0), components=[renderer(bounds=(4, 3, 3))])])


# ---- honeydew ----

@builder("HoneydewEntity")
def _honeydew(row):
    """A drop: its marker "Image" (shown while it waits for an ant) and the label
    "Text (TMP)" with the amount it gave."""
    return node(row["asset"], components=[renderer(bounds=(0.6, 0.6, 0.1))], children=[
        node("Image", (0, 0.8, 0), components=[{"type": "SpriteView", "sprite": "Sprites/honeydew_tips"}],
             active=False),
        node("Text (TMP)", (0, 1.2, 0), components=[{"type": "WorldText", "fontSize": 1.0}], active=False)])


@builder("CommonEntity")
def _common(row):
    """Plain props; the honeydew route line (70006) carries its line."""
    if row["id"] == 70006:
        return node(row["asset"], components=[{"type": "Line", "worldSpace": True, "width": 0.15}])
    return node(row["asset"], components=[renderer()])

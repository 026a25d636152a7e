"""Entity templates: the object trees the entity rows name, with the children the code
looks up (content guide 4.5). Written to Prefabs/Entities/<ChildrenPath>/<AssetName>.prefab.

The colony's families; each says what its code finds in it. The templates' builders
call them by the row's class.
"""

import colony
from scenes import obj as node
from templates import BUILDERS, builder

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
                    "RoomWorkAntEntity": colony._work_ant_rows,
                    "RoomSpecialHatchEntity": lambda: colony._room_rows("RoomSpecialAntHatch"),
                    "RoomAntSoulEntity": lambda: [], "VariationCenterEntity": lambda: []}
for _cls, _rows in ROOM_DECORATIONS.items():
    BUILDERS[_cls] = lambda row, rows=_rows: room_model(row["asset"], decorations(rows()))

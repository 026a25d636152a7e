"""The nest: room levels, mines, plants, digging, soil blocks and the path network.

The path network here is also what the world scenes are built from, so the path objects
and the path table always match.
"""

from catalog import CRYSTAL_BASE, CRYSTALS, PLANT_MODEL_BASE, PLANTS
from contentlib.book import T, big
import economy

# ---- the path network --------------------------------------------------------------------------------
# Node id -> (kind, position, what it is). Nodes 2, 3, 4, 12, 13 and 99 are named by the code.
NODES = {
    99: ("BridgeAI", (0.0, 27.0, -2.0), "land"),
    1: ("Normal", (0.0, 24.0, 4.0), "cave mouth"),
    20: ("Normal", (0.0, 20.0, 4.0), "upper junction"),
    # A bridge: walkers leave the paths here for the hall floor.
    3: ("BridgeAI", (-4.0, 18.0, 4.0), "hall and plant store"),
    # A bridge too: the queen and the egg carriers leave the paths for the laying points.
    2: ("BridgeAI", (10.0, 18.0, 4.0), "queen room"),
    13: ("Normal", (12.6, 18.2, 3.7), "queen seat"),
    8: ("Normal", (-14.0, 18.0, 4.0), "meat store"),
    21: ("Normal", (0.0, 12.0, 4.0), "middle junction"),
    # A bridge as well: the egg carriers leave the paths for the nests.
    4: ("BridgeAI", (-8.0, 12.0, 4.0), "hatchery"),
    12: ("Normal", (8.0, 12.0, 4.0), "medical room"),
    22: ("Normal", (0.0, 6.0, 4.0), "lower junction"),
    5: ("Normal", (-10.0, 6.0, 4.0), "train camp"),
    6: ("Normal", (5.0, 6.0, 4.0), "soldier room"),
    7: ("Normal", (12.0, 6.0, 4.0), "work-ant room"),
    23: ("Normal", (0.0, 1.0, 4.0), "deep junction"),
    9: ("Normal", (6.0, 1.0, 4.0), "hero hatchery"),
    10: ("Normal", (-6.0, 1.0, 4.0), "ant soul room"),
    11: ("Normal", (16.0, 1.0, 4.0), "variation centre"),
    24: ("Normal", (0.0, -2.0, 4.0), "mine junction"),
    31: ("Normal", (-12.0, -4.0, 4.0), "fire mine"),
    32: ("Normal", (-6.0, -4.0, 4.0), "ice mine"),
    33: ("Normal", (0.0, -6.0, 4.0), "poison mine"),
    34: ("Normal", (6.0, -4.0, 4.0), "electric mine"),
    35: ("Normal", (12.0, -4.0, 4.0), "physical mine"),
}
# Edges as (enter node, exit node, path names). The queen walks her own two paths.
EDGES = [
    (99, 1, None), (1, 20, None), (20, 3, None), (20, 2, None), (13, 2, ["path#13_2"]), (2, 13, ["path#13_2-1"]),
    (20, 8, None), (20, 21, None), (21, 4, None), (21, 12, None), (21, 22, None), (22, 5, None), (22, 6, None),
    (22, 7, None), (22, 23, None), (23, 9, None), (23, 10, None), (23, 11, None), (23, 24, None), (24, 31, None),
    (24, 32, None), (24, 33, None), (24, 34, None), (24, 35, None),
]


def edge_names(a, b, names):
    return names or ["path#%d_%d" % (a, b)]


def children_of(node):
    out = []
    for a, b, _ in EDGES:
        other = b if a == node else a if b == node else None
        if other is not None and other not in out:
            out.append(other)
    return out


# Rooms: RoomType -> (path node, marker name in the world canvas, readable name).
ROOMS = {
    "Hall": (3, "RoomHall"), "Queen": (2, "RoomQueen"), "Hatch": (4, "RoomHatch"), "Medical": (12, "RoomMedical"),
    "TrainCamp": (5, "RoomTrainCamp"), "SoldierAnt": (6, "RoomSoldierAnt"), "WorkAnt": (7, "RoomWorkAnt"),
    "VariationCenter": (11, "RoomVariationCenter"), "PlantStore": (3, "PlantWarehouse"), "MeatStore": (8, "MeatWarehouse"),
    "SpecialHatch": (9, "RoomSpecialAntHatch"), "AntSoul": (10, "RoomAntSoul"),
    "Mine1_Fire": (31, "RoomMine01"), "Mine2_Ice": (32, "RoomMine02"), "Mine3_Poison": (33, "RoomMine03"),
    "Mine4_Electric": (34, "RoomMine04"), "Mine5_Physical": (35, "RoomMine05"),
}
# The mines: room type, scene system, node, crystal item, crystal deposit row, cd.
MINES = [
    ("Mine1_Fire", 1001, "MiningSystem1_Fire", 31, 2001),
    ("Mine2_Ice", 1002, "MiningSystem2_Ice", 32, 2002),
    ("Mine3_Poison", 1003, "MiningSystem3_Poison", 33, 2003),
    ("Mine4_Electric", 1004, "MiningSystem4_Electric", 34, 2005),
    ("Mine5_Physical", 1005, "MiningSystem5_Physical", 35, 2004),
]

# Dig positions in the order they open: (position, room type, next positions, hall level needed, price).
DIG_SEQUENCE = [
    (1, "PlantStore", [2, 3], 1, 100), (2, "MeatStore", [4], 2, 600), (3, "Medical", [5], 3, 1500),
    (4, "TrainCamp", [6], 4, 4000), (5, "SoldierAnt", [7], 5, 9000), (6, "WorkAnt", [8], 6, 2e4),
    (7, "SpecialHatch", [9], 7, 4e4), (8, "PlantStore", [10], 8, 8e4), (9, "AntSoul", [11], 9, 1.5e5),
    (10, "MeatStore", [12], 10, 3e5), (11, "VariationCenter", [13], 11, 6e5), (12, "Mine1_Fire", [14], 12, 1.2e6),
    (13, "Mine2_Ice", [15], 13, 2.5e6), (14, "Mine3_Poison", [16], 14, 5e6), (15, "Mine4_Electric", [16], 15, 1e7),
    (16, "Mine5_Physical", [], 16, 2e7),
]


def soil_blocks():
    """(row id, room type, block name, node): one block per dig position, in dig order."""
    out = []
    count = {}
    for pos, room, _next, _lv, _price in DIG_SEQUENCE:
        count[room] = count.get(room, 0) + 1
        out.append((pos, room, "Soil_%s_%d" % (room, count[room]), ROOMS[room][0]))
    return out


# ---- room level tables -------------------------------------------------------------------------------
def up_time(level):
    """Seconds of an upgrade: 0, 1, 5 and 10 s for the first levels, then rising."""
    return [0, 1, 5, 10][level] if level < 4 else 30 * level + 2 * level * level


# Table -> (first row, last row, base price, growth, requirement(level) -> (condition kind, target),
#           (award kind 1, amount 1), (award kind 2, amount 2) or None, decoration every n levels)
ROOM_TABLES = {
    "RoomHall": (0, 50, 100, 1.35, lambda L: ("RoomQueenLv", L - 1) if L >= 2 else None,
                 ("Offline", "300"), ("HoneydewNum", "1"), 3),
    "RoomQueen": (0, 50, 150, 1.35, lambda L: ("RoomHallLv", L) if L >= 1 else None,
                  ("AntNumLimit", "2"), ("EggNumLimit", "1"), 4),
    "RoomHatch": (1, 40, 120, 1.33, lambda L: ("RoomHallLv", L), ("HatchRate", "5"), ("HatcheryNumLimit", "1"), 0),
    "RoomMedical": (1, 20, 800, 1.4, lambda L: ("RoomHallLv", L + 2), ("MedicalCapacity", "2"),
                    ("MedicalCureRate", "5"), 0),
    "RoomTrainCamp": (1, 20, 1000, 1.4, lambda L: ("RoomHallLv", L + 3), ("RemoteAntTrainNumLimit", "1"),
                      ("ShortAntTrainNumLimit", "1"), 0),
    "RoomSoldierAnt": (1, 20, 1200, 1.4, lambda L: ("RoomHallLv", L + 4), ("RemoteAntNumLimit", "2"),
                       ("ShortAntNumLimit", "2"), 0),
    "PlantWarehouse": (1, 20, 300, 1.38, lambda L: ("RoomHallLv", L), ("PlantStoreCapacity", None), None, 0),
    "MeatWarehouse": (1, 20, 500, 1.38, lambda L: ("RoomHallLv", L + 1), ("MeatStoreCapacity", None), None, 0),
    "RoomSpecialAntHatch": (0, 30, 2000, 1.4, lambda L: ("RoomHallLv", L + 6), ("FreeEggCount", "1"),
                            ("FreeEggTime", "60"), 5),
}
# Stations after an upgrade, for the rooms whose UnlockCount counts them.
STATIONS = {
    "RoomMedical": {1: 2, 4: 3, 8: 4, 12: 5, 16: 6},
    "RoomTrainCamp": {1: 2, 4: 3, 8: 4, 12: 5},
    "PlantWarehouse": {4: 2, 9: 3},
    "MeatWarehouse": {3: 2, 7: 3, 12: 4},
}
ROOM_SHORT = {"RoomHall": "hall", "RoomQueen": "queen", "RoomHatch": "hatch", "RoomMedical": "medical",
              "RoomTrainCamp": "camp", "RoomSoldierAnt": "soldier", "PlantWarehouse": "plant store",
              "MeatWarehouse": "meat store", "RoomSpecialAntHatch": "hero hatch", "RoomWorkAnt": "work ant"}


PAID_ON_THE_WAY = {"RoomHall", "RoomQueen", "RoomHatch", "RoomMedical", "RoomTrainCamp", "RoomSpecialAntHatch"}


def _room_rows(name):
    first, last, base, growth, need, a1, a2, deco_every = ROOM_TABLES[name]
    award = economy.AWARD_BY_NAME
    for L in range(first, last + 1):
        cells = dict(UpTime=up_time(L), ConditionId02=1, ConditionNum02=big(base * growth ** L))
        req = need(L)
        if req:
            cells["ConditionId01"] = economy.condition_id(req[0])
            cells["ConditionNum01"] = str(max(1, req[1]))
        kind, amount = a1
        if amount is None:
            amount = big(2000 * 1.5 ** L)
        cells["AwardId01"] = award[kind]
        cells["AwardNum01"] = amount
        if a2 and L % 2 == 0:
            cells["AwardId02"] = award[a2[0]]
            cells["AwardNum02"] = a2[1]
        # A level step pays the row it leaves, so the top row holds no breakthrough.
        if (L in (10, 20) or (L > 20 and L % 10 == 0)) and (L < last or name not in PAID_ON_THE_WAY):
            cells["SuperRewardId"] = str(award["Diamond"])
            cells["SuperReward"] = str(5 * L)
            cells["UnlockDecorate"] = "Decorate/%s_%d" % (name, L)
        if deco_every and L % deco_every == 0:
            cells["DecorateName"] = "Deco%02d|Deco%02dB" % (L, L) if L % (2 * deco_every) == 0 else "Deco%02d" % L
        if name in STATIONS and L in STATIONS[name]:
            cells["UnlockCount"] = str(STATIONS[name][L])
        if name == "RoomHatch" and L == 1:
            cells["UnlockCount"] = "clean"
        if name == "RoomSoldierAnt" and L == 1:
            cells["UnlockCount"] = "clean"
        yield L, "%s L%d" % (ROOM_SHORT[name], L), cells


def work_ant_super(level):
    """Whether reaching a work-ant level is a breakthrough: every 10 levels to 101, then
    every 50 to 451, every 100 to 2001 and every 400 past it (the formulas' own rule)."""
    k = level - 1
    if k <= 100:
        return k % 10 == 0
    if k <= 499:
        return (level - 101) % 50 == 0
    if k <= 2000:
        return (level - 501) % 100 == 0
    return k <= 10000 and (level - 2001) % 400 == 0


# The work-ant table runs past 501, where the form's progress counts stop.
WORK_ANT_TOP = 520


def _work_ant_rows():
    """Carry capacity rises 2 % a level from 100 %; decorations every 25 levels."""
    award = economy.AWARD_BY_NAME
    for L in range(0, WORK_ANT_TOP + 1):
        cells = dict(UpTime=up_time(min(L, 60)), ConditionId02=1, ConditionNum02=big(200 * 1.12 ** L),
                     AwardId01=award["CarryCapacity"], AwardNum01="%.2f" % (1.0 + 0.02 * L))
        if L >= 1:
            cells["ConditionId01"] = economy.condition_id("RoomHallLv")
            cells["ConditionNum01"] = str(1 + L // 10)
        # The row of a level marks a breakthrough on reaching it.
        if L >= 2 and work_ant_super(L):
            cells["SuperRewardId"] = str(award["CarryCapacity"])
            cells["SuperReward"] = "150"
        if L % 25 == 0 and L <= 100:
            cells["DecorateName"] = "Deco%03d" % L
        yield L, "work ant L%d" % L, cells


# One meat price per plant breakthrough level (the code fixes 25 of them).
BREACH_STEPS = 25


def breach_prices(plant):
    return "|".join(big(50 * plant * 1.6 ** k) for k in range(BREACH_STEPS))


PLANT_ROWS = [
    # id, max level, carry scale, cd, unlock price, base value, growth
    (1, 40, 1.0, 5, 0, 5, 1.08), (2, 45, 1.1, 6, 2000, 40, 1.085), (3, 50, 1.2, 7, 2e4, 300, 1.09),
    (4, 55, 1.3, 8, 2e5, 2500, 1.095), (5, 60, 1.4, 9, 2e6, 2e4, 1.1), (6, 65, 1.5, 10, 2e7, 1.6e5, 1.105),
]


def build(book):
    nodes = book.table("NodePath")
    for nid in sorted(NODES):
        kind, _pos, what = NODES[nid]
        nodes.add(nid, what, NodeType=kind, ChildNodesID=children_of(nid))
    moves = book.table("MovePath")
    for k, (a, b, names) in enumerate(EDGES):
        moves.add(k + 1, "%s - %s" % (NODES[a][2], NODES[b][2]), Names=edge_names(a, b, names), EnterNodeID=a,
                  ExitNodeID=b)

    for name in ROOM_TABLES:
        t = book.table(name)
        for L, comment, cells in _room_rows(name):
            t.add(L, comment, **cells)
    wa = book.table("RoomWorkAnt")
    for L, comment, cells in _work_ant_rows():
        wa.add(L, comment, **cells)

    for room, room_id, _system, _node, crystal in MINES:
        t = book.table({1001: "RoomMine01Fire", 1002: "RoomMine02Ice", 1003: "RoomMine03Poison",
                        1004: "RoomMine04Electric", 1005: "RoomMine05Physical"}[room_id])
        step = room_id - 1000
        # Row L's award (and its doubling) is paid on the way to L + 1, so the top row 11
        # only stands for the level reached: it lets the breakthrough of row 10 be earned.
        for L in range(1, 12):
            cells = dict(UpTime=up_time(min(L, 9)) * 2, ConditionId01=economy.condition_id("RoomHallLv"),
                         ConditionNum01=str(10 + step + L), ConditionId02=1,
                         ConditionNum02=big(5e5 * step * 1.5 ** L), AwardItemId01=crystal,
                         AwardNum01=big(2 * 1.4 ** L))
            if L == 5:
                cells.update(SuperRewardItemId=crystal, SuperReward="1", DoubleReward="150",
                             UnlockDecorate="Decorate/mine_%d" % room_id)
            if L == 10:
                cells.update(SuperRewardItemId=crystal, SuperReward="1", DoubleReward="200",
                             UnlockDecorate="Decorate/mine_%d_top" % room_id)
            if L == 1:
                cells["UnlockCount"] = "clean"
            if L == 11:
                cells = dict(UpTime=0, ConditionId01=cells["ConditionId01"], ConditionNum01=cells["ConditionNum01"],
                             AwardItemId01=crystal, AwardNum01=cells["AwardNum01"])
            t.add(L, "%s L%d" % (room.lower(), L) + (" (top)" if L == 11 else ""), **cells)

    pc = book.table("PlantCollection")
    for pid, lv, scale, cd, price, base, growth in PLANT_ROWS:
        _, _cls, zh, en = PLANTS[pid - 1]
        pc.add(pid, en.lower(), LvNum=lv, EntityTypeId=PLANT_MODEL_BASE + pid, CarryScale=scale, CD=cd,
               UnlockPrice=big(price), PlantName=T(zh, en), IconName="Plant/icon_%02d" % pid, BaseValue=big(base),
               GrowthFactor=growth, BreachNum=breach_prices(pid), TipsOffset=1.5)

    mc = book.table("MineCollection")
    for k, (element, item, room_id, zh, en) in enumerate(sorted(CRYSTALS, key=lambda c: c[2])):
        mc.add(room_id, "%s vein" % element.lower(), EntityTypeId=CRYSTAL_BASE + k + 1, CarryScale=1.0, CD=8,
               PlantName=T(zh + "矿", en + " Vein"), IconName="Mine/icon_%d" % room_id, TipsOffset=1.5)

    dig = book.table("DigSequence")
    for pos, room, nxt, lv, price in DIG_SEQUENCE:
        dig.add(pos, "dig %d %s" % (pos, room.lower()), RoomType=room,
                ConditionId01=economy.condition_id("RoomHallLv"), ConditionNum01=str(lv), ConditionId02=1,
                ConditionNum02=big(price), NextUnlockID="|".join(str(n) for n in nxt),
                DigIconPos="%g|%g" % NODES[ROOMS[room][0]][1][:2])

    soil = book.table("SoilBlock")
    for rid, room, block, node in soil_blocks():
        enter = next(a for a, b, _ in EDGES if b == node)
        soil.add(rid, block, RoomType=room, SoilPrefabName=block, PathName="path#%d_%d" % (enter, node), NodeID=node,
                 SoilModelName="SoilModel", NeedPause=False)

"""Forest maps and capture areas, and the adventure's level prizes."""

from contentlib.book import T
import economy

FOREST_MAPS = [
    # id, scene kind, conditions [(kind, target)], zh, en
    (1, "ForestAnt", [], "幽静森林", "Quiet Woods", "捕捉稀有英雄", "Catch rare heroes"),
    (2, "ForestAnt02", [("RoomHallLv", "10")], "迷雾森林", "Misty Woods", "捕捉史诗英雄", "Catch epic heroes"),
    (3, "ForestAnt", [("RoomHallLv", "20"), ("FightingCapacity", "5_1")], "远古森林", "Ancient Woods",
     "捕捉传说英雄", "Catch legend heroes"),
]
# Qualities of the six capture areas of each map; every quality has more hero kinds than areas.
AREA_QUALITIES = {1: ["Rare"] * 4 + ["Epic"] * 2, 2: ["Rare"] * 2 + ["Epic"] * 3 + ["Legend"],
                  3: ["Epic"] * 2 + ["Legend"] * 4}
STAR_RANGE = {"Rare": (1, 2), "Epic": (1, 3), "Legend": (1, 5)}


def build(book):
    fm = book.table("ForestMap")
    for id, scene, conds, zh, en, mzh, men in FOREST_MAPS:
        cells = {}
        for k, (kind, target) in enumerate(conds, start=1):
            cells["ConditionId0%d" % k] = economy.condition_id(kind)
            cells["ConditionNum0%d" % k] = target
        fm.add(id, en, Name=T(zh, en), SceneType=scene, AntNumber="6", Msg=T(mzh, men), **cells)

    area = book.table("ForestAntMap")
    for m in (1, 2, 3):
        for i, quality in enumerate(AREA_QUALITIES[m]):
            lo, hi = STAR_RANGE[quality]
            area.add(6 * m + i - 5, "map %d area %d" % (m, i + 1), QualityType=quality, MinStar=lo, MaxStar=hi,
                     MinNum=1, MaxNum=2 + (i % 2), CD=600 * m, SweepCD=300 * m, Level=3 + 5 * (m - 1) + i,
                     FallAnt=0.5 - 0.1 * (m - 1), FallCount01="0.5#1|2", FallCount02="0.4#1|3", FallCount03="0.3#2|4",
                     FallCount04="0.2#3|5")

    adv = book.table("AdventureReward")
    for L in range(1, 21):
        cells = dict(Award01="412|%d|%d" % (5 + L, 10 + 2 * L), Award02="2010|1|%d" % (1 + L // 5))
        if L % 2 == 0:
            cells["Award03"] = "100|1|3"
        if L % 5 == 0:
            cells["Award04"] = "%d|1|1" % (420 + (L // 5) % 3)
        adv.add(L, "adventure level %d" % L, **cells)

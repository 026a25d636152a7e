"""Insect nests, insect parts, the train-camp line-up and the treasure chests."""

from catalog import BOSS_LADYBUG, CORPSE_BASE, SPECIES_BASE, SPECIES_BY_TYPE
from contentlib.book import T, big

FLYING = {4, 7, 8, 22, 23, 24}

# Ordinary nests in the order the player meets them: (id, insect kind, count, world).
# The first three are a lone mantis, a pair of locusts and three leaping moths: nests
# refill from the top three rows reached.
NESTS = [
    (1, 5, 1, 1), (2, 1, 2, 1), (3, 23, 3, 1), (4, 2, 1, 1), (5, 6, 3, 1), (6, 3, 1, 1), (7, 10, 4, 1),
    (8, 11, 1, 1), (9, 9, 3, 1), (10, 7, 5, 1), (11, 8, 1, 2), (12, 12, 3, 2), (13, 13, 1, 2), (14, 14, 4, 2),
    (15, 15, 1, 2), (16, 20, 3, 2),
]
LADYBUG_CORPSE = CORPSE_BASE + 1000

TRAIN_BUFFS = [
    # id, lineup type, active, target, start, cd, duration, soldiers, (count|star) or None, zh, en
    (1, "ConjuredHealth", True, "ShortAnt", 0, 30, 8, 1, None, "治疗术", "Conjured Health"),
    (2, "Blessing", True, "ShortAnt", 5, 40, 10, 3, None, "祝福", "Blessing"),
    (3, "JediSurvive", False, "ShortAnt", 0, 60, 5, 5, (3, 2), "绝境求生", "Last Stand"),
    (4, "AngerPower", True, "AllSoldierAnt", 10, 45, 10, 8, (5, 3), "怒气", "Fury"),
    (5, "Resurrection", True, "ShortAnt", 20, 90, 1, 12, (8, 4), "复活", "Resurrection"),
    (6, "TenThousandArrows", True, "Enemy", 0, 30, 6, 1, None, "万箭齐发", "Arrow Storm"),
    (7, "Recovery", True, "RemoteAnt", 5, 40, 10, 3, None, "恢复", "Recovery"),
    (8, "SkyThunder", True, "Enemy", 10, 50, 1, 5, (3, 2), "天雷", "Sky Thunder"),
    (9, "Counterattack", True, "RemoteAnt", 10, 60, 8, 8, (5, 3), "反击", "Counterattack"),
    (10, "Blessing", True, "AllSpecialAnt", 20, 60, 10, 12, (8, 4), "英雄祝福", "Hero Blessing"),
]
NO_ARGS = {"JediSurvive", "AngerPower", "Resurrection", "Counterattack"}


def corpse_pieces():
    """Meat pieces per corpse model: the BlockNum of the nest row that leaves it."""
    return {CORPSE_BASE + itype: 3 + k // 4 for k, (_id, itype, _count, _world) in enumerate(NESTS)}


def build(book):
    nest = book.table("InsectNest")
    for k, (id, itype, count, world) in enumerate(NESTS):
        _, name, _cls, zh, en = SPECIES_BY_TYPE[itype]
        grow = 1.5 ** k
        nest.add(id, "%s nest" % en.lower(), AttachedpropertyType=k % 6, LvProperty=1 + k // 3, LVOffset=1 + 2 * k,
                 Count=count, HP=big(600 * grow), ATK=big(60 * grow), DEF=big(20 * grow),
                 DeadEntityID=CORPSE_BASE + itype, BlockNum=3 + k // 4, GrowthFactor=1.08, Parm1=1.1, Parm2=1.12,
                 Parm3=1.08, Parm1_Adv=1.15, Parm2_Adv=1.18, Parm3_Adv=1.12, BaseFood=big(50 * grow),
                 InsectType=name, IsFly=itype in FLYING, IconName01="Nest/nest_%s" % name,
                 IconName02="Nest/one_%s" % name, IconName03="Nest/group_%s" % name, EntityID=SPECIES_BASE + itype,
                 WorldID=world, Msg=T("一窝%s" % zh if count > 1 else "一只%s" % zh,
                                      "A nest of %ss" % en.lower() if count > 1 else "A lone %s" % en.lower()),
                 Name=T(zh + "巢穴" if count > 1 else zh, en + " Nest" if count > 1 else en))
    nest.add(1000, "personal boss", AttachedpropertyType="Poison", LvProperty=5, LVOffset=10, Count=1,
             HP=big(5e6), ATK=big(2e4), DEF=big(5e3), DeadEntityID=LADYBUG_CORPSE, BlockNum=10, GrowthFactor=1.1,
             Parm1=1.2, Parm2=1.25, Parm3=1.15, Parm1_Adv=1.2, Parm2_Adv=1.25, Parm3_Adv=1.15, BaseFood=big(5000),
             InsectType="Ladybug", IsFly=False, IconName01="Nest/boss_Ladybug", IconName02="Nest/one_Ladybug",
             IconName03="Nest/group_Ladybug", EntityID=BOSS_LADYBUG, WorldID=1,
             Msg=T("巨大的七星瓢虫", "A giant ladybug"), Name=T("瓢虫女王", "Ladybug Queen"))

    debris = book.table("InsectDebris")
    parts = ["Leg", "Head", "Eye", "Body", "Other"]
    for itype in range(1, 7):
        _, name, _cls, _zh, en = SPECIES_BY_TYPE[itype]
        for p, part in enumerate(parts):
            id = 5 * itype + p - 4
            debris.add(id, "%s %s" % (en.lower(), part.lower()), InsectType=name, PartsType=part, Level01=1,
                       Icon01="Debris/%s_%s_1" % (name, part), Level02=2, Icon02="Debris/%s_%s_2" % (name, part),
                       Level03=3, Icon03="Debris/%s_%s_3" % (name, part), EntityId=0, Pbl=20)

    train = book.table("TrainBuff")
    for id, lineup, active, target, start, cd, duration, need, second, zh, en in TRAIN_BUFFS:
        if lineup in NO_ARGS:
            msg = T("%s：立即生效" % zh, "%s: takes effect at once" % en)
        elif lineup == "SkyThunder":
            msg = T("每{0}秒降下天雷", "A bolt strikes every {0} s")
        else:
            msg = T("持续{0}秒，冷却{1}秒", "Lasts {0} s, cooldown {1} s")
        kind = "近战" if id <= 5 else "远程"
        kind_en = "melee" if id <= 5 else "ranged"
        train.add(id, en, Name=T(zh, en), Msg=msg, StartTime=start, CD=cd, Duration=duration, BuffTarget=target,
                  Msg01=T("拥有{0}只%s士兵" % kind, "Own {0} %s soldiers" % kind_en), StarNum=str(need),
                  Msg02=T("{0}只%s士兵达到{1}星" % kind, "{0} %s soldiers at {1} stars" % kind_en) if second else "",
                  StarNum02="%d|%d" % second if second else "", LineupType=lineup, IsActive=active,
                  IconName="Train/icon_%d" % id, SkillID=1009 + id)

    chest = book.table("VictoryAward")
    for id, entity, first, fall, count, diamond, lv, eggs in (
            (1, 70003, "1|2", 1.0, "0|1", "0|5", 1, "0|1"),
            (2, 70004, "1|1", 0.6, "0|1", "5|10", 2, "1|1"),
            (3, 70005, "1|1", 0.3, "0|1", "10|20", 3, "1|2")):
        chest.add(id, {1: "low chest", 2: "middle chest", 3: "high chest"}[id], EntityId=entity, FirstCount=first,
                  FirstFall=fall, Count=count, Fall=fall / 2, DebrisCount="1|2", DebrisLv="1|%d" % lv,
                  Speed="0|%d" % id, Resources="1|%d" % (id + 1), Ant="0|1", Special="0|1", Diamond=diamond, LvLimit=lv,
                  EggNum=eggs, EggPbl="%d|%d|%d" % ((80, 15, 5) if id == 1 else (60, 30, 10) if id == 2 else (40, 40, 20)))

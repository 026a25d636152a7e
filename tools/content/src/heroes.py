"""Heroes, their skills and cards, elements, stars and the hatch odds."""

from catalog import (ELEMENT_ITEM, FAMILY_TYPES, HERO_BATTLE_BASE, HERO_DISPLAY_BASE, HERO_IDS, QUALITY_NAMES,
                     hero_family, hero_quality)
from contentlib.book import T, big
import economy
import occupy
import garrison
import hero_melee
import templates
from templates import obj

# ---- skills --------------------------------------------------------------------------------------------
# Skills every hero holds, in order. The ids that hero classes read by number are fixed.
HERO_SKILLS = {
    10101: [1, 2], 10102: [3, 4], 10103: [5, 6], 10104: [60, 61, 62],
    10201: [7, 8], 10202: [9, 10], 10203: [11, 13],
    10301: [74, 75, 12], 10302: [15, 19], 10303: [16, 17, 18], 10304: [56, 57], 10305: [58, 59],
    20101: [20, 21], 20102: [22, 23], 20103: [25, 27], 20104: [28, 29],
    20201: [30, 31], 20202: [24, 32], 20203: [33, 34], 20204: [26, 66],
    20301: [35, 36], 20302: [37, 38], 20303: [39, 40], 20304: [63, 64, 65], 20305: [41, 42, 43], 20306: [44, 45],
    30101: [46, 201], 30102: [47, 202], 30103: [48, 203],
    30201: [49, 204], 30202: [50, 205], 30203: [51, 206], 30204: [68, 69, 207], 30205: [52, 201],
    30301: [53, 202], 30302: [54, 203], 30303: [55, 204], 30304: [70, 71, 205], 30305: [72, 73, 206],
    30306: [67, 207],
}
HERO_SKILLS.update(garrison.HERO_SKILLS)
LEVELS = "1|20|40|60|80"  # five skill levels
# Fight buff kinds that have a buff class (kind 10 has none, so no row uses it).
BUFF_KINDS = ["TimeHP", "TimeCriticalHit", "TimeShield", "TimeDodge", "TimeATK", "TimeDEF", "TimeVertigo",
              "TimeSilence", "TimeImmunity", "TimeMoreTimesAttack", "TimeWebBinding", "TimeImmunityHP"]
BUFF_TEXT = {
    "TimeHP": ("回复", "Regeneration"), "TimeCriticalHit": ("暴击", "Critical Edge"), "TimeShield": ("护盾", "Shield"),
    "TimeDodge": ("闪避", "Evasion"), "TimeATK": ("攻击强化", "Attack Up"), "TimeDEF": ("防御强化", "Defence Up"),
    "TimeVertigo": ("眩晕", "Stun"), "TimeSilence": ("沉默", "Silence"), "TimeImmunity": ("免疫", "Immunity"),
    "TimeMoreTimesAttack": ("连击", "Flurry"), "TimeWebBinding": ("蛛网束缚", "Web Bind"),
    "TimeImmunityHP": ("不灭", "Undying"),
}
BUFF_EFFECT = {"TimeHP": 45001, "TimeCriticalHit": 45002, "TimeShield": 45003, "TimeDodge": 45004, "TimeATK": 45005,
               "TimeDEF": 45006, "TimeVertigo": 45007, "TimeSilence": 45008, "TimeImmunity": 45013,
               "TimeMoreTimesAttack": 45014, "TimeWebBinding": 45015, "TimeImmunityHP": 45016}
OFFSET = "0#1#0|1#1#1|0#0#0"
# The buff kind of skills whose buffs land on a given side: foes get lowering buffs (the
# bolts that carry their skill, the blasts, the debuff, the strike), friends raising ones.
SKILL_BUFFS = {
    3: ("TimeDEF", -1), 7: ("TimeATK", -1), 8: ("TimeDEF", -1), 9: ("TimeVertigo", -1),
    10: ("TimeSilence", -1), 13: ("TimeDEF", -1), 60: ("TimeATK", -1), 74: ("TimeATK", -1),
    75: ("TimeDEF", -1), 27: ("TimeDEF", -1), 25: ("TimeDEF", -1),
    5: ("TimeATK", 1), 6: ("TimeDEF", 1), 58: ("TimeShield", 1), 59: ("TimeATK", 1), 22: ("TimeATK", 1),
    23: ("TimeDodge", 1),
}
SKILL_BUFFS.update(garrison.SKILL_BUFFS)

# Guard skills: buff kind of the colony, the room of the post, and the plant ids per level.
GUARD_SKILLS = [
    (201, "Meat", "MeatStore", "", ("肉食守卫", "Meat Warden")),
    (202, "Plant", "PlantCollect", "1-2|1-2-3|1-2-3-4|1-2-3-4-5|1-2-3-4-5-6", ("植物守卫", "Plant Warden")),
    (203, "Mine1_Fire", "Mine1_Fire", "", ("火矿守卫", "Fire Mine Warden")),
    (204, "Mine2_Ice", "Mine2_Ice", "", ("冰矿守卫", "Ice Mine Warden")),
    (205, "Mine3_Poison", "Mine3_Poison", "", ("毒矿守卫", "Poison Mine Warden")),
    (206, "Mine4_Electric", "Mine4_Electric", "", ("雷矿守卫", "Thunder Mine Warden")),
    (207, "Mine5_Physical", "Mine5_Physical", "", ("力矿守卫", "Might Mine Warden")),
]

# Values some hero classes read from their own skills: id -> overrides.
DAMAGE = "150|165|180|195|210"  # a skill shot's percent of the normal damage
SKILL_OVERRIDES = {
    **{sid: dict(Value=DAMAGE) for sid in (1, 3, 7, 8, 13, 15, 16, 17, 62, 74, 75)},
    20: dict(Value="200|220|240|260|280"),                              # the bites' attack percent
    25: dict(Value="180|200|220|240|260"),
    9: dict(BuffValue01="30|35|40|45|50"),                               # the blast's buff chance
    10: dict(BuffValue01="30|35|40|45|50"),
    61: dict(Value="1|1|2|2|3"),                                       # stun in seconds
    57: dict(BuffValue01="0.1|0.15|0.2|0.25|0.3"),                      # decimals
    18: dict(Value="3|4|5|6|7", BuffValue02="50|60|70|80|90"),          # bolts and damage percent
    12: dict(Value="2|3|3|4|4"),                                       # soldiers summoned
}
SKILL_OVERRIDES.update(garrison.SKILL_OVERRIDES)

# Cards of the adventure: (id, class, quality, kind, zh, en).
CARDS = [
    (2001, "CardUpATKA", "Rare", "None", "全员强攻", "All-out Attack"),
    (2002, "CardUpATKB", "Rare", "None", "守卫强攻", "Guard Attack"),
    (2003, "CardUpATKC", "Epic", "None", "近战强攻", "Melee Attack"),
    (2004, "CardUpATKD", "Rare", "None", "先锋强攻", "Vanguard Attack"),
    (2005, "CardUpDEFA", "Epic", "ResetFightStart", "全员坚守", "All-round Defence"),
    (2006, "CardUpDEFB", "Rare", "None", "射手坚守", "Archer Defence"),
    (2007, "CardUpDEFC", "Rare", "None", "近战坚守", "Melee Defence"),
    (2008, "CardUpDEFD", "Rare", "None", "守卫坚守", "Guard Defence"),
    (2009, "CardUpAgile", "Epic", "None", "敏捷", "Agility"),
    (2010, "CardUpConstitution", "Epic", "None", "体魄", "Constitution"),
    (2011, "CardUpCrit", "Epic", "None", "致命", "Deadly Aim"),
    (2012, "CardUpDamageReduce", "Epic", "None", "坚韧", "Toughness"),
    (2013, "CardReviveA", "Rare", "FightFinish", "治愈之光", "Healing Light"),
    (2014, "CardReviveB", "Rare", "FightFinish", "后排治愈", "Rear Healing"),
    (2015, "CardReviveC", "Rare", "FightFinish", "前排治愈", "Front Healing"),
    (2016, "CardReviveAll", "Legend", "FightFinish", "全员治愈", "Full Recovery"),
    (2017, "CardRecoveryA", "Rare", "None", "休整", "Rest"),
    (2018, "CardRecoveryB", "Rare", "None", "补给", "Supplies"),
    (2019, "CardRecoveryC", "Rare", "None", "营火", "Campfire"),
    (2020, "CardRecoveryD", "Rare", "None", "干粮", "Rations"),
    (2021, "CardRecoveryRare", "Rare", "FightFinish", "复苏", "Revival"),
    (2022, "CardRecoveryEpic", "Epic", "FightFinish", "重生", "Rebirth"),
    (2023, "CardRecoveryLegend", "Legend", "FightFinish", "涅槃", "Phoenix"),
    (2024, "CardNaturalFeedback", "Epic", "CD", "自然回馈", "Nature's Gift"),
    (2025, "CardMaxHPShield", "Epic", "CD", "生命护盾", "Life Shield"),
    (2026, "CardSkyfire", "Legend", "CD", "天火", "Skyfire"),
    (2027, "CardTornado", "Legend", "CD", "龙卷风", "Tornado"),
    (2028, "CardSuckBlood", "Epic", "None", "吸血", "Life Steal"),
    (2029, "CardThorns", "Rare", "None", "荆棘", "Thorns"),
    (2030, "CardReplyReduced", "Rare", "None", "重创", "Grievous Wounds"),
    (2031, "CardSpatter", "Epic", "None", "溅射", "Splash"),
    (2032, "CardAultipleAttack", "Rare", "None", "多重攻击", "Multi-strike"),
    (2033, "CardCallMonster", "Epic", "FightStart", "召唤虫子", "Call an Insect"),
    (2034, "CardCallSpecialAnt", "Legend", "FightStart", "召唤英雄", "Call a Hero"),
]
# Cards that do nothing in a run: the four plain recovery cards, the unused attack count,
# the life steal, thorns, healing mark and shield (only a hit hook no damage step calls
# would spend them) and the natural feedback (it heals only in a state no level reaches).
# They keep their rows, outside the offer pool.
IDLE_CARDS = {"CardRecoveryA", "CardRecoveryB", "CardRecoveryC", "CardRecoveryD", "CardAultipleAttack",
              "CardSuckBlood", "CardThorns", "CardReplyReduced", "CardMaxHPShield", "CardNaturalFeedback"}
IDLE_CARD_GROUP = "cardIdle"
# Per-level lists of the cards whose numbers mean more than a percent: the timed cards'
# interval in seconds (the tornado's also its buff chance), the fire's damage percent.
CARD_CELLS = {
    "CardSkyfire": dict(Value="12|11|10|9|8", BuffValue01="10|12|14|16|18"),
    "CardTornado": dict(Value="10|10|12|12|15"),
    "CardMaxHPShield": dict(Value="20|25|30|35|40"),
}
# Offers that give something other than a buff card: (id, award kind, quality, zh, en).
OFFERS = [
    (2040, "specialAnt", "Rare", "稀有英雄", "Rare Hero"),
    (2041, "specialAnt", "Epic", "史诗英雄", "Epic Hero"),
    (2042, "specialAnt", "Legend", "传说英雄", "Legend Hero"),
    (2043, "bossInsect", "Epic", "虫子伙伴", "Insect Ally"),
    (2044, "soldiers", "Rare", "士兵援军", "Soldier Reinforcements"),
]

# Train-camp strengthening and line-up skills.
TRAIN_SKILLS = {1001: "TimeCriticalHit", 1002: "TimeShield", 1003: "TimeDodge"}
LINEUP_SKILLS = list(range(1010, 1020))
# The buff each line-up skill adds, in TrainBuff row order (rows 1 to 10 name 1010 to
# 1019): the player's soldiers get boons, the enemies a stun; thunder and resurrection
# act by themselves and add none.
LINEUP_BUFFS = ["TimeHP", "TimeATK", "TimeShield", "TimeMoreTimesAttack", "None", "TimeVertigo", "TimeHP", "None",
                "TimeCriticalHit", "TimeDEF"]


def _skill(t, id, comment, name, msg, effect, buff1="None", buff2="None", **extra):
    cells = dict(Lv=LEVELS, Value="10|15|20|25|30", EffectMsg=effect, BuffType01=buff1, BuffType02=buff2,
                 IncreaseType="0|0", GuardBuffType="None", Name=name, Msg=msg, IconName="Skill/icon_%d" % id,
                 CardType="None", CardQualityType="None", Group="skill", LevelCardAwardType="Other")
    effs = []
    for k, buff in ((1, buff1), (2, buff2)):
        if buff != "None":
            cells["BuffValue0%d" % k] = "5|8|11|14|17"
            # An immunity answers by spending uses, so it counts uses, not seconds.
            cells["BuffDuration0%d" % k] = ("1#" if buff == "TimeImmunity" else "0#") + "3|3|4|4|5"
            effs.append(str(BUFF_EFFECT[buff]))
        elif k == 1:
            cells["BuffValue01"] = "0|0|0|0|0"
            cells["BuffDuration01"] = "1|1|1|1|1"
    if effs:
        cells["BuffEffID"] = "|".join(effs)
        cells["BuffOffset01"] = OFFSET
        cells["BuffOffset02"] = OFFSET
    cells.update(extra)
    t.add(id, comment, **cells)


def build(book):
    hero_melee.merge(HERO_SKILLS, SKILL_BUFFS, SKILL_OVERRIDES)
    t = book.table("SpecialAntSkill")
    fmt = T("{0}%效果，持续{2}秒", "{0}% effect for {2} s")
    hero_skill_ids = sorted({s for ids in HERO_SKILLS.values() for s in ids if s < 200})
    for k, sid in enumerate(hero_skill_ids):
        buff, rising = SKILL_BUFFS.get(sid, (BUFF_KINDS[k % len(BUFF_KINDS)], 0))
        zh, en = BUFF_TEXT[buff]
        extra = dict(SKILL_OVERRIDES.get(sid, {}))
        buff2 = extra.pop("buff2", garrison.SKILL_BUFFS2.get(sid, "None"))
        if rising and "IncreaseType" not in extra:
            extra["IncreaseType"] = "%d|%d" % (rising, rising if buff2 != "None" else 0)
        _skill(t, sid, "hero skill %d" % sid, T("%s之技%d" % (zh, sid), "%s %d" % (en, sid)),
               T("英雄技能：%s" % zh, "Hero skill: %s" % en.lower()), T(fmt.zh, fmt.en), buff1=buff, buff2=buff2,
               **extra)
    for sid, kind, room, plants, (zh, en) in GUARD_SKILLS:
        _skill(t, sid, "guard skill %d" % sid, T(zh, en), T("驻守时提高产出", "Raises output while on guard"),
               T("产出+{0}%", "Output +{0}%"), GuardBuffType=kind, GuardBuffOtherData=plants)
    for sid, buff in TRAIN_SKILLS.items():
        zh, en = BUFF_TEXT[buff]
        _skill(t, sid, "strengthening %d" % sid, T("强化：%s" % zh, "Drill: %s" % en),
               T("训练营强化", "Train camp drill"), T(fmt.zh, fmt.en), buff1=buff)
    for sid, buff in zip(LINEUP_SKILLS, LINEUP_BUFFS):
        zh, en = BUFF_TEXT.get(buff, ("天赋", "Gift"))
        _skill(t, sid, "line-up skill %d" % sid, T("阵型：%s" % zh, "Formation: %s" % en),
               T("阵型技能", "Formation skill"), T(fmt.zh, fmt.en), buff1=buff)
    _skill(t, 1200, "web binding", T("蛛网", "Cobweb"), T("困住敌人", "Binds foes"), T(fmt.zh, fmt.en),
           buff1="TimeWebBinding", buff2="TimeSilence")
    _skill(t, 1201, "boss strike", T("重击", "Heavy Blow"), T("首领的重击", "The boss's heavy blow"),
           T(fmt.zh, fmt.en))
    _skill(t, 1202, "boss roar", T("咆哮", "Roar"), T("首领的咆哮", "The boss's roar"), T(fmt.zh, fmt.en),
           buff1="TimeATK")
    _skill(t, 1203, "boss stun", T("震地", "Ground Slam"), T("震晕周围的蚂蚁", "Stuns nearby ants"),
           T(fmt.zh, fmt.en), buff1="TimeVertigo", Value="150|175|200|225|250")
    _skill(t, 1204, "boss armour", T("硬壳", "Hard Shell"), T("首领永久的护甲", "The boss's lasting armour"),
           T(fmt.zh, fmt.en), buff1="TimeDEF", BuffDuration01="2#0|0|0|0|0")

    card_fmt = T("效果{0}%", "Effect {0}%")
    for cid, cls, quality, kind, zh, en in CARDS:
        cells = dict(Value="5|10|15|20|25", BuffValue01="2|4|6|8|10", BuffDuration01="10|10|8|8|6")
        cells.update(CARD_CELLS.get(cls, {}))
        _skill(t, cid, "card %s" % cls, T(zh, en), T("冒险卡牌：%s" % zh, "Adventure card: %s" % en.lower()),
               T(card_fmt.zh, card_fmt.en), CardClassName=cls, CardType=kind, CardQualityType=quality,
               Group=IDLE_CARD_GROUP if cls in IDLE_CARDS else "card", LevelCardAwardType="skillBuff",
               IconName="Card/%s" % cls, **cells)
    for oid, award, quality, zh, en in OFFERS:
        _skill(t, oid, "offer %s" % award, T(zh, en), T("冒险奖励：%s" % zh, "Adventure offer: %s" % en.lower()),
               T(card_fmt.zh, card_fmt.en), Value="1|1|1|1|1", CardClassName="OccupyCard", CardType="None",
               CardQualityType=quality, Group="card", LevelCardAwardType=award, IconName="Card/offer_%d" % oid)

    heroes = book.table("SpecialAnt")
    # Name words with the element they go with (0: none).
    adjectives = [("余烬", "Ember", 1), ("霜", "Frost", 2), ("毒牙", "Venom", 3), ("铁", "Iron", 4),
                  ("风暴", "Storm", 5), ("晨光", "Dawn", 0), ("暮色", "Dusk", 0), ("苔", "Moss", 3),
                  ("琥珀", "Amber", 0), ("灰烬", "Cinder", 1), ("冰川", "Glacier", 2), ("荆棘", "Thorn", 4),
                  ("岩石", "Stone", 4), ("电光", "Spark", 5)]
    roles = {1: ("射手", "Archer"), 2: ("战士", "Warrior"), 3: ("守卫", "Guardian")}
    base = {1: (800, 120, 30), 2: (1500, 90, 60), 3: (1200, 70, 80)}
    scale = {1: 1.0, 2: 1.5, 3: 2.2}
    index = {1: 0, 2: 0, 3: 0}
    guard_room = {sid: room for sid, _k, room, _p, _t in GUARD_SKILLS}
    for hid in HERO_IDS:
        fam, q = hero_family(hid), hero_quality(hid)
        i = index[fam]
        index[fam] += 1
        adj_zh, adj_en, element = adjectives[i]
        role_zh, role_en = roles[fam]
        hp, atk, df = (v * scale[q] for v in base[fam])
        skills = HERO_SKILLS[hid]
        guard = [s for s in skills if s >= 200]
        heroes.add(hid, "%s %s" % (adj_en, role_en), LayEggGroup=q, QualityType=QUALITY_NAMES[q],
                   AttachedpropertyType=element, SpecialAntType=FAMILY_TYPES[fam],
                   RoomType=guard_room[guard[0]] if guard else "None", HP=big(hp), ATK=big(atk), DEF=big(df),
                   HPCopy=big(hp * 0.8), ATKCopy=big(atk * 0.8), DEFCopy=big(df * 0.8), HPFactor=1.1, ATKFactor=1.1,
                   DEFFactor=1.08, Skill="|".join(str(s) for s in skills), EntityId=HERO_BATTLE_BASE + hid,
                   HighEntityId=HERO_DISPLAY_BASE + hid, Name=T(adj_zh + role_zh, "%s %s" % (adj_en, role_en)),
                   Msg=T("%s品质的%s" % ({1: "稀有", 2: "史诗", 3: "传说"}[q], role_zh),
                         "A %s %s" % (QUALITY_NAMES[q].lower(), role_en.lower())),
                   IconName="SpecialAnt/head_%d" % hid, IconName02="SpecialAnt/card_%d" % hid,
                   IconName03="SpecialAnt/piece_%d" % hid, IconName04="SpecialAnt/boss_%d" % hid)

    prop = book.table("SpecialAntProperty")
    elements = [("火", "Fire"), ("冰", "Ice"), ("毒", "Poison"), ("力", "Physical"), ("雷", "Electric")]
    for e in range(1, 6):
        zh, en = elements[e - 1]
        prop.add(e, en.lower(), Name=T(zh + "属性", en), MaxLevel=20, ItemID=ELEMENT_ITEM[e], CDIntervar=5.0,
                 ProperType=e, CrystalIcon="Crystal/big_%d" % e, CrystalSmallIcon="Crystal/small_%d" % e,
                 MatIcon="Crystal/mat_%d" % e)
    for e, (zh, en) in enumerate(elements, start=1):
        lv = book.table("SpAntProperty" + en)
        for L in range(1, 21):
            lv.add(L, "%s L%d" % (en.lower(), L), AtkRate=5 + L // 4, DefRate=3 + L // 5,
                   MatNum=big(10 * 1.5 ** (L - 1)))

    hatch = book.table("SpecialAntHatch")
    hatch.add(1, "first pull", AntId=10101)
    hatch.add(2, "second pull", AntId=30101)

    odds = book.table("SpecialAntHatchProbability")
    for level in range(1, occupy.STAGES + 2):
        cells = {}
        for k in range(1, 41):
            rare = max(30, 72 - 4 * min(level, 5) - k)
            epic = min(97, rare + 22 + k // 4)
            cells["Boss%d" % k] = "%d|%d|100" % (rare, epic)
        odds.add(level, "after %d stages" % (level - 1), **cells)

    stars = book.table("StarUpGrade")
    for s in range(1, 41):
        stars.add(s, "%d stars" % s, LevelMax=10 + 5 * s, Addition=5 + s // 5, UpGradeCardCount=1 + s // 4,
                  MatType=0 if s < 10 or s % 5 else 3)

    collect = book.table("StarCollection")
    diamond = economy.AWARD_BY_NAME["Diamond"]
    bag = economy.AWARD_BY_NAME["BagItem"]
    for k, (need, num) in enumerate(((5, "20|1"), (10, "30|1"), (20, "50|2"), (35, "80|2"), (50, "100|3"),
                                     (80, "150|3"))):
        collect.add(k + 1, "%d stars collected" % need, StartNum=need,
                    AwardID="%d|%d-%d" % (diamond, bag, 420 + (k % 3)), AwardNum=num)


# ---- battle models (the entity rows 100000 + id) -----------------------------------------------------
# Each hero has a controller of its own, so the marks one hero adds to its clips (or
# wipes from them) touch no other hero. The attack clip's length decides which marks a
# swing reaches: the ranged base marks 0.93 s, the melee and garrison bases 0.47 s; the
# heroes with a mark of their own reach it (and 10301, 10303, 10304 not the base's).
ATTACK_LENGTH = {10101: 0.8, 10202: 0.6, 10301: 0.8, 10303: 0.6, 10304: 0.92}
# Where 10304's heal effect sits (the class names the same path).
EFFECT_POINT = ("body", "EffectPoint")


def attack_length(hid):
    if hid in ATTACK_LENGTH:
        return ATTACK_LENGTH[hid]
    return 1.0 if hero_family(hid) == 1 else 0.8


def hero_animator(hid):
    clips = [("Idle", 1.0, True), ("Run", 0.8, True), ("Attack", attack_length(hid), False), ("Hit", 0.4, False),
             ("Die", 1.4, False), ("Skill01", 1.2, False), ("Skill02", 1.2, False), ("Skill03", 1.5, False),
             ("Jump01", 1.0, False), ("Still", 1.0, True), ("Spin", 2.0, True)]
    if hid == 10304:
        clips.append(("Skill02_1", 2.5, False))
    triggers = ["IsTgAttack", "IsTgHit", "IsTgHitAttack", "IsTgSkill01", "IsTgSkill02", "IsTgSkill03",
                "IsTgJump01", "IsTgJump02"]
    params = [{"name": "AnimCondition", "type": "int", "default": 0}] + [{"name": n, "type": "trigger"}
                                                                        for n in triggers]
    states = [{"name": n, "clip": n} for n, _l, _loop in clips]
    for st in states:
        if st["name"] in ("Attack", "Hit", "Skill01", "Skill02", "Skill03", "Jump01", "Skill02_1"):
            st["next"] = "Idle"
    if hid == 10304:
        next(st for st in states if st["name"] == "Skill02")["next"] = "Skill02_1"

    def cond(value):
        return [{"param": "AnimCondition", "op": "equals", "value": value}]

    transitions = [{"from": "any", "to": "Die", "conditions": cond(8)},
                   {"from": "any", "to": "Spin", "conditions": cond(66)},
                   {"from": "any", "to": "Skill03", "conditions": [{"param": "IsTgSkill03"}]}]
    moving = ("Idle", "Run", "Still")
    for src in moving:
        for trig, state in (("IsTgAttack", "Attack"), ("IsTgHit", "Hit"), ("IsTgSkill01", "Skill01"),
                            ("IsTgSkill02", "Skill02"), ("IsTgJump01", "Jump01")):
            transitions.append({"from": src, "to": state, "conditions": [{"param": trig}]})
    for src, to, value in (("Idle", "Run", 1), ("Still", "Run", 1), ("Run", "Idle", 0), ("Still", "Idle", 0),
                           ("Spin", "Idle", 0), ("Idle", "Still", -1), ("Run", "Still", -1)):
        transitions.append({"from": src, "to": to, "conditions": cond(value)})
    garrison.animator_states(hid, clips, states, transitions, cond)
    return hero_melee.animator(hid, {
        "name": "Hero%d" % hid, "parameters": params,
        "clips": [{"name": n, "length": l, "loop": loop} for n, l, loop in clips], "states": states,
        "defaultState": "Idle", "transitions": transitions})


def hero_model(hid, row):
    body_children = [obj(EFFECT_POINT[1], pos=(0, 0.8, 0.1))] if hid == 10304 else None
    body = obj(EFFECT_POINT[0], components=[{"type": "SkinnedMeshRenderer", "mesh": row["asset"],
                                             "materials": [templates.MAT_GREEN]}], children=body_children)
    anim = obj("entity_anim", components=[{"type": "Animator", "controller": "Assets/GameMain/Animators/Hero%d.json" % hid}],
               children=[body])
    ui = obj("UI", pos=(0, 1.0, 0), components=[{"type": "Moru.SoldierAntUI"}], children=[
        obj("Hp", children=[obj("Bar", components=[{"type": "SpriteView", "sprite": "Sprites/jindutiao_wofang"}])]),
        templates.text("Text (TMP)", 0.3)])
    return obj(row["asset"], components=[{"type": "NavAgent", "speed": 2.5, "radius": 0.35},
                                         {"type": "BehaviorTree", "startOnEnable": False}], children=[anim, ui])


for _hid in HERO_IDS:
    templates.BUILDERS["SpecialAnt%dEntity" % _hid] = (lambda h: lambda row: hero_model(h, row))(_hid)
    templates.ANIMATORS["Animators/Hero%d.json" % _hid] = (lambda h: lambda: hero_animator(h))(_hid)

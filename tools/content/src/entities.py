"""The entity table: every model the game shows, with its group and logic class."""

from catalog import (BOSS_LADYBUG, CHICKEN_MODELS, CORPSE_BASE, CRYSTAL_BASE, DODGE_MARK, HERO_BATTLE_BASE,
                     HERO_DISPLAY_BASE, HERO_IDS, IMMUNITY_MARK, INVADER_BASE, INVADER_TYPES, PLANT_MODEL_BASE,
                     PLANTS, SPECIES, SPECIES_BY_TYPE, SPECIES_BASE)


def _ranges(*spans):
    out = []
    for s in spans:
        if isinstance(s, int):
            out.append(s)
        else:
            out.extend(range(s[0], s[1] + 1))
    return out


EFFECT_IDS = _ranges(
    (45001, 45008), (45013, 45020), 45023, 45024, 45104, 45105, 45109, 45111, 45112, 47002, 47007, (47009, 47014),
    47016, 47017, 60006, (60009, 60011), (60013, 60015), (60017, 60032), (60034, 60036), 60039, 60040, 60042,
    60044, 60046, 60047, 60049, 60000, 60004, 60005, DODGE_MARK, IMMUNITY_MARK)


def build(book):
    t = book.table("Entity")

    def add(id, comment, asset, group, path, cls, priority=0, scale=1.0):
        t.add(id, comment, AssetName=asset, Group=group, ChildrenPath=path, ClassType=cls, Priority=priority,
              UICameraScale=scale)

    # Preview models of heroes and of the boss.
    for i in (1, 2, 3):
        add(i, "hero preview %d" % i, "HeroPreview%02d" % i, "UIModel", "UIModel", "SpecialAntHighEntity")
    add(1509, "boss preview", "BossPreview", "UIModel", "UIModel", "SpecialAntHighEntity", 0, 0.6)

    # Colony ants and eggs.
    add(1001, "queen", "AntQueen", "Ant", "Ant", "AntQueenEntity", 100)
    add(1002, "work ant", "AntWork", "Ant", "Ant", "AntWorkEntity", 201)
    add(1003, "work ant, other model", "AntWork02", "Ant", "Ant", "AntWorkEntity", 201)
    add(10001, "developer ant", "AntDeveloper", "Ant", "Ant", "AntWorkEntity", 201)
    add(2000, "egg", "Egg", "Ant", "Ant", "EggEntity", 150)
    add(1020, "melee soldier", "AntShortSoldier", "Soldier", "Soldier", "AntShortSoldierEntity", 210)
    add(1021, "ranged soldier", "AntRemoteSoldier", "Soldier", "Soldier", "AntRemoteSoldierEntity", 210)
    add(1507, "train camp melee model", "TrainShortSoldier", "Soldier", "Soldier", "AntShortSoldierEntity", 210)
    add(1508, "train camp ranged model", "TrainRemoteSoldier", "Soldier", "Soldier", "AntRemoteSoldierEntity", 210)

    # Plants and crystals.
    # Plant and crystal models keep their taken chunks across showings: their group must
    # hand out fresh objects, so they have a group of their own.
    add(20016, "placeholder plant", "PlantPlaceholder", "Plant", "Plant", "AppleBlockEntity", 300)
    for pid, cls, _zh, en in PLANTS:
        add(PLANT_MODEL_BASE + pid, "plant %s" % en.lower(), "Plant%02d" % pid, "Plant", "Plant", cls, 300)
    for k in range(1, 6):
        cls = "MineCrystalEntity" if k % 2 else "MineCrystalFracturedEntity"
        add(CRYSTAL_BASE + k, "crystal deposit %d" % k, "Crystal%02d" % k, "Plant", "Mine", cls, 300)

    # Rooms.
    for id, asset, cls in (
        (30000, "RoomHatch", "RoomHatchEntity"), (30100, "RoomQueen", "RoomQueenEntity"),
        (30200, "RoomHall", "RoomHallEntity"), (30300, "RoomMedical", "RoomMedicalEntity"),
        (30400, "PlantWarehouse", "PlantWarehouseEntity"), (30500, "MeatWarehouse", "MeatWarehouseEntity"),
        (30700, "RoomSoldierAnt", "RoomSoldierAntEntity"), (30800, "RoomTrainCamp", "RoomTrainCampEntity"),
        (30900, "RoomWorkAnt", "RoomWorkAntEntity"), (31000, "RoomSpecialHatch", "RoomSpecialHatchEntity"),
        (31100, "RoomAntSoul", "RoomAntSoulEntity"), (31200, "VariationCenter", "VariationCenterEntity"),
    ):
        add(id, asset, asset, "Room", "Room", cls, 100)

    # Webs, clutter and props of the colony.
    for id, asset in ((50001, "WebQueen"), (50002, "WebHall"), (50003, "WebHatch"), (50100, "Clutter01"),
                      (50200, "Clutter02")):
        add(id, asset, asset, "Prop", "Sundries", "SundriesEntity", 400)
    for k in range(4):
        add(55000 + k, "mushroom %d" % k, "Mushroom%02d" % k, "Prop", "Prop", "MushroomEntity", 300)
    add(61000, "honeydew drop", "Honeydew", "Prop", "Prop", "HoneydewEntity", 300)
    add(70000, "tombstone", "Tombstone", "Prop", "Prop", "CommonEntity", 300)
    add(70001, "crown", "Crown", "Prop", "Prop", "CrownEntity", 300)
    add(70002, "hall pile", "HallFood", "Prop", "Prop", "HallFoodEntity", 300)
    for k, size in ((70003, "low"), (70004, "middle"), (70005, "high")):
        add(k, "%s chest" % size, "Treasure%s" % size.capitalize(), "Prop", "Prop", "TreasureEntity", 300)
    add(70006, "route line", "RouteLine", "Prop", "Prop", "CommonEntity", 300)
    add(70010, "hunt countdown", "NumberTxt", "Effect", "Effect", "NumberTxtEntity", 80)
    add(91004, "flying pickup", "PGY", "Prop", "Prop", "PGYEntity", 300)
    for k, cid in enumerate(CHICKEN_MODELS):
        add(cid, "scene item %d" % (k + 1), "Chicken%02d" % (k + 1), "Prop", "Prop", "ChickenEntity", 300)

    # Effects, shots and floating texts.
    for id in sorted(EFFECT_IDS):
        add(id, "effect %d" % id, "Effect%d" % id, "Effect", "Effect", "Effect", 80)
    add(60001, "damage numbers", "HPFly", "Effect", "Effect", "HPFlyEffectCustomGravity", 80)
    for id in (60002, 60053):
        add(id, "arrow %d" % id, "Arrow%d" % id, "Effect", "Effect", "Arrow", 80)
    for id in (60008, 60016, 60045, 60048):
        add(id, "single arrow %d" % id, "SingleArrow%d" % id, "Effect", "Effect", "SingleArrow", 80)
    add(61001, "buff flight", "FlyBuff", "Effect", "Effect", "FlyBuffEffectEntity", 80)
    for id, element in ((91100, "Physical"), (91101, "Poison"), (91102, "Fire"), (91103, "Ice"),
                        (91104, "Electric")):
        add(id, "%s shot" % element.lower(), "Shot%s" % element, "Effect", "Effect", "FlyMineProperTypeEntity", 80)

    # Heroes: the battle model and the display model of each.
    for hid in HERO_IDS:
        add(HERO_BATTLE_BASE + hid, "hero %d" % hid, "SpecialAnt%d" % hid, "SpecialAnt", "SpecialAnt",
            "SpecialAnt%dEntity" % hid, 220)
        add(HERO_DISPLAY_BASE + hid, "hero %d display" % hid, "SpecialAntHigh%d" % hid, "UIModel", "UIModel",
            "SpecialAntHighEntity", 0, 1.0)

    # Insects: species, invaders, the boss ladybug and the corpses.
    for itype, name, cls, _zh, en in SPECIES:
        add(SPECIES_BASE + itype, en.lower(), "Monster%s" % name, "Monster", "Monster", cls, 230)
        add(CORPSE_BASE + itype, "%s corpse" % en.lower(), "Dead%s" % name, "Prop", "Dead", "MonsterDeadEntity", 300)
    for itype in INVADER_TYPES:
        _, name, cls, _zh, en = SPECIES_BY_TYPE[itype]
        add(INVADER_BASE + itype, "invading %s" % en.lower(), "Invade%s" % name, "Monster", "Monster",
            cls + "Invade", 230)
    add(BOSS_LADYBUG, "boss ladybug", "BossLadybug", "Boss", "Monster", "BossLadybugEntity", 230)
    add(CORPSE_BASE + 1000, "ladybug corpse", "DeadLadybug", "Prop", "Dead", "MonsterDeadEntity", 300)

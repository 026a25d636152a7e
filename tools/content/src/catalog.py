"""Lists that several tables share: heroes, insect kinds, plants, crystals and id bands."""

# Heroes: id TQQNN; T 1 ranged, 2 melee, 3 garrison; QQ 01 Rare, 02 Epic, 03 Legend.
HERO_IDS = (
    [10101, 10102, 10103, 10104, 10201, 10202, 10203, 10301, 10302, 10303, 10304, 10305]
    + [20101, 20102, 20103, 20104, 20201, 20202, 20203, 20204, 20301, 20302, 20303, 20304, 20305, 20306]
    + [30101, 30102, 30103, 30201, 30202, 30203, 30204, 30205, 30301, 30302, 30303, 30304, 30305, 30306]
)
QUALITY_NAMES = {1: "Rare", 2: "Epic", 3: "Legend"}
FAMILY_TYPES = {1: "RemoteTank", 2: "ShortTank", 3: "Garrison"}


def hero_family(hero_id):
    return hero_id // 10000


def hero_quality(hero_id):
    return (hero_id // 100) % 100


# Insect kinds 1..27 (InsectType), their entity classes and readable names.
SPECIES = [
    (1, "Locust", "LocustEntity", "蝗虫", "Locust"),
    (2, "Spider", "SpiderMEntity", "蜘蛛", "Spider"),
    (3, "Scorpion", "ScorpionEntity", "蝎子", "Scorpion"),
    (4, "Wasp", "WaspEntity", "胡蜂", "Wasp"),
    (5, "Mantis", "MantisEntity", "螳螂", "Mantis"),
    (6, "Beatle", "BeatleEntity", "甲虫", "Beetle"),
    (7, "Butterfly", "ButterflyEntity", "蝴蝶", "Butterfly"),
    (8, "Dragonfly", "DragonflyEntity", "蜻蜓", "Dragonfly"),
    (9, "Antlion", "AntlionEntity", "蚁狮", "Antlion"),
    (10, "Waterbug", "WaterbugEntity", "水黾", "Water Bug"),
    (11, "Stick", "StickEntity", "竹节虫", "Stick Insect"),
    (12, "Scorpion02", "Scorpion02Entity", "沙漠蝎", "Desert Scorpion"),
    (13, "Mantis02", "Mantis02Entity", "兰花螳螂", "Orchid Mantis"),
    (14, "Longicorn", "LongicornEntity", "天牛", "Longhorn Beetle"),
    (15, "Gryllus", "GryllusEntity", "蟋蟀", "Cricket"),
    (16, "Atractomorpha", "AtractomorphaEntity", "负蝗", "Cone-head Grasshopper"),
    (17, "Earwigs", "EarwigsEntity", "蠼螋", "Earwig"),
    (18, "Alcimocoris", "AlcimocorisEntity", "角蝉", "Treehopper"),
    (19, "Pyrops", "PyropsEntity", "长鼻蜡蝉", "Lanternfly"),
    (20, "Eupatorus", "EupatorusEntity", "五角大兜", "Five-horned Beetle"),
    (21, "Carabus", "CarabusEntity", "步甲", "Ground Beetle"),
    (22, "Nemopteridae", "NemopteridaeEntity", "旌蛉", "Spoonwing"),
    (23, "Notodontidae", "NotodontidaeEntity", "舟蛾", "Prominent Moth"),
    (24, "Actias", "ActiasEntity", "绿尾大蚕蛾", "Luna Moth"),
    (25, "Thornbug", "ThornbugEntity", "荆刺角蝉", "Thorn Bug"),
    (26, "Reduviidae", "ReduviidaeEntity", "猎蝽", "Assassin Bug"),
    (27, "Anisocelis", "AnisocelisEntity", "叶足缘蝽", "Leaf-footed Bug"),
]
SPECIES_BY_TYPE = {s[0]: s for s in SPECIES}

# The kinds that also come as invaders of the colony.
INVADER_TYPES = [1, 2, 3, 4, 5, 6, 7, 8, 9]

# Entity id bands.
HERO_BATTLE_BASE = 100000
HERO_DISPLAY_BASE = 200000
SPECIES_BASE = 300000
INVADER_BASE = 301000
BOSS_LADYBUG = 302000
CORPSE_BASE = 310000
PLANT_MODEL_BASE = 320000
CRYSTAL_BASE = 330000
CHICKEN_MODELS = [340001, 340002, 340003]
DODGE_MARK = 69001
IMMUNITY_MARK = 69002

# Plants of the collection book: (id, class, zh, en).
PLANTS = [
    (1, "AppleBlockEntity", "苹果", "Apple"),
    (2, "LeafBlockEntity", "嫩叶", "Leaf"),
    (3, "CornBlockEntity", "玉米", "Corn"),
    (4, "GrapesBlockEntity", "葡萄", "Grapes"),
    (5, "PunkinBlockEntity", "南瓜", "Pumpkin"),
    (6, "NutBlockEntity", "坚果", "Nut"),
    (7, "BananaEntity", "香蕉", "Banana"),
    (8, "DrygrapesBlockEntity", "葡萄干", "Raisins"),
    (9, "MelonEntity", "甜瓜", "Melon"),
    (10, "WatermelonEntity", "西瓜", "Watermelon"),
]

# The five crystals: element, item, mine room, zh, en. Electric is item 2005, physical 2004.
CRYSTALS = [
    ("Fire", 2001, 1001, "火晶", "Fire Crystal"),
    ("Ice", 2002, 1002, "冰晶", "Ice Crystal"),
    ("Poison", 2003, 1003, "毒晶", "Poison Crystal"),
    ("Physical", 2004, 1005, "力晶", "Might Crystal"),
    ("Electric", 2005, 1004, "雷晶", "Thunder Crystal"),
]
# Element number (AttachedpropertyType) -> crystal item.
ELEMENT_ITEM = {1: 2001, 2: 2002, 3: 2003, 4: 2004, 5: 2005}

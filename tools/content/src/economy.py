"""Items, awards, conditions, egg prices, world factors and the two progress passes."""

from catalog import CHICKEN_MODELS, CRYSTALS
from contentlib.book import T, big

# ---- items -----------------------------------------------------------------------------------------
# (id, name zh, name en, msg zh, msg en, fields); Msg takes one argument, the row's Award.
ITEMS = []


def item(id, zh, en, mzh, men, **fields):
    ITEMS.append((id, zh, en, mzh, men, fields))


# Goods and currencies (no bag tab: group None).
item(410, "植物", "Plant Food", "储存的植物食物", "Stored plant food", AwardType="FoodNum", ItemType="ShowIcon",
     IsIdleNum=True)
item(411, "肉", "Meat", "储存的肉", "Stored meat", AwardType="MeatNum", ItemType="ShowIcon", IsIdleNum=True)
item(412, "钻石", "Diamonds", "珍贵的钻石", "Precious diamonds", AwardType="Diamond", ItemType="Diamond")
item(401, "蜜露", "Honeydew", "用于突破", "Used for breakthroughs", AwardType="Honey", ItemType="Honeydew",
     Price="5")
item(402, "普通蛋", "Common Egg", "孵化一只英雄", "Hatches one hero", AwardType="SpecialAntEgg",
     ItemType="SpecialAntEgg")
item(430, "积分", "Score", "活动积分", "Event score", AwardType="Other", ItemType="ShowIcon")
for id, (zh, en) in zip((420, 421, 422), (("普通蛋", "Common Egg"), ("橙色蛋", "Orange Egg"), ("金色蛋", "Golden Egg"))):
    item(id, zh, en, "孵化一只英雄", "Hatches one hero", AwardType="SpecialAntEgg", ItemType="SpecialAntEgg",
         Price=str(100 * (id - 419)))
for element, id, room, zh, en in CRYSTALS:
    mine_type = {"Fire": "Mine1_Fire", "Ice": "Mine2_Ice", "Poison": "Mine3_Poison", "Electric": "Mine4_Electric",
                 "Physical": "Mine5_Physical"}[element]
    item(id, zh, en, "%s矿脉的产出" % zh, "Mined from the %s vein" % element.lower(), AwardType="Other",
         ItemType=mine_type, IsIdleNum=True)

# Colony items.
item(400, "运蛋蚁", "Egg Carrier", "立即获得一只运蛋蚁", "Get an egg carrier at once", AwardType="Other",
     ItemType="TMPCarryEggAnt", Group="Special", ActiveBuff="TMPCarryEggAnt", CD=300)
item(403, "蚁魂", "Ant Soul", "可复活士兵", "Revives soldiers", AwardType="Other", ItemType="AntSoul")
item(404, "复活币", "Revive Coin", "复活需要2个", "A revive costs 2", AwardType="Other", ItemType="ShowIcon")
item(208, "工蚁突破奖励", "Worker Breakthrough Bonus", "搬运量+{0}%", "Carry +{0}%", AwardType="CarryCapacity",
     ItemType="ShowIcon", Award="50")
item(308, "士兵突破奖励", "Soldier Breakthrough Bonus", "战力+{0}%", "Power +{0}%", AwardType="FightingCapacity",
     ItemType="ShowIcon", Award="50")
for k, id in enumerate((405, 406, 407)):
    item(id, "扫荡券%d" % (k + 1), "Sweep Ticket %d" % (k + 1), "森林地图%d使用" % (k + 1),
         "For forest map %d" % (k + 1), AwardType="Other", ItemType="SweepTicket")
item(408, "冒险券", "Adventure Ticket", "开始一次冒险", "Starts one adventure", AwardType="Other", ItemType="ShowIcon")

# Packs whose ids are also award rows: a game tip shows the award and flies the item.
item(11, "植物礼包", "Plant Gift", "获得{0}倍植物", "Gives {0}x plant food", AwardType="FoodNum", ItemType="PlantFood",
     Group="Resource", Award="2", Lv=1, IsBagUse=True, Price="15")
item(23, "肉礼包", "Meat Gift", "获得{0}倍肉", "Gives {0}x meat", AwardType="MeatNum", ItemType="MeatFood",
     Group="Resource", Award="2", Lv=2, IsBagUse=True, Price="15")

# Bag groups: each has items at levels 1 to 3 (the chests draw by group and level).
item(1, "小份植物", "Plant Pouch", "获得{0}倍植物", "Gives {0}x plant food", AwardType="FoodNum", ItemType="PlantFood",
     Group="Resource", Award="1", Lv=1, IsBagUse=True, Price="10")
item(2, "大份植物", "Plant Sack", "获得{0}倍植物", "Gives {0}x plant food", AwardType="FoodNum", ItemType="PlantFood",
     Group="Resource", Award="3", Lv=2, IsBagUse=True, Price="25")
item(3, "小份肉", "Meat Pouch", "获得{0}倍肉", "Gives {0}x meat", AwardType="MeatNum", ItemType="MeatFood",
     Group="Resource", Award="1", Lv=1, IsBagUse=True, Price="10")
item(4, "大份肉", "Meat Sack", "获得{0}倍肉", "Gives {0}x meat", AwardType="MeatNum", ItemType="MeatFood",
     Group="Resource", Award="3", Lv=3, IsBagUse=True, Price="25")
item(105, "离线植物", "Idle Plant Crate", "获得{0}小时离线植物", "Gives {0} h of idle plant food", AwardType="FoodNum",
     ItemType="PlantOffLineReward", Group="Resource", Award="1", Lv=2, IsBagUse=True, Price="30")
item(106, "离线肉", "Idle Meat Crate", "获得{0}小时离线肉", "Gives {0} h of idle meat", AwardType="MeatNum",
     ItemType="MeatOffLineReward", Group="Resource", Award="1", Lv=2, IsBagUse=True, Price="30")
item(107, "大离线植物", "Big Idle Plant Crate", "获得{0}小时离线植物", "Gives {0} h of idle plant food",
     AwardType="FoodNum", ItemType="PlantOffLineReward", Group="Resource", Award="4", Lv=3, IsBagUse=True, Price="90")
for id, cd, lv, price in ((100, 60, 1, "5"), (101, 300, 2, "20"), (102, 1800, 3, "100")):
    item(id, "加速%d分钟" % (cd // 60), "Speed-up %d min" % (cd // 60), "升级时间减少{0}", "Cuts upgrade time by {0}",
         AwardType="Other", ItemType="UpgradeAccelerate", Group="Accelerate", CD=cd, Award=str(cd), Lv=lv, Price=price)
item(200, "疾行信息素", "Swift Scent", "工蚁移速+{0}%", "Worker speed +{0}%", AwardType="AntWorkMoveRate",
     ItemType="AntWorkMoveAccelerate", Group="Ant", ActiveBuff="WorkAntMoveAccelerate", CD=300, Award="50", Lv=1,
     IsBagUse=True, Price="20")
item(201, "负重信息素", "Strength Scent", "工蚁搬运量+{0}%", "Worker carry +{0}%", AwardType="CarryCapacity",
     ItemType="AntWorkCarryCapacity", Group="Ant", ActiveBuff="WorkAntCarryCapacity", CD=300, Award="50", Lv=2,
     IsBagUse=True, Price="20")
item(202, "丰收信息素", "Harvest Scent", "植物产出+{0}%", "Plant output +{0}%", AwardType="PlantPowerUp",
     ItemType="ShowIcon", Group="Ant", ActiveBuff="Plant", CD=600, Award="50", Lv=3, IsBagUse=True, Price="40")
item(203, "狩猎信息素", "Hunting Scent", "肉产出+{0}%", "Meat output +{0}%", AwardType="MeatPowerUp",
     ItemType="ShowIcon", Group="Ant", ActiveBuff="Meat", CD=600, Award="50", Lv=3, IsBagUse=True, Price="40")
item(204, "射手战旗", "Archer Banner", "远程士兵战力+{0}%", "Ranged soldier power +{0}%", AwardType="FightingCapacity",
     ItemType="ShowIcon", Group="Ant", ActiveBuff="RemoteSoldierCE", CD=600, Award="20", Lv=2, Price="40")
item(205, "近战战旗", "Guard Banner", "近战士兵战力+{0}%", "Melee soldier power +{0}%", AwardType="FightingCapacity",
     ItemType="ShowIcon", Group="Ant", ActiveBuff="ShortSoldierCE", CD=600, Award="20", Lv=2, Price="40")
item(206, "双倍奖励卡", "Double Reward Card", "奖励翻倍{0}秒", "Doubles rewards for {0} s", AwardType="Other",
     ItemType="ShowIcon", Group="Ant", ActiveBuff="AdsDoubleReward", CD=600, Award="600", Lv=1, Price="30")
for k, (room, element) in enumerate(((1001, "Fire"), (1002, "Ice"), (1003, "Poison"), (1004, "Electric"),
                                      (1005, "Physical"))):
    item(2021 + k, "%s矿增产" % element, "%s Mine Boost" % element, "矿产出+{0}%", "Mine output +{0}%",
         AwardType="Other", ItemType="ShowIcon", Group="Ant", ActiveBuff="Mine%d_%s" % (k + 1, element), CD=600,
         Award="50", Lv=3, Price="40")
    item(2031 + k, "%s矿双倍" % element, "%s Mine Double" % element, "矿产出翻倍{0}秒", "Doubles mine output for {0} s",
         AwardType="Other", ItemType="MineDoubleOutPut", Group="Ant",
         ActiveBuff="%sMineDoubleOutPut" % element, CD=600, Award="600", Lv=3, Price="60")
for id, cd, lv, price in ((300, 300, 1, "20"), (301, 600, 2, "35"), (302, 1800, 3, "90")):
    item(id, "临时运蛋蚁%d分钟" % (cd // 60), "Egg Carrier %d min" % (cd // 60), "运蛋蚁工作{0}秒",
         "An egg carrier works for {0} s", AwardType="Other", ItemType="TMPCarryEggAnt", Group="Special",
         ActiveBuff="TMPCarryEggAnt", CD=cd, Award=str(cd), Lv=lv, IsBagUse=True, Price=price)

# Prizes paid as a stretch of output: the Award names the goods item that is paid.
OUTPUT_PRIZES = [(2010, 410, "植物"), (2011, 411, "肉"), (2012, 2001, "火晶"), (2013, 2002, "冰晶"),
                 (2014, 2003, "毒晶"), (2015, 2004, "力晶"), (2016, 2005, "雷晶")]
for id, goods, zh in OUTPUT_PRIZES:
    en = {410: "Plant", 411: "Meat", 2001: "Fire", 2002: "Ice", 2003: "Poison", 2004: "Might", 2005: "Thunder"}[goods]
    item(id, "%s产出" % zh, "%s Output" % en, "获得一段时间的产出", "Pays a stretch of output", AwardType="Other",
         ItemType="DirectReward", Award=str(goods))
for id, goods in ((2108, 410), (2110, 411), (2111, 2001), (2113, 2005)):
    item(id, "产出宝箱", "Output Chest", "获得一段时间的产出", "Pays a stretch of output", AwardType="Other",
         ItemType="DirectReward", Award=str(goods))

# Items of the older run-through battles: heal by a percentage, or revive.
for k, (id, itype, heal, zh, en) in enumerate(((110, "SmallChicken", "10", "小鸡腿", "Drumstick"),
                                               (111, "BigChicken", "25", "大鸡腿", "Roast Leg"),
                                               (112, "BigPlateChicken", "50", "烤鸡拼盘", "Roast Platter"))):
    item(id, zh, en, "恢复{0}%生命", "Heals {0}% health", AwardType="Other", ItemType=itype, Group="SceneItem",
         Award=heal, EntityId=CHICKEN_MODELS[k])
item(113, "生命源泉", "Life Spring", "复活倒下的英雄", "Revives a fallen hero", AwardType="Other",
     ItemType="Shengmingyuanquan", Group="SceneItem", EntityId=CHICKEN_MODELS[2])

GOODS = {410, 411, 2001, 2002, 2003, 2004, 2005}

# ---- awards ----------------------------------------------------------------------------------------
AWARD_NAMES = {
    0: ("植物", "Plant food"), 1: ("肉", "Meat"), 2: ("钻石", "Diamonds"), 3: ("工蚁移速", "Worker speed"),
    4: ("挖掘速度", "Dig speed"), 5: ("采集速度", "Gather speed"), 6: ("士兵移速", "Soldier speed"),
    7: ("医疗容量", "Ward size"), 8: ("受伤率", "Wound rate"), 9: ("治疗速度", "Cure speed"),
    10: ("解锁医疗室", "Unlock ward"), 11: ("解锁训练营", "Unlock camp"), 12: ("解锁兵营", "Unlock barracks"),
    13: ("解锁工蚁房", "Unlock worker room"), 14: ("解锁变异中心", "Unlock lab"), 15: ("解锁植物仓库", "Unlock plant store"),
    16: ("解锁肉仓库", "Unlock meat store"), 17: ("上限", "Limit"), 18: ("工蚁上限", "Worker limit"),
    19: ("远程蚁上限", "Ranged limit"), 20: ("近战蚁上限", "Melee limit"), 21: ("远程训练上限", "Ranged training"),
    22: ("近战训练上限", "Melee training"), 23: ("产蛋上限", "Egg limit"), 24: ("孵化速度", "Hatch speed"),
    25: ("孵化巢位", "Hatch nests"), 26: ("搬运量", "Carry capacity"), 27: ("植物星级", "Plant stars"),
    28: ("植物仓库容量", "Plant storage"), 29: ("肉仓库容量", "Meat storage"), 30: ("战力", "Combat power"),
    31: ("虫子碎片", "Insect parts"), 32: ("道具", "Item"), 33: ("蜜露存量", "Honeydew"), 34: ("离线时间", "Idle time"),
    35: ("免费蛋次数", "Free eggs"), 36: ("免费蛋时间", "Free egg time"), 37: ("橙蛋时间", "Orange egg time"),
    38: ("金蛋时间", "Golden egg time"), 39: ("英雄蛋", "Hero egg"), 40: ("蜜露", "Honey"),
    41: ("植物增产", "Plant boost"), 42: ("肉增产", "Meat boost"), 43: ("食物增产", "Food boost"), 44: ("其他", "Other"),
}
# Award rows whose id the code names; every other kind gets the next free id.
FIXED_AWARD_IDS = {0: 11, 1: 23, 2: 33, 26: 8, 30: 7, 32: 30}
AWARD_IDS = {}
_free = (i for i in range(1, 61) if i not in FIXED_AWARD_IDS.values())
for _t in range(45):
    AWARD_IDS[_t] = FIXED_AWARD_IDS.get(_t) or next(_free)
AWARD_BY_NAME = {}  # award type name -> row id, filled in build

# ---- conditions ------------------------------------------------------------------------------------
CONDITION_TEXTS = {
    "FoodNum": ("植物达到{0}", "Plant food {0}"), "MeatNum": ("肉达到{0}", "Meat {0}"),
    "AntTotalNum": ("蚂蚁总数达到{0}", "{0} ants in total"), "AntWorkNum": ("工蚁达到{0}只", "{0} workers"),
    "AntRemoteNum": ("远程蚁达到{0}只", "{0} ranged soldiers"), "AntShortNum": ("近战蚁达到{0}只", "{0} melee soldiers"),
    "AntSoldierTotalNum": ("士兵达到{0}只", "{0} soldiers"), "RoomHallLv": ("大厅达到{0}级", "Hall level {0}"),
    "RoomHatchLv": ("孵化室达到{0}级", "Hatchery level {0}"), "RoomQueenLv": ("蚁后房达到{0}级", "Queen room level {0}"),
    "MedicalLv": ("医疗室达到{0}级", "Ward level {0}"), "TrainCampLv": ("训练营达到{0}级", "Camp level {0}"),
    "SoldierAntLv": ("兵营达到{0}级", "Barracks level {0}"), "WorkAntRoomLv": ("工蚁房达到{0}级", "Worker room level {0}"),
    "VariationCentreLv": ("变异中心达到{0}级", "Lab level {0}"), "PlantStoreLv": ("植物仓库达到{0}级", "Plant store level {0}"),
    "MeatStoreLv": ("肉仓库达到{0}级", "Meat store level {0}"),
    "PlantStoreCapacity": ("植物仓库容量{0}", "Plant storage {0}"), "MeatStoreCapacity": ("肉仓库容量{0}", "Meat storage {0}"),
    "UnlockMedical": ("解锁医疗室", "Ward unlocked"), "UnlockTrainCamp": ("解锁训练营", "Camp unlocked"),
    "UnlockSoldierAnt": ("解锁兵营", "Barracks unlocked"), "UnlockWorkAntRoom": ("解锁工蚁房", "Worker room unlocked"),
    "UnlockVariationCentre": ("解锁变异中心", "Lab unlocked"), "UnlockPlantStore": ("解锁植物仓库", "Plant store unlocked"),
    "UnlockMeatStore": ("解锁肉仓库", "Meat store unlocked"), "FightingCapacity": ("战力达到{0}", "Combat power {0}"),
    "UnlockNextPlantStore": ("解锁下一个植物仓库", "Next plant store unlocked"),
    "UnlockNextMeatStore": ("解锁下一个肉仓库", "Next meat store unlocked"), "Honeydew": ("蜜露达到{0}", "Honeydew {0}"),
    "Locust": ("击败{0}级蝗虫", "Defeat a level {0} locust"), "Spider": ("击败{0}级蜘蛛", "Defeat a level {0} spider"),
    "Scorpion": ("击败{0}级蝎子", "Defeat a level {0} scorpion"), "Wasp": ("击败{0}级胡蜂", "Defeat a level {0} wasp"),
    "Mantis": ("击败{0}级螳螂", "Defeat a level {0} mantis"), "Beatle": ("击败{0}级甲虫", "Defeat a level {0} beetle"),
    "soldierRemoteLimit": ("远程士兵上限{0}", "Ranged soldier cap {0}"),
    "soldierShortLimit": ("近战士兵上限{0}", "Melee soldier cap {0}"),
    "specialNormalEggCount": ("普通蛋{0}个", "{0} common eggs"), "specialOrangeEggCount": ("橙色蛋{0}个", "{0} orange eggs"),
    "specialGoldEggCount": ("金色蛋{0}个", "{0} golden eggs"), "FightArrangeCount": ("上阵英雄{0}个", "{0} heroes in line-up"),
    "HighestLevelCount": ("通关{0}", "Clear stage {0}"), "DrawTheSpecifiedCard": ("抽到指定卡牌", "Draw the named card"),
    "CreateMonster": ("出现虫子", "An insect appears"), "DefenseFail": ("防守失败", "Defence lost"),
    "FragmentSynthesis": ("合成碎片{0}次", "Combine fragments {0} times"),
    "RoomSpecialHatchLv": ("英雄孵化室达到{0}级", "Hero hatchery level {0}"),
    "IllustratedRewards": ("图鉴奖励{0}", "Collection reward {0}"), "AntColonyLv": ("蚁巢达到{0}级", "Colony level {0}"),
    "ItemNum": ("道具{0}达到{1}个", "Item {0}: {1}"), "TaskNodeFinish": ("完成{0}个宝箱", "Open {0} task chests"),
    "MainTaskComplete": ("完成主线任务{0}", "Finish main task {0}"),
}
# Condition rows: the id is the kind's number, except Honeydew at 28 and UnlockNextPlantStore at 128.
CONDITION_IDS = {"Honeydew": 28, "UnlockNextPlantStore": 128}
_CONDITION_VALUES = {}


def condition_id(kind):
    """The Condition row of a condition kind."""
    return CONDITION_IDS.get(kind, _CONDITION_VALUES[kind])


def _strip_args(text):
    return text.replace("{0}", "").replace("{1}", "").replace("  ", " ").strip(" :")


def egg_price_rows():
    """Prices rise 10 % per worker and 12 % per soldier; hatch times by 1 s per 10 ants."""
    for n in range(1, 301):
        yield n, dict(
            WorkAnt=big(50 * 1.1 ** (n - 1)), WorkHatchTime=10 + n // 10,
            ShortAnt="0" if n == 1 else big(200 * 1.12 ** (n - 2)), ShortHatchTime=15 + n // 10,
            RemoteAnt="0" if n == 1 else big(250 * 1.12 ** (n - 2)), RemoteHatchTime=15 + n // 10)


def build(book):
    t = book.table("Item")
    for id, zh, en, mzh, men, fields in sorted(ITEMS):
        fields = dict(fields)
        fields.setdefault("Icon", "Item/icon_%d" % id)
        t.add(id, en, Name=T(zh, en), Msg=T(mzh, men), **fields)

    award = book.table("Award")
    enum = book.enums["AwardType"]
    for atype, id in sorted(AWARD_IDS.items(), key=lambda kv: kv[1]):
        name = enum.name_of(atype)
        AWARD_BY_NAME[name] = id
        zh, en = AWARD_NAMES[atype]
        award.add(id, name, AwardType=name, Name=T(zh, en), Msg=T(zh + " +{0}", en + " +{0}"),
                  IconName="Award/icon_%s" % name, IconTask="Award/task_%s" % name, IconFly="Award/fly_%s" % name)

    cond = book.table("Condition")
    cenum = book.enums["ConditionType"]
    rows = []
    for name, value in cenum.entries:
        _CONDITION_VALUES[name] = value
        if value == 0:
            continue
        rows.append((CONDITION_IDS.get(name, value), name))
    for id, name in sorted(rows):
        zh, en = CONDITION_TEXTS[name]
        cond.add(id, name, ConditionType=name, Name=T(_strip_args(zh), _strip_args(en)), Msg=T(zh, en),
                 IconName="Condition/icon_%s" % name)

    egg = book.table("EggPrice")
    for n, cells in egg_price_rows():
        egg.add(n, "ant %d" % n, **cells)

    ra = book.table("RebornAddition")
    outputs = ["Plant", "Meat", "MineFire", "MineIce", "MinePoison", "MinePhysical", "MineElectric"]
    ra.add(1, "world 1", AddOfflineTime=0, **{k: 1.0 for k in outputs}, **{k + "Consume": 1.0 for k in outputs})
    ra.add(2, "world 2", AddOfflineTime=3600, **{k: 1.3 for k in outputs}, **{k + "Consume": 1.5 for k in outputs})

    rr = book.table("RebornReward")
    rr.add(1, "arrival in world 2", Award01="412|500", Award02="420|5", Award03="421|2", Award04="401|200",
           Award05="100|5", Award06="105|3")

    num = book.table("Numerical")
    for k, (threshold, free, free_num, sup, sup_num) in enumerate((
            (2000, 412, "20", 420, "2"), (10000, 100, "3", 421, "1"), (50000, 412, "50", 420, "5"),
            (2.5e5, 105, "2", 422, "1"), (1e6, 412, "100", 421, "3"), (5e6, 101, "5", 422, "2"))):
        num.add(k + 1, "power step %d" % (k + 1), ConditionNum=big(threshold), AwardId=str(free), AwardNum=free_num,
                SuperAwardId=str(sup), SuperAwardNum=sup_num)

    ac = book.table("AntCollect")
    bag_item = AWARD_BY_NAME["BagItem"]
    diamond = AWARD_BY_NAME["Diamond"]
    for k, (need, free, free_num, sup, sup_num) in enumerate((
            (2, str(diamond), "20", "%d|420" % bag_item, "1"), (5, "%d|100" % bag_item, "3", "%d|421" % bag_item, "1"),
            (10, str(diamond), "50", "%d|422" % bag_item, "1"), (20, "%d|105" % bag_item, "2", str(diamond), "200"),
            (30, str(diamond), "100", "%d|422" % bag_item, "2"))):
        ac.add(k + 1, "collection step %d" % (k + 1), ConditionNum=need, AwardId=free, AwardNum=free_num,
               SuperAwardId=sup, SuperAwardNum=sup_num)

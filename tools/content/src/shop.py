"""Shop goods, gift packs, the blind box and the daily sign-in."""

from contentlib.book import T
import economy

STORE = [
    # id, kind, item, num, price, zh, en
    (0, "Egg", 420, 1, 100, "普通英雄蛋", "Common hero egg"),
    (1, "Egg", 421, 1, 300, "橙色英雄蛋", "Orange hero egg"),
    (2, "Egg", 422, 1, 800, "金色英雄蛋", "Golden hero egg"),
    (3, "OffLinePlant", 105, 1, 30, "离线植物", "Idle plant food"),
    (4, "OffLinePlant", 107, 1, 90, "大份离线植物", "Big idle plant food"),
    (5, "OffLineMeat", 106, 1, 30, "离线肉", "Idle meat"),
    (6, "AntSpeed", 200, 1, 20, "工蚁疾行", "Worker speed"),
    (7, "UpgradeSpeed", 101, 1, 20, "五分钟加速", "Five-minute speed-up"),
    (8, "UpgradeSpeed", 102, 1, 100, "半小时加速", "Half-hour speed-up"),
    (9, "DoubleCarryCapacity", 201, 1, 20, "双倍搬运", "Double carry"),
]

# Every gift row sells for real money: the purchase popup pays gift rows through the store only.
GIFTS = [
    # id, kind, pay, lap id, items, nums, price, zh, en
    (7, "MonthlyCard", "Dollar", "month_card", [412, 401], [100, 20], 4.99, "月卡", "Monthly Card"),
    (8, "UltraMonthlyCard", "Dollar", "ultra_month_card", [412, 401, 420], [300, 50, 1], 14.99, "至尊月卡",
     "Premium Card"),
    (9, "DailyOffer", "Dollar", "daily_offer_1", [100, 200], [3, 1], 0.99, "每日特惠一", "Daily Deal I"),
    (10, "DailyOffer", "Dollar", "daily_offer_2", [105, 106], [1, 1], 1.49, "每日特惠二", "Daily Deal II"),
    (11, "DailyOffer", "Dollar", "daily_offer_3", [412], [60], 0.49, "每日钻石", "Daily Diamonds"),
    (12, "WeeklyOffer", "Dollar", "weekly_offer_1", [412, 420], [200, 2], 1.99, "每周特惠一", "Weekly Deal I"),
    (13, "WeeklyOffer", "Dollar", "weekly_offer_2", [412, 421], [400, 2], 3.99, "每周特惠二", "Weekly Deal II"),
    (14, "WeeklyOffer", "Dollar", "weekly_offer_3", [102, 107], [2, 2], 2.99, "每周特惠三", "Weekly Deal III"),
    (15, "NewbieOffer", "Dollar", "kuaisuchengzhang", [412, 102], [300, 3], 0.99, "快速成长", "Quick Growth"),
    (16, "NewbieOffer", "Dollar", "duancengfayu", [412, 421], [500, 3], 2.99, "断层发育", "Leap Ahead"),
    (17, "NewbieOffer", "Dollar", "newbie_offer_3", [420, 401], [5, 100], 1.99, "新手蛋包", "Starter Eggs"),
    (18, "NewbieOffer", "Dollar", "newbie_offer_4", [2010, 2011], [2, 2], 1.99, "新手资源包", "Starter Goods"),
    (19, "LimitedTimeOffer", "Dollar", "limited_offer_1", [412], [600], 4.99, "限时钻石", "Limited Diamonds"),
    (20, "LimitedTimeOffer", "Dollar", "limited_offer_2", [421, 422], [3, 1], 9.99, "限时蛋包", "Limited Eggs"),
    (21, "LimitedTimeOffer", "Dollar", "limited_offer_3", [2012, 2013], [3, 3], 2.99, "限时晶石", "Limited Crystals"),
    (22, "LimitedTimeOffer", "Dollar", "limited_offer_4", [2014, 2015, 2016], [2, 2, 2], 3.99, "限时矿石",
     "Limited Ores"),
    (23, "LimitedTimeOffer", "Dollar", "limited_offer_5", [101, 201], [5, 3], 1.99, "限时加速", "Limited Boosts"),
    (24, "LimitedTimeOffer", "Dollar", "limited_offer_6", [300, 301], [2, 1], 1.49, "限时运蛋", "Limited Carriers"),
    (25, "FirstPurchasePack", "Dollar", "net_gift_1", [412, 420], [200, 10], 0.99, "首充礼包", "First Pack"),
    (26, "EggsDiscountPack", "Dollar", "net_gift_2", [420, 421, 422], [100, 100, 100], 9.99, "英雄蛋礼包",
     "Hero Egg Pack"),
    (27, "StrongestPartners", "Dollar", "net_gift_3", [412], [1000], 19.99, "最强伙伴", "Strongest Partners"),
    (28, "BoostPack", "Dollar", "boost_pack_1", [202, 203], [3, 3], 1.99, "丰收礼包", "Harvest Pack"),
    (29, "BoostPack", "Dollar", "boost_pack_2", [2031, 2032], [2, 2], 2.99, "矿脉礼包", "Vein Pack"),
    (30, "Diamond", "Dollar", "diamond_1", [412], [100], 0.99, "一袋钻石", "Pouch of Diamonds"),
    (31, "Diamond", "Dollar", "diamond_2", [412], [550], 4.99, "一盒钻石", "Box of Diamonds"),
    (32, "Diamond", "Dollar", "diamond_3", [412], [1200], 9.99, "一箱钻石", "Chest of Diamonds"),
    (33, "Diamond", "Dollar", "diamond_4", [412], [2500], 19.99, "一堆钻石", "Heap of Diamonds"),
    (36, "BoostPack", "Dollar", "boost_pack_3", [204, 205], [3, 3], 2.99, "战旗礼包", "Banner Pack"),
]


def build(book):
    store = book.table("Store")
    for id, kind, item, num, price, zh, en in STORE:
        # The egg popup shows an egg's description as it stands; the other cells put in the count.
        text = T("%s：孵出一个英雄" % zh, "%s: hatches one hero" % en) if kind == "Egg" else \
            T("%s x{0}" % zh, "%s x{0}" % en)
        store.add(id, en, ProductsType=kind, PayType="Diamond", ItemID=item, LapId="store_%d" % id, Num=num,
                  Price=float(price), Description=text)

    gift = book.table("Gift")
    for id, kind, pay, lap, items, nums, price, zh, en in GIFTS:
        if kind == "BoostPack":
            pop = T(zh, en)  # a boost pack's popup key is its name, which its cell shows
        elif kind == "NewbieOffer":
            pop = "Gift/newbie_pop_%d" % id
        else:
            pop = "Gift/pop_%d" % id
        gift.add(id, en, ProductsType=kind, PayType=pay, LapId=lap, ItemID="|".join(map(str, items)),
                 Num="|".join(map(str, nums)), Price=float(price), Limit=1, IsDouble=False,
                 Description=T("%s：超值好礼" % zh, "%s: great value" % en), Name=T(zh, en), Icon="Gift/icon_%d" % id,
                 PopUpIcon=pop, Scale01="NULL" if pay != "Dollar" else "%d" % (2 + id % 8),
                 Scale02="NULL" if pay != "Dollar" else str(100 + 50 * (id % 10)), IsBgChange=id % 2 == 0)

    box = book.table("BlindBoxReward")
    award = economy.AWARD_BY_NAME
    prizes = [
        # item id, kind (1 item, 2 award, 3 special), amount, box kind, weight
        (412, 1, "50", 2, 1.0),
        (412, 1, "10", 1, 10.0), (100, 1, "2", 1, 10.0), (2010, 1, "2", 1, 8.0), (105, 1, "1", 1, 8.0),
        (award["Diamond"], 2, "20", 1, 6.0), (1, 3, "1", 3, 2.0), (2, 3, "1", 3, 4.0), (3, 3, "1", 3, 6.0),
        (200, 1, "1", 1, 8.0), (201, 1, "1", 1, 8.0), (101, 1, "1", 1, 6.0), (2011, 1, "2", 1, 8.0),
        (420, 1, "1", 1, 3.0), (106, 1, "1", 1, 8.0), (412, 1, "20", 1, 6.0), (3, 3, "1", 3, 6.0),
        (award["FoodNum"], 2, "1_1", 1, 8.0), (2012, 1, "1", 1, 5.0), (300, 1, "1", 1, 6.0), (421, 1, "1", 1, 1.0),
        (2, 3, "1", 3, 4.0), (102, 1, "1", 1, 3.0), (412, 1, "30", 1, 4.0), (2013, 1, "1", 1, 5.0),
    ]
    for id, (item, kind, amount, rtype, ratio) in enumerate(prizes, start=1):
        box.add(id, "box %d" % id, ItemId=item, ItemType=kind, ItemNum=amount, RewardType=rtype, RewardRatio=ratio)
    special = book.table("BlindBoxSpecialReward")
    special.add(1, "ordinary layers", SpeicalReward="412#100|420#3|2010#5")
    special.add(2, "every fifth layer", SpeicalReward="412#300|421#2|422#1")

    sign = book.table("SignInAward")
    cycle = [(412, 20), (100, 2), (105, 1), (200, 1), (412, 30), (101, 2), (420, 1)]
    for day in range(1, 29):
        item, num = cycle[(day - 1) % 7]
        if day % 7 == 0:
            num = num * (day // 7)
        sign.add(day, "day %d" % day, AwardItemID=item, AwardNum=num)

"""The tutorial groups, their triggers and the game tips.

Every feature but the ants starts locked; the tutorial's unlock steps open all of them, so
the unlock plan lives here.

The intended first hour of a player who follows the finger (game time from the first
start; tests/meta/GuideFirstHourTests.cpp plays it, tests/app/first_hour.presses presses it):
  0:00  100   the welcome; the camera's pose; the webs cleared from the hall, which opens
              the hall, the queen's room and the hatchery and brings the first worker;
              the food form and its first plant; two worker eggs bought from the queen
  0:30        the eggs laid and hatched (ten seconds each), tapped: a second worker; the
              auto-assignment sends the workers to the plant: income above +0/s
  2:40  101   five pieces on the hall's pile: banked
  2:50  102   the plant store dug (its marker, the dig form); the first task tracked (dig
              out the plant store: claimed in 2200)
  5:15  1000  the store dug out: the war opens
  5:20  1100  the first hero from the hero egg (the scripted first pull), in the line-up
        1200  the war form, the line-up's battle button: stage 1-1
  5:30  1300  stage 1-1 won by the units: the victory form (the guide leaves it open), its
              back button home
  5:40  2200  the tracked task pointed at, the day's sign-in; its end opens the first pack offer
  5:40  103   once the offer is closed: a look at the shop and its free draw (the day's free hero
              egg), the hunt camp and the first home fight (the heroes against the boss of the
              nearest nest, won within the minute; its chest is tapped open); the rest of the
              colony opens (the tutorial is then over: allGuideFinish, every feature open)
  6:50        the colony's own play, as its tasks lead (tests/app/first_hour.presses plays it):
              the pile banked twice more (the second task), three worker eggs laid (the third),
              the first chest of main tasks with its hero egg, the second hero, stage 1-2.
"""

from contentlib.book import T, json_cell
import economy

SYSTEM_TYPES = ["Shop", "SpecialHatch", "Occupy", "ForestMap", "SpecialArrange", "SpecialRaise", "SpecialAnt",
                "QueenLvUp", "UIPlantCollect", "Gift", "HatchLvUp", "Food", "Ant", "Colony", "SignIn", "Ads", "Bag",
                "AntManage", "ExpandMenu", "Task", "Hunt", "AttackBoss", "Adventure", "DigMine", "War",
                "DigWaveActivity", "BossActivity", "BoostGift"]


def unlock(types, animated=False):
    for t in types:
        if t not in SYSTEM_TYPES:
            raise ValueError("no feature %s" % t)
    return ("UnlockSystemAction", {"isAni": animated, "type": "|".join(types), "duration": 1.5 if animated else 0})


def wait(seconds):
    return ("WaitAction", {"duration": seconds})


# Underground rig poses (the nest's cross-section lies at z 4).
NEST_VIEW = ("0|22|-18", "10|0|0")
QUEEN_VIEW = ("6.8|18.4|-18", "0|0|0")
HALL_VIEW = ("-4|18|-18", "0|0|0")


def camera_to(view, duration=1.0):
    return ("CameraMoveActionTo", {"endPos": view[0], "angle": view[1], "duration": duration})


def reward(item, num):
    return ("RewardItemAction", {"ItemId": item, "Num": num})


def popup(step, title, message, confirm=("知道了", "Got it")):
    return ("PopupTipAction", {"title": title, "message": message, "confirmText": confirm, "mode": 1, "_step": step})


MAIN = "UI Group - Default/UIMain(Clone)/"
FOOD_BUTTON = MAIN + "BottomPanel/LeftGrid/FoodButton/Button"
QUEEN_WORK_BUTTON = "UI Group - Popup/UIQueenLayEggs(Clone)/BG/workButton"
PLANT1_BUTTON = "UI Group - Middle/UIPlantCollection(Clone)/BG/Plant/Mask/Grid/Plant1/LvUpBtn"
HALL_PILE = "Entity Group - Prop/HallFood(Clone)"
QUEEN_EGG = "Entity Group - Ant/Egg(Clone)"
HALL_CLEAN = "RoomCanva/RoomHall/OtherButton"
STORE_DIG = "RoomCanva/PlantWarehouse/OtherButton"
DIG_BUTTON = "UI Group - Popup/UIDigTips(Clone)/BG/DigButton"
HATCH_BUTTON = MAIN + "BottomPanel/LeftGrid/Hatch/Button"
HERO_HATCH_ONCE = "UI Group - Middle/UISpecialAntHatch(Clone)/BG/Button01"
WAR_BUTTON = MAIN + "BottomPanel/RightGrid/War/Button"
WAR_START = "UI Group - Middle/UIWar(Clone)/LevelWar/StartButton"
LINEUP_BATTLE = "UI Group - Popup/UISpecialAntArrange(Clone)/BG/BattleButton"
VICTORY_BACK = "UI Group - Popup/UIOccupyVictory(Clone)/BG/Button01"
TASK_TIP = "UI Group - Default/UIMainLow(Clone)/TaskMgr/taskTips"
SIGN_IN_GET = "UI Group - Popup/UISignIn(Clone)/BG/BtnGet"
SHOP_BUTTON = MAIN + "BottomPanel/LeftGrid/Shop/Button"
SHOP = "UI Group - Middle/UIStore(Clone)/BG/"
SHOP_EXCHANGE = SHOP + "Btns/Scroll View/Viewport/Content/btnExchange"
SHOP_FREE_EGG = SHOP + "Panels/PanelExchange/Scroll View/Viewport/Content/EggBar/Layout/eggBasci/btnBuy"
EGG_GET = "UI Group - Popup/UIEggPopup(Clone)/BG/btnLayout/btnGet"
HUNT_ATTACK = "UI Group - Middle/UISoldierHunt(Clone)/BG/Mask/Grid/Insect(Clone)/Button"

# A circle around a screen control and an arrow on it, waiting for clicks.
def circle_click(path, clicks=1, **extra):
    cells = dict(MaskType="1|10", HighlightRootTag="RootUI", HighlightPath=path, HighlightOffset="0|0|10",
                 ClickRootTag="RootUI", ClickPath=path, ArrowParam="0|%d" % clicks, ArrowOffset="0|90")
    cells.update(extra)
    return cells


# A rectangle around a screen control; its clicks count across restarts.
def saved_rect_click(path, clicks):
    return dict(MaskType="1|11", HighlightRootTag="RootUI", HighlightPath=path, ClickRootTag="RootUI",
                ClickPath=path, ArrowParam="0|%d" % clicks, ArrowOffset="0|90", NeedSaveClickCount="1")


# Groups in table order: (group, [(step id, actions, dialog (zh, en) or None, extra cells)]).
GROUPS = [
    ("100", [
        (10001, [unlock(["Shop", "Food", "Colony", "UIPlantCollect"]), reward(410, 500), reward(412, 50)],
         ("欢迎来到你的蚁巢！|先看看这里的房间吧。", "Welcome to your colony!|Let us look at the rooms first."),
         dict(SavePoint="10001")),
        (10002, [camera_to(NEST_VIEW)],
         ("植物是蚂蚁的食物。|工蚁会把植物搬到大厅。", "Plants feed the colony.|Workers carry them to the hall."), {}),
        # The hall, the queen's room and the hatchery lie under webs until the first tap.
        (10003, [], ("先清理大厅里的蛛网。", "First clear the webs from the hall."),
         dict(circle_click(HALL_CLEAN, HighlightRootTag="RootWorldUI", ClickRootTag="RootWorldUI",
                           HighlightRangeReplace="200|200|0", HighlightOffset="0|0|0"), InputParam="1|1")),
        (10004, [wait(4.0)], None, dict(InputParam="0|1")),
        (10005, [], ("这里是食物。点一下看看。", "This is your food. Tap it."), circle_click(FOOD_BUTTON)),
        (10006, [("WaitOpenUIAction", {"UIFormId": "UIPlantCollection"})], None, {}),
        (10007, [], ("选一株植物给工蚁采集。", "Pick the first plant for the workers."),
         circle_click(PLANT1_BUTTON)),
        # The food form leaves the camera at the plant: back to the nest's cross-section.
        (10008, [("CloseUIAction", {"UIFormId": "UIPlantCollection"}), camera_to(NEST_VIEW)], None, {}),
        # No worker yet: the queen lays the first ones.
        (10009, [unlock(["QueenLvUp"]), ("OpenUIAction", {"UIFormId": "UIQueenLayEggs"})],
         ("蚁后可以产卵。|买两个工蚁蛋吧。", "The queen lays eggs.|Buy two worker eggs."), dict(SavePoint="10009")),
        (10010, [("WaitOpenUIAction", {"UIFormId": "UIQueenLayEggs"})], None, {}),
        (10011, [], None, saved_rect_click(QUEEN_WORK_BUTTON, 2)),
        (10012, [("CloseUIAction", {"UIFormId": "UIQueenLayEggs"})], None, {}),
        # The queen lays them and they hatch (ten seconds each) before the tap step starts.
        (10013, [unlock(["HatchLvUp"]), camera_to(QUEEN_VIEW),
                 ("WaitEntityLoadAction", {"rootTag": "RootEntity", "path": QUEEN_EGG}), wait(16.0)], ("蛋孵好后点一下，工蚁就出来了。", "Tap the eggs once they are ready: workers come out."),
         dict(SavePoint="10013")),
        (10014, [("HatchEggClickAction", {})], None,
         dict(InputParam="1|1", MaskType="1|10", HighlightRootTag="RootEntity", HighlightPath=QUEEN_EGG,
              HighlightRangeReplace="200|160|1", HighlightOffset="0|0|0")),
        # Every worker goes out to the plant, so the pile fills while the player watches.
        (10015, [("SetPlantAntPosAction", {"pos": "3|27|-4", "angle": "0|0|0", "nodeID": 99})],
         ("工蚁会把植物搬到大厅。", "The workers carry the plant to the hall."),
         dict(InputParam="1|0", NextGroundId="101")),
    ]),
    # The pile has its first pieces: bank them.
    ("101", [
        (10101, [camera_to(HALL_VIEW)], ("食物堆在大厅里了。|点一下收进仓库。", "Food piles up in the hall.|Tap it to bank it."),
         dict(SavePoint="10101")),
        (10102, [("HallFoodClickAction", {})], None,
         dict(InputParam="1|1", MaskType="1|10", HighlightRootTag="RootEntity", HighlightPath=HALL_PILE,
              HighlightRangeReplace="260|160|1", HighlightOffset="0|0|0")),
        # Step 10107 marks the camera as placed by the tutorial: later starts take the
        # player's own pose.
        (10107, [wait(0.5)], ("食物用来买蛋、挖房间。", "Food buys eggs and digs rooms."),
         dict(InputParam="0|1", NextGroundId="102", TriggerNextGroudId="102")),
    ]),
    # The first room: the plant store beside the hall.
    ("102", [
        (10201, [unlock(["Task", "Bag", "AntManage", "ExpandMenu"]), camera_to(HALL_VIEW)],
         ("挖开新的房间来扩大蚁巢。", "Dig out new rooms to grow the colony."), dict(SavePoint="10201")),
        (10202, [], None,
         dict(circle_click(STORE_DIG, HighlightRootTag="RootWorldUI", ClickRootTag="RootWorldUI",
                           HighlightRangeReplace="200|200|0", HighlightOffset="0|0|0"), InputParam="1|1")),
        (10203, [("WaitOpenUIAction", {"UIFormId": "UIDigTips"})], None, dict(InputParam="0|1")),
        (10204, [], ("工蚁会把它挖出来。", "The workers dig it out."), circle_click(DIG_BUTTON)),
        (10205, [("SetMainTaskAction", {"taskId": 1}), ("ActiveTaskButtonAction", {"isActive": True})],
         ("完成任务可以得到钻石。", "Tasks pay diamonds."), {}),
        (10206, [unlock(["SignIn", "Ads"]), reward(100, 3)],
         ("加速道具可以缩短升级时间。", "Speed-ups cut the upgrade time."), dict(NextGroundId="1000")),
    ]),
    ("1000", [
        (11001, [wait(0.5)], ("附近的虫子占领了领地。|派出英雄夺回它们！", "Insects hold the land nearby.|Send heroes to win it back!"),
         dict(SavePoint="11001")),
        (11002, [unlock(["War"], True), unlock(["Occupy"])], None, dict(NextGroundId="1100", TriggerNextGroudId="1100")),
    ]),
    # The first hero: the scripted first pull, put in the line-up.
    ("1100", [
        (11101, [unlock(["SpecialHatch", "SpecialAnt", "SpecialArrange"]), reward(420, 1)],
         ("英雄蚂蚁能带领战斗。|孵化你的第一个英雄。", "Hero ants lead your fights.|Hatch your first one."),
         dict(SavePoint="11101")),
        (11102, [], None, circle_click(HATCH_BUTTON)),
        (11103, [("WaitOpenUIAction", {"UIFormId": "UISpecialAntHatch"})], None, {}),
        (11104, [], ("用英雄蛋孵化一次。", "Hatch once with the hero egg."), circle_click(HERO_HATCH_ONCE)),
        (11105, [wait(3.0)], None, {}),
        (11106, [("CloseUIAction", {"UIFormId": "UISpecialAntHatch"}),
                 ("AutoCheckArrangeAction", {"HeroIds": "10101"})],
         ("它已经上阵了。", "It is in the line-up now."), dict(NextGroundId="1200", TriggerNextGroudId="1200")),
    ]),
    # The first war stage, fought by the line-up's own moves.
    ("1200", [
        (12101, [], ("去战争里夺回领地！", "Off to war to win the land back!"), dict(circle_click(WAR_BUTTON),
                                                                              SavePoint="12101")),
        (12102, [("WaitOpenUIAction", {"UIFormId": "UIWar"})], None, {}),
        (12103, [], None, circle_click(WAR_START)),
        (12104, [("WaitOpenUIAction", {"UIFormId": "UISpecialAntArrange"})], None, {}),
        # 2200 waits from here: the victory form closes before group 1300 has ended.
        (12105, [], ("出发！", "Into battle!"), dict(circle_click(LINEUP_BATTLE), NextGroundId="1300|2200")),
    ]),
    # The victory form of the first stage: its rewards, then home (the war sends no fight
    # finish of its own, so the form's opening starts this group).
    ("1300", [
        (13001, [wait(1.0)], ("胜利！奖励已经到手。", "Victory! The rewards are yours."), dict(SavePoint="13001")),
        (13002, [], ("回到蚁巢。", "Back to the colony."),
         circle_click(VICTORY_BACK)),
    ]),
    # Home from the first war: the first task claimed and the day's sign-in. Its end opens
    # the first pack offer (the code's rule for this group).
    ("2200", [
        # The battle scene unloads and the main screen comes back first.
        (12201, [wait(4.0)], None, dict(SavePoint="12201")),
        (12202, [wait(0.5)], ("任务完成了！|点一下领取奖励。", "A task is done!|Tap it for the reward."), {}),
        (12203, [], None, circle_click(TASK_TIP)),
        (12204, [("OpenUIAction", {"UIFormId": "UISignIn"})], ("每天来签到领奖励。", "Sign in every day for a gift."), {}),
        (12205, [("WaitOpenUIAction", {"UIFormId": "UISignIn"})], None, {}),
        (12206, [], None, circle_click(SIGN_IN_GET)),
        (12207, [("CloseUIAction", {"UIFormId": "UISignIn"})], None, dict(NextGroundId="103")),
    ]),
    # Once the pack offer is closed: a look at the shop, then the rest of the colony opens.
    ("103", [
        (10301, [wait(0.5)], ("商店里有礼包和每日免费的好东西。", "The shop has packs and a free daily gift."),
         dict(circle_click(SHOP_BUTTON), SavePoint="10301")),
        (10302, [("WaitOpenUIAction", {"UIFormId": "UIShop"})], None, {}),
        # The free draw: the exchange's basic hero egg costs nothing once a day.
        (10303, [wait(0.5)], ("每天可以免费抽一个英雄蛋。", "A hero egg is free every day."),
         circle_click(SHOP_EXCHANGE)),
        (10306, [wait(0.5)], None, circle_click(SHOP_FREE_EGG)),
        (10307, [("WaitOpenUIAction", {"UIFormId": "UIEggPopup"})], None, {}),
        (10308, [], ("免费领取！", "Take it for free!"), circle_click(EGG_GET)),
        (10309, [wait(1.0), ("CloseUIAction", {"UIFormId": "UIEggPopup"})],
         ("蛋已经放进孵化室了。", "The egg waits in the hatchery."), {}),
        (10304, [("CloseUIAction", {"UIFormId": "UIShop"}), unlock(["ForestMap", "Hunt", "AttackBoss"])],
         ("你的领地在扩大！|更多玩法已经开放。", "Your land grows!|New places are open."), {}),
        # The first home fight: the heroes against the boss of the nearest insect nest.
        (10310, [("OpenUIAction", {"UIFormId": "UISoldierHunt"})],
         ("附近的虫巢里有虫王。|派英雄去打败它！", "An insect boss holds the nest nearby.|Send your heroes to beat it!"),
         dict(SavePoint="10310")),
        (10311, [("WaitOpenUIAction", {"UIFormId": "UISoldierHunt"})], None, {}),
        (10312, [], None, circle_click(HUNT_ATTACK)),
        (10305, [unlock(["Adventure", "DigMine", "BossActivity"])], None, dict(NextGroundId="-1")),
    ]),
]

TRIGGERS = [
    # group, kind, parameter, wait[, scene]
    ("100", "openUI", "UIMain", ""),
    # Five pieces carried to the pile.
    ("101", "hallFoodChange", "5|Level01_World1", {"type": "mainScene", "skip": "1"}),
    ("102", "hatchFinish", "WorkAnt", ""),
    ("1000", "DigRoom", "0|PlantStore", ""),
    ("1300", "openUI", "UIOccupyVictory", "", "Occupy"),
    # Home from the war: the victory form's back button leaves the battle scene as the form
    # closes, so the guide is home when it hears of the closing.
    ("2200", "closeUI", "UIOccupyVictory", ""),
    # Closing the pack offer that group 2200's end opens.
    ("103", "closeUI", "UIBuyNetGift", {"type": "mainScene", "skip": "1"}),
]

TIPS = [
    # id, kind, room, zh name, en name, zh msg, en msg
    (1, "Upgrade", "Hatch", "孵化室可以升级", "Hatchery upgrade", "升级孵化室，孵化更快。", "Upgrade the hatchery to hatch faster."),
    (2, "Upgrade", "Medical", "医疗室可以升级", "Ward upgrade", "升级医疗室，治疗更多伤员。", "Upgrade the ward to heal more."),
    (3, "Upgrade", "TrainCamp", "训练营可以升级", "Camp upgrade", "升级训练营，训练更多士兵。", "Upgrade the camp to train more."),
    (4, "Upgrade", "SoldierAnt", "兵营可以升级", "Barracks upgrade", "升级兵营，容纳更多士兵。", "Upgrade the barracks to house more."),
    (5, "Upgrade", "WorkAnt", "工蚁房可以升级", "Worker room upgrade", "升级工蚁房，搬得更多。", "Upgrade the worker room to carry more."),
    (6, "Upgrade", "PlantCollect", "植物可以升级", "Plant upgrade", "升级植物，产出更多食物。", "Upgrade plants for more food."),
    (7, "FoodFull", "None", "植物仓库满了", "Plant store full", "扩建仓库来存更多植物。", "Expand the store to keep more."),
    (8, "MeatFull", "None", "肉仓库满了", "Meat store full", "扩建仓库来存更多肉。", "Expand the store to keep more."),
    (9, "LayEgg", "None", "蚁后在等你", "The queen waits", "买一个蛋，让蚁巢壮大。", "Buy an egg to grow the colony."),
    (10, "TrainAnt", "None", "训练士兵", "Train soldiers", "士兵保护蚁巢。", "Soldiers guard the colony."),
    (11, "KillMonster", "None", "消灭虫子", "Clear the insects", "击败虫子获得肉。", "Defeat insects for meat."),
    (12, "DigBuild", "None", "挖掘新房间", "Dig a new room", "新房间带来新能力。", "New rooms bring new powers."),
    (13, "SoldierAntCollect", "None", "士兵归来", "Soldiers return", "士兵带回了战利品。", "Soldiers bring back spoils."),
]


def mask():
    """The mask the guide form darkens the screen with: a full-screen raw image drawn by the
    hole shader, a button that takes the presses the hole does not let through, and the
    hole's click filter."""
    return {"name": "GuideSystem", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
        {"type": "RawImage", "color": [1, 1, 1, 1]},
        {"type": "Button"},
        {"type": "Moru.EventPenetrate"}]}


def build(book):
    cfg = book.table("GuideConfig")
    for group, steps in GROUPS:
        for sid, actions, dialog, extra in steps:
            classes, params = [], []
            for cls, p in actions:
                p = dict(p)
                if cls == "PopupTipAction":
                    p.pop("_step")
                    for key, block in (("title", "PopupTitle"), ("message", "PopupMessage"),
                                       ("confirmText", "PopupConfirm")):
                        zh, en = p[key]
                        p[key] = book.table_text("GuideConfig", block, sid, T(zh, en))
                classes.append(cls)
                params.append(json_cell(p))
            cells = dict(GuideGroupId=group, ActionClass="#".join(classes), ActionParam="#".join(params),
                         MaskType="0", InputParam="0|1")
            if dialog:
                # Parts 2 and 3 the dialog reads: the speaker (the queen) and the speech key.
                cells["DialogTxtParam"] = "0|0|0|" + book.table_text("GuideConfig", "DialogTxtParam", sid, T(*dialog))
                cells["DialogPosParam"] = "0|-1100"
            cells.update(extra)
            cfg.add(sid, "group %s step %d" % (group, sid), **cells)

    trig = book.table("GuideTrigger")
    for k, (group, kind, param, waitp, *scene) in enumerate(TRIGGERS, start=1):
        trig.add(k, "start of group %s" % group, GuideGrundID=group, GuideScene=scene[0] if scene else "MainScene",
                 GuideTriggerType=kind,
                 TriggerTypeParam=param, TriggerWaitParam=json_cell(waitp) if waitp else "")

    tips = book.table("GameTips")
    for id, kind, room, zh, en, mzh, men in TIPS:
        award = economy.AWARD_BY_NAME["FoodNum"] if id % 2 else economy.AWARD_BY_NAME["MeatNum"]
        tips.add(id, en, Name=T(zh, en), Msg=T(mzh, men), GameTipsType=kind, RoomType=room, AwardId=award,
                 AwardNum="1", Icon="Tips/icon_%d" % id)

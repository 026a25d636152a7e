"""Scenes, music, sounds and forms."""

import colony
from contentlib.book import T, json_cell

# Every form id with its name; the form table has one row per value (457 serves two names).
UI_FORM_IDS = [
    (0, "Undefined"), (1, "DialogForm"), (100, "UIMain"), (101, "UIMainLow"), (120, "TestForm"),
    (130, "UIMeatWarehouse"), (131, "UIPlantWarehouse"), (132, "UIRoomHall"), (133, "UIRoomHatch"),
    (134, "UIRoomMedical"), (135, "UIRoomQueen"), (136, "UIRoomSoldierAnt"), (137, "UIRoomWorkAnt"),
    (138, "UIRoomTrainCamp"), (139, "UIVariationCenter"), (140, "UIPlantCollection"),
    (145, "UIAntManagementCenter"), (200, "UIDigTips"), (201, "UILevelUPTips"), (202, "UIRoomTips"),
    (203, "UICommonTips"), (204, "UISpeedUp"), (205, "UISuperReward"), (206, "UILittleTips"),
    (207, "UIGameTips"), (210, "UIQueenLayEggs"), (211, "UITrainStrengthen"), (212, "UIMedicalCare"),
    (213, "UIOffline"), (250, "UITask"), (251, "UIMonsterInfo"), (252, "UIBag"), (254, "UIProgressBar"),
    (300, "UIDefense"), (301, "UINumerical"), (302, "UIDomestic"), (303, "UIEvolution"), (304, "UIShopTips"),
    (305, "UITreasure"), (306, "UISkillPanel"), (307, "UIDoubleAward"), (308, "UIBannerTips"),
    (309, "UICollectTips"), (310, "UIDefenseFailureTips"), (311, "UIWar"), (400, "UIScreenMaskPanel"),
    (401, "UIGuideView"), (402, "UIFinger"), (403, "UIForestMap"), (404, "UIForestAntMap"),
    (405, "UISpecialAnt"), (406, "UIForestVictory"), (407, "UIForestDefeat"), (408, "UISpecialAntArrange"),
    (409, "UIOccupy"), (410, "UIOccupySelectAnt"), (411, "UIOccupyCardSelect"), (412, "UIOccupyDefeat"),
    (413, "UIOccupyFight"), (414, "UIOccupyVictory"), (415, "UISpecialAntFeed"), (416, "UISpecialAntDevelop"),
    (417, "UISpecialAntRaise"), (418, "UISpecialAntHatch"), (419, "UISpecialAntArrangeTips"),
    (420, "UITreasureTips"), (421, "UICEChange"), (422, "UIRoomSpecialHatch"), (423, "UIAntSoul"),
    (424, "UIAntSoulDecom"), (425, "UIPause"), (426, "UIBuyTips"), (427, "UIReward"), (428, "UITips"),
    (429, "UIIllustrated"), (430, "UIBuyNetGift"), (431, "UIUseTips"), (432, "UISoldierHunt"),
    (433, "UIInvadeDrive"), (434, "UIGuardView"), (435, "UISkillTip"), (436, "UISpecialAntUp"),
    (437, "UISignIn"), (438, "UISpecialAntStarUp"), (439, "UIRoomMine01"), (440, "UIRoomMine02"),
    (441, "UIRoomMine03"), (442, "UIRoomMine04"), (443, "UIRoomMine05"), (444, "UISkillUp"),
    (445, "UIRebornTipView"), (446, "UIDoubleAdsView"), (447, "UIShop"), (448, "UIEggPopup"),
    (449, "UIStorePopup"), (450, "UINewPackPopup"), (455, "UISpecialAntHatchTip"), (456, "UIBlindBox"),
    (457, "UIColony"), (458, "UIMainBoostPopup"), (459, "UIPGYAward"), (460, "UIShopClassic"), (500, "UIPurchaseBlack"),
    (501, "UIAdventureFight"), (502, "UIAdventureReward"), (503, "UIAdventureRecord"),
    (504, "UIDrawCardsPanel"), (505, "UIPersonBossReport"), (506, "UIBossSkillPanel"), (800, "UITestPanel"),
]

# Forms whose asset is not named after the form id.
ASSET_OVERRIDES = {405: "UISpecialAntNew", 447: "UIStore", 457: "UIColony"}

GROUP_OF = {}
for _ids, _group in (
    ([100, 101], "Default"),
    ([130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 145, 439, 440, 441, 442, 443, 311, 418, 405, 447,
      457, 250, 252, 301, 409, 429, 432, 434, 456], "Middle"),
    ([426, 431, 449], "PopupHigh"),
    ([306, 413, 501, 506, 425], "Battle"),
    # The invasion's banner and drive-off button stand over the map and leave the camera free.
    ([308, 433], "Battle"),
    ([401, 402, 400], "Guide"),
    ([206, 203, 428, 254, 500], "Tips"),
):
    for _i in _ids:
        GROUP_OF[_i] = _group

# The form groups from bottom to top; the launcher's form service declares them in this order.
UI_GROUPS = ["Default", "Middle", "Popup", "PopupHigh", "Battle", "Guide", "Tips"]

# Room forms turn the colony camera to their room.
ROOM_FORMS = {
    130: "MeatStore", 131: "PlantStore", 132: "Hall", 133: "Hatch", 134: "Medical", 135: "Queen",
    136: "SoldierAnt", 137: "WorkAnt", 138: "TrainCamp", 139: "VariationCenter", 145: "Hall",
    422: "SpecialHatch", 439: "Mine1_Fire", 440: "Mine2_Ice", 441: "Mine3_Poison", 442: "Mine4_Electric",
    443: "Mine5_Physical",
}
GUARD_POSTS = [(-6, 27, 8), (0, 27, 10), (6, 27, 8)]
# The plant area on the land, and how far short of it the food form's view looks.
PLANT_AREA, PLANT_SHEET_LEAD = (-7.11, 27.23, 4.96), 3.0


def _focus(x, y, z, distance=12.0, angle=(0, 0, 0)):
    return json_cell({"pos": "%g|%g|%g" % (x, y, z), "angle": "%g|%g|%g" % angle, "distance": distance})


SOUND_IDS = list(range(10000, 10022)) + list(range(10100, 10123))

SCENES = [
    # id, asset, music, kind, group, world name
    (1, "Level01_World1", 1, "World01", 1, T("第{0}世界", "World {0}")),
    (2, "Level01_World2", 1, "World02", 1, T("第{0}世界·远方", "World {0}: Far Lands")),
    (9, "Level06-Forest01", 2, "ForestAnt", 2, None),
    (10, "Level06-Forest02", 2, "ForestAnt02", 2, None),
    (11, "Level03-Occupy", 2, "Occupy", 3, None),
    (12, "Level03-Occupy02", 2, "Occupy02", 3, None),
    (50, "Level05-Boss", 2, "Boss", 4, None),
    (160, "Level04-Adventure", 2, "AdventureFight", 5, None),
    (161, "Level07-PersonBoss", 2, "PersonBoss", 4, None),
]


def build(book):
    music = book.table("Music")
    music.add(1, "colony theme", AssetName="ColonyTheme")
    music.add(2, "battle theme", AssetName="BattleTheme")

    scene = book.table("Scene")
    for id, asset, bgm, kind, group, world in SCENES:
        scene.add(id, asset, AssetName=asset, BackgroundMusicId=bgm, SceneEType=kind, SceneGroup=group,
                  WorldName=world)

    # Every sound id sits in both sound tables: the readers split the ids between them.
    sound = book.table("Sound")
    ui_sound = book.table("UISound")
    for sid in SOUND_IDS:
        sound.add(sid, "sfx %d" % sid, AssetName="Sfx%d" % sid, Priority=0, Loop=False, Volume=1.0,
                  SpatialBlend=0.0, MaxDistance=100.0, IsMp3=False)
        ui_sound.add(sid, "ui sfx %d" % sid, AssetName="Ui%d" % sid, Priority=0, Volume=1.0)

    form = book.table("UIForm")
    for fid, name in UI_FORM_IDS:
        group = GROUP_OF.get(fid, "Popup")
        move_type = 0
        info = ""
        if fid in ROOM_FORMS:
            move_type = "dragMouseXY"
            info = _focus(*colony.NODES[colony.ROOMS[ROOM_FORMS[fid]][0]][1])
        elif fid == 140:
            # The food sheet covers the screen's lower half: the land view looks just short
            # of the plant area, which then shows above the sheet.
            # A land focus, so that the form's close hands the view back with its zoom.
            import scenes  # noqa: E402 (scenes builds on this module)
            move_type = "dragMouseXZ"
            info = _focus(*scenes.land_rig_for(PLANT_AREA[:2] + (PLANT_AREA[2] - PLANT_SHEET_LEAD,)), 30.0)
        elif fid == 434:
            move_type = "dragMouseXY"
            info = "$".join(_focus(*p, 10.0, (30, 180, 0)) for p in GUARD_POSTS)
        # Several skill level-up pop-ups (444) stack when one feeding passes several levels.
        form.add(fid, name, AssetName=ASSET_OVERRIDES.get(fid, name), UIGroupName=group,
                 AllowMultiInstance=fid in (206, 254, 444), PauseCoveredUIForm=False,
                 PauseCamera=group in ("Middle", "Popup"), FocusCameraMoveType=move_type, FocusCameraInfo=info,
                 MainUIAniType="OutAll" if group == "Middle" else "None")

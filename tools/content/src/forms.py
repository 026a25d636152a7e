"""Form templates written from the widget paths the form classes declare.

Each form class lists its widgets once in C++, in a table of `W(kX, "path", Kind)` rows
that the class names in `MORU_FORM_WIDGETS(TABLE, ...)`; the content test loads every
template and checks that list. This module reads the same tables and writes a skeleton per form: nested objects, each
with a rect and the component of its kind. Every object gets a cell of its own on a
screen grid, so no two widgets cover each other and each can be tapped at its centre.
"""

import os
import re

import colony
import mainscreen

# Form classes and the files that declare them: the asset each class is the logic of.
SOURCES = [
    "src/shell/forms/TipForms.h",
    "src/colony/ui/MainForms.h",
    "src/colony/ui/UIMeatWarehouse.h",
    "src/colony/ui/UIRoomForms.h",
    "src/colony/ui/UIRoomAntForms.h",
    "src/colony/ui/UIRoomMineBase.h",
    "src/colony/ui/UIPlantCollection.h",
    "src/colony/ui/UIRoomTips.h",
    "src/colony/ui/UISpeedUp.h",
    "src/colony/ui/UIOffline.h",
    "src/colony/ui/UIQueenLayEggs.h",
    "src/colony/ui/UIAntSoul.h",
    "src/colony/ui/UIMedicalCare.h",
    "src/colony/ui/UIAntManagementCenter.h",
    "src/colony/ui/UIDigTips.h",
    "src/colony/ui/UISoul.h",
    "src/colony/ui/UIHatchEggButton.h",
    "src/heroes/growth/UISpecial.h",
    "src/heroes/growth/UISpecialSkill.h",
    "src/heroes/growth/UIPropertyPanelUp.h",
    "src/heroes/growth/UISpecialAntUp.h",
    "src/heroes/growth/UISpecialAntNew.h",
    "src/heroes/growth/UISpecialAnt_new.h",
    "src/heroes/growth/UIStarUp_new.h",
    "src/heroes/growth/UIBreakStar.h",
    "src/heroes/growth/UIStarLight.h",
    "src/heroes/growth/UISpecialAntFeed.h",
    "src/heroes/growth/UISpecialAntDevelop.h",
    "src/heroes/hatch/HeroReveal.h",
    "src/heroes/hatch/UISpecialAntHatch.h",
    "src/heroes/hatch/UIFragment.h",
    "src/heroes/lineup/UISpecialAntRaise.h",
    "src/heroes/lineup/UISpecialAntArrangeNew.h",
    "src/heroes/lineup/UISpecialAntFightArrange.h",
    "src/heroes/lineup/UIGarrisonArrange.h",
    "src/heroes/growth/UISpecialAntStarUp.h",
    "src/heroes/insects/UIDomestic.h",
    "src/heroes/insects/UIEvolution.h",
    "src/heroes/insects/UIEvolutionPanel.h",
    "src/combat/ui/UITrainStrengthen.h",
    "src/combat/ui/UISkillPanel.h",
    "src/battles/occupy/UIWar.h",
    "src/meta/tasks/UITask.h",
    "src/meta/tasks/UIRebornTipView.h",
    "src/battles/occupy/UIOccupy.h",
    "src/battles/occupy/UIOccupyTips.h",
    "src/battles/occupy/UIOccupyResult.h",
    "src/battles/occupy/UIOccupySelectAnt.h",
    "src/battles/forest/UIForestMap.h",
    "src/battles/forest/UIForestAntMap.h",
    "src/battles/forest/UIForestResult.h",
    "src/battles/boss/UIBossSkillPanel.h",
    "src/battles/boss/UIBossBattle.h",
    "src/battles/boss/BossAccountPanel.h",
    "src/battles/adventure/ActivityBase.h",
    "src/battles/boss/BossActivity.h",
    "src/meta/rewards/AdvertOfferForms.h",
    "src/meta/passes/SmallPopups.h",
    "src/meta/rewards/RoomBonusForms.h",
    "src/meta/shop/ItemPickers.h",
    "src/meta/guide/UIGuideView.h",
    "src/battles/homemap/UITreasureForms.h",
    "src/battles/adventure/UIAdventureReward.h",
    "src/battles/adventure/UIOccupyCardSelect.h",
    "src/battles/adventure/UIAdventureForms.h",
    "src/meta/rewards/UIReward.h",
    "src/meta/rewards/UITreasureReward.h",
    "src/colony/ui/UIHuntInsect.h",
    "src/battles/homemap/UINestForms.h",
]
# Each form asset written here: the form class, then the classes of its panels whose
# paths (relative to the form) it holds too.
FORMS = {
    "UILittleTips": ["UILittleTip"],
    "UITips": ["UITips"],
    "UIPurchaseBlack": ["UIPurchaseBlack"],
    "UIMain": ["UIMain", "UITopPanel", "UIBottomPanel"],
    "UIMainLow": ["UIMainLow", "UILeftPanel", "UIRightPanel", "UIHatchEggButton"],
    "UIMeatWarehouse": ["UIMeatWarehouse", "UIRoomUpgradeForm"],
    "UIRoomTips": ["UIRoomTips"],
    "UISpeedUp": ["UISpeedUp"],
    "UIOffline": ["UIOffline"],
    "UIQueenLayEggs": ["UIQueenLayEggs"],
    "UIAntSoul": ["UIAntSoul"],
    "UIPlantWarehouse": ["UIPlantWarehouse", "UIRoomUpgradeForm"],
    "UIRoomHall": ["UIRoomHall", "UIRoomUpgradeForm"],
    "UIRoomQueen": ["UIRoomQueen", "UIRoomUpgradeForm"],
    "UIRoomHatch": ["UIRoomHatch", "UIRoomUpgradeForm"],
    "UIRoomMedical": ["UIRoomMedical", "UIRoomUpgradeForm"],
    "UIRoomTrainCamp": ["UIRoomTrainCamp", "UIRoomUpgradeForm"],
    "UIRoomSpecialHatch": ["UIRoomSpecialAntHatch", "UIRoomUpgradeForm"],
    "UIRoomWorkAnt": ["UIRoomWorkAnt", "UIRoomUpgradeForm", "UIRoomGarrison"],
    "UIRoomSoldierAnt": ["UIRoomSoldierAnt", "UIRoomUpgradeForm", "UIRoomGarrison"],
    "UIPlantCollection": ["UIPlantCollection"],
    "UIRoomMine01": ["UIRoomMine01_Fire", "UIRoomUpgradeForm", "UIRoomMineBase"],
    "UIRoomMine02": ["UIRoomMine02_Ice", "UIRoomUpgradeForm", "UIRoomMineBase"],
    "UIRoomMine03": ["UIRoomMine03_Poison", "UIRoomUpgradeForm", "UIRoomMineBase"],
    "UIRoomMine04": ["UIRoomMine04_Electric", "UIRoomUpgradeForm", "UIRoomMineBase"],
    "UIRoomMine05": ["UIRoomMine05_Physical", "UIRoomUpgradeForm", "UIRoomMineBase"],
    "UIAntManagementCenter": ["UIAntManagementCenter"],
    "UIDigTips": ["UIDigTips"],
    "UIMedicalCare": ["UIMedicalCare", "UIMedicalAnt"],
    "UIVariationCenter": ["UIVariationCenter"],
    "UITrainStrengthen": ["UITrainStrengthen", "UIStrengthen"],
    "UISkillPanel": ["UISkillPanel"],
    "UISpecialAntHatch": ["UISpecialAntHatch", "HeroReveal"],
    "UISpecialAntHatchTip": ["UISpecialAntHatchTip", "HeroReveal"],
    "UISpecialAntRaise": ["UISpecialAntRaise"],
    "UISpecialAntArrange": ["UISpecialAntArrangeNew"],
    "UISpecialAntStarUp": ["UISpecialAntStarUp"],
    "UIDomestic": ["UIDomestic"],
    "UIEvolution": ["UIEvolution"],
    # Host templates of two widgets, until the forms that hold them have their own.
    "UISpecialAntFightArrange": ["UISpecialAntFightArrange"],
    "UIGarrisonArrange": ["UIGarrisonArrange"],
    "UISkillTip": ["UISkillTip"],
    "UISkillUp": ["UISkillUp"],
    "UISpecialAntUp": ["UISpecialAntUp"],
    "UISpecialAntNew": ["UISpecialAntNew"],
    # The older roster: no form id names it; it opens by this asset name.
    "UISpecialAnt_new": ["UISpecialAnt_new"],
    "UISpecialAntFeed": ["UISpecialAntFeed"],
    "UISpecialAntDevelop": ["UISpecialAntDevelop"],
    "UIWar": ["UIWar", "UILevelWar", "UILevelTreasure"],
    "UIOccupy": ["UIOccupy", "UIOccupyTips"],
    "UIOccupyVictory": ["UIOccupyVictory"],
    "UIOccupyDefeat": ["UIOccupyDefeat"],
    "UIOccupySelectAnt": ["UIOccupySelectAnt"],
    "UIForestMap": ["UIForestMap"],
    "UIForestAntMap": ["UIForestAntMap"],
    "UIForestVictory": ["UIForestVictory"],
    "UIForestDefeat": ["UIForestDefeat"],
    "UIBossSkillPanel": ["UIBossSkillPanel"],
    "UIPersonBossReport": ["UIPersonBossReport"],
    "UIColony": ["UIBossBattle"],
    "UITask": ["UITask"],
    "UIRebornTipView": ["UIRebornTipView"],
    "UIDoubleAdsView": ["UIDoubleAdsView"],
    "UIPGYAward": ["UIPGYAward"],
    "UICEChange": ["UICEChange"],
    "UISuperReward": ["UISuperReward"],
    "UIDoubleAward": ["UIDoubleAward"],
    "UIUseTips": ["UIUseTips"],
    "UIBuyTips": ["UIBuyTips"],
    "UICollectTips": ["UICollectTips"],
    "UIGuideView": ["UIGuideView"],
    "UIFinger": ["UIFinger"],
    "UITreasureTips": ["UITreasureTips"],
    "UITreasure": ["UITreasure"],
    "UIAdventureReward": ["UIAdventureReward"],
    "UIOccupyCardSelect": ["UIOccupyCardSelect"],
    "UIAdventureFight": ["UIAdventureFight"],
    "UIAdventureRecord": ["UIAdventureRecord"],
    "UIReward": ["UIReward"],
    "UIMonsterInfo": ["UIMonsterTip"],
    "UISoldierHunt": ["UISoldierHunt"],
}

# The reel names of the train camp, in slot order; each reel holds them twice, four slots
# apart, so the wish rule finds a wished name within four steps.
REEL_NAMES = ["life", "CriticalHit", "Shield", "Dodge"]
LINEUP_GROUPS, GROUP_SLOTS, GRID_SKILLS = 5, 2, 3


def _prefixes(paths):
    """Every prefix of every path, in first-seen order: each is an object of its own."""
    out = []
    for path, _ in paths:
        parts = path.split("/")
        for i in range(1, len(parts) + 1):
            p = "/".join(parts[:i])
            if p not in out:
                out.append(p)
    return out


def _below(prefix, paths):
    """A component's own paths (relative to its object) placed below prefix, without cells."""
    kinds = dict(paths)
    return [(prefix + "/" + p, kinds.get(p, "Rect"), {"cell": False}) for p in _prefixes(paths)]


def _train_camp(classes):
    out = []
    for reel in ("attribute01", "attribute02"):
        for k in range(1, 9):
            slot = "Extract/RewardPanel/%s/%s" % (reel, REEL_NAMES[(k - 1) % 4])
            out.append((slot, "Rect", {"cell": False, "pos": [0, 560 - 210 * k], "unique": k}))
            out.append((slot + "/Icon", "Image", {"cell": False, "unique": k}))
    for area in ("StrengthenPanel/BG/mask01/ShortRange", "StrengthenPanel/BG/mask02/LongRange"):
        for g in range(LINEUP_GROUPS):
            group = "%s/Group%d" % (area, g)
            out.append((group, "Rect", {"cell": False}))
            out.append((group + "/Line", "Rect", {"cell": False}))
            out += [(group + "/Line/%d" % i, "Image", {"cell": False}) for i in range(2)]
            out.append((group + "/Skill", "Button", {}))
            out += [(group + "/Skill/Icon", "Image", {"cell": False}), (group + "/Skill/Lock", "Image", {"cell": False})]
            for k in range(GROUP_SLOTS):
                slot = "%s/Slot%d" % (group, k)
                out.append((slot, "Button", {"logic": "UITrainAnt"}))
                out += _below(slot, classes.get("UITrainAnt", []))
    return out


def _skill_panel(classes):
    out = []
    for grid in ("Grid01", "Grid02"):
        for k in range(GRID_SKILLS):
            button = "%s/Skill%d" % (grid, k)
            out.append((button, "HitImage", {"logic": "UISkill"}))
            out += _below(button, classes.get("UISkill", []))
    return out


# Objects a form holds beyond its declared paths: (path, kind, options) in child order.
# Options: "cell" False keeps the object at its parent's point (nothing to tap there),
# "pos" places it at that local offset, "logic" adds a component of the game's, "unique"
# lets a name repeat among siblings.
def _hatch(classes):
    """The hero cards of the single-draw panel and of the ten result cells."""
    card = classes.get("UISpecial", [])
    out = _below("Panel01/Info/Ant", card)
    for i in range(10):
        cell = "Panel02/Grid/Cell%d/Ant" % i
        out += [(cell, "Image", {"cell": False})] + _below(cell, card)
    return out


def _raise(classes):
    """The slot template of the raise showcase with its hero card."""
    return _below("BG/Raise", classes.get("UIRaise", [])) + _below("BG/Raise/Info/Ant", classes.get("UISpecial", []))


def _room_garrison(classes):
    """The hero card of a room form's garrison row template."""
    return _below("BG/Garrison/Place", classes.get("UISpecial", []))


def _ant_soul(classes):
    """The slot template: its three faces share the slot's point (one shows at a time), and
    three stars."""
    out = _below("BG/Soul", classes.get("UISoul", []))
    out += [("BG/Soul/Ant/Star/%d" % i, "Image", {"cell": False}) for i in range(3)]
    return out


# The occupy map's strip: blocks of ten stage nodes; the last block is stages 1 to 10.
OCCUPY_BLOCKS, BLOCK_STAGES = 2, 10


def _occupy_map(classes):
    out = []
    for b in range(OCCUPY_BLOCKS, 0, -1):
        block = "BG/Mask/Grid/Map%02d" % b
        out.append((block, "Rect", {"cell": False, "logic": "UIOccupyMap"}))
        out.append((block + "/Lock", "Rect", {"cell": False}))
        out.append((block + "/Lock/Image", "Rect", {"cell": False}))
        out += [(block + "/Lock/Image/" + n, "Image", {"cell": False}) for n in ("Center_Img", "Right_Img", "Left_Img")]
        out.append((block + "/Unlock", "Rect", {"cell": False}))
        for k in range(1, BLOCK_STAGES + 1):
            node = "%s/Unlock/Level%02d" % (block, k)
            out.append((node, "Rect", {"cell": False, "logic": "UIOccupyLevel"}))
            out += [(node + "/Fighting", "Image", {"cell": False}), (node + "/Image", "Rect", {"cell": False}),
                    (node + "/Image/Fight", "Image", {"cell": False}), (node + "/Image/Icon", "Button", {}),
                    (node + "/Lv", "Rect", {"cell": False}), (node + "/Lv/LvTxt", "Text", {"cell": False}),
                    (node + "/Treasure", "Button", {})]
    return out


LINEUP_PLACES = 5


def _lineup(classes):
    """The five places of the player row, and the two card templates with their parts."""
    card = classes.get("UISpecial", [])
    out = [("GridPlayer/Place%d" % i, "Image", {}) for i in range(1, LINEUP_PLACES + 1)]
    return out + _below("Ant", card) + _below("Ant02", card)


def _fight_lineup(classes):
    card = classes.get("UISpecial", [])
    return _below("Ant", card) + _below("Ant02", card)


def _garrison(classes):
    return _below("Info/Ant", classes.get("UISpecial", []))


def _star_up(classes):
    """Five star images per star row, and the head template with its hero card."""
    out = []
    for row in ("StarGrid", "NextStarGrid"):
        out += [("%s/Star%d" % (row, i), "Image", {"cell": False}) for i in range(1, 6)]
    out += _below("UpStarHead", classes.get("UpStarHead", []))
    return out + _below("UpStarHead/SpecialAntInfo", classes.get("UISpecial", []))


FOREST_TILES = 6


def _repeated(pattern, count, kind, logic, classes, extra=()):
    """count objects named by pattern, each carrying logic with its class's parts below it."""
    out = []
    for i in range(1, count + 1):
        node = pattern % i
        out.append((node, kind, {"logic": logic}))
        out += _below(node, classes.get(logic, []))
    return out + list(extra)


def _forest_spots(classes):
    """The six spot tiles under the grid and the capture popup's parts."""
    return _repeated("BG/Grid/Ant%d", FOREST_TILES, "Rect", "UIForestAnt", classes,
                     _below("PopUp", classes.get("UIForestAntPopup", [])))


FOREST_MAP_TILES = 3


def _forest_tiles(classes):
    """One tile per forest map under the map, each a button with its lock and names."""
    return _repeated("BG/Mask/Map/Forest%d", FOREST_MAP_TILES, "Button", "UIForest", classes)


def _forest_victory(classes):
    return _below("BG02/Grid/UIFragmentAnt", classes.get("UIFragmentAnt", []))


BOSS_HEADS = 5


def _war_activities(classes):
    """The boss event's entry among the war form's activities."""
    parts = classes.get("ActivityBase", []) + classes.get("BossActivity", [])
    out = [("Activity", "Rect", {}), ("Activity/BossActivity", "Rect", {"logic": "BossActivity"})] + _below("Activity/BossActivity", parts)
    # The adventure's entry beside it.
    return out + [("Activity/AdventureActivity", "Rect", {"logic": "AdventureActivity"})] + _below(
        "Activity/AdventureActivity", classes.get("ActivityBase", []))


def _boss_heads(classes):
    """A head per hero of a full line-up under the grid."""
    return _repeated("Grid/Head%d", BOSS_HEADS, "Rect", "UIOccupyAnt", classes)


BOSS_ACCOUNT = "BG/BossAccountPanel"
BOSS_RECORD = "BG/BossRecordPanel"
BOSS_LIST = "Content/Scroll View/Viewport/Content/"
# The rows of the event form's panels: under each list a hidden template, and the
# player's own rows under the ranking list.
BOSS_ROWS = [(BOSS_ACCOUNT + "/Content/UIBossRankInfo", "UIBossRankInfo"),
             (BOSS_ACCOUNT + "/" + BOSS_LIST + "UIBossRankInfo", "UIBossRankInfo"),
             (BOSS_ACCOUNT + "/Content/UIBossRewardInfo", "UIBossRewardInfo"),
             (BOSS_ACCOUNT + "/" + BOSS_LIST + "UIBossRewardInfo", "UIBossRewardInfo"),
             (BOSS_RECORD + "/" + BOSS_LIST + "UIBossBattleInfo", "UIBossBattleInfo")]


def _boss_panels(classes):
    """The ranking and record panels of the boss event form, with their rows."""
    out = _below(BOSS_ACCOUNT, classes.get("BossAccountPanel", [])) + _below(BOSS_RECORD, classes.get("BossRecordPanel", []))
    for node, logic in BOSS_ROWS:
        out += _below(node, classes.get(logic, []))
    return out


# The chest opening's cell places: a row of 3, rows of 3 and 2, and rows of 4 and 3.
TREASURE_LAYOUTS = {"BG/Grid (1)": [(-150, 0), (0, 0), (150, 0)],
                    "BG/Grid (2)": [(-150, 80), (0, 80), (150, 80), (-75, -80), (75, -80)],
                    "BG/Grid (3)": [(-225, 80), (-75, 80), (75, 80), (225, 80), (-150, -80), (0, -80), (150, -80)]}


TREASURE_LABELS = {"UITreasureTips": {"BG01/Button01": "28120", "BG01/Button02": "28121", "BG02/Button": "28122"},
                   "UITreasure": {"BG/Button": "36000"}}


def _labels(asset):
    return [("%s/Txt_%s" % (button, key), "Text", {"cell": False}) for button, key in TREASURE_LABELS[asset].items()]


def _treasure_cells(classes):
    return [("%s/Pos%d" % (grid, k + 1), "Rect", {"pos": pos})
            for grid, places in TREASURE_LAYOUTS.items() for k, pos in enumerate(places)] + _labels("UITreasure")


def _treasure_tips(classes):
    return _labels("UITreasureTips")


EXTRAS = {"UITreasure": _treasure_cells, "UITreasureTips": _treasure_tips, "UIRoomWorkAnt": _room_garrison, "UIRoomSoldierAnt": _room_garrison, "UIAntSoul": _ant_soul,
          "UITrainStrengthen": _train_camp, "UIOccupy": _occupy_map,
          "UISkillPanel": _skill_panel, "UISpecialAntHatch": _hatch, "UISpecialAntRaise": _raise,
          "UISpecialAntArrange": _lineup, "UISpecialAntStarUp": _star_up,
          "UISpecialAntFightArrange": _fight_lineup, "UIGarrisonArrange": _garrison,
          "UIForestMap": _forest_tiles, "UIForestAntMap": _forest_spots, "UIForestVictory": _forest_victory,
          "UIBossSkillPanel": _boss_heads, "UIWar": _war_activities, "UIColony": _boss_panels}

# Settings of objects a template already holds, by asset and path: "pos" moves the object
# to that screen point, "size" sets its size, "fields" sets fields of its components by
# type, "add" appends components (grid metrics and the like).
CARD_GRID = {"type": "GridLayout", "cellSize": [100, 100], "spacing": [10, 10], "constraint": "FixedColumnCount",
             "constraintCount": 4}
REWARD_GRID = {"type": "GridLayout", "cellSize": [120, 120], "spacing": [12, 12], "constraint": "FixedColumnCount",
               "constraintCount": 4}
TWEAKS = {
    # The closed chest in the middle of a dimmed screen, its two buttons below it.
    "UITreasureTips": {
        "BG01": {"local": (0, 0), "size": (1080, 1920), "fields": {"Image": {"color": [0, 0, 0, 0.55]}}},
        "BG01/Image": {"local": (0, 150), "size": (300, 300)},
        "BG01/Image/Icon": {"local": (0, 0), "size": (260, 260)},
        "BG01/Image/NumTxt": {"local": (0, -190), "size": (200, 60)},
        "BG01/Button01": {"local": (-180, -250), "size": (300, 110)},
        "BG01/Button02": {"local": (180, -250), "size": (300, 110)},
        "BG02": {"local": (0, 0), "size": (900, 1100)},
        "BG02/Mask": {"local": (0, 80), "size": (560, 600)},
        "BG02/Mask/Grid": {"local": (0, 0), "size": (560, 600), "add": [REWARD_GRID]},
        "BG02/Reward": {"local": (0, 0), "size": (120, 120)},
        "BG02/Button": {"local": (0, -400), "size": (320, 110)},
        "BG02/RewardInfoPanel": {"local": (0, 420)},
    },
    "UITreasure": {
        "BG": {"local": (0, 0), "size": (800, 900)},
        "BG/Grid": {"local": (0, 100), "size": (600, 400), "add": [REWARD_GRID]},
        "BG/Reward": {"local": (0, 0), "size": (120, 120)},
        "BG/Button": {"local": (0, -300), "size": (320, 110)},
        "BG/RewardInfoPanel": {"local": (0, 360)},
    },
    "UIPurchaseBlack": {"Mask": {"fields": {"Image": {"color": [0, 0, 0, 0.6], "hitTarget": True}}}},
    "UISpecialAntArrange": {
        # The hero grid: four cards a row, four rows in view, below every other widget.
        "BG/Mask": {"pos": [0, -380], "size": [460, 440], "fields": {"ScrollView": {"vertical": True}}},
        "BG/Mask/Grid01": {"local": [0, 0], "size": [440, 440], "add": [CARD_GRID]},
        "GridEnemy": {"add": [{"type": "Moru.CustomGridGroup", "maxCol": 6, "spacing": [10, 10]}]},
    },
    "UISpecialAntFightArrange": {
        "BG/Mask": {"pos": [0, -380], "size": [460, 440], "fields": {"ScrollView": {"vertical": True}}},
        "BG/Mask/Grid01": {"local": [0, 0], "size": [440, 440], "add": [CARD_GRID]},
    },
    "UISpecialAnt_new": {
        "Star/BG/Mask/ScrollView": {"fields": {"ScrollView": {"horizontal": False, "vertical": True,
                                                              "movement": "Clamped", "inertia": False,
                                                              "content": "Viewport/Content",
                                                              "viewport": "Viewport"}}},
    },
    "UISpecialAntStarUp": {
        # The heads: the condition row above, the selection panel's grid below it.
        "ConditionScroll/ConditionCardGrid": {"pos": [0, 0], "size": [440, 100], "add": [CARD_GRID]},
        "SelectCard/Scroll": {"pos": [0, -380], "size": [460, 440], "fields": {"ScrollView": {"vertical": True}}},
        "SelectCard/Scroll/SelectCardGrid": {"local": [0, 0], "size": [440, 440], "add": [CARD_GRID]},
    },
}


def _upgrade(classes):
    """The first skill widget of the upgrade panel; the element property panel's widgets."""
    out = [("SkillGrid/Skill", "Rect", {"logic": "UISpecialSkill"})] + _below("SkillGrid/Skill",
                                                                             classes.get("UISpecialSkill", []))
    return out + [("PropertyPanel/" + p, k, {}) for p, k in _paths_in_order(classes.get("UIPropertyPanelUp", []))]


# The collection page's rows: cards of 120 x 44 in a grid as wide as the screen's middle.
COLLECT_GRID = {"cellSize": [120, 44], "spacing": [10, 10], "padding": [10, 10, 10, 10]}


def _collection(classes):
    """The row template with its title, its card grid and the card template."""
    row = "BG/CollectView/CollectViewItem"
    out = [("%s/%s" % (row, p), k, {}) for p, k in _paths_in_order(classes.get("UICollectViewItemNew", []))
           if p != "Grid/Card"]
    out.append(("%s/Grid/Card" % row, "Image", {"cell": False, "logic": "UISpecial"}))
    return out + _below(row + "/Grid/Card", classes.get("UISpecial", []))


def _paths_in_order(paths):
    kinds = dict(paths)
    return [(p, kinds.get(p, "Rect")) for p in _prefixes(paths)]



# Components and rect settings added to objects of a template after it is written:
# asset -> path -> (rect fields, extra components).
ADDONS = {
    # The guide form: its full-screen image (clear, letting presses through until a step
    # asks), the speech bubble low on the screen, the arrow and the world highlight area.
    "UIGuideView": {
        "": ({}, [{"type": "Image", "sprite": "UI/white", "color": [0, 0, 0, 0], "hitTarget": False}]),
        "TalkDialog": ({"sizeOffset": [900, 260], "anchorPos": [0, -600]},
                       [{"type": "Image", "sprite": "UI/panel", "imageType": "Sliced", "color": [1, 1, 1, 0.95]},
                        {"type": "Moru.UITalkDialog"}]),
        "TalkDialog/msgTxt": ({"sizeOffset": [620, 200], "anchorPos": [110, 0]}, []),
        "TalkDialog/Icon01": ({"sizeOffset": [160, 160], "anchorPos": [-340, 0]}, []),
        "TalkDialog/Icon02": ({"sizeOffset": [160, 160], "anchorPos": [-340, 0]}, []),
        "WorldHighlightAreaButton": ({"sizeOffset": [100, 100], "anchorPos": [0, 0]}, []),
        "Arrow": ({"sizeOffset": [90, 90], "anchorPos": [0, 0]}, []),
        "Arrow/ArrowImage": ({"sizeOffset": [90, 90], "anchorPos": [0, 0]}, []),
    },
    "UIFinger": {
        "Arrow": ({"sizeOffset": [90, 90], "anchorPos": [0, 0]}, []),
        "Arrow/ArrowImage": ({"sizeOffset": [90, 90], "anchorPos": [0, 0]}, []),
    },
    "UIForestAntMap": {"PopUp": ({}, [{"type": "Moru.UIForestAntPopup"}])},
    "UIForestVictory": {"BG02/Grid/UIFragmentAnt": ({}, [{"type": "Moru.UIFragmentAnt"}])},
    "UISpecialAntUp": {
        "SkillGrid": ({"sizeOffset": [400, 60]}, [{"type": "HorizontalLayout", "spacing": 10}]),
        "PropertyPanel": ({}, [{"type": "Moru.UIPropertyPanelUp"}]),
    },
    "UISpecialAnt_new": {
        "BG/List/Mask": ({"sizeOffset": [460, 340]}, []),
        "BG/List/Mask/Grid": ({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchorPos": [0, 0],
                               "sizeOffset": [0, 340]}, [dict(CARD_GRID)]),
        "BG/Ant": ({}, [{"type": "Moru.UISpecial"}]),
        "BG/TogglePanel": ({}, [{"type": "ToggleGroup"}]),
        "Fragment": ({}, [{"type": "Moru.UIFragment"}]),
        "Star": ({}, [{"type": "Moru.UIStarUp_new"}]),
        "BreakStar": ({}, [{"type": "Moru.UIBreakStar"}]),
        "StarLight": ({}, [{"type": "Moru.UIStarLight"}]),
        "StarLight/BG/Mask/ScrollView/Viewport": ({"sizeOffset": [460, 240]}, []),
        "StarLight/BG/Mask/ScrollView/Viewport/Content": (
            {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchorPos": [0, 0], "sizeOffset": [0, 240]},
            [{"type": "VerticalLayout", "spacing": 0}]),
        "StarLight/requireItem": ({"sizeOffset": [440, 120]}, [{"type": "Moru.UIStarLightItem"}]),
        "Star/BG/Ant": ({}, [{"type": "Moru.UISpecial"}]),
        "Star/BG/TopInfo/Current": ({}, [{"type": "Moru.UISpecial"}]),
        # The merge list: three rows of four cards in view; the grid grows by rows below.
        "Star/BG/Mask/ScrollView": ({"sizeOffset": [440, 340]}, []),
        "Star/BG/Mask/ScrollView/Viewport": ({"anchorMin": [0, 0], "anchorMax": [1, 1], "anchorPos": [0, 0],
                                              "sizeOffset": [0, 0]}, []),
        "Star/BG/Mask/ScrollView/Viewport/Content": (
            {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchorPos": [0, 0], "sizeOffset": [0, 340]},
            [{"type": "Moru.GridLoyoutGroupTween", "CellSize": [100, 100], "Spacing": [10, 10], "minCount": 3}]),
        "Star/BG/ArrowImage": ({}, [{"type": "Animation", "playAutomatically": False,
                                     "clips": [{"name": "UIArrowDefualtAni", "length": 1.0, "loop": True}]}]),
    },
    "UISpecialAntFeed": {
        "BG/SkillGrid": ({"sizeOffset": [400, 60]}, [{"type": "HorizontalLayout", "spacing": 10}]),
    },
    "UISpecialAntNew": {
        "BG/CollectView/Mask/ScrollView/Content": (
            {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchorPos": [0, 0], "sizeOffset": [0, 800]},
            [{"type": "VerticalLayout", "spacing": 0}]),
        "BG/CollectView/CollectViewItem": (
            {"pivot": [0.5, 1], "sizeOffset": [900, 300]}, [{"type": "Moru.UICollectViewItemNew"}]),
        "BG/CollectView/CollectViewItem/Grid": (
            {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchorPos": [0, -60],
             "sizeOffset": [900, 200]}, [dict({"type": "GridLayout"}, **COLLECT_GRID)]),
    },
}


def _attach(root, path, rect, comps):
    node = root
    for name in filter(None, path.split("/")):
        node = next(c for c in node.get("children", []) if c["name"] == name)
    node["components"][0] = dict(node["components"][0], **rect)
    node["components"].extend(comps)


# Reward slots of a star light row: one more than any row of the table has, so a short row
# hides the rest.
STAR_LIGHT_SLOTS = 3


def _star_light(classes):
    """The star light panel and its row template with its reward slots."""
    out = [("StarLight/" + p, k, {}) for p, k in _paths_in_order(classes.get("UIStarLight", []))]
    row = "StarLight/requireItem"
    out += [("%s/%s" % (row, p), k, {"cell": False}) for p, k in _paths_in_order(classes.get("UIStarLightItem", []))]
    for j in range(STAR_LIGHT_SLOTS):
        slot = "%s/Grid/Slot%d" % (row, j)
        out.append((slot, "Rect", {"cell": False, "pos": [-150 + 150 * j, 0]}))
        out += [(slot + "/Reward", "Image", {"cell": False}), (slot + "/Complete", "Button", {"cell": False}),
                (slot + "/Finish", "Image", {"cell": False}), (slot + "/NumText", "Text", {"cell": False})]
    return out


def _roster(classes):
    """The roster's template card, with the fragment panel's widgets in its child."""
    out = _below("BG/Ant", classes.get("UISpecial", []))
    out += [("Fragment/" + p, k, {}) for p, k in _paths_in_order(classes.get("UIFragment", []))]
    out += [("Star/" + p, k, {}) for p, k in _paths_in_order(classes.get("UIStarUp_new", []))]
    out += [("BreakStar/" + p, k, {}) for p, k in _paths_in_order(classes.get("UIBreakStar", []))]
    out += _star_light(classes)
    out += _below("Star/BG/TopInfo/Current", classes.get("UISpecial", []))
    return out + _below("Star/BG/Ant", classes.get("UISpecial", []))


def _feed(classes):
    """The feeding form's card and its first skill widget."""
    out = _below("BG/Ant", classes.get("UISpecial", []))
    out.append(("BG/SkillGrid/Skill", "Rect", {"logic": "UISpecialSkill"}))
    return out + _below("BG/SkillGrid/Skill", classes.get("UISpecialSkill", []))


# The evolution board: 9 lines of 6 cells, pieces and bags of 120 x 120 units.
BOARD_LINES, BOARD_COLUMNS, BOARD_CELL, BOARD_SPACING = 9, 6, 120, 10
# The assembly panel: a row of six pages one screen width apart, each with the assembly
# button first and then a slot per part with its icon.
EVOLUTION_PAGES, EVOLUTION_SLOTS = 6, ("Leg", "Head", "Eye", "Body", "Other")
SCREEN_WIDTH = 1080


def _merged(prefix, skeleton, declared_paths):
    """The skeleton's objects below prefix, then a class's declared paths it lacks."""
    out, seen = [], set()
    for path, kind, opts in skeleton:
        out.append((prefix + "/" + path, kind, opts))
        seen.add(path)
    for path, kind in _paths_in_order(declared_paths):
        if path not in seen:
            out.append((prefix + "/" + path, kind, {"cell": False}))
            seen.add(path)
    return out


def _evolution(classes):
    """The board's cells, the piece and bag templates, and the assembly panel's pages."""
    out = [("BG/Grid/Cell%d" % i, "Rect", {"cell": False, "logic": "UIEvolutionGrid"})
           for i in range(BOARD_LINES * BOARD_COLUMNS)]
    out += _below("BG/DragImg", classes.get("UIDragImg", []))
    out += _below("BG/DragBag", classes.get("UIDragBag", []))
    panel = "BG/evolutionPanel"
    # The panel's own components come with their classes.
    TWEAKS["UIEvolution"][panel]["add"] = (
        [{"type": "Moru.UIEvolutionPanel"}] if "UIEvolutionPanel" in classes else [])
    page_logic = {"logic": "UIEvolutionInsect"} if "UIEvolutionInsect" in classes else {}
    skeleton = [("Image", "Image", {"cell": False}),
                ("Grid", "Rect", {"cell": False, "pos": [(EVOLUTION_PAGES // 2) * SCREEN_WIDTH, 0]})]
    out += _merged(panel, skeleton, classes.get("UIEvolutionPanel", []))
    for k in range(EVOLUTION_PAGES):
        page = "%s/Grid/Page%d" % (panel, k + 1)
        out.append((page, "Rect", dict(page_logic, pos=[(k - EVOLUTION_PAGES // 2) * SCREEN_WIDTH, 0])))
        page_skeleton = [("Insect", "Rect", {"cell": False}),
                         ("Insect/Button", "Button", {"pos": [0, -160]}),
                         ("Insect/Button/Text", "Text", {"cell": False})]
        for j, slot in enumerate(EVOLUTION_SLOTS):
            page_skeleton += [(slot, "Rect", {"pos": [(j - 2) * 180, 0]}), (slot + "/icon", "Image", {"cell": False})]
        out += _merged(page, page_skeleton, classes.get("UIEvolutionInsect", []))
    return out


# The small reward popups: a panel in the middle of the screen with its parts on it.
PANEL = [{"type": "Image", "sprite": "UI/panel_dark", "imageType": "Sliced"}]
for _form, _bg in (("UIDoubleAdsView", "Bg"), ("UIPGYAward", "Bg")):
    TWEAKS[_form] = {
        _bg: {"pos": [0, 0], "size": [560, 420], "add": PANEL},
        _bg + "/SureButton": {"local": [0, -40], "size": [260, 80]},
        _bg + "/CloseButton": {"local": [230, 160], "size": [70, 70]},
        _bg + "/RemoveAdButton": {"local": [0, -150], "size": [300, 70]},
    }
TWEAKS["UIDoubleAdsView"]["Bg/DownTimeText"] = {"local": [0, 90], "size": [480, 60], "fields": {"Text": {"alignment": "MiddleCenter", "fontSize": 40}}}
TWEAKS["UIDoubleAdsView"]["Bg/LoadingState"] = {"local": [0, -40], "size": [260, 80]}
TWEAKS["UICEChange"] = {
    "BG": {"pos": [0, 300], "size": [420, 200], "add": PANEL},
    "BG/Effect": {"local": [0, 0], "size": [420, 200]},
    "BG/AddLvTxt": {"local": [0, 60], "size": [380, 50], "fields": {"Text": {"alignment": "MiddleCenter", "fontSize": 40}}},
    "BG/CETxt01": {"local": [0, 0], "size": [380, 50], "fields": {"Text": {"alignment": "MiddleCenter", "fontSize": 40}}},
    "BG/CETxt02": {"local": [0, -60], "size": [380, 50], "fields": {"Text": {"alignment": "MiddleCenter", "fontSize": 40}}},
}
TWEAKS["UICollectTips"] = {
    "ClosePanel": {"pos": [0, 0], "size": [1080, 1920], "fields": {"Image": {"sprite": "UI/white", "color": [0, 0, 0, 0.35]}}},
    "BG": {"pos": [0, 0], "size": [460, 300], "add": PANEL},
    "BG/Icon": {"local": [-110, 50], "size": [110, 110]},
    "BG/Icon/Image": {"local": [0, 0], "size": [96, 96]},
    "BG/NumTxt": {"local": [60, 50], "size": [200, 60], "fields": {"Text": {"alignment": "MiddleCenter", "fontSize": 40}}},
    "BG/Button01": {"local": [-110, -80], "size": [180, 70]},
    "BG/Button02": {"local": [110, -80], "size": [180, 70]},
}

SHADE = {"Image": {"sprite": "UI/white", "color": [0, 0, 0, 0.45]}}
CLEAR = {"Image": {"sprite": "UI/white", "color": [0, 0, 0, 0]}}
CENTRED = {"Text": {"alignment": "MiddleCenter", "fontSize": 36}}
TWEAKS["UISuperReward"] = {
    "BG": {"pos": [0, 0], "size": [1080, 1920], "fields": SHADE},
    "BG/Mask": {"local": [0, 0], "size": [900, 900], "add": PANEL},
    "BG/Mask/Grid": {"local": [0, 0], "size": [840, 900],
                     "add": [{"type": "GridLayout", "cellSize": [260, 280], "spacing": [20, 20],
                              "constraint": "FixedColumnCount", "constraintCount": 3,
                              "padding": [0, 0, 10, 0]}]},
    "BG/Super": {"local": [0, 0], "size": [260, 280]},
    "BG/Super/DecorateImg": {"local": [0, 30], "size": [200, 150]},
    "BG/Super/LvText": {"local": [0, 115], "size": [240, 40], "fields": CENTRED},
    "BG/Super/RewardIcon": {"local": [-70, -90], "size": [60, 60]},
    "BG/Super/NumText": {"local": [40, -90], "size": [160, 50], "fields": CENTRED},
    "Huo": {"pos": [0, 0], "size": [260, 280],
            "add": [{"type": "Image", "sprite": "UI/frame", "imageType": "Sliced", "color": [1, 0.55, 0.1, 0.35],
                     "hitTarget": False}]},
}
TWEAKS["UIDoubleAward"] = {}
for _panel in ("Attribute", "Item"):
    TWEAKS["UIDoubleAward"].update({
        _panel: {"pos": [0, 0], "size": [560, 460], "add": PANEL},
        _panel + "/Image": {"local": [0, 100], "size": [150, 150]},
        _panel + "/Image/icon": {"local": [0, 0], "size": [130, 130]},
        _panel + "/NameTxt": {"local": [0, -20], "size": [500, 50], "fields": CENTRED},
    })
TWEAKS["UIDoubleAward"].update({
    "Attribute/NumTxt": {"local": [0, -90], "size": [500, 60], "fields": CENTRED},
    "Attribute/Panel": {"local": [0, 0], "size": [560, 460], "fields": CLEAR},
    "Item/MsgTxt": {"local": [0, -80], "size": [500, 50], "fields": CENTRED},
    "Item/Button": {"local": [0, -170], "size": [260, 80]},
})

# The two count pickers: the item at the top, the count in the middle, the buttons below.
for _form in ("UIUseTips", "UIBuyTips"):
    TWEAKS[_form] = {
        "Close": {"pos": [0, 0], "size": [1080, 1920], "fields": SHADE},
        "Panel": {"pos": [0, 0], "size": [640, 600], "add": PANEL},
        "Panel/Image": {"local": [0, 190], "size": [130, 130]},
        "Panel/Image/Icon": {"local": [0, 0], "size": [110, 110]},
        "Panel/NameTxt": {"local": [0, 90], "size": [560, 50], "fields": CENTRED},
        "Panel/InputField": {"local": [0, 10], "size": [200, 70]},
        "Panel/NumTxt": {"local": [200, 10], "size": [150, 50], "fields": CENTRED},
    }
TWEAKS["UIUseTips"].update({
    "Panel/MsgTxt": {"local": [0, -70], "size": [580, 50], "fields": CENTRED},
    "Panel/btnReduceTen": {"local": [-240, 10], "size": [80, 70]},
    "Panel/btnReduce": {"local": [-150, 10], "size": [80, 70]},
    "Panel/btnAdd": {"local": [150, -150], "size": [80, 70]},
    "Panel/btnAddTen": {"local": [240, -150], "size": [80, 70]},
    "Panel/btnMax": {"local": [-200, -150], "size": [120, 70]},
    "Panel/btnUse": {"local": [0, -230], "size": [240, 80]},
})
TWEAKS["UIBuyTips"].update({
    "Panel/Button01": {"local": [-180, 10], "size": [90, 70]},
    "Panel/Button02": {"local": [180, 10], "size": [90, 70]},
    "Panel/Button03": {"local": [0, -180], "size": [260, 90]},
    "Panel/Button03/NumTxt": {"local": [0, 0], "size": [240, 60], "fields": CENTRED},
})
TWEAKS["UIBuyTips"]["Panel/NumTxt"] = {"local": [0, -80], "size": [300, 50], "fields": CENTRED}

EXTRAS["UIEvolution"] = _evolution
TWEAKS["UIEvolution"] = {
    "BG/Close": {"pos": [440, 900]},
    "BG/evButton": {"pos": [-440, 900]},
    # The board fills the lower screen; the panel lies above it.
    "BG/Grid": {"pos": [0, -340], "size": [BOARD_COLUMNS * BOARD_CELL + (BOARD_COLUMNS - 1) * BOARD_SPACING,
                                          BOARD_LINES * BOARD_CELL + (BOARD_LINES - 1) * BOARD_SPACING],
                "add": [{"type": "GridLayout", "cellSize": [BOARD_CELL, BOARD_CELL],
                         "spacing": [BOARD_SPACING, BOARD_SPACING], "constraint": "FixedColumnCount",
                         "constraintCount": BOARD_COLUMNS}]},
    "BG/DragImg": {"size": [BOARD_CELL, BOARD_CELL], "fields": {"Image": {"hitTarget": True}},
                   "add": [{"type": "Moru.UIDragImg"}]},
    "BG/DragBag": {"size": [BOARD_CELL, BOARD_CELL], "add": [{"type": "Moru.UIDragBag"}]},
    "BG/evolutionPanel": {"pos": [0, 620]},
}


# The showcase slot's hero card stands above the slot's buttons, so a tap on it opens the
# feeding form instead of landing on the feed button.
# The spot form: six tiles in two rows, the popup a panel over the lower screen whose
# backdrop closes it.
TWEAKS["UIForestAntMap"] = dict(
    {"BG/Grid/Ant%d" % (i + 1): {"pos": [-300 + 300 * (i % 3), 420 - 380 * (i // 3)], "size": [240, 300]}
     for i in range(FOREST_TILES)},
    **{"BG/Grid/Ant%d/%s" % (i + 1, part): {"local": off, "size": size}
       for i in range(FOREST_TILES)
       for part, off, size in (("Info/Image", [0, 20], [200, 220]), ("Info/Image/RawImage", [0, 0], [200, 220]),
                               ("Info/Text (TMP)", [0, -120], [220, 44]), ("CD/TimeTxt", [0, 0], [220, 44]))},
    **{"PopUp": {"pos": [0, -520], "size": [900, 560]},
       "PopUp/ClosePanel": {"local": [0, 520], "size": [1080, 1920]},
       "PopUp/NameTxt": {"local": [0, 220]}, "PopUp/Close": {"local": [380, 220]},
       "PopUp/OpenAntBtn": {"local": [-380, 220]},
       "PopUp/CETxt01": {"local": [-220, 140]}, "PopUp/CETxt02": {"local": [220, 140]},
       "PopUp/Mask/Grid": {"local": [0, 20], "size": [800, 120],
                           "add": [{"type": "HorizontalLayout", "spacing": 10}]},
       "PopUp/Mask/Grid/Ant": {"size": [100, 100]},
       "PopUp/BtnGrid/Button01": {"local": [-180, -200], "size": [260, 90]},
       "PopUp/BtnGrid/Button01/Toggle": {"local": [0, -80], "size": [60, 60]},
       "PopUp/BtnGrid/Button02": {"local": [180, -200], "size": [260, 90]},
       "PopUp/BtnGrid/Button02/Image": {"local": [-90, 0], "size": [50, 50]}})
# The world form: the three maps down the screen, the condition panel over the lower part.
TWEAKS["UIForestMap"] = dict(
    {"BG/Mask/Map/Forest%d" % (i + 1): {"pos": [0, 450 - 420 * i], "size": [700, 360]}
     for i in range(FOREST_MAP_TILES)},
    **{"BG/Mask/Map/Forest%d/%s" % (i + 1, part): {"local": off, "size": size}
       for i in range(FOREST_MAP_TILES)
       for part, off, size in (("Lock", [0, 0], [700, 360]), ("Lock/lock", [0, 20], [90, 90]),
                               ("Lock/NameTxt", [0, -110], [500, 50]), ("Unlock", [0, 0], [700, 360]),
                               ("Unlock/NameTxt", [0, 110], [500, 50]), ("Unlock/Text (TMP)", [0, -110], [600, 44]),
                               ("PopupBtn", [260, -130], [120, 60]))},
    **{"BG/Tips": {"pos": [0, -600], "size": [900, 500]}, "BG/Tips/Close": {"local": [400, 200]},
       "BG/Tips/Grid": {"local": [0, 40], "size": [800, 260], "add": [{"type": "VerticalLayout", "spacing": 8}]},
       "BG/Tips/Grid/Condition": {"size": [800, 60]}, "BG/Tips/Grid/Condition/MsgTxt": {"local": [40, 0]},
       "BG/Tips/Grid/Condition/JudgeImg": {"local": [340, 0], "size": [44, 44]},
       "BG/Tips/Grid/Condition/Image": {"local": [-340, 0]}, "BG/Tips/Grid/Condition/Image/icon": {"size": [44, 44]},
       "BG/Tips/Button": {"local": [0, -190], "size": [260, 80]}, "BG/Close": {"pos": [440, 900]}})
# The boss event's entry in the war form, below the stage bar.
TWEAKS["UIWar"] = {
    "Activity/BossActivity": {"pos": [-300, 450], "size": [360, 200]},
    "Activity/BossActivity/LockImage": {"local": [0, 0], "size": [360, 200]},
    "Activity/BossActivity/LockImage/Button": {"local": [0, 0], "size": [360, 200]},
    "Activity/BossActivity/Time": {"local": [0, 60], "size": [300, 50]},
    "Activity/BossActivity/Time/TimeText": {"local": [0, 0], "size": [300, 44]},
    "Activity/BossActivity/GoButton": {"local": [0, -40], "size": [260, 80]},
    "Activity/BossActivity/GoButton/BarText": {"local": [0, 0], "size": [240, 44]},
    "Activity/BossActivity/GoButtonDis": {"local": [0, -40], "size": [260, 80]},
}
# The boss event form: the boss and its skills above, the total and the challenge below.
TWEAKS["UIColony"] = dict(
    {"BG/BossInfo/BossSkills/Skill%d" % (k + 1): {"pos": [-320 + 160 * k, -80], "size": [120, 120]} for k in range(5)},
    **{"BG/BossInfo/BossImage": {"pos": [0, 330], "size": [560, 560]},
       "BG/BossInfo/Des": {"pos": [0, -230], "size": [700, 160]},
       "BG/BossInfo/Des/Title": {"local": [0, 40], "size": [600, 44]},
       "BG/BossInfo/Des/Des": {"local": [0, -30], "size": [660, 80]},
       "BG/Title/Text (TMP)": {"pos": [0, 700], "size": [600, 50]},
       "BG/UserInfo/DamageValue": {"pos": [0, -360], "size": [700, 50]},
       "BG/UserInfo/Rank": {"pos": [0, -420], "size": [700, 50]},
       "BG/BattleBtn": {"pos": [0, -560], "size": [420, 110]},
       "BG/BattleBtn/Text (TMP)": {"local": [20, 0], "size": [380, 60]},
       "BG/BattleBtn/Icon": {"local": [-150, 0], "size": [60, 60]},
       "BG/HelpBtn": {"pos": [-440, 860]}, "BG/AccountBtn": {"pos": [-300, 860]}, "BG/RecordBtn": {"pos": [-160, 860]},
       "BG/CloseBtn": {"pos": [440, 860]}, "BG/Button": {"pos": [300, 860]},
       "BG/BossHelpPanel": {"pos": [0, 0], "size": [900, 900]},
       "BG/BossHelpPanel/CloseBtn": {"local": [380, 400]},
       "BG/BossTicketPanel": {"pos": [0, 0], "size": [700, 400]}})
# The victory: either panel fills the screen and closes it at a tap.
TWEAKS["UIForestVictory"] = {
    "BG01": {"pos": [0, 0], "size": [1080, 1920]}, "BG02": {"pos": [0, 0], "size": [1080, 1920]},
    "BG01/Image/RawImage": {"local": [0, 300], "size": [400, 400]}, "BG01/MsgTxt": {"local": [0, 40], "size": [900, 60]},
    "BG01/Info": {"local": [0, -120]}, "BG01/Info/StarGrid": {"local": [0, 60], "size": [300, 50],
                                                            "add": [{"type": "HorizontalLayout", "spacing": 6}]},
    "BG01/Info/TypeTxt": {"local": [-150, -20]}, "BG01/Info/QualityTxt": {"local": [150, -20]},
    "BG02/Grid": {"local": [0, 0], "size": [900, 200], "add": [{"type": "HorizontalLayout", "spacing": 20}]},
}
TWEAKS["UISpecialAntRaise"] = {"BG/Raise/Info/Ant": {"local": [0, 50]}}


EXTRAS.update({"UISpecialAntUp": _upgrade, "UISpecialAntNew": _collection, "UISpecialAntFeed": _feed,
               "UISpecialAnt_new": _roster})


# The bottom bar's slots: each feature button's slot knows its place and the placeholder
# shown there (a button that says the feature comes later, whose first child is the lock)
# until enough features of its group are open to fill it.
BOTTOM_SLOTS = [("LeftGrid/Shop", "LeftBg"), ("LeftGrid/FoodButton", "LeftBg"), ("LeftGrid/Hatch", "LeftBg"),
                ("RightGrid/War", "RightBg"), ("RightGrid/ColonyButton", "RightBg"),
                ("RightGrid/SpecialAnt", "RightBg")]


def _bottom_slots(classes):
    out = [("BottomPanel/LeftBg", "Rect", {"cell": False}), ("BottomPanel/RightBg", "Rect", {"cell": False})]
    for i, (_, bg) in enumerate(BOTTOM_SLOTS):
        slot = "BottomPanel/%s/Slot%d" % (bg, i)
        out += [(slot, "Button", {"logic": "BottomButton"}), (slot + "/Lock", "Image", {"cell": False})]
    return out


EXTRAS.update({"UIMain": _bottom_slots})
# The guide form's looks: the speakers' heads, a clear world highlight area, the arrow.
TWEAKS["UIGuideView"] = {
    "TalkDialog/Icon01": {"fields": {"Image": {"sprite": "Condition/icon_RoomQueenLv", "imageType": "Simple"}}},
    "TalkDialog/Icon02": {"fields": {"Image": {"sprite": "Condition/icon_AntWorkNum", "imageType": "Simple"}}},
    "WorldHighlightAreaButton": {"fields": {"Image": {"sprite": "UI/white", "color": [1, 1, 1, 0], "hitTarget": False}}},
    "Arrow/ArrowImage": {"fields": {"Image": {"sprite": "UI/arrow_down", "imageType": "Simple"}}},
}
TWEAKS["UIFinger"] = {
    "Arrow/ArrowImage": {"fields": {"Image": {"sprite": "UI/arrow_down", "imageType": "Simple"}}},
}
TWEAKS.update({"UIMain": {
    "BottomPanel/" + button: {"add": [{"type": "Moru.BottomButtonBg", "orderIndex": i,
                                       "Bg": "../../%s/Slot%d" % (bg, i)}]}
    for i, (button, bg) in enumerate(BOTTOM_SLOTS)}})


# The meat tab lists five nests.
MEAT_ENTRIES = 5


def _food(classes):
    """The plant tab with a row per plant of the plant table, and the meat tab's nest list."""
    out = [("BG/Plant/" + p, kind, {}) for p, kind in _paths_in_order(classes.get("UIPlantNew", []))]
    for i in range(len(colony.PLANT_ROWS)):
        row = "BG/Plant/Mask/Grid/Plant%d" % (i + 1)
        out.append((row, "Rect", {"logic": "UIPlantItem"}))
        out += [(row + "/" + p, kind, {}) for p, kind in _paths_in_order(classes.get("UIPlantItem", []))]
    out.append(("BG/Meat/Mask", "Rect", {"cell": False}))
    out.append(("BG/Meat/Mask/Grid", "Rect", {"cell": False}))
    for i in range(MEAT_ENTRIES):
        entry = "BG/Meat/Mask/Grid/Insect%d" % i
        out.append((entry, "Rect", {}))
        out += [(entry + "/" + p, kind, {"cell": False}) for p, kind in _paths_in_order(classes.get("UIHuntInsect", []))]
    return out


EXTRAS["UIPlantCollection"] = _food


# The hunt camp's row template, copied into the grid once per listed nest.
def _hunt_camp(classes):
    parts = [("BG/Insect/" + q, k) for q, k in classes.get("UIHuntInsect", [])]
    return [(p, kind, {"cell": False}) for p, kind in _paths_in_order(parts) if p not in ("BG", "BG/Insect")]


EXTRAS["UISoldierHunt"] = _hunt_camp
ADDONS["UISoldierHunt"] = {"BG/Insect": ({}, [{"type": "Moru.UIHuntInsect"}]),
                           "BG/TipsTxt": ({}, [{"type": "Button"}]),
                           "BG/Mask/Grid": ({}, [{"type": "GridLayout", "cellSize": [900, 200], "spacing": [0, 20],
                                                  "constraint": "FixedColumnCount", "constraintCount": 1}])}

TASK_CELLS = 10


def _task_pages(classes):
    """Each page's chest panel and its ten task cells."""
    out = []
    for page in ("BG/TaskMainPanel", "BG/TaskGrowthPanel"):
        # The chest panel's parts each get a cell of their own: the box and go buttons are tapped.
        out += [(p, kind, {}) for p, kind, _ in _below(page, classes.get("UITaskBase", []))]
        out += _repeated(page + "/GridMask/MainScroll/Grid/Task%d", TASK_CELLS, "Rect", "UITaskInfo", classes)
    return out


EXTRAS["UITask"] = _task_pages


def _task_layout():
    """Tabs on top, the chest panel below them, the cells as rows of a list."""
    out = {"BG": {"pos": [0, 0], "size": [1000, 1760], "add": [{"type": "Image", "color": [0.16, 0.12, 0.09, 0.92]}]}, "BG/Close": {"local": [440, 820], "size": [90, 90]},
           "BG/ToggleGroup": {"local": [0, 720], "size": [900, 100]}}
    for k, tab in enumerate(("ToggleMainTask", "ToggleGrowthTask")):
        t = "BG/ToggleGroup/" + tab
        out.update({t: {"local": [-200 + 400 * k, 0], "size": [360, 90]},
                    t + "/Label": {"local": [0, 0], "size": [300, 60]},
                    t + "/RedPoint": {"local": [165, 35], "size": [44, 44]},
                    t + "/RedPoint/Label": {"local": [0, 0], "size": [44, 40]}})
    for page in ("BG/TaskMainPanel", "BG/TaskGrowthPanel"):
        panel = page + "/ProgressPanel"
        out.update({page: {"local": [0, -40], "size": [1000, 1400]},
                    panel: {"local": [0, 560], "size": [960, 240]},
                    panel + "/TitleBg": {"local": [0, 80], "size": [940, 60]},
                    panel + "/TitleBg/WorldNameTxt": {"local": [-240, 0], "size": [420, 50]},
                    panel + "/TitleBg/ProgTxt": {"local": [300, 0], "size": [200, 50]},
                    panel + "/BoxStateText": {"local": [-200, 10], "size": [520, 50]},
                    panel + "/BarText": {"local": [-200, -40], "size": [520, 50]},
                    panel + "/BarBg": {"local": [-200, -85], "size": [520, 22]},
                    panel + "/BarBg/Bar": {"local": [0, 0], "size": [520, 22]},
                    panel + "/BoxBtn": {"local": [190, -30], "size": [120, 120]},
                    panel + "/BoxBtn/RedPoint": {"local": [50, 50], "size": [36, 36]},
                    panel + "/GotoBtn": {"local": [370, -30], "size": [160, 90]},
                    panel + "/GotoBtn/RedPoint": {"local": [70, 35], "size": [36, 36]},
                    page + "/GridMask": {"local": [0, -130], "size": [960, 1120]},
                    page + "/GridMask/MainScroll": {"local": [0, 0], "size": [960, 1120]},
                    page + "/GridMask/MainScroll/Grid": {"local": [0, 0], "size": [960, 1120]}})
        for i in range(1, TASK_CELLS + 1):
            c = page + "/GridMask/MainScroll/Grid/Task%d" % i
            out.update({c: {"local": [0, 500 - (i - 1) * 112], "size": [950, 104]},
                        c + "/requireText": {"local": [-170, 18], "size": [580, 60]},
                        c + "/BarBg": {"local": [-170, -32], "size": [580, 14]},
                        c + "/BarBg/Bar": {"local": [0, 0], "size": [580, 14]},
                        c + "/rewardGrid": {"local": [215, 0], "size": [200, 90]},
                        c + "/button": {"local": [385, 0], "size": [150, 72]},
                        c + "/button/Text": {"local": [0, 0], "size": [140, 50]},
                        c + "/finish": {"local": [385, 0], "size": [150, 72]}})
            for k in range(1, 4):
                r = c + "/rewardGrid/reward0%d" % k
                out.update({r: {"local": [-65 + 65 * (k - 1), 0], "size": [60, 86]},
                            r + "/Image": {"local": [0, 12], "size": [56, 56]},
                            r + "/Text": {"local": [0, -30], "size": [64, 26]}})
    return out


TWEAKS["UITask"] = _task_layout()
# The rebirth prompt: the title, the factor rows in a column, cancel and confirm below.
TWEAKS["UIRebornTipView"] = {
    "Bg": {"pos": [0, 0], "size": [800, 1100], "add": [{"type": "Image", "color": [0.16, 0.12, 0.09, 0.95]}]},
    "Bg/TitleText": {"local": [0, 460], "size": [700, 60]},
    "Bg/Reward": {"local": [0, 300], "size": [640, 80]}, "Bg/Reward/Image": {"local": [-260, 0], "size": [64, 64]},
    "Bg/Reward/Name": {"local": [-60, 0], "size": [300, 50]}, "Bg/Reward/NumText": {"local": [220, 0], "size": [180, 50]},
    "Bg/RewardGrid": {"local": [0, 20], "size": [640, 640]},
    "Bg/CancelButton": {"local": [-180, -440], "size": [240, 90]}, "Bg/SureButton": {"local": [180, -440], "size": [240, 90]}}
ADDONS["UIRebornTipView"] = {"Bg/RewardGrid": ({}, [{"type": "VerticalLayout", "spacing": 8}])}
# The food form's two tabs carry their own components.
ADDONS["UIColony"] = dict(
    {node: ({}, [{"type": "Moru." + logic}]) for node, logic in BOSS_ROWS},
    **{BOSS_ACCOUNT: ({}, [{"type": "Moru.BossAccountPanel"}]),
       BOSS_RECORD: ({}, [{"type": "Moru.BossRecordPanel"}]),
       BOSS_ACCOUNT + "/Content/TogglePanel": ({}, [{"type": "ToggleGroup"}]),
       BOSS_ACCOUNT + "/" + BOSS_LIST[:-1]: ({}, [{"type": "VerticalLayout", "spacing": 8}]),
       BOSS_RECORD + "/" + BOSS_LIST[:-1]: ({}, [{"type": "VerticalLayout", "spacing": 8}])})
ADDONS["UIPlantCollection"] = {"BG/Plant": ({}, [{"type": "Moru.UIPlantNew"}]),
                               "BG/Meat": ({}, [{"type": "Moru.UIMeat"}])}

_CLASS = re.compile(r"^(?:class|struct) (\w+)\b[^{;]*\{", re.M)
# A widget table: `#define TABLE(W)` and its continued lines of W(constant, "path", Kind).
_TABLE = re.compile(r"^#define (\w+)\(W\)((?:[^\n]*\\\n)*[^\n]*)", re.M)
_ROW = re.compile(r'W\(\w+,\s*"([^"]+)",\s*(\w+)\)')
# A class names its own table first; the lists after it are its parts', declared apart.
_USE = re.compile(r"MORU_FORM_WIDGETS\((\w+)")

CELL_W, CELL_H, COLUMNS = 130, 50, 8
WIDGET_SIZE = [120, 44]


def declared(root):
    """Class name -> [(path, kind)] in declaration order, for every class of the sources."""
    texts = []
    for rel in SOURCES:
        path = os.path.join(root, rel)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                texts.append(f.read())
    tables = {m.group(1): _ROW.findall(m.group(2)) for text in texts for m in _TABLE.finditer(text)}
    out = {}
    for text in texts:
        starts = [(m.start(), m.group(1)) for m in _CLASS.finditer(text)] + [(len(text), None)]
        for (begin, name), (end, _) in zip(starts, starts[1:]):
            for table in _USE.findall(text[begin:end]):
                if table not in tables:
                    raise SystemExit("forms: %s names the widget table %s, which no source defines" % (name, table))
                out.setdefault(name, []).extend(tables[table])
    return out


def _components(kind):
    rect = {"type": "RectTransform", "sizeOffset": WIDGET_SIZE}
    if kind in ("Object", "Rect"):
        return [rect]
    if kind == "Button":
        return [rect, {"type": "Image"}, {"type": "Button"}]
    if kind == "Toggle":
        return [rect, {"type": "Image"}, {"type": "Toggle"}]
    if kind == "Slider":
        return [rect, {"type": "Image"}, {"type": "Slider"}]
    if kind == "InputField":
        return [rect, {"type": "Image", "sprite": "UI/frame", "imageType": "Sliced"}, {"type": "InputField"}]
    if kind == "Text":
        return [rect, {"type": "Text", "text": "", "fontSize": 32, "hitTarget": False}]
    if kind == "RichText":
        return [rect, {"type": "RichText", "text": "", "fontSize": 32, "hitTarget": False}]
    if kind == "Image":
        return [rect, {"type": "Image", "hitTarget": False}]
    if kind == "HitImage":
        return [rect, {"type": "Image"}]
    if kind == "RawImage":
        return [rect, {"type": "RawImage", "hitTarget": False}]
    if kind == "FadeGroup":
        return [rect, {"type": "FadeGroup"}]
    if kind == "ScrollView":
        return [rect, {"type": "Image"}, {"type": "ScrollView", "vertical": False}]
    if kind == "Canvas":
        return [rect, {"type": "Canvas"}]
    raise SystemExit("forms: unknown widget kind %s" % kind)


def template(asset, logic, paths, extras=()):
    """The template of one form: the root carries the logic; every path becomes objects."""
    root = {"name": asset, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                          {"type": "Moru." + logic}], "children": []}
    kinds = {}
    for path, kind in paths:
        if path in kinds and kinds[path] != kind:
            raise SystemExit("forms: %s declares %s twice with other kinds" % (logic, path))
        kinds[path] = kind
    # Every prefix of a path is an object too (a plain rect unless declared).
    entries = [(p, kinds.get(p, "Rect"), {}) for p in _prefixes(paths)] + list(extras)
    nodes = {"": root}
    cells = {"": (0, 0)}
    k = 0
    for path, kind, opts in entries:
        parent, _, name = path.rpartition("/")
        comps = _components(kind)
        px, py = cells[parent]
        if "pos" in opts:
            cell = (px + opts["pos"][0], py + opts["pos"][1])
        elif opts.get("cell", True):
            cell = (-455 + (k % COLUMNS) * CELL_W, 900 - (k // COLUMNS) * CELL_H)
            k += 1
        else:
            cell = (px, py)
        comps[0] = dict(comps[0], anchorPos=[cell[0] - px, cell[1] - py])
        if "logic" in opts:
            comps.append({"type": "Moru." + opts["logic"]})
        node = {"name": name, "components": comps}
        nodes[parent].setdefault("children", []).append(node)
        key = path if "unique" not in opts else "%s#%d" % (path, opts["unique"])
        if key in nodes:
            raise SystemExit("forms: %s holds %s twice" % (asset, path))
        nodes[key] = node
        cells[key] = cell
        # Children of a repeated name attach to its latest copy.
        nodes[path] = node
        cells[path] = cell
    for path, tweak in TWEAKS.get(asset, {}).items():
        node = nodes[path]
        comps = node["components"]
        parent = path.rpartition("/")[0]
        if "pos" in tweak:
            comps[0]["anchorPos"] = [tweak["pos"][0] - cells[parent][0], tweak["pos"][1] - cells[parent][1]]
        if "local" in tweak:
            comps[0]["anchorPos"] = list(tweak["local"])
        if "size" in tweak:
            comps[0]["sizeOffset"] = list(tweak["size"])
        for kind, fields in tweak.get("fields", {}).items():
            for c in comps:
                if c["type"] == kind:
                    c.update(fields)
        comps.extend(dict(c) for c in tweak.get("add", []))
    return root


def build(root):
    """Template file names (under Prefabs/UI) -> documents."""
    classes = declared(root)
    out = {}
    for asset, parts in FORMS.items():
        if any(part in classes for part in parts):
            paths = [p for part in parts for p in classes.get(part, [])]
            extra = EXTRAS[asset](classes) if asset in EXTRAS else ()
            doc = template(asset, parts[0], paths, extra)
            for path, (rect, comps) in ADDONS.get(asset, {}).items():
                _attach(doc, path, rect, comps)
            mainscreen.apply(asset, doc)
            out[asset + ".prefab"] = doc
    return out


# ---- the shop ----
SOURCES += ["src/meta/shop/UIStore.h", "src/meta/shop/StoreCells.h", "src/meta/shop/EndlessTreasure.h",
            "src/meta/shop/UIStorePopup.h", "src/meta/shop/UIMainBoostPopup.h", "src/meta/shop/GiftPopups.h",
            "src/meta/shop/UIShopClassic.h"]
FORMS.update({"UIStore": ["UIStore"], "UIStorePopup": ["UIStorePopup"], "UIMainBoostPopup": ["UIMainBoostPopup"],
              "UIBuyNetGift": ["UIBuyNetGift"], "UINewPackPopup": ["UINewPackPopup"], "UIEggPopup": ["UIEggPopup"],
              "UIShopClassic": ["UIShop"], "UIShopTips": ["UIShopTips"]})

# Where each part of a cell sits in the cell (local offset, size); the cell's own size.
SHOP_CELLS = {
    "ItemStore": ([300, 400], {
        "txtTittle": ([0, 160], [280, 44]), "imgScale1": ([-105, 150], [90, 90]), "imgScale1/txtValue": ([0, 0], [90, 80]),
        "imgScale2": ([105, 150], [90, 90]), "imgScale2/txtValue": ([0, 0], [90, 44]), "icon": ([0, 40], [150, 150]),
        "txtNum": ([0, -70], [280, 44]), "imgMask": ([0, 0], [300, 400]), "btnBuy": ([0, -150], [240, 80]),
        "btnBuy/txtPrice": ([20, 0], [160, 44]), "btnBuy/imgDiamond": ([-85, 0], [44, 44]),
        "btnBuy/imgDollar": ([-85, 0], [44, 44])}),
    "ItemDiamond": ([300, 360], {
        "icon": ([0, 60], [160, 160]), "txtNum": ([0, -50], [280, 44]), "btnBuy": ([0, -130], [240, 80]),
        "btnBuy/txtPrice": ([0, 0], [200, 44]), "imgDouble": ([-110, 140], [60, 60]), "txtAdd": ([60, 140], [160, 44])}),
    "ItemGift": ([960, 300], {
        "txtName": ([-200, 110], [500, 50]), "imgPercent": ([380, 100], [120, 80]), "imgPercent/txtValue": ([0, 0], [120, 44]),
        "Scroll View": ([-100, -10], [700, 120]), "Scroll View/Viewport": ([0, 0], [700, 120]),
        "Scroll View/Viewport/Content": ([0, 0], [700, 110]), "icon": ([0, 0], [100, 100]), "icon/Image": ([0, 10], [80, 80]),
        "icon/txtNum": ([0, -40], [100, 36]), "btnBuy": ([360, -90], [200, 80])}),
    "MonthlyCard": ([960, 420], {
        "imgTittle": ([0, 160], [500, 70]), "Layout": ([-120, 20], [680, 120]), "imgItem": ([0, 0], [100, 110]),
        "imgItem/imgIcon": ([0, 10], [80, 80]), "imgItem/txtNum": ([0, -45], [100, 36]), "btnPurchase": ([300, -140], [260, 90]),
        "btnPurchase/txtPrice": ([0, 10], [220, 44]), "btnPurchase/txtRemainDay": ([0, -70], [300, 40]),
        "btnPurchase/imgMask": ([0, 0], [260, 90])}),
    "ItemEgg": ([300, 420], {
        "btnBuy": ([0, -20], [260, 300]), "btnBuy/imgTime": ([-100, -110], [44, 44]), "btnBuy/txtTime": ([20, -110], [200, 44]),
        "btnAdReady": ([0, -190], [260, 60]), "btnAdLoading": ([0, -190], [260, 60]),
        "btnAdLoading/txtAdRefresh": ([0, 0], [250, 40])}),
    "ItemTreasure": ([960, 200], {
        "imgLock": ([-420, 0], [80, 80]), "Layout": ([-130, 0], [420, 160]), "Layout/item1": ([-100, 0], [130, 150]),
        "Layout/item1/imgIcon": ([0, 15], [100, 100]), "Layout/item1/txtNum": ([0, -55], [120, 36]),
        "Layout/item2": ([100, 0], [130, 150]), "Layout/item2/imgIcon": ([0, 15], [100, 100]),
        "Layout/item2/txtNum": ([0, -55], [120, 36]), "item3": ([170, 0], [130, 150]), "item3/imgIcon": ([0, 15], [100, 100]),
        "item3/txtNum": ([0, -55], [120, 36]), "btnFree": ([360, 0], [200, 80]), "btnPrice": ([360, 0], [200, 80]),
        "btnAd": ([360, 0], [200, 80]), "Mask": ([0, 0], [960, 200]), "Gou": ([360, 0], [80, 80]),
        "Arrow": ([0, 110], [60, 30]), "Arrow/imgMask": ([0, 0], [60, 30]), "Arrow/imgHightLight": ([0, 0], [60, 30])}),
    "UIShopProp": ([300, 300], {
        "Icon": ([0, 60], [120, 120]), "NameTxt": ([0, 130], [280, 40]), "MsgTxt": ([0, -20], [280, 40]),
        "NumTxt": ([100, 20], [80, 36]), "Button": ([0, -100], [240, 80]), "Button/PriceTF": ([0, 0], [220, 70]),
        "Button/PriceTF/Image": ([-80, 0], [40, 40]), "Button/PriceTF/Text": ([-70, 0], [60, 40]),
        "Button/PriceTF/priceNum": ([30, 0], [140, 40])}),
}
# The paths a cell's own table declares are relative to the cell.
STORE_TEMPLATES = {"BG/Panels/PanelPeriodic/itemStore": "ItemStore", "BG/Panels/PanelSpecial/itemStore": "ItemStore",
                   "BG/Panels/PanelBoost/itemStore": "ItemStore", "BG/Panels/PanelExchange/itemStore": "ItemStore",
                   "BG/Panels/PanelDiamonds/itemDiamond": "ItemDiamond", "BG/Panels/PanelAntsClub/Card": "MonthlyCard"}
EGG_CELLS = ["BG/Panels/PanelExchange/Scroll View/Viewport/Content/EggBar/Layout/" + n
             for n in ("eggBasci", "eggAdvanced", "eggPremium")]
TREASURE_STEPS = 6
TREASURE_BUTTONS = {"btnFree": "Free", "btnPrice": "$3.99", "btnAd": "Watch"}


def _cell_parts(prefix, cls, classes):
    return _below(prefix, classes.get(cls, []))


def _cell_tweaks(prefix, cls, pos=None):
    size, parts = SHOP_CELLS[cls]
    out = {prefix: dict({"size": size}, **({"local": pos} if pos else {}))}
    for part, (local, psize) in parts.items():
        out[prefix + "/" + part] = {"local": local, "size": psize}
    return out


# The tab buttons' captions, drawn on the tabs.
STORE_TABS = {"Scroll View/Viewport/Content/btnPeriodic": "Deals", "Scroll View/Viewport/Content/btnAntsClub": "Club",
              "Scroll View/Viewport/Content/btnDiamond": "Diamonds", "Scroll View/Viewport/Content/btnExchange": "Exchange",
              "Scroll View/Viewport/Content/btnBoost": "Boosts", "Scroll View/Viewport/Content/btnTreasure": "Treasure",
              "btnSpecial": "Special"}


def _store(classes):
    out = [("BG/Btns/%s/Caption" % tab, "Text", {"cell": False}) for tab in STORE_TABS]
    for path, cls in STORE_TEMPLATES.items():
        out += _cell_parts(path, cls, classes)
    for path in EGG_CELLS:
        out += _cell_parts(path, "ItemEgg", classes)
    for i in range(TREASURE_STEPS):
        step = "BG/Panels/PanelEndlessTreasure/Layout/Treasure%d" % i
        out.append((step, "Image", {"cell": False}))
        out += _cell_parts(step, "ItemTreasure", classes)
        out += [("%s/%s/Caption" % (step, b), "Text", {"cell": False}) for b in TREASURE_BUTTONS]
    return out


def _boost_popup(classes):
    return _cell_parts("BG/itemGift", "ItemGift", classes)


def _classic_shop(classes):
    return _cell_parts("BG/prop", "UIShopProp", classes)


EXTRAS.update({"UIStore": _store, "UIMainBoostPopup": _boost_popup, "UIShopClassic": _classic_shop})

_VLIST = {"type": "VerticalLayout", "spacing": 12, "childAlignment": "UpperCenter"}
_HLIST = {"type": "HorizontalLayout", "spacing": 12, "childAlignment": "MiddleLeft"}
_GRID3 = {"type": "GridLayout", "cellSize": [300, 400], "spacing": [20, 20], "constraint": "FixedColumnCount",
          "constraintCount": 3}
_BACK = {"type": "Image", "color": [0.12, 0.1, 0.08, 0.96]}
_PANEL = {"type": "Image", "color": [0.2, 0.17, 0.13, 1.0], "hitTarget": False}


def _scroll(prefix, size, vertical=True):
    """A scroll view with its viewport and content under prefix."""
    return {prefix + "/Scroll View": {"local": [0, 0], "size": size,
                                      "fields": {"ScrollView": {"horizontal": not vertical, "vertical": vertical,
                                                                "content": "Viewport/Content", "viewport": "Viewport"}}},
            prefix + "/Scroll View/Viewport": {"local": [0, 0], "size": size},
            prefix + "/Scroll View/Viewport/Content": {"local": [0, 0], "size": size}}


def _store_tweaks():
    t = {"BG": {"pos": [0, 0], "size": [1080, 1920], "add": [_BACK]},
         "BG/Btns": {"local": [0, 800], "size": [1080, 140]},
         "BG/Btns/btnSpecial": {"local": [-430, -110], "size": [170, 90]},
         "BG/Btns/btnSpecial/imgSelect": {"local": [0, -50], "size": [160, 10]},
         "BG/Panels": {"local": [0, -90], "size": [1040, 1560]}}
    t.update(_scroll("BG/Btns", [1040, 110], vertical=False))
    t["BG/Btns/Scroll View/Viewport/Content"]["add"] = [dict(_HLIST, spacing=8)]
    for tab in ("btnPeriodic", "btnAntsClub", "btnDiamond", "btnExchange", "btnBoost", "btnTreasure"):
        base = "BG/Btns/Scroll View/Viewport/Content/" + tab
        t[base] = {"size": [165, 96]}
        t[base + "/imgSelect"] = {"local": [0, -44], "size": [150, 10]}
    for tab, caption in STORE_TABS.items():
        t["BG/Btns/%s/Caption" % tab] = {"local": [0, 4], "size": [160, 60],
                                         "fields": {"Text": {"text": caption, "fontSize": 30, "alignment": "MiddleCenter"}}}
    t["BG/Btns/Scroll View/Viewport/Content/btnExchange/RedPoint"] = {"local": [70, 38], "size": [28, 28]}
    panels = ["PanelPeriodic", "PanelSpecial", "PanelBoost", "PanelDiamonds", "PanelAntsClub", "PanelExchange",
              "PanelEndlessTreasure"]
    for p in panels:
        t["BG/Panels/" + p] = {"local": [0, 0], "size": [1040, 1560], "add": [_PANEL]}
    for p in ("PanelPeriodic", "PanelSpecial", "PanelExchange"):
        t.update(_scroll("BG/Panels/" + p, [1000, 1500]))
        t["BG/Panels/%s/Scroll View/Viewport/Content" % p]["add"] = [dict(_VLIST, spacing=20)]
    sections = {"PanelPeriodic": ["DailyOffer", "WeeklyOffer"], "PanelSpecial": ["NewbieOffer", "LimitedTimeOffer"],
                "PanelExchange": ["EggBar", "ResBar", "AntSpeedBar", "UpgradeSpeedBar", "DoubleCarryCapaciyBar"]}
    for p, names in sections.items():
        for n in names:
            sec = "BG/Panels/%s/Scroll View/Viewport/Content/%s" % (p, n)
            t[sec] = {"size": [1000, 430]}
            t[sec + "/Layout"] = {"local": [0, 0], "size": [1000, 420], "add": [dict(_HLIST, childAlignment="MiddleCenter")]}
    for p in ("PanelBoost", "PanelDiamonds"):
        t.update(_scroll("BG/Panels/" + p, [1000, 1400]))
        t["BG/Panels/%s/Scroll View" % p]["local"] = [0, -60]
        t["BG/Panels/%s/Scroll View/Viewport/Content" % p]["add"] = [_GRID3]
    t["BG/Panels/PanelBoost/txtDes"] = {"local": [0, 720], "size": [900, 50]}
    t["BG/Panels/PanelDiamonds/imgTitle"] = {"local": [0, 720], "size": [500, 80]}
    t["BG/Panels/PanelAntsClub/Layout"] = {"local": [0, 0], "size": [1000, 1500], "add": [dict(_VLIST, spacing=30)]}
    t["BG/Panels/PanelEndlessTreasure/Layout"] = {"local": [0, 0], "size": [1000, 1500], "add": [dict(_VLIST, spacing=40)]}
    for path, cls in STORE_TEMPLATES.items():
        t.update(_cell_tweaks(path, cls, [0, 0]))
    for path in EGG_CELLS:
        t.update(_cell_tweaks(path, "ItemEgg"))
    for i in range(TREASURE_STEPS):
        step = "BG/Panels/PanelEndlessTreasure/Layout/Treasure%d" % i
        t.update(_cell_tweaks(step, "ItemTreasure"))
        for b, caption in TREASURE_BUTTONS.items():
            t["%s/%s/Caption" % (step, b)] = {"local": [0, 0], "size": [190, 60],
                                              "fields": {"Text": {"text": caption, "alignment": "MiddleCenter"}}}
    t["BG/Panels/PanelAntsClub/Card/Layout"]["add"] = [dict(_HLIST, spacing=20)]
    return t


def _popup(size, places):
    """A centred popup panel "BG" of size with its parts at local offsets."""
    t = {"BG": {"pos": [0, 0], "size": size, "add": [dict(_PANEL, hitTarget=True)]}}
    for path, (local, psize) in places.items():
        t["BG/" + path] = {"local": local, "size": psize}
    return t


_ITEM_LIST = {"imgItem": ([0, 20], [900, 400]), "imgItem/Scroll View": ([0, 0], [880, 380]),
              "imgItem/Scroll View/Viewport": ([0, 0], [880, 380]),
              "imgItem/Scroll View/Viewport/Content": ([0, 0], [860, 370]),
              "imgItem/Scroll View/Viewport/itemBar": ([0, 0], [820, 110]),
              "imgItem/Scroll View/Viewport/itemBar/imgIconBg": ([-340, 0], [100, 100]),
              "imgItem/Scroll View/Viewport/itemBar/imgIconBg/icon": ([0, 0], [90, 90]),
              "imgItem/Scroll View/Viewport/itemBar/txtName": ([-50, 0], [400, 44]),
              "imgItem/Scroll View/Viewport/itemBar/txtNum": ([300, 0], [160, 44])}

_PAY_ICONS = {"imgDiamond": "Common/icon_zuanshi_2", "imgDollar": "Common/icon_dollar"}


def _pay_icons(tweaks, button):
    for name, sprite in _PAY_ICONS.items():
        tweaks[button + "/" + name].setdefault("fields", {})["Image"] = {"sprite": sprite}


TWEAKS["UIStore"] = _store_tweaks()
for _path, _cls in STORE_TEMPLATES.items():
    if _cls == "ItemStore":
        _pay_icons(TWEAKS["UIStore"], _path + "/btnBuy")
TWEAKS["UIStorePopup"] = _popup([960, 900], dict(_ITEM_LIST, **{
    "btnClose": ([420, 400], [80, 80]), "txtName": ([0, 380], [700, 60]), "txtDes": ([0, -250], [880, 60]),
    "btnPurchase": ([0, -360], [320, 100]), "btnPurchase/imgDiamond": ([-120, 0], [50, 50]),
    "btnPurchase/imgDollar": ([-120, 0], [50, 50]), "btnPurchase/txtPrice": ([20, 0], [220, 50])}))
TWEAKS["UIStorePopup"]["BG/imgItem/Scroll View/Viewport/Content"]["add"] = [dict(_VLIST, spacing=8)]
_pay_icons(TWEAKS["UIStorePopup"], "BG/btnPurchase")
TWEAKS["UINewPackPopup"] = _popup([960, 1100], dict(_ITEM_LIST, **{
    "btnClose": ([420, 500], [80, 80]), "imgTittle": ([0, 470], [600, 70]), "imgScale": ([380, 380], [120, 100]),
    "imgScale/txtRate": ([0, 0], [120, 44]), "imgTimer": ([0, 380], [300, 50]), "imgTimer/txtCountDown": ([0, 0], [300, 44]),
    "txtDes": ([0, 300], [880, 50]), "txtLimitNum": ([0, -260], [600, 44]), "btnPurchase": ([0, -420], [320, 100]),
    "btnPurchase/txtPrice": ([0, 0], [280, 50])}))
TWEAKS["UINewPackPopup"]["BG/imgItem/Scroll View/Viewport/Content"]["add"] = [dict(_VLIST, spacing=8)]
TWEAKS["UIMainBoostPopup"] = dict(_popup([1000, 1200], {"btnClose": ([450, 560], [80, 80]),
                                                         "Layout": ([0, -20], [980, 1000])}),
                                  **_cell_tweaks("BG/itemGift", "ItemGift", [0, 0]))
TWEAKS["UIMainBoostPopup"]["BG/Layout"]["add"] = [dict(_VLIST, spacing=30)]
TWEAKS["UIMainBoostPopup"]["BG/itemGift/Scroll View/Viewport/Content"]["add"] = [_HLIST]
TWEAKS["UIBuyNetGift"] = _popup([1000, 1300], dict(
    {"gifBox_%d" % n: ([0, 0], [860, 1000]) for n in (1, 2, 3)},
    **{"gifBox_%d/buyBtn" % n: ([0, -400], [320, 100]) for n in (1, 2, 3)},
    **{"gifBox_1/StarGrid": ([0, 300], [500, 60]), "gifBox_3/StarGrid": ([-280, 300], [250, 60]),
       "gifBox_3/StarGrid (1)": ([0, 300], [250, 60]), "gifBox_3/StarGrid (2)": ([280, 300], [250, 60]),
       "LeftButton": ([-460, 0], [80, 160]), "RightButton": ([460, 0], [80, 160]), "Close": ([460, 610], [80, 80])}))
TWEAKS["UIEggPopup"] = _popup([900, 1000], {
    "btnClose": ([400, 450], [80, 80]), "txtName": ([0, 420], [600, 60]), "imgItem": ([0, 120], [800, 500]),
    "imgItem/imgEgg": ([0, 120], [220, 220]), "imgItem/txtDescription": ([0, -40], [760, 50]),
    "imgItem/itemBar": ([0, -160], [760, 120]), "imgItem/itemBar/imgIconBG": ([-300, 0], [110, 110]),
    "imgItem/itemBar/imgIconBG/imgIcon": ([0, 0], [90, 90]), "imgItem/itemBar/imgIconBG/txtName": ([300, 0], [400, 44]),
    "imgItem/itemBar/imgIconBG/txtNum": ([560, 0], [120, 44]), "txtWaitTime": ([0, -220], [600, 50]),
    "btnLayout": ([0, -360], [800, 120]), "btnLayout/btnAdGet": ([0, 0], [320, 100]),
    "btnLayout/btnAdGet/btnAdPass": ([260, 0], [160, 80]), "btnLayout/btnGet": ([0, 0], [320, 100]),
    "btnLayout/btnGet/txtFree": ([0, 0], [280, 50])})
TWEAKS["UIShopTips"] = {"Close": {"pos": [430, 300], "size": [80, 80]},
                        "Image": {"pos": [0, 0], "size": [900, 500], "add": [dict(_PANEL, hitTarget=True)]},
                        "Image/Button01": {"local": [-200, -150], "size": [300, 100]},
                        "Image/Button02": {"local": [200, -150], "size": [300, 100]}}
_CLASSIC = dict({"BG": {"pos": [0, 0], "size": [1080, 1920], "add": [_BACK]},
                 "BG/Close": {"local": [470, 880], "size": [90, 90]},
                 "BG/Mask02": {"local": [0, 780], "size": [1000, 120]},
                 "BG/Mask02/TogglePanel": {"local": [0, 0], "size": [1000, 110], "add": [{"type": "ToggleGroup"}]},
                 "BG/Mask": {"local": [0, -100], "size": [1000, 1500],
                             "fields": {"ScrollView": {"vertical": True, "horizontal": False}}}},
                **{"BG/Mask02/TogglePanel/Toggle%02d" % (i + 1): {"local": [-400 + 200 * i, 0], "size": [180, 90],
                                                                   "fields": {"Toggle": {"group": ".."}}}
                   for i in range(5)},
                **{"BG/Mask/" + g: {"local": [0, 0], "size": [1000, 1500],
                                    "add": [dict(_GRID3, cellSize=[300, 300])]}
                   for g in ("DiamondGrid", "ResourceGrid", "SpeedUpGrid", "AntGrid", "SpecialGrid")},
                **_cell_tweaks("BG/prop", "UIShopProp", [0, 0]))
TWEAKS["UIShopClassic"] = _CLASSIC
# The adventure's forms and the reward form with its cell template.
def _reward_cell(classes):
    return (_below("BG/Reward", classes.get("UITreasureReward", []))
            + _below("BG/UIFragmentAnt", classes.get("UIFragmentAnt", []))
            + _below("BG/Ant", classes.get("UISpecial", [])))


_REWARD_GRID = {"type": "GridLayout", "cellSize": [200, 200], "spacing": [30, 30],
                "constraint": "FixedColumnCount", "constraintCount": 3}
EXTRAS["UIReward"] = _reward_cell
ADDONS["UIReward"] = {"BG/Reward": ({}, [{"type": "Moru.UITreasureReward"}]),
                      "BG/UIFragmentAnt": ({}, [{"type": "Moru.UIFragmentAnt"}]),
                      "BG/Ant": ({}, [{"type": "Moru.UISpecial"}]),
                      **{"BG/Mask/Grid0%d" % n: ({}, [dict(_REWARD_GRID)]) for n in (1, 2, 3)}}
TWEAKS["UIReward"] = {
    "BG": {"pos": [0, 0], "size": [1080, 1920], "fields": {"Image": {"sprite": "UI/panel_dark", "imageType": "Sliced"}}},
    "BG/Image": {"local": [0, 600], "size": [600, 120]}, "BG/TitleText": {"local": [0, 600], "size": [600, 120]},
    "BG/Mask": {"local": [0, 0], "size": [680, 900]},
    **{"BG/Mask/Grid0%d" % n: {"local": [0, 0], "size": [680, 900]} for n in (1, 2, 3)},
    "BG/Reward": {"local": [0, -700], "size": [200, 200]},
    "BG/Reward/Icon": {"local": [0, 20], "size": [120, 120]}, "BG/Reward/NumTxt": {"local": [0, -70], "size": [200, 44]},
    "BG/Reward/NameTxt": {"local": [0, 120], "size": [200, 44]},
    "BG/UIFragmentAnt": {"local": [-250, -700], "size": [200, 200]},
    "BG/Ant": {"local": [250, -700], "size": [200, 200]},
    "RewardInfoPanel": {"pos": [0, 0], "size": [700, 360], "fields": {"Image": {"sprite": "UI/panel_dark", "imageType": "Sliced"}}},
    "RewardInfoPanel/Icon": {"local": [-240, 40], "size": [160, 160]},
    "RewardInfoPanel/NameTxt": {"local": [80, 100], "size": [440, 50]},
    "RewardInfoPanel/NumTxt": {"local": [80, 40], "size": [440, 50]},
    "RewardInfoPanel/Msg": {"local": [0, -100], "size": [640, 120]},
    "RewardInfoPanel/Msg/Txt": {"local": [0, 0], "size": [640, 120]},
}
BOX_SPRITE = "Gift/button_yiluandalibao"


def _adventure_boxes(classes):
    """Each of the three box rows holds as many box pictures as its number."""
    out = []
    for n in (1, 2, 3):
        for k in range(n):
            out.append(("TreasureBoxAni/TreasureBox0%d/Box%d" % (n, k), "Image",
                        {"cell": False, "pos": [int((k - (n - 1) / 2) * 240), 0]}))
    return out


EXTRAS["UIAdventureReward"] = _adventure_boxes
TWEAKS["UIAdventureReward"] = {
    "TreasureBoxAni": {"pos": [0, 0], "size": [900, 400]},
    **{"TreasureBoxAni/TreasureBox0%d" % n: {"local": [0, 0], "size": [800, 300]} for n in (1, 2, 3)},
    **{"TreasureBoxAni/TreasureBox0%d/Box%d" % (n, k): {"size": [200, 200], "fields": {"Image": {"sprite": BOX_SPRITE}}}
       for n in (1, 2, 3) for k in range(n)},
}


def _card_view(node, classes):
    """A card view at node: its parts, and the hero card inside its hero frame."""
    hero = node + "/Content/Frame/FrameSpecialAnt/UISpecial"
    return (_below(node, classes.get("UIOccupyCard", [])) + [(hero, "Rect", {"cell": False, "logic": "UISpecial"})]
            + _below(hero, classes.get("UISpecial", [])))


def _card_view_tweaks(node):
    """Where the parts of a card view sit on its 300 x 460 face."""
    out = {node: {"size": [300, 460], "fields": {"Image": {"sprite": "UI/panel", "imageType": "Sliced"}}}}
    for bg in ("Lan", "Zi", "Cheng"):
        out[node + "/Content/Bg/" + bg] = {"local": [0, 0], "size": [300, 460]}
    out[node + "/Content/Bg/Lan"]["fields"] = {"Image": {"color": [0.35, 0.55, 0.9, 1]}}
    out[node + "/Content/Bg/Zi"]["fields"] = {"Image": {"color": [0.6, 0.4, 0.85, 1]}}
    out[node + "/Content/Bg/Cheng"]["fields"] = {"Image": {"color": [0.95, 0.6, 0.2, 1]}}
    for frame in ("FrameBuff", "FrameBoss", "FrameSpecialAnt"):
        out[node + "/Content/Frame/" + frame] = {"local": [0, 80], "size": [200, 200]}
    out[node + "/Content/Frame"] = {"local": [0, 0], "size": [300, 460]}
    out[node + "/Content"] = {"local": [0, 0], "size": [300, 460]}
    out[node + "/Content/Bg"] = {"local": [0, 0], "size": [300, 460]}
    out[node + "/Content/Frame/FrameBuff/Icon"] = {"local": [0, 0], "size": [160, 160]}
    out[node + "/Content/Frame/FrameBoss/Icon"] = {"local": [0, 0], "size": [160, 160]}
    out[node + "/Content/Frame/FrameBoss/Text (TMP)"] = {"local": [0, -90], "size": [200, 40]}
    out[node + "/Content/NameTxt"] = {"local": [0, 200], "size": [280, 44]}
    out[node + "/Content/NewObj"] = {"local": [110, 200], "size": [60, 60],
                                     "fields": {"Image": {"sprite": "UI/badge"}}}
    out[node + "/Content/Msg"] = {"local": [0, -120], "size": [280, 180]}
    out[node + "/Content/Msg/MsgTxt"] = {"local": [0, 10], "size": [280, 120]}
    out[node + "/Content/Msg/CE"] = {"local": [0, -70], "size": [280, 44]}
    out[node + "/Content/Msg/CE/CETxt"] = {"local": [0, 0], "size": [280, 44]}
    return out


EXTRAS["UIOccupyCardSelect"] = lambda classes: _card_view("UIOccupyCard", classes)
ADDONS["UIOccupyCardSelect"] = {
    "UIOccupyCard": ({}, [{"type": "Moru.UIOccupyCard"}]),
    "Grid": ({}, [{"type": "GridLayout", "cellSize": [300, 460], "spacing": [30, 30],
                   "constraint": "FixedColumnCount", "constraintCount": 3}]),
    "SkillGird": ({}, [{"type": "HorizontalLayout", "spacing": 10}]),
}
TWEAKS["UIOccupyCardSelect"] = dict(_card_view_tweaks("UIOccupyCard"), **{
    "Count": {"pos": [0, 500], "size": [200, 80]},
    "Grid": {"pos": [0, 0], "size": [960, 460]},
    "SkillGird": {"pos": [0, -400], "size": [900, 100]},
    "SelectCard": {"pos": [0, -700], "size": [90, 90]},
    "SelectCard/Mark": {"local": [0, 0], "size": [90, 90]},
    "SelectCard/Info": {"local": [0, 0], "size": [90, 90]},
    "SelectCard/Info/Icon": {"local": [0, 0], "size": [80, 80]},
    "UIOccupyCard": {"pos": [0, -700], "size": [300, 460],
                     "fields": {"Image": {"sprite": "UI/panel", "imageType": "Sliced"}}},
})

TWEAKS["UIWar"].update({
    "Activity/AdventureActivity": {"pos": [300, 450], "size": [360, 200]},
    "Activity/AdventureActivity/LockImage": {"local": [0, 0], "size": [360, 200]},
    "Activity/AdventureActivity/LockImage/Button": {"local": [0, 0], "size": [360, 200]},
    "Activity/AdventureActivity/Time": {"local": [0, 60], "size": [300, 50]},
    "Activity/AdventureActivity/Time/TimeText": {"local": [0, 0], "size": [300, 44]},
    "Activity/AdventureActivity/GoButton": {"local": [0, -40], "size": [260, 80]},
    "Activity/AdventureActivity/GoButton/BarText": {"local": [0, 0], "size": [240, 44]},
    "Activity/AdventureActivity/GoButtonDis": {"local": [0, -40], "size": [260, 80]},
})

# The adventure's stand-alone button on the main screen's right side, above the bag: the
# way in a player sees without opening the war form; its time text is its label.
SOURCES.append("src/battles/adventure/AdventureEntry.h")
EXTRAS["UIMainLow"] = lambda classes: [("RightPanel/AdventureBtn", "Rect", {"logic": "AdventureBtn"})] + _below(
    "RightPanel/AdventureBtn", classes.get("AdventureBtn", []))

# The adventure HUD: the level block at the top, the record button left of it, the pause
# button right; its "UISpecialAntArrange" holds the line-up panel as the panel's own host
# template has it.
TWEAKS["UIAdventureFight"] = {
    "LevelData": {"pos": [0, 820], "size": [420, 140], "fields": {}},
    "LevelData/LvTxt": {"local": [0, 30], "size": [400, 50]}, "LevelData/TimeTxt": {"local": [0, -30], "size": [400, 50]},
    "RewardButton": {"pos": [-420, 820], "size": [140, 140],
                     "fields": {"Image": {"sprite": "Award/icon_BagItem"}}},
    "PauseButton": {"pos": [420, 820], "size": [140, 140], "fields": {"Image": {"sprite": "UI/button_blue"}}},
    "MyCE": {"pos": [-300, 680]}, "EnemyCE": {"pos": [300, 680]}, "Award": {"pos": [0, 600]},
}
ADDONS["UIAdventureFight"] = {"LevelData": ({}, [{"type": "Image", "sprite": "UI/panel_dark", "imageType": "Sliced",
                                                  "hitTarget": False}])}


def _graft_lineup(out):
    """Puts the line-up panel's host template under the HUD's "UISpecialAntArrange"."""
    import copy
    hud, host = out.get("UIAdventureFight.prefab"), out.get("UISpecialAntFightArrange.prefab")
    if not hud or not host:
        return
    node = next(c for c in hud["children"] if c["name"] == "UISpecialAntArrange")
    panel = copy.deepcopy(host)
    node["components"] = panel["components"]
    node["children"] = panel.get("children", [])


# The record: its tabs above, the three lists in one scrolled column, the templates.
def _record_views(classes):
    hero = "PopWin/RewardSpecialAnt/UISpecial"
    return (_card_view("PopWin/UIOccupyCard", classes) + _below("PopWin/RewardItem", classes.get("UITreasureReward", []))
            + [(hero, "Rect", {"cell": False, "logic": "UISpecial"})] + _below(hero, classes.get("UISpecial", [])))


RECORD_GRID = {"type": "GridLayout", "cellSize": [300, 460], "spacing": [20, 20], "constraint": "FixedColumnCount",
               "constraintCount": 3}
EXTRAS["UIAdventureRecord"] = _record_views
ADDONS["UIAdventureRecord"] = {
    "PopWin/UIOccupyCard": ({}, [{"type": "Moru.UIOccupyCard"}]),
    "PopWin/RewardItem": ({}, [{"type": "Moru.UITreasureReward"}]),
    "PopWin/ScrollView/content": ({}, [{"type": "VerticalLayout", "spacing": 20}]),
    "PopWin/ScrollView/content/contentStrengthen": ({}, [RECORD_GRID]),
    "PopWin/ScrollView/content/contentRewardItem": ({}, [dict(RECORD_GRID, cellSize=[200, 200])]),
    "PopWin/ScrollView/content/contentRewardSpecialAnt": ({}, [dict(RECORD_GRID, cellSize=[200, 260])]),
}
TWEAKS["UIAdventureRecord"] = dict(_card_view_tweaks("PopWin/UIOccupyCard"), **{
    "PopWin": {"pos": [0, 0], "size": [1000, 1500], "fields": {}},
    "CloseButton": {"pos": [440, 760], "size": [100, 100], "fields": {"Image": {"sprite": "UI/close"}}},
    "PopWin/menu": {"local": [0, 650], "size": [800, 100]},
    "PopWin/menu/StrengthenButton": {"local": [-200, 0], "size": [300, 90], "fields": {"Image": {"sprite": "UI/tab_on"}}},
    "PopWin/menu/RewardButton": {"local": [200, 0], "size": [300, 90], "fields": {"Image": {"sprite": "UI/tab_on"}}},
    "PopWin/ScrollView": {"local": [0, -50], "size": [960, 1300]},
    "PopWin/ScrollView/content": {"local": [0, 0], "size": [960, 1300]},
    "PopWin/ScrollView/content/contentStrengthen": {"local": [0, 0], "size": [960, 1300]},
    "PopWin/ScrollView/content/contentRewardItem": {"local": [0, 0], "size": [960, 640]},
    "PopWin/ScrollView/content/contentRewardSpecialAnt": {"local": [0, 0], "size": [960, 640]},
    "PopWin/UIOccupyCard": {"pos": [0, -900], "size": [300, 460],
                            "fields": {"Image": {"sprite": "UI/panel", "imageType": "Sliced"}}},
    "PopWin/RewardItem": {"pos": [0, -900], "size": [200, 200]},
    "PopWin/RewardItem/Icon": {"local": [0, 20], "size": [120, 120]},
    "PopWin/RewardItem/NumTxt": {"local": [0, -70], "size": [200, 44]},
    "PopWin/RewardSpecialAnt": {"pos": [0, -900], "size": [200, 260]},
})
ADDONS["UIAdventureRecord"]["PopWin"] = ({}, [{"type": "Image", "sprite": "UI/panel_dark", "imageType": "Sliced"}])

_build_forms = build


def build(root):
    out = _build_forms(root)
    _graft_lineup(out)
    return out

# The bag: four tabs over one scroll view, a grid per item group and the hidden card.
SOURCES += ["src/meta/shop/UIBag.h", "src/shell/forms/UIProp.h"]
FORMS["UIBag"] = ["UIBag"]
BAG_GRIDS = ("ResourceGrid", "SpeedUpGrid", "AntGrid", "SpecialGrid")
EXTRAS["UIBag"] = lambda classes: _below("BG/prop", classes.get("UIProp", []))
ADDONS["UIBag"] = dict({"BG/prop": ({}, [{"type": "Moru.UIProp"}]),
                        "BG/TogglePanel": ({}, [{"type": "ToggleGroup"}])},
                       **{"BG/Mask/" + g: ({}, [{"type": "GridLayout", "cellSize": [960, 190], "spacing": [0, 16],
                                                 "constraint": "FixedColumnCount", "constraintCount": 1}])
                          for g in BAG_GRIDS})
TWEAKS["UIBag"] = dict({"BG": {"pos": [0, 0], "size": [1080, 1920], "add": [_BACK]},
                        "BG/Close": {"local": [470, 880], "size": [90, 90]},
                        "BG/TogglePanel": {"local": [0, 760], "size": [1000, 110]},
                        "BG/Mask": {"local": [0, -100], "size": [1000, 1500],
                                    "fields": {"ScrollView": {"vertical": True, "horizontal": False}}},
                        "BG/prop": {"local": [0, -1200], "size": [960, 190], "add": [dict(_PANEL)]},
                        "BG/prop/Icon": {"local": [-380, 0], "size": [150, 150]},
                        "BG/prop/Name": {"local": [-60, 50], "size": [460, 50]},
                        "BG/prop/Msg": {"local": [-60, -30], "size": [460, 80]},
                        "BG/prop/NumText": {"local": [-380, -70], "size": [150, 40]},
                        "BG/prop/UseButton": {"local": [350, 0], "size": [200, 90]},
                        "BG/prop/RedPoint": {"local": [-450, 80], "size": [36, 36]}},
                       **{"BG/TogglePanel/Toggle%02d" % (i + 1): {"local": [-360 + 240 * i, 0], "size": [220, 90],
                                                                   "fields": {"Toggle": {"group": ".."}}}
                          for i in range(4)},
                       **{"BG/TogglePanel/Toggle%02d/RedPoint" % (i + 1): {"local": [95, 35], "size": [30, 30]}
                          for i in range(4)},
                       **{"BG/Mask/" + g: {"local": [0, 0], "size": [1000, 1500]} for g in BAG_GRIDS})


# ---- the developer tools ----
# Their templates go to the developer folder, which only a developer build reads.
SOURCES += ["src/meta/devtools/UITestPanel.h"]
FORMS["UITestPanel"] = ["UITestPanel"]
DEVELOPER_FORMS = {"UITestPanel"}

# The test panel: rows of three, a field before the button it feeds.
_TEST_PANEL_ROWS = [
    [("InputItemNum", "item id"), ("ItemBtn", "Add 1000"), ("AddAllCrystal", "Crystals")],
    [("AddFood", "Plant food"), ("AddMeat", "Meat"), ("AddDiamond", "Diamonds")],
    [("AddHoneydew", "Honeydew"), ("CreateAntWork", "Work ant"), ("CreateTenAntWork", "10 work ants")],
    [("CreateRemoteAnt", "Ranged soldier"), ("CreateShortAnt", "Melee soldier"), ("OnExcavationCompleted", "Dig all")],
    [("InputRoomId", "room number"), ("OnDigRoom", "Dig room"), ("GetAllSpecialAnt", "All heroes")],
    [("InputCardId", "hero id"), ("InputCardStarNum", "stars"), ("AddAntCard", "Add hero")],
    [("InputStageId", "stage"), ("SetStageId", "Set stage"), ("SignDataClear", "Clear sign-in")],
    [("InputForestCD", "seconds"), ("SetForestCD", "Forest cool-down"), ("SignDayAdd", "Sign-in day +1")],
    [("RestEggWaitTime", "Free eggs"), ("RefreshBossBattle", "Blind box"), ("UnlockAllButton", "Unlock all")],
    [("SwitchMusic", "Music"), ("SwitchBlackAnt", "Black ants"), ("SwitchRedAnt", "Red ants")],
    [("InputMonsterId", "monster id"), ("MonsterBtn", "Test monster"), ("RebornButton", "Next world")],
]
# The panel leaves the top of the screen to the developer menu's column (and the goods bar
# above it, which shows what the buttons add) and ends above the bottom bar.
_TEST_COLUMNS, _TEST_TOP, _TEST_STEP = [-345, 0, 345], 385, 80
_LABEL = {"alignment": "MiddleCenter", "fontSize": 28}


def _test_panel_labels(classes):
    out = []
    for row in _TEST_PANEL_ROWS:
        for name, _ in row:
            child = "Placeholder" if name.startswith("Input") else "Label"
            out.append(("BG/%s/%s" % (name, child), "Text", {"cell": False}))
    return out


def _test_panel_layout():
    tweaks = {
        "BG": {"pos": [0, -235], "size": [1060, 990], "add": [dict(_BACK)]},
        "BG/Title": {"local": [-60, 455], "size": [700, 60],
                     "fields": {"Text": {"text": "Developer test panel", "alignment": "MiddleCenter", "fontSize": 36}}},
        "BG/CloseTestPanel": {"local": [450, 455], "size": [90, 70]},
    }
    for r, row in enumerate(_TEST_PANEL_ROWS):
        for c, (name, label) in enumerate(row):
            at = [_TEST_COLUMNS[c], _TEST_TOP - r * _TEST_STEP]
            path = "BG/" + name
            tweaks[path] = {"local": at, "size": [330, 68]}
            if name.startswith("Input"):
                tweaks[path]["fields"] = {"InputField": {"textComponent": "Text", "placeholder": "Placeholder",
                                                         "characterLimit": 9}}
                tweaks[path + "/Text"] = {"local": [0, 0], "size": [300, 56], "fields": {"Text": dict(_LABEL)}}
                tweaks[path + "/Placeholder"] = {"local": [0, 0], "size": [300, 56], "fields": {
                    "Text": dict(_LABEL, text=label, color=[0.75, 0.7, 0.6, 0.8])}}
            else:
                tweaks[path + "/Label"] = {"local": [0, 0], "size": [310, 56],
                                           "fields": {"Text": dict(_LABEL, text=label)}}
    return tweaks


EXTRAS["UITestPanel"] = _test_panel_labels
TWEAKS["UITestPanel"] = _test_panel_layout()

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
    return [("Activity", "Rect", {}), ("Activity/BossActivity", "Rect", {"logic": "BossActivity"})] + _below("Activity/BossActivity", parts)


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


EXTRAS = {"UIRoomWorkAnt": _room_garrison, "UIRoomSoldierAnt": _room_garrison, "UIAntSoul": _ant_soul,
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
TWEAKS = {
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
    for name in path.split("/"):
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
        out += [(entry + "/" + t, "Text", {"cell": False}) for t in ("NameTxt", "LvTxt", "MsgTxt")]
    return out


EXTRAS["UIPlantCollection"] = _food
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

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
    # The bar over a hatching egg (the queen opens one per egg).
    "UIProgressBar": ["UIProgressBar"],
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
          "UIBossSkillPanel": _boss_heads, "UIColony": _boss_panels}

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
        # The hero grid scrolls up and down (its place and cards: the line-up's layout below).
        "BG/Mask": {"fields": {"ScrollView": {"vertical": True}}},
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
    return ([(p, kind, {"cell": False}) for p, kind in _paths_in_order(parts) if p not in ("BG", "BG/Insect")]
            + [("BG/Insect/%s/Icon" % part, "Image", {"cell": False}) for part in HUNT_ICONS])


EXTRAS["UISoldierHunt"] = _hunt_camp
ADDONS["UISoldierHunt"] = {"BG/Insect": ({}, [{"type": "Moru.UIHuntInsect"}]),
                           "BG/Mask": ({}, [{"type": "ScrollView", "horizontal": False, "vertical": True,
                                             "content": "Grid"}]),
                           "BG/TipsTxt": ({}, [{"type": "Button"}])}

TASK_CELLS = 10


def _task_pages(classes):
    """Each page's chest panel and its ten task cells."""
    out = []
    for page in ("BG/TaskMainPanel", "BG/TaskGrowthPanel"):
        # The chest panel's parts each get a cell of their own: the box and go buttons are tapped.
        out += [(p, kind, {}) for p, kind, _ in _below(page, classes.get("UITaskBase", []))]
        out += _repeated(page + "/GridMask/MainScroll/Grid/Task%d", TASK_CELLS, "Rect", "UITaskInfo", classes)
    return out


# The next-world button says what it leads to.
EXTRAS["UITask"] = lambda classes: _task_pages(classes) + [
    (page + "/ProgressPanel/GotoBtn/Txt_36012", "Text", {"cell": False}) for page in ("BG/TaskMainPanel", "BG/TaskGrowthPanel")]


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
                    panel + "/BoxBtn": {"local": [190, -30], "size": [120, 120],
                                         "fields": {"Image": {"sprite": "Main/icon_Gift", "imageType": "Simple"}}},
                    panel + "/GotoBtn/Txt_36012": {"local": [0, 0], "size": [150, 80],
                                                   "fields": {"Text": {"alignment": "MiddleCenter", "fontSize": 26}}},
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
                        c + "/button/Text": {"local": [0, 0], "size": [146, 50],
                                             "fields": {"Text": {"alignment": "MiddleCenter", "fontSize": 22}}},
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
# The colony's top bar and bottom bar together: a tab of the colony's screen (the war, the
# shop, the food form) fills the height between them, and both stay in use.
COLONY_BARS = 440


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
    # Every prefix of a path is an object too (a plain rect unless declared). An extra
    # marked "first" goes before them all, so it is drawn under them (a backing).
    extras = list(extras)
    entries = ([e for e in extras if e[2].get("first")] + [(p, kinds.get(p, "Rect"), {}) for p in _prefixes(paths)]
               + [e for e in extras if not e[2].get("first")])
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
        if "active" in tweak:
            node["active"] = tweak["active"]
        for kind, fields in tweak.get("fields", {}).items():
            for c in comps:
                if c["type"] == kind:
                    c.update(fields)
        comps.extend(dict(c) for c in tweak.get("add", []))
        # A component the object must have: its fields where it has one, added where not.
        for want in tweak.get("ensure", []):
            have = [c for c in comps if c["type"] == want["type"]]
            if have:
                have[0].update(want)
            else:
                comps.append(dict(want))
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
        "icon/txtNum": ([0, -40], [100, 36]), "btnBuy": ([360, -90], [200, 80]), "btnBuy/txtPrice": ([0, 0], [180, 50])}),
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
                                      "ensure": [{"type": "ScrollView", "horizontal": not vertical, "vertical": vertical,
                                                  "content": "Viewport/Content", "viewport": "Viewport"}]},
            prefix + "/Scroll View/Viewport": {"local": [0, 0], "size": size},
            prefix + "/Scroll View/Viewport/Content": {"local": [0, 0], "size": size}}


def _store_tweaks():
    # The shop is a tab of the colony's screen: it lies between the top bar and the bottom
    # bar, whose tabs lead out of it.
    t = {"BG": {"pos": [0, 0], "size": [1080, 1920 - COLONY_BARS], "add": [_BACK]},
         "BG/Btns": {"local": [0, 660], "size": [1080, 140]},
         "BG/Btns/btnSpecial": {"local": [-430, -110], "size": [170, 90]},
         "BG/Btns/btnSpecial/imgSelect": {"local": [0, -50], "size": [160, 10]},
         "BG/Panels": {"local": [0, -70], "size": [1040, 1320]}}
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
        t["BG/Panels/" + p] = {"local": [0, 0], "size": [1040, 1320], "add": [_PANEL]}
    for p in ("PanelPeriodic", "PanelSpecial", "PanelExchange"):
        t.update(_scroll("BG/Panels/" + p, [1000, 1280]))
        t["BG/Panels/%s/Scroll View/Viewport/Content" % p]["add"] = [dict(_VLIST, spacing=20)]
    sections = {"PanelPeriodic": ["DailyOffer", "WeeklyOffer"], "PanelSpecial": ["NewbieOffer", "LimitedTimeOffer"],
                "PanelExchange": ["EggBar", "ResBar", "AntSpeedBar", "UpgradeSpeedBar", "DoubleCarryCapaciyBar"]}
    for p, names in sections.items():
        for n in names:
            sec = "BG/Panels/%s/Scroll View/Viewport/Content/%s" % (p, n)
            t[sec] = {"size": [1000, 430]}
            t[sec + "/Layout"] = {"local": [0, 0], "size": [1000, 420], "add": [dict(_HLIST, childAlignment="MiddleCenter")]}
    for p in ("PanelBoost", "PanelDiamonds"):
        t.update(_scroll("BG/Panels/" + p, [1000, 1180]))
        t["BG/Panels/%s/Scroll View" % p]["local"] = [0, -60]
        t["BG/Panels/%s/Scroll View/Viewport/Content" % p]["add"] = [_GRID3]
    t["BG/Panels/PanelBoost/txtDes"] = {"local": [0, 600], "size": [900, 50]}
    t["BG/Panels/PanelDiamonds/imgTitle"] = {"local": [0, 600], "size": [500, 80]}
    t["BG/Panels/PanelAntsClub/Layout"] = {"local": [0, 0], "size": [1000, 1280], "add": [dict(_VLIST, spacing=30)]}
    t["BG/Panels/PanelEndlessTreasure/Layout"] = {"local": [0, 0], "size": [1000, 1280], "add": [dict(_VLIST, spacing=10)]}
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
TWEAKS["UIMainBoostPopup"]["BG/itemGift/btnBuy/txtPrice"]["fields"] = {
    "Text": {"alignment": "MiddleCenter", "fontSize": 36}}
TWEAKS["UIBuyNetGift"] = _popup([1000, 1300], dict(
    {"gifBox_%d" % n: ([0, 0], [860, 1000]) for n in (1, 2, 3)},
    **{"gifBox_%d/buyBtn" % n: ([0, -400], [320, 100]) for n in (1, 2, 3)},
    **{"gifBox_%d/buyBtn/Price" % n: ([0, 0], [300, 70]) for n in (1, 2, 3)},
    **{"gifBox_%d/Name" % n: ([0, 430], [800, 80]) for n in (1, 2, 3)},
    **{"gifBox_%d/Pop" % n: ([0, 110], [300, 300]) for n in (1, 2, 3)},
    **{"gifBox_%d/Des" % n: ([0, -240], [800, 70]) for n in (1, 2, 3)},
    **{"gifBox_1/StarGrid": ([0, 300], [500, 60]), "gifBox_3/StarGrid": ([-280, 300], [250, 60]),
       "gifBox_3/StarGrid (1)": ([0, 300], [250, 60]), "gifBox_3/StarGrid (2)": ([280, 300], [250, 60]),
       "LeftButton": ([-460, 0], [80, 160]), "RightButton": ([460, 0], [80, 160]), "Close": ([460, 610], [80, 80])}))
for _n in (1, 2, 3):
    for _part, _font in (("Name", 52), ("Des", 34), ("buyBtn/Price", 40)):
        TWEAKS["UIBuyNetGift"]["BG/gifBox_%d/%s" % (_n, _part)]["fields"] = {"Text": {"alignment": "MiddleCenter",
                                                                                      "fontSize": _font}}
    TWEAKS["UIBuyNetGift"]["BG/gifBox_%d/buyBtn" % _n]["fields"] = {"Image": {"sprite": "UI/button_green",
                                                                              "imageType": "Sliced"}}
TWEAKS["UIBuyNetGift"]["BG/LeftButton"]["fields"] = {"Image": {"sprite": "UI/arrow_left", "imageType": "Simple"}}
TWEAKS["UIBuyNetGift"]["BG/RightButton"]["fields"] = {"Image": {"sprite": "UI/arrow_right", "imageType": "Simple"}}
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

# ---- the collection book (429) and its hero info view ----
SOURCES += ["src/meta/passes/UIIllustrated.h", "src/meta/passes/UICollectSpiritInfoView.h"]
FORMS["UIIllustrated"] = ["UIIllustrated", "UICollectSpiritInfoView"]
BOOK_GROUP = "BG/CollectView/CollectViewItem"
BOOK_CARD = BOOK_GROUP + "/Grid/Card"
BOOK_INFO = "BG/AntInfoView/InfoView"
BOOK_SKILL = BOOK_INFO + "/SkillGrid/Skill"
# Captions the form's labels read from the dictionary by their names.
BOOK_CAPTIONS = {"BG/CollectProgress/CollectBtn/Caption_11": ([0, 0], [150, 60]),
                 BOOK_CARD + "/lockMask/Caption_76029": ([0, -20], [170, 40]),
                 BOOK_INFO + "/AntInfo/Info/AtkInfo/Caption_98055": ([0, 25], [260, 40]),
                 BOOK_INFO + "/AntInfo/Info/DefInfo/Caption_98056": ([0, 25], [260, 40]),
                 BOOK_INFO + "/AntInfo/Info/HpInfo/Caption_35003": ([0, 25], [260, 40])}


def _book_parts(classes):
    """The group template with its card, the first skill icon and the captions."""
    group = [(p, k) for p, k in _paths_in_order(classes.get("UICollectViewItem", [])) if not p.startswith("Grid/Card")]
    out = [("%s/%s" % (BOOK_GROUP, p), k, {"cell": False}) for p, k in group]
    out.append((BOOK_CARD, "Button", {"cell": False, "logic": "UICollectSpiritItem"}))
    out += _below(BOOK_CARD, classes.get("UICollectSpiritItem", []))
    out.append((BOOK_SKILL, "Rect", {"cell": False, "logic": "UICollectSkillItem"}))
    out += _below(BOOK_SKILL, classes.get("UICollectSkillItem", []))
    return out + [(path, "Text", {"cell": False}) for path in BOOK_CAPTIONS]


EXTRAS["UIIllustrated"] = _book_parts
_BOOK_TOP = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]}
_BOOK_SHADE = {"type": "Image", "sprite": "UI/white", "color": [0, 0, 0, 0.6]}
ADDONS["UIIllustrated"] = {
    "BG/CollectView/Mask": ({}, [{"type": "RectMask"}]),
    "BG/CollectView/Mask/ScrollView/Content": (
        {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchorPos": [0, 0], "sizeOffset": [0, 1500]},
        # The content is as tall as its groups: they stand edge to edge.
        [{"type": "VerticalLayout", "spacing": 0, "childAlignment": "UpperCenter"}]),
    BOOK_GROUP: (dict(_BOOK_TOP, sizeOffset=[1000, 320]), [{"type": "Moru.UICollectViewItem"}]),
    BOOK_GROUP + "/Title": (dict(_BOOK_TOP, anchorPos=[0, -8]), []),
    BOOK_GROUP + "/Grid": (dict(_BOOK_TOP, anchorPos=[0, -70], sizeOffset=[960, 250]),
                           [{"type": "GridLayout", "cellSize": [180, 240], "spacing": [12, 16],
                             "padding": [6, 6, 10, 10]}]),
    "BG/AntInfoView": ({}, [dict(_BOOK_SHADE), {"type": "Moru.UICollectSpiritInfoView"}]),
    BOOK_INFO + "/AntInfo/StarGrid": ({}, [{"type": "HorizontalLayout", "spacing": 6,
                                            "childAlignment": "MiddleCenter"}]),
    BOOK_INFO + "/SkillGrid": ({}, [{"type": "HorizontalLayout", "spacing": 24, "childAlignment": "MiddleCenter"}]),
    # Four level lines show; the rest are a drag away.
    BOOK_INFO + "/SkillPanel/Skill/Mask": ({}, [{"type": "RectMask"},
                                                {"type": "Image", "sprite": "UI/white", "color": [0, 0, 0, 0]},
                                                {"type": "ScrollView", "vertical": True, "horizontal": False,
                                                 "content": "MsgGrid"}]),
    BOOK_INFO + "/SkillPanel/Skill/Mask/MsgGrid": (
        {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchorPos": [0, 0], "sizeOffset": [0, 440]},
        [{"type": "GridLayout", "cellSize": [780, 100], "spacing": [0, 10], "constraint": "FixedColumnCount",
          "constraintCount": 1, "padding": [10, 10, 0, 0]}]),
}


def _book_text(size, font=32, align="MiddleCenter"):
    return {"size": size, "fields": {"Text": {"alignment": align, "fontSize": font}}}


def _book_at(local, size, **more):
    return dict({"local": local, "size": size}, **more)


_BOOK_INFO_TWEAKS = {
    "BG/AntInfoView": {"local": [0, 0], "size": [1080, 1920]},
    BOOK_INFO: _book_at([0, 0], [960, 1560], add=[dict(_PANEL)]),
    BOOK_INFO + "/Close": _book_at([420, 720], [90, 90]),
    BOOK_INFO + "/AntBox": _book_at([0, 400], [600, 600], add=[{"type": "Image", "sprite": "UI/frame", "imageType": "Sliced",
                                                            "hitTarget": False}]),
    BOOK_INFO + "/AntBox/RawImage": _book_at([0, 0], [580, 580], fields={"RawImage": {"hitTarget": True}}),
    BOOK_INFO + "/AntInfo": _book_at([0, -80], [900, 380]),
    BOOK_INFO + "/AntInfo/Quality": _book_at([-330, 160], [200, 56]),
    BOOK_INFO + "/AntInfo/Quality/QualityTxt": dict(_book_text([200, 56], 34), local=[0, 0]),
    BOOK_INFO + "/AntInfo/NameTxt": dict(_book_text([440, 60], 44), local=[0, 160]),
    BOOK_INFO + "/AntInfo/LvTxt": dict(_book_text([200, 56], 34), local=[330, 160]),
    BOOK_INFO + "/AntInfo/StarGrid": _book_at([0, 95], [400, 50]),
    BOOK_INFO + "/AntInfo/Info": _book_at([0, -10], [880, 130]),
    BOOK_INFO + "/AntInfo/CPBox": _book_at([0, -130], [520, 64], add=[dict(_PANEL)]),
    BOOK_INFO + "/AntInfo/CPBox/CPTxt": dict(_book_text([500, 60], 38), local=[0, 0]),
    BOOK_INFO + "/SkillGrid": _book_at([0, -390], [760, 140]),
    BOOK_SKILL: _book_at([0, 0], [120, 120]),
    BOOK_SKILL + "/icon": _book_at([0, 0], [110, 110]),
    BOOK_SKILL + "/Button": _book_at([0, 0], [120, 120], fields={"Image": {"sprite": "UI/white", "color": [1, 1, 1, 0]}}),
    BOOK_INFO + "/rewardBtn": _book_at([0, -620], [320, 110]),
    BOOK_INFO + "/rewardBtn/Icon": _book_at([-80, 0], [80, 80], fields={"Image": {"sprite": "Award/icon_Diamond"}}),
    BOOK_INFO + "/rewardBtn/rewardNumTxt": dict(_book_text([160, 60], 40), local=[50, 0]),
    BOOK_INFO + "/SkillPanel": _book_at([0, 0], [960, 1560], fields={"Image": {"sprite": "UI/white",
                                                                          "color": [0, 0, 0, 0.55]}}),
    BOOK_INFO + "/SkillPanel/Skill": _book_at([0, -60], [880, 760], add=[dict(_PANEL)]),
    BOOK_INFO + "/SkillPanel/Skill/NameTxt": dict(_book_text([820, 60], 42), local=[0, 320]),
    BOOK_INFO + "/SkillPanel/Skill/MsgTxt": dict(_book_text([820, 130], 30), local=[0, 210]),
    BOOK_INFO + "/SkillPanel/Skill/LvMsgTxt": dict(_book_text([780, 100], 30, "MiddleLeft"), local=[0, 0]),
    BOOK_INFO + "/SkillPanel/Skill/Mask": _book_at([0, -110], [800, 440]),
}
for _bi, _bx in enumerate((-290, 0, 290)):
    _book_stat = BOOK_INFO + "/AntInfo/Info/" + ("AtkInfo", "DefInfo", "HpInfo")[_bi]
    _BOOK_INFO_TWEAKS[_book_stat] = _book_at([_bx, 0], [270, 120], add=[dict(_PANEL)])
    _BOOK_INFO_TWEAKS[_book_stat + "/" + ("ATKTxt", "DEFTxt", "HPTxt")[_bi]] = dict(_book_text([260, 50], 36), local=[0, -25])
for _bi in range(1, 6):
    _BOOK_INFO_TWEAKS[BOOK_INFO + "/AntInfo/StarGrid/Star%d" % _bi] = {"size": [44, 44]}

TWEAKS["UIIllustrated"] = dict({
    "BG": {"pos": [0, 0], "size": [1080, 1920], "add": [_BACK]},
    "BG/Close": _book_at([470, 880], [90, 90]),
    "rewardView": {"pos": [0, 0], "size": [1080, 1920]},
    "BG/CollectProgress": _book_at([-20, 760], [640, 56], add=[{"type": "Image", "sprite": "UI/bar_back",
                                                          "imageType": "Sliced", "hitTarget": False}]),
    "BG/CollectProgress/CollectBar": _book_at([0, 0], [640, 56], fields={"Image": {"sprite": "UI/bar_fill",
                                                                              "imageType": "Filled",
                                                                              "fillMode": "Horizontal", "fill": 0}}),
    "BG/CollectProgress/CollectTxt": dict(_book_text([620, 56], 34), local=[0, 0]),
    "BG/CollectProgress/Icon": _book_at([-385, 0], [96, 96], fields={"Image": {"sprite": "UI/star_on"}}),
    "BG/CollectProgress/CollectBtn": _book_at([425, 0], [170, 80]),
    "BG/CollectProgress/CollectBtn/RedPoint": _book_at([75, 32], [36, 36]),
    "BG/CollectView": _book_at([0, -100], [1000, 1580]),
    "BG/CollectView/Mask": _book_at([0, 0], [1000, 1580]),
    "BG/CollectView/Mask/ScrollView": _book_at([0, 0], [1000, 1580],
                                          fields={"ScrollView": {"vertical": True, "horizontal": False,
                                                                 "content": "Content"},
                                                  "Image": {"sprite": "UI/white", "color": [0, 0, 0, 0]}}),
    BOOK_GROUP: {"local": [0, 0]},
    BOOK_GROUP + "/Title": _book_text([600, 56], 40),
    BOOK_CARD: {"local": [0, 0], "size": [180, 240], "fields": {"Image": {"sprite": "UI/frame", "imageType": "Sliced"}}},
    BOOK_CARD + "/Icon": _book_at([0, 22], [136, 136]),
    BOOK_CARD + "/NameTxt": dict(_book_text([176, 44], 24), local=[0, -84]),
    BOOK_CARD + "/TypeBG": _book_at([-62, 94], [46, 46]),
    BOOK_CARD + "/TypeBG/TypeIcon": _book_at([0, 0], [38, 38]),
    BOOK_CARD + "/newTips": _book_at([70, 100], [36, 36], fields={"Image": {"sprite": "UI/badge"}}),
    BOOK_CARD + "/lockMask": _book_at([0, 0], [180, 240], fields={"Image": {"sprite": "UI/white",
                                                                         "color": [0.05, 0.04, 0.03, 0.55]}}),
    BOOK_CARD + "/lockMask/lockTxt": dict(_book_text([170, 40], 24), local=[0, 20]),
}, **_BOOK_INFO_TWEAKS, **{path: dict(_book_text(size, 26), local=local) for path, (local, size) in BOOK_CAPTIONS.items()})


def _graft_pass_panel(out):
    """The collection pass's own template, when the content has one, also sits under the
    book's "rewardView": its components and parts, in the book's full-screen rect."""
    import copy
    book, panel = out.get("UIIllustrated.prefab"), out.get("UIIllustratedRewardView.prefab")
    if not book or not panel:
        return
    node = next(c for c in book["children"] if c["name"] == "rewardView")
    node["components"] += [copy.deepcopy(c) for c in panel["components"] if c["type"] != "RectTransform"]
    node["children"] = copy.deepcopy(panel.get("children", []))


_build_with_book = build


def build(root):
    out = _build_with_book(root)
    _graft_pass_panel(out)
    return out
# The side-tip strip of the left panel (laid out with the main screen) and the tip form 207:
# a panel with the hint's title and text, its close button, the reward button with the
# reward's icon and amount, and the soldiers' button with their count.
SOURCES.append("src/meta/shop/SideTips.h")
FORMS["UIGameTips"] = ["UIGameTips"]
_main_low_extras = EXTRAS["UIMainLow"]
EXTRAS["UIMainLow"] = lambda classes: _main_low_extras(classes) + _below("LeftPanel/SideTip",
                                                                         classes.get("UISideTip", []))
ADDONS["UIMainLow"] = {"LeftPanel/SideTip": ({}, [{"type": "Moru.UISideTip"}])}
EXTRAS["UIGameTips"] = lambda classes: [("Panel/Button01/Label_25500", "Text", {"cell": False}),
                                        ("Panel/Button02/Label_36000", "Text", {"cell": False}),
                                        ("Panel/Button03/Label_36000", "Text", {"cell": False})]
TWEAKS["UIGameTips"] = {
    "Panel": {"pos": [0, 0], "size": [820, 620], "add": PANEL},
    "Panel/NameTxt": {"local": [0, 230], "size": [740, 70], "fields": {"Text": {"alignment": "MiddleCenter", "fontSize": 44}}},
    "Panel/Msg": {"local": [0, 50], "size": [740, 260], "fields": {"Text": {"alignment": "MiddleCenter", "fontSize": 34}}},
    "Panel/Button01": {"local": [0, -210], "size": [300, 100]},
    "Panel/Button01/Label_25500": {"local": [0, 0], "size": [280, 60], "fields": CENTRED},
    "Panel/Button02": {"local": [0, -210], "size": [360, 100]},
    "Panel/Button02/reward": {"local": [-120, 0], "size": [72, 72]},
    "Panel/Button02/NumTxt": {"local": [-20, 0], "size": [120, 60], "fields": CENTRED},
    "Panel/Button02/Label_36000": {"local": [100, 0], "size": [140, 60], "fields": CENTRED},
    "Panel/Button03": {"local": [0, -210], "size": [360, 100]},
    "Panel/Button03/NumTxt": {"local": [-80, 0], "size": [140, 60], "fields": CENTRED},
    "Panel/Button03/Label_36000": {"local": [80, 0], "size": [160, 60], "fields": CENTRED},
}

# The bag's tab names and the cards' use button; the reward form's title plate names itself.
BAG_TABS = ("47960", "47961", "47962", "47963")
_bag_extras = EXTRAS["UIBag"]
EXTRAS["UIBag"] = lambda classes: _bag_extras(classes) + [
    ("BG/TogglePanel/Toggle%02d/Label_%s" % (i + 1, key), "Text", {"cell": False}) for i, key in enumerate(BAG_TABS)
] + [("BG/prop/UseButton/Label_47964", "Text", {"cell": False})]
TWEAKS["UIBag"].update({"BG/TogglePanel/Toggle%02d/Label_%s" % (i + 1, key): {"local": [0, 0], "size": [200, 60],
                                                                               "fields": CENTRED}
                        for i, key in enumerate(BAG_TABS)})
TWEAKS["UIBag"]["BG/prop/UseButton/Label_47964"] = {"local": [0, 0], "size": [180, 60], "fields": CENTRED}
_reward_extras = EXTRAS["UIReward"]
EXTRAS["UIReward"] = lambda classes: _reward_extras(classes) + [("BG/Image/Label_11", "Text", {"cell": False})]
TWEAKS["UIReward"]["BG/Image/Label_11"] = {"local": [0, 0], "size": [560, 100],
                                           "fields": {"Text": {"alignment": "MiddleCenter", "fontSize": 56}}}
# ---- welfare: the dig-mine and dig-wave entries of the war form, the blind box form ----
SOURCES += ["src/meta/welfare/WelfareActivities.h", "src/meta/welfare/UIBlindBox.h",
            "src/meta/welfare/UIBlindBoxInfo.h"]
# ---- the war form: the stage's levels as a path under the top bar, the fight button, the
# entries of the battles beside the war as a grid of cards below ----
# The form fills the screen between the colony's top bar and bottom bar (both stay usable)
# on a backing of its own, so the colony's side buttons do not show through it.
WAR_LEVELS = 5
# Each entry: its place, its title key and its picture.
WAR_ENTRIES = {"BossActivity": ([-262, -170], "51117", "Nest/boss_Ladybug"),
               "AdventureActivity": ([262, -170], "51162", "Main/icon_SpecialAnt"),
               "DigMineActivity": ([-262, -440], "51160", "Main/icon_Dig"),
               "DigWaveActivity": ([262, -440], "51161", "Mine/icon_1001")}
WAR_LABELS = {"Txt_51164": ([0, 655], [520, 80], 52), "NumericalBtn/Txt_98010": ([0, -75], [220, 40], 26),
              "LevelWar/StartButton/Txt_51163": ([-80, 0], [200, 70], 44),
              "Treasure/Txt_51165": ([0, 75], [220, 40], 26)}


def _war_form(classes):
    out = [("Back", "Image", {"cell": False, "first": True}), ("Activity", "Rect", {"cell": False})]
    for logic in WAR_ENTRIES:
        entry = "Activity/" + logic
        parts = classes.get("ActivityBase", []) + (classes.get(logic, []) if logic == "BossActivity" else [])
        out += [(entry, "Rect", {"logic": logic})] + _below(entry, parts)
        out += [(entry + "/Icon", "Image", {"cell": False}), (entry + "/Txt_" + WAR_ENTRIES[logic][1], "Text", {"cell": False}),
                (entry + "/GoButton/Txt_36001", "Text", {"cell": False}),
                (entry + "/GoButtonDis/Txt_36001", "Text", {"cell": False})]
    return out + [(path, "Text", {"cell": False}) for path in WAR_LABELS]


def _war_layout():
    label = {"alignment": "MiddleCenter", "fontSize": 30}
    t = {"Back": {"pos": [0, 0], "size": [1080, 1920 - COLONY_BARS], "fields": {"Image": dict(_BACK, hitTarget=True, sprite="UI/white")}},
         "NumericalBtn": {"pos": [-440, 640], "size": [120, 120], "fields": {"Image": {"sprite": "Main/icon_Card"}}},
         "NumericalBtn/RedPoint": {"local": [45, 45], "size": [36, 36]},
         "Treasure": {"pos": [440, 640], "size": [150, 150]},
         "Treasure/Icon": {"local": [0, 0], "size": [110, 110], "fields": {"Image": {"sprite": "Main/icon_Gift"}}},
         "Treasure/timeTxt": {"local": [0, -75], "size": [220, 40], "fields": {"Text": dict(label, fontSize=26)}},
         # The stage: five levels on a path, the current one marked from above, the ones
         # still ahead locked, the boss at its end.
         "LevelWar": {"pos": [0, 300], "size": [1020, 560],
                      "add": [dict(_PANEL, sprite="UI/panel_dark", imageType="Sliced")]},
         "LevelWar/BarImg": {"local": [0, 80], "size": [780, 24],
                             "fields": {"Image": {"sprite": "UI/bar_back", "imageType": "Sliced"}}},
         "LevelWar/StartButton": {"local": [0, -170], "size": [440, 120],
                                  "fields": {"Image": {"sprite": "UI/button_green", "imageType": "Sliced"}}},
         "LevelWar/StartButton/Text": {"local": [110, 0], "size": [150, 70], "fields": {"Text": dict(label, fontSize=44)}}}
    for k in range(1, WAR_LEVELS + 1):
        level = "LevelWar/BarImg/Level%02d" % k
        t.update({level: {"local": [-390 + 195 * (k - 1), 0], "size": [130, 130],
                          "add": [{"type": "Image", "sprite": "Main/icon_War", "hitTarget": False}]},
                  level + "/LevelText": {"local": [0, -95], "size": [170, 50], "fields": {"Text": dict(label, fontSize=34)}},
                  level + "/Current": {"local": [0, 105], "size": [60, 60], "fields": {"Image": {"sprite": "UI/arrow_down"}}},
                  level + "/Will": {"local": [0, 0], "size": [130, 130], "fields": {"Image": {"sprite": "UI/lock"}}}})
    t.update({"LevelWar/BarImg/Level05/BossBg": {"local": [0, 0], "size": [150, 150]},
              "LevelWar/BarImg/Level05/BossBg/Boss": {"local": [0, 0], "size": [130, 130]}})
    for path, (local, size, font) in WAR_LABELS.items():
        t.setdefault(path, {}).update({"local" if "/" in path else "pos": local, "size": size,
                                       "fields": {"Text": dict(label, fontSize=font)}})
    # Each entry a card: its picture at the left, its title and time beside it, the go
    # button (green, or grey while it cannot be played) below them, the lock in the corner.
    for logic, (pos, key, sprite) in WAR_ENTRIES.items():
        e = "Activity/" + logic
        t.update({
            e: {"pos": pos, "size": [500, 240], "add": [dict(_PANEL, sprite="UI/panel", imageType="Sliced", color=[1, 1, 1, 1])]},
            e + "/Icon": {"local": [-165, 10], "size": [130, 130], "fields": {"Image": {"sprite": sprite}}},
            e + "/Txt_" + key: {"local": [65, 70], "size": [300, 56], "fields": {"Text": dict(label, fontSize=34, color=[0.25, 0.17, 0.1, 1])}},
            e + "/LockImage": {"local": [200, 80], "size": [60, 60]},
            e + "/LockImage/Button": {"local": [0, 0], "size": [60, 60], "fields": {"Image": {"sprite": "UI/lock"}}},
            e + "/Time": {"local": [65, 15], "size": [300, 44]},
            e + "/Time/TimeText": {"local": [0, 0], "size": [300, 44], "fields": {"Text": dict(label, fontSize=28, color=[0.25, 0.17, 0.1, 1])}},
            e + "/GoButton": {"local": [65, -60], "size": [300, 90],
                              "fields": {"Image": {"sprite": "UI/button_green", "imageType": "Sliced"}}},
            e + "/GoButton/Txt_36001": {"local": [-70, 0], "size": [120, 60], "fields": {"Text": label}},
            e + "/GoButton/BarText": {"local": [60, 0], "size": [140, 60], "fields": {"Text": label}},
            e + "/GoButtonDis": {"local": [65, -60], "size": [300, 90],
                                 "fields": {"Image": {"sprite": "UI/button_grey", "imageType": "Sliced"}}},
            e + "/GoButtonDis/Txt_36001": {"local": [0, 0], "size": [280, 60], "fields": {"Text": label}},
        })
        if logic == "BossActivity":
            t[e + "/LockImage"]["fields"] = {"Image": {"sprite": "UI/white", "color": [0, 0, 0, 0]}}
            t[e + "/Time"]["fields"] = {"Image": {"sprite": "UI/white", "color": [0, 0, 0, 0]}}
    return t


EXTRAS["UIWar"] = _war_form
TWEAKS["UIWar"] = _war_layout()

# ---- the offline earnings: a popup with the time away, a cell per good, the time bar
# against the most that is paid, and the two ways to take it ----
OFFLINE_LABELS = {"BG/Button/Txt_36000": [300, 70], "BG/adButton/Txt_28106": [300, 70]}
EXTRAS["UIOffline"] = lambda classes: [(path, "Text", {"cell": False}) for path in OFFLINE_LABELS]
ADDONS["UIOffline"] = {"BG/RewardGrid": ({}, [{"type": "GridLayout", "cellSize": [260, 120], "spacing": [20, 20],
                                               "constraint": "FixedColumnCount", "constraintCount": 3,
                                               "childAlignment": "UpperCenter"}])}
_OFFLINE_TEXT = {"alignment": "MiddleCenter", "fontSize": 32}
TWEAKS["UIOffline"] = dict(_popup([940, 1040], {
    "topTipsText": ([0, 430], [860, 70]), "RewardGrid": ([0, 150], [860, 420]),
    "Reward": ([0, 150], [260, 120]), "Reward/Image": ([-80, 0], [90, 90]), "Reward/Name": ([45, 26], [170, 60]),
    "Reward/NumText": ([45, -32], [170, 44]),
    "TimeProcess": ([0, -170], [860, 140]), "TimeProcess/Slider": ([0, 20], [760, 36]),
    "TimeProcess/TipsTextDelay": ([-200, -40], [360, 44]), "TimeProcess/MaxHour": ([200, -40], [360, 44]),
    "Button": ([-210, -400], [340, 100]), "adButton": ([210, -400], [340, 100])}))
for _path, _size in OFFLINE_LABELS.items():
    TWEAKS["UIOffline"][_path] = {"local": [0, 0], "size": _size, "fields": {"Text": _OFFLINE_TEXT}}
TWEAKS["UIOffline"]["BG/topTipsText"]["fields"] = {"Text": dict(_OFFLINE_TEXT, fontSize=40)}
for _path, _font in (("Reward/Name", 22), ("Reward/NumText", 30), ("TimeProcess/TipsTextDelay", 28),
                     ("TimeProcess/MaxHour", 28)):
    TWEAKS["UIOffline"]["BG/" + _path]["fields"] = {"Text": dict(_OFFLINE_TEXT, fontSize=_font)}
TWEAKS["UIOffline"]["BG/Button"]["fields"] = {"Image": {"sprite": "UI/button_green", "imageType": "Sliced"}}
TWEAKS["UIOffline"]["BG/adButton"]["fields"] = {"Image": {"sprite": "UI/button_blue", "imageType": "Sliced"}}
TWEAKS["UIOffline"]["BG/Reward"]["add"] = [{"type": "Image", "sprite": "UI/frame", "imageType": "Sliced", "hitTarget": False}]

# ---- the dig form: a popup in the middle of the screen with the room's name, a line per
# condition of its dig and the dig button (unplaced, it sat over the top bar's corner) ----
EXTRAS["UIDigTips"] = lambda classes: [("BG/DigButton/Txt_47109", "Text", {"cell": False})]
TWEAKS["UIDigTips"] = dict(_popup([820, 640], {
    "Name": ([0, 240], [700, 80]), "Name/Text": ([0, 0], [700, 80]), "Close": ([370, 280], [80, 80]),
    "Grid": ([0, 30], [740, 280]), "Condition": ([0, 30], [740, 80]), "Condition/Image": ([-320, 0], [70, 70]),
    "Condition/Image/icon": ([0, 0], [70, 70]), "Condition/MsgTxt": ([10, 0], [520, 70]),
    "Condition/JudgeImg": ([320, 0], [56, 56]), "DigButton": ([0, -220], [340, 100]),
    "DigButton/Txt_47109": ([0, 0], [300, 70])}))
TWEAKS["UIDigTips"]["BG"]["pos"] = [0, 150]  # above the guide's talk at the screen's foot
TWEAKS["UIDigTips"]["BG/Grid"]["add"] = [{"type": "VerticalLayout", "spacing": 10}]
TWEAKS["UIDigTips"]["BG/Name/Text"]["fields"] = {"Text": {"alignment": "MiddleCenter", "fontSize": 44}}
TWEAKS["UIDigTips"]["BG/Condition/MsgTxt"]["fields"] = {"RichText": {"alignment": "MiddleLeft", "fontSize": 32}}
TWEAKS["UIDigTips"]["BG/DigButton/Txt_47109"]["fields"] = {"Text": {"alignment": "MiddleCenter", "fontSize": 38}}
TWEAKS["UIDigTips"]["BG/DigButton"]["fields"] = {"Image": {"sprite": "UI/button_green", "imageType": "Sliced"}}
TWEAKS["UIDigTips"]["BG/Close"]["fields"] = {"Image": {"sprite": "UI/close"}}

# ---- the queen's eggs: a popup in the middle of the screen with the laid eggs in a grid of
# five a row, a button per kind of egg and the carrier button (unplaced, it sat over the
# top bar's corner, where the tutorial's worker-egg button lay at step 10011) ----
_QUEEN_BUTTONS = {"workButton": -300, "shortButton": 0, "remoteButton": 300}
TWEAKS["UIQueenLayEggs"] = dict(_popup([940, 1200], dict({
    "NumText": ([0, 520], [800, 60]), "Close": ([410, 540], [80, 80]), "Mask": ([0, 190], [860, 560]),
    "Mask/Grid": ([0, 0], [860, 560]), "egg": ([0, 190], [160, 130]), "egg/Icon": ([0, 15], [90, 90]),
    "egg/ProImg": ([0, -45], [140, 18]), "egg/StateText": ([0, -45], [160, 36]), "TMPAntBtn": ([0, -470], [320, 90])},
    **{b: ([x, -250], [260, 150]) for b, x in _QUEEN_BUTTONS.items()},
    **{b + "/Text": ([0, 35], [240, 50]) for b in _QUEEN_BUTTONS},
    **{b + "/NumText": ([0, -30], [240, 44]) for b in _QUEEN_BUTTONS})))
TWEAKS["UIQueenLayEggs"]["BG/Mask/Grid"]["add"] = [{"type": "GridLayout", "cellSize": [160, 130], "spacing": [12, 12],
                                                    "constraint": "FixedColumnCount", "constraintCount": 5,
                                                    "childAlignment": "UpperCenter"}]
TWEAKS["UIQueenLayEggs"]["BG/NumText"]["fields"] = {"Text": {"alignment": "MiddleCenter", "fontSize": 40}}
for _b in _QUEEN_BUTTONS:
    TWEAKS["UIQueenLayEggs"]["BG/" + _b]["fields"] = {"Image": {"sprite": "UI/button_green", "imageType": "Sliced"}}
    for _t, _f in (("Text", 34), ("NumText", 30)):
        TWEAKS["UIQueenLayEggs"]["BG/%s/%s" % (_b, _t)]["fields"] = {"Text": {"alignment": "MiddleCenter", "fontSize": _f}}
TWEAKS["UIQueenLayEggs"]["BG/egg/StateText"]["fields"] = {"Text": {"alignment": "MiddleCenter", "fontSize": 24}}
# What the number counts, each button's kind of egg above it and its price's goods beside
# the price, and the carrier button's name.
_QUEEN_KINDS = {"workButton": ("47171", "Award/icon_FoodNum"), "shortButton": ("47172", "Award/icon_MeatNum"),
                "remoteButton": ("47173", "Award/icon_MeatNum")}
EXTRAS["UIQueenLayEggs"] = lambda classes: (
    [("BG/Txt_47170", "Text", {"cell": False}), ("BG/TMPAntBtn/Txt_25503", "Text", {"cell": False})]
    + [("BG/%s/Txt_%s" % (b, key), "Text", {"cell": False}) for b, (key, _icon) in _QUEEN_KINDS.items()]
    + [("BG/%s/Goods" % b, "Image", {"cell": False}) for b in _QUEEN_KINDS])
_label = {"alignment": "MiddleCenter", "fontSize": 30}
TWEAKS["UIQueenLayEggs"]["BG/Txt_47170"] = {"local": [0, 580], "size": [600, 50], "fields": {"Text": _label}}
TWEAKS["UIQueenLayEggs"]["BG/TMPAntBtn/Txt_25503"] = {"local": [0, 0], "size": [300, 70],
                                                     "fields": {"Text": dict(_label, fontSize=34)}}
TWEAKS["UIQueenLayEggs"]["BG/TMPAntBtn"]["fields"] = {"Image": {"sprite": "UI/button_green", "imageType": "Sliced"}}
for _b, (_key, _icon) in _QUEEN_KINDS.items():
    TWEAKS["UIQueenLayEggs"]["BG/%s/Txt_%s" % (_b, _key)] = {"local": [0, 100], "size": [280, 44],
                                                             "fields": {"Text": dict(_label, fontSize=28)}}
    TWEAKS["UIQueenLayEggs"]["BG/%s/Goods" % _b] = {"local": [-75, -30], "size": [40, 40],
                                                    "fields": {"Image": {"sprite": _icon}}}

# ---- the food form: a sheet over the lower part of the colony's screen (the camera shows
# the plant or nest it speaks of above it), the plant and meat tabs switched at its top, the plant tab's level-up modes and a row per plant, the meat
# tab's row per nest ----
FOOD_ROW = [980, 145]
HUNT_ROW = [980, 180]
PLANT_MODES = ["x1", "x10", "x50", "Max"]
_FOOD_TEXT = {"alignment": "MiddleCenter", "fontSize": 30}


def _food_labels(classes):
    return ([("BG/Plant/TogglePanel/Toggle%02d/Mode" % (i + 1), "Text", {"cell": False}) for i in range(len(PLANT_MODES))]
            + [("BG/Plant/Mask/Grid/Plant%d/CollectBtn/Txt_28210" % (i + 1), "Text", {"cell": False})
               for i in range(len(colony.PLANT_ROWS))]
            + [("BG/Meat/Mask/Grid/Insect%d/%s/Icon" % (k, part), "Image", {"cell": False})
               for k in range(MEAT_ENTRIES) for part in HUNT_ICONS])


# The figures of a nest's row say what they are by their icons: its power and its meat.
HUNT_ICONS = {"CE": "Award/icon_FightingCapacity", "MeatNum": "Award/icon_MeatNum"}


def _hunt_row(row):
    """A nest's row: its picture and count at the left, its name, level and message, its
    power and meat, the go button at the right; the lock and the beaten mark in corners."""
    left = {"alignment": "MiddleLeft", "fontSize": 30}
    t = {row: {"size": HUNT_ROW, "add": [{"type": "Image", "sprite": "UI/panel", "imageType": "Sliced", "hitTarget": False}]},
         row + "/Info": {"local": [-390, 0], "size": [160, 160]},
         row + "/Info/Image": {"local": [0, 0], "size": [150, 150]},
         row + "/Info/Icon": {"local": [0, 10], "size": [110, 110]},
         row + "/Info/Num": {"local": [0, -62], "size": [150, 36]},
         row + "/Info/Num/Txt": {"local": [0, 0], "size": [150, 36], "fields": {"Text": dict(_FOOD_TEXT, fontSize=26)}},
         row + "/NameTxt": {"local": [-100, 55], "size": [380, 50], "fields": {"Text": dict(left, fontSize=34)}},
         row + "/LvTxt": {"local": [-100, 5], "size": [380, 44], "fields": {"Text": left}},
         row + "/MsgTxt": {"local": [-100, -45], "size": [380, 44], "fields": {"Text": dict(left, fontSize=26)}},
         row + "/CE": {"local": [200, 50], "size": [200, 44]},
         row + "/CE/Txt": {"local": [0, 0], "size": [200, 44], "fields": {"Text": dict(_FOOD_TEXT, fontSize=28)}},
         row + "/MeatNum": {"local": [200, -10], "size": [200, 44]},
         row + "/MeatNum/Txt": {"local": [0, 0], "size": [200, 44], "fields": {"Text": dict(_FOOD_TEXT, fontSize=28)}},
         row + "/Button": {"local": [380, -40], "size": [180, 84],
                           "fields": {"Image": {"sprite": "UI/button_green", "imageType": "Sliced"}}},
         row + "/Button/Txt": {"local": [0, 0], "size": [170, 60], "fields": {"Text": _FOOD_TEXT}},
         row + "/Lock": {"local": [440, 60], "size": [60, 60]},
         row + "/Defeat": {"local": [-330, 55], "size": [60, 60], "fields": {"Image": {"sprite": "Common/icon_yiwancheng"}}}}
    for part, sprite in HUNT_ICONS.items():
        t[row + "/" + part + "/Icon"] = {"local": [-80, 0], "size": [40, 40], "fields": {"Image": {"sprite": sprite}}}
        t[row + "/" + part + "/Txt"].update(local=[25, 0], size=[160, 44])
    return t


def _food_layout():
    # A tap beside the sheet, on the colony between the bars, closes it.
    clear = {"color": [0, 0, 0, 0], "hitTarget": True, "sprite": "UI/white"}
    t = {"ClosePanel": {"pos": [0, 0], "size": [1080, 1920 - COLONY_BARS], "fields": {"Image": clear}},
         # The panel takes the taps a row leaves, so that only a tap beside it closes the form.
         "BG": {"pos": [0, -180], "size": [1040, 1120], "add": [dict(_PANEL, sprite="UI/panel_dark", imageType="Sliced", hitTarget=True)]},
         "BG/ToggleGroup": {"local": [0, 500], "size": [600, 100]},
         "BG/ToggleGroup/TogglePlant": {"local": [-150, 0], "size": [280, 90]},
         "BG/ToggleGroup/TogglePlant/txt_3005": {"local": [0, 0], "size": [260, 70], "fields": {"Text": dict(_FOOD_TEXT, fontSize=36)}},
         "BG/ToggleGroup/ToggleMeat": {"local": [150, 0], "size": [280, 90]},
         "BG/ToggleGroup/ToggleMeat/txt_3006": {"local": [0, 0], "size": [260, 70], "fields": {"Text": dict(_FOOD_TEXT, fontSize=36)}},
         "BG/RedpointPlant": {"local": [-30, 535], "size": [36, 36]},
         "BG/AdsButton": {"local": [430, 500], "size": [140, 90], "fields": {"Image": {"sprite": "UI/button_blue", "imageType": "Sliced"}}},
         "BG/AdsButton/DownTimeTxt": {"local": [0, 0], "size": [130, 60], "fields": {"Text": dict(_FOOD_TEXT, fontSize=26)}},
         "BG/Plant": {"local": [0, -60], "size": [1000, 1000]},
         "BG/Plant/TogglePanel": {"local": [80, 440], "size": [680, 70]},
         "BG/Plant/Guard": {"local": [-400, 440], "size": [110, 80]},
         "BG/Plant/Guard/GuardButton": {"local": [0, 0], "size": [90, 90]},
         "BG/Plant/Guard/GuardButtonImage": {"local": [0, 0], "size": [76, 76]},
         "BG/Plant/Guard/RawImage": {"local": [0, 0], "size": [76, 76]},
         "BG/Plant/Guard/Redpoint": {"local": [38, 38], "size": [30, 30]},
         "BG/Plant/Mask": {"local": [0, -50], "size": [1000, 900]},
         "BG/Plant/Mask/Grid": {"local": [0, 0], "size": [1000, 900],
                                "add": [{"type": "GridLayout", "cellSize": FOOD_ROW, "spacing": [0, 6],
                                         "constraint": "FixedColumnCount", "constraintCount": 1,
                                         "childAlignment": "UpperCenter"}]},
         "BG/Plant/Mask/fingerAni": {"local": [0, 0], "size": [100, 100]},
         "BG/Meat": {"local": [0, -60], "size": [1000, 1000]},
         "BG/Meat/Mask": {"local": [0, 0], "size": [1000, 950]},
         "BG/Meat/Mask/Grid": {"local": [0, 0], "size": [1000, 950],
                               "add": [{"type": "GridLayout", "cellSize": HUNT_ROW, "spacing": [0, 10],
                                        "constraint": "FixedColumnCount", "constraintCount": 1,
                                        "childAlignment": "UpperCenter"}]}}
    for i, mode in enumerate(PLANT_MODES):
        toggle = "BG/Plant/TogglePanel/Toggle%02d" % (i + 1)
        t[toggle] = {"local": [-255 + 170 * i, 0], "size": [150, 70]}
        t[toggle + "/Mode"] = {"local": [0, 0], "size": [140, 60], "fields": {"Text": dict(_FOOD_TEXT, text=mode)}}
    left = {"alignment": "MiddleLeft", "fontSize": 30}
    for i in range(len(colony.PLANT_ROWS)):
        row = "BG/Plant/Mask/Grid/Plant%d" % (i + 1)
        # A plant's row: its picture (dimmed and covered while locked, framed while its ants
        # carry it), its name, level and yield, its level bar and cool-down, the collect
        # button, and the level-up button with its price and the levels it buys.
        t.update({
            row: {"size": FOOD_ROW, "add": [{"type": "Image", "sprite": "UI/panel", "imageType": "Sliced", "hitTarget": False}]},
            row + "/icon": {"local": [-405, 0], "size": [125, 125]},
            row + "/icon/selectImg": {"local": [0, 0], "size": [132, 132], "fields": {"Image": {"sprite": "UI/frame", "color": [0.5, 1, 0.4, 1]}}},
            row + "/icon/Image": {"local": [0, 0], "size": [108, 108]},
            row + "/icon/shelterImg": {"local": [0, 0], "size": [60, 60], "fields": {"Image": {"sprite": "UI/lock"}}},
            row + "/icon/proImg": {"local": [0, -50], "size": [125, 28]},
            row + "/icon/proImg/Text (TMP)": {"local": [0, 0], "size": [125, 28], "fields": {"Text": dict(_FOOD_TEXT, fontSize=22)}},
            row + "/Name": {"local": [-160, 42], "size": [300, 48]},
            row + "/Name/Text (TMP)": {"local": [0, 0], "size": [300, 48], "fields": {"Text": dict(left, fontSize=34, color=[0.25, 0.17, 0.1, 1])}},
            row + "/Lv": {"local": [-160, 2], "size": [300, 38]},
            row + "/Lv/LvTxt": {"local": [0, 0], "size": [300, 38], "fields": {"Text": dict(left, fontSize=28, color=[0.25, 0.17, 0.1, 1])}},
            row + "/FoodNumTxt": {"local": [-160, -38], "size": [300, 38], "fields": {"RichText": dict(left, fontSize=28, color=[0.25, 0.17, 0.1, 1])}},
            row + "/progress": {"local": [95, 38], "size": [200, 26]},
            row + "/progress/Image": {"local": [0, 0], "size": [200, 26]},
            row + "/progress/ImgNext": {"local": [0, 0], "size": [200, 26], "fields": {"Image": {"sprite": "UI/bar_fill_orange", "imageType": "Sliced"}}},
            row + "/progress/Text (TMP)": {"local": [0, 0], "size": [200, 26], "fields": {"Text": dict(_FOOD_TEXT, fontSize=22)}},
            row + "/CDTxt": {"local": [95, -2], "size": [200, 36], "fields": {"Text": dict(_FOOD_TEXT, fontSize=24, color=[0.25, 0.17, 0.1, 1])}},
            row + "/CollectBtn": {"local": [95, -42], "size": [170, 52]},
            row + "/CollectBtn/Txt_28210": {"local": [0, 0], "size": [160, 46], "fields": {"Text": dict(_FOOD_TEXT, fontSize=26)}},
            row + "/LvUpBtn": {"local": [350, 0], "size": [250, 128], "fields": {"Image": {"sprite": "UI/button_green", "imageType": "Sliced"}}},
            row + "/LvUpBtn/Text (TMP)": {"local": [0, 34], "size": [230, 40], "fields": {"Text": _FOOD_TEXT}},
            row + "/LvUpBtn/UnLockTxt": {"local": [0, 34], "size": [230, 40], "fields": {"Text": _FOOD_TEXT}},
            row + "/LvUpBtn/Image": {"local": [-70, -8], "size": [40, 40]},
            row + "/LvUpBtn/NumTxt": {"local": [25, -8], "size": [150, 40], "fields": {"Text": _FOOD_TEXT}},
            row + "/LvUpBtn/AddTxt": {"local": [0, -44], "size": [230, 30], "fields": {"Text": dict(_FOOD_TEXT, fontSize=24)}},
        })
    for k in range(MEAT_ENTRIES):
        t.update(_hunt_row("BG/Meat/Mask/Grid/Insect%d" % k))
    return t


_food_extras = EXTRAS["UIPlantCollection"]
EXTRAS["UIPlantCollection"] = lambda classes: _food_extras(classes) + _food_labels(classes)
TWEAKS["UIPlantCollection"] = _food_layout()


def _hunt_camp_layout():
    """The hunt camp: a sheet between the bars with the soldiers' count and power at its
    top, the nests' rows below (the row template sits in the list's place, hidden by its
    form; the copies fill the list), the warning under them; the links panel over it."""
    text = dict(_FOOD_TEXT, fontSize=30)
    t = {"BG": {"pos": [0, -100], "size": [1040, 1320],
                "add": [dict(_PANEL, sprite="UI/panel_dark", imageType="Sliced", hitTarget=True)]},
         "BG/Close": {"local": [480, 620], "size": [80, 80], "fields": {"Image": {"sprite": "UI/close"}}},
         "BG/Info": {"local": [-40, 600], "size": [800, 70]},
         "BG/Info/Text01": {"local": [-200, 0], "size": [380, 60], "fields": {"Text": text}},
         "BG/Info/Text02": {"local": [200, 0], "size": [380, 60], "fields": {"Text": text}},
         # The nests climb from the bottom: the lowest listed (at the start the one to beat
         # now) at the foot of the list, which grows upwards past its five rows and scrolls.
         "BG/Mask": {"local": [0, -10], "size": [1000, 1140]},
         "BG/Mask/Grid": {"local": [0, 0], "size": [1000, 1140],
                          "add": [{"type": "GridLayout", "cellSize": HUNT_ROW, "spacing": [0, 12],
                                   "constraint": "FixedColumnCount", "constraintCount": 1,
                                   "startCorner": "LowerLeft", "childAlignment": "LowerCenter"}]},
         "BG/TipsTxt": {"local": [0, -620], "size": [980, 50], "fields": {"RichText": dict(text, fontSize=26)}},
         "Tips": {"pos": [0, -120], "size": [900, 700]},
         "Tips/Close": {"local": [410, 310], "size": [70, 70], "fields": {"Image": {"sprite": "UI/close"}}},
         "Tips/BG": {"local": [0, 0], "size": [880, 680], "add": [dict(_PANEL, sprite="UI/panel_dark", imageType="Sliced", hitTarget=True)]},
         "Tips/BG/Grid": {"local": [0, 0], "size": [800, 600], "add": [dict(_VLIST, spacing=20)]}}
    for k in (1, 2, 3):
        t["Tips/BG/Grid/Tips0%d" % k] = {"size": [800, 160]}
        t["Tips/BG/Grid/Tips0%d/Button" % k] = {"local": [260, 0], "size": [220, 90],
                                                 "fields": {"Image": {"sprite": "UI/button_green", "imageType": "Sliced"}}}
    t.update(_hunt_row("BG/Insect"))
    return t


TWEAKS["UISoldierHunt"] = _hunt_camp_layout()

# ---- the line-up before a battle: the enemy row and its power above, the player's five
# places and power below it, the hero kinds' filter, the roster's cards and the fight
# button; a hero card shows its picture, kind, level, stars and name ----
HERO_CARD = [170, 200]
LINEUP_KINDS = ["All", "Melee", "Ranged", "Guard"]
_CARD_TEXT = {"alignment": "MiddleCenter", "fontSize": 26}
_NONE = {"sprite": "UI/white", "color": [0, 0, 0, 0]}


def hero_card(card):
    """Tweaks of a hero card's parts under the card's path."""
    t = {card: {"size": HERO_CARD},
         card + "/Icon": {"local": [0, 18], "size": [130, 130]},
         card + "/RawImage": {"local": [0, 18], "size": [130, 130]},
         card + "/Frame": {"local": [0, 0], "size": HERO_CARD, "fields": {"Image": dict(_NONE)}},
         card + "/Frame/AntType": {"local": [-60, 78], "size": [40, 40], "fields": {"Image": {"sprite": "UI/knob"}}},
         card + "/Frame/AntType/NumTxt": {"local": [0, 0], "size": [40, 40], "fields": {"Text": dict(_CARD_TEXT, fontSize=24)}},
         card + "/LvTxt": {"local": [35, 78], "size": [100, 36], "fields": {"Text": _CARD_TEXT}},
         card + "/StarGrid": {"local": [0, -50], "size": [150, 28]},
         card + "/NameTxt": {"local": [0, -80], "size": [166, 34], "fields": {"Text": dict(_CARD_TEXT, fontSize=22)}},
         card + "/Button": {"local": [0, 0], "size": HERO_CARD, "fields": {"Image": dict(_NONE)}},
         card + "/Select": {"local": [0, 0], "size": HERO_CARD},
         # The badges and the lock show only when the card's hero asks for them.
         card + "/RedPoint": {"local": [70, 85], "size": [30, 30], "active": False},
         card + "/RedPointUp": {"local": [70, 50], "size": [30, 30], "fields": {"Image": {"sprite": "UI/arrow_up"}},
                                "active": False},
         card + "/Number": {"local": [60, -20], "size": [44, 36]},
         card + "/Number/NumTxt": {"local": [0, 0], "size": [44, 36], "fields": {"Text": _CARD_TEXT}},
         card + "/StarUpAni": {"local": [0, -50], "size": [150, 28]},
         card + "/StarUpAni/PreStarGridAni": {"local": [0, 0], "size": [150, 28]},
         card + "/StarUpAni/StarGridAni": {"local": [0, 0], "size": [150, 28]},
         card + "/StarUpAni/Arrow": {"local": [0, 30], "size": [30, 30]},
         card + "/lockMask": {"local": [0, 0], "size": HERO_CARD, "fields": {"Image": {"sprite": "UI/white", "color": [0, 0, 0, 0.55]}},
                              "active": False}}
    for grid in ("StarGrid", "StarUpAni/PreStarGridAni", "StarUpAni/StarGridAni"):
        for k in range(5):
            t["%s/%s/Star%d" % (card, grid, k + 1)] = {"local": [-56 + 28 * k, 0], "size": [26, 26]}
    return t


def _lineup_labels(classes):
    return ([("ToggleMask/AntType/Toggle%02d/Kind" % (i + 1), "Text", {"cell": False}) for i in range(len(LINEUP_KINDS))]
            + [("BG/BattleButton/Txt_51163", "Text", {"cell": False}), ("Back", "Image", {"cell": False, "first": True})])


def _lineup_layout():
    t = {"Back": {"pos": [0, 0], "size": [1080, 1920], "fields": {"Image": dict(_BACK, hitTarget=True, sprite="UI/white")}},
         "Close": {"pos": [460, 870], "size": [90, 90]},
         "CE": {"pos": [0, 0], "size": [1000, 1000]},
         "CE/EnemyCE": {"local": [0, 860], "size": [500, 60]},
         "CE/EnemyCE/CETxt": {"local": [0, 0], "size": [500, 60], "fields": {"Text": dict(_CARD_TEXT, fontSize=36, color=[1, 0.55, 0.45, 1])}},
         "GridEnemy": {"pos": [0, 590], "size": [1000, 380]},
         "EnemyPlace": {"pos": [0, 590], "size": [150, 190]},
         "CE/HeroCE": {"local": [0, 370], "size": [500, 60]},
         "CE/HeroCE/CETxt": {"local": [0, 0], "size": [500, 60], "fields": {"Text": dict(_CARD_TEXT, fontSize=36, color=[0.6, 1, 0.5, 1])}},
         "GridPlayer": {"pos": [0, 190], "size": [1000, 220]},
         "ToggleMask": {"pos": [0, -10], "size": [1000, 90]},
         "ToggleMask/AntType": {"local": [0, 0], "size": [1000, 90]},
         "BG": {"pos": [0, -420], "size": [1040, 760]},
         "BG/Mask": {"local": [0, 40], "size": [1000, 560]},
         "BG/Mask/Grid01": {"local": [0, 0], "size": [980, 560],
                            "add": [{"type": "GridLayout", "cellSize": HERO_CARD, "spacing": [16, 16],
                                     "constraint": "FixedColumnCount", "constraintCount": 5, "childAlignment": "UpperCenter"}]},
         "BG/BattleButton": {"local": [0, -320], "size": [420, 120],
                             "fields": {"Image": {"sprite": "UI/button_green", "imageType": "Sliced"}}},
         "BG/BattleButton/Txt_51163": {"local": [0, 0], "size": [400, 80], "fields": {"Text": dict(_CARD_TEXT, fontSize=44)}}}
    for i in range(1, LINEUP_PLACES + 1):
        t["GridPlayer/Place%d" % i] = {"local": [-400 + 200 * (i - 1), 0], "size": [180, 210]}
    for i, kind in enumerate(LINEUP_KINDS):
        toggle = "ToggleMask/AntType/Toggle%02d" % (i + 1)
        t[toggle] = {"local": [-345 + 230 * i, 0], "size": [210, 80]}
        t[toggle + "/Kind"] = {"local": [0, 0], "size": [200, 60], "fields": {"Text": dict(_CARD_TEXT, fontSize=30, text=kind)}}
    for card in ("Ant", "Ant02"):
        t.update(hero_card(card))
    return t


_lineup_extras = EXTRAS["UISpecialAntArrange"]
EXTRAS["UISpecialAntArrange"] = lambda classes: _lineup_extras(classes) + _lineup_labels(classes)
for _path, _tweak in _lineup_layout().items():
    TWEAKS["UISpecialAntArrange"].setdefault(_path, {}).update(_tweak)

FORMS["UIBlindBox"] = ["UIBlindBox"]
BOX_GRID = "BG/Content/DigContent/Scroll View/Viewport/Content"
BOX_CELLS = [BOX_GRID + "/UIBlindBoxInfo1", BOX_GRID + "/UIBlindBoxInfo2"]
BOX_PANELS = {"BG/BlindBoxSelectPanel": "BlindBoxSelectPanel", "BG/BlindBoxClearPanel": "BlindBoxClearPanel",
              "BG/BlindBoxHelpPanel": "BlindBoxHelpPanel", "BG/BlindBoxTaskPanel": "BlindBoxTaskPanel"}
BOX_TASK_ROW = "BG/BlindBoxTaskPanel/Content/Scroll View/Viewport/Content/UIBlindBoxTaskInfo"
# Labels drawn from the dictionary by the form base ("Txt_<key>"), and the help mark.
BOX_LABELS = {"BG/Content/BagBtn/Txt_47111": 34, "BG/Content/TaskBtn/Txt_47116": 34,
              "BG/Content/Top/HelpBtn/Mark": 48}


def _blind_box(classes):
    out = []
    for cell in BOX_CELLS:
        out += _below(cell, classes.get("UIBlindBoxInfo", []))
    for panel, logic in BOX_PANELS.items():
        out += _below(panel, classes.get(logic, []))
    out += _below(BOX_TASK_ROW, classes.get("UIBlindBoxTaskInfo", []))
    return out + [(path, "Text", {"cell": False}) for path in BOX_LABELS]


EXTRAS["UIBlindBox"] = _blind_box
_DIM = {"type": "Image", "color": [0, 0, 0, 0.6]}
_STONE_CELL = {"color": [0.23, 0.16, 0.1, 1.0]}
ADDONS["UIBlindBox"] = dict(
    {panel: ({}, [{"type": "Moru." + logic}]) for panel, logic in BOX_PANELS.items()},
    **{cell: ({}, [{"type": "Moru.UIBlindBoxInfo"}]) for cell in BOX_CELLS},
    **{BOX_TASK_ROW: ({}, [{"type": "Moru.UIBlindBoxTaskInfo"}]),
       BOX_GRID: ({}, [{"type": "GridLayout", "cellSize": [176, 176], "spacing": [10, 10],
                        "constraint": "FixedColumnCount", "constraintCount": 5, "childAlignment": "UpperCenter"}]),
       "BG/BlindBoxTaskPanel/Content/Scroll View/Viewport/Content": (
           {}, [{"type": "VerticalLayout", "spacing": 12, "childAlignment": "UpperCenter"}])})


def _centred(size=None, font=32, **text):
    out = {"fields": {"Text": dict({"alignment": "MiddleCenter", "fontSize": font}, **text)}}
    if size:
        out["size"] = size
    return out


def _box_tweaks():
    top = "BG/Content/Top"
    t = {"BG": {"pos": [0, 0], "size": [1080, 1920], "add": [_BACK]},
         "BG/Content": {"local": [0, 0], "size": [1080, 1920]},
         top: {"local": [0, 600], "size": [1040, 640], "add": [dict(_PANEL)]},
         top + "/Title": {"local": [0, 270], "size": [700, 70]},
         top + "/Title/Text": dict(_centred([700, 60], 36), local=[0, 0]),
         top + "/CloseBtn": {"local": [470, 270], "size": [90, 90], "fields": {"Image": {"sprite": "UI/close"}}},
         top + "/HelpBtn": {"local": [-470, 270], "size": [90, 90], "fields": {"Image": {"sprite": "UI/button_blue"}}},
         top + "/HelpBtn/Mark": dict(_centred([90, 90], 48, text="?"), local=[0, 0]),
         top + "/BigReward": {"local": [-250, 10], "size": [420, 420]},
         top + "/BigReward/Text": dict(_centred([420, 50], 30), local=[0, 185]),
         top + "/BigReward/Button": {"local": [0, -20], "size": [260, 260],
                                     "fields": {"Image": {"sprite": "UI/frame", "imageType": "Sliced"}}},
         top + "/BigReward/Button/Item": {"local": [0, 0], "size": [260, 260]},
         top + "/BigReward/Button/Item/Icon": {"local": [0, 25], "size": [160, 160]},
         top + "/BigReward/Button/Item/Text": dict(_centred([240, 44], 32), local=[0, -95]),
         top + "/Tip": {"local": [250, 10], "size": [460, 420]},
         top + "/Tip/CurPoint": {"local": [0, 130], "size": [440, 60]},
         top + "/Tip/CurPoint/Text": dict(_centred([440, 60], 36), local=[0, 0]),
         top + "/Tip/CurLayer": {"local": [0, 50], "size": [440, 60]},
         top + "/Tip/CurLayer/Text": dict(_centred([440, 60], 36), local=[0, 0]),
         top + "/Tip/Tip": {"local": [0, -80], "size": [440, 140]},
         top + "/Tip/Tip/Text": dict(_centred([440, 140], 28, color=[0.85, 0.8, 0.65, 1]), local=[0, 0]),
         "BG/Content/DigContent": {"local": [0, -260], "size": [1000, 980]},
         "BG/Content/DigContent/Scroll View": {"local": [0, 0], "size": [960, 960],
                                               "fields": {"Image": {"color": [0.16, 0.11, 0.07, 1]},
                                                          "ScrollView": {"horizontal": False, "vertical": True,
                                                                         "content": "Viewport/Content",
                                                                         "viewport": "Viewport"}}},
         "BG/Content/DigContent/Scroll View/Viewport": {"local": [0, 0], "size": [960, 960]},
         BOX_GRID: {"local": [0, 0], "size": [960, 960]},
         "BG/Content/BagBtn": {"local": [-300, -830], "size": [300, 110],
                               "fields": {"Image": {"sprite": "UI/button_green", "imageType": "Sliced"}}},
         "BG/Content/BagBtn/Txt_47111": dict(_centred([280, 90], 34), local=[0, 0]),
         "BG/Content/TaskBtn": {"local": [300, -830], "size": [300, 110],
                                "fields": {"Image": {"sprite": "UI/button_blue", "imageType": "Sliced"}}},
         "BG/Content/TaskBtn/Txt_47116": dict(_centred([280, 90], 34), local=[0, 0]),
         "BG/Content/TaskBtn/RedPoint": {"local": [130, 40], "size": [40, 40], "fields": {"Image": {"sprite": "UI/badge"}}},
         "BG/TextEvent": dict(_centred([300, 50], 32), local=[0, 0]),
         "BG/Add": {"local": [-440, -700], "size": [140, 70]},
         "BG/Add/Text": dict(_centred([140, 60], 28, text="+1:0"), local=[0, 0]),
         "BG/Button": {"local": [440, -700], "size": [140, 70]}}
    for cell in BOX_CELLS:
        t[cell] = {"size": [176, 176], "fields": {"Image": dict(_STONE_CELL, sprite="UI/white")}}
        t[cell + "/Stone"] = {"local": [0, 0], "size": [176, 176]}
        t[cell + "/Stone/icon_shikuai"] = {"local": [0, 0], "size": [168, 168],
                                           "fields": {"Image": {"sprite": "Gift/icon_shikuai"}}}
        t[cell + "/Stone/Debris"] = {"local": [0, 0], "size": [168, 168],
                                     "add": [{"type": "Image", "sprite": "Gift/icon_suikuai", "hitTarget": False}]}
        t[cell + "/Finger"] = {"local": [0, 0], "size": [90, 90], "fields": {"Image": {"sprite": "UI/arrow_down"}}}
        t[cell + "/Icon"] = {"local": [0, 14], "size": [120, 120]}
        t[cell + "/Icon/Text"] = dict(_centred([170, 40], 28), local=[0, -76])
    # The panels: each over a dimmed screen, its parts on a panel in the middle.
    for panel, size in (("BG/BlindBoxSelectPanel", [960, 760]), ("BG/BlindBoxClearPanel", [800, 520]),
                        ("BG/BlindBoxHelpPanel", [900, 720]), ("BG/BlindBoxTaskPanel", [1000, 1400])):
        t[panel] = {"local": [0, 0], "size": [1080, 1920], "add": [dict(_DIM)]}
        t[panel + "/Content"] = {"local": [0, 0], "size": size, "add": [dict(_PANEL, hitTarget=True)]}
    sel = "BG/BlindBoxSelectPanel"
    t[sel + "/Content/Des"] = dict(_centred([900, 60], 36), local=[0, 300])
    t[sel + "/Content/Select"] = {"local": [0, 20], "size": [900, 300]}
    for k in (1, 2, 3):
        r = "%s/Content/Select/Reward%d" % (sel, k)
        t[r] = {"local": [-300 + 300 * (k - 1), 0], "size": [260, 260],
                "fields": {"Image": {"sprite": "UI/frame", "imageType": "Sliced"}}}
        t[r + "/Bg"] = {"local": [0, 0], "size": [270, 270],
                        "fields": {"Image": {"sprite": "UI/white", "color": [1, 0.85, 0.3, 0.45]}}}
        t[r + "/Icon"] = {"local": [0, 25], "size": [160, 160]}
        t[r + "/Text"] = dict(_centred([240, 44], 32), local=[0, -95])
    t[sel + "/PayBtn"] = {"local": [0, -260], "size": [320, 110],
                          "fields": {"Image": {"sprite": "UI/button_green", "imageType": "Sliced"}}}
    t[sel + "/PayBtn/Text"] = dict(_centred([300, 90], 36), local=[0, 0])
    clr = "BG/BlindBoxClearPanel"
    t[clr + "/Content/Text"] = dict(_centred([700, 100], 40), local=[0, 120])
    t[clr + "/Content/Tip"] = {"local": [0, -110], "size": [700, 140]}
    for name, x, sprite in (("True", -170, "UI/button_green"), ("False", 170, "UI/button_grey")):
        t["%s/Content/Tip/%s" % (clr, name)] = {"local": [x, 0], "size": [280, 110],
                                                "fields": {"Image": {"sprite": sprite, "imageType": "Sliced"}}}
        t["%s/Content/Tip/%s/Text" % (clr, name)] = dict(_centred([260, 90], 36), local=[0, 0])
    hlp = "BG/BlindBoxHelpPanel"
    t[hlp + "/Content/Text"] = dict(_centred([800, 560], 34), local=[0, -20])
    t[hlp + "/Content/CloseBtn"] = {"local": [410, 320], "size": [80, 80], "fields": {"Image": {"sprite": "UI/close"}}}
    tsk = "BG/BlindBoxTaskPanel/Content"
    t[tsk + "/Top"] = {"local": [0, 600], "size": [960, 100]}
    t[tsk + "/Top/TaskTitle"] = {"local": [0, 0], "size": [960, 80]}
    t[tsk + "/Top/TaskTitle/Mission"] = dict(_centred([400, 60], 34), local=[-220, 0])
    t[tsk + "/Top/TaskTitle/Points"] = dict(_centred([200, 60], 34), local=[120, 0])
    t[tsk + "/Top/TaskTitle/Status"] = dict(_centred([200, 60], 34), local=[360, 0])
    t[tsk + "/CloseBtn"] = {"local": [460, 660], "size": [80, 80], "fields": {"Image": {"sprite": "UI/close"}}}
    t.update({k.replace("Content/Scroll View", tsk + "/Scroll View", 1): v
              for k, v in _scroll("Content", [960, 1160]).items()})
    t[tsk + "/Scroll View"]["local"] = [0, -50]
    t[tsk + "/Scroll View"]["fields"] = {"Image": {"color": [0.16, 0.11, 0.07, 1]}}
    row = BOX_TASK_ROW
    t[row] = {"size": [940, 140], "add": [dict(_PANEL, color=[0.28, 0.23, 0.17, 1.0])]}
    t[row + "/TaskInfo"] = {"local": [-150, 0], "size": [600, 130]}
    t[row + "/TaskInfo/Name"] = dict(_centred([600, 56], 32, alignment="MiddleLeft"), local=[0, 28])
    t[row + "/TaskInfo/Point"] = dict(_centred([600, 44], 28, alignment="MiddleLeft",
                                                color=[1, 0.85, 0.4, 1]), local=[0, -32])
    t[row + "/Button"] = {"local": [350, 0], "size": [210, 90],
                          "fields": {"Image": {"sprite": "Common/button_lvse_2", "imageType": "Sliced"}}}
    t[row + "/Button/btntips"] = dict(_centred([200, 70], 28), local=[0, 0])
    t[row + "/FinishIcon"] = {"local": [350, 0], "size": [90, 90], "fields": {"Image": {"sprite": "Common/icon_yiwancheng"}}}
    return t


TWEAKS["UIBlindBox"] = _box_tweaks()

# ---- the guard form (434) ----
SOURCES += ["src/battles/homemap/UIGuardView.h"]
FORMS["UIGuardView"] = ["UIGuardView"]
GUARD_CARD = [900, 240]
GUARD_SKILL_SLOTS = 3
# Where the hero card's parts sit on a guard card; the rest of the card's parts stay hidden
# at its middle.
GUARD_HERO_PARTS = {"Icon": ([0, 20], [140, 140]), "RawImage": ([0, 20], [140, 140]), "Frame": ([0, 20], [150, 150]),
                    "Frame/AntType": ([55, 55], [40, 40]), "LvTxt": ([0, -70], [160, 36]),
                    "NameTxt": ([0, 100], [300, 34]), "StarGrid": ([0, -100], [160, 30]),
                    "Button": ([0, 0], [200, 230])}


def _guard_card(prefix, classes):
    out = []
    hero = prefix + "/SpecialAntInfo"
    out += [(p, k, dict(o, logic="UISpecial") if p == hero else o)
            for p, k, o in _below(prefix, classes.get("UIGuardInfo", []))]
    out += _below(hero, classes.get("UISpecial", []))
    for k in range(GUARD_SKILL_SLOTS):
        slot = "%s/SkillGrid/Skill%d" % (prefix, k)
        out.append((slot, "Rect", {"cell": False, "logic": "UISpecialSkill"}))
        out += _below(slot, classes.get("UISpecialSkill", []))
    return out


def _guard_view(classes):
    out = _guard_card("Bg/GuardInfo", classes)
    out += [(p, k, o) for p, k, o in _below("Bg/GuardHeadInfo", classes.get("UIGuardHeadInfo", []))
            if p != "Bg/GuardHeadInfo/GuardInfo"]
    out.insert(0, ("Bg/GuardHeadInfo/GuardInfo", "Rect", {"cell": False, "logic": "UIGuardInfo"}))
    return out + _guard_card("Bg/GuardHeadInfo/GuardInfo", classes)


def _guard_tweaks():
    t = {"Bg": {"pos": [0, -60], "size": [1000, 1560], "add": [dict(_BACK)]},
         "Bg/Title": {"local": [0, 720], "size": [700, 60], "fields": {"Text": {"alignment": "MiddleCenter", "fontSize": 44}}},
         "Bg/CloseButton": {"local": [440, 720], "size": [80, 80]},
         "Bg/GuardHeadInfo": {"local": [0, 500], "size": GUARD_CARD},
         "Bg/GuardHeadInfo/UnHeroInfo": {"local": [0, 0], "size": GUARD_CARD, "add": [dict(_PANEL)]},
         "Bg/GuardHeadInfo/UnHeroInfo/Txt": {"local": [0, 0], "size": [800, 60],
                                             "fields": {"Text": {"alignment": "MiddleCenter"}}},
         "Bg/GuardInfo": {"local": [0, 0]},
         "Bg/Scroll View": {"local": [0, -220], "size": [940, 1080],
                            "fields": {"ScrollView": {"horizontal": False, "vertical": True, "movement": "Clamped",
                                                      "content": "Viewport/Content", "viewport": "Viewport"},
                                       "Image": {"sprite": "UI/white", "color": [0, 0, 0, 0.25]}}},
}
    for card in ("Bg/GuardInfo", "Bg/GuardHeadInfo/GuardInfo"):
        t[card] = dict(t.get(card, {}), size=GUARD_CARD, add=[dict(_PANEL)])
        t[card + "/SpecialAntInfo"] = {"local": [-330, 0], "size": [200, 230]}
        for part, (local, size) in GUARD_HERO_PARTS.items():
            t["%s/SpecialAntInfo/%s" % (card, part)] = {"local": local, "size": size}
        # The hero card's own button covers the card, unseen: the guard card's button acts.
        t[card + "/SpecialAntInfo/Button"]["fields"] = {"Image": {"sprite": "UI/white", "color": [1, 1, 1, 0]}}
        t[card + "/SpecialAntInfo/RawImage"]["fields"] = {"RawImage": {"color": [1, 1, 1, 0]}}
        t[card + "/SpecialAntInfo/NameTxt"]["fields"] = {"Text": {"fontSize": 26, "alignment": "MiddleCenter"}}
        t[card + "/SpecialAntInfo/StarGrid"]["add"] = [{"type": "HorizontalLayout", "spacing": 2,
                                                        "childAlignment": "MiddleCenter"}]
        for i in range(1, 6):
            t["%s/SpecialAntInfo/StarGrid/Star%d" % (card, i)] = {"size": [28, 28]}
        t[card + "/SkillGrid"] = {"local": [20, 45], "size": [360, 90],
                                  "add": [{"type": "HorizontalLayout", "spacing": 12, "childAlignment": "MiddleLeft"}]}
        for k in range(GUARD_SKILL_SLOTS):
            slot = "%s/SkillGrid/Skill%d" % (card, k)
            t[slot] = {"size": [80, 80]}
            t[slot + "/icon"] = {"local": [0, 0], "size": [76, 76]}
            t[slot + "/Image/LvTxt"] = {"local": [0, -30], "size": [80, 28]}
            t[slot + "/Button"] = {"local": [0, 0], "size": [80, 80],
                                   "fields": {"Image": {"sprite": "UI/white", "color": [1, 1, 1, 0]}}}
        t[card + "/Msg"] = {"local": [20, -55], "size": [440, 50], "fields": {"Text": {"fontSize": 30}}}
        t[card + "/PButton"] = {"local": [340, 0], "size": [180, 84]}
        t[card + "/PButton/Txt"] = {"local": [0, 0], "size": [170, 60], "fields": {"Text": {"alignment": "MiddleCenter"}}}
    return t


EXTRAS["UIGuardView"] = _guard_view
TWEAKS["UIGuardView"] = _guard_tweaks()
ADDONS["UIGuardView"] = {
    # The viewport keeps to the scroll view, which the form shortens on shorter screens.
    "Bg/Scroll View/Viewport": ({"anchorMin": [0, 0], "anchorMax": [1, 1], "anchorPos": [0, 0], "sizeOffset": [0, 0]}, []),
    "Bg/GuardInfo": ({}, [{"type": "Moru.UIGuardInfo"}]),
    "Bg/GuardHeadInfo": ({}, [{"type": "Moru.UIGuardHeadInfo"}]),
    "Bg/Scroll View/Viewport/Content": ({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchorPos": [0, 0],
                                         "sizeOffset": [0, 1080]},
                                        [{"type": "VerticalLayout", "spacing": 12, "childAlignment": "UpperCenter"}]),
}

# ---- the daily sign-in and the two passes ----
SOURCES += ["src/meta/welfare/UISignIn.h", "src/meta/passes/PassPanel.h", "src/meta/passes/UINumerical.h",
            "src/meta/passes/UIIllustratedRewardView.h"]
# The collection pass is a panel of the collection book; its own template holds it on its
# own (the book places the same parts under its "rewardView").
FORMS.update({"UISignIn": ["UISignIn"], "UINumerical": ["UINumerical"],
              "UIIllustratedRewardView": ["UIIllustratedRewardView"]})

SIGN_IN_WEEK = "BG/UIWeekBar"
# The form scrolls the calendar to 0, 420, 990 or 1500 for the week of the counter's day:
# a week's bar and gap are about a third of the last, and the list scrolls that far.
SIGN_IN_BAR, SIGN_IN_GAP, SIGN_IN_VIEW, SIGN_IN_LAST_SCROLL = 463, 30, 960, 1500
SIGN_IN_DAYS = (SIGN_IN_WEEK + "/UIDay", SIGN_IN_WEEK + "/UIDay7")


def _text(size, font=32, align="MiddleCenter", text=None, color=None):
    fields = {"fontSize": font, "alignment": align}
    if text is not None:
        fields["text"] = text
    if color is not None:
        fields["color"] = color
    return {"size": size, "fields": {"Text": fields}}


def _image(size, sprite, sliced=False, color=None, hit=None):
    fields = {"sprite": sprite}
    if sliced:
        fields["imageType"] = "Sliced"
    if color is not None:
        fields["color"] = color
    if hit is not None:
        fields["hitTarget"] = hit
    return {"size": size, "fields": {"Image": fields}}


def _placed(local, tweak):
    return dict(tweak, local=local)


def _sign_in(classes):
    day = classes.get("UIDay", [])
    out = _below(SIGN_IN_WEEK, classes.get("UIWeekBar", []))
    for d in SIGN_IN_DAYS:
        out += _below(d, day)
    return out + [("BG/Txt_98009", "Text", {"cell": False}), ("BG/Top/ImgTotal/Txt_98016", "Text", {"cell": False}),
                  ("BG/Top/btnTips/Caption", "Text", {"cell": False})]


def _day_tweaks(node, w, h, sprite):
    big = h > 200
    return {node: {"size": [w, h]},
            node + "/imgBG": _placed([0, 0], _image([w, h], sprite, sliced=True)),
            node + "/ImageAward": _placed([0, 40 if big else 26], _image([110, 110] if big else [64, 64], "UI/white")),
            node + "/ImageAward/textAwardNum": _placed([0, -80 if big else -48], _text([180, 34], 26)),
            node + "/dayButton": _placed([0, 0], _image([w, h], "UI/white", color=[1, 1, 1, 0])),
            node + "/imgCheck": _placed([w // 2 - 30, h // 2 - 30], _image([48, 48], "SignIn/icon_gou")),
            node + "/imgMask": _placed([0, 0], _image([w, h], "UI/white", color=[0.1, 0.08, 0.06, 0.55])),
            node + "/imgSelectBorder": _placed([0, 0], _image([w + 12, h + 12], "SignIn/kuang_xuanzhong", sliced=True)),
            node + "/ImageBottom": {"local": [0, -(h // 2) + 20], "size": [w - 20, 34]},
            node + "/ImageBottom/textDayNum": _placed([0, 0], _text([w - 20, 34], 24))}


def _sign_in_tweaks():
    t = {"btnClose2": {"pos": [0, 0], "size": [1080, 1920],
                       "fields": {"Image": {"sprite": "UI/white", "color": [0, 0, 0, 0.6]}}},
         "BG": {"pos": [0, 0], "size": [1000, 1500], "add": [{"type": "Image", "sprite": "UI/panel",
                                                               "imageType": "Sliced"}]},
         "BG/Txt_98009": _placed([0, 690], _text([600, 64], 48)),
         "BG/Top": {"local": [0, 600], "size": [940, 110]},
         "BG/Top/ImgTotal": _placed([-120, 0], _image([460, 90], "UI/panel_dark", sliced=True)),
         "BG/Top/ImgTotal/Txt_98016": _placed([-90, 0], _text([240, 60], 34)),
         "BG/Top/ImgTotal/textTotalDays": _placed([130, 0], _text([160, 70], 44, color=[1, 0.85, 0.3, 1])),
         "BG/Top/btnTips": _placed([400, 0], _image([84, 84], "UI/button_blue", sliced=True)),
         "BG/Top/btnTips/Caption": _placed([0, 0], _text([80, 70], 44, text="?")),
         "BG/TextAwardInfo": {"local": [0, 525], "size": [900, 40]},
         "BG/TextAwardInfo/textAwardNum": _placed([0, 0], _text([900, 40], 28)),
         "BG/Scroll View": {"local": [0, 20], "size": [960, SIGN_IN_VIEW],
                            "fields": {"ScrollView": {"horizontal": False, "vertical": True,
                                                      "content": "Viewport/Content", "viewport": "Viewport"}}},
         "BG/Scroll View/Viewport": {"local": [0, 0], "size": [960, SIGN_IN_VIEW]},
         # Tall enough that the fourth week's place can be scrolled to.
         "BG/Scroll View/Viewport/Content": {"size": [960, SIGN_IN_LAST_SCROLL + SIGN_IN_VIEW],
                                             "fields": {"RectTransform": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                                                          "pivot": [0.5, 1], "anchorPos": [0, 0]}},
                                             "add": [dict(_VLIST, spacing=SIGN_IN_GAP)]},
         SIGN_IN_WEEK: {"local": [0, -1400], "size": [940, SIGN_IN_BAR]},
         SIGN_IN_WEEK + "/textWeek": _placed([-300, 195], _text([300, 50], 36, align="MiddleLeft")),
         SIGN_IN_WEEK + "/Layout": {"local": [-115, -30], "size": [660, 365],
                                    "add": [{"type": "GridLayout", "cellSize": [210, 175], "spacing": [15, 15],
                                             "constraint": "FixedColumnCount", "constraintCount": 3}]},
         "BG/BtnGet": _placed([0, -590], _image([380, 110], "UI/button_green", sliced=True)),
         "BG/BtnGet/textBtnGet": _placed([0, 0], _text([360, 80], 42)),
         "btnClose1": {"pos": [455, 710], "size": [90, 90], "fields": {"Image": {"sprite": "UI/close"}}},
         "MaskTips": {"pos": [0, 0], "size": [1080, 1920],
                      "fields": {"Image": {"sprite": "UI/white", "color": [0, 0, 0, 0.6], "hitTarget": True}}},
         "Tips": {"pos": [0, 0], "size": [820, 380], "fields": {"Image": {"sprite": "UI/panel", "imageType": "Sliced",
                                                                          "hitTarget": True}}},
         "Tips/textTipsInfo": _placed([0, -20], _text([720, 260], 34, align="UpperLeft", color=[0.25, 0.18, 0.12, 1])),
         "Tips/btnCloseTips": {"local": [370, 150], "size": [80, 80], "fields": {"Image": {"sprite": "UI/close"}}}}
    t.update(_day_tweaks(SIGN_IN_DAYS[0], 210, 175, "SignIn/button_pu"))
    t.update(_day_tweaks(SIGN_IN_DAYS[1], 220, 365, "SignIn/button_day7"))
    t[SIGN_IN_DAYS[1]]["local"] = [345, -30]
    t[SIGN_IN_DAYS[0]]["local"] = [0, 0]
    # The labels of the days read dark on their light cards.
    for d in SIGN_IN_DAYS:
        t[d + "/ImageAward/textAwardNum"]["fields"]["Text"]["color"] = [0.25, 0.18, 0.12, 1]
    t[SIGN_IN_WEEK + "/textWeek"]["fields"]["Text"]["color"] = [0.35, 0.22, 0.1, 1]
    return t


EXTRAS["UISignIn"] = _sign_in
TWEAKS["UISignIn"] = _sign_in_tweaks()
ADDONS["UISignIn"] = {SIGN_IN_WEEK: ({}, [{"type": "Image", "sprite": "SignIn/kuang_weidaoriqi", "imageType": "Sliced"},
                                          {"type": "Moru.UIWeekBar"}]),
                      **{d: ({}, [{"type": "Moru.UIDay"}]) for d in SIGN_IN_DAYS}}

# A pass: its step rows from the bottom up, each with the threshold, a segment of the
# progress bar at the left and the free and premium rewards; the buy panel over it.
PASS_ROW_W, PASS_ROW_H, PASS_ROW_GAP = 900, 190, 14


def _pass_parts(base, classes, root=""):
    row = base + "Mask/UIRequire"
    return (_below(row, classes.get("UINumericalRequire", []))
            + [(base + "Txt_%s" % key, "Text", {"cell": False}) for key in ("98011", "98012")]
            + [(base + "Button/Txt_98013", "Text", {"cell": False}), (root + "BuyTips/BG/Txt_98014", "Text", {"cell": False})])


def _pass_tweaks(base, title_key, top, root=""):
    """Where a pass's parts sit: base is "BG/" for the form and the view's own prefix for
    the view (root, which also holds its buy panel); top is the y of the panel's upper edge."""
    row = base + "Mask/UIRequire"
    mask_h = 6 * (PASS_ROW_H + PASS_ROW_GAP) + 60
    t = {base + "Mask": {"local": [0, top - 230 - mask_h // 2], "size": [PASS_ROW_W, mask_h]},
         base + "Mask/Grid": {"local": [0, 0], "size": [PASS_ROW_W, mask_h],
                              "add": [{"type": "GridLayout", "cellSize": [PASS_ROW_W, PASS_ROW_H],
                                       "spacing": [0, PASS_ROW_GAP], "startCorner": "LowerLeft",
                                       "childAlignment": "LowerCenter", "constraint": "FixedColumnCount",
                                       "constraintCount": 1}]},
         row: {"local": [0, 0], "size": [PASS_ROW_W, PASS_ROW_H],
               "add": [{"type": "Image", "sprite": "UI/panel_dark", "imageType": "Sliced", "hitTarget": False},
                       {"type": "Moru.UINumericalRequire"}]},
         row + "/ProgressBg": {"local": [-400, 0], "size": [26, PASS_ROW_H + PASS_ROW_GAP],
                               "add": [{"type": "Image", "sprite": "UI/bar_back", "imageType": "Sliced",
                                        "hitTarget": False}]},
         row + "/ProgressBg/Progress": {"local": [0, 0], "size": [26, PASS_ROW_H + PASS_ROW_GAP],
                                        "fields": {"Image": {"sprite": "UI/bar_fill", "imageType": "Filled",
                                                             "fillMode": "Vertical"}}},
         row + "/CE_Text": _placed([-250, 0], _text([220, 60], 36, color=[1, 0.85, 0.3, 1])),
         base + "CE_Text": _placed([0, top - 115], _text([800, 60], 40, color=[1, 0.85, 0.3, 1])),
         base + "Txt_98011": _placed([30, top - 185], _text([200, 50], 32)),
         base + "Txt_98012": _placed([290, top - 185], _text([200, 50], 32, color=[1, 0.8, 0.4, 1])),
         base + "Button": _placed([0, top - 230 - mask_h - 75], _image([420, 110], "UI/button", sliced=True)),
         base + "Button/Txt_98013": _placed([0, 0], _text([400, 80], 36)),
         base + "Close": {"local": [440, top - 50], "size": [90, 90], "fields": {"Image": {"sprite": "UI/close"}}},
         root + "BuyTips": {"local": [0, 0], "size": [0, 0],
                     "fields": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
                     "add": [{"type": "Image", "sprite": "UI/white", "color": [0, 0, 0, 0.6]}]},
         root + "BuyTips/BG": {"local": [0, 0], "size": [860, 620],
                        "add": [{"type": "Image", "sprite": "UI/panel", "imageType": "Sliced"}]},
         root + "BuyTips/BG/Txt_98014": _placed([0, 255], _text([700, 60], 40, color=[0.3, 0.2, 0.1, 1])),
         root + "BuyTips/BG/Mask": {"local": [0, 20], "size": [800, 380]},
         root + "BuyTips/BG/Mask/Grid": {"local": [0, 0], "size": [800, 380],
                                  "add": [{"type": "GridLayout", "cellSize": [180, 180], "spacing": [20, 20],
                                           "childAlignment": "UpperCenter", "constraint": "FixedColumnCount",
                                           "constraintCount": 4}]},
         root + "BuyTips/BG/Reward": {"local": [0, -900], "size": [180, 180],
                               "add": [{"type": "Image", "sprite": "Numerical/kuang_daojudi_2", "hitTarget": False}]},
         root + "BuyTips/BG/Reward/Icon": _placed([0, 15], _image([110, 110], "UI/white")),
         root + "BuyTips/BG/Reward/NumText": _placed([0, -65], _text([180, 40], 30, color=[0.3, 0.2, 0.1, 1])),
         root + "BuyTips/BG/Button": _placed([0, -230], _image([360, 110], "UI/button_green", sliced=True)),
         root + "BuyTips/BG/Button/PriceTxt": _placed([0, 0], _text([340, 80], 44)),
         root + "BuyTips/Close": {"local": [390, 270], "size": [90, 90], "fields": {"Image": {"sprite": "UI/close"}}}}
    for k, (track, x) in enumerate((("Common", 30), ("Super", 290))):
        cell = row + "/" + track
        t.update({cell: _placed([x, 0], _image([150, 150], "Numerical/kuang_daojudi_2")),
                  cell + "/Reward": _placed([0, 18], _image([84, 84], "UI/white")),
                  cell + "/NumTxt": _placed([0, -48], _text([150, 36], 28,
                                                                                             color=[0.3, 0.2, 0.1, 1])),
                  cell + "/StateImg": _placed([50, 50], _image([56, 56], "Numerical/icon_suotou")),
                  cell + "/Finish": _placed([0, 0], _image([150, 150], "UI/white", color=[0, 0, 0, 0.45])),
                  cell + "/Button": _placed([0, 0], _image([150, 150], "UI/white", color=[1, 1, 1, 0]))})
    if title_key:
        t[base + "Txt_" + title_key] = _placed([0, top - 50], _text([700, 64], 48))
    return t


def _numerical(classes):
    return _pass_parts("BG/", classes) + [("BG/Txt_98010", "Text", {"cell": False})]


def reward_view_parts(prefix, classes):
    """The collection pass's objects below prefix ("" for its own template, "rewardView/"
    inside the collection book): its own widgets, then its row and captions."""
    own = _below(prefix[:-1], classes.get("UIIllustratedRewardView", [])) if prefix else []
    return own + _pass_parts(prefix, classes, prefix) + [(prefix + "Txt_98015", "Text", {"cell": False})]


def reward_view_tweaks(prefix):
    """Where the collection pass's objects sit below prefix, its rows' component included."""
    t = _pass_tweaks(prefix, "98015", 800, prefix)
    t[prefix + "Mask/UIRequire"]["add"][1] = {"type": "Moru.UIAntCollectNumericalRequire"}
    t[prefix + "top/topTips/OrdinarRewards"] = _placed([-200, 0], _text([300, 40], 28))
    t[prefix + "top/topTips/ValueRewards"] = _placed([200, 0], _text([300, 40], 28))
    return t


EXTRAS.update({"UINumerical": _numerical, "UIIllustratedRewardView": lambda classes: reward_view_parts("", classes)})
TWEAKS["UINumerical"] = dict(_pass_tweaks("BG/", "98010", 800),
                             **{"BG": {"pos": [0, 0], "size": [1000, 1760], "add": [dict(_BACK)]}})
TWEAKS["UIIllustratedRewardView"] = reward_view_tweaks("")
# ---- the invasion and the defence line-up ----
SOURCES += ["src/battles/invade/UIInvadeForms.h", "src/battles/invade/UIDefense.h"]
FORMS.update({"UIBannerTips": ["UIBannerTips"], "UIInvadeDrive": ["UIInvadeDrive"],
              "UIDefenseFailureTips": ["UIDefenseFailureTips"], "UIDefense": ["UIDefense"]})
# One card per soldier the queen's largest limits allow; the form has no paging.
DEFENSE_CARDS, DEFENSE_COLUMNS = 40, 5
DEFENSE_CARD, DEFENSE_GAP = (170, 210), 16
_DEF_ROWS = -(-DEFENSE_CARDS // DEFENSE_COLUMNS)
_DEF_GRID_H = _DEF_ROWS * (DEFENSE_CARD[1] + DEFENSE_GAP)
_DEF_MASK_H = 1180
_RED_TEXT = {"Text": {"alignment": "MiddleCenter", "fontSize": 40, "color": [0.3, 0.08, 0.04, 1]}}
_LIGHT_TEXT = {"Text": {"alignment": "MiddleCenter", "fontSize": 40, "color": [1, 0.92, 0.85, 1]}}
EXTRAS["UIDefense"] = lambda classes: _repeated("BG/Mask/Grid/Ant%d", DEFENSE_CARDS, "Rect", "UIDefenseAnt", classes)
ADDONS["UIDefense"] = {"BG/Mask/Grid": ({}, [{"type": "GridLayout", "cellSize": list(DEFENSE_CARD),
                                              "spacing": [DEFENSE_GAP, DEFENSE_GAP], "constraint": "FixedColumnCount",
                                              "constraintCount": DEFENSE_COLUMNS}])}
TWEAKS["UIDefense"] = dict({
    "BG": {"pos": [0, 0], "size": [1000, 1560], "add": [_BACK]},
    "BG/Title_50103": {"local": [0, 710], "size": [700, 70], "fields": CENTRED},
    "BG/Close": {"local": [440, 710], "size": [90, 90], "fields": {"Image": {"sprite": "UI/close"}}},
    "BG/Mask": {"local": [0, 20], "size": [960, _DEF_MASK_H],
                "fields": {"ScrollView": {"vertical": True, "horizontal": False},
                           "Image": {"sprite": "UI/white", "color": [0, 0, 0, 0.25]}}},
    "BG/Mask/Grid": {"local": [0, _DEF_MASK_H / 2 - _DEF_GRID_H / 2], "size": [960, _DEF_GRID_H]},
    "BG/Button": {"local": [-220, -690], "size": [300, 100], "fields": {"Image": {"sprite": "UI/button_blue",
                                                                             "imageType": "Sliced"}}},
    "BG/Button/Txt_50104": {"local": [0, 0], "size": [280, 60], "fields": CENTRED},
    "Button": {"pos": [220, -690], "size": [300, 100], "fields": {"Image": {"sprite": "UI/button_green",
                                                                        "imageType": "Sliced"}}},
    "Button/Txt_50105": {"local": [0, 0], "size": [280, 60], "fields": CENTRED},
}, **{k: v for i in range(1, DEFENSE_CARDS + 1) for k, v in {
    "BG/Mask/Grid/Ant%d" % i: {"size": list(DEFENSE_CARD), "add": [dict(_PANEL)]},
    "BG/Mask/Grid/Ant%d/NoneAnt" % i: {"local": [0, 0], "size": list(DEFENSE_CARD),
                                       "fields": {"Image": {"sprite": "UI/frame", "imageType": "Sliced"}}},
    "BG/Mask/Grid/Ant%d/AntInfo" % i: {"local": [0, 0], "size": list(DEFENSE_CARD)},
    "BG/Mask/Grid/Ant%d/AntInfo/Ant_Img" % i: {"local": [0, 20], "size": [130, 130]},
    "BG/Mask/Grid/Ant%d/AntInfo/Defense_Img" % i: {"local": [55, 75], "size": [56, 56],
                                                   "fields": {"Image": {"sprite": "Train/icon_hudun"}}},
    "BG/Mask/Grid/Ant%d/AntInfo/Stars" % i: {"local": [0, -75], "size": [150, 40]},
    **{"BG/Mask/Grid/Ant%d/AntInfo/Stars/Star%d" % (i, s): {"local": [-46 + 46 * (s - 1), 0], "size": [40, 40]}
       for s in (1, 2, 3)},
}.items()})
TWEAKS["UIBannerTips"] = {
    "Effect": {"pos": [0, 640], "size": [760, 130], "fields": {"Image": {"sprite": "UI/white",
                                                                     "color": [0.85, 0.15, 0.1, 0.35]}}},
    "Button": {"pos": [0, 640], "size": [700, 110], "fields": {"Image": {"sprite": "UI/button", "imageType": "Sliced"}}},
    "Button/Text (TMP)": {"local": [0, 0], "size": [660, 70], "fields": _RED_TEXT},
}
TWEAKS["UIInvadeDrive"] = {
    "Button": {"pos": [0, 0], "size": [190, 190], "fields": {"Image": {"sprite": "UI/button", "imageType": "Sliced"}}},
    "Button/BarBack": {"local": [0, -70], "size": [150, 24], "fields": {"Image": {"sprite": "UI/bar_back",
                                                                                "imageType": "Sliced"}}},
    "Button/Txt_50106": {"local": [0, 130], "size": [420, 60], "fields": {"Text": {"alignment": "MiddleCenter",
                                                                                 "fontSize": 36}}},
    "Button/Bar": {"local": [0, -70], "size": [150, 24], "fields": {"Image": {"sprite": "UI/bar_fill", "imageType": "Filled",
                                                                            "fillMode": "Horizontal", "fill": 0}}},
    "Button/Text (TMP)": {"local": [0, 15], "size": [150, 90], "fields": {"Text": {"alignment": "MiddleCenter",
                                                                                 "fontSize": 72}}},
}
# A hidden meat row leaves the plant row in the middle.
ADDONS["UIDefenseFailureTips"] = {"BG/Grid": ({}, [{"type": "VerticalLayout", "spacing": 10,
                                                    "childAlignment": "MiddleCenter"}])}
TWEAKS["UIDefenseFailureTips"] = {
    "ClosePanel": {"pos": [0, 0], "size": [1080, 1920], "fields": SHADE},
    "BG": {"pos": [0, 0], "size": [760, 620], "add": PANEL},
    "BG/Title_50101": {"local": [0, 220], "size": [700, 70], "fields": _LIGHT_TEXT},
    "BG/Grid": {"local": [0, 20], "size": [600, 220]},
    "BG/Grid/Food": {"local": [0, 55], "size": [360, 100]},
    "BG/Grid/Food/Icon": {"local": [-110, 0], "size": [90, 90], "fields": {"Image": {"sprite": "Award/icon_FoodNum"}}},
    "BG/Grid/Food/Text (TMP)": {"local": [50, 0], "size": [220, 70], "fields": CENTRED},
    "BG/Grid/Meat": {"local": [0, -55], "size": [360, 100]},
    "BG/Grid/Meat/Icon": {"local": [-110, 0], "size": [90, 90], "fields": {"Image": {"sprite": "Award/icon_MeatNum"}}},
    "BG/Grid/Meat/Text (TMP)": {"local": [50, 0], "size": [220, 70], "fields": CENTRED},
    "BG/Button": {"local": [0, -210], "size": [320, 110], "fields": {"Image": {"sprite": "UI/button_green",
                                                                           "imageType": "Sliced"}}},
    "BG/Button/Text (TMP)": {"local": [0, 0], "size": [300, 70], "fields": CENTRED},
}

# ---- the boss-stat panel (developer tools) ----
# A developer template: written to the developer folder, which only a developer build reads.
SOURCES += ["src/meta/devtools/UITestBossPanel.h"]
FORMS["UITestBossPanel"] = ["UITestBossPanel"]
DEVELOPER_FORMS = globals().get("DEVELOPER_FORMS", set()) | {"UITestBossPanel"}
_BOSS_STATS = ["BaseHP", "BaseATK", "BaseDEF", "HP_factor", "ATK_factor", "DEF_factor"]
_BOSS_ROW = "Image/Grid/Image (%d)"


def _boss_panel_texts(classes):
    out = []
    for k in range(1, len(_BOSS_STATS) + 1):
        row = _BOSS_ROW % k
        out += [(row + "/InputField/Text", "Text", {"cell": False}),
                (row + "/InputField/Placeholder", "Text", {"cell": False}),
                (row + "/Button/Label", "Text", {"cell": False})]
    return out + [("Close/Label", "Text", {"cell": False}), ("Image/Title", "Text", {"cell": False})]


def _boss_panel_layout():
    label = {"alignment": "MiddleCenter", "fontSize": 30}
    tweaks = {
        "Image": {"pos": [0, 0], "size": [900, 900], "add": [dict(_BACK)]},
        "Image/Title": {"local": [0, 380], "size": [700, 70],
                        "fields": {"Text": dict(label, text="Boss stats", fontSize=40)}},
        "Image/Grid": {"local": [0, -30], "size": [840, 700]},
        "Close": {"pos": [380, 380], "size": [120, 80]},
        "Close/Label": {"local": [0, 0], "size": [110, 64], "fields": {"Text": dict(label, text="Close")}},
    }
    for k, stat in enumerate(_BOSS_STATS, 1):
        row = _BOSS_ROW % k
        tweaks[row] = {"local": [0, 300 - 110 * k], "size": [840, 96]}
        tweaks[row + "/InputField"] = {"local": [-150, 0], "size": [420, 80],
                                       "fields": {"InputField": {"textComponent": "Text", "placeholder": "Placeholder",
                                                                 "characterLimit": 12}}}
        tweaks[row + "/InputField/Text"] = {"local": [0, 0], "size": [390, 64], "fields": {"Text": dict(label)}}
        tweaks[row + "/InputField/Placeholder"] = {"local": [0, 0], "size": [390, 64], "fields": {
            "Text": dict(label, text=stat, color=[0.75, 0.7, 0.6, 0.8])}}
        tweaks[row + "/Button"] = {"local": [250, 0], "size": [260, 80]}
        tweaks[row + "/Button/Label"] = {"local": [0, 0], "size": [250, 64], "fields": {"Text": dict(label, text="Set " + stat)}}
    return tweaks


EXTRAS["UITestBossPanel"] = _boss_panel_texts
TWEAKS["UITestBossPanel"] = _boss_panel_layout()
# Its own canvas, over the forms, so it shows wherever the menu puts it.
ADDONS["UITestBossPanel"] = {"": ({}, [{"type": "Canvas", "ownSorting": True, "sortOrder": 900}, {"type": "HitTester"}])}

# ---- the developer tools ----
# Their templates go to the developer folder, which only a developer build reads.
SOURCES += ["src/meta/devtools/UITestPanel.h"]
FORMS["UITestPanel"] = ["UITestPanel"]
DEVELOPER_FORMS = globals().get("DEVELOPER_FORMS", set()) | {"UITestPanel"}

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

"""Where the table texts get their dictionary keys.

Each (table, column) owns a block of 10000 keys from one million up; a row's key is the
block start plus the row's slot. Append new blocks at the end only: the position of a block
is its number, and renumbering would change every key after it.
"""

TEXT_BLOCKS = [
    ("Scene", "WorldName"),
    ("Item", "Name"), ("Item", "Msg"),
    ("Award", "Name"), ("Award", "Msg"),
    ("Condition", "Name"), ("Condition", "Msg"),
    ("PlantCollection", "PlantName"),
    ("MineCollection", "PlantName"),
    ("InsectNest", "Name"), ("InsectNest", "Msg"),
    ("SpecialAnt", "Name"), ("SpecialAnt", "Msg"),
    ("SpecialAntSkill", "Name"), ("SpecialAntSkill", "Msg"), ("SpecialAntSkill", "EffectMsg"),
    ("TaskMain", "Name"), ("TaskMain", "Msg"),
    ("TaskGrowth", "Name"), ("TaskGrowth", "Msg"),
    ("TaskIntegral", "Name"), ("TaskIntegral", "Msg"),
    ("TaskHandler", "Name"), ("TaskHandler", "Msg"),
    ("TrainBuff", "Name"), ("TrainBuff", "Msg"), ("TrainBuff", "Msg01"), ("TrainBuff", "Msg02"),
    ("Store", "Description"),
    ("Gift", "Description"), ("Gift", "Name"), ("Gift", "PopUpIcon"),
    ("ForestMap", "Name"), ("ForestMap", "Msg"),
    ("GameTips", "Name"), ("GameTips", "Msg"),
    ("GuideConfig", "DialogTxtParam"),
    ("GuideConfig", "PopupTitle"), ("GuideConfig", "PopupMessage"), ("GuideConfig", "PopupConfirm"),
    ("SpecialAntProperty", "Name"),
]


def _hero_slot(hero_id):
    # TQQNN -> T, QQ, NN packed below 10000.
    return (hero_id // 10000) * 1000 + ((hero_id // 100) % 100) * 100 + hero_id % 100


TEXT_SLOTS = {
    "SpecialAnt": _hero_slot,
    "GuideConfig": lambda step: step - 10000,
    "MineCollection": lambda room: room - 1000,
}

"""The main screen's layout: where the top bar, the bottom bar, the side buttons and the
task strip sit, by anchors and pivots, so they keep their edges at every window size
(units of the 1080 x 1920 reference canvas). Each button gets an icon and a label from
the dictionary; the bars get their backgrounds."""

# Labels of the main screen's buttons (template label names "Label_<key>").
LABELS = {
    "47100": ("商店", "Shop"), "47101": ("食物", "Food"), "47102": ("孵化", "Hatch"), "47103": ("战争", "War"),
    "47104": ("蚁群", "Colony"), "47105": ("英雄", "Heroes"), "47106": ("大厅", "Hall"), "47107": ("森林", "Forest"),
    "47108": ("图鉴", "Album"), "47109": ("挖掘", "Dig"), "47110": ("签到", "Sign in"), "47111": ("背包", "Bag"),
    "47112": ("蚂蚁", "Ants"), "47113": ("广告", "Bonus"), "47114": ("加速", "Boost"), "47115": ("礼包", "Gift"),
    "47116": ("任务", "Tasks"), "47117": ("菜单", "Menu"), "47118": ("即将开放", "Soon"),
}

# Why a feature is still locked: the code reads key LOCKED_BASE + the feature's number.
# What opens it comes from the tutorial's unlock plan (the group whose step unlocks it);
# the gift buttons open on the first return from the war, a rule of the code.
LOCKED_BASE = 47200
FEATURES = {  # name: (number, zh, en), the bottom bar's as its buttons read
    "Shop": (1, "商店", "Shop"), "SpecialHatch": (2, "孵化", "Hatch"), "Occupy": (3, "占领", "Land war"),
    "ForestMap": (4, "森林", "Forest"), "SpecialArrange": (5, "上阵", "Line-up"),
    "SpecialAnt": (7, "英雄", "Heroes"), "QueenLvUp": (8, "蚁后升级", "Queen upgrades"),
    "UIPlantCollect": (9, "植物", "Plants"), "Gift": (10, "礼包", "Gift"),
    "HatchLvUp": (11, "孵化室升级", "Hatchery upgrades"), "Food": (12, "食物", "Food"),
    "Colony": (14, "蚁群", "Colony"), "SignIn": (15, "签到", "Sign in"), "Ads": (16, "广告", "Bonus"),
    "Bag": (17, "背包", "Bag"), "AntManage": (18, "蚂蚁", "Ants"), "ExpandMenu": (19, "菜单", "Menu"),
    "Task": (20, "任务", "Tasks"), "Hunt": (21, "狩猎", "Hunt"), "AttackBoss": (22, "首领", "Boss fights"),
    "Adventure": (23, "冒险", "Adventure"), "DigMine": (24, "挖掘", "Dig"), "War": (25, "战争", "War"),
    "BossActivity": (27, "首领活动", "Boss event"), "BoostGift": (28, "加速", "Boost"),
}
# What the player does before each group that unlocks features.
OPENED_BY = {
    "100": ("开局就开放", "opens at the start"),
    "101": ("工蚁搬回第一批植物后开放", "opens once the workers bring in the first plants"),
    "102": ("在大厅收起第一批食物后开放", "opens once the first food in the hall is banked"),
    "1000": ("挖好植物仓库后开放", "opens once the plant store is dug out"),
    "1100": ("挖好植物仓库后开放", "opens once the plant store is dug out"),
    "1200": ("第一场战争时开放", "opens with the first war"),
    "1300": ("赢下第一场战争后开放", "opens once the first war stage is won"),
    "2200": ("赢下第一场战争后开放", "opens once the first war stage is won"),
    "103": ("赢下第一场战争并签到后开放", "opens after the first war win and the sign-in"),
}
BY_CODE = {"Gift": ("第一次从战争归来后开放", "opens on the way home from the first war"),
           "BoostGift": ("第一次从战争归来后开放", "opens on the way home from the first war")}


def locked_texts():
    """{key: (zh, en)}: each feature's lock reason, from the group that unlocks it first."""
    import guide
    opened = dict(BY_CODE)
    for group, steps in guide.GROUPS:
        for _sid, actions, _dialog, _extra in steps:
            for cls, params in actions:
                if cls != "UnlockSystemAction":
                    continue
                for name in params["type"].split("|"):
                    if name not in opened:
                        opened[name] = OPENED_BY[group]
    out = {}
    for name, (zh_why, en_why) in opened.items():
        number, zh, en = FEATURES[name]
        out[str(LOCKED_BASE + number)] = ("%s：%s。" % (zh, zh_why), "%s: %s." % (en, en_why))
    return out


TOP, BOTTOM, LEFT, RIGHT = [0.5, 1], [0.5, 0], [0, 0.5], [1, 0.5]
TL, TR, BL, BR = [0, 1], [1, 1], [0, 0], [1, 0]


def _rect(anchor_min, anchor_max=None, pivot=None, pos=(0, 0), size=(0, 0)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot or anchor_min), "anchorPos": list(pos), "sizeOffset": list(size)}


BAR_H = 180
BTN = 140  # bottom and side button size
HALL = 210  # the hall button in the bottom bar's middle

# asset -> path -> (rect, extra components, extra children [(name, comps)])
# An icon child: ("Icon", sprite); a label child: ("Label", key).
BUTTON_ICON = "UI/button"


def _icon(sprite, size=96, pos=(0, 14)):
    return {"name": "Icon", "components": [dict(_rect([0.5, 0.5], pos=pos, size=(size, size)), type="RectTransform"),
                                           {"type": "Image", "sprite": sprite, "hitTarget": False}]}


def _label(key, pos=(0, -56), size=(170, 44), font=30):
    return {"name": "Label_%s" % key, "components": [dict(_rect([0.5, 0.5], pos=pos, size=size), type="RectTransform"),
                                                      {"type": "Text", "text": "", "fontSize": font,
                                                       "alignment": "MiddleCenter", "hitTarget": False},
                                                      {"type": "Outline", "effectColor": [0.16, 0.1, 0.06, 1],
                                                       "effectDistance": [2, -2]}]}


_PACKED = {"type": "HorizontalLayout", "spacing": 0, "childAlignment": "MiddleLeft"}


def _strip(sprite="UI/panel_dark"):
    return {"type": "Image", "sprite": sprite, "imageType": "Sliced", "hitTarget": False}


LAYOUT = {
    # The little tip: a dark plate with its message across it.
    "UILittleTips": {
        "Background": (_rect([0.5, 0.5], pos=(0, 0), size=(620, 120)),
                       [{"type": "Image", "sprite": "UI/tip", "imageType": "Sliced", "hitTarget": False}], []),
        "Background/MessageText": (dict(_rect([0, 0], [1, 1], [0.5, 0.5], size=(-40, -20)), fontSize=40,
                                        alignment="MiddleCenter"), [], []),
    },
    # The purchase cover: a dark veil over the whole screen that takes every press.
    "UIPurchaseBlack": {
        "Mask": (_rect([0, 0], [1, 1], [0.5, 0.5]), [], []),
        "Mask/Text": (dict(_rect([0.5, 0.5], pos=(0, 0), size=(620, 120)), fontSize=40, alignment="MiddleCenter"),
                      [], []),
    },
    "UIMain": {
        "TopPanel": (_rect(TL, TR, TOP, (0, 0), (0, BAR_H + 40)), [_strip()], []),
        "TopPanel/HeadIcon": (_rect(TL, pos=(20, -20), size=(140, 140)),
                              [{"type": "Image", "sprite": "SpecialAnt/head_10101", "hitTarget": False}], []),
        "TopPanel/HeadIcon/Text": (_rect(BOTTOM, pos=(0, -10), size=(140, 40)), [], []),
        "TopPanel/Food": (_rect(TL, pos=(180, -20), size=(280, 80)), [], []),
        "TopPanel/Meat": (_rect(TL, pos=(480, -20), size=(280, 80)), [], []),
        "TopPanel/Diamond": (_rect(TR, pos=(-20, -20), size=(280, 80)), [], []),
        "TopPanel/CE": (_rect(TL, pos=(180, -120), size=(300, 70)), [], [_icon("Award/icon_zhandouli", 56, (-110, 0))]),
        "TopPanel/CE/Text (TMP)": (_rect([0.5, 0.5], pos=(30, 0), size=(220, 60)), [], []),
        "BottomPanel": (_rect(BL, BR, BOTTOM, (0, 0), (0, BAR_H + 40)), [_strip()], []),
        # The open features of a group take its slots from the left, as the slots' locks
        # count them; a locked feature's button is hidden and takes no slot.
        "BottomPanel/LeftGrid": (_rect(BL, pos=(10, 10), size=(3 * BTN, BTN)), [_PACKED], []),
        "BottomPanel/RightGrid": (_rect(BR, pos=(-10, 10), size=(3 * BTN, BTN)), [_PACKED], []),
        "BottomPanel/LeftBg": (_rect(BL, pos=(10, 10), size=(3 * BTN, BTN)), [], []),
        "BottomPanel/RightBg": (_rect(BR, pos=(-10, 10), size=(3 * BTN, BTN)), [], []),
        "BottomPanel/HallBtn": (_rect(BOTTOM, pos=(0, 10), size=(HALL, HALL - 20)), [],
                                [_icon("Main/icon_Colony", 110), _label("47106", (0, -62))]),
        "BottomPanel/SelectedBg": (_rect(BOTTOM, pos=(0, 0), size=(0, 0)), [], []),
    },
    "UIMainLow": {
        "RightPanel": (_rect(BR, TR, RIGHT, (0, 0), (200, 0)), [], []),
        "RightPanel/Menu": (_rect(TR, pos=(-10, -260), size=(BTN, 4 * (BTN + 10) + BTN)), [], []),
        "RightPanel/Menu/BtnGrid": (_rect(TR, pos=(0, -5), size=(BTN, 4 * (BTN + 10))),
                                    [{"type": "GridLayout", "cellSize": [BTN, BTN], "spacing": [0, 10],
                                      "constraint": "FixedColumnCount", "constraintCount": 1}], []),
        "RightPanel/Menu/Expand": (_rect(TR, pos=(0, 0), size=(BTN, BTN)), [], []),
        "RightPanel/BagButton": (_rect(BR, pos=(-10, 620), size=(BTN, BTN)), [],
                                 [_icon("Main/icon_Bag"), _label("47111")]),
        "RightPanel/AdventureBtn": (_rect(BR, pos=(-10, 800), size=(BTN, BTN)), [], []),
        "RightPanel/AdventureBtn/EnterButton": (_rect([0.5, 0.5], size=(BTN, BTN)), [], [_icon("Main/icon_SpecialAnt")]),
        # Its state ("Ready to explore", or the time to midnight) sits over the button's foot,
        # in two lines where it needs them: the column leaves no room beside or below it.
        "RightPanel/AdventureBtn/TimeTxt": (dict(_rect([0.5, 0.5], pos=(0, -44), size=(150, 56)), fontSize=22,
                                                 alignment="MiddleCenter"), [], []),
        "RightPanel/AntButton": (_rect(BR, pos=(-10, 440), size=(BTN, BTN)), [], [_icon("Main/icon_Ant")]),
        "RightPanel/AntButton/Text": (dict(_rect([0.5, 0.5], pos=(0, -56), size=(150, 44)), fontSize=26,
                                           alignment="MiddleCenter"), [], []),
        "LeftPanel": (_rect(BL, TL, LEFT, (0, 0), (200, 0)), [], []),
        "LeftPanel/AdsButton": (_rect(TL, pos=(10, -260), size=(BTN, BTN)), [], [_icon("Main/icon_Ads")]),
        "LeftPanel/AdsButton/DownTimeTxt": (dict(_rect([0.5, 0.5], pos=(0, -56), size=(150, 44)), fontSize=26,
                                                 alignment="MiddleCenter"), [], []),
        "LeftPanel/btnBoost": (_rect(TL, pos=(10, -440), size=(BTN, BTN)), [],
                               [_icon("Main/icon_Speed"), _label("47114")]),
        "LeftPanel/NetGift": (_rect(TL, pos=(10, -620), size=(BTN, BTN)), [],
                              [_icon("Main/icon_Gift"), _label("47115")]),
        # The side-tip strip below the gift button: its centre is the first hint slot, the
        # second and the boost rows go down 150 apart; new hints slide up from below.
        "LeftPanel/SideTip": (_rect(TL, pos=(10, -800), size=(BTN, BTN)), [], []),
        "LeftPanel/SideTip/FirstPos": (_rect([0.5, 0.5], pos=(0, 0), size=(10, 10)), [], []),
        "LeftPanel/SideTip/SecondPos": (_rect([0.5, 0.5], pos=(0, -150), size=(10, 10)), [], []),
        "LeftPanel/SideTip/TipsButton": (_rect([0.5, 0.5], pos=(0, -450), size=(BTN, BTN)), [], []),
        "LeftPanel/SideTip/TipsButton/Icon": (_rect([0.5, 0.5], pos=(0, 0), size=(110, 110)), [], []),
        "LeftPanel/SideTip/BuffInfo": (_rect([0.5, 0.5], pos=(0, 0), size=(BTN, BTN)), [], []),
        "LeftPanel/SideTip/BuffInfo/Icon": (_rect([0.5, 0.5], pos=(0, 16), size=(84, 84)), [], []),
        "LeftPanel/SideTip/BuffInfo/NumTxt": (dict(_rect([0.5, 0.5], pos=(40, 40), size=(90, 36)), fontSize=26,
                                                   alignment="MiddleCenter"), [], []),
        "LeftPanel/SideTip/BuffInfo/TimeTxt": (dict(_rect([0.5, 0.5], pos=(0, -50), size=(170, 36)), fontSize=26,
                                                    alignment="MiddleCenter"), [], []),
        "TaskMgr": (_rect(BL, pos=(10, BAR_H + 60), size=(560, 110)), [], []),
        "TaskMgr/taskTips": (_rect(BL, pos=(0, 0), size=(560, 110)), [], [_icon("Task/icon_Ads", 72, (-230, 0))]),
        # The task's text over its progress bar, both inside the plate: the bottom bar below
        # would cover anything lower.
        "TaskMgr/taskTips/Text": (_rect([0.5, 0.5], pos=(40, 16), size=(440, 64)), [], []),
        "TaskMgr/OpenTask": (_rect(BL, pos=(0, 120), size=(BTN, BTN)), [], []),
        "TaskMgr/BarBg": (_rect(BL, pos=(100, 12), size=(360, 28)),
                          [{"type": "Image", "sprite": "UI/bar_back", "imageType": "Sliced", "hitTarget": False}], []),
        "TaskMgr/BarBg/Bar": (_rect([0, 0], [1, 1], [0.5, 0.5], size=(-6, -6)),
                              [{"type": "Image", "sprite": "UI/bar_fill", "imageType": "Filled", "hitTarget": False}],
                              []),
        "TaskMgr/BarBg/Text": (dict(_rect([0.5, 0.5], size=(360, 28)), fontSize=22, alignment="MiddleCenter"), [], []),
        "TaskMgr/OpenTask/Button02": (_rect([0.5, 0.5], size=(BTN, BTN)), [], [_icon("Main/icon_Task"), _label("47116")]),
        "HatchEggButton": (_rect(BR, pos=(-10, BAR_H + 60), size=(BTN, BTN)), [], [_icon("Main/icon_Egg"), _label("47102")]),
        # The egg button's five-step bar, across its top.
        "HatchEggButton/ProgreesBar": (_rect([0.5, 1], pos=(0, 6), size=(130, 16)), [], []),
        **{"HatchEggButton/ProgreesBar/bar%d" % k: (_rect([0.5, 0.5], pos=(-52 + 26 * (k - 1), 0), size=(24, 14)), [], [])
           for k in range(1, 6)},
    },
}

# The bottom bar's six feature buttons (and their slots): icon and label each.
BOTTOM = [("Shop", "Main/icon_Shop", "47100"), ("FoodButton", "Main/icon_Plant", "47101"),
          ("Hatch", "Main/icon_Egg", "47102"), ("War", "Main/icon_War", "47103"),
          ("ColonyButton", "Main/icon_Room", "47104"), ("SpecialAnt", "Main/icon_SpecialAnt", "47105")]
SIDE = [("ForestButton", "Main/icon_Plant", "47107"), ("Illustrated", "Main/icon_Card", "47108"),
        ("DigBtn", "Main/icon_Dig", "47109"), ("SignIn", "Main/icon_SignIn", "47110")]


def _find(doc, path):
    node = doc
    for name in path.split("/"):
        node = next((c for c in node.get("children", []) if c["name"] == name), None)
        if node is None:
            return None
    return node


def _place(node, rect, comps=(), children=()):
    rect = dict(rect)
    text = {k: rect.pop(k) for k in ("fontSize", "alignment") if k in rect}
    node["components"][0] = dict(node["components"][0], **rect)
    for c in node["components"]:
        if c["type"] in ("Text", "RichText"):
            c.update(text)
    node["components"].extend(dict(c) for c in comps)
    node.setdefault("children", []).extend(children)


# The top bar's goods: icon, amount, rate and the button that gets more.
GOODS = [("Food", "Award/icon_FoodNum", "MeatText (TMP)"), ("Meat", "Award/icon_MeatNum", "MeatText (TMP)"),
         ("Diamond", "Award/icon_Diamond", "DiamondText (TMP)")]


def _text_rect(pos, size, font, align="MiddleLeft"):
    return dict(_rect([0, 0.5], pos=pos, size=size), fontSize=font, alignment=align)


def _goods(doc):
    for name, icon, amount in GOODS:
        base = "TopPanel/%s" % name
        _place(_find(doc, base + "/IconImage"), _rect([0, 0.5], pos=(0, 0), size=(76, 76)))
        inner = _find(doc, base + "/IconImage/IconImage (2)")
        _place(inner, _rect([0, 0], [1, 1], [0.5, 0.5]))
        next(c for c in inner["components"] if c["type"] == "Image")["sprite"] = icon
        for path, pos, size, font in ((amount, (84, 12), (150, 44), 34), ("RateText (TMP)", (84, -22), (150, 30), 24)):
            node = _find(doc, base + "/" + path)
            if node is None:
                continue
            _place(node, _rect([0, 0.5], pos=pos, size=size))
            for c in node["components"]:
                if c["type"] in ("Text", "RichText"):
                    c.update({"fontSize": font, "alignment": "MiddleLeft"})
        button = _find(doc, base + "/Button")
        if button is not None:
            _place(button, _rect([1, 0.5], pos=(0, 0), size=(56, 56)), (), [_icon("UI/arrow_up", 36, (0, 0))])
            next(c for c in button["components"] if c["type"] == "Image").update(
                {"sprite": "UI/button_green", "imageType": "Sliced"})


def apply(asset, doc):
    """Lays out the main screens; other templates pass through."""
    if asset not in LAYOUT:
        return
    if asset == "UIMain":
        _goods(doc)
    for path, (rect, comps, children) in LAYOUT[asset].items():
        node = _find(doc, path)
        if node is not None:
            _place(node, rect, comps, [dict(c) for c in children])
    if asset == "UIMain":
        # The slots are the buttons' backgrounds: drawn (and hit) below them.
        bar = _find(doc, "BottomPanel")
        bar["children"].sort(key=lambda c: 0 if c["name"] in ("LeftBg", "RightBg") else 1)
        for i, (name, icon, key) in enumerate(BOTTOM):
            grid = "LeftGrid" if i < 3 else "RightGrid"
            bg = "LeftBg" if i < 3 else "RightBg"
            x = (i % 3) * BTN if i < 3 else (i % 3) * BTN
            for path in ("BottomPanel/%s/%s" % (grid, name), "BottomPanel/%s/Slot%d" % (bg, i)):
                node = _find(doc, path)
                if node is not None:
                    _place(node, _rect(BL, pos=(x, 0), size=(BTN, BTN)))
            button = _find(doc, "BottomPanel/%s/%s/Button" % (grid, name))
            if button is not None:
                _place(button, _rect([0.5, 0.5], size=(BTN, BTN)), (), [_icon(icon), _label(key)])
            red = _find(doc, "BottomPanel/%s/%s/RedPoint" % (grid, name))
            if red is not None:
                _place(red, _rect(TR, pos=(-6, -6), size=(40, 40)), [{"type": "Image", "sprite": "UI/badge",
                                                                      "hitTarget": False}])
            slot = _find(doc, "BottomPanel/%s/Slot%d" % (bg, i))
            if slot is not None:
                # "Soon" goes with the lock: a slot an open feature fills shows neither.
                lock = _find(doc, "BottomPanel/%s/Slot%d/Lock" % (bg, i))
                _place(lock, _rect([0, 0], [1, 1], [0.5, 0.5], size=(0, 0)), (), [_label("47118")])
    if asset == "UIMainLow":
        # The adventure's state is drawn over its button, not behind it.
        adventure = _find(doc, "RightPanel/AdventureBtn")
        if adventure is not None:
            adventure["children"].sort(key=lambda c: 1 if c["name"] == "TimeTxt" else 0)
        for i, (name, icon, key) in enumerate(SIDE):
            node = _find(doc, "RightPanel/Menu/BtnGrid/%s" % name)
            if node is not None:
                _place(node, _rect(TL, pos=(0, -i * (BTN + 10)), size=(BTN, BTN)), (), [_icon(icon), _label(key)])
        expand = _find(doc, "RightPanel/Menu/Expand/Button")
        if expand is not None:
            # The fold button sits in the half cell below the grid, at the background's foot. It
            # turns about its centre to point up while the menu is open, so it stays in its place.
            _place(expand, _rect([0.5, 0], pivot=[0.5, 0.5], pos=(0, 6 + 32), size=(BTN, 64)), (),
                   [_icon("UI/arrow_down", 52, (0, 0))])

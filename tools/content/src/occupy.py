"""The occupy war: its battle scene (scene row 11), the stage and level assets, and the
in-battle form and the pause form.

World 1's war map is one block of ten stages (the map form shows ten a block), five levels
each, node ids stage x 100 + k. Enemies grow level by level
and stage by stage; stage 2 pays its big box (isTreasure). The first level of every stage
has soldiers standing for several (count), the fourth a boss insect and the fifth an
enemy hero. Every level pays a meat-output prize (item 2011, a DirectReward: minutes of
the colony's offline meat) and a one-minute speed-up (item 100).
"""

STAGES = 10
LEVELS = 5
# The arena lies away from the colony, whose scene stays loaded beside it.
ARENA = (2000.0, 0.0, 0.0)
BOSS_INSECTS = [1, 2, 6, 4, 3, 5, 1, 2, 6, 4]  # InsectNest ids, by stage
ENEMY_HEROES = [10201, 10101, 10301, 10202, 10302, 10201, 10101, 10301, 10202, 10302]  # hero ids, by stage
PRIZE_ITEM = 2011
SPEED_UP_ITEM = 100


def _num(v):
    """A big-number text ("value_power") for a whole amount."""
    power = 0
    while v >= 1000 and power < 5:
        v /= 1000.0
        power += 1
    text = ("%.3f" % v).rstrip("0").rstrip(".")
    return "%s_%d" % (text, power)


def _stats(stage, level, scale=1.0):
    step = (stage - 1) * LEVELS + level  # 1, 2, 3 ... over the whole war
    hp = 120 * (1.25 ** (step - 1)) * scale
    atk = 12 * (1.2 ** (step - 1)) * scale
    return {"atk": _num(round(atk)), "def": _num(round(atk / 4)), "hp": _num(round(hp))}


def _soldier(stage, level, ranged, count):
    d = dict({"Id": 0, "name": "ranged soldier" if ranged else "melee soldier", "lv": stage * 5 + level,
              "count": count, "antType": 1 if ranged else 2}, **_stats(stage, level))
    return d


def level(stage, k):
    node = stage * 100 + k
    soldiers = []
    bosses = []
    heroes = []
    if k == 1:
        # One entry standing for several soldiers of each kind.
        soldiers = [_soldier(stage, k, False, 2 + stage), _soldier(stage, k, True, 1 + stage // 2)]
    else:
        soldiers = [_soldier(stage, k, False, 1) for _ in range(k)] + [_soldier(stage, k, True, 1) for _ in range(k // 2)]
    if k == 4:
        bosses = [dict({"Id": BOSS_INSECTS[stage - 1], "name": "boss", "lv": stage * 5 + k}, **_stats(stage, k, 4.0))]
    if k == 5:
        heroes = [dict({"Id": ENEMY_HEROES[stage - 1], "name": "enemy hero", "lv": stage * 5 + k, "starNum": 1},
                       **_stats(stage, k, 2.5))]
    return {
        "levelId": k, "nodeId": node, "levelName": "%d-%d" % (stage, k),
        "specialAntDataLst": heroes, "bossInsectDataLst": bosses, "soldierDataLst": soldiers,
        "levelCardRewardLst": [],
        "passRewardsLst": [{"itemId": PRIZE_ITEM, "name": "meat output", "msg": "", "count": stage * k},
                           {"itemId": SPEED_UP_ITEM, "name": "speed-up", "msg": "", "count": 1}],
    }


def stage(n):
    return {
        "stageId": n, "stageName": "Stage %d" % n,
        "nodeDataLst": [{"nodeId": n * 100 + k, "levelNodeType": 0, "name": "%d-%d" % (n, k),
                         "itemStartLevelIndex": 1, "sequenceNumber": k} for k in range(1, LEVELS + 1)],
        "isFoldout": False, "sceneType": 11, "isTreasure": n in (2, 5, 10), "passRewardsLst": [],
    }


def level_data():
    """Asset file name to document."""
    out = {}
    for n in range(1, STAGES + 1):
        out["Stage%d.asset" % n] = stage(n)
        for k in range(1, LEVELS + 1):
            out["%d.asset" % (n * 100 + k)] = level(n, k)
    return out


def _at(offset):
    return tuple(ARENA[i] + offset[i] for i in range(3))


def scene(obj):
    """The battle scene of the occupy war."""
    slots = [obj("solt0%d" % i, _at((-6.0, 0.0, -4.6 + 2.3 * (i - 1)))) for i in range(1, 6)]
    war = obj("OccFight", ARENA, components=[
        {"type": "Moru.AntEmbattle", "playerOriginTR01": "PlayerOrigin", "enemyOriginTR01": "EnemyOrigin",
         "centerPos": "CenterPos"},
        {"type": "Moru.OccFightSystemNew"},
    ], children=[
        obj("PlayerOrigin", (-6.0, 0.0, 0.0), euler=(0, 90, 0)),
        # Enemies line up facing the heroes, their first row nearest to them.
        obj("EnemyOrigin", (4.0, 0.0, 0.0), euler=(0, -90, 0)),
        obj("CenterPos", (0.0, 0.0, 0.0)),
    ])
    return {"name": "Level03-Occupy", "objects": [
        war,
        obj("PointFight", ARENA, children=[obj("AntPos", children=[
            obj(s["name"], [s["position"][i] - ARENA[i] for i in range(3)]) for s in slots])]),
        # The slot selection form looks for these.
        obj("Point", ARENA, children=[obj("AntPos", children=[
            obj(s["name"], [s["position"][i] - ARENA[i] for i in range(3)]) for s in slots])]),
        obj("Main Camera", _at((-10.6, 14.5, 8.8)), euler=(46.6, 129.8, -7.45), components=[
            {"type": "Camera", "isMain": True, "fov": 40.0, "overlays": ["UI/UI Camera"]},
            {"type": "Moru.CameraLevel02", "positionOffset": [-10.6, 14.5, 8.8]}]),
        obj("Ground", ARENA, components=[{"type": "NavArea", "size": [40, 30]}]),
    ]}


def _rect(**fields):
    return dict({"type": "RectTransform"}, **fields)


def _node(name, components, children=None, **rect):
    o = {"name": name, "components": [_rect(**rect)] + components}
    if children:
        o["children"] = children
    return o


def _button(name, label, **rect):
    return _node(name, [{"type": "Image"}, {"type": "Button"}],
                 [_node("Label", [{"type": "Text", "text": label}], anchorMin=[0, 0], anchorMax=[1, 1])], **rect)


def forms():
    """Form templates by asset file name (under Prefabs/UI)."""
    fight = {"name": "UIOccupyFight", "components": [_rect(anchorMin=[0, 0], anchorMax=[1, 1]),
                                                       {"type": "Moru.UIOccupyFight"}], "children": [
        _node("LevelData", [], [
            # Labels only: the result forms below keep their taps.
            _node("LvTxt", [{"type": "Text", "text": "", "hitTarget": False}], anchorPos=[0, -20], sizeOffset=[300, 50]),
            _node("TimeTxt", [{"type": "Text", "text": "03:00", "hitTarget": False}], anchorPos=[0, -70],
                  sizeOffset=[200, 50]),
        ], anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1]),
        _button("Button", "II", anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchorPos=[-20, -20],
                sizeOffset=[100, 100]),
    ]}
    pause = {"name": "UIPause", "components": [_rect(anchorMin=[0, 0], anchorMax=[1, 1]),
                                                 {"type": "Moru.UIPause"}], "children": [
        _node("BG", [{"type": "Image"}], [
            _node("Music", [], [_button("Button01", "Music off", anchorPos=[0, 0], sizeOffset=[220, 80]),
                                _button("Button02", "Music on", anchorPos=[0, 0], sizeOffset=[220, 80])],
                  anchorPos=[0, 120]),
            _node("Sound", [], [_button("Button01", "Sound off", anchorPos=[0, 0], sizeOffset=[220, 80]),
                                _button("Button02", "Sound on", anchorPos=[0, 0], sizeOffset=[220, 80])],
                  anchorPos=[0, 20]),
            _button("Button01", "Quit", anchorPos=[-130, -120], sizeOffset=[220, 90]),
            _button("Button02", "Continue", anchorPos=[130, -120], sizeOffset=[220, 90]),
        ], anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], sizeOffset=[640, 480]),
    ]}
    return {"UIOccupyFight.prefab": fight, "UIPause.prefab": pause}

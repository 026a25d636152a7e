"""Entity templates: the object trees the entity table's rows show, one per row whose
logic class has a builder here. Each builder gives the children and components that its
logic finds by name (the names are the code's contract with the templates).

A template is written to Prefabs/Entities/<ChildrenPath>/<AssetName>.prefab; rows that
share an asset share one template. Other sources add builders with `builder(cls)`.
"""

BUILDERS = {}
# Animator controllers by path below GameMain, from other sources: path to a function
# that makes the document.
ANIMATORS = {}

# The engine's built-in materials; a renderer works on copies of its own, so a hit flash
# lights one insect only.
MAT_GREEN = "Material/Editor/Mat_Green"
MAT_RED = "Material/Editor/Mat_Red"
MAT_GRAY = "Material/Editor/Mat_Gray"


def builder(cls):
    def wrap(fn):
        BUILDERS[cls] = fn
        return fn
    return wrap


def obj(name, components=None, children=None, layer=None, pos=None, scale=None, active=None):
    o = {"name": name}
    if layer is not None:
        o["layer"] = layer
    if pos is not None:
        o["position"] = [round(float(v), 4) for v in pos]
    if scale is not None:
        o["scale"] = [round(float(v), 4) for v in scale]
    if active is not None:
        o["active"] = active
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def text(name="Text (TMP)", size=1.0):
    return obj(name, components=[{"type": "WorldText", "fontSize": size}])


# ---- effects, floating texts and shots ----

TEXT_EFFECTS = {60000, 60004, 60005}


@builder("Effect")
def effect(row):
    if row["id"] in TEXT_EFFECTS:
        return obj(row["asset"], children=[text()])
    return obj(row["asset"])


# The falling floating number: thrown up at about 4-5 units a second against a pull of 12,
# stopping when it is back at 70 % of its top.
HP_FLY_TUNING = {
    "type": "Moru.HPFlyEffectCustomGravityData", "startScaleOffset": 0.7, "topScale": 0.9, "lowScale": 0.6,
    "easeScaleUp": "OutQuad", "easeScaleBack": "InQuad", "waitTime": 0.15, "minHorizontalSpeed": 0.8,
    "maxHorizontalSpeed": 1.4, "minAccelerationY": -14, "maxAccelerationY": -10, "minInitialVelocityY": 4,
    "maxInitialVelocityY": 5, "initialVelocityYRatio": 1.3, "stopHeightRatio": 0.7, "critStartScale": 0.5,
    "critEndScale": 1.3, "critDuration": 0.45, "critDir": [0, 1, 0], "critMoveDistance": 0.6,
    "critMoveEase": "OutCubic", "critScaleEase": "OutBack", "critWait": 0.35,
}
HP_FLY_BODY_TUNING = {
    "type": "Moru.FlyHPData", "duration": 0.5, "lowStaytime": 0.4, "startScaleOffset": 0.7, "upScaleOffset": 1.1,
    "minForceX": -1, "maxForceX": 1, "minForceY": 4, "maxForceY": 6, "minForceZ": -0.5, "maxForceZ": 0.5,
    "easeScaleUp": "OutQuad", "waitTime": 0.5,
}


@builder("HPFlyEffectCustomGravity")
def hp_fly(row):
    return obj(row["asset"], components=[HP_FLY_TUNING], children=[text("HpTxt", 0.5)])


@builder("HPFlyEffect")
def hp_fly_body(row):
    return obj(row["asset"], components=[HP_FLY_BODY_TUNING, {"type": "RigidBody"}], children=[text("HpTxt", 0.5)])


@builder("NumberTxtEntity")
def number_text(row):
    return obj(row["asset"], children=[text("Number")])


for _shot in ("Arrow", "SingleArrow", "FlyMineProperTypeEntity", "FlyBuffEffectEntity"):
    BUILDERS[_shot] = lambda row: obj(row["asset"], children=[obj("Trail")])


@builder("CrownEntity")
def crown(row):
    return obj(row["asset"], children=[obj("Model", components=[{"type": "MeshRenderer", "materials": [MAT_GREEN]}])])


# ---- insects ----

INSECT_ANIMATOR = "Assets/GameMain/Animators/Insect.json"


def overhead_bar(ui_type, extra=None):
    icons = [obj("Item%d" % k, pos=(0.25 * (k - 3), 0.3, 0), children=[text("Text", 0.3)]) for k in range(1, 6)]
    hp = obj("Hp", children=[obj("Bar", components=[{"type": "SpriteView", "sprite": "Sprites/jindutiao_difang"}]),
                             obj("PropertypesInfo", children=icons + [obj("ATKItem", pos=(-0.9, 0.3, 0),
                                                                          children=[text("Text", 0.3)])])])
    return obj("UI", pos=(0, 1.2, 0), components=[{"type": ui_type}], children=[hp] + (extra or []))


def monster_body(row, animator, tree=None, extra=None):
    anim = obj("entity_anim", components=[{"type": "Animator", "controller": animator},
                                          {"type": "BoxCollider", "size": [0.8, 0.6, 1.2]}],
               children=[obj("Body", components=[{"type": "SkinnedMeshRenderer", "mesh": row["asset"],
                                                  "materials": [MAT_GRAY]}])])
    # Over a wild insect: the meat a hunt of it brings, the meat icon before the figure.
    meat = obj("Icon", pos=(-0.22, 0, 0), scale=(0.6, 0.6, 0.6),
               components=[{"type": "SpriteView", "sprite": "Award/icon_MeatNum"}])
    label = text("Text (TMP)", 0.3)
    label["position"] = [0.02, 0, 0]
    label["components"][0]["alignment"] = "MiddleLeft"
    ui = overhead_bar("Moru.MonsterUI", [obj("Info", pos=(0, 0.35, 0), children=[meat, label])])
    hit = obj("Collider", layer="Monster", components=[{"type": "BoxCollider", "size": [1.2, 0.8, 1.4]}])
    behaviour = {"type": "BehaviorTree", "startOnEnable": False}
    if tree:
        behaviour["asset"] = tree
    return obj(row["asset"], components=[{"type": "NavAgent", "speed": 2.5, "radius": 0.4}, behaviour],
               children=[anim, ui, hit] + (extra or []))


@builder("MonsterBaseEntity")
def monster(row):
    return monster_body(row, INSECT_ANIMATOR)


# Each species and invader plays its own controller: clip events are added to a
# controller at run time, so two classes must never share one.
def class_animator_path(cls):
    return "Assets/GameMain/Animators/Insects/%s.json" % cls


# Extra clips and the trigger that plays the skill clip, by class.
LEAP_CLIP = {cls: "SkillAttack" for cls in (
    "NotodontidaeEntity", "PyropsEntity", "ReduviidaeEntity", "ActiasEntity", "AnisocelisEntity",
    "CarabusEntity", "EupatorusEntity", "ThornbugEntity")}
LEAP_CLIP["ScorpionEntity"] = "Clip Attack"
LEAP_CLIP["Scorpion02Entity"] = "HitAttack"
# (clip, length, trigger or None, from any state, events the asset itself carries)
EXTRA_CLIPS = {
    "WaterbugEntity": [("Attack01", 1.0, "IsTgAttack01", False, [])],
    "AntlionEntity": [("Jump01", 0.8, "IsTgJump01", False, []), ("Jump02", 1.3, "IsTgJump02", True, [])],
    "ScorpionEntity": [("Clip Attack", 1.4, None, False, [{"time": 0, "function": "StartEvent", "text": ""}])],
    "ButterflyEntity": [("Skill01", 0.8, "IsSkill01", False, []), ("Skill02", 0.8, "IsSkill02", False, [])],
    "DragonflyEntity": [("Skill", 2.0, "IsIsSkill", False, [])],
    "ButterflyEntityInvade": [("Skill01", 0.8, "IsSkill01", False, [])],
    # The personal boss: its blast lands 1.8 s into "Skill03"; it grows from any state.
    "BossLadybugEntity": [("Skill01", 2.0, "IsSkill01", False, []), ("Skill02", 1.5, "IsSkill02", False, []),
                          ("Skill03", 2.4, "IsSkill03", False, []), ("Stronger", 1.0, "IsStronger", True, [])],
}
for _cls in LEAP_CLIP:
    if _cls.endswith("Entity") and LEAP_CLIP[_cls] == "SkillAttack":
        EXTRA_CLIPS.setdefault(_cls, []).append(("SkillAttack", 1.2, None, False, []))


def class_animator(cls):
    doc = insect_animator(cls)
    doc["name"] = cls
    return doc


def species_builder(cls, tree=None):
    extra = [obj("eatPoint", pos=(0, 1.9, 2.1))] if cls == "Mantis02Entity" else None
    return lambda row: monster_body(row, class_animator_path(cls), tree, extra)


def register_insects(species, invaders, invader_tree):
    """Builders and controllers of the species and invader classes."""
    for cls in species:
        BUILDERS[cls] = species_builder(cls)
        ANIMATORS["Animators/Insects/%s.json" % cls] = lambda c=cls: class_animator(c)
    for cls in invaders:
        BUILDERS[cls] = species_builder(cls, invader_tree)
        ANIMATORS["Animators/Insects/%s.json" % cls] = lambda c=cls: class_animator(c)


def corpse_pieces(name, count):
    pieces = []
    for k in range(count):
        x = (k % 3 - 1) * 0.35
        z = (k // 3) * 0.35 - 0.2
        pieces.append(obj("%s_Meat%02d" % (name, k + 1), layer="Meat", pos=(x, 0.15, z), components=[
            {"type": "MeshRenderer", "materials": [MAT_RED, MAT_GRAY]},
            {"type": "BoxCollider", "size": [0.3, 0.3, 0.3]},
            {"type": "FracturedChunk"}]))
    return pieces


@builder("MonsterDeadEntity")
def corpse(row):
    name = row["asset"]
    count = row["pieces"]
    carry = [obj("pos%d" % k, pos=(0.7 * ((k - 1) % 2 * 2 - 1), 0, 0.4 * ((k - 1) // 2) - 0.4)) for k in range(1, 7)]
    return obj(name, components=[{"type": "NavAgent", "speed": 1.5, "radius": 0.6}], children=[
        obj("body", components=[{"type": "SkinnedMeshRenderer", "mesh": name, "materials": [MAT_GRAY]}]),
        obj("Fractured Object", layer="Meat", components=[{"type": "FracturedObject"}],
            children=corpse_pieces(name, count)),
        obj("antPos", children=carry)])


# ---- soldier ants ----

SOLDIER_CLIPS = [("Idle", 1.0, True), ("Run", 0.8, True), ("Walk", 1.0, True), ("Attack", 1.0, False),
                 ("Jump", 1.0, False), ("Hit", 0.4, False), ("HitAttack", 1.0, False), ("Guard", 1.0, True),
                 ("Die", 1.0, False), ("InjuredWalk", 1.0, True)]


def soldier(row, melee):
    clips = [{"name": n, "length": l, "loop": loop} for n, l, loop in SOLDIER_CLIPS]
    star = text("Text (TMP)", 0.3)
    children = [obj("entity_anim", components=[{"type": "MeshAnimator", "clip": "Idle", "clips": clips}]),
                obj("UI", pos=(0, 0.9, 0), components=[{"type": "Moru.SoldierAntUI"}], children=[
                    obj("Hp", children=[obj("Bar", components=[{"type": "SpriteView",
                                                                 "sprite": "Sprites/jindutiao_wofang"}])]), star])]
    if melee:
        children.append(obj("stone", pos=(0, 0.5, 0.3)))
    return obj(row["asset"], components=[{"type": "NavAgent", "speed": 2.5, "radius": 0.3},
                                         {"type": "BehaviorTree", "startOnEnable": False}], children=children)


BUILDERS["AntShortSoldierEntity"] = lambda row: soldier(row, True)
BUILDERS["AntRemoteSoldierEntity"] = lambda row: soldier(row, False)


# ---- the animator controller of the insects ----

def insect_animator(cls=None):
    clips = [("Idle", 1.0, True), ("Run", 0.8, True), ("Walk", 1.0, True), ("Attack", 1.4, False),
             ("HitAttack", 1.3, False), ("Jump", 1.2, False), ("Hit", 0.4, False), ("Die", 1.4, False),
             ("Dizzy", 1.0, True)]
    extra = EXTRA_CLIPS.get(cls, [])
    clip_docs = [{"name": n, "length": l, "loop": loop} for n, l, loop in clips]
    for name, length, _trig, _any, events in extra:
        clip = {"name": name, "length": length, "loop": False}
        if events:
            clip["events"] = events
        clip_docs.append(clip)
    triggers = ["IsTgAttack", "IsTgHitAttack", "IsTgJump", "IsTgHit"] + [t for _n, _l, t, _a, _e in extra if t]
    params = [{"name": "AnimCondition", "type": "int", "default": 0}] + [
        {"name": t, "type": "trigger"} for t in triggers]
    states = [{"name": c["name"], "clip": c["name"]} for c in clip_docs]
    # Attacks, skills and hits go back to idle; a hit never cuts an attack or a skill
    # (its trigger is taken from idle, run and walk only).
    for st in states:
        if st["name"] not in ("Idle", "Run", "Walk", "Die", "Dizzy"):
            st["next"] = "Idle"
    transitions = [{"from": "any", "to": "Die", "conditions": [{"param": "AnimCondition", "op": "equals", "value": 8}]},
                   {"from": "any", "to": "Dizzy",
                    "conditions": [{"param": "AnimCondition", "op": "equals", "value": 10}]}]
    plays = [("IsTgAttack", "Attack"), ("IsTgHitAttack", "HitAttack"), ("IsTgJump", LEAP_CLIP.get(cls, "Jump")),
             ("IsTgHit", "Hit")]
    for name, _l, trig, from_any, _e in extra:
        if trig and from_any:
            transitions.append({"from": "any", "to": name, "conditions": [{"param": trig}]})
        elif trig:
            plays.append((trig, name))
    for trig, state in plays:
        for src in ("Idle", "Run", "Walk"):
            transitions.append({"from": src, "to": state, "conditions": [{"param": trig}]})
    return {"name": "Insect", "parameters": params, "clips": clip_docs, "states": states,
            "defaultState": "Idle", "transitions": transitions}


# ---- rooms of the soldiers ----

def room_places(row, names, step):
    """A room model whose children are its places in order (the open ones shown by the
    room's entity), each with a renderer of its own for the pop-in."""
    return obj(row["asset"], children=[
        obj(n, components=[{"type": "MeshRenderer"}], pos=(step[0] * i, step[1] * i, step[2] * i))
        for i, n in enumerate(names)])


@builder("RoomMedicalEntity")
def medical_room(row):
    return room_places(row, ["Bed%d" % k for k in range(1, 7)], (0.8, 0, 0))


@builder("RoomSoldierAntEntity")
def soldier_room(row):
    return room_places(row, ["Place%d" % k for k in range(1, 4)], (1.0, 0, 0))


@builder("RoomTrainCampEntity")
def train_camp(row):
    return room_places(row, ["Device%d" % k for k in range(1, 6)], (1.0, 0, 0))


@builder("SundriesEntity")
def sundries(row):
    return obj(row["asset"], components=[{"type": "MeshRenderer"}])


def build(book, pieces_by_entity):
    """Templates by path below Prefabs/Entities, and animator controllers by path below
    GameMain."""
    table = book.tables["Entity"]
    index = {c.name: i for i, c in enumerate(table.columns)}
    out = {}
    for id, _comment, cells in table.rows:
        cls = cells[index["ClassType"]]
        make = BUILDERS.get(cls)
        if not make:
            continue
        path = cells[index["ChildrenPath"]]
        asset = cells[index["AssetName"]]
        rel = "%s/%s.prefab" % (path, asset) if path else "%s.prefab" % asset
        row = {"id": id, "asset": asset, "pieces": pieces_by_entity.get(id, 3)}
        out[rel] = make(row)
    animators = {"Animators/Insect.json": insect_animator()}
    animators.update({path: make() for path, make in ANIMATORS.items()})
    return out, animators


# The invaders' own tree (our name), carried by their templates.
INVADE_TREE = "Insect_Invade_Behavior"


BUILDERS["BossLadybugEntity"] = species_builder("BossLadybugEntity", "Insect_Fight_Behavior")
ANIMATORS["Animators/Insects/BossLadybugEntity.json"] = lambda: class_animator("BossLadybugEntity")


def _register_catalog():
    from catalog import INVADER_TYPES, SPECIES, SPECIES_BY_TYPE
    register_insects([s[2] for s in SPECIES], [SPECIES_BY_TYPE[t][2] + "Invade" for t in INVADER_TYPES],
                     INVADE_TREE)


_register_catalog()


# ---- hero display models ----

# Tiers of five stars each up to the highest star a hero reaches (40).
DISPLAY_STAR_TIERS = 8
DISPLAY_TREE = "SpecialAnt_Display_Behavior"


@builder("SpecialAntHighEntity")
def hero_display(row):
    tiers = [obj("Tier%d" % t, children=[obj("Star%d" % (k + 1), pos=(0, 0, 0),
                                             components=[{"type": "SpriteView", "sprite": "SpecialAnt/icon_xingxing"}])
                                         for k in range(5)])
             for t in range(DISPLAY_STAR_TIERS)]
    ui = obj("UI", pos=(0, 1.4, 0), children=[obj("Star", pos=(0, 0.3, 0), children=tiers), text("LvTxt", 0.4)])
    anim = obj("entity_anim", components=[{"type": "Animator", "controller": INSECT_ANIMATOR}],
               children=[obj("Body", components=[{"type": "SkinnedMeshRenderer", "mesh": row["asset"],
                                                  "materials": [MAT_GRAY]}])])
    return obj(row["asset"], components=[{"type": "NavAgent", "speed": 1.2, "radius": 0.3, "enabled": False},
                                         {"type": "BehaviorTree", "startOnEnable": False, "asset": DISPLAY_TREE}],
               children=[anim, ui])

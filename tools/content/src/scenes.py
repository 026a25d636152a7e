"""The launcher scene and the world scenes.

Only engine and platform components appear here; the game's own components go onto the
named objects when their systems are written. The world's paths, soil blocks and room
markers come from the colony tables, so scene and tables always agree.
"""

import math

import adventure
import colony
import forest
import homemap
import occupy
import occupy_run
import shell


def obj(name, pos=None, children=None, components=None, tag=None, layer=None, scale=None, euler=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if pos is not None:
        o["position"] = [round(float(v), 4) for v in pos]
    if euler is not None:
        o["euler"] = [round(float(v), 4) for v in euler]
    if scale is not None:
        o["scale"] = [round(float(v), 4) for v in scale]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def canvas(mode, **fields):
    """A canvas and the rect transform it sits on."""
    return [{"type": "RectTransform"}, dict({"type": "Canvas", "mode": mode}, **fields)]


# The fly assets of the icon flight: a canvas of its own (the flight may draw above the
# forms) and five icon images, off until they fly; a bigger flight adds images.
FLY_ASSETS = ["IconFlyRewrad", "IconFlyDebris", "IconDigReward"]


def fly_assets():
    out = {}
    for name in FLY_ASSETS:
        icons = [obj("Icon%02d" % (i + 1), active=False, components=[
            {"type": "RectTransform", "sizeOffset": [64, 64]},
            {"type": "Image", "sprite": "Award/icon_zhiwu02", "hitTarget": False}]) for i in range(5)]
        out[name + ".prefab"] = obj(name, children=icons, components=[
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
            {"type": "Canvas", "mode": "ScreenOverlay", "sortOrder": 950},
            {"type": "Moru.IconFlyDebris"}])
    return out


def points(names, base, step=(1.0, 0.0, 0.0)):
    return [obj(n, (base[0] + step[0] * k, base[1] + step[1] * k, base[2] + step[2] * k)) for k, n in enumerate(names)]


LAUNCHER_SERVICES = ["Base", "Config", "DataNode", "DataTable", "Debugger", "Download", "Entity", "Event",
                     "FileSystem", "Fsm", "Localization", "Network", "ObjectPool", "Procedure", "Resource", "Scene",
                     "Setting", "Sound", "UI", "WebRequest"]
ENTITY_GROUPS = ["Ant", "Soldier", "SpecialAnt", "Monster", "Boss", "Effect", "Room", "Prop", "Plant", "Dead",
                 "UIModel"]
# Corpses keep their taken pieces: their group never reuses an object. (Plant and crystal
# models put their pieces back before they are shown again.)
FRESH_ENTITY_GROUPS = ["Dead"]
SOUND_GROUPS = ["Music", "Sound", "UISound"]


def launcher():
    own = [obj("BuiltinData"), obj("HPBar"), obj("SpriteCollection"),
           obj("IconFly", children=[obj("IconInstances", components=canvas("ScreenOverlay", sortOrder=900))]),
           obj("Guide", components=[{"type": "Moru.GuideCompoment"}]),
           obj("Input"), obj("LoadUI", children=[obj("Loading Instances")])]
    entry = obj("GameEntry", components=[{"type": "Moru.GameEntry", "freshEntityGroups": FRESH_ENTITY_GROUPS}],
                children=[obj(s) for s in LAUNCHER_SERVICES] + own)
    ui = obj("UI", layer="UI", children=[
        obj("UI Form Instances", tag="RootUI", children=[obj("UI Group - %s" % g) for g in shell.UI_GROUPS]),
        obj("UI Camera", components=[{"type": "Camera", "ortho": True, "orthoSize": 5.0, "order": 10,
                                       "layers": ["UI"]}]),
        obj("Canvas", tag="UICanvas", components=canvas("ScreenOverlay")),
        obj("EventSystem", components=[{"type": "EventSystem"}]),
    ])
    sound = obj("Sound", children=[obj(g) for g in SOUND_GROUPS])
    entity = obj("Entity", tag="RootEntity", children=[obj(g) for g in ENTITY_GROUPS])
    services = [obj("SideChannel"), obj("GameServerClient"), obj("AdManager"), obj("PlatformHelper"),
                obj("ArchiveMgr")]
    # The entry last: when its component is made it reads the layout of the roots before it.
    return {"name": "Launcher", "objects": [ui, sound, entity] + services + [entry]}


SINGLETONS = ["GameMgr", "GameUIMgr", "SystemMgr", "GameStartPopupMgr", "UIGreySystem", "RedPointSystem",
              "WelfareSystem", "AnimationSystem", "BuffSystem", "VictoryControl", "WorldUIMgr", "PointMgr",
              "SaveOccupyMgr", "SaveForestMapMgr", "SaveBossBattleMgr"]
# The scene singletons whose component exists in the code.
CODED_SINGLETONS = ["GameMgr", "GameUIMgr", "SystemMgr", "RedPointSystem", "SaveOccupyMgr", "SaveForestMapMgr", "AnimationSystem",
                    "BuffSystem", "WorldUIMgr", "PointMgr", "VictoryControl"]
# The shop registers its purchase grants at colony start.
SINGLETONS += ["ShopGrants"]
CODED_SINGLETONS += ["ShopGrants"]
# The welfare system sets up the boss quota and runs the blind box.
CODED_SINGLETONS += ["WelfareSystem"]
# The passes register theirs too.
SINGLETONS += ["PassGrants"]
CODED_SINGLETONS += ["PassGrants"]
# The systems on the object "System", in build order; the controller that wants an ant is
# looked for in this order too. Only those written so far are placed.
SYSTEMS = ["RoomHallSystem", "RoomQueenSystem", "RoomHatchSystem", "RoomMedicalSystem", "RoomTrainCampSystem",
           "RoomSoldierSystem", "RoomAntWorkSystem", "RoomVariationCentreSystem", "RoomSpecialAntHatchSystem",
           "RoomAntSoulSystem", "RoomPlantStoreSystem", "RoomMeatStoreSystem", "DigSystem", "FreeAntSystem",
           "PlantsCollectSystem", "MeatCollectSystem", "HoneydewSystem", "HoneydewCollectSystem",
           "MiningSystem1_Fire", "MiningSystem2_Ice", "MiningSystem3_Poison", "MiningSystem4_Electric",
           "MiningSystem5_Physical", "MonsterSystem", "SoldierSystem", "HuntingFightSystem", "HeroHuntingOneSystem",
           "HeroHuntingTwoSystem", "HeroHuntingThreeSystem", "AutoAssignSystem"]
CODED_SYSTEMS = ["RoomHallSystem", "RoomQueenSystem", "RoomHatchSystem", "RoomMedicalSystem", "RoomTrainCampSystem",
                 "RoomSoldierSystem", "RoomAntWorkSystem", "RoomVariationCentreSystem", "RoomSpecialAntHatchSystem",
                 "RoomAntSoulSystem", "RoomPlantStoreSystem", "RoomMeatStoreSystem", "DigSystem", "FreeAntSystem",
                 "PlantsCollectSystem", "MeatCollectSystem", "HoneydewSystem", "HoneydewCollectSystem",
                 "MiningSystem1_Fire", "MiningSystem2_Ice", "MiningSystem3_Poison", "MiningSystem4_Electric",
                 "MiningSystem5_Physical", "MonsterSystem", "SoldierSystem", "HuntingFightSystem", "HeroHuntingOneSystem",
                 "HeroHuntingTwoSystem", "HeroHuntingThreeSystem", "AutoAssignSystem"]
# The invasions come after the hunt, which they read.
for _systems in (SYSTEMS, CODED_SYSTEMS):
    _systems.insert(_systems.index("HuntingFightSystem") + 1, "InvadeFightSystem")
LAND_Y = 27.0
# Each mine system's scene values: its crystal row, item and node, its cooldown, and the
# crystal standing at the room's node (over the room's "MineLand" floor).
MINE_COOLDOWN = 8
MINE_FIELDS = {system: {"mineEntityId": room_id, "mineItemId": item, "nodeId": node, "cd": MINE_COOLDOWN,
                        "crystalPos": list(colony.NODES[node][1])}
               for _room, room_id, system, node, item in colony.MINES}
# The hero guards' scene values: nest position i and its post nest0 + i.
GUARD_FIELDS = {system: {"nestPosId": i, "guardPosType": i + 1}
                for i, system in enumerate(("HeroHuntingOneSystem", "HeroHuntingTwoSystem", "HeroHuntingThreeSystem"))}
SYSTEM_FIELDS = dict(MINE_FIELDS, **GUARD_FIELDS)


def _paths():
    out = []
    for a, b, names in colony.EDGES:
        pa, pb = colony.NODES[a][1], colony.NODES[b][1]
        mid = [(pa[i] + pb[i]) / 2 for i in range(3)]
        for name in colony.edge_names(a, b, names):
            out.append(obj(name, components=[{"type": "SplinePath", "straight": True,
                                              "points": [list(pa), [round(v, 4) for v in mid], list(pb)]}]))
    return out


def _unit(v):
    length = sum(c * c for c in v) ** 0.5
    return [c / length for c in v]


# Chunks of a soil block: three above the last stretch of the way in and three above the
# search path, where the digging ants' upward probe meets them.
CHUNK_HEIGHT = 1.5
# A chunk's look before and after it is dug (the engine's own materials).
SOIL_MATERIALS = ["Material/Editor/Mat_Gray", "Material/Editor/Mat_Black"]


def _soil_blocks():
    out = []
    seen = {}
    for _rid, room, block, node in colony.soil_blocks():
        enter = next(a for a, b, _ in colony.EDGES if b == node)
        x, y, z = colony.NODES[node][1]
        # A room's second block lies behind its first.
        z += 3.0 * seen.get(node, 0)
        seen[node] = seen.get(node, 0) + 1
        ex, ey, ez = colony.NODES[enter][1]
        d = _unit([x - ex, y - ey, 0.0])
        local = [[-d[0] * 0.8 * k, CHUNK_HEIGHT - d[1] * 0.8 * k, 0] for k in (3, 2, 1)]
        local += [[d[0] * 0.8 * k, CHUNK_HEIGHT + d[1] * 0.8 * k, 0] for k in (1, 2, 3)]
        names = ["Chunk_%d" % k for k in range(1, len(local) + 1)]
        chunks = []
        for i, (name, pos) in enumerate(zip(names, local)):
            adjacent = [names[j] for j in (i - 1, i + 1) if 0 <= j < len(names)]
            chunks.append(obj(name, pos, layer="Soil", components=[
                {"type": "FracturedChunk", "adjacent": adjacent},
                {"type": "MeshRenderer", "materials": SOIL_MATERIALS},
                {"type": "BoxCollider", "size": [0.7, 0.7, 0.7]}]))
        # The renderer's outline is the unbroken model's box: the window draws it in the layer's colour.
        model = obj("SoilModel", layer="Soil", components=[
            {"type": "MeshRenderer", "bounds": {"center": [0, 1, 0], "size": [5, 3, 2]}}])
        out.append(obj(block, (x, y, z), layer="Soil", components=[{"type": "FracturedObject"},
                                                                    {"type": "Moru.PathBlock"}],
                       children=[model] + chunks))
        # The cube where the way in ends, then a curve on into the room.
        search = obj(block + "_SeachCube", (x, y, z), children=[
            obj("SearchCube", layer=10, components=[{"type": "Moru.SearchCube", "nodeId": node},
                                                    {"type": "BoxCollider", "isTrigger": True, "size": [1, 1, 1]}]),
            obj("SearchPath", components=[{"type": "Moru.SearchPath", "nodeId": node},
                                          {"type": "SplinePath", "straight": True,
                                           "points": [[0, 0, 0], [round(d[0] * 1.2, 4), round(d[1] * 1.2, 4), 0],
                                                      [round(d[0] * 2.4, 4), round(d[1] * 2.4, 4), 0]]}]),
        ])
        out.append(search)
    return out


def _anchors():
    hall = colony.NODES[3][1]
    queen = colony.NODES[2][1]
    hatch = colony.NODES[4][1]
    ground = (0.0, LAND_Y, 0.0)
    P = []
    # The ants' births and rests and the soil pile lie on the land by the nest's mouth (node 99),
    # where their walks leave the paths.
    areas = {"StackPoint": (2, 1, 2), "DigBornPoint": (3, 1, 3), "PlantAntBornPoint": (3, 1, 3),
             "MeatBornPoint": (3, 1, 2)}
    for name, pos in (("StackPoint", (-4, LAND_Y, 1)), ("DigBornPoint", (-3, LAND_Y, -4)),
                      ("PlantAntBornPoint", (3, LAND_Y, -4)), ("MeatBornPoint", (3, LAND_Y, 0)),
                      ("QueenBornPoint", queen), ("MedicalCarePoint", (8, 12, 4)),
                      ("EscapePoint", (0, LAND_Y, -6)), ("TMPParent", (0, 0, 0)), ("PlantBornPoint", (-7.11, 27.23, 4.96)),
                      ("PGYInitPoint", (20, LAND_Y, -2.3)), ("EggAntWaitPoint", (-6, 12, 4)),
                      ("QueenEggLayAniPos", (12.6, 18.2, 3.7)), ("TMPEggCarryAnt", (9, 18, 4)), ("HolePoint", (0, 24, 4)),
                      ("SoldierHuntingPoint", (0, LAND_Y, -8)), ("DeathSoldierPoint", (1000, 10001, 1000000)),
                      ("ShortSoldierPoint", (-3, LAND_Y, -9)), ("RemoteSoldierPoint", (3, LAND_Y, -9))):
        scale = (3, 1, 3) if name.endswith("SoldierPoint") and "Death" not in name else areas.get(name)
        P.append(obj(name, pos, scale=scale))
    # Free ants rest on the hall floor: the "RayHit" ground's top is the floor's height.
    P.append(obj("HallIdlePoint", hall, scale=(2, 1, 1), children=[obj(
        "RayHit", (0, -0.1, 0), layer="RayHit", components=[{"type": "BoxCollider", "size": [3, 0.2, 4]}])]))
    # The plant store's points lie on the hall floor, where the mushroom ants walk; the
    # mushroom beds have a "CollectPlane" floor for the bite state's ground probe.
    P.append(obj("PlantStorePoint", hall, children=points(
        ["PlantBlockCarryTargetPoint", "PlantBlockPutRandomPoint", "MushroomBornPoint01", "MushroomBornPoint02",
         "MushroomCarryTargetPoint01", "MushroomCarryTargetPoint02"], (-2, 0, 0), (0.8, 0, 0)) + [
        obj("MushroomBed", (0, -0.05, 0), layer="CollectPlane",
            components=[{"type": "PlaneCollider", "size": [5, 3]}])]))
    P.append(obj("MeatStorePoint", colony.NODES[8][1], children=points(["TargetPoint%d" % i for i in range(5)], (0, 0, 0))))
    # The queen's laying points on the queen room floor, more than the soldier eggs that can wait there.
    P.append(obj("EggsPoint", queen, children=points([str(i) for i in range(14)], (-3.25, 0, 0.6), (0.5, 0, 0))))
    P.append(obj("EggShakePoint01", hatch, children=[obj("0", (0, 0.5, 0))]))
    P.append(obj("EggShakePoint02", hatch, children=[obj("0", (1, 0.5, 0))]))
    P.append(obj("InsectNestPoint", ground, children=[obj("point%02d" % (i + 1), (-8 + 8 * i, 0, 6), scale=(4, 1, 4))
                                                      for i in range(3)]))
    P.append(obj("InvadePoint", ground, children=[obj("InvadeGatherPoint", (0, 0, -4))] + points(
        ["InvadeGatherPoint%02d" % i for i in range(2, 6)], (-4, 0, -5), (2, 0, 0))))
    P.append(obj("DeadCarryPoint", ground, children=points(["pos%d" % i for i in range(3)], (-1, 0, -1))))
    P.append(obj("SoldierDefPoint", ground, children=[
        obj("PatrolPoint", children=points([str(i) for i in range(3)], (-4, 0, -3), (4, 0, 0))),
        obj("ShortSoldierDefPoint", (-2, 0, -2)), obj("RemoteSoldierDefPoint", (2, 0, -2))]))
    P.append(obj("RoomPoint", children=[obj("AntSoulPoint", colony.NODES[10][1])]))
    P.append(obj("GuardPoint", ground, children=[obj("pos%d" % i, p) for i, p in enumerate(
        [(-6, 0, 8), (0, 0, 10), (6, 0, 8)])]))
    under = {"workAnt": 7, "specialHatch": 9, "medical": 12, "soldierAnt": 6, "train": 5, "antSoul": 10, "variation": 11}
    P.append(obj("HoneyPoint", children=[
        obj("land", (0, LAND_Y, 2), children=points([str(i) for i in range(3)], (-4, 0, 0), (4, 0, 0))),
        obj("underground", children=[obj(k, colony.NODES[v][1], children=points(
            [str(i) for i in range(3)], (-1, 1, -1), (1, 0, 0))) for k, v in under.items()]),
        obj("CollectPath", (0, LAND_Y, 0), children=[obj(str(i), p) for i, p in enumerate(
            [(-5, 0, 0), (-3, 0, 4), (3, 0, 4), (5, 0, 0), (3, 0, -4), (-3, 0, -4)])]),
    ]))
    P.append(obj("FightPoint", children=[obj("SoldierDefaultPos", (2, LAND_Y, -9)),
                                         obj("MonsterDefaultPos", (0, LAND_Y, 6))]))
    return obj("Map", children=[obj("Point", children=P)])


# What each room marker's name label says until the room forms write their own.
ROOM_LABELS = {
    "RoomHall": "Hall", "RoomQueen": "Queen", "RoomHatch": "Hatchery", "RoomMedical": "Medical room",
    "RoomTrainCamp": "Train camp", "RoomSoldierAnt": "Soldier room", "RoomWorkAnt": "Work-ant room",
    "RoomVariationCenter": "Variation centre", "PlantWarehouse": "Plant store", "MeatWarehouse": "Meat store",
    "RoomSpecialAntHatch": "Hero hatchery", "RoomAntSoul": "Ant soul room", "RoomMine01": "Fire mine",
    "RoomMine02": "Ice mine", "RoomMine03": "Poison mine", "RoomMine04": "Electric mine",
    "RoomMine05": "Physical mine",
}
# World-space labels: 100 canvas units make one world unit.
LABEL_SCALE = (0.01, 0.01, 0.01)


def _name_label(marker):
    return obj("Name", scale=LABEL_SCALE, components=[{"type": "RectTransform", "sizeOffset": [360, 90]}], children=[
        obj("Image", components=[{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                  "sizeOffset": [0, 0]}, {"type": "Image", "hitTarget": False}]),
        obj("Text", components=[{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                 "sizeOffset": [0, 0]},
                                {"type": "Text", "text": ROOM_LABELS[marker], "fontSize": 56,
                                 "alignment": "MiddleCenter", "color": [1.0, 0.93, 0.7, 1.0], "hitTarget": False}])])


# The markers whose room the upgrade timer drives.
UPGRADABLE_ROOMS = {"Hall", "Queen", "Hatch", "Medical", "TrainCamp", "SoldierAnt", "WorkAnt", "SpecialHatch",
                    "Mine1_Fire", "Mine2_Ice", "Mine3_Poison", "Mine4_Electric", "Mine5_Physical"}


def _world_button(name, size=(220, 110), pos=(0, 0), icon=None):
    """A tappable widget of the world overlay: its size is in canvas units (100 to a world
    unit), its place beside the marker in world units; an icon fills most of it."""
    children = None
    if icon:
        inner = [int(size[0] * 0.8), int(size[1] * 0.8)]
        children = [obj("Icon", components=[{"type": "RectTransform", "sizeOffset": inner},
                                            {"type": "Image", "sprite": icon, "hitTarget": False}])]
    return obj(name, scale=LABEL_SCALE, children=children, components=[
        {"type": "RectTransform", "sizeOffset": list(size), "anchorPos": list(pos)},
        {"type": "Image"}, {"type": "Button"}])


def _upgrading_panel():
    rect = {"type": "RectTransform", "sizeOffset": [300, 40]}
    return obj("Upgrading", scale=LABEL_SCALE, components=[dict(rect, anchorPos=[0, -1.2])], children=[
        obj("progressImg", components=[rect, {"type": "Image", "fill": 0.0, "hitTarget": False}]),
        obj("Image", components=[dict(rect, anchorPos=[0, -50]), {"type": "Image", "hitTarget": False}]),
        obj("Text (TMP)", components=[dict(rect, anchorPos=[0, -50]), {"type": "Text", "text": "", "fontSize": 36,
                                                                      "alignment": "MiddleCenter",
                                                                      "hitTarget": False}])],
        active=False)


def _room_markers():
    markers = []
    tips_rooms = {"RoomHall", "RoomQueen", "RoomHatch", "RoomSpecialAntHatch", "RoomWorkAnt", "RoomMine01",
                  "RoomMine02", "RoomMine03", "RoomMine04", "RoomMine05"}
    for room, (node, marker) in colony.ROOMS.items():
        pos = colony.NODES[node][1]
        # The hall's button lies over the whole face of its piles, below the plant store's
        # label: a tap anywhere on them banks them (the camera ray finds the pile).
        button = _world_button("Button", (800, 110), (0, -2.4)) if marker == "RoomHall" else _world_button("Button")
        children = [button, _world_button("OtherButton", (160, 160), (0, 1.3)), _upgrading_panel(),
                    _name_label(marker)]
        if marker in tips_rooms:
            children.append(obj("Tips", children=[obj("canTips", active=False), obj("fullTips", active=False),
                                                  obj("upTips", active=False)]))
        else:
            children.append(obj("Tips"))
        if marker.startswith("RoomMine"):
            children.append(obj("CdTimeText", scale=LABEL_SCALE, active=False, components=[
                {"type": "RectTransform", "sizeOffset": [300, 60], "anchorPos": [0, -0.8]},
                {"type": "Text", "text": "", "fontSize": 40, "alignment": "MiddleCenter", "hitTarget": False}]))
        # The plant store shares the hall's node: its label sits below the hall's.
        drop = 1.2 if marker == "PlantWarehouse" else 0.0
        markers.append(obj(marker, (pos[0], pos[1] + 2 - drop, pos[2] - 1), children=children, components=[
            {"type": "Moru.UIRoom", "roomType": room, "isCanUpgrad": room in UPGRADABLE_ROOMS}]))
    # The plant room's label is only a tap target.
    markers.append(obj("PlantCollect", (-7.11, 28.5, 4.96), children=[_world_button("Button"), obj("Tips")],
                       components=[{"type": "Moru.UIRoom", "roomType": "PlantCollect", "isCanUpgrad": False}]))
    markers.append(obj("Shovel", (0, 23, 3)))
    # The guard buttons over the three nests: nest position i, guard post nest0 + i.
    for i, p in enumerate(shell.GUARD_POSTS):
        markers.append(obj("UINest%d" % i, (p[0], p[1] + 1.5, p[2]), components=[
            {"type": "Moru.UINest", "nestPosId": i, "guardPosType": i + 1}], children=[
            obj("CommonButton", scale=LABEL_SCALE, components=[
                {"type": "RectTransform", "sizeOffset": [220, 110], "anchorPos": [0, 0]},
                {"type": "Image"}, {"type": "Button"}], children=[
                obj("Text", components=[{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "sizeOffset": [0, 0]},
                                        {"type": "Text", "text": "", "fontSize": 48, "alignment": "MiddleCenter",
                                         "hitTarget": False}])]),
            # The hero button beside the label opens the same guard view; the lock stands for
            # both while the nest or the hunt is locked.
            _world_button("UnlockButton", (110, 110), (1.8, 0), "Main/icon_SpecialAnt"),
            obj("LockImg", scale=LABEL_SCALE, components=[{"type": "RectTransform", "sizeOffset": [110, 110]},
                                                          {"type": "Image", "sprite": "UI/lock",
                                                           "hitTarget": False}])]))
    overlay = [{"type": "Moru." + c} for c in ("UIMapRoom", "UIMapRoomLevelUp", "UIMapRoomDig", "UIMapRoomTips")]
    return obj("RootWorldUI", tag="RootWorldUI", layer="UI", components=overlay,
               children=[obj("RoomCanva", components=canvas("World", camera="Main Camera") + [{"type": "HitTester"}],
                                  children=markers)])


# The colony camera rig. Underground it slides in x-y at the depth UNDER_Z looking at the
# nest's cross-section (z 4); over the ground it slides in x-z at the height of the top
# bound with its view camera lifted and pitched down. A returning player starts in the
# underground pose below; a new player's rig takes the tutorial's opening pose itself.
UNDER_Z = -18.0
RIG_BOUNDS = {
    "topUnderPos": (0, 23, UNDER_Z), "bottomUnderPos": (0, -6, UNDER_Z), "leftUnderPos": (-16, 8, UNDER_Z),
    "rightUnderPos": (16, 8, UNDER_Z), "topLandPos": (0, 23, -40), "leftLandPos": (-20, 23, -30),
    "rightLandPos": (20, 23, -30),
}
# The view camera's offsets from the rig in the two views, and its pitch over the land.
UNDER_VIEW, LAND_VIEW = (0, 0, 0), (0, 16, 16)
LAND_PITCH = 45.0


def land_rig_for(target, height=RIG_BOUNDS["topLandPos"][1]):
    """Where the rig stands over the land (at its land height) for the land view to look
    at target: the view camera is lifted and moved ahead by LAND_VIEW and pitched down."""
    drop = height + LAND_VIEW[1] - target[1]
    run = drop / math.tan(math.radians(LAND_PITCH))
    return (target[0], height, target[2] - LAND_VIEW[2] - run)


def _camera_rig():
    """The rig with its conversion camera (it draws nothing) and the view camera, which draws
    the scene with the form camera stacked after it; the bounds are scene markers."""
    rig = obj("AntCameraRangeControl", (0, 23, UNDER_Z), components=[
        {"type": "Camera", "ortho": True, "orthoSize": 60.0, "layers": []},
        dict({"type": "Moru.AntCameraRangeControl", "underPosZ": UNDER_Z},
             **{k: "CameraRange/" + k for k in RIG_BOUNDS}),
    ], children=[
        obj("Main Camera", tag="MainCamera", components=[
            {"type": "Camera", "isMain": True, "fov": 60.0, "overlays": ["UI/UI Camera"]},
            {"type": "Moru.ChangeMoveType", "landSwitchPos": "AntCameraRangeControl/landSwitchPos",
             "underSwitchPos": "AntCameraRangeControl/underSwitchPos"}]),
        obj("landSwitchPos", LAND_VIEW), obj("underSwitchPos", UNDER_VIEW),
    ])
    bounds = obj("CameraRange", children=[obj(k, v) for k, v in RIG_BOUNDS.items()])
    return [rig, bounds]


def world(name):
    main_map = obj("MainMap", tag="MainMap", children=[
        obj("Paths", children=_paths()),
        obj("DigSoilBlocks", children=_soil_blocks()),
        obj("CDText", (0, 25, 3), components=[{"type": "WorldText"}]),
        obj("ant_cave_crystal", (0, -6, 5), children=[obj("ant_cave_dust")]),
        # The ground is drawn as far as the camera's nearest pose in front of it (z up to 8),
        # since a shape reaching behind the camera is not drawn at all.
        # Rays down to the land (the meat pieces' bite points) hit it wherever ants walk.
        obj("Land", (0, LAND_Y, 0), layer="Land", components=[
            {"type": "PlaneCollider", "size": [60, 40]}, {"type": "NavArea", "size": [60, 40]},
            {"type": "MeshRenderer", "bounds": {"center": [0, -0.25, -6], "size": [60, 0.5, 28]}}]),
        obj("CollectPlane", (0, LAND_Y + 0.1, 0), layer="CollectPlane",
            components=[{"type": "PlaneCollider", "size": [60, 40]}]),
        obj("NestGround", (0, LAND_Y, 6), components=[{"type": "NavArea", "size": [24, 8]}]),
        # The hall floor: carriers and resting ants leave the paths at node 3.
        obj("HallGround", colony.NODES[3][1], components=[{"type": "NavArea", "size": [5, 3]}]),
        # The queen room floor, from the queen's seat to the laying points.
        obj("QueenGround", (10.5, 18.0, 3.5), components=[{"type": "NavArea", "size": [8, 3]}]),
        # The hatchery floor, from the carriers' spot to the nests.
        obj("HatchGround", (-7.0, 12.0, 4.0), components=[{"type": "NavArea", "size": [5, 3]}]),
        obj("SoldierGround", (0, LAND_Y, -9), components=[{"type": "NavArea", "size": [16, 6]}]),
    ] + [obj("MineLand%d" % (room_id - 1000), colony.NODES[node][1], layer="MineLand",
             components=[{"type": "PlaneCollider", "size": [3, 3]}])
         for _room, room_id, _system, node, _item in colony.MINES])
    objects_rig = _camera_rig()
    # The raise showcase is the preview object's child: its camera (flagged main, off
    # until the showcase opens) first, then the eight model positions on a floor of its own.
    raise_root = obj("SpecialAntRaise", (0, -100, 0), active=False,
                     components=[{"type": "NavArea", "size": [20, 6]}], children=[
        obj("SpecialAnt_Camera", (0, 3, -11), euler=(10, 0, 0),
            components=[{"type": "Camera", "enabled": False, "isMain": True}, {"type": "Moru.CameraRaise"}])]
        + points(["Pos%d" % i for i in range(1, 9)], (-7, 0, 0), (2, 0, 0)))
    preview = obj("UICameraControl", (0, -200, 0), components=[{"type": "Moru.UICameraControl"}],
                  children=[obj("SpecialAnt", children=[
        obj("Slot%d" % i, (6 * i, 0, 0), children=[obj("Camera", (0, 1, -4), components=[{"type": "Camera"}])])
        for i in range(1, 6)]), raise_root])
    hunt = obj("HuntCamp", (-10, LAND_Y, -6), tag="HuntCamp", children=[
        obj("Collider", components=[{"type": "BoxCollider", "size": [3, 2, 3]}])])
    systems = obj("System", components=[dict({"type": "Moru." + t}, **SYSTEM_FIELDS.get(t, {}))
                                        for t in SYSTEMS if t in CODED_SYSTEMS])
    # The anchors before the singletons: the point registry finds them when it is made.
    objects = [obj("Lighting", children=[obj("Directional Light", euler=(50, -30, 0))]), _anchors(), systems]
    objects += [obj(s, components=[{"type": "Moru." + s}] if s in CODED_SINGLETONS else None) for s in SINGLETONS]
    objects += [main_map, _room_markers()] + objects_rig + [preview, hunt]
    return {"name": name, "objects": objects}


def loading_view():
    """The loading view's built-in template: a full-screen bar with its percentage label."""
    stretch = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}
    return obj("UILoadingView", components=[stretch, {"type": "Canvas", "mode": "ScreenOverlay", "sortOrder": 1000}],
               children=[obj("barBg", components=[{"type": "RectTransform", "anchorMin": [0.1, 0.1],
                                                   "anchorMax": [0.9, 0.13]}, {"type": "Image"}],
                             children=[obj("bar", components=[stretch, {"type": "Image"}]),
                                       obj("progressText", components=[stretch, {"type": "Text"}])])])


def build():
    """Scene documents by file name."""
    return {
        "Launcher.scene": launcher(),
        "Level01_World1.scene": world("Level01_World1"),
        "Level01_World2.scene": world("Level01_World2"),
        "Level03-Occupy.scene": occupy.scene(obj),
        occupy_run.SCENE_NAME + ".scene": occupy_run.scene(obj),
        **forest.scenes(obj),
        adventure.SCENE_NAME + ".scene": adventure.scene(obj),
        homemap.BOSS_SCENE + ".scene": homemap.boss_scene(obj),
    }

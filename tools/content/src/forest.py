"""The forest capture scenes and the personal boss scene."""

# The forest arena lies where the fight's behaviour trees put their centre.
FOREST_ARENA = (1000.0, 27.28, -10.0)
FOREST_SCENES = ["Level06-Forest01", "Level06-Forest02"]
BOSS_ARENA = (1000.0, 0.0, -10.0)
BOSS_SCENE = "Level07-PersonBoss"


def _at(base, offset):
    return tuple(base[i] + offset[i] for i in range(3))


def _camera(obj, base, offset):
    return obj("Main Camera", _at(base, offset), euler=(50, 180, 0), components=[
        {"type": "Camera", "isMain": True, "fov": 40.0, "overlays": ["UI/UI Camera"]},
        {"type": "Moru.CameraLevel02", "positionOffset": list(offset), "angleOffset": [50, 180, 0]}])


def forest_scene(obj, name):
    """A forest capture scene: the heroes start on the near side, the wild ones across."""
    return {"name": name, "objects": [
        obj("ForestFight", FOREST_ARENA, components=[{"type": "Moru.ForestFightSystem"}], children=[
            obj("PlayerStartPos", (0.0, 0.0, 5.0), euler=(0, 180, 0)),
            obj("EnemyStartPos", (0.0, 0.0, -5.0)),
            obj("CenterPos", (0.0, 0.0, 0.0)),
        ]),
        _camera(obj, FOREST_ARENA, (0.0, 22.0, 18.0)),
        obj("Ground", FOREST_ARENA, components=[{"type": "NavArea", "size": [30, 30]}]),
    ]}


def boss_scene(obj):
    """The personal boss scene: the ladybug at the monster anchor, the heroes facing it."""
    return {"name": BOSS_SCENE, "objects": [
        # The heroes' lines run back from their anchor (+z), facing the boss.
        obj("PersonBoss", BOSS_ARENA, components=[{"type": "Moru.PersonBossSystem"}], children=[
            obj("PlayerStartPos", (0.0, 0.0, 6.0)),
            obj("EnemyStartPos", (0.0, 0.0, -3.0)),
        ]),
        _camera(obj, BOSS_ARENA, (0.0, 24.0, 20.0)),
        # The arena floor stops short of the camera: a shape reaching behind it is not drawn.
        obj("Ground", BOSS_ARENA, components=[
            {"type": "NavArea", "size": [30, 30]},
            {"type": "MeshRenderer", "bounds": {"center": [0, -0.25, 0], "size": [30, 0.5, 28]}}]),
    ]}


def scenes(obj):
    out = {n + ".scene": forest_scene(obj, n) for n in FOREST_SCENES}
    out[BOSS_SCENE + ".scene"] = boss_scene(obj)
    return out

"""The run-through occupy battle (scene row 12): one scene holds a whole stage, its battle
points lying one after another along a path, and the heroes walk from point to point,
picking up the scene items that lie between them.

No campaign stage uses it (they stay on scene kind 11); a stage whose sceneType is 12
plays here. The scene items are the Item rows of the SceneItem group; their models are
the ChickenEntity rows.
"""

import templates

SCENE_NAME = "Level03-Occupy02"
# Away from the colony, whose scene stays loaded beside it, and from the occupy war's arena.
ARENA = (3000.0, 0.0, 0.0)
# Units are placed facing yaw -90, so the path runs toward -x.
PATH_STEP = (-20.0, 0.0, 0.0)
# One battle point per level of a stage (five), and one more after the last, where an
# item starting at the fifth level lies half way to.
LEVEL_POINTS = 5
POINTS = LEVEL_POINTS + 1
# The heroes' start points, one per line-up place, short of the first battle point and
# beyond the heroes' reach of its enemies: they walk there before the first fight.
START_X = 14.0
START_PLACES = 5


def _point(k):
    return tuple(round(PATH_STEP[i] * k, 4) + 0.0 for i in range(3))  # no -0.0


def battle_points():
    """World positions of the battle points, in level order."""
    return [tuple(ARENA[i] + _point(k)[i] for i in range(3)) for k in range(POINTS)]


def scene(obj):
    centres = [obj("Pos%d" % (k + 1), _point(k)) for k in range(POINTS)]
    starts = [obj("Pos%d" % (k + 1), (START_X, 0.0, -4.0 + 2.0 * k), euler=(0, -90, 0)) for k in range(START_PLACES)]
    first, last = battle_points()[0], battle_points()[-1]
    middle = [(first[i] + last[i]) / 2 for i in range(3)]
    length = abs(last[0] - first[0]) + START_X + 20
    # The camera keeps its born place over the middle of the path, looking across it.
    born = [round(middle[0], 4), 45.0, 26.0]
    return {"name": SCENE_NAME, "objects": [
        obj("OccFight", ARENA, components=[{"type": "Moru.OccFightSystemCP"}]),
        obj("Point1", ARENA, children=[obj("CenterPos", children=centres), obj("AntPos", children=starts)]),
        obj("Main Camera", born, euler=(60, 180, 0), components=[
            {"type": "Camera", "isMain": True, "fov": 60.0, "overlays": ["UI/UI Camera"]},
            {"type": "Moru.CameraLevel04", "BornPos": born, "eulerAngles": [60, 180, 0]}]),
        obj("Ground", (round(middle[0] + START_X / 2, 4), 0.0, 0.0),
            components=[{"type": "NavArea", "size": [round(length, 4), 24]}]),
    ]}


@templates.builder("ChickenEntity")
def scene_item(row):
    """A scene item lying on the path: a small model."""
    return templates.obj(row["asset"], components=[{"type": "MeshRenderer", "bounds": {
        "center": [0, 0.3, 0], "size": [0.6, 0.6, 0.6]}}])

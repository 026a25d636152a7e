"""The adventure's battle scene (scene row 160): one scene holds the whole daily run, its
battle points lying one after another along the path the run advances on.

The group of level n stands at point n; the line-up waits at its three slots short of
point 1, and a continued run's units enter at "solt1".."solt5", which the run moves to the
x of point level - 2. Units face yaw -90, so the run advances toward -x and the enemies,
turned to yaw 90, face back along it. The card keeper lives in the scene, so each entry
into the battle starts without cards.
"""

SCENE_NAME = "Level04-Adventure"
# Away from the colony (whose scene stays loaded beside it) and from the occupy arenas.
ARENA = (4000.0, 0.0, 0.0)
STEP = (-8.0, 0.0, 0.0)
# Battle points 0..20 for the twenty levels, and one more past the last.
POINTS = 22
# The line-up's slots, across the path short of point 1; the entry places of a
# continued run, the same way across the path (the run sets their x).
SLOT_X = 2.0
SLOT_Z = [-2.0, 0.0, 2.0]
ENTRY_Z = [-4.0, -2.0, 0.0, 2.0, 4.0]
# The battle area: the whole path, with room on each side.
HALF_WIDTH = 10.0


def _point(k):
    return tuple(round(STEP[i] * k, 4) + 0.0 for i in range(3))  # no -0.0


def battle_points():
    """World positions of the battle points, in level order."""
    return [tuple(ARENA[i] + _point(k)[i] for i in range(3)) for k in range(POINTS)]


def scene(obj):
    centres = [obj("Point%02d" % k, _point(k)) for k in range(POINTS)]
    slots = [obj("Pos%d" % (k + 1), (SLOT_X, 0.0, z), euler=(0, -90, 0)) for k, z in enumerate(SLOT_Z)]
    entries = [obj("solt%d" % (k + 1), (0.0, 0.0, z), euler=(0, -90, 0)) for k, z in enumerate(ENTRY_Z)]
    first, last = battle_points()[0], battle_points()[-1]
    low_x = min(first[0], last[0]) - HALF_WIDTH
    high_x = max(first[0], last[0]) + SLOT_X + HALF_WIDTH
    rect = [round(low_x, 4), -HALF_WIDTH, round(high_x - low_x, 4), 2 * HALF_WIDTH]
    # The camera looks down the path's side; it starts over the line-up and follows the
    # heroes once a battle starts, a little ahead of them toward the enemies.
    offset = [-4.0, 24.0, 14.0]
    born = [round(ARENA[0] + SLOT_X + offset[0], 4), offset[1], offset[2]]
    length = high_x - low_x
    return {"name": SCENE_NAME, "objects": [
        obj("AdventureFight", ARENA, components=[
            {"type": "Moru.AntEmbattle", "centerPos": "CenterPos", "rect": rect},
            {"type": "Moru.AdventureFightSystem"},
        ], children=[obj("CenterPos", _point(1))]),
        obj("OccupyCardSystem", ARENA, components=[{"type": "Moru.OccupyCardSystem"}]),
        obj("PointFight", ARENA, children=[
            obj("BornSlotPos", children=slots),
            obj("BornSlotPos2", children=entries),
            obj("CenterPos", children=centres),
        ]),
        obj("Main Camera", born, euler=(60, 180, 0), components=[
            {"type": "Camera", "isMain": True, "fov": 40.0, "overlays": ["UI/UI Camera"]},
            {"type": "Moru.CameraLevel04", "BornPos": born, "fightOffset": offset, "eulerAngles": [60, 180, 0]}]),
        obj("Ground", (round((low_x + high_x) / 2, 4), 0.0, 0.0),
            components=[{"type": "NavArea", "size": [round(length, 4), 2 * HALF_WIDTH]}]),
    ]}

"""The home-map fights: the nest boss scene and the loot chests."""
import templates

# The boss arena lies on its own, away from the other battle scenes; its floor is the
# chests' landing height.
BOSS_SCENE = "Level05-Boss"
BOSS_GROUND_Y = 27.7
BOSS_ARENA = (1000.0, BOSS_GROUND_Y, 60.0)
# The camera looks down on the arena so that the screen centre meets its floor.
BOSS_CAMERA = (0.0, 11.0, 9.2)


def _at(offset):
    return tuple(BOSS_ARENA[i] + offset[i] for i in range(3))


def boss_scene(obj):
    """The nest boss scene: the heroes line up on the near side, the nest's group across."""
    fight = obj("LandBoss", BOSS_ARENA, components=[
        {"type": "Moru.AntEmbattle", "playerOriginTR01": "PlayerOrigin", "enemyOriginTR01": "EnemyOrigin",
         "centerPos": "CenterPos"},
        {"type": "Moru.LandBossFightSystem"},
    ], children=[
        obj("PlayerOrigin", (0.0, 0.0, 5.0), euler=(0, 180, 0)),
        obj("EnemyOrigin", (0.0, 0.0, -4.0)),
        obj("CenterPos", (0.0, 0.0, 0.0)),
    ])
    return {"name": BOSS_SCENE, "objects": [
        fight,
        obj("Main Camera", _at(BOSS_CAMERA), euler=(50, 180, 0), components=[
            {"type": "Camera", "isMain": True, "fov": 40.0, "overlays": ["UI/UI Camera"]},
            {"type": "Moru.CameraLevel02", "positionOffset": list(BOSS_CAMERA), "angleOffset": [50, 180, 0]}]),
        # The floor stops short of the camera: a shape reaching behind it is not drawn.
        obj("Ground", BOSS_ARENA, layer="Land", components=[
            {"type": "PlaneCollider", "size": [40, 40]}, {"type": "NavArea", "size": [30, 30]},
            {"type": "MeshRenderer", "bounds": {"center": [0, -0.25, 0], "size": [30, 0.5, 28]}}]),
    ]}


# A chest: its body on the "Treasure" layer for taps, and over it the count label that a
# stack of invasion chests shows in place of its picture.


@templates.builder("TreasureEntity")
def chest(row):
    body = templates.obj("Body", layer="Treasure", components=[
        {"type": "BoxCollider", "size": [1.2, 1.0, 1.0]},
        {"type": "MeshRenderer", "mesh": row["asset"]}])
    ui = templates.obj("UI", pos=(0, 1.4, 0), children=[
        templates.obj("Info", active=False, children=[templates.text("NumTxt", 0.6)]),
        templates.obj("Image", components=[{"type": "SpriteView", "sprite": "Sprites/icon_baoxiang"}])])
    return templates.obj(row["asset"], children=[body, ui])

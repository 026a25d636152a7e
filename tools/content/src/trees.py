"""The behaviour trees the code loads by name ("BehaviorTree/<name>" in the built-in folder).

Each tree is written in the runner's asset format: declared variables, then nodes that
are the runner's own (Sequence, Selector, Repeater, EventReceived ...) or tasks by class
name, whose fields are values or bindings to a tree variable ("var") or a global one.
"""

# Per-unit variables the battle modes fill.
FIGHTER_VARIABLES = [
    {"name": "AllEnemy", "type": "transformList"},
    {"name": "Target", "type": "transform"},
    {"name": "FightRect", "type": "rect", "default": [0, 0, 0, 0]},
    {"name": "FightCenterPos", "type": "vector3", "default": [0, 0, 0]},
    {"name": "OriPos", "type": "vector3", "default": [0, 0, 0]},
]


def var(name):
    return {"var": name}


def glob(name):
    return {"global": name}


def node(type_, *children, **fields):
    n = {"type": type_}
    if fields:
        n["fields"] = fields
    if children:
        n["children"] = list(children)
    return n


def forever(child):
    return node("Repeater", child, forever=True)


def melee_search():
    return node("SearchFightingObject", targets=var("AllEnemy"), target=var("Target"), firstShort=True,
                maxATKTargetNum=5)


def ranged_search():
    return node("SearchRemotePriorityObject", targets=var("AllEnemy"), target=var("Target"), maxATKTargetNum=5)


def short_soldier_seek():
    return node("SeekShortSoldier", target=var("Target"), fightRect=var("FightRect"),
                fightCenterPos=var("FightCenterPos"), magenitude=0)


def remote_soldier_seek():
    return node("SeekRemoteSoldier", target=var("Target"), fightRect=var("FightRect"),
                fightCenterPos=var("FightCenterPos"), magenitude=0, remainMinDistance=3, remainMaxDistance=5,
                newTargetPosGapTimeMin=0.5, newTargetPosGapTimeMax=2.5)


def fight(search, seek, attack=None, abort=None):
    """Enemies in the list: choose one, go to it, strike, wait for the blow to land."""
    steps = [node("HavaEnemy", targets=var("AllEnemy")), search, seek,
             attack or node("Attack", targetUnit=var("Target")), node("WaitAttack")]
    return node("Sequence", *steps, abort=abort) if abort else node("Sequence", *steps)


def fighter_tree(search, seek, attack=None):
    return {"variables": FIGHTER_VARIABLES, "root": forever(fight(search, seek, attack))}


def defence_tree(search, seek, anchor):
    """Walk to the defence anchor, join the defence, patrol; fight whenever enemies appear."""
    guard = node("Sequence",
                 node("SeekRandomPosition", target=glob(anchor), rangeRadiu=1),
                 node("SoldierAntDef", AddDef=True),
                 node("SoldierPatrol"))
    return {"variables": FIGHTER_VARIABLES,
            "root": forever(node("Selector", fight(search, seek, abort="both"), guard))}


def wander_tree():
    """The nest monster's stroll round its nest; a break-away from a fight starts it anew."""
    stroll = node("Wander", moveSpeed=2.5, rotationSpeed=120, minWaitTime=3, maxWaitTime=6, stoppingDistance=1,
                  radius=6, moveMinDistance=4, calculateMaxNum=10)
    broke_away = node("Sequence", node("EventReceived", eventName="BreakAwayEvent", argument1=var("NestPosId")),
                      abort="lower")
    return {"variables": [{"name": "NestPosId", "type": "int", "default": 0}],
            "root": forever(node("Selector", broke_away, stroll))}


def queue_tree():
    """The soldier system's group walk to its target object."""
    return {"variables": [{"name": "TargetObject", "type": "object"},
                          {"name": "Leader", "type": "transform"},
                          {"name": "FollowAgents", "type": "transformList"}],
            "root": node("Queue", targetGameobject=var("TargetObject"), AgentsLst=var("FollowAgents"),
                         EnemysLst=glob("FightingInserts"), neighborDistance=10, separationDistance=2,
                         maxQueueAheadDistance=2, maxQueueRadius=20, slowDownSpeed=0.15, magnitude=1)}


# The ground rectangle (x, z, width, depth) in which invaders pick their targets.
INVADE_RECT = [-20, -10, 40, 30]


def invade_tree():
    """Go for a defender in the invasion ground; with none there, gather at the invasion
    point and plunder facing the ant hole. On the order "Withdraw" pass it on and leave."""
    withdraw = node("Sequence", node("EventReceived", eventName="Withdraw"), node("SendWithdrawEvent"),
                    node("InvadeDelete"), abort="lower")
    raid = node("Sequence",
                node("FindInvadeRectRange", targets=var("AllEnemy"), target=var("Target"), rangeRect=INVADE_RECT),
                node("SeekMonster", target=var("Target")), node("Attack", targetUnit=var("Target")),
                node("WaitAttack"), abort="lower")
    plunder = node("Sequence", node("SeekInvadeGatherPos"), node("SetPlundering"))
    return {"variables": FIGHTER_VARIABLES, "root": forever(node("Selector", withdraw, raid, plunder))}


# The run-through occupy battle. Its heroes fight what comes within reach (a ranged hero
# from farther off), else pick up a scene item within ITEM_REACH, else walk on to the
# current level's battle point. The reaches stay below half the gap between two battle
# points, so an item half way is picked before the next level's enemies are in reach.
MELEE_REACH = 8
RANGED_REACH = 10
ITEM_REACH = 10
PATH_VARIABLES = FIGHTER_VARIABLES + [{"name": "SceneItem", "type": "transform"}]


def path_hero_tree(reach, search, seek):
    # The walk never ends by itself: only a condition turning true breaks into it. So a
    # strike or a pick that fails half way still ends its branch in success, and the tree
    # starts again from the top rather than walking on past an enemy or item in reach.
    in_reach = node("WithinDistanceMoreTargets", magnitude=reach, target=var("Target"),
                    targetGroup01=var("AllEnemy"))
    strike = node("Sequence", search, seek, node("Attack", targetUnit=var("Target")), node("WaitAttack"))
    fight_ = node("Sequence", in_reach, node("ReturnSuccess", strike), abort="lower")
    pick = node("Sequence", node("WithinSceneItem", sceneItem=var("SceneItem"), magnitude=ITEM_REACH),
                node("ReturnSuccess", node("SearchSceneItem", sceneItem=var("SceneItem"))), abort="lower")
    return {"variables": PATH_VARIABLES, "root": forever(node("Selector", fight_, pick, node("GOToLevelCenter")))}


def path_enemy_tree(seek):
    """The enemies of a level wait at its battle point and fight whoever enters the
    level's fight area ("FightRect", empty until the level is entered)."""
    inside = node("WithinRectRange", rangeRect=var("FightRect"), targets=var("AllEnemy"), target=var("Target"))
    return {"variables": FIGHTER_VARIABLES,
            "root": forever(node("Sequence", inside, seek, node("Attack", targetUnit=var("Target")),
                                 node("WaitAttack")))}


def display_tree():
    """A hero display model's stroll about its place in the raise showcase."""
    stroll = node("Wander", moveSpeed=1.2, rotationSpeed=90, minWaitTime=2, maxWaitTime=4, stoppingDistance=0.3,
                  radius=1, moveMinDistance=0.5, calculateMaxNum=10)
    return {"variables": [], "root": forever(stroll)}


def build():
    """Tree name -> asset document."""
    seek_monster = node("SeekMonster", target=var("Target"))
    seek_remote = node("SeekRemoteEntity", target=var("Target"), remainMinDistance=3, remainMaxDistance=5)
    seek_enemy = node("SeekEnemy", target=var("Target"), fightCenterPos=var("FightCenterPos"), magenitude=0,
                      targetPosition=var("OriPos"))
    def_remote_seek = node("SeekDEFRemoteSoldier", target=var("Target"), remainMinDistance=3, remainMaxDistance=5)
    return {
        "Insect_Wander_Behavior": wander_tree(),
        # The home-map fights: the monster's own attack choice (plain, hit or jump).
        "Insect_Fight_Behavior": fighter_tree(melee_search(), seek_monster),
        "Ant_Short_SholdierBehavior": fighter_tree(melee_search(), short_soldier_seek()),
        "Ant_Remote_SholdierBehavior": fighter_tree(ranged_search(), remote_soldier_seek()),
        "Ant_DEF_Short_SholdierBehavior": defence_tree(melee_search(), short_soldier_seek(), "ShortSoldierDefPoint"),
        "Ant_DEF_Remote_SholdierBehavior": defence_tree(ranged_search(), def_remote_seek, "RemoteSoldierDefPoint"),
        "SpecialAnt_Short_Behavior": fighter_tree(melee_search(), seek_enemy),
        "SpecialAnt_Remote_Behavior": fighter_tree(ranged_search(), seek_remote),
        "OccupyAnt_Short_Behavior": path_hero_tree(MELEE_REACH, melee_search(), seek_enemy),
        "OccupyAnt_Remote_Behavior": path_hero_tree(RANGED_REACH, ranged_search(), seek_remote),
        "OccupyEnemy_Short_Behavior": path_enemy_tree(seek_monster),
        "OccupyEnemy_Remote_Behavior": path_enemy_tree(seek_remote),
        "QueueBehavior": queue_tree(),
        "SpecialAnt_Display_Behavior": display_tree(),
        "Insect_Invade_Behavior": invade_tree(),
    }

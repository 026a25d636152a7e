"""Task kinds, the task lists of worlds 1 and 2, the dig-event tasks and the task chests."""

from contentlib.book import T

# One row per handler class; the id is the row's position.
HANDLERS = [
    "TaskHandlerAccumulatedLogin", "TaskHandlerAds", "TaskHandlerAntPlantUpgrade", "TaskHandlerAntSoul",
    "TaskHandlerAnyWorkAntNum", "TaskHandlerChallengeAnyInsect", "TaskHandlerCollectHallFood",
    "TaskHandlerCollectHoneydew", "TaskHandlerCollectMeat", "TaskHandlerCollectPlant", "TaskHandlerFight",
    "TaskHandlerForestMapSweep", "TaskHandlerForestMapUnlock", "TaskHandlerGetFreeEgg", "TaskHandlerHatchEgg",
    "TaskHandlerHaveAntsNum", "TaskHandlerKillAnyInsect", "TaskHandlerKillInsect", "TaskHandlerLayEggs",
    "TaskHandlerOccupyFight", "TaskHandlerOccupyOffline", "TaskHandlerPassAnyLevel", "TaskHandlerPlantBreach",
    "TaskHandlerPlantUnlock", "TaskHandlerPlantUpgrade", "TaskHandlerPvp", "TaskHandlerRecharge",
    "TaskHandlerRoomDig", "TaskHandlerRoomDigStart", "TaskHandlerRoomUpgrade", "TaskHandlerSoldierTrain",
    "TaskHandlerSpecialAntHatch", "TaskHandlerSpecialArrange", "TaskHandlerSpecialDevelop",
    "TaskHandlerSpecialFeed", "TaskHandlerSpecialFragment", "TaskHandlerSpecialStarUp",
    "TaskHandlerSyntheticInsect", "TaskHandlerUnlockPlant", "TaskHandlerUseItem",
]
NO_JUMP = {"TaskHandlerAccumulatedLogin", "TaskHandlerChallengeAnyInsect", "TaskHandlerCollectHallFood",
           "TaskHandlerCollectHoneydew", "TaskHandlerCollectMeat", "TaskHandlerCollectPlant",
           "TaskHandlerForestMapSweep", "TaskHandlerKillAnyInsect", "TaskHandlerKillInsect", "TaskHandlerPvp",
           "TaskHandlerRoomDig", "TaskHandlerRoomDigStart", "TaskHandlerSpecialStarUp",
           "TaskHandlerSyntheticInsect", "TaskHandlerUnlockPlant", "TaskHandlerUseItem"}


def handler_id(name):
    return HANDLERS.index("TaskHandler" + name) + 1


# (handler, variant, target, zh, en, awards); the text takes the target as {0}.
# The first is the one the tutorial tracks while the plant store is dug and claims once
# home from the first war stage; it pays diamonds, as the tutorial says tasks do.
MAIN_W1 = [
    ("RoomDig", 8, "1", "挖出植物仓库", "Dig out the plant store", ["412|10"]),
    ("CollectHallFood", 0, "3", "在大厅收集{0}次食物", "Collect food in the hall {0} times", ["412|10"]),
    ("LayEggs", 0, "3", "蚁后产下{0}个工蚁蛋", "The queen lays {0} worker eggs", ["410|500"]),
    ("HatchEgg", 0, "5", "孵化{0}只蚂蚁", "Hatch {0} ants", ["412|10", "100|1"]),
    ("RoomUpgrade", 0, "3", "大厅升到{0}级", "Raise the hall to level {0}", ["412|20"]),
    ("CollectMeat", 0, "1_1", "收集{0}肉", "Collect {0} meat", ["411|500", "412|10"]),
    ("KillAnyInsect", 0, "3", "击败{0}只虫子", "Defeat {0} insects", ["412|15"]),
    ("Ads", 0, "1", "观看{0}次广告", "Watch {0} advert", ["412|20"]),
    ("HaveAntsNum", 0, "10", "拥有{0}只工蚁", "Own {0} workers", ["200|1"]),
    ("CollectPlant", 0, "5_1", "收集{0}植物", "Collect {0} plant food", ["412|15"]),
    ("OccupyFight", 0, "1-3", "占领关卡{0}", "Conquer stage {0}", ["412|30", "420|1"]),
    ("UnlockPlant", 0, "2", "解锁{0}种植物", "Unlock {0} plants", ["412|30"]),
]
GROWTH_W1 = [
    ("RoomUpgrade", -1, "10", "升级房间{0}次", "Upgrade rooms {0} times", ["412|30"]),
    ("SpecialAntHatch", 1, "3", "孵化{0}只英雄", "Hatch {0} heroes", ["420|1"]),
    ("PlantUpgrade", -1, "10", "植物升到{0}级", "Raise a plant to level {0}", ["412|30"]),
]
MAIN_W2 = [
    ("CollectHallFood", 0, "10", "在大厅收集{0}次食物", "Collect food in the hall {0} times", ["412|20"]),
    ("HatchEgg", 0, "20", "孵化{0}只蚂蚁", "Hatch {0} ants", ["412|20"]),
    ("RoomUpgrade", 1, "10", "蚁后房升到{0}级", "Raise the queen room to level {0}", ["412|40"]),
    ("PassAnyLevel", 0, "5", "通过{0}个关卡", "Win {0} stages", ["421|1"]),
    ("LayEggs", 0, "10", "蚁后产下{0}个工蚁蛋", "The queen lays {0} worker eggs", ["410|5_1"]),
    ("CollectMeat", 0, "5_1", "收集{0}肉", "Collect {0} meat", ["412|20"]),
    ("CollectPlant", 0, "20_1", "收集{0}植物", "Collect {0} plant food", ["412|20"]),
    ("KillAnyInsect", 0, "10", "击败{0}只虫子", "Defeat {0} insects", ["412|25"]),
    ("HaveAntsNum", 0, "20", "拥有{0}只工蚁", "Own {0} workers", ["200|1"]),
    ("RoomUpgrade", 0, "8", "大厅升到{0}级", "Raise the hall to level {0}", ["412|30"]),
    ("OccupyFight", 0, "3-3", "占领关卡{0}", "Conquer stage {0}", ["412|40", "421|1"]),
]
GROWTH_W2 = [
    ("SpecialFeed", 1, "10", "英雄升级{0}次", "Level heroes up {0} times", ["412|40"]),
    ("SoldierTrain", 0, "5", "训练士兵{0}次", "Train soldiers {0} times", ["412|40"]),
    ("RoomUpgrade", -1, "20", "升级房间{0}次", "Upgrade rooms {0} times", ["412|40"]),
]
DIG_TASKS = [
    ("CollectHallFood", 0, "10", "在大厅收集{0}次食物", "Collect food in the hall {0} times", ["430|10"]),
    ("HatchEgg", 0, "10", "孵化{0}只蚂蚁", "Hatch {0} ants", ["430|10"]),
    ("Ads", 0, "2", "观看{0}次广告", "Watch {0} adverts", ["430|10"]),
    ("RoomUpgrade", -1, "3", "升级房间{0}次", "Upgrade rooms {0} times", ["430|10"]),
    ("KillAnyInsect", 0, "5", "击败{0}只虫子", "Defeat {0} insects", ["430|10"]),
    ("UseItem", 100, "1", "使用{0}次加速", "Use a speed-up {0} time", ["430|10"]),
]


def _task_table(book, name, rows, world, first_id):
    t = book.table(name)
    for k, (handler, variant, target, zh, en, awards) in enumerate(rows):
        id = first_id + k
        cells = {"Award0%d" % (i + 1): a for i, a in enumerate(awards)}
        t.add(id, "%s %s" % (handler, target), HandlerType=handler_id(handler), ChildrenTaskTypeId=variant,
              Name=T(zh.replace("{0}{1}{2}", target).replace("{0}", target),
                     en.replace("{0}{1}{2}", " %s " % target).replace("{0}", target)),
              Msg=T(zh, en), TaskTarget=target, Sequence=k + 1, WorldId=world, **cells)


def build(book):
    h = book.table("TaskHandler")
    for id, name in enumerate(HANDLERS, start=1):
        short = name[len("TaskHandler"):]
        h.add(id, short, HandlerName=name if name != "TaskHandlerPvp" else name, Name=T("任务类型%d" % id, short),
              Msg=T("任务类型说明%d" % id, "Task kind %s" % short), CanJump=name not in NO_JUMP,
              TaskIcon="Task/icon_%s" % short, JumpData="")

    # Ids: 1.. for world 1, 101.. for world 2.
    _task_table(book, "TaskMain", MAIN_W1, 1, 1)
    main = book.tables["TaskMain"]
    for k, (handler, variant, target, zh, en, awards) in enumerate(MAIN_W2):
        cells = {"Award0%d" % (i + 1): a for i, a in enumerate(awards)}
        main.add(101 + k, "%s %s" % (handler, target), HandlerType=handler_id(handler), ChildrenTaskTypeId=variant,
                 Name=T(zh.replace("{0}", target), en.replace("{0}", target)), Msg=T(zh, en), TaskTarget=target,
                 Sequence=k + 1, WorldId=2, **cells)
    _task_table(book, "TaskGrowth", GROWTH_W1, 1, 1)
    growth = book.tables["TaskGrowth"]
    for k, (handler, variant, target, zh, en, awards) in enumerate(GROWTH_W2):
        cells = {"Award0%d" % (i + 1): a for i, a in enumerate(awards)}
        growth.add(101 + k, "%s %s" % (handler, target), HandlerType=handler_id(handler),
                   ChildrenTaskTypeId=variant, Name=T(zh.replace("{0}", target), en.replace("{0}", target)),
                   Msg=T(zh, en), TaskTarget=target, Sequence=k + 1, WorldId=2, **cells)
    # The blind box's task rows pad the target with a blank on each side: {0} and {2}.
    dig = [(h, v, t, zh.replace("{0}", "{0}{1}{2}"), en.replace(" {0} ", "{0}{1}{2}"), a)
           for h, v, t, zh, en, a in DIG_TASKS]
    _task_table(book, "TaskIntegral", dig, 0, 1)

    node = book.table("TaskNode")
    id = 1
    for world in (1, 2):
        for kind, count, awards in (("MainTask", 3, ["412|30", "420|1"]), ("MainTask", 5, ["412|50", "421|1"]),
                                    ("GrowthTask", 3, ["412|40", "100|2"])):
            number = 1 if kind == "GrowthTask" else (1 if count == 3 else 2)
            cells = {"Award0%d" % (i + 1): a for i, a in enumerate(awards)}
            node.add(id, "world %d %s chest %d" % (world, kind, number), NodeTaskType=kind, WorldId=world,
                     NodeId=number, TargetCount=count, **cells)
            id += 1

    book.table("TaskDaily")  # loaded at start-up, read by nothing: the heading only

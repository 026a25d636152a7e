#pragma once
#include "tables/rows/ColonyRows.h"
#include "tables/rows/ForestRows.h"
#include "tables/rows/GuideRows.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/InsectRows.h"
#include "tables/rows/LanguageRows.h"
#include "tables/rows/PathRows.h"
#include "tables/rows/ProductionRows.h"
#include "tables/rows/RewardRows.h"
#include "tables/rows/RoomLevelRows.h"
#include "tables/rows/ShellRows.h"
#include "tables/rows/StoreRows.h"
#include "tables/rows/TaskRows.h"
#include "tables/rows/TrainBuffRows.h"

// Every table row class of the game: X(ClassName, ColumnList).
#define MORU_ALL_DATA_ROWS(X)                                                                                \
    MORU_SHELL_ROWS(X)                                                                                       \
    MORU_ROOM_LEVEL_ROWS(X)                                                                                  \
    MORU_HERO_ROWS(X)                                                                                        \
    MORU_TASK_ROWS(X)                                                                                        \
    MORU_STORE_ROWS(X)                                                                                       \
    MORU_PRODUCTION_ROWS(X)                                                                                  \
    MORU_PATH_ROWS(X)                                                                                        \
    MORU_TRAIN_BUFF_ROWS(X)                                                                                  \
    MORU_COLONY_ROWS(X)                                                                                      \
    MORU_INSECT_ROWS(X)                                                                                      \
    MORU_FOREST_ROWS(X)                                                                                      \
    MORU_GUIDE_ROWS(X)                                                                                       \
    MORU_REWARD_ROWS(X)                                                                                      \
    MORU_LANGUAGE_ROWS(X)

/*
 * Spells out four row layouts as column lists and feeds them through MORU_TRAIN_BUFF_ROWS to
 * MORU_DATA_ROW, while TrainBuffRows.cpp feeds the same pairs to MORU_DATA_ROW_IMPL. C stands for
 * a single column and G for a group gathered from numbered columns with a common prefix. The
 * train-buff list is the one with groups, two of them: Msg goes with Msg01 and Msg02, and the
 * plain Msg column stays out of its group just as plain StarNum does.
 */
#pragma once
#include "tables/DataRow.h"
#include "tables/TableEnums.h"

// Train-camp line-up skills, victory chests and two layouts the game keeps unread.
namespace Moru::Rows {

// StarNum carries no number and stays outside the group StarNum (only StarNum02).
#define MORU_DR_TRAIN_BUFF_(C, G)                                                                            \
    C(std::string, Name)                                                                                     \
    C(std::string, Msg)                                                                                      \
    C(int, StartTime)                                                                                        \
    C(int, CD)                                                                                               \
    C(int, Duration)                                                                                         \
    C(Moru::BuffTarget, BuffTarget)                                                                          \
    C(std::string, Msg01)                                                                                    \
    C(std::string, StarNum)                                                                                  \
    C(std::string, Msg02)                                                                                    \
    C(std::string, StarNum02)                                                                                \
    C(Moru::LineupType, LineupType)                                                                          \
    C(bool, IsActive)                                                                                        \
    C(std::string, IconName)                                                                                 \
    C(int, SkillID)                                                                                          \
    G(std::string, Msg) G(std::string, StarNum)

// FirstCount and Count are strings, while their partners FirstFall and Fall are floats, so a count
// has to be parsed before it can be used as a number. The same holds for DebrisLv and EggNum,
// whose names suggest numbers but whose type is text. LvLimit is a real int. No column name ends
// in a number, so there is nothing to group.
#define MORU_DR_VICTORY_AWARD_(C, G)                                                                         \
    C(int, EntityId)                                                                                         \
    C(std::string, FirstCount)                                                                               \
    C(float, FirstFall)                                                                                      \
    C(std::string, Count)                                                                                    \
    C(float, Fall)                                                                                           \
    C(std::string, DebrisCount)                                                                              \
    C(std::string, DebrisLv)                                                                                 \
    C(std::string, Speed)                                                                                    \
    C(std::string, Resources)                                                                                \
    C(std::string, Ant)                                                                                      \
    C(std::string, Special)                                                                                  \
    C(std::string, Diamond)                                                                                  \
    C(int, LvLimit)                                                                                          \
    C(std::string, EggNum)                                                                                   \
    C(std::string, EggPbl)

// RoomType uses the same enum as the soil-block row in StoreRows.h, so a change to that enum
// touches both layouts.
#define MORU_DR_UI_MAP_ROOM_(C, G)                                                                           \
    C(std::string, Name)                                                                                     \
    C(Moru::RoomType, RoomType)

// AwardNum is a string here, though the sign-in award row has an int column of the same name; code
// that reads one does not fit the other without a conversion.
#define MORU_DR_MAIN_TIPS_(C, G)                                                                             \
    C(std::string, Name)                                                                                     \
    C(std::string, Msg)                                                                                      \
    C(int, AwardId)                                                                                          \
    C(std::string, AwardNum)

// Passes each list by name, so the macro given as X decides what C and G mean. A new row needs its
// column list and one line here; the two expansions then pick it up without further edits.
#define MORU_TRAIN_BUFF_ROWS(X)                                                                              \
    X(DRTrainBuff, MORU_DR_TRAIN_BUFF_)                                                                      \
    X(DRVictoryAward, MORU_DR_VICTORY_AWARD_)                                                                \
    X(DRUIMapRoom, MORU_DR_UI_MAP_ROOM_)                                                                     \
    X(DRMainTips, MORU_DR_MAIN_TIPS_)

// The last use of the list in this header. MORU_TRAIN_BUFF_ROWS has to stay defined after it,
// because TrainBuffRows.cpp includes the header and expands the list again.
MORU_TRAIN_BUFF_ROWS(MORU_DATA_ROW)

} // namespace Moru::Rows

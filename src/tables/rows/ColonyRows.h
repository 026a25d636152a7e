/*
 * Describes seven tables as macro lists and turns each into a row class in Moru::Rows. A column
 * list takes two macros: C receives the type and name of one column, G the type and shared stem of
 * a numbered group. MORU_COLONY_ROWS pairs each class with its list, and both this header and its
 * source file expand that one table, so the declarations and implementations cover the same
 * classes. MORU_ALL_DATA_ROWS includes it too.
 */
#pragma once
#include "tables/DataRow.h"
#include "tables/TableEnums.h"

// Rewards, conditions, items, entities, egg prices, dig positions and the collection book.
namespace Moru::Rows {

// Enum types are written with Moru:: in all these lists because a column often bears the name of
// its type, as AwardType does here. The qualified form still finds the enum where the plain name
// would mean the member. A line comment must not go inside a list: the backslash joins the next
// line to it, so the rest of the list would vanish.
#define MORU_DR_AWARD_(C, G)                                                                                 \
    C(Moru::AwardType, AwardType)                                                                            \
    C(std::string, Name)                                                                                     \
    C(std::string, Msg)                                                                                      \
    C(std::string, IconName)                                                                                 \
    C(std::string, IconTask)                                                                                 \
    C(std::string, IconFly)

// ConditionType is the only column here that isn't text. The numbered ConditionId columns of other
// tables are plain ints, so the compiler does not tie them to this table.
#define MORU_DR_CONDITION_(C, G)                                                                             \
    C(Moru::ConditionType, ConditionType)                                                                    \
    C(std::string, Name)                                                                                     \
    C(std::string, Msg)                                                                                      \
    C(std::string, IconName)

// Award and Price are text although they sit among int and bool columns, so a caller has to parse
// them before calculating. FightBuffType and ActiveBuff use two different enums, and a value of
// one can't stand in for the other.
#define MORU_DR_ITEM_(C, G)                                                                                  \
    C(std::string, Name)                                                                                     \
    C(std::string, Msg)                                                                                      \
    C(Moru::AwardType, AwardType)                                                                            \
    C(Moru::ItemType, ItemType)                                                                              \
    C(Moru::ItemGroupType, Group)                                                                            \
    C(bool, IsUseLevelPassReward)                                                                            \
    C(int, CD)                                                                                               \
    C(std::string, Award)                                                                                    \
    C(Moru::FightBuffType, FightBuffType)                                                                    \
    C(Moru::BuffType, ActiveBuff)                                                                            \
    C(std::string, Price)                                                                                    \
    C(int, Lv)                                                                                               \
    C(bool, IsBagUse)                                                                                        \
    C(std::string, Icon)                                                                                     \
    C(int, EntityId)                                                                                         \
    C(bool, IsIdleNum)

// Group is plain text here, while the item list's Group is an ItemGroupType, so code written for
// one accessor does not carry over to the other.
#define MORU_DR_ENTITY_(C, G)                                                                                \
    C(std::string, AssetName)                                                                                \
    C(std::string, Group)                                                                                    \
    C(std::string, ChildrenPath)                                                                             \
    C(std::string, ClassType)                                                                                \
    C(int, Priority)                                                                                         \
    C(float, UICameraScale)

// The columns form three pairs, each a text column followed by a float hatch time: WorkAnt goes
// with WorkHatchTime, ShortAnt with ShortHatchTime, RemoteAnt with RemoteHatchTime.
#define MORU_DR_EGG_PRICE_(C, G)                                                                             \
    C(std::string, WorkAnt)                                                                                  \
    C(float, WorkHatchTime)                                                                                  \
    C(std::string, ShortAnt)                                                                                 \
    C(float, ShortHatchTime)                                                                                 \
    C(std::string, RemoteAnt)                                                                                \
    C(float, RemoteHatchTime)

// NextUnlockID holds ids joined by '|', which DTDigSequenceMgr::GetNextOpenId splits: "4|5" stands
// for positions 4 and 5. GetNeedDigNum counts the rows that share a RoomType, so adding a row also
// raises that room's total. The conditions are pairs with the same suffix, ConditionId02 with
// ConditionNum02. The G entries give the stem without the suffix, and their type agrees with the
// numbered columns: int for the ids, text for the amounts.
#define MORU_DR_DIG_SEQUENCE_(C, G)                                                                          \
    C(Moru::RoomType, RoomType)                                                                              \
    C(int, ConditionId01)                                                                                    \
    C(std::string, ConditionNum01)                                                                           \
    C(int, ConditionId02)                                                                                    \
    C(std::string, ConditionNum02)                                                                           \
    C(int, ConditionId03)                                                                                    \
    C(std::string, ConditionNum03)                                                                           \
    C(std::string, NextUnlockID)                                                                             \
    C(std::string, DigIconPos)                                                                               \
    G(int, ConditionId) G(std::string, ConditionNum)

// ConditionNum is one int here, unlike the numbered text columns of the dig list, so there is no
// group and no G entry. The award ids and amounts are text in both the plain and the Super pair.
#define MORU_DR_ANT_COLLECT_(C, G)                                                                           \
    C(int, ConditionNum)                                                                                     \
    C(std::string, AwardId)                                                                                  \
    C(std::string, AwardNum)                                                                                 \
    C(std::string, SuperAwardId)                                                                             \
    C(std::string, SuperAwardNum)

// A new table needs its column list above and one line here. The list is passed by name without
// parentheses, so it stays unexpanded until X applies it to its own C and G: with MORU_DATA_ROW as
// X, the first line becomes MORU_DATA_ROW(DRAward, MORU_DR_AWARD_).
#define MORU_COLONY_ROWS(X)                                                                                  \
    X(DRAward, MORU_DR_AWARD_)                                                                               \
    X(DRCondition, MORU_DR_CONDITION_)                                                                       \
    X(DRItem, MORU_DR_ITEM_)                                                                                 \
    X(DREntity, MORU_DR_ENTITY_)                                                                             \
    X(DREggPrice, MORU_DR_EGG_PRICE_)                                                                        \
    X(DRDigSequence, MORU_DR_DIG_SEQUENCE_)                                                                  \
    X(DRAntCollect, MORU_DR_ANT_COLLECT_)

// This has to stay inside the namespace, since the managers name the classes as
// Rows::DRDigSequence and the like.
MORU_COLONY_ROWS(MORU_DATA_ROW)

} // namespace Moru::Rows

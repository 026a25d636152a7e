/*
 * Turns five reward layouts into row classes, declared here and defined in the source file from
 * the same row list. Whether a column can be reached by number depends on its name: Award01,
 * Scale01 and Msg01 fall under a group, while a name without a trailing number is read directly.
 * Groups of one row need not cover the same numbers. In the line-up row Msg covers 01 and 02 but
 * StarNum only 02, so a loop that takes both by the same number finds no star count for 01.
 */
#pragma once
#include "tables/DataRow.h"
#include "tables/TableEnums.h"

// Adventure prizes, the blind-box pools, gift packs and a spare line-up layout.
namespace Moru::Rows {

// The group Award covers 01 to 04 here and 01 to 06 in the rebirth rewards. A loop with a fixed
// end of 6 therefore fits that table but runs past the columns of this one.
#define MORU_DR_ADVENTURE_REWARD_(C, G)                                                                      \
    C(std::string, Award01)                                                                                  \
    C(std::string, Award02)                                                                                  \
    C(std::string, Award03)                                                                                  \
    C(std::string, Award04)                                                                                  \
    G(std::string, Award)

// ItemType and RewardType are plain ints, not enums, so the compiler cannot tell one from the
// other when they are swapped, and a switch on them needs a branch for unknown values. ItemNum is
// text and has to be converted before arithmetic; RewardRatio is already a float.
#define MORU_DR_BLIND_BOX_REWARD_(C, G)                                                                      \
    C(int, ItemId)                                                                                           \
    C(int, ItemType)                                                                                         \
    C(std::string, ItemNum)                                                                                  \
    C(int, RewardType)                                                                                       \
    C(float, RewardRatio)

// A single column without a group, but still with both parameters, since the row macro calls it
// like the longer lists. Callers have to use SpeicalReward exactly as spelt here.
#define MORU_DR_BLIND_BOX_SPECIAL_REWARD_(C, G) C(std::string, SpeicalReward)

// Scale01 and Scale02 form the group Scale, while Icon and PopUpIcon have no number and are read
// by name. ItemID is a string here, unlike the int ItemId of a blind-box row, so matching the two
// takes a conversion. ProductsType and PayType share their names with their enums, hence the
// Moru:: in front of the types.
#define MORU_DR_GIFT_(C, G)                                                                                  \
    C(Moru::ProductsType, ProductsType)                                                                      \
    C(Moru::PayType, PayType)                                                                                \
    C(std::string, LapId)                                                                                    \
    C(std::string, ItemID)                                                                                   \
    C(std::string, Num)                                                                                      \
    C(float, Price)                                                                                          \
    C(int, Limit)                                                                                            \
    C(bool, IsDouble)                                                                                        \
    C(std::string, Description)                                                                              \
    C(std::string, Name)                                                                                     \
    C(std::string, Icon)                                                                                     \
    C(std::string, PopUpIcon)                                                                                \
    C(std::string, Scale01)                                                                                  \
    C(std::string, Scale02)                                                                                  \
    C(bool, IsBgChange)                                                                                      \
    G(std::string, Scale)

// StarNum carries no number and stays outside the group StarNum (only StarNum02).
#define MORU_DR_LINEUP_(C, G)                                                                                \
    C(std::string, Msg01)                                                                                    \
    C(int, StarNum)                                                                                          \
    C(std::string, Msg02)                                                                                    \
    C(int, StarNum02)                                                                                        \
    C(Moru::LineupType, AwardType)                                                                           \
    C(std::string, SkillMsg)                                                                                 \
    C(std::string, SkillName)                                                                                \
    C(std::string, AddNum)                                                                                   \
    C(int, CD)                                                                                               \
    C(std::string, IconName)                                                                                 \
    G(std::string, Msg) G(int, StarNum)

// No column has another row class as its type, so the five lines do not depend on each other's
// order.
#define MORU_REWARD_ROWS(X)                                                                                  \
    X(DRAdventureReward, MORU_DR_ADVENTURE_REWARD_)                                                          \
    X(DRBlindBoxReward, MORU_DR_BLIND_BOX_REWARD_)                                                           \
    X(DRBlindBoxSpecialReward, MORU_DR_BLIND_BOX_SPECIAL_REWARD_)                                            \
    X(DRGift, MORU_DR_GIFT_)                                                                                 \
    X(DRLineup, MORU_DR_LINEUP_)

MORU_REWARD_ROWS(MORU_DATA_ROW)

} // namespace Moru::Rows

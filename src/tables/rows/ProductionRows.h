/*
 * Lays out five production tables as column lists and declares a row class for each. The plant and
 * crystal lists overlap in six columns but remain separate layouts, so a change to a shared column
 * has to be made in both. World factors are floats, with a second column ending in Consume for
 * each resource, while the two reward tables hold their awards as text. Of the five lists, only
 * the rebirth rewards call G, as only their column names end in a running number.
 */
#pragma once
#include "tables/DataRow.h"
#include "tables/TableEnums.h"

// Plants and crystal deposits, the factors of each world, rebirth rewards and the
// combat-power track.
namespace Moru::Rows {

// UnlockPrice, BaseValue and BreachNum are strings beside a float GrowthFactor, so a calculation
// that joins them has to convert the text first. The list ends without G because no column name
// ends in a number. The unused parameter still has to stay: the row macro calls all column lists
// in the same form, with two arguments.
#define MORU_DR_PLANT_COLLECTION_(C, G)                                                                      \
    C(int, LvNum)                                                                                            \
    C(int, EntityTypeId)                                                                                     \
    C(float, CarryScale)                                                                                     \
    C(int, CD)                                                                                               \
    C(std::string, UnlockPrice)                                                                              \
    C(std::string, PlantName)                                                                                \
    C(std::string, IconName)                                                                                 \
    C(std::string, BaseValue)                                                                                \
    C(float, GrowthFactor)                                                                                   \
    C(std::string, BreachNum)                                                                                \
    C(float, TipsOffset)

// Six of the eleven plant columns are kept. LvNum, UnlockPrice, BaseValue, GrowthFactor and
// BreachNum are absent, so code that reads a price or growth from a plant row will not compile
// against this one. The name of a deposit stands under PlantName here too.
#define MORU_DR_MINE_COLLECTION_(C, G)                                                                       \
    C(int, EntityTypeId)                                                                                     \
    C(float, CarryScale)                                                                                     \
    C(int, CD)                                                                                               \
    C(std::string, PlantName)                                                                                \
    C(std::string, IconName)                                                                                 \
    C(float, TipsOffset)

// The mine columns stand Fire, Ice, Poison, Physical, Electric: read them by name.
#define MORU_DR_REBORN_ADDITION_(C, G)                                                                       \
    C(float, Plant)                                                                                          \
    C(float, Meat)                                                                                           \
    C(float, MineFire)                                                                                       \
    C(float, MineIce)                                                                                        \
    C(float, MinePoison)                                                                                     \
    C(float, MinePhysical)                                                                                   \
    C(float, MineElectric)                                                                                   \
    C(float, PlantConsume)                                                                                   \
    C(float, MeatConsume)                                                                                    \
    C(float, MineFireConsume)                                                                                \
    C(float, MineIceConsume)                                                                                 \
    C(float, MinePoisonConsume)                                                                              \
    C(float, MinePhysicalConsume)                                                                            \
    C(float, MineElectricConsume)                                                                            \
    C(int, AddOfflineTime)

// Six numbered columns feed one group, so a caller can go through the awards by number instead of
// naming six columns. G adds no column of its own: a seventh award needs its own C line, such as
// Award07, with the same std::string type as the group.
#define MORU_DR_REBORN_REWARD_(C, G)                                                                         \
    C(std::string, Award01)                                                                                  \
    C(std::string, Award02)                                                                                  \
    C(std::string, Award03)                                                                                  \
    C(std::string, Award04)                                                                                  \
    C(std::string, Award05)                                                                                  \
    C(std::string, Award06)                                                                                  \
    G(std::string, Award)

// Two id and number pairs stand side by side: AwardId with AwardNum, and SuperAwardId with
// SuperAwardNum. The ids are text here, while AwardId01 and AwardId02 of the room tables are ints,
// so the two kinds cannot be compared without a conversion.
#define MORU_DR_NUMERICAL_(C, G)                                                                             \
    C(std::string, ConditionNum)                                                                             \
    C(std::string, AwardId)                                                                                  \
    C(std::string, AwardNum)                                                                                 \
    C(std::string, SuperAwardId)                                                                             \
    C(std::string, SuperAwardNum)

// A new table takes two edits in this header: its column list above and an X line here. A column
// list without an X line declares nothing, since a macro that is never expanded leaves no code.
#define MORU_PRODUCTION_ROWS(X)                                                                              \
    X(DRPlantCollection, MORU_DR_PLANT_COLLECTION_)                                                          \
    X(DRMineCollection, MORU_DR_MINE_COLLECTION_)                                                            \
    X(DRRebornAddition, MORU_DR_REBORN_ADDITION_)                                                            \
    X(DRRebornReward, MORU_DR_REBORN_REWARD_)                                                                \
    X(DRNumerical, MORU_DR_NUMERICAL_)

// The macros are expanded at this point, so the five column lists have to be defined above it.
MORU_PRODUCTION_ROWS(MORU_DATA_ROW)

} // namespace Moru::Rows

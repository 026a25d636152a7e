/*
 * Describes two table layouts as macros and turns them into row classes. A column list calls
 * C(type, name) for a column and G(type, prefix) for a family of columns that differ in a trailing
 * number. The row list pairs a class name with its column list and hands both to a macro X: the
 * declaring one here, the defining one in the source file. Declaration and definition thus work
 * from the same columns, and a column is added or removed in one place. Macros ignore namespaces,
 * so these names must stay distinct from those of the other row headers.
 */
#pragma once
#include "tables/DataRow.h"
#include "tables/TableEnums.h"

// Insect nests (the monster lairs) and the body-part fragments of each insect kind.
namespace Moru::Rows {

// Parm1_Adv and the like end in letters and stay outside the group Parm.
#define MORU_DR_INSECT_NEST_(C, G)                                                                           \
    C(Moru::AttachedpropertyType, AttachedpropertyType)                                                      \
    C(int, LvProperty)                                                                                       \
    C(int, LVOffset)                                                                                         \
    C(int, Count)                                                                                            \
    C(std::string, HP)                                                                                       \
    C(std::string, ATK)                                                                                      \
    C(std::string, DEF)                                                                                      \
    C(int, DeadEntityID)                                                                                     \
    C(int, BlockNum)                                                                                         \
    C(float, GrowthFactor)                                                                                   \
    C(float, Parm1)                                                                                          \
    C(float, Parm2)                                                                                          \
    C(float, Parm3)                                                                                          \
    C(float, Parm1_Adv)                                                                                      \
    C(float, Parm2_Adv)                                                                                      \
    C(float, Parm3_Adv)                                                                                      \
    C(std::string, BaseFood)                                                                                 \
    C(Moru::InsectType, InsectType)                                                                          \
    C(bool, IsFly)                                                                                           \
    C(std::string, IconName01)                                                                               \
    C(std::string, IconName02)                                                                               \
    C(std::string, IconName03)                                                                               \
    C(int, EntityID)                                                                                         \
    C(int, WorldID)                                                                                          \
    C(std::string, Msg)                                                                                      \
    C(std::string, Name)                                                                                     \
    G(float, Parm) G(std::string, IconName)

// Levels and icons are tied by number: the pair for 02 is Level02 from the group Level and Icon02
// from the group Icon. A fourth step needs both a Level04 and an Icon04, or the two groups no
// longer cover the same numbers. InsectType and PartsType are columns named like their enums, so
// the types keep the Moru:: qualifier; a member of the same name would hide the bare type name.
#define MORU_DR_INSECT_DEBRIS_(C, G)                                                                         \
    C(Moru::InsectType, InsectType)                                                                          \
    C(Moru::PartsType, PartsType)                                                                            \
    C(int, Level01)                                                                                          \
    C(std::string, Icon01)                                                                                   \
    C(int, Level02)                                                                                          \
    C(std::string, Icon02)                                                                                   \
    C(int, Level03)                                                                                          \
    C(std::string, Icon03)                                                                                   \
    C(int, EntityId)                                                                                         \
    C(int, Pbl)                                                                                              \
    G(int, Level) G(std::string, Icon)

// The column lists are named without parentheses, so the preprocessor leaves them alone until X
// calls them with its own C and G. Keep // comments out of the list: lines are joined before
// comments are removed, so one would swallow the rows after it.
#define MORU_INSECT_ROWS(X)                                                                                  \
    X(DRInsectNest, MORU_DR_INSECT_NEST_)                                                                    \
    X(DRInsectDebris, MORU_DR_INSECT_DEBRIS_)

MORU_INSECT_ROWS(MORU_DATA_ROW)

} // namespace Moru::Rows

/*
 * Describes three forest tables as column lists and expands them into row classes.
 * MORU_FOREST_ROWS is the single table of class and list pairs, used here with MORU_DATA_ROW and
 * in the source file with MORU_DATA_ROW_IMPL. A column changed in a list therefore reaches both
 * expansions without a second edit.
 */
#pragma once
#include "tables/DataRow.h"
#include "tables/TableEnums.h"

// Forest maps, their capture areas and a spare forest layout.
namespace Moru::Rows {

// The condition columns have the same names and types as those of the dig sequence list: three int
// ids, each with a text amount under the same suffix, and one G entry per stem. AntNumber is text
// despite its name, so it can't be compared as a number without parsing.
#define MORU_DR_FOREST_MAP_(C, G)                                                                            \
    C(std::string, Name)                                                                                     \
    C(Moru::SceneType, SceneType)                                                                            \
    C(int, ConditionId01)                                                                                    \
    C(std::string, ConditionNum01)                                                                           \
    C(int, ConditionId02)                                                                                    \
    C(std::string, ConditionNum02)                                                                           \
    C(int, ConditionId03)                                                                                    \
    C(std::string, ConditionNum03)                                                                           \
    C(std::string, AntNumber)                                                                                \
    C(std::string, Msg)                                                                                      \
    G(int, ConditionId) G(std::string, ConditionNum)

// Star and number limits come as separate Min and Max int columns, and nothing in the list itself
// makes Min stay at or below Max. FallCount01 to FallCount04 share the stem FallCount in the G
// entry and are text, while FallAnt beside them is a float.
#define MORU_DR_FOREST_ANT_MAP_(C, G)                                                                        \
    C(Moru::QualityType, QualityType)                                                                        \
    C(int, MinStar)                                                                                          \
    C(int, MaxStar)                                                                                          \
    C(int, MinNum)                                                                                           \
    C(int, MaxNum)                                                                                           \
    C(int, CD)                                                                                               \
    C(int, SweepCD)                                                                                          \
    C(int, Level)                                                                                            \
    C(float, FallAnt)                                                                                        \
    C(std::string, FallCount01)                                                                              \
    C(std::string, FallCount02)                                                                              \
    C(std::string, FallCount03)                                                                              \
    C(std::string, FallCount04)                                                                              \
    G(std::string, FallCount)

// HP, ATK and DEF are text, as they are in the DRSpecialAnt list, so they need parsing before any
// arithmetic. SpecialAntId is a plain int, and the compiler does not check that such an ant
// exists.
#define MORU_DR_FOREST_ANT_(C, G)                                                                            \
    C(std::string, Name)                                                                                     \
    C(int, CD)                                                                                               \
    C(std::string, HP)                                                                                       \
    C(std::string, ATK)                                                                                      \
    C(std::string, DEF)                                                                                      \
    C(int, SpecialAntId)                                                                                     \
    C(std::string, Pos)

// X is applied once per line, in this order. A list that is defined above but not entered here
// yields no class.
#define MORU_FOREST_ROWS(X)                                                                                  \
    X(DRForestMap, MORU_DR_FOREST_MAP_)                                                                      \
    X(DRForestAntMap, MORU_DR_FOREST_ANT_MAP_)                                                               \
    X(DRForestAnt, MORU_DR_FOREST_ANT_)

// The column lists must be defined before this line, because the preprocessor expands them here.
MORU_FOREST_ROWS(MORU_DATA_ROW)

} // namespace Moru::Rows

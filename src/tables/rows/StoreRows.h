/*
 * Describes five table rows as column lists for the preprocessor. A list calls C(type, name) for a
 * column, and MORU_STORE_ROWS pairs a row name with its list. The pairs are expanded here with
 * MORU_DATA_ROW and in StoreRows.cpp with MORU_DATA_ROW_IMPL, so a row added to MORU_STORE_ROWS
 * reaches both places.
 */
#pragma once
#include "tables/DataRow.h"
#include "tables/TableEnums.h"

// The shop's item offers, the sign-in rewards, the soil blocks and two spare layouts.
namespace Moru::Rows {

// The enum types are written with Moru:: because their columns bear the same names; unqualified,
// the name could find the column instead of the type. G goes unused, but stays a parameter so that
// this list can be called like those that have groups.
#define MORU_DR_STORE_(C, G)                                                                                 \
    C(Moru::ProductsType, ProductsType)                                                                      \
    C(Moru::PayType, PayType)                                                                                \
    C(int, ItemID)                                                                                           \
    C(std::string, LapId)                                                                                    \
    C(int, Num)                                                                                              \
    C(float, Price)                                                                                          \
    C(std::string, Description)

#define MORU_DR_SIGN_IN_AWARD_(C, G)                                                                         \
    C(int, AwardItemID)                                                                                      \
    C(int, AwardNum)

#define MORU_DR_SOIL_BLOCK_(C, G)                                                                            \
    C(Moru::RoomType, RoomType)                                                                              \
    C(std::string, SoilPrefabName)                                                                           \
    C(std::string, PathName)                                                                                 \
    C(int, NodeID)                                                                                           \
    C(std::string, SoilModelName)                                                                            \
    C(bool, NeedPause)

#define MORU_DR_SPIDER_(C, G)                                                                                \
    C(int, MaxHP)                                                                                            \
    C(int, Defense)

#define MORU_DR_SHEET1_(C, G)                                                                                \
    C(std::string, Name)                                                                                     \
    C(int, MaxLevel)                                                                                         \
    C(int, MatId)                                                                                            \
    C(std::string, DebrisIcon)

// X receives the bare name of a column list, not its expansion, so whatever is passed as X can
// call the list with its own C and G. X(DRSpider, MORU_DR_SPIDER_) thus becomes
// MORU_DATA_ROW(DRSpider, MORU_DR_SPIDER_), which can then walk MaxHP and Defense.
#define MORU_STORE_ROWS(X)                                                                                   \
    X(DRStore, MORU_DR_STORE_)                                                                               \
    X(DRSignInAward, MORU_DR_SIGN_IN_AWARD_)                                                                 \
    X(DRSoilBlock, MORU_DR_SOIL_BLOCK_)                                                                      \
    X(DRSpider, MORU_DR_SPIDER_)                                                                             \
    X(DRSheet1, MORU_DR_SHEET1_)

// Keep this expansion in the same namespace as the one in StoreRows.cpp.
MORU_STORE_ROWS(MORU_DATA_ROW)

} // namespace Moru::Rows

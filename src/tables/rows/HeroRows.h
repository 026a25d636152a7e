#pragma once
#include "tables/DataRow.h"
#include "tables/TableEnums.h"

// Heroes (special ants), their skills and elements, the hatch script and odds, stars.
namespace Moru::Rows {

// clang-format off
#define MORU_DR_SPECIAL_ANT_(C, G)                                                                           \
    C(int, LayEggGroup)                                                                                      \
    C(Moru::QualityType, QualityType)                                                                        \
    C(Moru::AttachedpropertyType, AttachedpropertyType)                                                      \
    C(Moru::SpecialAntType, SpecialAntType)                                                                  \
    C(Moru::RoomType, RoomType)                                                                              \
    C(std::string, HP)                                                                                       \
    C(std::string, ATK)                                                                                      \
    C(std::string, DEF)                                                                                      \
    C(std::string, HPCopy)                                                                                   \
    C(std::string, ATKCopy)                                                                                  \
    C(std::string, DEFCopy)                                                                                  \
    C(float, HPFactor)                                                                                       \
    C(float, ATKFactor)                                                                                      \
    C(float, DEFFactor)                                                                                      \
    C(std::string, Skill)                                                                                    \
    C(int, EntityId)                                                                                         \
    C(int, HighEntityId)                                                                                     \
    C(std::string, Name)                                                                                     \
    C(std::string, Msg)                                                                                      \
    C(std::string, IconName)                                                                                 \
    C(std::string, IconName02)                                                                               \
    C(std::string, IconName03)                                                                               \
    C(std::string, IconName04)                                                                               \
    C(std::string, UpStarMaterials)                                                                          \
    G(std::string, IconName)
// clang-format on

// clang-format off
#define MORU_DR_SPECIAL_ANT_SKILL_(C, G)                                                                     \
    C(std::string, Lv)                                                                                       \
    C(std::string, Value)                                                                                    \
    C(std::string, BuffValue01)                                                                              \
    C(std::string, BuffDuration01)                                                                           \
    C(std::string, BuffValue02)                                                                              \
    C(std::string, BuffDuration02)                                                                           \
    C(std::string, EffectMsg)                                                                                \
    C(Moru::FightBuffType, BuffType01)                                                                       \
    C(Moru::FightBuffType, BuffType02)                                                                       \
    C(std::string, IncreaseType)                                                                             \
    C(Moru::BuffType, GuardBuffType)                                                                         \
    C(std::string, GuardBuffOtherData)                                                                       \
    C(std::string, BuffEffID)                                                                                \
    C(std::string, BuffOffset01)                                                                             \
    C(std::string, BuffOffset02)                                                                             \
    C(std::string, Name)                                                                                     \
    C(std::string, Msg)                                                                                      \
    C(std::string, IconName)                                                                                 \
    C(std::string, CardClassName)                                                                            \
    C(Moru::OccupyCardType, CardType)                                                                        \
    C(Moru::QualityType, CardQualityType)                                                                    \
    C(std::string, Group)                                                                                    \
    C(Moru::LevelCardAwardType, LevelCardAwardType)                                                          \
    G(std::string, BuffValue)                                                                                \
    G(std::string, BuffDuration) G(Moru::FightBuffType, BuffType) G(std::string, BuffOffset)
// clang-format on

// clang-format off
#define MORU_DR_SPECIAL_ANT_PROPERTY_(C, G)                                                                  \
    C(std::string, Name)                                                                                     \
    C(int, MaxLevel)                                                                                         \
    C(int, ItemID)                                                                                           \
    C(float, CDIntervar)                                                                                     \
    C(Moru::AttachedpropertyType, ProperType)                                                                \
    C(std::string, CrystalIcon)                                                                              \
    C(std::string, CrystalSmallIcon)                                                                         \
    C(std::string, MatIcon)
// clang-format on

// One table per element, one row per element level.
// clang-format off
#define MORU_DR_SP_ANT_PROPERTY_LEVEL_(C, G)                                                                 \
    C(int, AtkRate)                                                                                          \
    C(int, DefRate)                                                                                          \
    C(std::string, MatNum)
// clang-format on

#define MORU_DR_SPECIAL_ANT_HATCH_(C, G) C(int, AntId)

// clang-format off
#define MORU_DR_SPECIAL_ANT_HATCH_PROBABILITY_(C, G)                                                         \
    C(std::string, Boss1)                                                                                    \
    C(std::string, Boss2)                                                                                    \
    C(std::string, Boss3) C(std::string, Boss4) C(std::string, Boss5) C(std::string, Boss6)                  \
        C(std::string, Boss7) C(std::string, Boss8) C(std::string, Boss9) C(std::string, Boss10)             \
            C(std::string, Boss11) C(std::string, Boss12) C(std::string, Boss13) C(std::string, Boss14)      \
                C(std::string, Boss15) C(std::string, Boss16) C(std::string, Boss17) C(std::string, Boss18)  \
                    C(std::string, Boss19) C(std::string, Boss20) C(std::string, Boss21)                     \
                        C(std::string, Boss22) C(std::string, Boss23) C(std::string, Boss24)                 \
                            C(std::string, Boss25) C(std::string, Boss26) C(std::string, Boss27)             \
                                C(std::string, Boss28) C(std::string, Boss29) C(std::string, Boss30)         \
                                    C(std::string, Boss31) C(std::string, Boss32) C(std::string, Boss33)     \
                                        C(std::string, Boss34) C(std::string, Boss35) C(std::string, Boss36) \
                                            C(std::string, Boss37) C(std::string, Boss38)                    \
                                                C(std::string, Boss39) C(std::string, Boss40)                \
                                                    G(std::string, Boss)
// clang-format on

// clang-format off
#define MORU_DR_STAR_UP_GRADE_(C, G)                                                                         \
    C(int, LevelMax)                                                                                         \
    C(int, Addition)                                                                                         \
    C(int, UpGradeCardCount)                                                                                 \
    C(int, MatType)
// clang-format on

// clang-format off
#define MORU_DR_STAR_COLLECTION_(C, G)                                                                       \
    C(int, StartNum)                                                                                         \
    C(std::string, AwardID)                                                                                  \
    C(std::string, AwardNum)
// clang-format on

// clang-format off
#define MORU_HERO_ROWS(X)                                                                                    \
    X(DRSpecialAnt, MORU_DR_SPECIAL_ANT_)                                                                    \
    X(DRSpecialAntSkill, MORU_DR_SPECIAL_ANT_SKILL_)                                                         \
    X(DRSpecialAntProperty, MORU_DR_SPECIAL_ANT_PROPERTY_)                                                   \
    X(DRSpAntPropertyFire, MORU_DR_SP_ANT_PROPERTY_LEVEL_)                                                   \
    X(DRSpAntPropertyIce, MORU_DR_SP_ANT_PROPERTY_LEVEL_)                                                    \
    X(DRSpAntPropertyPoison, MORU_DR_SP_ANT_PROPERTY_LEVEL_)                                                 \
    X(DRSpAntPropertyPhysical, MORU_DR_SP_ANT_PROPERTY_LEVEL_)                                               \
    X(DRSpAntPropertyElectric, MORU_DR_SP_ANT_PROPERTY_LEVEL_)                                               \
    X(DRSpecialAntHatch, MORU_DR_SPECIAL_ANT_HATCH_)                                                         \
    X(DRSpecialAntHatchProbability, MORU_DR_SPECIAL_ANT_HATCH_PROBABILITY_)                                  \
    X(DRStarUpGrade, MORU_DR_STAR_UP_GRADE_)                                                                 \
    X(DRStarCollection, MORU_DR_STAR_COLLECTION_)
// clang-format on

MORU_HERO_ROWS(MORU_DATA_ROW)

} // namespace Moru::Rows

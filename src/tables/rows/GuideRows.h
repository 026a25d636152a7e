/*
 * Describes the tutorial step, trigger and hint card tables as column lists and expands them into
 * row classes. Most columns are text, and enums appear only where a trigger or card is classified.
 * MORU_GUIDE_ROWS joins classes to lists, and the header and the source file expand it with
 * different macros, so a table added there reaches both.
 */
#pragma once
#include "tables/DataRow.h"
#include "tables/TableEnums.h"

// Tutorial steps and their triggers, and the hint cards of the side panel.
namespace Moru::Rows {

// All columns are text, including those with names like NeedSaveClickCount, MaskAlpha and Skip, so
// the row gives no typed number or flag and each reader must convert the value and deal with an
// empty cell. Accessors take the column names exactly as spelled, as row->NextUnlockID() does for
// the dig table, so NextGroundId and TriggerNextGroudId must be written the same way by callers.
// Changing a spelling here breaks those calls.
#define MORU_DR_GUIDE_CONFIG_(C, G)                                                                          \
    C(std::string, GuideGroupId)                                                                             \
    C(std::string, ActionClass)                                                                              \
    C(std::string, ActionParam)                                                                              \
    C(std::string, DialogTxtParam)                                                                           \
    C(std::string, DialogPosParam)                                                                           \
    C(std::string, MaskType)                                                                                 \
    C(std::string, MaskAlpha)                                                                                \
    C(std::string, HighlightRootTag)                                                                         \
    C(std::string, HighlightPath)                                                                            \
    C(std::string, HighlightRangeReplace)                                                                    \
    C(std::string, HighlightOffset)                                                                          \
    C(std::string, ClickRootTag)                                                                             \
    C(std::string, ClickPath)                                                                                \
    C(std::string, ClickCheckDrag)                                                                           \
    C(std::string, ArrowParam)                                                                               \
    C(std::string, NeedSaveClickCount)                                                                       \
    C(std::string, ArrowOffset)                                                                              \
    C(std::string, InputParam)                                                                               \
    C(std::string, RewardParam)                                                                              \
    C(std::string, Skip)                                                                                     \
    C(std::string, NextGroundId)                                                                             \
    C(std::string, SavePoint)                                                                                \
    C(std::string, TriggerNextGroudId)

// GuideTriggerType is the one enum column, and its type has a different name,
// GuideTriggerEventType. ConditionIds and ConditionParams are single text columns, not a numbered
// series like ConditionId01 to ConditionId03 in the forest map list, so there is no stem for a G
// entry to name.
#define MORU_DR_GUIDE_TRIGGER_(C, G)                                                                         \
    C(std::string, GuideGrundID)                                                                             \
    C(std::string, GuideScene)                                                                               \
    C(Moru::GuideTriggerEventType, GuideTriggerType)                                                         \
    C(std::string, TriggerTypeParam)                                                                         \
    C(std::string, ConditionIds)                                                                             \
    C(std::string, ConditionParams)                                                                          \
    C(std::string, SkipParams)                                                                               \
    C(std::string, TriggerWaitParam)                                                                         \
    C(std::string, OtherParams)

// A card has one int AwardId with a text AwardNum, whereas the DRAntCollect list keeps AwardId as
// text. Code that reads awards from both tables has to handle the two types separately.
// GameTipsType and RoomType are columns named after their enums, hence the Moru:: prefix.
#define MORU_DR_GAME_TIPS_(C, G)                                                                             \
    C(std::string, Name)                                                                                     \
    C(std::string, Msg)                                                                                      \
    C(Moru::GameTipsType, GameTipsType)                                                                      \
    C(Moru::RoomType, RoomType)                                                                              \
    C(int, AwardId)                                                                                          \
    C(std::string, AwardNum)                                                                                 \
    C(std::string, Icon)

// None of the three lists uses G, yet each still takes it as a parameter, because the macro passed
// as X treats every list alike and hands over both C and G. Dropping the parameter from a list
// would break its expansion.
#define MORU_GUIDE_ROWS(X)                                                                                   \
    X(DRGuideConfig, MORU_DR_GUIDE_CONFIG_)                                                                  \
    X(DRGuideTrigger, MORU_DR_GUIDE_TRIGGER_)                                                                \
    X(DRGameTips, MORU_DR_GAME_TIPS_)

// The entries have no separators between them, so each expansion of MORU_DATA_ROW must be complete
// by itself.
MORU_GUIDE_ROWS(MORU_DATA_ROW)

} // namespace Moru::Rows

/*
 * Decides whether a condition, given as a kind and a text target, holds at the moment of the call,
 * reading the save managers afresh each time. JudgeConditions picks the test: some kinds parse a
 * target of their own form, and the rest go to CurrentCount, whose value must reach a whole-number
 * target. The parsing helpers return none for text they cannot use, and each test turns that into
 * "not met". GetConditionString does not judge; it takes the verdict from its caller and uses
 * CurrentCount only to print progress. The player's save and current world have to be loaded
 * first, since their records are dereferenced directly.
 */
#include "save/condition/ConditionMgr.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Format.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "formulas/EquationUtility.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RosterQueries.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveIllustratedMgr.h"
#include "save/records/SaveOccupyMgr.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "save/records/SaveTaskMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/WorldTableMgrs.h"

namespace Moru {
namespace {
const char* MetColor = "<color=#609240>";
const char* UnmetColor = "<color=#37372F>";

void TableError(ConditionType type, const std::string& target, const std::string& what) {
    engine::Log::Error("Condition " + std::string(EnumName(type)) + ": target \"" + target + "\" " + what);
}

// text is the part to parse and target the whole condition text, which goes into the log so that
// the table entry can be found from one bad field.
std::optional<int> TargetInt(ConditionType type, std::string_view text, const std::string& target) {
    int value = 0;
    if (TryParseInt(text, value)) return value;
    TableError(type, target, "is not a whole number");
    return std::nullopt;
}

// IdleNum's constructor reports bad text by throwing; the exception ends here as a log line and an
// empty result, so a bad table entry does not break off the caller.
std::optional<IdleNum> TargetBigNum(ConditionType type, const std::string& target) {
    try {
        return IdleNum(target);
    } catch (const std::exception& e) {
        TableError(type, target, std::string("is not an amount: ") + e.what());
        return std::nullopt;
    }
}

// The fields of a compound target; none (logged) when it has fewer than asked.
std::optional<std::vector<std::string_view>> TargetFields(ConditionType type, const std::string& target,
                                                          char sep, size_t count) {
    // The fields are views into target, so they are valid only as long as that string lives. Empty
    // fields are kept: "5#" split at "#" gives "5" and "", which passes a count of 2. Fields
    // beyond the count are returned too, and the callers ignore them.
    std::vector<std::string_view> fields;
    std::string_view rest = target;
    for (;;) {
        size_t at = rest.find(sep);
        // On the last field at is npos, and substr then takes all that remains, so the tail needs
        // no separate step.
        fields.push_back(rest.substr(0, at));
        if (at == std::string_view::npos) break;
        rest = rest.substr(at + 1);
    }
    // "1001" asked for two fields yields one and is rejected here, so callers may index up to
    // count - 1 without a further test.
    if (fields.size() < count) {
        TableError(type, target, "lacks a \"" + std::string(1, sep) + "\" part");
        return std::nullopt;
    }
    return fields;
}

// Requires a current world; the pointer is dereferenced as it comes.
SaveWorldData& PlayerWorld() {
    return *SavePlayerMgr::Instance().GetCurWorldData();
}

// A room's level kind and its unlock kind lead to the same record. Kinds that concern no room give
// null, which CurrentCount relies on.
const SaveRoomBaseData* RoomOf(ConditionType type) {
    SaveWorldData& w = PlayerWorld();
    switch (type) {
    case ConditionType::RoomHallLv:
        return &w.roomHall;
    case ConditionType::RoomHatchLv:
        return &w.roomHatch;
    case ConditionType::RoomQueenLv:
        return &w.roomQueen;
    case ConditionType::MedicalLv:
    case ConditionType::UnlockMedical:
        return &w.roomMedicalData;
    case ConditionType::TrainCampLv:
    case ConditionType::UnlockTrainCamp:
        return &w.roomTrainCampData;
    case ConditionType::SoldierAntLv:
    case ConditionType::UnlockSoldierAnt:
        return &w.roomSoldierData;
    case ConditionType::WorkAntRoomLv:
    case ConditionType::UnlockWorkAntRoom:
        return &w.roomAntWorkData;
    case ConditionType::VariationCentreLv:
    case ConditionType::UnlockVariationCentre:
        return &w.variationCenterData;
    case ConditionType::PlantStoreLv:
    case ConditionType::UnlockPlantStore:
        return &w.saveRoomPlantStoreData;
    case ConditionType::MeatStoreLv:
    case ConditionType::UnlockMeatStore:
        return &w.saveRoomMeatStoreData;
    case ConditionType::RoomSpecialHatchLv:
        return &w.roomSpecialHatchData;
    default:
        return nullptr;
    }
}

// Counts dug positions, not rooms in the save: each position is looked up in the dig table and
// counts when its row names this room type. A position without a row is passed over.
int DugRoomPositions(RoomType roomType) {
    int count = 0;
    auto& table = DTDigSequenceMgr::Instance();
    for (int pos : PlayerWorld().digData.areadyDigPosLst) {
        const Rows::DRDigSequence* row = table.GetDataById(pos);
        if (row && row->RoomType() == roomType) ++count;
    }
    return count;
}

// Gives 0 when no kill of this type is recorded, so a target of 0 is met from the start.
int HighestKillLevel(InsectType insectType) {
    int highest = 0;
    for (const auto& kill : SavePlayerMgr::Root().fightData.saveMonsterData.killInfoList)
        if (kill && kill->insectType == insectType) highest = std::max(highest, kill->lv);
    return highest;
}

// The cast is unchecked and relies on the Queen room's record being a SaveRoomQueenData; a null
// record is not handled here.
const SaveRoomQueenData& Queen() {
    return *static_cast<const SaveRoomQueenData*>(SaveWorldMgr::Instance().GetRoomUserData(RoomType::Queen));
}

// The current value of the kinds that compare a count with a whole-number target.
std::optional<int> CurrentCount(ConditionType type) {
    // An empty result means that the kind has no count to compare, which is different from a count
    // of 0.
    switch (type) {
    case ConditionType::AntTotalNum:
        return SaveWorldMgr::Instance().GetTotalAntNum();
    case ConditionType::AntWorkNum:
        return SaveWorldMgr::Instance().GetTotalWorkAntNum();
    case ConditionType::AntRemoteNum:
        return SavePlayerMgr::Instance().GetTotalRemoteSoldierNum();
    case ConditionType::AntShortNum:
        return SavePlayerMgr::Instance().GetTotalShortSoldierNum();
    case ConditionType::AntSoldierTotalNum:
        return SavePlayerMgr::Instance().GetTotalSoldierNum();
    case ConditionType::Honeydew:
        return SavePlayerMgr::Instance().HoneydewNum();
    case ConditionType::Locust:
    case ConditionType::Spider:
    case ConditionType::Scorpion:
    case ConditionType::Wasp:
    case ConditionType::Mantis:
    case ConditionType::Beatle:
        // The insect type is the kind's distance from Locust plus one: Locust gives 1, and a kind
        // two values further on gives 3. The insect kinds therefore have to stay in the same
        // unbroken order as InsectType.
        return HighestKillLevel(
            static_cast<InsectType>(static_cast<int>(type) - static_cast<int>(ConditionType::Locust) + 1));
    case ConditionType::soldierRemoteLimit:
        return Queen().remoteLimit;
    case ConditionType::soldierShortLimit:
        return Queen().shortLimit;
    case ConditionType::specialNormalEggCount:
        return SaveSpecialAntHatchInfoMgr::Instance().GetTotalEggNumByType(EggSpecialType::normal);
    case ConditionType::specialOrangeEggCount:
        return SaveSpecialAntHatchInfoMgr::Instance().GetTotalEggNumByType(EggSpecialType::orange);
    case ConditionType::specialGoldEggCount:
        return SaveSpecialAntHatchInfoMgr::Instance().GetTotalEggNumByType(EggSpecialType::gold);
    case ConditionType::FightArrangeCount:
        return SavePlayerMgr::Root().specialAntData.GetFightArrangeCount();
    case ConditionType::HighestLevelCount:
        return SaveOccupyMgr::Instance()->HighesttLevel();
    case ConditionType::AntColonyLv:
        return SavePlayerMgr::Root().AntColonyLv;
    default:
        // RoomOf also answers for the unlock kinds, so finding a room is not enough. The range
        // from RoomHallLv to MeatStoreLv, plus RoomSpecialHatchLv, lets only level kinds through;
        // this depends on the numeric order of the enum.
        if (const SaveRoomBaseData* room = RoomOf(type);
            room && static_cast<int>(type) >= static_cast<int>(ConditionType::RoomHallLv) &&
            (static_cast<int>(type) <= static_cast<int>(ConditionType::MeatStoreLv) ||
             type == ConditionType::RoomSpecialHatchLv))
            return room->levelNum();
        return std::nullopt;
    }
}

// The spelling matters, as targets are compared with it character by character: "true" does not
// equal "True".
const char* TruthText(bool b) {
    return b ? "True" : "False";
}

bool FragmentsMakeAHero() {
    int heroes = 0;
    // The whole-number division is done per entry, so leftovers are not pooled. If a hero takes 10
    // pieces, 25 of one kind count as 2, while two kinds with 9 each count as 0. The max keeps a
    // negative amount from cancelling another entry's heroes.
    for (const auto& fragment : ArchiveMgr::Instance()->SaveData()->specialAntData.fragmentData.fragmentList)
        if (fragment) heroes += std::max(0, fragment->num / EquationUtility::SynthetiseNum(fragment->star));
    return heroes > 0;
}
} // namespace

bool ConditionMgr::JudgeConditions(ConditionType type, const std::string& target) const {
    switch (type) {
    case ConditionType::FoodNum:
    case ConditionType::MeatNum:
    case ConditionType::FightingCapacity: {
        // These targets are parsed as IdleNum, the type the amounts themselves have, and not as an
        // int.
        auto need = TargetBigNum(type, target);
        if (!need) return false;
        IdleNum have = type == ConditionType::FoodNum ? SaveBagMgr::Instance().GetPlant()
                       : type == ConditionType::MeatNum
                           ? SaveBagMgr::Instance().GetMeat()
                           : RosterQueries::GetLineupCETotal(SavePlayerMgr::Root());
        return have >= *need;
    }
    case ConditionType::UnlockMedical:
    case ConditionType::UnlockTrainCamp:
    case ConditionType::UnlockSoldierAnt:
    case ConditionType::UnlockWorkAntRoom:
    case ConditionType::UnlockVariationCentre:
    case ConditionType::UnlockPlantStore:
    case ConditionType::UnlockMeatStore:
        // Any state other than IsLock passes. RoomOf has a case for each of the seven kinds above,
        // so its pointer is not null here.
        return RoomOf(type)->roomState != RoomState::IsLock;
    case ConditionType::UnlockNextPlantStore:
    case ConditionType::UnlockNextMeatStore: {
        auto n = TargetInt(type, target, target);
        if (!n) return false;
        // Equality, not "at least": with target "2" the condition holds while exactly two such
        // positions are dug, and stops holding at the third.
        return DugRoomPositions(type == ConditionType::UnlockNextPlantStore ? RoomType::PlantStore
                                                                            : RoomType::MeatStore) == *n;
    }
    case ConditionType::DrawTheSpecifiedCard: {
        // "1003_5" asks that hero 1003 has a cardCount of 5 or more; a hero that is not found
        // counts as not met.
        auto fields = TargetFields(type, target, '_', 2);
        if (!fields) return false;
        auto heroId = TargetInt(type, (*fields)[0], target);
        auto count = TargetInt(type, (*fields)[1], target);
        // Both fields are parsed before this test, so a target with two bad parts logs both.
        if (!heroId || !count) return false;
        auto hero = SaveSpecialAntMgr::Instance().GetSpecialAntById(*heroId);
        return hero && hero->cardCount >= *count;
    }
    case ConditionType::FragmentSynthesis:
        // The target names the wanted outcome, so "False" is met while no hero can be put
        // together. Text other than the two exact words matches neither outcome.
        return target == TruthText(FragmentsMakeAHero());
    case ConditionType::IllustratedRewards: {
        auto fields = TargetFields(type, target, '_', 2);
        if (!fields) return false;
        auto collectId = TargetInt(type, (*fields)[0], target);
        if (!collectId) return false;
        const TaskState state = SaveIllustratedMgr::Instance().GetAntCollectStates(*collectId);
        // Start and Complete both count as entered: "7_True" is met in these two states, "7_False"
        // in every other one.
        const bool entered = state == TaskState::Start || state == TaskState::Complete;
        const std::string_view truth = (*fields)[1];
        const bool met = truth == TruthText(entered);
        engine::Log::Debug("@@@_isReward___" + std::string(truth) + "|" + TruthText(entered) + " = " +
                           TruthText(met));
        return met;
    }
    case ConditionType::ItemNum: {
        auto fields = TargetFields(type, target, '#', 2);
        if (!fields) return false;
        auto itemId = TargetInt(type, (*fields)[0], target);
        if (!itemId) return false;
        auto item = SaveBagMgr::Instance().GetItem(*itemId, true);
        if (!item) return false;
        const Rows::DRItem* row = DTItemMgr::Instance().GetDataById(*itemId);
        // The item's table row decides which amount counts: bigNum against a big-number target, or
        // Num against a whole number. An item without a row is compared as a whole number.
        if (row && row->IsIdleNum()) {
            auto need = TargetBigNum(type, std::string((*fields)[1]));
            return need && *need <= item->bigNum;
        }
        auto need = TargetInt(type, (*fields)[1], target);
        return need && item->Num >= *need;
    }
    case ConditionType::TaskNodeFinish: {
        auto fields = TargetFields(type, target, '#', 3);
        if (!fields) return false;
        auto worldId = TargetInt(type, (*fields)[0], target);
        auto nodeId = TargetInt(type, (*fields)[1], target);
        if (!worldId || !nodeId) return false;
        // The third field may be the task type's name or its number. The name is tried first, so
        // "1#4#MainTask" does not log a failed number parse.
        std::optional<TaskType> taskType = EnumFromName<TaskType>((*fields)[2]);
        if (!taskType) {
            auto number = TargetInt(type, (*fields)[2], target);
            if (!number) return false;
            taskType = static_cast<TaskType>(*number);
        }
        // Only the world the player is in now can satisfy the condition; a node of another world
        // is not met, whatever was done there.
        if (*worldId != PlayerWorld().Id) return false;
        const auto* record = SaveTaskMgr::Instance().saveData->TryGet(*taskType);
        // TryGet's pointer and the record it leads to are both tested, as either may be null. A
        // node is finished once the current one is past it: for node 4, curNodeId 5 is met and 4
        // is not.
        return record && *record && (*record)->curNodeId > *nodeId;
    }
    case ConditionType::MainTaskComplete: {
        auto taskId = TargetInt(type, target, target);
        return taskId && SaveTaskMgr::Instance().IsComplete(TaskType::MainTask, *taskId);
    }
    default: {
        // The kinds that compare a count with a whole number; every other kind
        // (None, the store capacities, CreateMonster, DefenseFail, unknown values)
        // is not met.
        std::optional<int> have = CurrentCount(type);
        // Tested before the target is parsed, so a kind without a count is not met without logging
        // an error about its target.
        if (!have) return false;
        auto need = TargetInt(type, target, target);
        return need && *have >= *need;
    }
    }
}

bool ConditionMgr::MasonryJudge(ConditionType type, const std::string& target) const {
    // True here means only that this test has no objection; the target is not looked at, and the
    // condition itself may still be unmet.
    if (type != ConditionType::UnlockNextPlantStore && type != ConditionType::UnlockNextMeatStore)
        return true;
    return JudgeConditions(type, target);
}

std::string ConditionMgr::GetConditionString(ConditionType type, bool isMet, const std::string& languageKey,
                                             const std::string& displayText) const {
    // Stays empty without a language key or a localisation service, in which case the kinds that
    // print a count or use the format alone have no template text.
    std::string format;
    if (!languageKey.empty()) {
        if (auto* localization = framework::Svc<framework::Localization>())
            format = localization->GetString(languageKey);
        else
            engine::Log::Error("Condition text " + languageKey + ": no localisation service");
    }
    std::string body;
    const int kind = static_cast<int>(type);
    switch (type) {
    case ConditionType::FoodNum:
    case ConditionType::MeatNum:
        // Food and meat show the caller's text alone; the localised format is not used for them.
        body = displayText;
        break;
    case ConditionType::AntTotalNum:
    case ConditionType::AntWorkNum:
    case ConditionType::AntRemoteNum:
    case ConditionType::AntShortNum:
    case ConditionType::AntSoldierTotalNum:
    case ConditionType::Honeydew:
    case ConditionType::FightArrangeCount:
    case ConditionType::HighestLevelCount:
        // The current count fills {0} and the caller's text {1}: a format "{0}/{1}" with 12 ants
        // and "20" prints "12/20".
        body = Format(format, CurrentCount(type).value_or(0), displayText);
        break;
    default:
        // The ranges are raw ConditionType values, so renumbering the enum would silently change
        // which text a kind gets. The first group puts displayText into the format and 20 to 26
        // use the format as it stands. Any other kind leaves the body empty, and only the colour
        // tags are returned.
        if ((kind >= 8 && kind <= 17) || kind == 27 || kind == 28 || kind == 29 ||
            (kind >= 31 && kind <= 36) || kind == 50)
            body = Format(format, displayText);
        else if (kind >= 20 && kind <= 26)
            body = format;
        break;
    }
    return std::string(isMet ? MetColor : UnmetColor) + body + "</color>";
}

} // namespace Moru

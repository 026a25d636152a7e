/*
 * Prepares the current world's save record on entry and gives access to its rooms, ant totals and
 * cloud texts. Init takes the record from SavePlayerMgr into m_SaveData, on which the room, count
 * and cloud methods then work; the constructor runs it first and the rebirth event runs it again
 * for the next world. Room access by type goes through the one switch in VisitRoom, shared by the
 * pointer look-up and the cloud record, so both agree on which types have a room.
 */
#include "save/records/SaveWorldMgr.h"

#include "engine/Log.h"
#include "events/WorldEvents.h"
#include "save/archive/CloudRecordSink.h"
#include "save/archive/SaveClock.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSystemMgr.h"

namespace Moru {
namespace {
// The seconds each of the three kinds of free hero egg takes.
constexpr int FreeEggTime[3] = {21600, 43200, 86400};

// Calls f(record, className) with the room record of a type in its own class.
template <class F> bool VisitRoom(SaveWorldMgr& mgr, SaveWorldData& w, RoomType t, F&& f) {
    // The record is passed in its own class, not as the base, so a generic f such as the one in
    // RoomCloudRecord serialises the fields of the concrete room. The mines are left to the
    // default case because they sit in a map and are recognised by number range.
    switch (t) {
    case RoomType::Hall:
        f(w.roomHall, "SaveRoomHallData");
        return true;
    case RoomType::Queen:
        f(w.roomQueen, "SaveRoomQueenData");
        return true;
    case RoomType::Hatch:
        f(w.roomHatch, "SaveRoomHatchData");
        return true;
    case RoomType::Medical:
        f(w.roomMedicalData, "SaveRoomMedicalData");
        return true;
    case RoomType::TrainCamp:
        f(w.roomTrainCampData, "SaveRoomTrainCampData");
        return true;
    case RoomType::SoldierAnt:
        f(w.roomSoldierData, "SaveRoomSoldierData");
        return true;
    case RoomType::WorkAnt:
        f(w.roomAntWorkData, "SaveRoomAntWorkData");
        return true;
    case RoomType::VariationCenter:
        f(w.variationCenterData, "SaveRoomVariationCentreData");
        return true;
    case RoomType::PlantStore:
        f(w.saveRoomPlantStoreData, "SaveRoomPlantStoreData");
        return true;
    case RoomType::MeatStore:
        f(w.saveRoomMeatStoreData, "SaveRoomMeatStoreData");
        return true;
    case RoomType::PlantCollect:
        f(w.savePlantCollectionData, "SavePlantCollectionData");
        return true;
    case RoomType::SpecialHatch:
        f(w.roomSpecialHatchData, "SaveRoomSpecialAntHatchData");
        return true;
    case RoomType::AntSoul:
        f(w.roomAntSoulData, "SaveRoomAntSoulData");
        return true;
    default:
        // The range test makes the dereference below valid, since GetMineSaveByType returns null
        // just for types outside it. Visiting a mine that has no record yet creates one.
        if (SaveWorldMgr::IsMineRoom(t)) {
            f(*mgr.GetMineSaveByType(t), "SaveRoomMineData");
            return true;
        }
        return false;
    }
}
} // namespace

bool SaveWorldMgr::IsMineRoom(RoomType roomType) {
    // The test is on the enum's number, both ends included: 1001 and 1005 are mines, 1000 and 1006
    // are not. Renumbering RoomType would change the answer.
    const int v = static_cast<int>(roomType);
    return v >= 1001 && v <= 1005;
}

// Init is also called directly, because the rebirth event covers just the worlds entered later in
// the run.
SaveWorldMgr::SaveWorldMgr() {
    m_OnRoomUpgrade.Subscribe<RoomUpgradeEventAgrs>([this](RoomUpgradeEventAgrs&) { RoomUpgradeEvent(); });
    m_OnRebornStart.Subscribe<RebornWorldStartEventArgs>([this](RebornWorldStartEventArgs&) { Init(); });
    Init();
}

SaveWorldMgr::~SaveWorldMgr() = default;

// The first entry of a world carries state over from world Id - 1 and does the one-time set-up;
// later entries only fill missing task records and stamp the time. World 3 takes from world 2,
// while world 1 has nothing to take.
void SaveWorldMgr::Init() {
    SavePlayerMgr& player = SavePlayerMgr::Instance();
    m_SaveData = player.GetCurWorldData();
    SaveWorldData& w = *m_SaveData;
    SavePlayerData& root = *player.SaveData();
    // The counter is a saved field, so a restart in the same world raises it from 1 to 2 and skips
    // the block below. Running that block twice would overwrite the hatch, queen and egg progress
    // made since.
    w.enterWorldTimes += 1;
    if (w.enterWorldTimes == 1) {
        root.offlineExitTime = SaveClock::Seconds();
        if (w.Id > 1) {
            std::shared_ptr<SaveWorldData> prev = player.GetWorldData(w.Id - 1);
            if (!prev) {
                engine::Log::Error("World " + std::to_string(w.Id) + " is entered without world " +
                                   std::to_string(w.Id - 1) + "; nothing is carried over");
            } else {
                SaveBagMgr::Instance().ClearRebornData();
                // What passes from one world to the next.
                w.roomHatch.SetLevelNum(prev->roomHatch.levelNum());
                w.roomHatch.roomState = prev->roomHatch.roomState;
                w.roomHatch.areadyHatchCount = prev->roomHatch.areadyHatchCount;
                w.roomQueen.workAntLimit = prev->roomQueen.workAntLimit;
                w.roomQueen.shortLimit = prev->roomQueen.shortLimit;
                w.roomQueen.remoteLimit = prev->roomQueen.remoteLimit;
                w.roomHall.firstRoomLock = false;
                // Summed over the previous world's job counters: 5 in mines, 3 idle and 2 digging
                // give 10. The new world then starts with a lay count of 10 and 10 idle ants,
                // which keeps its own total at 10.
                const int prevWorkAnts = GetTotalWorkAntNum(*prev);
                w.roomQueen.workLayEggCount = prevWorkAnts;
                w.roomQueen.remoteLayEggCount = player.GetRemoteSoldierNum();
                w.roomQueen.shortLayEggCount = player.GetShortSoldierNum();
                w.saveFreeAntData.SetAntAssignNum(prevWorkAnts); // every work ant arrives idle
                // The records under root belong to the player and outlive the world, so what has
                // to start over is reset here by hand; a new world's own record needs no such
                // reset.
                root.fightData.saveMonsterData.RebornSet();
                root.occupyData.levelPassRecord = 0;
                // The same record: dig-task progress goes on.
                auto* dig = prev->taskDataDic.TryGet(TaskType::DigTask);
                if (dig && *dig) w.taskDataDic.insert_or_assign(TaskType::DigTask, *dig);
                root.specialAntData.feedCount = 0;
                root.specialAntData.starUpgradeCount = 0;
                root.hatchInfo.tenDrawCount = 0;
                root.hatchInfo.hatchDic.clear();
            }
        }
        SaveBagMgr::Instance().InitEnterGameData();
        // The three waits start at 6, 12 and 24 hours (21600 / 3600 = 6).
        for (int i = 0; i < 3; ++i)
            w.roomSpecialHatchData.waitTime[size_t(i)] = FreeEggTime[i];
        SaveSystemMgr::Instance().UnLockByWorld();
    }
    // Runs on every entry but only fills gaps: a dig record carried over above or a loaded one
    // stays, and a null pointer under an existing key counts as missing. GameRecord::EventSubJson
    // gives no snapshot without the main and growth records.
    for (TaskType t : {TaskType::MainTask, TaskType::GrowthTask, TaskType::DigTask}) {
        auto* task = w.taskDataDic.TryGet(t);
        if (!task || !*task) w.taskDataDic.insert_or_assign(t, std::make_shared<SaveTaskData>());
    }
    // Stamped on entry as well, so the time is set even if QuitScene does not run; QuitScene later
    // overwrites it.
    w.LeaveWorldTime = SaveClock::Seconds();
}

// Counts the upgrades of all rooms together; the event's own data is not looked at.
void SaveWorldMgr::RoomUpgradeEvent() {
    m_SaveData->roomUpgradeLevel += 1;
}

std::shared_ptr<SaveRoomMineData> SaveWorldMgr::GetMineSaveByType(RoomType roomType) {
    if (!SaveWorldMgr::IsMineRoom(roomType)) return nullptr;
    // The returned pointer shares the record held in the world's map, so a caller's changes reach
    // the save.
    if (auto* mine = m_SaveData->saveMineRoomDatas.TryGet(roomType)) return *mine;
    auto mine = std::make_shared<SaveRoomMineData>();
    mine->Id = static_cast<int>(roomType);
    mine->roomState = RoomState::IsLock;
    mine->saveRoomDigInfo.roomType = roomType;
    m_SaveData->saveMineRoomDatas.insert_or_assign(roomType, mine);
    return mine;
}

// The pointer does not own the record. It belongs to the world that is current now, so it should
// be fetched again after a rebirth, when Init switches m_SaveData to another world.
SaveRoomBaseData* SaveWorldMgr::GetRoomUserData(RoomType roomType) {
    SaveRoomBaseData* found = nullptr;
    if (!VisitRoom(*this, *m_SaveData, roomType, [&](SaveRoomBaseData& r, const char*) { found = &r; })) {
        // A number without an enum name gives an empty text here, and the number itself is logged
        // instead.
        std::string_view name = EnumName(roomType);
        engine::Log::Error("roomType:" +
                           (name.empty() ? std::to_string(static_cast<int>(roomType)) : std::string(name)));
    }
    return found;
}

// Takes the world as a parameter so that Init can count the previous world too. An ant moved
// between jobs must leave one counter as it enters another, or this total drifts.
int SaveWorldMgr::GetTotalWorkAntNum(const SaveWorldData& w) {
    int total = 0;
    for (const auto& [type, mine] : w.saveMineRoomDatas)
        if (mine) total += mine->antAssignNum();
    total += w.saveFreeAntData.antAssignNum();
    total += w.digData.antAssignNum();
    total += w.savePlantCollectionData.antAssignNum();
    total += w.saveMeatCollectionData.antAssignNum();
    total += w.saveHoneydewData.antAssignNum();
    return total;
}

// With 10 work ants and 4 soldiers the result is 15, the queen being the last one.
int SaveWorldMgr::GetTotalAntNum() const {
    return GetTotalWorkAntNum() + SavePlayerMgr::Instance().GetTotalSoldierNum() + 1;
}

void SaveWorldMgr::QuitScene() {
    m_SaveData->LeaveWorldTime = SaveClock::Seconds();
}

void SaveWorldMgr::SendWorldSaveToServer() {
    CloudRecordSink::Write("SaveWorldData", "SaveWorldData",
                           NetJsonHelper::ToJson(*m_SaveData, JsonSettingsCustom::Settings));
}

bool SaveWorldMgr::RoomCloudRecord(RoomType roomType, std::string& collection, std::string& key,
                                   std::string& json) {
    // The fixed rooms use their class name as both collection and key. The mines share one
    // collection, so their enum name is the key; otherwise the five would overwrite one another.
    // The output strings stay untouched when the type has no room.
    return VisitRoom(*this, *m_SaveData, roomType, [&](auto& record, const char* className) {
        collection = className;
        key = SaveWorldMgr::IsMineRoom(roomType) ? std::string(EnumName(roomType)) : collection;
        json = NetJsonHelper::ToJson(record, JsonSettingsCustom::Settings);
    });
}

void SaveWorldMgr::SendRoomSaveToServer(RoomType roomType) {
    std::string collection, key, json;
    if (!RoomCloudRecord(roomType, collection, key, json)) {
        GetRoomUserData(roomType); // logs the type
        return;
    }
    CloudRecordSink::Write(collection, key, json);
}

} // namespace Moru

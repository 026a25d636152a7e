/*
 * Moves the player's whole save to and from the game server as many small records. Uploading sends
 * the root record and then asks each save manager to send its own part. Downloading builds a
 * separate tree in stages: root, heroes, worlds, the player's records, then the rooms and tasks of
 * the current world. The two helpers above the methods place each downloaded object by its
 * collection name. The finished tree is handed to the archive and to SavePlayerMgr at the very
 * end, so a download that stops early leaves the local save in place.
 */
#include "save/cloud/ClientSaveDataMgr.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/EnumInfo.h"
#include "engine/Log.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/CloudRecordSink.h"
#include "save/archive/SavePlayerData.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/cloud/ClientHelper.h"
#include "save/records/SaveAdventureMgr.h"
#include "save/records/SaveAntWorkMgrs.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveFightMgrs.h"
#include "save/records/SaveGuardMgr.h"
#include "save/records/SaveGuideMgr.h"
#include "save/records/SaveMeatCollectMgr.h"
#include "save/records/SaveNumericalMgrs.h"
#include "save/records/SaveOccupyMgr.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "save/records/SaveTaskMgr.h"
#include "save/records/SaveWelfareMgrs.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

namespace {

// These must match the names of the RoomType values, because ReadCloudWorldRecord turns an
// object's key back into a room type.
const char* const MineKeys[] = {"Mine1_Fire", "Mine2_Ice", "Mine3_Poison", "Mine4_Electric",
                                "Mine5_Physical"};

// One batch read that must answer: a failed read fails the download.
platform::Task<std::vector<StorageObject>> ReadBatch(std::vector<StorageReadId> ids) {
    auto objects = co_await GameServerClient::Instance()->ReadStorageFromServer(std::move(ids));
    // Only a read with no result at all throws. A batch that returns fewer objects than were asked
    // for is accepted, and the tree keeps what it already had for the absent ones.
    if (!objects) throw std::runtime_error("a cloud read of the download failed");
    co_return std::move(*objects);
}

// A collection name that matches no branch is ignored, while a matching object whose text does not
// parse throws out of ReadRecord and ends the download. A new player record therefore needs a
// branch here as well as its name in the list of LoadAllFromServer.
void ReadCloudPlayerRecord(const StorageObject& o, SavePlayerData& root) {
    const std::string& c = o.collection;
    if (c == "SaveBossBattleData")
        ClientHelper::ReadRecord(o, root.saveBossBattleData);
    else if (c == "SaveBlindBoxData")
        ClientHelper::ReadRecord(o, root.saveBlindBoxData);
    else if (c == "SaveBuffData")
        ClientHelper::ReadRecord(o, root.saveBuffDatasLst);
    else if (c == "SaveNumericalData")
        ClientHelper::ReadRecord(o, root.saveNumericalData);
    else if (c == "SaveGameTipsData")
        ClientHelper::ReadRecord(o, root.gameTipsData);
    else if (c == "SaveGuideData")
        ClientHelper::ReadRecord(o, root.saveGuideData);
    else if (c == "SaveSpecialAntData") {
        // The container's cloud form holds no heroes: keep the ones listed before.
        auto heroes = std::move(root.specialAntData.antInfoList);
        ClientHelper::ReadRecord(o, root.specialAntData);
        // If the read above throws, this line is skipped and the heroes are lost, but the
        // unfinished tree they belong to is dropped at the same time.
        root.specialAntData.antInfoList = std::move(heroes);
    } else if (c == "SaveSpecialAntHatchInfo")
        ClientHelper::ReadRecord(o, root.hatchInfo);
    else if (c == "SaveFightData")
        ClientHelper::ReadRecord(o, root.fightData);
    else if (c == "SaveOccupyData")
        ClientHelper::ReadRecord(o, root.occupyData);
    else if (c == "SaveAdventureData")
        ClientHelper::ReadRecord(o, root.adventureData);
    else if (c == "SaveNetGift")
        ClientHelper::ReadRecord(o, root.netGiftData);
}

void ReadCloudWorldRecord(const StorageObject& o, SaveWorldData& world) {
    const std::string& c = o.collection;
    if (c == "SaveAntWorkData")
        ClientHelper::ReadRecord(o, world.saveWorkAntData);
    else if (c == "SavePlantCollectionData")
        ClientHelper::ReadRecord(o, world.savePlantCollectionData);
    else if (c == "SaveRoomMineData") {
        // All mines share one collection, so the key tells them apart: "Mine2_Ice" selects
        // RoomType::Mine2_Ice. A key that names no room, or a room that is not a mine, is skipped
        // without an error.
        auto type = EnumFromName<RoomType>(o.key);
        if (!type || !SaveWorldMgr::IsMineRoom(*type)) return;
        // Each mine is read into a fresh record and stored only after the read succeeds, replacing
        // any record the world had for that room.
        auto mine = std::make_shared<SaveRoomMineData>();
        ClientHelper::ReadRecord(o, *mine);
        world.saveMineRoomDatas[*type] = std::move(mine);
    } else if (c == "SaveMeatCollectData")
        ClientHelper::ReadRecord(o, world.saveMeatCollectionData);
    else if (c == "SaveFreeAntData")
        ClientHelper::ReadRecord(o, world.saveFreeAntData);
    else if (c == "SaveRoomHallData")
        ClientHelper::ReadRecord(o, world.roomHall);
    else if (c == "SaveRoomQueenData")
        ClientHelper::ReadRecord(o, world.roomQueen);
    else if (c == "SaveRoomHatchData")
        ClientHelper::ReadRecord(o, world.roomHatch);
    else if (c == "SaveRoomSpecialAntHatchData")
        ClientHelper::ReadRecord(o, world.roomSpecialHatchData);
    else if (c == "SaveDigData")
        ClientHelper::ReadRecord(o, world.digData);
    else if (c == "SaveEggInfo")
        ClientHelper::ReadRecord(o, world.allEggLst);
    else if (c == "GuardPosType")
        ClientHelper::ReadRecord(o, world.guardDataDic);
}

} // namespace

// The body never awaits anything, so the end of this task means that the send calls were made, not
// that the server has accepted the records.
platform::Task<void> ClientSaveDataMgr::SendAllToServer() {
    const auto& root = SavePlayerMgr::Instance().SaveData();
    // The root is written with the same cloud settings that ReadRecord uses to read it back;
    // changing them on one side only would break the round trip.
    if (root)
        CloudRecordSink::Write("SavePlayerData", "SavePlayerData",
                               NetJsonHelper::ToJson(*root, JsonSettingsCustom::Settings));
    SaveBossBattleMgr::Instance()->SendSaveToServer();
    SaveBlindBoxMgr::Instance().SendSaveToServer();
    SaveBuffMgr::Instance().SendSaveToServer();
    SaveNumericalMgr::Instance().SendSaveToServer();
    SaveGameTipsMgr::Instance().SendSaveToServer();
    SaveGuideMgr::Instance().SendSaveToServer();
    SaveSpecialAntHatchMgr::Instance().SendSaveToServer();
    SaveFightMgr::Instance().SendSaveToServer();
    SaveOccupyMgr::Instance()->SendSaveToServer();
    SaveAdventureMgr::Instance().SendSaveToServer();
    SaveNetGiftMgr::Instance().SendSaveToServer();
    SaveSpecialAntMgr::Instance().SendAllSaveToServer();
    SaveWorldMgr& worlds = SaveWorldMgr::Instance();
    worlds.SendWorldSaveToServer();
    // Rooms are listed by hand, so a new room type is not sent until it is added here.
    for (RoomType room :
         {RoomType::Queen, RoomType::Hall, RoomType::PlantCollect, RoomType::Hatch, RoomType::SpecialHatch,
          RoomType::WorkAnt, RoomType::Mine1_Fire, RoomType::Mine2_Ice, RoomType::Mine3_Poison,
          RoomType::Mine4_Electric, RoomType::Mine5_Physical})
        worlds.SendRoomSaveToServer(room);
    SaveWorkAntDataMgr::Instance().SendSaveToServer();
    SaveMeatCollectMgr::Instance().SendSaveToServer();
    SaveFreeDataMgr::Instance().SendSaveToServer();
    SaveDigDataMgr::Instance().SendSaveToServer();
    SaveEggMgr::Instance().SendSaveToServer();
    SaveGuardMgr::Instance().SendSaveToServer();
    // LoadAllFromServer asks for the same three types by name, so a new task type has to be added
    // in both places.
    for (TaskType type : {TaskType::MainTask, TaskType::GrowthTask, TaskType::DigTask})
        SaveTaskMgr::Instance().SendSaveToServer(type);
    engine::Log::Debug(">>>>>上传所有存档数据完成");
    co_return;
}

// Returns false when the root record cannot be read or does not exist on the server. Later
// failures, such as a failed batch or a record that does not parse, throw instead, so callers have
// to handle both outcomes.
platform::Task<bool> ClientSaveDataMgr::LoadAllFromServer() {
    GameServerClient* client = GameServerClient::Instance();
    auto root = co_await ClientHelper::ReadStorageFromServerAsync<SavePlayerData>("SavePlayerData");
    if (!root) co_return false;

    // Heroes are stored as separate objects. Their list is filled before the player batch, where
    // the SaveSpecialAntData branch carries it across the read of its container.
    auto heroes = co_await client->ReadStorageListFromServer(
        "SaveSpecialAntInfo", int(DTSpecialAntMgr::Instance().GetDataAll().size()));
    for (const StorageObject& o : heroes) {
        if (!o.value) continue;
        auto hero = std::make_shared<SaveSpecialAntInfo>();
        ClientHelper::ReadRecord(o, *hero);
        root->specialAntData.antInfoList.push_back(std::move(hero));
    }

    auto worldList = co_await client->ReadStorageListFromServer(
        "SaveWorldData", int(DTRebornRewardMgr::Instance().GetDataAll().size()));
    for (const StorageObject& o : worldList) {
        if (!o.value) continue;
        auto world = std::make_shared<SaveWorldData>();
        ClientHelper::ReadRecord(o, *world);
        // std::move is only a cast here, so world->Id is still readable when the index is worked
        // out. If two objects carry the same Id, the later one stays.
        root->saveWorldDatas[world->Id] = std::move(world);
    }

    std::vector<StorageReadId> playerIds;
    for (const char* name :
         {"SaveBossBattleData", "SaveBlindBoxData", "SaveBuffData", "SaveNumericalData", "SaveGameTipsData",
          "SaveGuideData", "SaveSpecialAntData", "SaveSpecialAntHatchInfo", "SaveFightData", "SaveOccupyData",
          "SaveAdventureData", "SaveNetGift"})
        playerIds.push_back(ClientHelper::GetReadStorageObjectId(name));
    for (const StorageObject& o : co_await ReadBatch(std::move(playerIds)))
        if (o.value && !o.collection.empty()) ReadCloudPlayerRecord(o, *root);

    // The batches below are read into the current world, so its record must already be in the
    // tree. With curWorldId 2 and only worlds 1 and 3 downloaded, the search fails and the
    // download throws.
    auto current = root->saveWorldDatas.find(root->curWorldId);
    if (current == root->saveWorldDatas.end() || !current->second)
        throw std::runtime_error("the cloud copy holds no record of its current world " +
                                 std::to_string(root->curWorldId));
    // Only this world receives the separate room, ant and task records; the others keep what their
    // own SaveWorldData object brought. The reference stays valid because root owns the record and
    // nothing below replaces that entry.
    SaveWorldData& world = *current->second;

    std::vector<StorageReadId> worldIds;
    // With no key given, the collection name doubles as the key, so this asks for SaveAntWorkData
    // under the key SaveAntWorkData. Only the mines pass a key of their own.
    worldIds.push_back(ClientHelper::GetReadStorageObjectId("SaveAntWorkData"));
    worldIds.push_back(ClientHelper::GetReadStorageObjectId("SavePlantCollectionData"));
    for (const char* mine : MineKeys)
        worldIds.push_back(ClientHelper::GetReadStorageObjectId("SaveRoomMineData", mine));
    for (const char* name :
         {"SaveMeatCollectData", "SaveFreeAntData", "SaveRoomHallData", "SaveRoomQueenData",
          "SaveRoomHatchData", "SaveRoomSpecialAntHatchData", "SaveDigData", "SaveEggInfo", "GuardPosType"})
        worldIds.push_back(ClientHelper::GetReadStorageObjectId(name));
    for (const StorageObject& o : co_await ReadBatch(std::move(worldIds)))
        if (o.value && !o.collection.empty()) ReadCloudWorldRecord(o, world);

    std::vector<StorageReadId> taskIds;
    for (const char* key : {"MainTask", "GrowthTask", "DigTask"})
        taskIds.push_back(ClientHelper::GetReadStorageObjectId("SaveTaskData", key));
    for (const StorageObject& o : co_await ReadBatch(std::move(taskIds))) {
        // The key decides which task list is filled, so an object whose key names no TaskType is
        // passed over, like one without a value.
        auto type = EnumFromName<TaskType>(o.key);
        if (!o.value || !type || o.collection != "SaveTaskData") continue;
        auto task = std::make_shared<SaveTaskData>();
        ClientHelper::ReadRecord(o, *task);
        world.taskDataDic[*type] = std::move(task);
    }

    // Every read succeeded: only now the new tree replaces the local one.
    ArchiveMgr::Instance()->SetSaveData(root);
    // The archive and SavePlayerMgr each keep their own pointer, and both must refer to the same
    // tree, or changes made through one would not show in the other. Records that callers fetched
    // earlier still belong to the old tree.
    SavePlayerMgr::Instance().SetSaveData(root);
    co_return true;
}

} // namespace Moru

/*
 * Holds the saved state of the nest's rooms, one record class per room kind on top of a shared
 * base with level, state and dig progress. A visitor walks a record through FieldList: a subclass
 * hands over its own members, then calls its base's version, down to SaveBaseArchiveData; the
 * level goes through PropList instead. Big numbers are kept twice, as an IdleNum and as an
 * optional text twin ending in _S, and OnEncoded and OnDecoded copy between the two. Sub-records
 * sit in lists of shared pointers, so one handed out and the one in the list are the same object.
 */
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "save/archive/SaveRecordSupport.h"
#include "save/records/SaveFightData.h"

namespace Moru {

// One dig layer of a room: the soil pieces, cubes and path pieces already dug.
struct UserPathBlockInfo {
    std::vector<std::string> areadyDigSoilLst;
    std::vector<std::string> areadySearchCube;
    std::vector<std::string> areadySearchPath;
    // Passes members by reference under their names, so one list serves a visitor that reads them
    // and one that fills them. Renaming a string here changes the saved form.
    template <class V> void FieldList(V& v) {
        v("areadyDigSoilLst", areadyDigSoilLst);
        v("areadySearchCube", areadySearchCube);
        v("areadySearchPath", areadySearchPath);
    }
};

// A room's dig progress.
struct SaveRoomDigInfo {
    RoomType roomType = RoomType::Hall; // which soil-block set the digging uses
    int digFloor = 0;
    std::vector<std::shared_ptr<UserPathBlockInfo>> userPathBlockInfoLst;

    // Appends an empty layer; the index is not used.
    void CreateBlockInfo(int layerIndex) {
        (void)layerIndex;
        // The new layer lands at the end whatever layerIndex says: with two layers present it gets
        // index 2, even for a call with 5. Layers therefore have to be made in order.
        userPathBlockInfoLst.push_back(std::make_shared<UserPathBlockInfo>());
    }
    template <class V> void FieldList(V& v) {
        v("roomType", roomType);
        v("digFloor", digFloor);
        v("userPathBlockInfoLst", userPathBlockInfoLst);
    }
};

// One nest slot of the hatchery.
struct UserNestInfo {
    int Id = 0;
    int64_t startTime = 0;
    int hatchingTime = 10;
    int eggId = 0; // 0: empty
    int floor = 1;
    template <class V> void FieldList(V& v) {
        v("Id", Id);
        v("startTime", startTime);
        v("hatchingTime", hatchingTime);
        v("eggId", eggId);
        v("floor", floor);
    }
};

// The base of every room record: level, stage, upgrade end and dig progress.
class SaveRoomBaseData : public SaveBaseArchiveData {
public:
    int levelNum() const { return m_LevelNum; }
    void SetLevelNum(int value) { m_LevelNum = value; }

    int diggingPos = 0;
    int developNum = 0;
    RoomState roomState = RoomState::IsLock;
    double roomFinishTime = 0;
    bool canUse = false;
    bool isClickSuperIcon = false;
    int upNum = 1;
    SaveRoomDigInfo saveRoomDigInfo;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("diggingPos", diggingPos);
        v("developNum", developNum);
        v("roomState", roomState);
        v("roomFinishTime", roomFinishTime);
        v("canUse", canUse);
        v("isClickSuperIcon", isClickSuperIcon);
        v("upNum", upNum);
        v("saveRoomDigInfo", saveRoomDigInfo);
        // FieldList is a template and so cannot be virtual; a subclass's version hides this one.
        // It has to call its direct base by name, or the fields listed here are skipped for that
        // room.
        SaveBaseArchiveData::FieldList(v);
    }
    template <class V> void PropList(V& v) {
        // The member itself is passed, not a copy, so a visitor that reads a save can set the
        // level through it.
        v("levelNum", m_LevelNum);
        SaveBaseArchiveData::PropList(v);
    }

protected:
    // A subclass that names no type, like the queen's or the mine's record, keeps Hall and digs
    // with the hall's soil-block set. The constructor is protected, so a bare base record cannot
    // be constructed directly.
    explicit SaveRoomBaseData(RoomType digRoomType = RoomType::Hall) {
        saveRoomDigInfo.roomType = digRoomType;
    }

private:
    int m_LevelNum = 1;
};

// The hall's record. Food amounts are kept by HallFoodType, as numbers in allCollectsNumDic and as
// text in allCollectsNum_S, where the enum value is the array index.
class SaveRoomHallData : public SaveRoomBaseData {
public:
    // Bounds the array below and the loops in OnEncoded and OnDecoded, which cast 0 to 6 to
    // HallFoodType. A food type with a value of 7 or more would get no twin, so raise this
    // together with the enum.
    static constexpr int FoodTypeCount = 7;

    bool firstRoomLock = true;
    int CEAddition = 0;
    int hondewNum = 1;
    int collectCount = 0;
    int offlineWorkTimeAdd = 0;
    OrderedDict<HallFoodType, int> allModelCountDic;
    OrderedDict<HallFoodType, IdleNum> allCollectsNumDic; // written in its object form, read from the twins
    // An empty slot means that the food type had no entry when the record was encoded.
    std::array<std::optional<std::string>, FoodTypeCount> allCollectsNum_S{};
    IdleNum plantPowerUp;
    // Decoding takes plantPowerUp from here and drops the number read in object form, so a changed
    // number lasts once OnEncoded has refreshed this text.
    std::optional<std::string> plantPowerUp_S;
    IdleNum meatPowerUp;
    std::optional<std::string> meatPowerUp_S;
    float foodPowerUp = 0.f;

    void OnEncoded(const void* sender, framework::GameEventArgs& e) override;
    void OnDecoded(const void* sender, framework::GameEventArgs& e) override;
    template <class V> void FieldList(V& v) {
        v("firstRoomLock", firstRoomLock);
        v("CEAddition", CEAddition);
        v("hondewNum", hondewNum);
        v("collectCount", collectCount);
        v("offlineWorkTimeAdd", offlineWorkTimeAdd);
        v("allModelCountDic", allModelCountDic);
        v("allCollectsNumDic", allCollectsNumDic);
        v("allCollectsNum_S", allCollectsNum_S);
        v("plantPowerUp", plantPowerUp);
        v("plantPowerUp_S", plantPowerUp_S);
        v("meatPowerUp", meatPowerUp);
        v("meatPowerUp_S", meatPowerUp_S);
        v("foodPowerUp", foodPowerUp);
        SaveRoomBaseData::FieldList(v);
    }
};

class SaveRoomQueenData : public SaveRoomBaseData {
public:
    int eggMax = 0;
    int waitEggNum = 0;
    int workLayEggCount = 0;
    int shortLayEggCount = 0;
    int remoteLayEggCount = 0;
    // The one limit that starts above zero: a new record allows 4 here and 0 for the other two.
    int workAntLimit = 4;
    int shortLimit = 0;
    int remoteLimit = 0;

    template <class V> void FieldList(V& v) {
        v("eggMax", eggMax);
        v("waitEggNum", waitEggNum);
        v("workLayEggCount", workLayEggCount);
        v("shortLayEggCount", shortLayEggCount);
        v("remoteLayEggCount", remoteLayEggCount);
        v("workAntLimit", workAntLimit);
        v("shortLimit", shortLimit);
        v("remoteLimit", remoteLimit);
        SaveRoomBaseData::FieldList(v);
    }
};

class SaveRoomHatchData : public SaveRoomBaseData {
public:
    int hatchSpeedRate = 0;
    int areadyHatchCount = 0;
    int areadyHatchCountWorld = 0;
    std::vector<std::shared_ptr<UserNestInfo>> nestLst;

    // Appends a new nest slot and returns it.
    std::shared_ptr<UserNestInfo> CreateNest() {
        // A new slot has Id 0, no egg and floor 1, so the caller has to number it. The returned
        // pointer shares the slot with the list, and changes made through it are part of the
        // record.
        nestLst.push_back(std::make_shared<UserNestInfo>());
        return nestLst.back();
    }
    template <class V> void FieldList(V& v) {
        v("hatchSpeedRate", hatchSpeedRate);
        v("areadyHatchCount", areadyHatchCount);
        v("areadyHatchCountWorld", areadyHatchCountWorld);
        v("nestLst", nestLst);
        SaveRoomBaseData::FieldList(v);
    }
};

class SaveRoomMedicalData : public SaveRoomBaseData {
public:
    // Passing the type picks the medical soil-block set instead of the default; the constructors
    // below that pass one do the same for their room.
    SaveRoomMedicalData() : SaveRoomBaseData(RoomType::Medical) {}

    int count = 1;
    int cureNum = 0;
    int capacity = 0;
    float woundedRate = 75.f;
    float cureRate = 0.f;

    template <class V> void FieldList(V& v) {
        v("count", count);
        v("cureNum", cureNum);
        v("capacity", capacity);
        v("woundedRate", woundedRate);
        v("cureRate", cureRate);
        SaveRoomBaseData::FieldList(v);
    }
};

class SaveRoomTrainCampData : public SaveRoomBaseData {
public:
    SaveRoomTrainCampData() : SaveRoomBaseData(RoomType::TrainCamp) {}

    int count = 1;
    int useCount = 0;
    int extractCount = 0;
    int remoteSoldierLimit = 1;
    int shortSoldierLimit = 1;

    template <class V> void FieldList(V& v) {
        v("count", count);
        v("useCount", useCount);
        v("extractCount", extractCount);
        v("remoteSoldierLimit", remoteSoldierLimit);
        v("shortSoldierLimit", shortSoldierLimit);
        SaveRoomBaseData::FieldList(v);
    }
};

class SaveRoomSoldierData : public SaveRoomBaseData {
public:
    SaveRoomSoldierData() : SaveRoomBaseData(RoomType::SoldierAnt) {}

    int count = 1;
    int doubleNum = 1;

    template <class V> void FieldList(V& v) {
        v("count", count);
        v("doubleNum", doubleNum);
        SaveRoomBaseData::FieldList(v);
    }
};

class SaveRoomAntWorkData : public SaveRoomBaseData {
public:
    SaveRoomAntWorkData() : SaveRoomBaseData(RoomType::WorkAnt) {}

    float carryCapacity = 1.f;
    float doubleNum = 1.f;

    template <class V> void FieldList(V& v) {
        v("carryCapacity", carryCapacity);
        v("doubleNum", doubleNum);
        SaveRoomBaseData::FieldList(v);
    }
};

// Adds no fields, so the base's FieldList and PropList serve it directly; what sets it apart is
// the dig type.
class SaveRoomVariationCentreData : public SaveRoomBaseData {
public:
    SaveRoomVariationCentreData() : SaveRoomBaseData(RoomType::VariationCenter) {}
};

class SaveRoomPlantStoreData : public SaveRoomBaseData {
public:
    SaveRoomPlantStoreData();

    IdleNum collectNum; // written in its object form, read from the twin
    std::optional<std::string> collectNum_S;
    int count = 1;
    IdleNum storeCapacity; // 1500; written in its object form, read from the twin
    int doubleNum = 1;
    // The same text the constructor parses for storeCapacity, so number and twin agree from the
    // start. Change both together, since a decode that finds this default untouched brings back
    // its value.
    std::optional<std::string> storeCapacity_S = "1.5_1";

    void OnEncoded(const void* sender, framework::GameEventArgs& e) override;
    void OnDecoded(const void* sender, framework::GameEventArgs& e) override;
    template <class V> void FieldList(V& v) {
        v("collectNum", collectNum);
        v("collectNum_S", collectNum_S);
        v("count", count);
        v("storeCapacity", storeCapacity);
        v("doubleNum", doubleNum);
        v("storeCapacity_S", storeCapacity_S);
        SaveRoomBaseData::FieldList(v);
    }
};

class SaveRoomMeatStoreData : public SaveRoomBaseData {
public:
    SaveRoomMeatStoreData() : SaveRoomBaseData(RoomType::MeatStore) {}

    IdleNum collectNum; // written in its object form, read from the twin
    std::optional<std::string> collectNum_S;
    int count = 1;
    IdleNum storeCapacity; // not used: the meat store's capacity lives in its manager
    std::optional<std::string> storeCapacity_S;
    int doubleNum = 1;

    void OnEncoded(const void* sender, framework::GameEventArgs& e) override;
    void OnDecoded(const void* sender, framework::GameEventArgs& e) override;
    template <class V> void FieldList(V& v) {
        v("collectNum", collectNum);
        v("collectNum_S", collectNum_S);
        v("count", count);
        v("storeCapacity", storeCapacity, NonSerialized);
        v("storeCapacity_S", storeCapacity_S);
        v("doubleNum", doubleNum);
        SaveRoomBaseData::FieldList(v);
    }
};

// One unlocked plant of the plant-collection room.
class SavePlantInfo : public SaveBaseArchiveData {
public:
    int id = 0;
    int lv = 0;
    int breachCount = 0;
    int64_t CDFinishTime = 0;
    // Nothing here ties this flag to CDFinishTime, so code that starts or ends a cooldown has to
    // keep both in step.
    bool isCD = false;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("id", id);
        v("lv", lv);
        v("breachCount", breachCount);
        v("CDFinishTime", CDFinishTime);
        v("isCD", isCD);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The plant-collection room; its ant count is the plant-collecting ants.
class SavePlantCollectionData : public SaveRoomBaseData {
public:
    int collectId = 0;
    int CD = 0;
    int64_t startTimeCD = 0;
    std::vector<std::shared_ptr<SavePlantInfo>> plantList;
    int raiseIndex = 2;

    template <class V> void FieldList(V& v) {
        v("collectId", collectId);
        v("CD", CD);
        v("startTimeCD", startTimeCD);
        v("plantList", plantList);
        v("raiseIndex", raiseIndex);
        SaveRoomBaseData::FieldList(v);
    }
};

class SaveRoomSpecialAntHatchData : public SaveRoomBaseData {
public:
    SaveRoomSpecialAntHatchData() : SaveRoomBaseData(RoomType::SpecialHatch) {}

    int maxFreeCount = 1;
    // Valid indexes are 0 to 2, one per egg kind. The entries start at 0, which means no wait
    // until real times are filled in.
    std::array<int, 3> waitTime{0, 0, 0}; // seconds a free egg of each kind takes

    template <class V> void FieldList(V& v) {
        v("maxFreeCount", maxFreeCount);
        v("waitTime", waitTime);
        SaveRoomBaseData::FieldList(v);
    }
};

class SaveRoomAntSoulData : public SaveRoomBaseData {
public:
    SaveRoomAntSoulData() : SaveRoomBaseData(RoomType::AntSoul) {}

    float waitTime = 600.f;
    int slotCount = 200;
    int collectCount = 0;
    int recoverCount = 0;
    std::vector<std::shared_ptr<SaveAntSoulInfo>> infoLst;

    template <class V> void FieldList(V& v) {
        v("waitTime", waitTime);
        v("slotCount", slotCount);
        v("collectCount", collectCount);
        v("recoverCount", recoverCount);
        v("infoLst", infoLst);
        SaveRoomBaseData::FieldList(v);
    }
};

// One mine room, created on first request.
class SaveRoomMineData : public SaveRoomBaseData {
public:
    // The ore a mine yields per trip when nothing else says so.
    static constexpr int MineBaseProduction = 10;

    int Id = 0;
    bool isCD = false;
    int64_t mineCDFinishtime = 0;
    // Starts at 10, the value OnDecoded also falls back to when the text gives zero, so a new mine
    // and a loaded one without a yield behave alike.
    IdleNum oneCarryNum{MineBaseProduction, 0, 0, 0};
    std::optional<std::string> oneCarryNum_S;
    std::vector<std::string> areadyCarryBlocks;

    void OnEncoded(const void* sender, framework::GameEventArgs& e) override;
    void OnDecoded(const void* sender, framework::GameEventArgs& e) override;
    template <class V> void FieldList(V& v) {
        v("Id", Id);
        v("isCD", isCD);
        v("mineCDFinishtime", mineCDFinishtime);
        // The number is tagged NonSerialized, so the yield travels in oneCarryNum_S, which has to
        // stay in this list for a changed yield to last.
        v("oneCarryNum", oneCarryNum, NonSerialized);
        v("oneCarryNum_S", oneCarryNum_S);
        v("areadyCarryBlocks", areadyCarryBlocks);
        SaveRoomBaseData::FieldList(v);
    }
};

} // namespace Moru

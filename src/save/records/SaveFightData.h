#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "save/records/SaveEvolutionData.h"
#include "save/records/SaveInsectBaseData.h"
#include "tables/TableEnums.h"

namespace Moru {

#define MORU_HEALTH_STATE_(X) X(Health, 0) X(Injured, 1) X(Die, 2)
MORU_DEFINE_ENUM(HealthState, MORU_HEALTH_STATE_)

#define MORU_TREASURE_TYPE_(X) X(low, 0) X(middle, 1) X(high, 2)
MORU_DEFINE_ENUM(TreasureType, MORU_TREASURE_TYPE_)

// One soldier ant.
class SaveSoldierAntDataBase : public SaveInsectBaseData {
public:
    int entityId = 0;
    int starNum = 0;
    IdleNum CE;
    std::optional<std::string> CE_S;
    float CrtRate = 0.f;
    float ShieldRate = 0.f;
    float EVDRate = 0.f;
    float HPRate = 0.f;
    float Score = 0.f;
    HealthState healthState = HealthState::Health;
    bool isCure = false;
    int cureIndex = 0;
    double finishTime = 0;
    double needTime = 60;

    void OnEncoded(const void* sender, framework::GameEventArgs& e) override {
        SaveInsectBaseData::OnEncoded(sender, e);
        BigNumToText(CE, CE_S);
    }
    void OnDecoded(const void* sender, framework::GameEventArgs& e) override {
        SaveInsectBaseData::OnDecoded(sender, e);
        CE = BigNumFromText(CE_S);
    }
    template <class V> void FieldList(V& v) {
        v("entityId", entityId);
        v("starNum", starNum);
        v("CE", CE, NonSerialized);
        v("CE_S", CE_S);
        v("CrtRate", CrtRate);
        v("ShieldRate", ShieldRate);
        v("EVDRate", EVDRate);
        v("HPRate", HPRate);
        v("Score", Score);
        v("healthState", healthState);
        v("isCure", isCure);
        v("cureIndex", cureIndex);
        v("finishTime", finishTime);
        v("needTime", needTime);
        SaveInsectBaseData::FieldList(v);
    }
};

class SaveRemoteAntData : public SaveSoldierAntDataBase {};
class SaveShortAntData : public SaveSoldierAntDataBase {};

// Every soldier of the player, by kind and health.
class SaveSoldierAntData : public SaveBaseArchiveData {
public:
    bool isDefault = true;
    std::vector<std::shared_ptr<SaveShortAntData>> shortAntLst;
    std::vector<std::shared_ptr<SaveRemoteAntData>> remoteAntLst;
    std::vector<std::shared_ptr<SaveShortAntData>> shortInjuredAntLst;
    std::vector<std::shared_ptr<SaveRemoteAntData>> remoteInjuredAntLst;
    std::vector<std::shared_ptr<SaveRemoteAntData>> deathRemoteLst;
    std::vector<std::shared_ptr<SaveShortAntData>> deathShortLst;
    int shortAssignNum = 0;
    int remoteAssignNum = 0;

    int GetRemoteNum() const { return int(remoteAntLst.size()); }
    int GetShortNum() const { return int(shortAntLst.size()); }
    int GetTotalRemoteNum() const { return int(remoteAntLst.size() + remoteInjuredAntLst.size()); }
    int GetTotalShortNum() const { return int(shortAntLst.size() + shortInjuredAntLst.size()); }
    // A new healthy soldier with an id from the player's counter, in the attack group.
    std::shared_ptr<SaveShortAntData> CreateShortAntData(float x, float y, float z);
    std::shared_ptr<SaveRemoteAntData> CreateRemoteAntData(float x, float y, float z);
    // Moves a healthy soldier to the wounded list; a soldier already wounded stays once.
    void SetInjuredRemoteData(const std::shared_ptr<SaveRemoteAntData>& record);
    void SetInjuredShortData(const std::shared_ptr<SaveShortAntData>& record);
    // Moves a wounded soldier back to the healthy list; announces the soldier count in
    // every case.
    void CureInjuredData(const std::shared_ptr<SaveSoldierAntDataBase>& record);
    void RemoveSoldierData(const std::shared_ptr<SaveSoldierAntDataBase>& record);
    // Puts a soldier back on the healthy list of its kind (a revived one); a soldier
    // already there stays once.
    void AddSoldierData(const std::shared_ptr<SaveSoldierAntDataBase>& record);
    bool HaveSoldierData(const std::shared_ptr<SaveSoldierAntDataBase>& record) const;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("isDefault", isDefault);
        v("shortAntLst", shortAntLst);
        v("remoteAntLst", remoteAntLst);
        v("shortInjuredAntLst", shortInjuredAntLst);
        v("remoteInjuredAntLst", remoteInjuredAntLst);
        v("deathRemoteLst", deathRemoteLst);
        v("deathShortLst", deathShortLst);
        v("shortAssignNum", shortAssignNum);
        v("remoteAssignNum", remoteAssignNum);
        SaveBaseArchiveData::FieldList(v);
    }
};

// One monster nest around the colony.
class SaveNestData : public SaveBaseArchiveData {
public:
    int id = 0;
    int posId = 0;
    int deadEntityId = 0;
    int lv = 0;
    int reBornNum = 0;
    int monsterNum = 0;
    float CD = 0.f;
    bool isCD = false;
    bool isDie = false;
    bool isUnLock = false;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("id", id);
        v("posId", posId);
        v("deadEntityId", deadEntityId);
        v("lv", lv);
        v("reBornNum", reBornNum);
        v("monsterNum", monsterNum);
        v("CD", CD);
        v("isCD", isCD);
        v("isDie", isDie);
        v("isUnLock", isUnLock);
        SaveBaseArchiveData::FieldList(v);
    }
};

// One insect kind ever killed.
class SaveInsectInfo : public SaveBaseArchiveData {
public:
    int id = 0;
    int lv = 0;
    float growthFactor = 0.f;
    InsectType insectType = static_cast<InsectType>(0);
    int CESort = 0;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("id", id);
        v("lv", lv);
        v("growthFactor", growthFactor);
        v("insectType", insectType);
        v("CESort", CESort);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The player's progress against the monster nests, shared by every world.
class SaveMonsterData : public SaveBaseArchiveData {
public:
    int reBornNum = 0;
    int curHighestNestIndex = 0;
    int invadeLv = 1;
    int bossFightSuccessCount = 0;
    int crownBossFightSuccessCount = 0;
    std::vector<std::shared_ptr<SaveInsectInfo>> killInfoList;
    OrderedDict<int, std::shared_ptr<SaveNestData>> nestMonsterDic;

    // A new world's first entry: crown kills count again from 0 and every open nest
    // waits 10 to 29 seconds before it fills.
    void RebornSet();

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("reBornNum", reBornNum);
        v("curHighestNestIndex", curHighestNestIndex);
        v("invadeLv", invadeLv);
        v("bossFightSuccessCount", bossFightSuccessCount);
        v("crownBossFightSuccessCount", crownBossFightSuccessCount);
        v("killInfoList", killInfoList);
        v("nestMonsterDic", nestMonsterDic);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The soldiers and the nest monsters.
class SaveFightData : public SaveBaseArchiveData {
public:
    SaveSoldierAntData saveSoldierAntData;
    SaveMonsterData saveMonsterData;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("saveSoldierAntData", saveSoldierAntData);
        v("saveMonsterData", saveMonsterData);
        SaveBaseArchiveData::FieldList(v);
    }
};

// A world's invasion record; nothing reads or changes it yet.
class SaveInvadeData : public SaveBaseArchiveData {
public:
    float qualityLv = 1.f;
    int beatCount = 0;
    int lv = 1;
    float nextWaitTime = 0.f;
    bool isFirstPlunder = true;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("qualityLv", qualityLv);
        v("beatCount", beatCount);
        v("lv", lv);
        v("nextWaitTime", nextWaitTime);
        v("isFirstPlunder", isFirstPlunder);
        SaveBaseArchiveData::FieldList(v);
    }
};

// A treasure chest won in a fight.
class SaveTreasureData : public SaveBaseArchiveData {
public:
    bool isBoss = false;
    int totalNum = 0;
    TreasureType type = TreasureType::low;
    glm::vec3 pos{0.f}; // saved as posX, posY, posZ
    float posX = 0.f;
    float posY = 0.f;
    float posZ = 0.f;
    OrderedDict<int, int> itemIdDic;
    std::vector<std::shared_ptr<SaveDebrisRewardInfo>> debrisList;

    void OnEncoded(const void*, framework::GameEventArgs&) override {
        posX = pos.x;
        posY = pos.y;
        posZ = pos.z;
    }
    void OnDecoded(const void*, framework::GameEventArgs&) override { pos = glm::vec3(posX, posY, posZ); }
    template <class V> void FieldList(V& v) {
        v("isBoss", isBoss);
        v("totalNum", totalNum);
        v("type", type);
        v("posX", posX);
        v("posY", posY);
        v("posZ", posZ);
        v("itemIdDic", itemIdDic);
        v("debrisList", debrisList);
        SaveBaseArchiveData::FieldList(v);
    }
};

// One soul slot of the ant-soul room.
class SaveAntSoulInfo : public SaveBaseArchiveData {
public:
    bool isSoul = false;
    int soulNum = 0;
    std::shared_ptr<SaveSoldierAntDataBase> soldierData; // none once it turned into souls
    double finishTime = 0;
    // The waiting soldier's kind. The saved soldier comes back as a plain soldier record,
    // so a revive after a restart learns from this whether it was remote or short;
    // WorkAnt (older saves) counts as short.
    AntType soldierAntType = AntType::WorkAnt;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("isSoul", isSoul);
        v("soulNum", soulNum);
        v("soldierData", soldierData);
        v("finishTime", finishTime);
        v("soldierAntType", soldierAntType);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru

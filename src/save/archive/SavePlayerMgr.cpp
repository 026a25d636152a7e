/*
 * Holds one pointer to the save's root record and answers small questions about it, either by
 * reading the record directly or by passing bag requests on to SaveBagMgr. The pointer is taken
 * from the archive once, during construction, so after a root swap this class goes on changing the
 * old tree until SetSaveData is called.
 */
#include "save/archive/SavePlayerMgr.h"

#include "core/Constant.h"
#include "engine/Log.h"
#include "save/archive/ArchiveMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveBuffData.h"
#include "save/records/SaveWorldData.h"

namespace Moru {

SavePlayerMgr::SavePlayerMgr() {
    engine::Log::Debug(">>>>>>>>>>>>>>SavePlayerMgr");
    ArchiveMgr* archive = ArchiveMgr::Instance();
    // A player is made first when the archive holds none, because the methods below dereference
    // saveData without a check.
    if (!archive->SaveData()) archive->CreateNewPlayer();
    saveData = archive->SaveData();
}

std::shared_ptr<SaveWorldData> SavePlayerMgr::GetCurWorldData() {
    auto* world = saveData->saveWorldDatas.TryGet(saveData->curWorldId);
    if (world && !*world) // a save text holding null for the world
        engine::Log::Error("The record of world " + std::to_string(saveData->curWorldId) +
                           " is empty; made anew");
    // A missing entry and a null one both end here, so the at() below finds a record in either
    // case.
    if (!world || !*world) CreateWorldData(saveData->curWorldId);
    return saveData->saveWorldDatas.at(saveData->curWorldId);
}

std::shared_ptr<SaveWorldData> SavePlayerMgr::GetWorldData(int worldId) const {
    const auto* w = saveData->saveWorldDatas.TryGet(worldId);
    return w ? *w : nullptr;
}

void SavePlayerMgr::CreateWorldData(int worldId) {
    auto world = std::make_shared<SaveWorldData>();
    world->Id = worldId;
    // An id already in use has its record replaced by a blank one.
    saveData->saveWorldDatas.insert_or_assign(worldId, std::move(world));
}

int SavePlayerMgr::HoneydewNum() const {
    return SaveBagMgr::Instance().GetItem(SaveBagMgr::Honeydew, true)->Num;
}

void SavePlayerMgr::AddDiamond(int num) {
    SaveBagMgr::Instance().AddItem(Constant::ItemId::diamond, num, true);
}

void SavePlayerMgr::UseHoneydew(int num) {
    SaveBagMgr::Instance().UseItem(SaveBagMgr::Honeydew, num);
}

void SavePlayerMgr::AddHoneydew(int num) {
    if (num > 0) SaveBagMgr::Instance().AddItem(SaveBagMgr::Honeydew, num, true);
}

int SavePlayerMgr::GetShortSoldierNum() const {
    return int(saveData->fightData.saveSoldierAntData.shortAntLst.size());
}

int SavePlayerMgr::GetRemoteSoldierNum() const {
    return int(saveData->fightData.saveSoldierAntData.remoteAntLst.size());
}

int SavePlayerMgr::GetTotalShortSoldierNum() const {
    const auto& s = saveData->fightData.saveSoldierAntData;
    // With 3 healthy and 2 wounded this gives 5, where GetShortSoldierNum gives 3.
    return int(s.shortAntLst.size() + s.shortInjuredAntLst.size());
}

int SavePlayerMgr::GetTotalRemoteSoldierNum() const {
    const auto& s = saveData->fightData.saveSoldierAntData;
    return int(s.remoteAntLst.size() + s.remoteInjuredAntLst.size());
}

bool SavePlayerMgr::IsAnyMonthlyCardGet() const {
    for (const auto& [id, owned] : saveData->monthlyCardIsGet)
        if (owned) return true;
    return false;
}

bool SavePlayerMgr::isLimitedOfferGetOver() const {
    // Counts of 0, 0 and 1 give false; an empty map gives true.
    for (const auto& [id, count] : saveData->specialPanelGiftGetNum)
        if (count != 0) return false;
    return true;
}

} // namespace Moru

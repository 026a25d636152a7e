/*
 * Keeps which game features are open, as flags in the archive's save. Construction makes a player
 * if there is none, gives each tracked feature an entry, then opens those that the world number or
 * guide progress has already earned. Nothing here closes a feature again.
 */
#include "save/records/SaveSystemMgr.h"

#include "engine/Log.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/NetJsonHelper.h"
#include "save/archive/SavePlayerMgr.h"

namespace Moru {

SaveSystemMgr::SaveSystemMgr() {
    engine::Log::Debug(">>>>>>>>>>>>>>SaveSystemMgr");
    ArchiveMgr* archive = ArchiveMgr::Instance();
    // Must come before saveData is taken, as there is no record to hold until a player exists.
    if (!archive->SaveData()) archive->CreateNewPlayer();
    saveData = archive->SaveData();
    // Every tracked feature gets an entry; stored entries keep their value.
    static constexpr SystemType tracked[] = {
        SystemType::Food,         SystemType::ForestMap,   SystemType::Occupy,
        SystemType::Shop,         SystemType::SpecialAnt,  SystemType::SpecialArrange,
        SystemType::SpecialHatch, SystemType::QueenLvUp,   SystemType::UIPlantCollect,
        SystemType::Gift,         SystemType::BoostGift,   SystemType::HatchLvUp,
        SystemType::Ant,          SystemType::Colony,      SystemType::SignIn,
        SystemType::Ads,          SystemType::Bag,         SystemType::AntManage,
        SystemType::ExpandMenu,   SystemType::Task,        SystemType::Hunt,
        SystemType::AttackBoss,   SystemType::Adventure,   SystemType::DigMine,
        SystemType::War,          SystemType::BossActivity};
    for (SystemType t : tracked)
        saveData->systemUnlockStateDic.TryAdd(t, t == SystemType::Ant);
    // Runs after the entries are added, because UnlockSystem changes existing entries only.
    OldPlayerUnlockSystem();
}

void SaveSystemMgr::UnlockSystem(SystemType type) {
    // Writes through the pointer into the stored flag; a type without an entry is ignored.
    if (bool* open = saveData->systemUnlockStateDic.TryGet(type)) *open = true;
}

bool SaveSystemMgr::IsUnlockState(SystemType type) const {
    const bool* open = saveData->systemUnlockStateDic.TryGet(type);
    return open && *open;
}

void SaveSystemMgr::UnLockByWorld() {
    int w = SavePlayerMgr::Instance().WorldId();
    // The steps add up: world 4 opens both DigMine and Adventure.
    if (w >= 3) UnlockSystem(SystemType::DigMine);
    if (w >= 4) UnlockSystem(SystemType::Adventure);
    if (w >= 5) UnlockSystem(SystemType::BossActivity);
}

void SaveSystemMgr::OldPlayerUnlockSystem() {
    UnLockByWorld();
    const SaveGuideData& guide = saveData->saveGuideData;
    bool war = false;
    for (const auto& g : guide.finishGuideGroupLst)
        if (g && *g == "1000") war = true;
    // A group still under way counts only past its step: point 11001 leaves War shut, 11002 opens
    // it.
    if (!war && guide.executingGroupId && *guide.executingGroupId == "1000") {
        // A point id that is no integer counts as not past the step.
        int64_t point = 0;
        if (guide.executingConfigPointId &&
            platform::json::ParseInt64(*guide.executingConfigPointId, point) && point > 11001)
            war = true;
    }
    if (war) UnlockSystem(SystemType::War);
}

} // namespace Moru

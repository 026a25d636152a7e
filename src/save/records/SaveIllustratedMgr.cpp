/*
 * Maintains the collection book inside the player's save. Construction enters the heroes already
 * owned, and GetSpecialAnt adds later ones; both go through SetAntCollectStates, which creates an
 * entry once and afterwards only raises it.
 */
#include "save/records/SaveIllustratedMgr.h"

#include "core/Format.h"
#include "save/archive/ArchiveMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveNumericalMgrs.h"

namespace Moru {

SaveIllustratedMgr::SaveIllustratedMgr() {
    ArchiveMgr* archive = ArchiveMgr::Instance();
    // The pointers below are taken from inside the save, so one has to exist first.
    if (!archive->SaveData()) archive->CreateNewPlayer();
    const auto& root = archive->SaveData();
    saveData = std::shared_ptr<SaveIllustratedData>(root, &root->saveIllustratedData);
    antData = std::shared_ptr<SaveSpecialAntData>(root, &root->specialAntData);
    // Heroes owned before the book knew them are entered now.
    for (const auto& hero : antData->antInfoList)
        if (hero) SetAntCollectStates(hero->Id, TaskState::Start);
}

void SaveIllustratedMgr::SetAntCollectStates(int AntId, TaskState state) {
    TaskState* stored = saveData->AntCollect_States.TryGet(AntId);
    // The first entry is stored in whatever state is given and reported once. Later calls for the
    // same id skip the report, so repeated backfilling changes nothing.
    if (!stored) {
        saveData->AntCollect_States.insert_or_assign(AntId, state);
        Port<IGameRecord>::Get().NormalRecord(Format("IBook_Unlock_{0}", AntId));
        return;
    }
    if (static_cast<int>(*stored) < static_cast<int>(state)) *stored = state;
}

TaskState SaveIllustratedMgr::GetAntCollectStates(int AntId) const {
    const TaskState* stored = saveData->AntCollect_States.TryGet(AntId);
    return stored ? *stored : TaskState::None;
}

void SaveIllustratedMgr::GetSpecialAnt(int antId) {
    // Entered first, so that the refresh runs with the hero already in the book.
    SetAntCollectStates(antId, TaskState::Start);
    SaveAntCollectNumericalMgr::Instance().RefreshRewardState();
}

} // namespace Moru

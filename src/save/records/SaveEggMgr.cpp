/*
 * Manages the egg list of the current world and works out how many more ants of each type may be
 * ordered. Eggs enter at the end of the list through CreateEgg and leave through RemoveEgg; the
 * queries scan that list and skip null entries. The free places are the queen room's limits minus
 * living ants and eggs. Asking for the worker places can also take ants off a job, so that query
 * changes the save.
 */
#include "save/records/SaveEggMgr.h"

#include <algorithm>

#include "engine/Log.h"
#include "events/FireEvent.h"
#include "events/WorldEvents.h"
#include "framework/Framework.h"
#include "save/archive/CloudRecordSink.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldMgr.h"

namespace Moru {

SaveEggMgr::SaveEggMgr() {
    Init();
    // A reborn world brings its own record; without taking it again, later calls would go on
    // working on the old world's eggs.
    m_OnReborn.Subscribe<RebornWorldOfSaveEventArgs>([this](RebornWorldOfSaveEventArgs&) { Init(); });
}

void SaveEggMgr::Init() {
    m_World = SaveWorldMgr::Instance().SaveData();
}

std::shared_ptr<SaveEggInfo> SaveEggMgr::CreateEgg(AntType antType) {
    auto egg = std::make_shared<SaveEggInfo>();
    egg->readyLayingTime = 1.5f;
    egg->Id = SavePlayerMgr::Instance().GetNewId();
    egg->antType = antType;
    egg->eggState = EggState::WaitLay;
    m_World->allEggLst.push_back(egg);
    // Fired after the egg is in the list, so a handler that looks there finds it. The event
    // carries the ant type, not the egg's id.
    FireEvent<CreateEggEventArgs>(this, antType);
    return egg;
}

void SaveEggMgr::RemoveEgg(int id) {
    auto& eggs = m_World->allEggLst;
    auto it = std::find_if(eggs.begin(), eggs.end(), [id](const auto& e) { return e && e->Id == id; });
    // An unknown id changes nothing. Erasing shifts the list, so do not call this from a loop over
    // AllEggLst(); a pointer to the egg held elsewhere stays valid.
    if (it != eggs.end()) eggs.erase(it);
}

std::shared_ptr<SaveEggInfo> SaveEggMgr::GetEggById(int id) const {
    for (const auto& e : m_World->allEggLst)
        if (e && e->Id == id) return e;
    return nullptr;
}

std::vector<std::shared_ptr<SaveEggInfo>> SaveEggMgr::GetEggByType(AntType antType) const {
    std::vector<std::shared_ptr<SaveEggInfo>> out;
    for (const auto& e : m_World->allEggLst)
        if (e && e->antType == antType) out.push_back(e);
    return out;
}

std::vector<std::shared_ptr<SaveEggInfo>> SaveEggMgr::GetEggByEggState(EggState state) const {
    std::vector<std::shared_ptr<SaveEggInfo>> out;
    for (const auto& e : m_World->allEggLst)
        if (e && e->eggState == state) out.push_back(e);
    return out;
}

std::vector<std::shared_ptr<SaveEggInfo>> SaveEggMgr::GetWorkEggByState(EggState state) const {
    std::vector<std::shared_ptr<SaveEggInfo>> out;
    for (const auto& e : m_World->allEggLst)
        if (e && e->antType == AntType::WorkAnt && e->eggState == state) out.push_back(e);
    return out;
}

// The first match in list order, which is the earliest ordered since CreateEgg appends. The state
// is already fixed to WaitLay, so IsKnownEgg here filters out records with an unknown ant type,
// which would otherwise block the eggs behind them.
std::shared_ptr<SaveEggInfo> SaveEggMgr::GetLayingEgg() const {
    for (const auto& e : m_World->allEggLst)
        if (e && e->eggState == EggState::WaitLay && IsKnownEgg(*e)) return e;
    return nullptr;
}

bool SaveEggMgr::CanLayEgg() const {
    // Waiting eggs of every ant type count here: with 9 in WaitCarry another may be laid, with 10
    // laying pauses until one leaves that state.
    return GetLayingEgg() != nullptr && int(GetEggByEggState(EggState::WaitCarry).size()) < MaxWaitingCarry;
}

int SaveEggMgr::EggCount(AntType antType) const {
    int n = 0;
    for (const auto& e : m_World->allEggLst)
        if (e && e->antType == antType) ++n;
    return n;
}

int SaveEggMgr::CanLayEggWorkAntNum() {
    SaveWorldData& w = *m_World;
    // Negative when the limit is exceeded: limit 20 with 3 worker eggs and 19 work ants gives -2.
    // The busiest job, say with 8 ants, is then cut to 6 and the result is 0. With an excess of 5
    // and a busiest job of 3, that job drops to 0.
    int free = w.roomQueen.workAntLimit - EggCount(AntType::WorkAnt) - SaveWorldMgr::GetTotalWorkAntNum(w);
    if (free >= 0) return free;
    // More work ants than the limit: the job holding the most gives up the excess. Mines
    // are not considered; on a tie the earlier job stays the pick.
    SaveBaseArchiveData* jobs[] = {&w.saveFreeAntData, &w.digData, &w.savePlantCollectionData,
                                   &w.saveMeatCollectionData, &w.saveHoneydewData};
    SaveBaseArchiveData* pick = nullptr;
    for (SaveBaseArchiveData* job : jobs) {
        // Empty jobs are passed over, so pick stays null when no listed job has ants, and nothing
        // is cut.
        if (job->antAssignNum() < 1) continue;
        if (!pick || job->antAssignNum() > pick->antAssignNum()) pick = job;
    }
    if (pick) {
        engine::Log::Error(">>>>>>>>>count < 0  maxNum:" + std::to_string(pick->antAssignNum()) +
                           "  count:" + std::to_string(free));
        // A job never holds fewer than no ants; what is left of the excess comes off
        // the next busiest job on a later call.
        pick->SetAntAssignNum(std::max(0, pick->antAssignNum() + free));
    }
    return 0;
}

int SaveEggMgr::CanLayEggRemoteSoldierNum() const {
    // An egg takes up its place from the order on, so the limit cannot be passed by ordering more
    // while earlier eggs still hatch. An overfull group gives 0; unlike the work ants, soldiers
    // are never cut here.
    return std::max(0, m_World->roomQueen.remoteLimit - GetTotalRemoteAndEgg());
}

int SaveEggMgr::CanLayEggShortSoldierNum() const {
    return std::max(0, m_World->roomQueen.shortLimit - GetTotalShortAndEgg());
}

int SaveEggMgr::CanLayEggTotalNum() {
    // Not const because this call may reduce a job's assigned ants.
    int work = CanLayEggWorkAntNum();
    return work + CanLayEggRemoteSoldierNum() + CanLayEggShortSoldierNum();
}

int SaveEggMgr::GetTotalWorkAntAndEgg() const {
    return SaveWorldMgr::GetTotalWorkAntNum(*m_World) + EggCount(AntType::WorkAnt);
}

int SaveEggMgr::GetTotalRemoteAndEgg() const {
    return EggCount(AntType::Remote) + SavePlayerMgr::Instance().GetTotalRemoteSoldierNum();
}

int SaveEggMgr::GetTotalShortAndEgg() const {
    return EggCount(AntType::Short) + SavePlayerMgr::Instance().GetTotalShortSoldierNum();
}

int SaveEggMgr::GetMaxAntNum() const {
    const auto& q = m_World->roomQueen;
    return q.workAntLimit + q.shortLimit + q.remoteLimit + 1;
}

void SaveEggMgr::SendSaveToServer() {
    CloudRecordSink::Write("SaveEggInfo", "SaveEggInfo",
                           NetJsonHelper::ToJson(m_World->allEggLst, JsonSettingsCustom::Settings));
}

} // namespace Moru

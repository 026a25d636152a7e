#include "colony/ants/AutoAssignSystem.h"

#include "colony/dig/DigSystem.h"
#include "colony/ants/FreeAntSystem.h"
#include "colony/meat/MeatCollectSystem.h"
#include "colony/plants/PlantsCollectSystem.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameMgr.h"

namespace Moru {

void AutoAssignSystem::BuildScene(std::function<void(int)> callBack) {
    m_SaveData = SavePlayerMgr::Instance().SaveData().get();
    if (callBack) callBack(1);
}

void AutoAssignSystem::AddMine(IAnt* ant, IFragmentCarry* carry) {
    if (!ant || !carry) return;
    mineIAnts.push_back(ant);
    mineIFragments.push_back(carry);
}

void AutoAssignSystem::DelayStart() {
    // The scene's plant job takes part too: without it no worker was ever sent to the
    // plants, and a new colony's income stayed at nothing.
    if (!m_PlantAnt)
        if (PlantsCollectSystem* plants = PlantsCollectSystem::Existing()) SetPlantJob(plants, plants);
    if (GameMgr* root = GameMgr::Existing())
        for (IMine* mine : root->GetSystem<IMine>())
            AddMine(dynamic_cast<IAnt*>(mine), dynamic_cast<IFragmentCarry*>(mine));
    engine::StartRoutine(this, AutoRun());
}

engine::Routine AutoAssignSystem::AutoRun() {
    while (true) {
        co_await engine::Seconds(Interval);
        AutoAssign();
    }
}

void AutoAssignSystem::SetAutoAssign(bool b) {
    if (m_SaveData) m_SaveData->autoAssignWorkAnt = b;
}

void AutoAssignSystem::AutoAssign() {
    if (!m_SaveData || !m_SaveData->autoAssignWorkAnt) return;
    SaveWorldData& world = *SaveWorldMgr::Instance().SaveData();
    // Honeydew keeps its own number, so it is no part of what is spread.
    m_CanWorkAntNum = SaveWorldMgr::GetTotalWorkAntNum(world) - world.saveHoneydewData.antAssignNum();
    DigSystem* dig = DigSystem::Existing();
    MeatCollectSystem* meat = MeatCollectSystem::Existing();
    FreeAntSystem* freeAnts = FreeAntSystem::Existing();
    const bool digging = dig && !dig->m_DigFinish;
    const bool plants = m_PlantCarry && m_PlantCarry->CanCollect();
    const bool meatWork = meat && meat->CanAutoAssign();
    std::vector<bool> mineWork;
    for (IFragmentCarry* mine : mineIFragments)
        mineWork.push_back(mine && mine->CanCollect());
    m_GroupNum = int(digging) + int(plants) + int(meatWork);
    for (bool works : mineWork)
        m_GroupNum += int(works);
    if (m_GroupNum == 0) return;
    m_OneGroupNum = m_CanWorkAntNum / m_GroupNum;
    m_Remainder = m_CanWorkAntNum % m_GroupNum;

    // Each number through its controller when there is one, else in its record.
    auto set = [](IAnt* ctrl, SaveBaseArchiveData& record, int num) {
        if (ctrl)
            ctrl->SetAssignAntNum(num);
        else
            record.SetAntAssignNum(num);
    };
    set(freeAnts, world.saveFreeAntData, 0);
    set(dig, world.digData, 0);
    set(m_PlantAnt, world.savePlantCollectionData, 0);
    set(meat, world.saveMeatCollectionData, 0);
    for (IAnt* mine : mineIAnts)
        if (mine) mine->SetAssignAntNum(0);
    if (meatWork) {
        num01 = m_OneGroupNum + m_Remainder;
        set(meat, world.saveMeatCollectionData, num01);
        m_Remainder = 0;
    }
    if (digging) {
        num02 = m_OneGroupNum + m_Remainder;
        set(dig, world.digData, num02);
        m_Remainder = 0;
    }
    if (plants) {
        num03 = m_OneGroupNum + m_Remainder;
        set(m_PlantAnt, world.savePlantCollectionData, num03);
        m_Remainder = 0;
    }
    for (size_t i = 0; i < mineIAnts.size(); ++i)
        if (mineWork[i] && mineIAnts[i]) mineIAnts[i]->SetAssignAntNum(m_OneGroupNum);
    // What no group took (a share of 0, or a remainder none of meat, digging and plants
    // took) stays with the free pool, so the numbers still add up to the ants there are.
    const int given = SaveWorldMgr::GetTotalWorkAntNum(world) - world.saveHoneydewData.antAssignNum();
    if (const int left = m_CanWorkAntNum - given; left > 0) set(freeAnts, world.saveFreeAntData, left);
    // Queued: the controllers hand their ants over on the next event update.
    FireEvent<AntAssignEventArgs>(this);
}

} // namespace Moru

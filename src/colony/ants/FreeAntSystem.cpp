/*
 * Keeps the pool of work ants that have no job. BuildScene shows as many ants as the save counts,
 * AssiginAnt takes in ants handed over and sends them to the hall, and ShowHatched serves both the
 * game's hatching and the developer panel. New ants arrive through the callback given to
 * ShowJobAnt, so the counting is done there and not where the ant is requested.
 */
#include "colony/ants/FreeAntSystem.h"

#include "shell/scenes/PointMgr.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "save/records/SaveWorldMgr.h"

namespace Moru {

// The pool's ant-count events are queued (heard on the next event update): their
// listeners, the ant label and the ant-number tasks, need them no sooner.

void FreeAntSystem::BuildScene(std::function<void(int)> callback) {
    m_SaveData = &SaveWorldMgr::Instance().SaveData()->saveFreeAntData;
    // Only the number of ants comes from the save: a count of 3 shows three ants with new serial
    // ids at newly drawn points. With 0 none is shown, and the load wait below still gets its
    // callback.
    for (int i = 0; i < m_SaveData->antAssignNum(); ++i)
        CreateFreeWorkAnt(nullptr, EntityExtension::GenerateSerialId(), BirthNodeId);
    StartWaitLoad(std::move(callback));
}

void FreeAntSystem::Init() {
    SubscribeAntAssign();
    FireEvent<AntTotalChangeEventArgs>(this, 0, 0);
}

void FreeAntSystem::AssiginAnt(EntityMoru* antEnt) {
    auto* ant = dynamic_cast<AntWorkEntity*>(antEnt);
    if (!ant) return;
    m_AntLst.push_back(ant);
    // A free ant never works.
    BackRest(ant);
}

void FreeAntSystem::BackRest(EntityMoru* antEnt) {
    PointMgr* points = PointMgr::Instance();
    IAntControlExtension::BackRestExt(this, dynamic_cast<AntWorkEntity*>(antEnt),
                                      points ? points->GetHallRandomPos() : glm::vec3(0.f), HallNodeId);
}

void FreeAntSystem::CreateFreeWorkAnt(std::function<void(AntWorkEntity*)> callback, int serialId,
                                      int hatchNode) {
    PointMgr* points = PointMgr::Instance();
    const glm::vec3 at = points ? points->GetDigAntBornRandomPoint() : glm::vec3(0.f);
    engine::Ref<FreeAntSystem> self(this);
    ShowJobAnt(
        serialId, at, WorkAntType::Free, hatchNode,
        [self, callback](AntWorkEntity* ant) {
            // These ants are in the saved count already, so only the event goes out. The Ref is
            // tested because the pool may be gone when the ant appears; the caller's callback runs
            // either way.
            if (auto* pool = self.Get()) FireEvent<AntTotalChangeEventArgs>(pool, 0, 1);
            if (callback) callback(ant);
        },
        true);
}

void FreeAntSystem::ShowHatched(std::function<void(AntWorkEntity*)> callback, const glm::vec3& position,
                                int hatchNode, bool developer) {
    engine::Ref<FreeAntSystem> self(this);
    ShowJobAnt(
        EntityExtension::GenerateSerialId(), position, WorkAntType::Free, hatchNode,
        [self, callback, developer](AntWorkEntity* ant) {
            if (callback) callback(ant);
            FreeAntSystem* pool = self.Get();
            if (!pool) return;
            // Raised once the ant is shown, for a developer's ant too: a pool of 4 becomes 5. The
            // caller's callback has run by then.
            pool->SetAssignAntNum(pool->GetAntAssignNum() + 1);
            // A hatched ant rests in the hall; the callers count it themselves.
            if (!developer)
                pool->BackRest(ant);
            else
                FireEvent<AntTotalChangeEventArgs>(pool, 0, 1);
        },
        false);
}

void FreeAntSystem::HatchFreeAnt(std::function<void(AntWorkEntity*)> callback, const glm::vec3& position,
                                 int hatchNode) {
    ShowHatched(std::move(callback), position, hatchNode, false);
}

#if ANT_DEVELOPER_TOOLS
void FreeAntSystem::TestFreeAnt(std::function<void(AntWorkEntity*)> callback, const glm::vec3& position) {
    ShowHatched(std::move(callback), position, HallNodeId, true);
}
#endif

} // namespace Moru

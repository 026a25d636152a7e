/*
 * Runs the meat job over m_DeadLst, the list of corpses on show, which callbacks fill and
 * MonsterDeadEntity::Destroy empties. BuildScene requests the ants and saved corpses, and Init
 * then picks a corpse and sends idle ants to it. ToWork is the gate for each ant: it readies
 * corpses, then starts the bite state or sends the ant to rest. Piece queries go through Holder,
 * which finds the corpse that owns a piece. Corpse states live in the save records, so what is
 * chosen here carries over into the save.
 */
#include "colony/meat/MeatCollectSystem.h"

#include <algorithm>

#include "colony/ants/AntWorkMeatStates.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "shell/scenes/PointMgr.h"
#include "colony/meat/MonsterDeadEntity.h"
#include "core/CommonUtility.h"
#include "formulas/EquationUtility.h"
#include "core/GameDataUtils.h"
#include "engine/Log.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

// ---- scene system ----

void MeatCollectSystem::BuildScene(std::function<void(int)> callBack) {
    m_SaveData = &SaveWorldMgr::Instance().SaveData()->saveMeatCollectionData;
    for (int i = 0; i < m_SaveData->antAssignNum(); ++i)
        CreateMeatWorkAnt(nullptr, EntityExtension::GenerateSerialId());
    auto& corpses = m_SaveData->saveMonsterDeadLst;
    const int64_t now = GameDataUtils::GetCurDayTotalSeconds();
    // Walks from the back because erasing an entry shifts only those behind it, which have already
    // been visited.
    for (int i = int(corpses.size()) - 1; i >= 0; --i) {
        std::shared_ptr<SaveMonsterDeadData> dead = corpses[size_t(i)];
        if (!dead) {
            corpses.erase(corpses.begin() + i);
            continue;
        }
        // A corpse nobody took up within its wait is gone.
        if (dead->deadState == MonsterDeadState::WaitUnionCarry && now - dead->createTime > dead->waitCD) {
            corpses.erase(corpses.begin() + i);
            continue;
        }
        CreateDeadEntityBySave(nullptr, EntityExtension::GenerateSerialId(), dead);
    }
    StartWaitLoad(std::move(callBack));
}

void MeatCollectSystem::Init() {
    SubscribeAntAssign();
    // The corpse is chosen before ants are sent, so the first ant already finds one in
    // FragmentCollecting if there is any to bite.
    SetNextCollectingMeat();
    AssiginWork();
}

void MeatCollectSystem::CreateMeatWorkAnt(std::function<void(AntWorkEntity*)> callBack, int serialId) {
    PointMgr* points = PointMgr::Instance();
    const glm::vec3 at = points ? points->GetMeatAntBornRandomPoint() : glm::vec3(0.f);
    ShowJobAnt(serialId, at, WorkAntType::Meat, MeatNodeId, std::move(callBack), true);
}

void MeatCollectSystem::ShowCorpse(int serialId, std::shared_ptr<SaveMonsterDeadData> deadData,
                                   CorpseShown shown, bool trackLoad) {
    // Marked unfinished before the request goes out, so a callback that runs at once can still set
    // it to true afterwards.
    if (trackLoad) m_FinishLoadAssets[serialId] = false;
    auto* entities = framework::Svc<framework::EntityService>();
    if (entities && deadData) {
        // The callback holds a Ref rather than this, because it may run after the system is gone;
        // it then does nothing.
        engine::Ref<MeatCollectSystem> self(this);
        EntityExtension::ShowEntityCallBack(
            *entities,
            [self, serialId, shown, trackLoad](framework::Entity* entity) {
                MeatCollectSystem* meat = self.Get();
                if (!meat) return;
                if (auto* corpse = entity ? dynamic_cast<MonsterDeadEntity*>(entity->Logic()) : nullptr) {
                    // Listed before the shown callback runs: the one from CreateDeadEntityByFight
                    // calls AssiginWork, which has to find the new corpse in m_DeadLst.
                    meat->m_DeadLst.push_back(corpse);
                    if (shown) shown(corpse);
                }
                if (trackLoad) meat->m_FinishLoadAssets[serialId] = true;
            },
            std::make_shared<MonsterDeadData>(serialId, deadData->entityId, deadData));
    }
    // A request that failed at once (no row, no class) reports its load all the same.
    if (trackLoad && !EntityExtension::HasPendingCallback(serialId)) m_FinishLoadAssets[serialId] = true;
}

void MeatCollectSystem::CreateDeadEntityBySave(CorpseShown callBack, int serialId,
                                               std::shared_ptr<SaveMonsterDeadData> deadData) {
    ShowCorpse(serialId, std::move(deadData), std::move(callBack), true);
}

void MeatCollectSystem::CreateDeadEntityByFight(std::shared_ptr<SaveMonsterDeadData> deadData,
                                                CorpseShown callBack) {
    // The load is not tracked, since this corpse appears during play and has no part in the wait
    // that BuildScene starts. The caller's callback runs before the ants are assigned, so they see
    // whatever it changed on the corpse.
    engine::Ref<MeatCollectSystem> self(this);
    ShowCorpse(
        EntityExtension::GenerateSerialId(), std::move(deadData),
        [self, callBack](MonsterDeadEntity* corpse) {
            if (callBack) callBack(corpse);
            if (MeatCollectSystem* meat = self.Get()) meat->AssiginWork();
        },
        false);
}

// ---- the job ----

void MeatCollectSystem::AssiginWork() {
    for (const auto& ref : WalkAnts())
        if (AntWorkEntity* ant = ref.Get(); ant && !ant->IsWorking()) ToWork(ant);
}

void MeatCollectSystem::ToWork(AntWorkEntity* ant) {
    if (!ant) return;
    // A nested call for the same ant rests it and leaves the mark to the outer call, which erases
    // it at the end. A new return placed between the insert and that erase would leave the ant
    // marked, and its next ToWork would send it to rest.
    if (m_InToWork.count(ant)) {
        BackRest(ant);
        return;
    }
    m_InToWork.insert(ant);
    // Works on a copy, because CarryUnionfinish calls SetNextCollectingMeat, which can destroy
    // finished corpses and so shrink m_DeadLst in the middle of the loop.
    const auto corpses = m_DeadLst;
    // Corpses still waiting for carriers are opened up where they lie. Passing false for
    // assignWork keeps CarryUnionfinish from calling AssiginWork, which would come back into
    // ToWork for the other idle ants.
    for (const auto& ref : corpses)
        if (MonsterDeadEntity* corpse = ref.Get();
            corpse && corpse->GetState() == MonsterDeadState::WaitUnionCarry)
            corpse->CarryUnionfinish(true, false);
    // The current corpse may just have run out of pieces. This clears it and promotes the next
    // one, and the second check covers the case where none is left.
    if (!CanCollect()) SetNextCollectingMeat();
    if (CanCollect())
        ant->ChangeFmsState<AntWorkMeatRayCollectState>();
    else
        BackRest(ant);
    m_InToWork.erase(ant);
}

void MeatCollectSystem::SetNextCollectingMeat() {
    const auto corpses = m_DeadLst;
    // Destroy takes the corpse out of m_DeadLst, so this pass runs over a copy, while the two
    // passes below change no list and use the original.
    for (const auto& ref : corpses)
        if (MonsterDeadEntity* corpse = ref.Get(); corpse && corpse->IsCollectFinish()) {
            corpse->CollectFinish();
            corpse->Destroy();
        }
    // A corpse still being bitten blocks any promotion, so calling this repeatedly does not open a
    // second one.
    for (const auto& ref : m_DeadLst)
        if (MonsterDeadEntity* corpse = ref.Get();
            corpse && corpse->GetState() == MonsterDeadState::FragmentCollecting)
            return;
    for (const auto& ref : m_DeadLst)
        if (MonsterDeadEntity* corpse = ref.Get();
            corpse && corpse->GetState() == MonsterDeadState::FragmentWaitCollect) {
            corpse->SetDeadState(MonsterDeadState::FragmentCollecting);
            return;
        }
}

// The state alone is not enough: a corpse stays in FragmentCollecting after its last piece is
// taken, until SetNextCollectingMeat removes it.
bool MeatCollectSystem::CanCollect() {
    for (const auto& ref : m_DeadLst)
        if (MonsterDeadEntity* corpse = ref.Get();
            corpse && corpse->GetState() == MonsterDeadState::FragmentCollecting &&
            !corpse->IsCollectFinish())
            return true;
    return false;
}

IFragment* MeatCollectSystem::GetCarryFragment(engine::Transform* antTF, int type) {
    (void)type;
    MonsterDeadEntity* nearest = nullptr;
    // Compared with squared distances, so it reaches about 31,600 units; a corpse beyond that is
    // not chosen.
    float best = 1e9f;
    const glm::vec3 at = antTF ? antTF->position() : glm::vec3(0.f);
    for (const auto& ref : m_DeadLst) {
        MonsterDeadEntity* corpse = ref.Get();
        if (!corpse || corpse->GetState() != MonsterDeadState::FragmentCollecting) continue;
        const glm::vec3 d = corpse->transform()->position() - at;
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        // On equal distance the later corpse in the list.
        if (squared <= best) {
            best = squared;
            nearest = corpse;
        }
    }
    return nearest ? nearest->GetFoodFragment(0) : nullptr;
}

// A piece stays in its corpse's list after it has been bitten, so the owner can still be found
// while an ant carries the piece away.
MonsterDeadEntity* MeatCollectSystem::Holder(IFragment* fc) {
    for (const auto& ref : m_DeadLst)
        if (MonsterDeadEntity* corpse = ref.Get(); corpse && corpse->IsExist(fc)) return corpse;
    return nullptr;
}

void MeatCollectSystem::SetAreadyCollect(IFragment* fc) {
    if (MonsterDeadEntity* corpse = Holder(fc)) corpse->SetAreadyCollect(fc);
}

float MeatCollectSystem::GetCarryScale(IFragment* fc) {
    MonsterDeadEntity* corpse = Holder(fc);
    return corpse ? corpse->GetCarryScale() : 0.f;
}

bool MeatCollectSystem::IsExist(IFragment* fc) {
    return Holder(fc) != nullptr;
}

IdleNum MeatCollectSystem::CalculateLoadCapacity(IFragment* fc) {
    MonsterDeadEntity* corpse = Holder(fc);
    if (!corpse || !corpse->SaveDeathData()) {
        engine::Log::Error("ent is null");
        return IdleNum();
    }
    const SaveMonsterDeadData& dead = *corpse->SaveDeathData();
    // The amount depends on the corpse's record and nest, not on which piece fc is, so pieces of
    // one corpse give equal loads.
    return EquationUtility::CalculateLoadMeatCapacity(dead.Id, dead.Lv, dead.IsFirstKill, true,
                                                      CommonUtility::GetGuardPosTypeByNestId(dead.nestPosId));
}

void MeatCollectSystem::RemoveDeadEntity(MonsterDeadEntity* ent) {
    m_DeadLst.erase(std::remove_if(m_DeadLst.begin(), m_DeadLst.end(),
                                   [ent](const engine::Ref<MonsterDeadEntity>& r) { return r.Raw() == ent; }),
                    m_DeadLst.end());
}

// ---- controller ----

void MeatCollectSystem::AssiginAnt(EntityMoru* antEnt) {
    auto* ant = dynamic_cast<AntWorkEntity*>(antEnt);
    if (!ant) return;
    m_AntLst.push_back(ant);
    ToWork(ant);
}

void MeatCollectSystem::BackRest(EntityMoru* antEnt) {
    auto* ant = dynamic_cast<AntWorkEntity*>(antEnt);
    PointMgr* points = PointMgr::Instance();
    IAntControlExtension::BackRestExt(
        this, ant, points ? points->GetPlantAntBornRandomPoint() : glm::vec3(0.f), MeatNodeId);
}

} // namespace Moru

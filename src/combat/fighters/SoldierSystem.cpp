/*
 * Keeps the colony's soldiers: it shows them from their save records, sorts them into a follow, a
 * defence and an injured list, and moves them between these as they switch group, fall or are
 * cured. Showing ends in a callback, so lists are filled there and not at the request. Behaviour
 * trees reach the follow and defence lists through global variables, and their tasks call back
 * into the system to join or leave the defence. The patrol is shared: one current point and the
 * isWait and isPatrol flags steer all the patrolling defenders together.
 */
#include "combat/fighters/SoldierSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "combat/CombatPorts.h"
#include "shell/scenes/PointMgr.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierRecordServices.h"
#include "formulas/EquationUtility.h"
#include "core/ResourcesLoadMgr.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveWorldData.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

namespace {
SoldierBaseEntity* SoldierOn(const engine::Transform* t) {
    return t && t->gameObject() ? t->gameObject()->Get<SoldierBaseEntity>() : nullptr;
}

// Compares transform addresses. It guards the additions to the follow and defence lists, which
// must not hold a unit twice.
bool HasUnit(const platform::TransformList& list, const engine::Transform* t) {
    return std::any_of(list.begin(), list.end(), [t](const auto& r) { return r.Get() == t; });
}

bool Erase(platform::TransformList& list, const engine::Transform* t) {
    auto it = std::find_if(list.begin(), list.end(), [t](const auto& r) { return r.Get() == t; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Where injured soldiers wait out of sight.
const glm::vec3 InjuredParking{1000.f, 10001.f, 1000000.f};
} // namespace

glm::vec3 SoldierSystem::GroundPoint(bool remote) const {
    PointMgr* points = PointMgr::Existing();
    if (!points) return glm::vec3(0.f);
    return remote ? points->GetRemoteSoldierRandomPoint() : points->GetShortSoldierRandomPoint();
}

// ---- build ----

void SoldierSystem::BuildScene(std::function<void(int)> callback) {
    SaveSoldierAntData& data = SavePlayerMgr::Instance().GetSholdierData();
    m_SaveData = &data;
    if (auto* tree = gameObject()->AddComponent<platform::BehaviorTree>()) {
        tree->startOnEnable = true;
        tree->pauseOnDisable = true;
        queueBehaviorTree = tree;
        if (auto asset = ResourcesLoadMgr::LoadBehaviorTree(QueueTree)) tree->SetTreeAsset(asset);
    }
    // The flag is set whatever the callback receives, so a soldier that could not be built still
    // counts as finished.
    auto marker = [this](int serialId) {
        return [this, serialId](SoldierBaseEntity*) { m_FinishLoadAssets[serialId] = true; };
    };
    // One sample point per kind serves as the yardstick for the saved positions. A record farther
    // than GroundReach from it gets its own fresh ground point, while nearer ones keep the place
    // where they were saved.
    glm::vec3 remoteSample = GroundPoint(true);
    for (auto& record : data.remoteAntLst) {
        if (!record) continue;
        int serialId = EntityExtension::GenerateSerialId();
        // Set to false before the request, because a callback that ran at once would otherwise
        // have its true overwritten.
        m_FinishLoadAssets[serialId] = false;
        if (glm::distance(record->pos, remoteSample) > GroundReach) record->pos = GroundPoint(true);
        CreateRemoteAnt(marker(serialId), serialId, record, GroundNode);
    }
    glm::vec3 shortSample = GroundPoint(false);
    for (auto& record : data.shortAntLst) {
        if (!record) continue;
        int serialId = EntityExtension::GenerateSerialId();
        m_FinishLoadAssets[serialId] = false;
        if (glm::distance(record->pos, shortSample) > GroundReach) record->pos = GroundPoint(false);
        CreateShortAnt(marker(serialId), serialId, record, GroundNode);
    }
    for (auto& record : data.shortInjuredAntLst) {
        if (!record) continue;
        int serialId = EntityExtension::GenerateSerialId();
        m_FinishLoadAssets[serialId] = false;
        // No distance test here: ShowInjured puts these soldiers at the parking place whatever
        // their record says.
        CreateShortInjuredAnt(marker(serialId), serialId, record);
    }
    for (auto& record : data.remoteInjuredAntLst) {
        if (!record) continue;
        int serialId = EntityExtension::GenerateSerialId();
        m_FinishLoadAssets[serialId] = false;
        CreateRemoteInjuredAnt(marker(serialId), serialId, record);
    }
    isWait = true;
    if (PointMgr* points = PointMgr::Existing()) allDefPathPos = points->GetDefPatrolPath();
    if (!allDefPathPos.empty())
        defPatrolPos = allDefPathPos[size_t(engine::Rng::Int(0, int(allDefPathPos.size())))];
    StartWaitLoad(std::move(callback));
}

void SoldierSystem::Init() {
    InstallSoldierRecordServices();
    // The handlers capture this, so OnDestroyed has to drop the subscriptions before the system
    // goes away.
    m_OnSoldierNum.Subscribe<SoldierNumChangeEventArgs>(
        [this](const void* s, SoldierNumChangeEventArgs& e) { SoldierUpdateEvent(s, e); });
    // Heard and left alone: nothing is assigned here.
    m_OnAutoAssign.Subscribe<SoldierAutoAssignEventArgs>([](SoldierAutoAssignEventArgs&) {});
    m_OnEnterFight.Subscribe<EnterFightEventArgs>(
        [this](const void* s, EnterFightEventArgs& e) { EnterFightEvent(s, e); });
    m_OnFightFinish.Subscribe<FightFinishEventArgs>(
        [this](const void* s, FightFinishEventArgs& e) { FightFinishEvent(s, e); });
    if (PointMgr* points = PointMgr::Existing()) {
        platform::Globals::Set("ShortSoldierDefPoint", points->shortSoldierdefPoint);
        platform::Globals::Set("RemoteSoldierDefPoint", points->remoteSoldierDefPoint);
    }
}

void SoldierSystem::OnDestroyed() {
    UninstallSoldierRecordServices();
    m_OnSoldierNum.Unsubscribe();
    m_OnAutoAssign.Unsubscribe();
    m_OnEnterFight.Unsubscribe();
    m_OnFightFinish.Unsubscribe();
    ReleaseInstance();
}

// ---- showing soldiers ----

template <class TData, class TRecord>
void SoldierSystem::ShowHealthy(ShownFn callback, int serialId, std::shared_ptr<TRecord> record, int nodeId,
                                int model, bool remote) {
    // Without the entity service or a record nothing is shown and the callback is not called. Once
    // a show has been requested, a result that is not a soldier reaches the callback as null.
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !record) return;
    auto data = std::make_shared<TData>(serialId, model, FightType::None, record);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [this, callback, record, nodeId, remote](framework::Entity* shown) {
            SoldierBaseEntity* soldier = shown ? shown->LogicAs<SoldierBaseEntity>() : nullptr;
            if (!soldier) {
                if (callback) callback(nullptr);
                return;
            }
            soldier->SetPathfId(nodeId, PathType::AI);
            if (engine::NavAgent* agent = soldier->m_Agent.Get()) {
                agent->SetEnabled(true);
                // A saved position of exactly zero counts as not set and is replaced by a ground
                // point. The agent is enabled first, since a disabled one cannot be warped onto
                // the navigation mesh.
                agent->Warp(record->pos == glm::vec3(0.f) ? GroundPoint(remote) : record->pos);
            }
            if (remote)
                soldier->SetCampType(CampType::Player);
            else
                soldier->SetCampTypeValue(CampType::Player);
            // Only soldiers on the ground node join the lists and start their behaviour. One shown
            // on another node, such as a room, is just placed and handed to the callback.
            if (nodeId == GroundNode) {
                FireEventNow<SoldierAutoAssignEventArgs>(this, soldier->transform());
                AddHeathSoldier(soldier);
            }
            if (callback) callback(soldier);
        },
        data);
}

void SoldierSystem::CreateRemoteAnt(ShownFn callback, int serialId, std::shared_ptr<SaveRemoteAntData> record,
                                    int nodeId) {
    ShowHealthy<RemoteAntData>(std::move(callback), serialId, std::move(record), nodeId, RemoteModel, true);
}

void SoldierSystem::CreateShortAnt(ShownFn callback, int serialId, std::shared_ptr<SaveShortAntData> record,
                                   int nodeId) {
    ShowHealthy<ShortAntData>(std::move(callback), serialId, std::move(record), nodeId, ShortModel, false);
}

template <class TData, class TRecord>
void SoldierSystem::ShowInjured(ShownFn callback, int serialId, std::shared_ptr<TRecord> record, int model) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !record) return;
    auto data = std::make_shared<TData>(serialId, model, FightType::None, record);
    // Has to follow the construction, because the data's constructor has just taken the record's
    // position. The record itself keeps its saved place.
    data->SetPosition(InjuredParking);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [this, callback](framework::Entity* shown) {
            SoldierBaseEntity* soldier = shown ? shown->LogicAs<SoldierBaseEntity>() : nullptr;
            if (!soldier) {
                if (callback) callback(nullptr);
                return;
            }
            soldier->SetPathfId(GroundNode, PathType::AI);
            // Listed before the callback runs, so a cure requested from inside it already finds
            // the soldier.
            m_InjuredLst.emplace_back(soldier->gameObject());
            if (callback) callback(soldier);
            engine::Ref<engine::NavAgent> agent = soldier->m_Agent;
            // The agent is switched off for about one frame and then on again. The timer holds a
            // Ref instead of a raw pointer, since the soldier may be gone by the time it fires.
            if (engine::NavAgent* a = agent.Get()) a->SetEnabled(false);
            TimerTool::OpenOnce(engine::Time::dt, [agent] {
                if (engine::NavAgent* a = agent.Get()) a->SetEnabled(true);
            });
        },
        data);
}

void SoldierSystem::CreateRemoteInjuredAnt(ShownFn callback, int serialId,
                                           std::shared_ptr<SaveRemoteAntData> record) {
    ShowInjured<RemoteAntData>(std::move(callback), serialId, std::move(record), RemoteModel);
}

void SoldierSystem::CreateShortInjuredAnt(ShownFn callback, int serialId,
                                          std::shared_ptr<SaveShortAntData> record) {
    ShowInjured<ShortAntData>(std::move(callback), serialId, std::move(record), ShortModel);
}

void SoldierSystem::CreateDeathAnt(ShownFn callback, int serialId,
                                   std::shared_ptr<SaveSoldierAntDataBase> record, int nodeId) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !record) return;
    std::shared_ptr<EntityData> data;
    // The record's dynamic type decides the kind: a ranged record gives ranged data, and every
    // other record is treated as melee.
    if (std::dynamic_pointer_cast<SaveRemoteAntData>(record))
        data = std::make_shared<RemoteAntData>(serialId, RemoteModel, FightType::None, record);
    else
        data = std::make_shared<ShortAntData>(serialId, ShortModel, FightType::None, record);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [callback, record, nodeId](framework::Entity* shown) {
            SoldierBaseEntity* soldier = shown ? shown->LogicAs<SoldierBaseEntity>() : nullptr;
            if (soldier) {
                soldier->SetPathfId(nodeId, PathType::AI);
                if (engine::NavAgent* agent = soldier->m_Agent.Get()) {
                    agent->SetEnabled(true);
                    agent->Warp(record->pos);
                }
                soldier->SetCampTypeValue(CampType::Player);
                // Marked healthy only once the soldier is really there, so a failed show leaves
                // the record's state as it was. The soldier is not put on a list here; that is
                // left to the callback.
                record->healthState = HealthState::Health;
            }
            if (callback) callback(soldier);
        },
        data);
}

// ---- lists ----

void SoldierSystem::AddHeathSoldier(SoldierBaseEntity* soldier) {
    if (!soldier) return;
    soldier->m_OwnerCtr = nullptr;
    soldier->RefreshBehavior();
    engine::Transform* t = soldier->transform();
    // A defender is not added to the defence list here. It only gets its tree started, and
    // AttackJoinDef does the listing. A unit already on its list returns early, so its behaviour
    // is not enabled a second time.
    if (soldier->GetInsectGroupType() != InsectGroupType::DefAnt) {
        if (HasUnit(*m_FollowLst, t)) return;
        m_FollowLst->emplace_back(t);
    } else if (HasUnit(*m_DefLst, t)) {
        return;
    }
    soldier->EnableBehavior();
}

// The list pointers themselves are published. The functions here therefore change both lists in
// place and never put a new list behind the pointer, which would leave the trees with the old one.
void SoldierSystem::SetBehavoirGlobalVariables() {
    platform::Globals::Set("AllDefSoldiers", m_DefLst);
    platform::Globals::Set("AllHealthSoldiers", m_FollowLst);
}

void SoldierSystem::AttackJoinDef(engine::Transform* t) {
    SoldierBaseEntity* soldier = SoldierOn(t);
    if (!soldier) return;
    // Added to one list and removed from the other in the same call, so a soldier is not counted
    // as follower and defender at once. Calling it again for a defender adds no second entry.
    if (!HasUnit(*m_DefLst, t)) m_DefLst->emplace_back(t);
    Erase(*m_FollowLst, t);
    soldier->RefreshBehavior(InsectGroupType::DefAnt);
    soldier->EnableBehavior();
}

void SoldierSystem::AttackCancelDef(engine::Transform* t) {
    SoldierBaseEntity* soldier = SoldierOn(t);
    if (!soldier) return;
    Erase(*m_DefLst, t);
    // Only a soldier no more than one unit below the ground point becomes a follower again: with
    // the ground at y = 5 it needs y of at least 4. One that is deeper leaves the defence without
    // entering the follow list.
    if (!HasUnit(*m_FollowLst, t) && t->position().y >= GroundPoint(true).y - 1.f)
        m_FollowLst->emplace_back(t);
    soldier->RefreshBehavior(InsectGroupType::AttackAnt);
    soldier->DisableBehavior();
}

SoldierBaseEntity* SoldierSystem::FindInList(const platform::TransformList& list,
                                             const std::shared_ptr<SaveSoldierAntDataBase>& record) const {
    // Matches by the record's Id, not by its address, so another record object with the same Id
    // finds the soldier too. Entries whose object is gone are skipped.
    for (const auto& ref : list)
        if (SoldierBaseEntity* s = SoldierOn(ref.Get()))
            if (auto own = s->Record(); own && record && own->Id == record->Id) return s;
    return nullptr;
}

void SoldierSystem::SwitchSoldierGroup(const std::shared_ptr<SaveSoldierAntDataBase>& record,
                                       InsectGroupType group) {
    // The record's group is compared first, so asking for the present group changes nothing. The
    // soldier must leave its old list before AddHeathSoldier, which returns early for a unit it
    // still finds listed and would not start the new tree.
    if (!record || record->groupType == group) return;
    SoldierBaseEntity* soldier = FindInList(*m_FollowLst, record);
    if (soldier)
        Erase(*m_FollowLst, soldier->transform());
    else if ((soldier = FindInList(*m_DefLst, record)))
        Erase(*m_DefLst, soldier->transform());
    // A soldier on neither list keeps its group; the injured list is not searched.
    if (!soldier) return;
    soldier->SetInsectGroupType(group);
    if (soldier->IsHealth()) AddHeathSoldier(soldier);
}

glm::vec3 SoldierSystem::GetSoldierAntPos(const std::shared_ptr<SaveSoldierAntDataBase>& record) const {
    if (SoldierBaseEntity* s = FindInList(*m_FollowLst, record)) return s->transform()->position();
    if (SoldierBaseEntity* s = FindInList(*m_DefLst, record)) return s->transform()->position();
    // Zero also stands for "not found", so callers can't tell it from a soldier standing at the
    // origin.
    return glm::vec3(0.f);
}

// ---- the defence patrol ----

void SoldierSystem::SetArriveDefPoint() {
    // Arrived defenders call this on every tick. The flag lets only the first of them start the
    // pause of 3 to 6 seconds; the others share it.
    if (isPatrol) return;
    isWait = true;
    isPatrol = true;
    engine::Ref<SoldierSystem> self(this);
    TimerTool::OpenOnce(engine::Rng::Float(3.f, 6.f), [self] {
        SoldierSystem* s = self.Get();
        if (!s) return;
        // Another point of the path when it has one; a path of one distinct point keeps it.
        std::vector<glm::vec3> others;
        // With a path of A, B and C and the patrol at A, the draw is between B and C, so the group
        // does not pick the point it is standing on.
        for (const auto& p : s->allDefPathPos)
            if (p != s->defPatrolPos) others.push_back(p);
        if (!others.empty()) s->defPatrolPos = others[size_t(engine::Rng::Int(0, int(others.size())))];
        s->isWait = false;
        // The guard is held for one more frame after isWait falls. Soldiers still standing at the
        // old point use it to take the new destination; if the guard fell at once, their next call
        // would set isWait again and begin another pause.
        TimerTool::OpenOnce(engine::Time::dt, [self] {
            if (SoldierSystem* again = self.Get()) again->isPatrol = false;
        });
    });
}

// ---- injury and cure ----

void SoldierSystem::InjuryRemove(SoldierBaseEntity* soldier) {
    if (!soldier) return;
    auto record = soldier->Record();
    if (!record) return;
    // The record must carry the live entity's id before it goes to the save data and the medical
    // room.
    record->entityId = soldier->Id();
    SaveSoldierAntData& data = SavePlayerMgr::Instance().GetSholdierData();
    // The save keeps the two kinds apart, so the record's dynamic type picks the list. The room
    // and m_InjuredLst are served after that, and CureSholdier later searches m_InjuredLst.
    if (auto remote = std::dynamic_pointer_cast<SaveRemoteAntData>(record))
        data.SetInjuredRemoteData(remote);
    else if (auto melee = std::dynamic_pointer_cast<SaveShortAntData>(record))
        data.SetInjuredShortData(melee);
    Port<IColonyRooms>::Get().ProduceInjuredAnt(record);
    m_InjuredLst.emplace_back(soldier->gameObject());
}

void SoldierSystem::CureSholdier(const std::shared_ptr<SaveSoldierAntDataBase>& record) {
    if (!record) return;
    for (auto it = m_InjuredLst.begin(); it != m_InjuredLst.end(); ++it) {
        engine::GameObject* go = it->Get();
        SoldierBaseEntity* soldier = go ? go->Get<SoldierBaseEntity>() : nullptr;
        auto own = soldier ? soldier->Record() : nullptr;
        if (!own || own->Id != record->Id) continue;
        soldier->Cure();
        // The erase invalidates the iterator, so the function returns instead of going on with the
        // loop. The save data changes only when a matching soldier was found and cured.
        m_InjuredLst.erase(it);
        SavePlayerMgr::Instance().GetSholdierData().CureInjuredData(record);
        return;
    }
}

// ---- battles ----

void SoldierSystem::GetAttackSoldiers(platform::TransformList& list) {
    if (Port<IBattleModes>::Get().IsHunting()) return;
    for (auto& ref : *m_FollowLst)
        list.push_back(ref);
    // The soldiers are handed over, not lent: once they are in the caller's list the follow list
    // is empty, and a second call adds none. While hunting, both lists stay untouched.
    m_FollowLst->clear();
}

void SoldierSystem::StopMoving() {
    // Read before the loop, which puts every soldier to idle and would wipe out the clip to
    // remember. The first follower stands for the whole group.
    if (!m_FollowLst->empty())
        if (SoldierBaseEntity* first = SoldierOn(m_FollowLst->front().Get()))
            lastAni = first->GetAnimationInteger();
    for (auto& ref : *m_FollowLst)
        if (SoldierBaseEntity* s = SoldierOn(ref.Get())) {
            if (engine::NavAgent* agent = s->m_Agent.Get()) agent->isStopped = true;
            s->PlayAnimationInteger(AnimConditionId::IdleId);
        }
}

void SoldierSystem::EnterFightEvent(const void*, EnterFightEventArgs&) {
    if (platform::BehaviorTree* tree = queueBehaviorTree.Get()) {
        tree->Stop();
        tree->SetEnabled(false);
    }
}

void SoldierSystem::FightFinishEvent(const void*, FightFinishEventArgs&) {}

// ---- the training tip ----

void SoldierSystem::SoldierUpdateEvent(const void*, SoldierNumChangeEventArgs&) {
    SaveSoldierAntData& data = SavePlayerMgr::Instance().GetSholdierData();
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    int useCount = world ? world->roomTrainCampData.useCount : 0;
    IdleNum meat = SaveBagMgr::Instance().GetMeat();
    // A record counts when it has no star yet and the meat covers the price at the camp's use
    // count, which is taken as 0 without a current world. Having exactly the price is enough, and
    // one such soldier raises the tip.
    auto affordable = [&](const std::shared_ptr<SaveSoldierAntDataBase>& r) {
        return r && r->starNum <= 0 && meat >= EquationUtility::GetPriceStrength(useCount, r->starNum);
    };
    bool found = std::any_of(data.remoteAntLst.begin(), data.remoteAntLst.end(), affordable) ||
                 std::any_of(data.shortAntLst.begin(), data.shortAntLst.end(), affordable);
    if (found) FireEventNow<GameTipsEventArgs>(this, GameTipsType::TrainAnt, false);
}

// ---- behaviour tasks ----

platform::TreeStatus SoldierAntDef::OnTick() {
    // Finishes in a single tick and reports success even without a soldier system, so the tree
    // moves on in either case.
    if (SoldierSystem* soldiers = SoldierSystem::Existing()) {
        if (AddDef)
            soldiers->AttackJoinDef(transform());
        else
            soldiers->AttackCancelDef(transform());
    }
    return platform::TreeStatus::Success;
}

void SoldierPatrol::OnStart() {
    platform::NavMovementTask::OnStart();
    entity = gameObject() ? gameObject()->Get<EntityMoru>() : nullptr;
    SoldierSystem* soldiers = SoldierSystem::Existing();
    // The spread grows with the number of defenders: 10 of them give offsets from 0 to 1.5 on x
    // and z. The offset is drawn once per start of the task; a new draw on each tick would make
    // the target jitter.
    float spread = soldiers ? 0.15f * float(soldiers->DefLst()->size()) : 0.f;
    offset = glm::vec3(engine::Rng::Float(0.f, spread), 0.f, engine::Rng::Float(0.f, spread));
    targetPos = (soldiers ? soldiers->defPatrolPos : glm::vec3(0.f)) + offset;
    SetDestination(targetPos);
}

platform::TreeStatus SoldierPatrol::OnTick() {
    SoldierSystem* soldiers = SoldierSystem::Existing();
    if (!soldiers) return platform::TreeStatus::Running;
    if (!HasArrived()) {
        // The shared point is read again on each tick, so a soldier under way turns to a new
        // patrol point without restarting the task.
        targetPos = soldiers->defPatrolPos + offset;
        SetDestination(targetPos);
        return platform::TreeStatus::Running;
    }
    soldiers->SetArriveDefPoint();
    if (engine::NavAgent* agent = Agent()) agent->isStopped = true;
    AnimConditionId ani = AnimConditionId::IdleId;
    // False here means the pause is over and a new point has been chosen. The soldier sets off for
    // the bare point, and the next tick on which it has not arrived adds its own offset again.
    if (!soldiers->isWait) {
        SetDestination(soldiers->defPatrolPos);
        ani = AnimConditionId::RunId;
    }
    if (EntityMoru* e = entity.Get())
        if (e->GetAnimationInteger() != int(ani)) e->PlayAnimationInteger(ani);
    return platform::TreeStatus::Running;
}

} // namespace Moru

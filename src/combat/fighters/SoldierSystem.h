#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "events/EventSubscription.h"
#include "platform/BehaviorTree.h"
#include "platform/MovementTasks.h"
#include "platform/TreeValues.h"
#include "save/records/SaveFightData.h"
#include "shell/ISystem.h"

namespace Moru {

class EnterFightEventArgs;
class EntityMoru;
class FightFinishEventArgs;
class SoldierBaseEntity;
class SoldierNumChangeEventArgs;

// The colony's soldier ants at home: rebuilt from the save, kept in the follow list (the
// attack group on its grounds) and the defence list (the defence group at its post), the
// injured taken into care, the defence patrol, and the hand-over to battles.
class SoldierSystem : public BaseSystem<SoldierSystem, SaveSoldierAntData> {
public:
    using ShownFn = std::function<void(SoldierBaseEntity*)>;
    static constexpr int GroundNode = 99;
    static constexpr int ShortModel = 1020;
    static constexpr int RemoteModel = 1021;
    // Beyond this distance from the ground's sample point a saved soldier is put back on it.
    static constexpr float GroundReach = 50.f;
    static constexpr const char* QueueTree = "QueueBehavior";

    platform::TransformListPtr m_FollowLst = std::make_shared<platform::TransformList>();
    platform::TransformListPtr m_DefLst = std::make_shared<platform::TransformList>();
    std::vector<engine::Ref<engine::GameObject>> m_InjuredLst;
    bool isWait = false;
    bool isPatrol = false;
    glm::vec3 defPatrolPos{0.f};
    std::vector<glm::vec3> allDefPathPos;
    int lastAni = 0;
    engine::Ref<platform::BehaviorTree> queueBehaviorTree;

    const platform::TransformListPtr& FollowLst() const { return m_FollowLst; }
    void SetFollowLst(platform::TransformListPtr list) { m_FollowLst = std::move(list); }
    const platform::TransformListPtr& DefLst() const { return m_DefLst; }

    void BuildScene(std::function<void(int)> callback) override;
    void Init() override;
    void DelayStart() override {}
    void OnDestroyed() override;

    void CreateRemoteAnt(ShownFn callback, int serialId, std::shared_ptr<SaveRemoteAntData> record,
                         int nodeId);
    void CreateShortAnt(ShownFn callback, int serialId, std::shared_ptr<SaveShortAntData> record, int nodeId);
    void CreateRemoteInjuredAnt(ShownFn callback, int serialId, std::shared_ptr<SaveRemoteAntData> record);
    void CreateShortInjuredAnt(ShownFn callback, int serialId, std::shared_ptr<SaveShortAntData> record);
    void CreateDeathAnt(ShownFn callback, int serialId, std::shared_ptr<SaveSoldierAntDataBase> record,
                        int nodeId);
    void AddHeathSoldier(SoldierBaseEntity* soldier);
    void SetBehavoirGlobalVariables();
    void AttackJoinDef(engine::Transform* soldier);
    void AttackCancelDef(engine::Transform* soldier);
    void SwitchSoldierGroup(const std::shared_ptr<SaveSoldierAntDataBase>& record, InsectGroupType group);
    glm::vec3 GetSoldierAntPos(const std::shared_ptr<SaveSoldierAntDataBase>& record) const;
    void SetArriveDefPoint();
    void InjuryRemove(SoldierBaseEntity* soldier);
    void CureSholdier(const std::shared_ptr<SaveSoldierAntDataBase>& record);
    void GetAttackSoldiers(platform::TransformList& list);
    void StopMoving();

private:
    template <class TData, class TRecord>
    void ShowHealthy(ShownFn callback, int serialId, std::shared_ptr<TRecord> record, int nodeId, int model,
                     bool remote);
    template <class TData, class TRecord>
    void ShowInjured(ShownFn callback, int serialId, std::shared_ptr<TRecord> record, int model);
    void SoldierUpdateEvent(const void* sender, SoldierNumChangeEventArgs& e);
    void EnterFightEvent(const void* sender, EnterFightEventArgs& e);
    void FightFinishEvent(const void* sender, FightFinishEventArgs& e);
    SoldierBaseEntity* FindInList(const platform::TransformList& list,
                                  const std::shared_ptr<SaveSoldierAntDataBase>& record) const;
    glm::vec3 GroundPoint(bool remote) const;

    EventSubscription m_OnSoldierNum;
    EventSubscription m_OnAutoAssign;
    EventSubscription m_OnEnterFight;
    EventSubscription m_OnFightFinish;
};

// Behaviour action of the defence trees: joins (AddDef) or leaves the defence list.
class SoldierAntDef : public platform::TreeAction {
public:
    bool AddDef = true;
    void Fields(platform::TreeFields& f) override { f("AddDef", AddDef); }
    void OnDefaults() override { AddDef = true; }
    platform::TreeStatus OnTick() override;
};

// Behaviour movement of the defence trees: walks to the shared patrol point with a small
// personal offset and reports its arrival; it never ends by itself.
class SoldierPatrol : public platform::NavMovementTask {
public:
    glm::vec3 targetPos{0.f};
    engine::Ref<EntityMoru> entity;
    glm::vec3 offset{0.f};

    void OnStart() override;
    platform::TreeStatus OnTick() override;
};

} // namespace Moru

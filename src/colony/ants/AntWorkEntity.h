#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/vec3.hpp>

#include "shell/IAnt.h"
#include "colony/IFood.h"
#include "combat/fighters/InsectBaseData.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/steering/SearchCube.h"
#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "engine/MeshAnimator.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "framework/Fsm.h"
#include "shell/entities/EntityOther.h"
#include "tables/PathInfo.h"

namespace Moru {

class EggEntity;
class MonsterDeadEntity;
class MushroomEntity;
class SaveAntWorkData;

// The data a work ant is shown with.
class AntWorkData : public InsectBaseData {
public:
    AntWorkData(int serialId, int entityId) : InsectBaseData(serialId, entityId, FightType::None) {}
};

// One dig target: the route to it, where it lies and the marker to be reached.
struct DigInfo {
    std::vector<PathInfo> pathLst;
    glm::vec3 endPos{0.f};
    engine::Ref<SearchBase> searchBase;
};

// A work ant: belongs to one job controller at a time and does its job through its own
// state machine. It walks the path network, carries what its job gives it, dies of one
// hit and shows the work-ant buffs.
class AntWorkEntity : public engine::ComponentT<AntWorkEntity, InsectBaseEntity> {
public:
    using InsectBaseEntity::ApplyDamage;
    using InsectBaseEntity::OnUpdate;
    using State = framework::FsmState<AntWorkEntity>;

    static constexpr int MoveBuffEffectId = 45016;
    static constexpr int CarryBuffEffectId = 45017;

    AntWorkEntity();
    AntWorkEntity(const AntWorkEntity& other);

    engine::Ref<IAnt> m_IControl;
    engine::Ref<engine::MeshAnimator> m_SnapshotMeshAni;
    framework::StateMachine<AntWorkEntity>* m_Fms = nullptr;
    std::vector<State*> m_StateLst;
    engine::Ref<engine::Transform> m_CarryPointTr;
    engine::Ref<IFragment> m_CarryFc;
    engine::Ref<EntityOther> m_CarryEntity;
    engine::Ref<MonsterDeadEntity> monsterDeadEntity;
    float digSpeed = 3.f;
    float collectSpeed = 3.f;
    int unionCarryPosIndex = -1;
    bool canDestroyBuff = false;
    const std::type_info* lastState = nullptr; // never assigned
    std::map<BuffType, int> buffDic;
    uint32_t soilLayer = 0; // declared, not read
    std::shared_ptr<DigInfo> curDigInfo;
    WorkAntType m_WorkAntType = WorkAntType::None;
    IdleNum carryFoodNum;
    int m_CarryEntityId = 0; // declared, not read

    IAnt* IControl() const { return m_IControl.Get(); }
    void SetIControl(IAnt* control) { m_IControl = control; }
    IFragment* carryFc() const { return m_CarryFc.Get(); }
    void SetCarryFc(IFragment* fc) { m_CarryFc = fc; }
    WorkAntType workAntType() const { return m_WorkAntType; }
    bool IsNoSleepEffect() const { return m_IsNoSleepEffect; }
    void SetIsNoSleepEffect(bool value) { m_IsNoSleepEffect = value; }
    // The current world's work-ant record: the speed rates every ant shares.
    SaveAntWorkData* WorkData() const;

    // ---- entity life cycle ----
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void OnAttached(framework::EntityLogic* childEntity, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;
    void OnDetached(framework::EntityLogic* childEntity, const framework::UserData& userData) override;
    void OnAttachTo(framework::EntityLogic* parentEntity, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;
    void OnDetachFrom(framework::EntityLogic* parentEntity, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // ---- animation: the baked-mesh clips ----
    // "IsWalk" true plays "Walk" (the name without its first two letters); false does
    // nothing.
    void PlayAnimationBool(const std::string& name, bool b) override;
    void PlayAnimationInteger(AnimConditionId id) override;
    void PlayAnimationTrigger(const std::string& name) override;
    void ResetTrigger(const std::string& name) override { (void)name; }
    void EnableAnim(bool isStop) override;
    int GetAnimationInteger() override { return 0; }
    InsectGroupType GetInsectGroupType() const override { return InsectGroupType::WorkAnt; }

    // ---- damage: one hit kills ----
    void ApplyDamage(engine::Transform* attacker, const IdleNum& damage, float hitHeight, bool isCrit,
                     bool isSkillAttack, FlyHpType flyHpType) override;
    void OnDead() override;
    void DestroyByBuff();
    void DestroyEntity();

    // ---- the state machine ----
    void CreateFsm();
    void DestroyFms();
    template <class TState> void ChangeFmsState() {
        if (m_Fms) m_Fms->template ChangeState<TState>();
    }
    template <class TState> bool IsInState() const {
        const auto* current = m_Fms ? m_Fms->Current() : nullptr;
        return current && typeid(*current) == typeid(TState);
    }
    State* CurrentState() const { return m_Fms ? m_Fms->Current() : nullptr; }
    // False while walking or resting; true in every job state and with no state.
    bool IsWorking() const;

    // ---- carrying: each sets data and starts the walk; the state decides what follows ----
    void StartCollect(IFragment* collectPlantFc, const std::vector<PathInfo>& pathLst,
                      const glm::vec3& endPos, const IdleNum& num);
    void ReFreshPlantFc(IFragment* fc);
    void StartCarry(IFragment* carryPlantFc, const std::vector<PathInfo>& pathLst, const glm::vec3& endPos);
    void StartCarrySoil(const std::vector<PathInfo>& pathLst, const glm::vec3& endPos);
    void UnloadSoil();
    void StartToDigSoil(std::shared_ptr<DigInfo> digInfo);
    // The mushroom rides at the carry point, 0.1 below it, until it is put away.
    void StartCarryMushroom(MushroomEntity* mushroom);
    void FinishCarryMushroom();
    // The egg rides at the carry point and leaves the queen room's floor; put down, it is
    // hidden and its record waits to hatch in the nest.
    void StartCarryEgg(EggEntity* egg);
    void FinishCarryEgg();

    // ---- the joint carry of a corpse (no controller starts one) ----
    void ToUnionCarry(engine::Transform* carryPoint, MonsterDeadEntity* deadEntity, int posIndex);
    void ArriveCarryPos();
    void UnionCarry(MonsterDeadEntity* deadEntity);
    void UnionCarryFinish();
    bool IsUnionCarrying() const;
    bool IsToMoveUnionCarry() const;
    bool IsToMoveUnionOrCarrying() const { return IsUnionCarrying() || IsToMoveUnionCarry(); }

    // ---- hand-over ----
    // Offers this ant, held by cur, to the first other controller that wants one; false
    // when cur does not hold too many, nobody wants one, or the ant is inside a dig path.
    bool AssignAnt(IAnt* cur);

    // ---- speeds and buffs ----
    void UpdateInfoEvent();
    void UpdateMoveSpeed();
    void AddBuffEvent(BuffType type);
    void RemoveBuffEvent(BuffType type);
    void ShowBuffEffect(BuffType type);
    void RemoveBuffEffect(BuffType type);
    void UpdateBuffEffect();

    // The step the ant is on, where every route it is given starts (a free walk at no
    // node when it has none).
    PathInfo CurrentStep() const;
    // Whether the ant has died since it was shown.
    bool IsDead() const;

private:
    void CarryToPoint(IFragment* fc);
    bool m_IsNoSleepEffect = false;
    EventSubscription m_OnUpdateData;
    EventSubscription m_OnAddBuff;
    EventSubscription m_OnRemoveBuff;
};

// A bare entity logic with a state machine of no states; no system shows it.
class AntEntity : public engine::ComponentT<AntEntity, framework::EntityLogic> {
public:
    framework::StateMachine<AntEntity>* m_Fms = nullptr;
    std::vector<framework::FsmState<AntEntity>*> m_StateLst;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
};

} // namespace Moru

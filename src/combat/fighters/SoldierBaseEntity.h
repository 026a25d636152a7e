#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/effects/AnimatorEvent.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/ui/SoldierAntUI.h"
#include "combat/fighters/SoldierData.h"
#include "engine/MeshAnimator.h"
#include "events/EventSubscription.h"
#include "framework/Fsm.h"
#include "tables/TableEnums.h"

namespace Moru {

class SaveEventArgs;

// A soldier ant of the colony, melee or ranged: its intake with the line-up skill hooks,
// its strike or arrows, its fall (wounded or dead three seconds later), resurrection,
// cure, saved position and a small state machine; it plays baked-mesh clips.
class SoldierBaseEntity : public InsectBaseEntity {
public:
    using InsectBaseEntity::ApplyDamage;
    using InsectBaseEntity::OnUpdate;
    using InsectBaseEntity::RefreshBehavior;
    using Machine = framework::StateMachine<SoldierBaseEntity>;

    static constexpr float MeleeReach = 2.f;
    static constexpr float StrikeTime = 0.47f;
    static constexpr int ArrowEntityId = 60002;
    static constexpr float ArrowSpeed = 8.f;
    static constexpr int ShotSound = 10006;
    static constexpr int ResurrectionEffect = 45104;
    static constexpr int GroundNode = 99;
    static constexpr int MedicalNode = 12;

    SoldierBaseEntity() = default;
    SoldierBaseEntity(const SoldierBaseEntity& other);

    bool isInvincible = false;
    engine::Ref<InsectBaseEntity> beAttacker;
    engine::Ref<MeshAnimatorEvent> aniEvt;
    engine::Ref<engine::MeshAnimator> m_SnapshotMeshAni;
    float m_MoveSpeed = 2.5f;
    Machine* m_Fms = nullptr;
    std::vector<framework::FsmState<SoldierBaseEntity>*> m_StateLst;
    std::map<LineupType, std::function<void()>> skillDicAction;
    std::map<LineupType, int> skillDicEffect;

    SoldierAntUI* SoldierUI() const { return dynamic_cast<SoldierAntUI*>(m_UI.Get()); }
    std::shared_ptr<SoldierBaseData> SoldierData() const {
        return std::dynamic_pointer_cast<SoldierBaseData>(m_InsectBaseData);
    }
    std::shared_ptr<SaveSoldierAntDataBase> Record() const;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void PlayAnimationBool(const std::string& name, bool b) override;
    void PlayAnimationInteger(AnimConditionId id) override;
    void PlayAnimationTrigger(const std::string& name) override;
    void ResetTrigger(const std::string& name) override { (void)name; }
    void EnableAnim(bool isStop) override;
    int GetAnimationInteger() override;

    void Attack(InsectBaseEntity* target) override;
    void ApplyDamage(engine::Transform* attacker, const IdleNum& damage, float hitHeight, bool isCrit,
                     bool isSkillAttack, FlyHpType flyHpType) override;
    void OnDead() override;
    void EnterFight() override;
    void FightFinish(SceneType sceneType) override;
    virtual void AttackDamageEvent(const std::string& text);

    void OnResurrection(float chance, float share);
    void DeadRemove();
    void Cure();
    void BornMoveLand(const glm::vec3& target);
    void UpdateMoveSpeedOffset(float factor);
    // Confirms the record and the bar; the star label stays hidden.
    bool SetAntStarNum() const;
    // A skill hook of the line-up skills, when registered.
    bool HasSkill(LineupType type) const { return skillDicAction.count(type) != 0; }
    void InvokeSkill(LineupType type);
    // The machine's current state is the walk to the ground point.
    bool IsMovingToLand() const;
    // The tree of the soldier's own group, or of the given group.
    void RefreshBehavior() override;
    void RefreshBehavior(InsectGroupType group) override;

protected:
    // Each kind: its tree names and its data class.
    virtual const char* AttackTree() const = 0;
    virtual const char* DefenceTree() const = 0;
    virtual bool IsOwnData(const InsectBaseData& data) const = 0;
    void SavePosition(const void* sender, SaveEventArgs& e);
    void RefreshStats();
    void CreateMachine();
    void DestroyMachine();
    // After a fall: wounded into the medical room, or dead.
    void RouteFallen(bool temporary);

    EventSubscription m_OnSave;
    EventSubscription m_OnCEChange;
    EventSubscription m_OnFightFinish;
    float m_SpeedOffset = 1.f;
};

class AntShortSoldierEntity : public engine::ComponentT<AntShortSoldierEntity, SoldierBaseEntity> {
public:
    bool isWalkBack = false;
    bool isStart = false;
    glm::vec3 m_StartPoint{0.f};
    glm::vec3 m_EndPoint{0.f};
    engine::Ref<engine::Transform> stone;

    void OnInit(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // Train-camp display: walks back and forth between the two points with its stone.
    void BackAndForth(const glm::vec3& start, const glm::vec3& end);

protected:
    const char* AttackTree() const override { return "Ant_Short_SholdierBehavior"; }
    const char* DefenceTree() const override { return "Ant_DEF_Short_SholdierBehavior"; }
    bool IsOwnData(const InsectBaseData& data) const override {
        return dynamic_cast<const ShortAntData*>(&data) != nullptr;
    }

private:
    bool m_Walking = false;
};

class AntRemoteSoldierEntity : public engine::ComponentT<AntRemoteSoldierEntity, SoldierBaseEntity> {
public:
    using SoldierBaseEntity::Attack;

    void OnInit(const framework::UserData& userData) override;
    void Attack(InsectBaseEntity* target) override;
    // Train-camp display: shoots at a ground point now and every 1.6 s after.
    void Attack(const glm::vec3& point);
    void AttackDamageEvent(const std::string& text) override;
    void ShootArrow(InsectBaseEntity* target);

protected:
    const char* AttackTree() const override { return "Ant_Remote_SholdierBehavior"; }
    const char* DefenceTree() const override { return "Ant_DEF_Remote_SholdierBehavior"; }
    bool IsOwnData(const InsectBaseData& data) const override {
        return dynamic_cast<const RemoteAntData*>(&data) != nullptr;
    }

private:
    void ShootDisplayArrow(const glm::vec3& point, bool withKind);
};

// ---- the soldier's states ----

class AntSoldierIdleState : public framework::FsmState<SoldierBaseEntity> {
public:
    void OnEnter(SoldierBaseEntity::Machine& fsm) override;
};

class AntSoldierMoveState : public framework::FsmState<SoldierBaseEntity> {
public:
    float m_StopDistance = 0.5f;
    void OnEnter(SoldierBaseEntity::Machine& fsm) override;
    void OnUpdate(SoldierBaseEntity::Machine& fsm, float elapseSeconds, float realElapseSeconds) override;
};

// The walk to the ground point after hatching, revival or cure; arriving joins the colony.
class AntSoldierMoveToLandState : public framework::FsmState<SoldierBaseEntity> {
public:
    float m_StopDistance = 0.5f;
    float m_CurMoveSpeed = 1.f;
    int effect = 0;
    void OnEnter(SoldierBaseEntity::Machine& fsm) override;
    void OnUpdate(SoldierBaseEntity::Machine& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(SoldierBaseEntity::Machine& fsm, bool isShutdown) override;
};

} // namespace Moru

#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "combat/CombatTypes.h"
#include "combat/buffs/FightBuff.h"
#include "combat/fighters/InsectBaseData.h"
#include "combat/ui/InsectBaseUI.h"
#include "core/IdleNum.h"
#include "core/TimerTool.h"
#include "engine/Ref.h"
#include "platform/BehaviorTree.h"
#include "platform/TreeValues.h"
#include "save/records/SaveInsectBaseData.h"
#include "shell/entities/EntityMoru.h"

namespace Moru {

class IFight;
class SaveSpecialAntInfo;

// The entity base of every fighter: nest monsters, soldier ants, hero ants and work
// ants. Battle modes, behaviour-tree tasks, projectiles and skills reach a fighter only
// through these operations; each kind overrides the ones whose rules differ. Every
// delayed step of an attack runs on a timer opened through the fighter, and hiding the
// fighter destroys them all.
// Derived logics derive from engine::ComponentT<Derived, InsectBaseEntity>.
class InsectBaseEntity : public EntityMoru {
public:
    using EntityMoru::OnUpdate;

    InsectBaseEntity() = default;
    // A copy starts without buffs and timers of its own.
    InsectBaseEntity(const InsectBaseEntity& other);
    ~InsectBaseEntity() override;

    std::shared_ptr<SaveInsectBaseData> m_SaveData;
    std::shared_ptr<InsectBaseData> m_InsectBaseData;
    // Read by every insect's update each frame: kept beside the data pointer, so the update
    // finds them on one cache line rather than three.
    bool isFighting = false;
    bool canPropertypeAtk = false;
    float curRageGap = 0.f;
    AttackType preAttackType = AttackType::Attack;
    std::optional<FightProperty> atkProperty;
    std::map<AttachedpropertyType, FightProperty> defPropertiesDic;
    bool m_Damaging = false;
    engine::Ref<InsectBaseUI> m_UI;
    engine::Ref<platform::BehaviorTree> m_BehaviourTree;
    bool isAttacking = false;
    bool isHitTime = false;
    std::unique_ptr<FightBuff> m_FightBuff;
    glm::vec3 m_PreFightPos{0.f};
    glm::quat m_PreFightRotation{1.f, 0.f, 0.f, 0.f};
    float m_Rage = 0.f;
    float m_MaxPage = 0.f;
    IFight* m_OwnerCtr = nullptr;
    std::vector<engine::Ref<TimerTool>> timerLst;

    // ---- entity life cycle ----
    void OnInit(const framework::UserData& userData) override;
    void OnRecycle() override;
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void OnAttached(framework::EntityLogic* childEntity, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;
    void OnDetached(framework::EntityLogic* childEntity, const framework::UserData& userData) override;
    void OnAttachTo(framework::EntityLogic* parentEntity, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;
    void OnDetachFrom(framework::EntityLogic* parentEntity, const framework::UserData& userData) override;
    // Path movement, regeneration out of fights, rage by time, the element volley.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void InternalSetVisible(bool visible) override;

    // ---- camp, group and kind (the save record's, unless a kind keeps its own) ----
    virtual CampType GetCampType() const;
    virtual void SetCampTypeValue(CampType camp);
    virtual InsectGroupType GetInsectGroupType() const;
    virtual void SetInsectGroupType(InsectGroupType group);
    // Kinds register their clip marks here.
    virtual void InitCustomEvent() {}
    // A hero fighter's record (the heroes' base answers it); none for other fighters.
    virtual std::shared_ptr<SaveSpecialAntInfo> HeroInfo() const { return nullptr; }
    // The melee heroes say so.
    virtual bool IsMeleeHero() const { return false; }
    // attack x (1 - defence / (attack + defence)); 1 when that is zero.
    virtual IdleNum GetDamage(const IdleNum& atk, const IdleNum& def);
    virtual engine::Ref<TimerTool> TimerOpenOnce(float seconds, std::function<void()> action);
    virtual engine::Ref<TimerTool> TimerOpenLoop(float seconds, int loopCount, std::function<void()> action,
                                                 std::function<void()> finishAction = nullptr);
    // Writes the camp and recolours the bar with it.
    virtual void SetCampType(CampType camp);
    virtual void Attack(InsectBaseEntity* target);
    virtual void ApplyDamage(engine::Transform* attacker, const IdleNum& damage, float hitHeight, bool isCrit,
                             bool isSkillAttack, FlyHpType flyHpType);
    // A plain HP loss (no rage, no hop).
    virtual void ApplyDamage(const IdleNum& damage);
    // A timed HP buff's tick: HpChange with the effect, then death when it took a healthy
    // fighter to zero.
    virtual void HpBuffChange(const IdleNum& amount, int increaseType);
    // Healing (increaseType 1 or more) or loss without hit reactions; never kills.
    virtual void HpChange(const IdleNum& amount, int increaseType, bool isShowEffect);
    virtual void HitBack(engine::Transform* attacker, float hitHeight, float duration);
    virtual void OnDead() {}
    virtual void InitBar();
    virtual void RefreshBehavior() {}
    virtual void RefreshBehavior(InsectGroupType group) { (void)group; }
    // Loads the named tree unless the tree already runs that one.
    virtual void RefreshBehavior(const std::string& treeName);
    virtual AttackType GetNextAttackType();
    virtual int GetAttackType(int attackNum) {
        (void)attackNum;
        return 0;
    }
    virtual void RemoveShieldEff() {}
    virtual void AddShieldBuffEff() {}
    virtual void RemoveHpBuffEff() {}
    virtual void AddHpBuffEff() {}
    // Keeps the pre-fight pose, refreshes and enables the tree.
    virtual void EnterFight();
    virtual void FightFinish(SceneType sceneType) { (void)sceneType; }
    virtual void BreakAwayFightEvent(int nestPosId);

    // ---- plain operations ----
    bool IsBigInsect() const;
    bool IsHealth() const { return m_InsectBaseData && m_InsectBaseData->IsHealth(); }
    IFight* OwnerCtr() const { return m_OwnerCtr; }
    void SetOwnerCtr(IFight* owner) { m_OwnerCtr = owner; }
    const std::shared_ptr<InsectBaseData>& insectBaseData() const { return m_InsectBaseData; }
    const std::shared_ptr<SaveInsectBaseData>& SaveData() const { return m_SaveData; }
    float Rage() const { return m_Rage; }
    float MaxPage() const { return m_MaxPage; }
    bool Damaging() const { return m_Damaging; }
    void SetDamaging(bool v) { m_Damaging = v; }

    // Record ATK and DEF with the timed buffs on top.
    IdleNum GetATK() const;
    IdleNum GetDEF() const;
    // Rage 40 and a skill at 100 - 10 x skillCount.
    void SetRage(int skillCount);
    bool IsPageFull() const { return m_Rage >= m_MaxPage; }
    bool CanSkillAttack() const;
    bool IsRemoteNextAttack() { return GetNextAttackType() == AttackType::Jump; }

    void Stop(bool flag);
    void DisableBehavior();
    void EnableBehavior();
    void SetPathfId(int nodeId, PathType pathType);
    void Clear();
    void BackPreFightPos(bool isSoldierAnt);
    void SetFightUI();
    void UpdateInfoEvent(const void* sender, framework::GameEventArgs& e) {
        (void)sender;
        (void)e;
    }

    // ---- element properties ----
    void SetATKProperty(const FightProperty& property) { atkProperty = property; }
    void AddDefProperty(AttachedpropertyType element, const FightProperty& property);
    void RemoveDefProperty(AttachedpropertyType element, int amount);
    void RemoveDefPropertyDead();
    void ClearDefProperty();
    IdleNum GetATKPropertyATK() const;
    IdleNum GetDEFProperty(AttachedpropertyType element) const;
    // The owning battle mode's list of this fighter's enemies / friends, or none.
    platform::TransformListPtr GetAllEnemys() const;
    platform::TransformListPtr GetAllFriends() const;

    // The fighter on a unit's transform, or null.
    static InsectBaseEntity* Of(const engine::Transform* unit);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Fires the HP event and the personal-boss event of a hit.
    void FireHpChange(const IdleNum& amount, bool isDamage);
    void ElementVolley(float elapseSeconds);
    void RefreshPropertyIcons();
    void DestroyTimers();
    void KeepTimer(const engine::Ref<TimerTool>& timer);
    // The enemies of a volley, kept for the list's room.
    platform::TransformList m_VolleyTargets;
};

} // namespace Moru

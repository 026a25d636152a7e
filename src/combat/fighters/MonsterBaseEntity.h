#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/ui/UIMonsterTipData.h"
#include "combat/effects/AnimatorEvent.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/ui/InsectBaseUI.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "events/EventSubscription.h"
#include "platform/TreeNode.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveMeatCollectData.h"
#include "tables/TableEnums.h"

namespace Moru {

class InvadeWithdrawEventArgs;

// The stats record of a monster, from a nest record or given by a battle mode.
class MonsterData : public InsectBaseData {
public:
    // A monster from no nest; the battle mode fills the stats.
    MonsterData(int serialId, int entityId, int insectId, FightType fightType);
    // A monster of a home nest: a random point of the nest's area, a random yaw, and the
    // group's stats.
    MonsterData(int serialId, int entityId, FightType fightType, std::shared_ptr<SaveNestData> nest);

    std::shared_ptr<SaveNestData> m_NestData;
    const std::shared_ptr<SaveNestData>& NestData() const { return m_NestData; }
    // Copied into the corpse record; no spawner sets it.
    bool IsFirstKill = false;
};

// The monster's overhead bar with its meat label.
class MonsterUI : public engine::ComponentT<MonsterUI, InsectBaseUI> {
public:
    MonsterUI() = default;
    MonsterUI(const MonsterUI& other) : engine::ComponentT<MonsterUI, InsectBaseUI>(other) {}

    engine::Ref<engine::Transform> infoTF;
    engine::Ref<engine::WorldText> m_InfoTxt;

    void OnCreate() override;
    void OnDisabled() override;
    void Init(InsectBaseEntity* owner, std::shared_ptr<UIMonsterTipData> tip) override;
    void HideName(bool hide) override;
    void HideAllUI(bool hide) override;
    // The meat a corpse of this group gives, after a room upgrade or a carry boost.
    void RefreshInfo();
    void RemapReferences(const engine::CloneMap& map) override;

private:
    EventSubscription m_OnRoomUpgrade;
    EventSubscription m_OnAddBuff;
    EventSubscription m_OnRemoveBuff;
};

// The base of every insect monster: its data and nest, the choice of a plain, hit or jump
// attack, a damage intake with a colour flash, death with a knock-back hop, its
// behaviour tree, the clip handlers the species register, its info data and its corpse.
// A row may name the base itself: such a monster stands, takes hits, dies and leaves its
// corpse. Species derive from engine::ComponentT<Species, MonsterBaseEntity>.
class MonsterBaseEntity : public engine::ComponentT<MonsterBaseEntity, InsectBaseEntity> {
public:
    MonsterBaseEntity() = default;
    // A copy hears no events of its own yet.
    MonsterBaseEntity(const MonsterBaseEntity& other);

    using InsectBaseEntity::ApplyDamage;
    using InsectBaseEntity::OnUpdate;
    using InsectBaseEntity::RefreshBehavior;

    static constexpr const char* WanderTree = "Insect_Wander_Behavior";
    static constexpr const char* FightTree = "Insect_Fight_Behavior";

    bool m_IsBoss = false;
    engine::Ref<AnimatorEvent> aniEvt;
    engine::Ref<InsectBaseEntity> beAttacker;
    std::shared_ptr<MonsterData> m_MonsterData;
    InsectGroupType m_InsectGroupType = InsectGroupType::None;
    InsectType m_InsectType = static_cast<InsectType>(0);
    CampType m_campType = CampType::None;
    std::vector<std::shared_ptr<engine::Material>> m_Material;
    bool IsBoss = false;
    bool IsFly = false;

    InsectType GetInsectType() const { return m_InsectType; }
    void SetInsectType(InsectType type) { m_InsectType = type; }
    const glm::vec3& PreFightPos() const { return m_PreFightPos; }

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    CampType GetCampType() const override { return m_campType; }
    void SetCampTypeValue(CampType camp) override { m_campType = camp; }
    InsectGroupType GetInsectGroupType() const override { return m_InsectGroupType; }
    void SetInsectGroupType(InsectGroupType group) override { m_InsectGroupType = group; }
    void SetCampType(CampType camp) override;
    void HideAllUI(bool hide);
    void InitBar() override;
    void HpChange(const IdleNum& hp, int increaseType, bool showEffect) override;
    AttackType GetNextAttackType() override;
    void Attack(InsectBaseEntity* target) override;
    void HuntingAttack(InsectBaseEntity* target);
    virtual void NormalAttack(InsectBaseEntity* target);
    virtual void HitAttack(InsectBaseEntity* target);
    virtual void JumpAttack(InsectBaseEntity* target) { (void)target; }
    void ApplyDamage(engine::Transform* attacker, const IdleNum& damage, float hitHeight, bool isCrit,
                     bool isSkillAttack, FlyHpType flyHpType) override;
    void OnDead() override;
    // A hit's flash: every material glows for a tenth of a second.
    void FlashEmission();
    void EnterFight() override;
    void FightFinish(SceneType sceneType) override;
    void BreakAwayFightEvent(int nestPosId) override;
    void RefreshBehavior() override;

    // Clip handlers: each acts only on its own name.
    virtual void AniStartEvent(const std::string& text) { (void)text; }
    virtual void AttackEvent(const std::string& text);
    virtual void Attack02Event(const std::string& text);
    virtual void AttackDamageEvent(const std::string& text) { (void)text; }
    virtual void HitAttackEvent(const std::string& text);
    virtual void DieEvent(const std::string& text);
    virtual void DieEvent02(const std::string& text);
    virtual void JumpEvent(const std::string& text);
    virtual void Jump02Event(const std::string& text);
    virtual void SendWithdrawEvent(const void* sender, InvadeWithdrawEventArgs& e);

    // The info form's data, or none for a monster of no nest.
    std::shared_ptr<UIMonsterTipData> GetUITipInfo();
    // Records the corpse (at the pre-fight position for the zero point), has it shown
    // and hides the monster.
    void CreateDeadEntity(int corpseEntityId, const glm::vec3& position);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnClipEvent(const std::string& text);
    // Hands the corpse record to the meat collection, which shows it.
    void ShowCorpse(const std::shared_ptr<SaveMonsterDeadData>& record);
    void PlaySoundHere(int soundId);
    EventSubscription m_OnWithdraw;
};

// Behaviour action: the tree's monster hits its target with its plain attack.
class MonsterAttack : public platform::TreeAction {
public:
    platform::TransformVar target;
    void Fields(platform::TreeFields& f) override { f("target", target); }
    void OnDefaults() override { target.SetValue({}); }
    platform::TreeStatus OnTick() override;
};

} // namespace Moru

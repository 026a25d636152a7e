/*
 * Gives the heroes their shared fighting behaviour. Attack remembers the target and starts either
 * a skill or a normal attack; a normal attack only plays its clip, and a mark on that clip calls
 * AttackEvent, which shoots an arrow or strikes in melee. isSkill closes that path during a skill,
 * whose effects the hero classes bring about themselves, and isAttacking tells that an attack is
 * still under way. Incoming damage passes dodge and shield before it reaches the HP, and death
 * takes the hero out of the fight. Objects are pooled, so OnShow puts each showing's data in place
 * again.
 */
#include "heroes/battle/SpecialAntBaseEntity.h"

#include <glm/geometric.hpp>

#include "combat/IFight.h"
#include "combat/effects/AnimationSystem.h"
#include "combat/effects/Effect.h"
#include "combat/fighters/DamageStep.h"
#include "combat/steering/LookAtUtils.h"
#include "combat/effects/Projectiles.h"
#include "combat/ui/SoldierAntUI.h"
#include "core/MathUtils.h"
#include "engine/GameObject.h"
#include "engine/KeptMemory.h"
#include "engine/Time.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/SoundService.h"
#include "heroes/battle/HeroSkills.h"
#include "shell/entities/EntityExtension.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

// ---- life cycle ----

void SpecialAntBaseEntity::OnInit(const framework::UserData& userData) {
    // The clip marks go onto the animator's object before the base init registers them.
    if (auto* anim = gameObject()->FindInChildren<engine::Animator>(true)) {
        m_Ani = anim;
        aniEvt = anim->gameObject()->Get<AnimatorEvent>();
        // The component is added when the object lacks one, since HookAttackClip does nothing
        // without it.
        if (!aniEvt) aniEvt = anim->gameObject()->AddComponent<AnimatorEvent>();
    }
    InsectBaseEntity::OnInit(userData);
    specialData = std::dynamic_pointer_cast<SpecialAntBaseData>(EntityData::Of(userData));
    if (specialData && specialData->saveData) m_SaveData = specialData->saveData;
    if (auto* ui = gameObject()->FindInChildren<SoldierAntUI>(true)) m_UI = ui;
    if (engine::NavAgent* agent = m_Agent.Get()) bodyRadius = agent->radius;
    // Without hero data there is no buff container either, which is why m_FightBuff is tested
    // before each use.
    if (!specialData) return;
    // Both pointers now share one object, so HP changed through the base pointer is seen through
    // specialData too.
    m_InsectBaseData = specialData;
    specialData->UpdateData();
    // Once per pooled entity: the container is handed each new showing's data.
    m_FightBuff = std::make_unique<FightBuff>(m_InsectBaseData, m_SaveData, this);
}

void SpecialAntBaseEntity::OnShow(const framework::UserData& userData) {
    // The new data is taken over before the base's show runs. Data of another type leaves the
    // earlier pointers as they were.
    if (auto data = std::dynamic_pointer_cast<SpecialAntBaseData>(EntityData::Of(userData))) {
        specialData = data;
        if (data->saveData) m_SaveData = data->saveData;
    }
    InsectBaseEntity::OnShow(userData);
    if (m_FightBuff) {
        // The container outlives a showing; without this it would go on working with the data of
        // the previous one.
        m_FightBuff->m_Data = m_InsectBaseData;
        m_FightBuff->m_SaveData = m_SaveData;
    }
    isSkill = false;
    isBeSkill = false;
    auto info = Info();
    // The number of saved skills is what SetRage gets, or 0 when the hero has no info.
    SetRage(info ? int(info->skillList.size()) : 0);
    SetMoveSpeed(m_MoveSpeed);
}

void SpecialAntBaseEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    InsectBaseEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_FightBuff) m_FightBuff->Update(elapseSeconds);
}

void SpecialAntBaseEntity::SetEntityTransform() {
    if (auto* anim = gameObject()->FindInChildren<engine::Animator>(true))
        m_EntityAnimTr = anim->transform();
    else
        EntityMoru::SetEntityTransform();
}

void SpecialAntBaseEntity::SetCampType(CampType camp) {
    SetCampTypeValue(camp);
    if (m_UI) m_UI->SetCamp(GetCampType());
}

// ---- attacks ----

void SpecialAntBaseEntity::Attack(InsectBaseEntity* target) {
    // Stored first, because NormalAttack ignores its argument: the arrow or strike reads
    // beAttacker when the clip reaches its mark.
    beAttacker = target;
    if (target) LookAtUtils::LookAtTarget2D(transform(), target->transform());
    FireEvent<RageChangeEventArgs>(this, engine::Ref<InsectBaseEntity>(this));
    if (CanSkillAttack()) {
        m_Rage = 0.f;
        preAttackType = AttackType::Jump;
        // Set before the cast, since SkillAttcak may fall back to NormalAttack, which has to clear
        // it again for the clip's mark to count.
        isSkill = true;
        SkillAttcak(target);
    } else {
        preAttackType = AttackType::Attack;
        isSkill = false;
        NormalAttack(target);
    }
}

void SpecialAntBaseEntity::NormalAttack(InsectBaseEntity* target) {
    (void)target;
    isSkill = false;
    isAttacking = true;
    // No damage is dealt here. The clip's mark leads to ShootArrow or MeleeStrike, and those lower
    // isAttacking again.
    PlayAnimationTrigger("IsTgAttack");
}

void SpecialAntBaseEntity::SkillAttcak(InsectBaseEntity* target) {
    (void)target;
    ShowAttachedEffect(CastFlashEffect, 1.5f, glm::vec3(0.f, 0.2f, 0.f), 0.3f);
}

void SpecialAntBaseEntity::HookAttackClip(float time) {
    AnimatorEvent* events = aniEvt.Get();
    if (!events) return;
    // The callback is registered once per entity, so a repeated hook doesn't add a second one that
    // would answer the same mark.
    if (!events->IsFunctionRegistered(this))
        events->AddCustomEventBack(this, [this](const std::string& data) { AttackEvent(data); });
    events->AddCustomEvent("Attack", time, "AttackEvent");
}

void SpecialAntBaseEntity::ShootArrowFrom(InsectBaseEntity* target, const glm::vec3& start) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!target || !entities || !transform()) return;
    bool crit = m_FightBuff && m_FightBuff->IsCrit();
    // Crit and damage are settled as the arrow leaves and travel with it in its data.
    IdleNum damage = DamageStep(GetATK(), target->GetDEF(), crit);
    auto data = engine::MakeKeptShared<ArrowData>(EntityExtension::GenerateSerialId(), ArrowEntityId,
                                                  ArrowSpeed, damage, target->transform(), transform(), crit);
    data->SetPosition(start);
    data->OwnerCtr = m_OwnerCtr;
    data->flyHpType = FlyHpType::BigInsertAttackHp;
    // Copied now because the callback runs later, once the arrow is shown; the sound comes from
    // where the shooter stood.
    glm::vec3 at = transform()->position();
    EntityExtension::ShowEntityCallBack(
        *entities,
        [at](framework::Entity*) {
            if (auto* sound = framework::Svc<framework::SoundService>())
                SoundExtension::PlaySound(*sound, ArrowSound, at);
        },
        data);
}

void SpecialAntBaseEntity::MeleeStrike() {
    // Comes before the checks, so a swing that finds no target still frees the hero and earns 15
    // rage.
    isAttacking = false;
    m_Rage += 15.f;
    InsectBaseEntity* target = beAttacker.Get();
    if (!target || !target->IsHealth() || !IsHealth()) return;
    // Measured when the blow falls, so a target that has stepped out of reach since the swing
    // began is missed.
    if (glm::distance(target->transform()->position(), transform()->position()) > MeleeReach) return;
    bool crit = m_FightBuff && m_FightBuff->IsCrit();
    IdleNum damage = DamageStep(GetATK(), target->GetDEF(), crit);
    // An immune target loses no HP, but the strike effect below still shows.
    if (!(target->m_FightBuff && target->m_FightBuff->IsImmunity()))
        target->ApplyDamage(transform(), damage, 0.f, crit, false, FlyHpType::soldierAttackHp);
    ShowEffect(StrikeEffect, 3.f, target->transform()->position() - transform()->forward() * 0.5f);
}

// ---- damage and death ----

void SpecialAntBaseEntity::ApplyDamage(engine::Transform* attacker, const IdleNum& damageIn, float hitHeight,
                                       bool isCrit, bool isSkillAttack, FlyHpType flyHpType) {
    // A dead hero takes no further damage, so its death isn't run a second time.
    if (!IsHealth()) return;
    engine::Transform* self = transform();
    const glm::vec3 above = self->position() + glm::vec3(0.f, 0.5f, 0.f);
    // A dodged blow ends here: no rage, no HP loss, no push back and no hit clip.
    if (m_FightBuff && m_FightBuff->IsDodge()) {
        if (auto* anim = AnimationSystem::Instance()) anim->CreateDodgeEff(above);
        return;
    }
    IdleNum damage = damageIn;
    float shield = m_FightBuff ? m_FightBuff->GetShieldBuffValue() : 0.f;
    if (shield > 0.f) {
        if (auto* anim = AnimationSystem::Instance()) {
            auto* dictionary = framework::Svc<framework::Localization>();
            anim->CreateCommonTxt(dictionary ? dictionary->GetString("65000") : std::string("65000"), above,
                                  true);
        }
        // The shield is a percentage: 200 damage against a shield of 30 becomes 200 * 70 / 100 =
        // 140.
        damage = damage * (100.f - shield) / 100;
    }
    // Being hit fills rage by a fixed amount, however much the shield took off.
    m_Rage += isSkillAttack ? 40.f : 15.f;
    m_InsectBaseData->SetHP(m_InsectBaseData->HP() - damage);
    if (m_UI) m_UI->RefreshBar(m_InsectBaseData->HPRatio());
    HitBack(attacker, hitHeight, 0.5f);
    if (isSkillAttack) {
        isBeSkill = true;
        // The flag stays up for about one frame, then the timer lowers it.
        TimerOpenOnce(engine::Time::dt, [this] { isBeSkill = false; });
    }
    if (auto* anim = AnimationSystem::Instance()) {
        // A shield rules out the crit text, so a shielded crit shows the ordinary number. That one
        // needs an attacker to get its direction; without one nothing is shown.
        if (shield <= 0.f && isCrit)
            anim->CreateHpTxt(damage.ToString(), glm::vec3(0.f, 0.7f, 0.f), glm::vec3(0.f, 0.f, 1.f),
                              FlyHpType::CritHp, self);
        else if (attacker)
            anim->CreateHpTxt(damage.ToString(), glm::vec3(0.f, 0.6f, 0.f),
                              MathUtils::GetDirection(attacker->position(), self->position()), flyHpType,
                              self);
    }
    FireEvent<PersonalBossBattleEventArgs>(this);
    // HP of exactly zero is death as well. A survivor plays the hit clip only when not attacking,
    // so its own attack isn't cut short.
    if (!(m_InsectBaseData->HP() > IdleNum::zero()))
        OnDead();
    else if (!isAttacking)
        PlayAnimationTrigger("IsTgHit");
}

void SpecialAntBaseEntity::OnDead() {
    DisableBehavior();
    if (m_InsectBaseData) m_InsectBaseData->m_healthState = HealthState::Die;
    PlayAnimationInteger(AnimConditionId::Die);
    if (auto* agent = m_Agent.Get()) agent->SetEnabled(false);
    if (IFight* owner = m_OwnerCtr)
        owner->RemoveEntity(
            transform(), [] {}, false);
    if (m_FightBuff) m_FightBuff->RemoveAllBuff();
}

void SpecialAntBaseEntity::EnterFight() {
    InsectBaseEntity::EnterFight();
    // Passing false shows the bar for the fight and FightFinish hides it again; the bar of a dead
    // hero is left alone in both.
    if (m_UI && IsHealth()) m_UI->HideHpBar(false);
}

void SpecialAntBaseEntity::FightFinish(SceneType sceneType) {
    InsectBaseEntity::FightFinish(sceneType);
    if (m_UI && IsHealth()) m_UI->HideHpBar(true);
}

// A copy of the hero's object keeps its own animator and clip marks.
void SpecialAntBaseEntity::RemapReferences(const engine::CloneMap& map) {
    InsectBaseEntity::RemapReferences(map);
    if (auto* anim = m_Ani.Get()) m_Ani = map.Find(anim);
    if (auto* events = aniEvt.Get()) aniEvt = map.Find(events);
}

// ---- helpers of the hero classes ----

void SpecialAntBaseEntity::CastOpening(std::initializer_list<const char*> resets, const char* trigger) {
    // Triggers still set from earlier are cleared first, so they can't start another clip over the
    // cast.
    for (const char* name : resets)
        ResetTrigger(name);
    PlayAnimationTrigger(trigger);
}

bool SpecialAntBaseEntity::NormalAttackForMissingRow(size_t position, InsectBaseEntity* target) {
    // A result of true means a normal attack has already been started, and the caller must not go
    // on with its cast.
    if (!HeroSkills::MissingRow(HeroSkills::At(Info().get(), position))) return false;
    NormalAttack(target);
    return true;
}

void SpecialAntBaseEntity::PlaySound(int soundId) const {
    if (auto* sound = framework::Svc<framework::SoundService>())
        SoundExtension::PlaySound(*sound, soundId, transform()->position());
}

void SpecialAntBaseEntity::ShowEffect(int entityId, float keepTime, const glm::vec3& position,
                                      std::function<void(framework::Entity*)> placed) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    auto data = engine::MakeKeptShared<EffectData>(EntityExtension::GenerateSerialId(), entityId, keepTime);
    data->SetPosition(position);
    engine::Ref<SpecialAntBaseEntity> self(this);
    // The id is kept along with the reference because a pooled hero can be shown again under a new
    // id before the effect appears. In that case the effect stays at its plain position and placed
    // isn't run.
    const int selfId = Id();
    EntityExtension::ShowEffect(
        *entities,
        [self, selfId, placed = std::move(placed)](framework::Entity* shown) {
            SpecialAntBaseEntity* hero = self.Get();
            if (!shown || !placed || !hero || !hero->Available() || hero->Id() != selfId) return;
            placed(shown);
        },
        data);
}

void SpecialAntBaseEntity::AttachEffect(framework::Entity* effect) {
    if (auto* entities = framework::Svc<framework::EntityService>(); entities && effect)
        entities->Attach(effect->Id(), Id(), transform());
}

void SpecialAntBaseEntity::ShowAttachedEffect(int entityId, float keepTime, const glm::vec3& localPosition,
                                              float localScale) {
    ShowEffect(entityId, keepTime, transform()->position(),
               [this, localPosition, localScale](framework::Entity* effect) {
                   // Attached first, because the local position and scale set next are relative to
                   // the hero. The callback may use this, as ShowEffect runs it only while the
                   // same showing of the hero is available.
                   AttachEffect(effect);
                   effect->transform()->SetLocalPosition(localPosition);
                   effect->transform()->SetLocalScale(glm::vec3(localScale));
               });
}

// ---- the ranged base ----

void SpecialAntRemoteEntity::OnInit(const framework::UserData& userData) {
    SpecialAntBaseEntity::OnInit(userData);
}

void SpecialAntRemoteEntity::InitCustomEvent() {
    // Kept in an overridable method so that a ranged hero can hook its clip at another time.
    HookAttackClip(AttackEventTime);
}

void SpecialAntRemoteEntity::AttackEvent(const std::string& data) {
    // Marks with other names are ignored, and the target is the one held when the mark is reached.
    if (data == "AttackEvent") ShootArrow(beAttacker.Get());
}

glm::vec3 SpecialAntRemoteEntity::ArrowStart() const {
    const engine::Transform* t = transform();
    return t->position() + t->forward() * 0.5f + t->up() * 0.25f;
}

void SpecialAntRemoteEntity::ShootArrow(InsectBaseEntity* target) {
    // A mark reached during a skill must neither shoot nor lower isAttacking, which the skill may
    // be holding.
    if (isSkill) return;
    isAttacking = false;
    ShootArrowFrom(target, ArrowStart());
}

// ---- the melee base ----

void SpecialAntShortEntity::OnInit(const framework::UserData& userData) {
    SpecialAntBaseEntity::OnInit(userData);
    HookAttackClip(AttackEventTime);
}

void SpecialAntShortEntity::OnShow(const framework::UserData& userData) {
    SpecialAntBaseEntity::OnShow(userData);
}

void SpecialAntShortEntity::AttackEvent(const std::string& data) {
    // The same guard as for arrows: during a skill the mark deals no normal blow.
    if (data != "AttackEvent" || isSkill) return;
    MeleeStrike();
}

// ---- the garrison base ----

void SpecialAntGarrisonEntity::OnInit(const framework::UserData& userData) {
    SpecialAntBaseEntity::OnInit(userData);
    HookAttackClip(AttackEventTime);
}

void SpecialAntGarrisonEntity::AttackEvent(const std::string& data) {
    if (data == "AttackEvent") ShootArrow(beAttacker.Get());
}

void SpecialAntGarrisonEntity::ShootArrow(InsectBaseEntity* target) {
    if (isSkill) return;
    isAttacking = false;
    const engine::Transform* t = transform();
    // This arrow leaves from a quarter unit behind the shooter and 0.4 up, not from ahead of it as
    // with the ranged base.
    ShootArrowFrom(target, t->position() - t->forward() * 0.25f + t->up() * 0.4f);
}

} // namespace Moru

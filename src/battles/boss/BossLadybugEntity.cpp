/*
 * Fights as the boss: bites and a charged skill go out, while hits and HP loss from elsewhere come
 * in. Both incoming paths end in LevelLogic, which takes the amount off the HP and, when nothing
 * is left, pauses the boss and refills it one second later with stronger stats. Attack turns the
 * boss first, then starts the skill clip, and a mark in that clip calls Skill3Strike to deal the
 * damage. The flag isAttacking spans that sequence and mutes the hit animation, while isPause
 * makes ApplyDamage ignore hits during a level-up. PersonBossSystem hears of the damage through
 * HPChangeEventArgs.
 */
#include "battles/boss/BossLadybugEntity.h"

#include <cmath>

#include "battles/boss/UIBossSkillPanel.h"
#include "battles/occupy/OccupyCommon.h"
#include "combat/IFight.h"
#include "combat/buffs/FightBuff.h"
#include "combat/effects/AnimationSystem.h"
#include "combat/effects/AnimatorEvent.h"
#include "combat/effects/Effect.h"
#include "combat/fighters/DamageStep.h"
#include "combat/monsters/MonsterMoves.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "engine/Scene.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"
#include "platform/TransformTweens.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/UIExtension.h"
#include "shell/sound/SoundExtension.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

namespace {

constexpr int LadybugBlastEffect = 45013;
constexpr int LadybugBiteEffect = 60011;
constexpr int LadybugLevelUpEffect = 47017;
constexpr int LadybugBiteSound = 10000;

// Looked up anew on each call, because the panel may open or close during the fight. The result is
// null without a UI service or when the form is not this panel, so callers must check it.
UIBossSkillPanel* BossHud() {
    auto* ui = framework::Svc<framework::UIService>();
    return ui ? dynamic_cast<UIBossSkillPanel*>(UIExtension::GetUIForm(*ui, UIFormId::UIBossSkillPanel))
              : nullptr;
}

// The first cell of a "|"-list as a number; 0 when it is not one.
float FirstCell(const std::string& cells) {
    float v = 0.f;
    // Without a bar, find gives npos and substr takes the whole text, so "150|20" and "150" both
    // yield 150.
    if (!TryParseFloat(cells.substr(0, cells.find('|')), v)) return 0.f;
    return v;
}

// Callers capture a Ref or a copied position instead of a raw pointer, so the callback stays valid
// even if the unit is gone by the time the effect appears. Without an entity service the callback
// is dropped.
void ShowLadybugEffect(int entityId, float keepTime, std::function<void(framework::Entity*)> shown) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    EntityExtension::ShowEffect(
        *entities, std::move(shown),
        std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), entityId, keepTime));
}

} // namespace

// Multiplies in a loop, so n = 0 returns the base, and a factor of 2.1 with n = 2 goes 1, 2.1,
// 4.41 and returns base x 4.41.
IdleNum BossLadybugEntity::LevelHP(const IdleNum& base, float factor, int n) {
    float power = 1.f;
    for (int i = 0; i < n; ++i)
        power *= factor;
    return base * power;
}

void BossLadybugEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    if (m_FightBuff) m_FightBuff->AddBuff(ArmourRow, 1);
    oriPos = transform();
    if (AnimatorEvent* relay = aniEvt.Get()) {
        // Every mark of the relay is the skill-3 strike.
        relay->RemoveCustomEventBack(this);
        // The boss's earlier callback is removed first, so a second OnInit does not register
        // another one and land the strike twice for one mark.
        relay->AddCustomEventBack(this, [this](const std::string&) { Skill3Strike(); });
        relay->AddCustomEvent("Skill03", Skill3Time, "Skill03Event");
    }
    // The bite and the strike both measure the distance to their target themselves, so neither
    // depends on these colliders.
    for (auto* collider : gameObject()->FindAllInChildren<engine::Collider>(true))
        collider->SetEnabled(false);
}

// Puts the boss back to level zero each time it is shown. HP comes from baseHP here, while
// PersonBossSystem sets ATK and DEF from the nest row in its own show callback.
void BossLadybugEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    skillIndex = 0;
    damageIndex = 0;
    isPause = false;
    if (auto& d = m_InsectBaseData) {
        d->SetMaxHP(baseHP);
        d->SetHP(baseHP);
    }
    if (UIBossSkillPanel* hud = BossHud(); hud && m_InsectBaseData)
        hud->SetBossBar(m_InsectBaseData->HPRatio(), true);
}

void BossLadybugEntity::MoveToOri() {
    if (engine::Transform* at = oriPos.Get()) platform::Tweens::Move(transform(), at->position(), 0.5f);
}

// Starts the skill in two stages: a one-second turn to the target, then Skill3Start when the turn
// completes. isAttacking is set at once, so hits taken during the turn do not play the hit
// animation, and it stays set until Skill3Strike clears it.
void BossLadybugEntity::Attack(InsectBaseEntity* target) {
    if (!target) return;
    isAttacking = true;
    m_Target = target;
    // A tween still running on this transform would work against the turn.
    platform::Tweens::KillTarget(transform());
    glm::vec3 look = target->transform()->position();
    // Looking at a point on the boss's own height keeps the turn level, so the body does not tilt
    // toward a higher or lower target.
    look.y = transform()->position().y;
    engine::Ref<BossLadybugEntity> self(this);
    platform::Tweens::LookAt(transform(), look, 1.f).OnComplete([self] {
        BossLadybugEntity* boss = self.Get();
        if (!boss) return;
        // Rage is emptied only after the turn, so whatever hits added during that second is lost
        // too.
        boss->m_Rage = 0.f;
        boss->skillIndex += 1;
        boss->Skill3Start();
        FireEvent<RageChangeEventArgs>(boss, engine::Ref<InsectBaseEntity>(boss));
        FireEvent<InsectAttackEventArgs>(boss, true, boss->GetCampType(), boss->m_OwnerCtr);
    });
}

// Prepares the skill but deals no damage; that waits for the mark in the clip. The hit and bite
// triggers are cleared first so that one still pending cannot cut into the skill animation.
void BossLadybugEntity::Skill3Start() {
    ResetTrigger("IsTgHit");
    ResetTrigger("IsTgAttack");
    PlayAnimationTrigger("IsSkill03");
    isAttacking = true;
    // Navigation would otherwise go on steering the boss during the skill. Skill3Strike switches
    // the agent on again.
    if (engine::NavAgent* agent = m_Agent.Get()) agent->SetEnabled(false);
    MoveToOri();
    // The damage percentage and the buff chance are read now and kept in fields for the strike. If
    // the row is missing, the previous values stay.
    if (const auto* row = TableManagers::RowOf<Rows::DRSpecialAntSkill>(Skill3Row)) {
        value = FirstCell(row->Value());
        value01 = FirstCell(row->BuffValue01());
    }
}

// Ends what Skill3Start began: it hits each healthy opponent in range, then frees the boss to move
// and attack again. The blast effect and the release happen even when there is no one to hit.
void BossLadybugEntity::Skill3Strike() {
    MoveToOri();
    IFight* owner = m_OwnerCtr;
    // The camp decides which of the owner's lists holds the opponents. Without an owner there is
    // no list and the damage loop is skipped.
    platform::TransformListPtr targets =
        owner ? (GetCampType() == CampType::Player ? owner->GetEnemys() : owner->GetAnts()) : nullptr;
    engine::Ref<BossLadybugEntity> self(this);
    ShowLadybugEffect(LadybugBlastEffect, 3.f, [self](framework::Entity* e) {
        BossLadybugEntity* boss = self.Get();
        if (!boss || !e) return;
        engine::Transform* t = e->gameObject()->transform();
        t->SetLocalScale(glm::vec3(3.f));
        t->SetParent(boss->transform());
        t->SetPosition(boss->transform()->position());
    });
    if (targets) {
        // Walks a copy, since a fighter that falls can be taken out of the owner's list, and
        // erasing there during the loop would invalidate the iterators.
        const platform::TransformList hit(*targets);
        for (const auto& entry : hit) {
            auto* target = InsectBaseEntity::Of(entry.Get());
            if (!target || !target->IsHealth()) continue;
            const glm::vec3 d = target->transform()->position() - transform()->position();
            // Compares squares to save the root: 100 means 10 units. A target offset by (6, 0, 8)
            // gives 36 + 64 = 100 and is still hit.
            if (d.x * d.x + d.y * d.y + d.z * d.z > RangeSqr) continue;
            // value is a percentage, so 150 becomes a factor of 1.5.
            const IdleNum amount =
                DamageStep(GetATK(), target->GetDEF(), false, BlowScale::Times(value / 100.f));
            target->ApplyDamage(transform(), amount, 0.5f, false, true, FlyHpType::personBoss);
            const int r = engine::Rng::Int(0, 100);
            // Rolled separately for each target hit: with value01 at 30 a roll of 29 adds the buff
            // and a roll of 30 does not.
            if (value01 > float(r) && target->m_FightBuff) target->m_FightBuff->AddBuff(Skill3Row, 1);
        }
    }
    isAttacking = false;
    if (engine::NavAgent* agent = m_Agent.Get()) agent->SetEnabled(true);
}

// Plays the bite at once and settles it a second later, when both sides must still be healthy and
// close enough. The target is held as a Ref because it may be gone by then.
void BossLadybugEntity::NormalAttack(InsectBaseEntity* target) {
    ResetTrigger("IsTgHit");
    ResetTrigger("IsTgAttack");
    PlayAnimationTrigger("IsTgAttack");
    if (auto* sound = framework::Svc<framework::SoundService>())
        SoundExtension::PlaySound(*sound, LadybugBiteSound, transform()->position());
    engine::Ref<InsectBaseEntity> victim(target);
    TimerOpenOnce(1.f, [this, victim] {
        InsectBaseEntity* t = victim.Get();
        if (IsHealth() && t && t->IsHealth()) {
            // Reach grows with both bodies: radii of 3 and 1 give 3 + 1 + 5 = 9 units between
            // centres. A target that has moved farther away takes nothing.
            const float reach = bodyRadius + t->bodyRadius + 5.f;
            const glm::vec3 d = t->transform()->position() - transform()->position();
            if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < reach && !MonsterMoves::Immune(*t)) {
                const bool crit = m_FightBuff && m_FightBuff->IsCrit();
                t->ApplyDamage(transform(), MonsterMoves::Damage(*this, *t, 1.f, crit), 0.5f, crit, false,
                               FlyHpType::personBoss);
                // Half a unit back from the victim along the boss's facing. The point is copied,
                // so the effect does not need the victim to exist when it appears.
                const glm::vec3 at = t->transform()->position() - 0.5f * transform()->forward();
                ShowLadybugEffect(LadybugBiteEffect, 3.f, [at](framework::Entity* e) {
                    if (e) e->gameObject()->transform()->SetPosition(at);
                });
            }
        }
        // Cleared on a miss as well, or the boss would remain marked as attacking.
        isAttacking = false;
    });
}

// Applies a hit in a fixed order: pause and dodge checks, damage reduction, rage, damage number,
// HP, then the report. A paused or dodged hit returns early, so it adds neither rage nor counted
// damage.
void BossLadybugEntity::ApplyDamage(engine::Transform* attacker, const IdleNum& damage, float hitHeight,
                                    bool isCrit, bool isSkillAttack, FlyHpType flyHpType) {
    (void)hitHeight;
    if (isPause || !(damage > IdleNum::zero())) return;
    if (m_FightBuff && m_FightBuff->IsDodge()) {
        if (auto* anim = AnimationSystem::Instance())
            anim->CreateDodgeEff(transform()->position() + glm::vec3(0.f, 6.5f, 0.f));
        return;
    }
    const float reduce = m_InsectBaseData ? m_InsectBaseData->GetAdd(AttributeType::DamageReduce) : 0.f;
    // A reduction of 20 turns 100 damage into 80.
    const IdleNum amount = damage * (1.f - reduce / 100.f);
    // Skill hits fill rage four times as fast, and the gain does not depend on how much damage is
    // left after the reduction.
    m_Rage += isSkillAttack ? 40.f : 10.f;
    FireEvent<RageChangeEventArgs>(this, engine::Ref<InsectBaseEntity>(this));
    if (amount > IdleNum::zero())
        if (auto* anim = AnimationSystem::Instance()) {
            const glm::vec3 self = transform()->position();
            glm::vec3 dir = transform()->forward();
            // Ordinary numbers get the direction away from the attacker; critical ones, and hits
            // without an attacker, use the boss's facing.
            if (!isCrit && attacker) dir = self - attacker->position();
            anim->CreateHpTxt(amount.ToString(), glm::vec3(0.f, 6.f, 0.f), dir,
                              isCrit ? FlyHpType::CritHp : flyHpType, transform());
        }
    // The hit animation is held back during an attack so that it cannot interrupt the skill clip,
    // whose mark deals the strike.
    if (!isAttacking) PlayAnimationTrigger("IsTgHit");
    // Must come before the HP event: the fight system reads damageIndex in its handler, and a hit
    // that clears a level should already carry the raised index.
    LevelLogic(amount);
    FireEvent<HPChangeEventArgs>(this, engine::Ref<InsectBaseEntity>(this), amount, true);
    FlashEmission();
}

// Takes HP off without dodge, reduction or rage. hp is the amount lost, not the new total, and
// only a negative increaseType on a healthy boss has an effect.
void BossLadybugEntity::HpChange(const IdleNum& hp, int increaseType, bool showEffect) {
    (void)showEffect;
    if (increaseType >= 0 || !IsHealth()) return;
    LevelLogic(hp);
    FireEvent<HPChangeEventArgs>(this, engine::Ref<InsectBaseEntity>(this), hp, true);
    if (auto* anim = AnimationSystem::Instance())
        anim->CreateHpTxt(hp.ToString(), glm::vec3(0.f, 0.6f, 0.f), transform()->forward(), FlyHpType::missHP,
                          transform());
    engine::Log::Error(Format("第{0}轮boss的血量: {1}", damageIndex,
                              m_InsectBaseData ? m_InsectBaseData->HP().ToString() : std::string()));
}

// Lowers the HP and starts a level-up when it reads exactly zero. Without the boss panel or the
// unit's data nothing changes, HP included.
void BossLadybugEntity::LevelLogic(const IdleNum& amount) {
    UIBossSkillPanel* hud = BossHud();
    auto& d = m_InsectBaseData;
    if (!hud || !d) return;
    d->SetHP(d->HP() - amount);
    hud->SetBossBar(d->HPRatio(), true);
    if (!(d->HP() == IdleNum::zero())) return;
    ResetTrigger("IsTgHit");
    ResetTrigger("IsTgAttack");
    PlayAnimationTrigger("IsStronger");
    isPause = true;
    Stop(true);
    // The index rises at once, while the stats follow after LevelUpDelay. The first clear makes it
    // 1 and passes 2 to the panel.
    damageIndex += 1;
    hud->GetBossTreasure(damageIndex + 1);
    const glm::vec3 at = transform()->position();
    ShowLadybugEffect(LadybugLevelUpEffect, 1.5f, [at](framework::Entity* e) {
        if (!e) return;
        e->gameObject()->transform()->SetPosition(at);
        e->gameObject()->transform()->SetLocalScale(glm::vec3(2.5f));
    });
    TimerOpenOnce(LevelUpDelay, [this] {
        auto& data = m_InsectBaseData;
        if (!data) return;
        // DEF and ATK compound on their current values, while max HP is worked out from baseHP
        // each time. After two clears ATK stands at 6.1 x 6.1 = 37.21 times its start and max HP
        // at 4.41 times baseHP. Multiplying the current max HP by LevelHP's power would count
        // earlier levels twice.
        data->SetDEF(data->DEF() * DEF_factor);
        data->SetATK(data->ATK() * ATK_factor);
        data->SetMaxHP(LevelHP(baseHP, HP_factor, damageIndex));
        data->SetHP(data->MaxHP());
        engine::Log::Error(Format("第{0}轮boss的攻击力: {1}", damageIndex, data->ATK().ToString()));
        engine::Log::Error(Format("第{0}轮boss的防御力: {1}", damageIndex, data->DEF().ToString()));
        // Lifted only after the HP is full again, so ApplyDamage cannot act on a boss that still
        // has none.
        isPause = false;
        Stop(false);
        // Fetched again because the panel may have closed during the delay.
        if (UIBossSkillPanel* h = BossHud()) h->SetBossBar(data->HPRatio(), false);
    });
}

} // namespace Moru

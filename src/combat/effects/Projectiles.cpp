/*
 * Flies the combat shots and applies their hits: a ballistic arrow, a skill shot that homes while
 * its lift fades, and two homing shots built on HomingShot. OnShow takes the shot's record from
 * the user data, sets the speeds and clears isArrive; OnUpdate then moves the shot until it lands
 * or its fight is over, when isArrive is set again and the entity service is asked to hide it. The
 * list of units for area hits comes from the record's OwnerCtr, which the constructors leave null,
 * so it has to be assigned before the shot is shown.
 */
#include "combat/effects/Projectiles.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "combat/IFight.h"
#include "combat/effects/Effect.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/steering/LookAtUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "engine/KeptMemory.h"
#include "platform/TransformTweens.h"
#include "shell/entities/EntityExtension.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

namespace {

constexpr float ArriveSqr = 0.010000001f;

void HideLogic(framework::EntityLogic* logic) {
    if (!logic->Available()) return;
    if (auto* entities = framework::Svc<framework::EntityService>())
        EntityExtension::HideEntity(*entities, logic);
}

// An effect row shown at a point, scaled when asked.
void ShowEffectAt(int effectId, const glm::vec3& point, float scale = 0.f) {
    // An id of 0 stands for no effect, and a scale of 0 leaves the effect's own scale alone. The
    // callback holds copies of the point and scale, so it does not depend on the shot that asked.
    auto* entities = framework::Svc<framework::EntityService>();
    if (effectId == 0 || !entities) return;
    auto data = engine::MakeKeptShared<EffectData>(EntityExtension::GenerateSerialId(), effectId);
    EntityExtension::ShowEffect(
        *entities,
        [point, scale](framework::Entity* shown) {
            if (!shown) return;
            shown->transform()->SetPosition(point);
            if (scale > 0.f) shown->transform()->SetLocalScale(glm::vec3(scale));
        },
        data);
}

// Any camp other than Player, None included, gives GetEnemys; a missing owner gives a null list.
platform::TransformListPtr SideOf(IFight* owner, CampType camp) {
    if (!owner) return nullptr;
    return camp == CampType::Player ? owner->GetAnts() : owner->GetEnemys();
}

bool Healthy(const engine::Transform* unit) {
    InsectBaseEntity* e = InsectBaseEntity::Of(unit);
    return e && e->IsHealth();
}

// The unit must not be null; one without a buff component counts as not immune.
bool Immune(InsectBaseEntity* e) {
    return e->m_FightBuff && e->m_FightBuff->IsImmunity();
}

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    glm::vec3 d = to - from;
    float len = glm::length(d);
    if (len <= maxStep || len <= 0.f) return to;
    return from + d / len * maxStep;
}

} // namespace

// ---- ArrowData ----

ArrowData::ArrowData(int serialId, int entityId, float speed, const glm::vec3& targetPos,
                     engine::Transform* owner)
    : EntityData(serialId, entityId), Speed(speed), TargetPos(targetPos), OwnerTransform(owner) {}

// rangeDamage stays 0 here, which makes Land hit the target alone, and campType stays None because
// OnShow reads the side from the target.
ArrowData::ArrowData(int serialId, int entityId, float speed, const IdleNum& damage,
                     engine::Transform* target, engine::Transform* owner, bool isCrit)
    : EntityData(serialId, entityId), IsCrit(isCrit), Speed(speed), Damage(damage), Target(target),
      OwnerTransform(owner) {}

ArrowData::ArrowData(int serialId, int entityId, float speed, const IdleNum& damage,
                     const glm::vec3& targetPos, engine::Transform* owner, CampType camp, float h,
                     int endEffect, float area, bool isCrit)
    : EntityData(serialId, entityId), IsCrit(isCrit), Speed(speed), TargetPos(targetPos), Damage(damage),
      OwnerTransform(owner), endEffId(endEffect), rangeDamage(area), height(h), campType(camp) {}

// ---- Arrow ----

void Arrow::HideSelf() {
    HideLogic(this);
}

void Arrow::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    m_ArrowData = std::dynamic_pointer_cast<ArrowData>(EntityData::Of(userData));
    isArrive = true;
    lst.reset();
    if (!m_ArrowData) return;
    engine::Transform* self = transform();
    glm::vec3 own = self->position();
    height = m_ArrowData->height;
    range = m_ArrowData->rangeDamage;
    float d = 0.f;
    if (engine::Transform* target = m_ArrowData->Target.Get()) {
        LookAtUtils::LookAtTarget2D(self, target);
        targetPos = target->position();
        InsectBaseEntity* unit = InsectBaseEntity::Of(target);
        lst = SideOf(m_ArrowData->OwnerCtr, unit ? unit->GetCampType() : CampType::None);
        d = glm::distance(glm::vec3(own.x, targetPos.y, own.z), targetPos);
    } else {
        // With no target unit, the side to hit is the one opposite the shooter; a shooter camp of
        // None selects the Player side.
        CampType shooter = m_ArrowData->campType;
        lst = SideOf(m_ArrowData->OwnerCtr, shooter == CampType::Player ? CampType::Enemy : CampType::Player);
        LookAtUtils::LookAtTarget2D(self, m_ArrowData->TargetPos);
        targetPos = m_ArrowData->TargetPos;
        d = glm::distance(glm::vec3(own.x, targetPos.y, own.z), targetPos);
    }
    // d is measured level with the aim point, so it is 0 for a shot straight above or below it.
    // The full distance, then 1, takes its place, because a zero d would make t zero and the
    // gravity below a division by zero.
    if (d == 0.f) d = glm::distance(own, targetPos);
    if (d == 0.f) d = 1.f;
    distance = d;
    isArrive = false;
    speedH = m_ArrowData->Speed;
    // The record's height gives way to a third of the distance, held between 0.5 and 2. t is half
    // the flight time, and gravity is chosen so the climb peaks at that height: with d 6 and speed
    // 12, height is 2, t 0.25, gravity 4 / 0.0625 = 64 and the starting speedV 16.
    height = std::clamp(d / 3.f, 0.5f, 2.f);
    float t = (d / speedH) * 0.5f;
    addSpeedH = 2.f * height / (t * t);
    speedV = t * addSpeedH;
}

void Arrow::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityOther::OnUpdate(elapseSeconds, realElapseSeconds);
    if (isArrive || !m_ArrowData) return;
    // A healthy shooter that has left the fight takes its arrows with it; an unhealthy one does
    // not, so its arrow finishes the flight.
    if (InsectBaseEntity* shooter = InsectBaseEntity::Of(m_ArrowData->OwnerTransform.Get())) {
        if (shooter->IsHealth() && !shooter->isFighting) {
            isArrive = true;
            HideSelf();
            return;
        }
    }
    if (engine::Transform* target = m_ArrowData->Target.Get()) {
        InsectBaseEntity* unit = InsectBaseEntity::Of(target);
        // The heading was fixed in OnShow, so only the height of targetPos still matters, as the
        // landing level. An unhealthy target leaves it at its last value.
        if (unit && unit->IsHealth()) {
            if (!unit->isFighting) {
                isArrive = true;
                HideSelf();
                return;
            }
            targetPos = target->position() + glm::vec3(0.f, 0.3f, 0.f);
        }
    }
    engine::Transform* self = transform();
    speedV -= addSpeedH * elapseSeconds;
    self->SetPosition(self->position() + self->forward() * (speedH * elapseSeconds));
    self->SetPosition(self->position() + self->up() * (speedV * elapseSeconds));
    // Falling is required too, since an arrow launched from below its target would otherwise land
    // in its first update.
    if (self->position().y <= targetPos.y && speedV < 0.f) Land();
}

void Arrow::Land() {
    isArrive = true;
    engine::Transform* self = transform();
    const ArrowData& data = *m_ArrowData;
    if (range > 0.f) {
        platform::TransformList scratch;
        platform::WalkList(lst, scratch, [&](engine::Transform* unit) {
            // A unit exactly at range is missed. Immune units still show the effect but take no
            // damage, and nobody is damaged once the shooter's transform is gone.
            if (glm::distance(unit->position(), self->position()) >= range) return;
            InsectBaseEntity* e = InsectBaseEntity::Of(unit);
            if (!e || !e->IsHealth()) return;
            PlayEffect(unit->position() + glm::vec3(0.f, 0.4f, 0.f));
            engine::Transform* shooter = data.OwnerTransform.Get();
            if (!Immune(e) && shooter)
                e->ApplyDamage(shooter, data.Damage, 0.f, data.IsCrit, false, FlyHpType::soldierAttackHp);
        });
    } else if (engine::Transform* target = data.Target.Get()) {
        // There is no distance test here: a target that is still healthy is hit wherever it stands
        // when the arrow lands.
        InsectBaseEntity* e = InsectBaseEntity::Of(target);
        if (e && e->IsHealth()) {
            PlayEffect(target->position() + glm::vec3(0.f, 0.4f, 0.f));
            if (!Immune(e))
                e->ApplyDamage(data.OwnerTransform.Get(), data.Damage, 0.f, data.IsCrit, false,
                               FlyHpType::soldierAttackHp);
        }
    }
    SoundExtension::PlayAt(LandingSound, self->position());
    HideSelf();
}

void Arrow::PlayEffect(const glm::vec3& point) {
    if (m_ArrowData) ShowEffectAt(m_ArrowData->endEffId, point);
}

void Arrow::PlayEffectStart() {
    ShowEffectAt(StartEffect, transform()->position());
}

// ---- SingleArrow ----

SingleArrowData::SingleArrowData(int serialId, int entityId, float speed, const IdleNum& damage,
                                 engine::Transform* target, engine::Transform* owner, bool isCrit,
                                 int startEffectId, int hitEffectId, float speedV)
    : EntityData(serialId, entityId), StartEffectId(startEffectId), HitEffectId(hitEffectId), IsCrit(isCrit),
      Speed(speed), SpeedV(speedV), Damage(damage), Target(target), ownerTransform(owner) {}

// IsCrit stays false for a shot made this way; a SkillInfo makes the landing add that skill's buff
// to the units hit.
SingleArrowData::SingleArrowData(int serialId, int entityId, float speed, const IdleNum& damage,
                                 engine::Transform* target, std::shared_ptr<SaveSkillInfo> skillInfo,
                                 engine::Transform* owner, int startEffectId, int hitEffectId, float speedV)
    : EntityData(serialId, entityId), StartEffectId(startEffectId), HitEffectId(hitEffectId), Speed(speed),
      SpeedV(speedV), Damage(damage), Target(target), SkillInfo(std::move(skillInfo)), ownerTransform(owner) {
}

void SingleArrow::HideSelf() {
    HideLogic(this);
}

void SingleArrow::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    m_ArrowData = std::dynamic_pointer_cast<SingleArrowData>(EntityData::Of(userData));
    isArrive = true;
    lst.reset();
    if (!m_ArrowData) return;
    engine::Transform* target = m_ArrowData->Target.Get();
    if (!target) {
        engine::Log::Error("m_ArrowData.Target == null");
        HideSelf();
        return;
    }
    engine::Transform* self = transform();
    isArrive = false;
    LookAtUtils::LookAtTarget2D(self, target);
    targetPos = target->position();
    targetEntity = InsectBaseEntity::Of(target);
    ownerEntity = InsectBaseEntity::Of(m_ArrowData->ownerTransform.Get());
    lst = SideOf(m_ArrowData->OwnerCtr, targetEntity ? targetEntity->GetCampType() : CampType::None);
    glm::vec3 own = self->position();
    distance = glm::distance(glm::vec3(own.x, targetPos.y, own.z), targetPos);
    // The lift fades over 0.3 of the straight flight time, unless a is cut to 2. Over 20 units at
    // speed 10 flyTime is 0.6, so a SpeedV of 1 gives an a of 1.67 and lasts 0.6 seconds; over 10
    // units 3.33 is cut to 2 and the lift lasts 0.5.
    flyTime = distance / m_ArrowData->Speed * 0.3f;
    a = std::clamp(m_ArrowData->SpeedV / flyTime, 0.f, 2.f);
    speedV = m_ArrowData->SpeedV;
}

void SingleArrow::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityOther::OnUpdate(elapseSeconds, realElapseSeconds);
    if (isArrive || !m_ArrowData) return;
    InsectBaseEntity* t = targetEntity.Get();
    InsectBaseEntity* o = ownerEntity.Get();
    // Stricter than Arrow: the shot is dropped once either unit is gone or has stopped fighting,
    // whatever its health.
    if ((t && !t->isFighting) || (o && !o->isFighting) || !t || !o) {
        isArrive = true;
        HideSelf();
        return;
    }
    if (engine::Transform* target = m_ArrowData->Target.Get())
        if (Healthy(target)) targetPos = target->position() + glm::vec3(0.f, 0.3f, 0.f);
    engine::Transform* self = transform();
    speedV = std::max(0.f, speedV - a * elapseSeconds);
    // Turning comes before moving, so that the lift along up() is square to the current line to
    // the target.
    self->LookAt(targetPos);
    self->SetPosition(MoveTowards(self->position(), targetPos, m_ArrowData->Speed * elapseSeconds));
    self->SetPosition(self->position() + self->up() * (speedV * elapseSeconds));
    glm::vec3 d = self->position() - targetPos;
    if (glm::dot(d, d) > ArriveSqr) return;
    isArrive = true;
    const SingleArrowData& data = *m_ArrowData;
    platform::TransformList scratch;
    platform::WalkList(lst, scratch, [&](engine::Transform* unit) {
        // The target is struck through its side's list like its neighbours, not separately. The
        // effect comes before the immunity test, so immune units show the hit without taking
        // damage or the buff.
        if (glm::distance(unit->position(), self->position()) > range) return;
        InsectBaseEntity* e = InsectBaseEntity::Of(unit);
        if (!e) return;
        PlayEffect(self->position());
        if (Immune(e)) return;
        e->ApplyDamage(data.ownerTransform.Get(), data.Damage, 0.1f, data.IsCrit, true,
                       FlyHpType::soldierAttackHp);
        if (data.SkillInfo && e->m_FightBuff) e->m_FightBuff->AddBuff(data.SkillInfo->Id, data.SkillInfo->lv);
    });
    SoundExtension::PlayAt(Arrow::LandingSound, self->position());
    HideSelf();
}

void SingleArrow::PlayEffect(const glm::vec3& point) {
    if (!m_ArrowData || m_ArrowData->HitEffectId == 0) return;
    ShowEffectAt(m_ArrowData->HitEffectId, point, 0.9f);
    if (engine::Camera* cam = engine::Cameras::Main())
        platform::Tweens::ShakePosition(cam->transform(), 0.5f, 0.1f, 2, 90.f, false, true);
}

void SingleArrow::PlayEffectStar() {
    if (m_ArrowData) ShowEffectAt(m_ArrowData->StartEffectId, transform()->position());
}

// ---- homing shots ----

void HomingShot::HideSelf() {
    HideLogic(this);
}

void HomingShot::StartFlight(engine::Transform* shotTarget) {
    isArrive = false;
    target = shotTarget;
    // A missing target or a zero distance counts as 1, which keeps the division by t * t away from
    // zero.
    float d = shotTarget ? glm::distance(transform()->position(), shotTarget->position()) : 0.f;
    if (d == 0.f) d = 1.f;
    // Beyond 3.2 units the speed grows with distance, for a level flight time of 0.4 seconds: at 4
    // units, with height 5, speedH is 10, t 0.2, a 10 / 0.04 = 250 and speedV 50. Nearer shots fly
    // at 8.
    speedH = std::max(8.f, d / 0.4f);
    float t = (d / speedH) * 0.5f;
    a = std::max(0.f, 2.f * height / (t * t));
    speedV = t * a;
    // The aim point is taken now, so a target unhealthy at the first update never sends
    // the shot to the origin or to where a pooled shot aimed before.
    targetPos = shotTarget ? shotTarget->position() + glm::vec3(0.f, 0.3f, 0.f) : transform()->position();
}

bool HomingShot::Fly(float dt) {
    if (engine::Transform* t = target.Get())
        if (Healthy(t)) targetPos = t->position() + glm::vec3(0.f, 0.3f, 0.f);
    engine::Transform* self = transform();
    speedV = std::max(1.f, speedV - a * dt);
    self->LookAt(targetPos);
    self->SetPosition(MoveTowards(self->position(), targetPos, speedH * dt));
    // The lift follows the pull, so a shot that has just reached the aim point is carried off it
    // again while one step's lift exceeds the arrival distance of about 0.1. At 60 updates a
    // second that means a speedV above 6.
    self->SetPosition(self->position() + glm::vec3(0.f, speedV * dt, 0.f));
    glm::vec3 d = self->position() - targetPos;
    if (glm::dot(d, d) > ArriveSqr) return false;
    isArrive = true;
    SoundExtension::PlayAt(LandingSound, self->position());
    HideSelf();
    return true;
}

void FlyMineProperTypeEntity::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    flyData = std::dynamic_pointer_cast<FlyMineProperTypeData>(EntityData::Of(userData));
    isArrive = true;
    if (!flyData) return;
    StartFlight(flyData->Target.Get());
    targetEntity = InsectBaseEntity::Of(flyData->Target.Get());
    ownerEntity = InsectBaseEntity::Of(flyData->ownerTransform.Get());
}

void FlyMineProperTypeEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityOther::OnUpdate(elapseSeconds, realElapseSeconds);
    if (isArrive || !flyData) return;
    InsectBaseEntity* t = targetEntity.Get();
    InsectBaseEntity* o = ownerEntity.Get();
    // Tested before Fly, so a shot whose target or owner has left the fight neither lands nor
    // deals damage.
    if (!t || !o || !t->isFighting || !o->isFighting) {
        isArrive = true;
        HideSelf();
        return;
    }
    // Held through the landing: the hide lets go of the shot's data.
    const std::shared_ptr<FlyMineProperTypeData> data = flyData;
    if (!Fly(elapseSeconds)) return;
    // Damage falls on the target alone, and is skipped if it became unhealthy in flight, although
    // the landing sound has already played.
    if (engine::Transform* tr = data->Target.Get()) {
        InsectBaseEntity* e = InsectBaseEntity::Of(tr);
        if (e && e->IsHealth())
            e->ApplyDamage(data->ownerTransform.Get(), data->damageNum, 0.f, false, false,
                           FlyHpType::soldierAttackHp);
    }
}

void FlyMineProperTypeEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
    // A hidden shot keeps no record (see EntityOther::OnHide): a volley is hundreds.
    flyData.reset();
    HomingShot::OnHide(isShutdown, userData);
}

void FlyBuffEffectEntity::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    flyData = std::dynamic_pointer_cast<FlyBuffEffectData>(EntityData::Of(userData));
    isArrive = true;
    if (!flyData) return;
    // With no target, StartFlight aims at the shot's own position, so the cue still has a point to
    // land on.
    StartFlight(flyData->Target.Get());
}

void FlyBuffEffectEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
    flyData.reset();
    HomingShot::OnHide(isShutdown, userData);
}

void FlyBuffEffectEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityOther::OnUpdate(elapseSeconds, realElapseSeconds);
    if (isArrive || !flyData) return;
    // Landing brings only Fly's sound and hide. The record is not read afterwards, so it need not
    // be held as the element shot's is.
    Fly(elapseSeconds);
}

} // namespace Moru

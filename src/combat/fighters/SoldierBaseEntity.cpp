/*
 * Drives a soldier ant from being shown to being hidden: its three-state movement machine,
 * baked-mesh animation, attacks, damage, death or revival, and the walk back to the ground after a
 * cure. An attack is split in two: starting the clip stores the target in beAttacker, and the
 * clip's strike event later deals melee damage or launches arrows. Incoming damage passes through
 * dodge, skills and shield before it reaches HP, and zero HP leads to OnDead and, three seconds
 * later, to RouteFallen. Delayed steps run on entity timers, so they test again whatever may have
 * changed while they waited. The machine and event subscriptions live from OnShow to OnHide, while
 * the buff object is kept and pointed at new data on the next show.
 */
#include "combat/fighters/SoldierBaseEntity.h"

#include <glm/geometric.hpp>

#include "combat/IFight.h"
#include "combat/fighters/DamageStep.h"
#include "shell/scenes/PointMgr.h"
#include "combat/effects/AnimationSystem.h"
#include "combat/effects/Effect.h"
#include "combat/steering/LookAtUtils.h"
#include "combat/effects/Projectiles.h"
#include "combat/fighters/SoldierSystem.h"
#include "core/Constant.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "events/SaveEvents.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/ReferencePool.h"
#include "framework/SoundService.h"
#include "engine/KeptMemory.h"
#include "platform/BehaviorTree.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveFightMgrs.h"
#include "save/records/SaveWorldData.h"
#include "shell/entities/EntityExtension.h"
#include "shell/GameMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/sound/SoundExtension.h"
#include "tables/managers/PathMgrs.h"

namespace Moru {

namespace {
// Falls back to the world origin when no PointMgr exists, so callers get a usable vector without a
// null check.
glm::vec3 RemoteGroundPoint() {
    PointMgr* points = PointMgr::Existing();
    return points ? points->GetRemoteSoldierRandomPoint() : glm::vec3(0.f);
}

} // namespace

// Only the base part and m_MoveSpeed are carried over. The state machine, buffs, subscriptions and
// save record are not shared with the source and have to be set up by the copy's own OnInit and
// OnShow.
SoldierBaseEntity::SoldierBaseEntity(const SoldierBaseEntity& other)
    : InsectBaseEntity(other), m_MoveSpeed(other.m_MoveSpeed) {}

// Null both when there is no save data and when it is of another type, so callers test the result
// before using it.
std::shared_ptr<SaveSoldierAntDataBase> SoldierBaseEntity::Record() const {
    return std::dynamic_pointer_cast<SaveSoldierAntDataBase>(m_SaveData);
}

// ---- life cycle ----

void SoldierBaseEntity::OnInit(const framework::UserData& userData) {
    InsectBaseEntity::OnInit(userData);
    // User data of another type leaves the record and buff object untouched here; OnShow creates
    // the buff object if it is still missing.
    if (auto data = std::dynamic_pointer_cast<SoldierBaseData>(EntityData::Of(userData))) {
        m_SaveData = data->saveData;
        m_FightBuff = std::make_unique<FightBuff>(m_InsectBaseData, m_SaveData, this);
    }
    if (engine::Transform* anim = m_EntityAnimTr.Get()) {
        m_SnapshotMeshAni = anim->gameObject()->Get<engine::MeshAnimator>();
        aniEvt = anim->gameObject()->Get<MeshAnimatorEvent>();
        if (!aniEvt) aniEvt = anim->gameObject()->AddComponent<MeshAnimatorEvent>();
    }
    m_StateLst.clear();
    m_UI = gameObject()->FindInChildren<SoldierAntUI>(true);
    if (engine::NavAgent* agent = m_Agent.Get()) bodyRadius = agent->radius;
    if (MeshAnimatorEvent* events = aniEvt.Get()) {
        events->AddCustomEventBack(this, [this](const std::string& text) { AttackDamageEvent(text); });
        // Places the strike event in the Attack clip at StrikeTime. Its text must stay equal to
        // the string that both AttackDamageEvent methods compare against, or attacks would play
        // without effect.
        events->AddCustomEvent("Attack", StrikeTime, "AttackDamageEvent");
    }
}

void SoldierBaseEntity::OnShow(const framework::UserData& userData) {
    if (auto data = std::dynamic_pointer_cast<SoldierBaseData>(EntityData::Of(userData)))
        m_SaveData = data->saveData;
    InsectBaseEntity::OnShow(userData);
    // Runs after the base OnShow so that m_InsectBaseData is read in its current state. An
    // existing buff object still points at the data of the previous show and has to be redirected.
    if (m_FightBuff) {
        m_FightBuff->m_Data = m_InsectBaseData;
        m_FightBuff->m_SaveData = m_SaveData;
    } else {
        m_FightBuff = std::make_unique<FightBuff>(m_InsectBaseData, m_SaveData, this);
    }
    isInvincible = false;
    m_OnSave.Subscribe<SaveEventArgs>([this](const void* s, SaveEventArgs& e) { SavePosition(s, e); });
    SetMoveSpeed(m_MoveSpeed);
    CreateMachine();
    SetAntStarNum();
    m_OnCEChange.Subscribe<CEChangeEventArgs>([this](CEChangeEventArgs&) { RefreshStats(); });
    m_OnFightFinish.Subscribe<FightFinishEventArgs>([this](FightFinishEventArgs&) { RefreshStats(); });
}

// Undoes what OnShow set up. The subscriptions must go, because their callbacks capture this and
// would otherwise still reach a hidden soldier.
void SoldierBaseEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
    if (auto* tree = m_BehaviourTree.Get()) tree->SetEnabled(false);
    InsectBaseEntity::OnHide(isShutdown, userData);
    m_OnSave.Unsubscribe();
    m_OnCEChange.Unsubscribe();
    m_OnFightFinish.Unsubscribe();
    DestroyMachine();
}

void SoldierBaseEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    InsectBaseEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_FightBuff) m_FightBuff->Update(elapseSeconds);
}

// Destroying first makes a repeated call harmless: there is at most one machine per soldier. The
// instance id serves as the machine's name and keeps soldiers apart.
void SoldierBaseEntity::CreateMachine() {
    DestroyMachine();
    auto* fsm = framework::Svc<framework::Fsm>();
    if (!fsm) return;
    // The states come from a pool, so the list is kept as a member for DestroyMachine to hand back
    // together with the machine. Pooled states are reused, and their fields must be reset on enter
    // or leave.
    m_StateLst = {framework::ReferencePool::Acquire<AntSoldierIdleState>(),
                  framework::ReferencePool::Acquire<AntSoldierMoveState>(),
                  framework::ReferencePool::Acquire<AntSoldierMoveToLandState>()};
    m_Fms =
        &fsm->CreateMachine<SoldierBaseEntity>(std::to_string(gameObject()->InstanceId()), this, m_StateLst);
    m_Fms->Start<AntSoldierIdleState>();
}

void SoldierBaseEntity::DestroyMachine() {
    framework::DestroyPooledMachine(framework::Svc<framework::Fsm>(), m_Fms, m_StateLst);
}

bool SoldierBaseEntity::IsMovingToLand() const {
    return m_Fms && dynamic_cast<AntSoldierMoveToLandState*>(m_Fms->Current()) != nullptr;
}

bool SoldierBaseEntity::SetAntStarNum() const {
    return m_SaveData && m_UI;
}

void SoldierBaseEntity::RefreshStats() {
    auto data = SoldierData();
    if (data && IsOwnData(*data)) data->UpdateData();
}

// Does nothing without a transform or a soldier record. The record's position is written only
// here, in answer to the save event.
void SoldierBaseEntity::SavePosition(const void*, SaveEventArgs&) {
    auto record = Record();
    if (!transform() || !record) return;
    GameMgr* mgr = GameMgr::Existing();
    bool fighting = mgr && mgr->isFighting;
    // A place on the battlefield or halfway along the walk to the ground is only passing, so a
    // ground point is stored instead of the current position.
    record->pos = fighting || IsMovingToLand() ? RemoteGroundPoint() : transform()->position();
}

// ---- animation on the baked-mesh animator ----

void SoldierBaseEntity::PlayAnimationBool(const std::string& name, bool b) {
    // Only true has an effect: it plays the named clip. False does not stop or change the running
    // clip.
    if (b)
        if (engine::MeshAnimator* mesh = m_SnapshotMeshAni.Get()) mesh->Play(name);
}

// The id is used as an index into AniNames, so the enum values and the order of that table must
// match. An id outside the table is logged and the current clip goes on.
void SoldierBaseEntity::PlayAnimationInteger(AnimConditionId id) {
    const auto& names = Constant::Ant::AniNames;
    int i = int(id);
    if (i < 0 || i >= int(names.size())) {
        engine::Log::Warn(Format("id:{0} , length:{1} ", i, names.size()));
        return;
    }
    if (engine::MeshAnimator* mesh = m_SnapshotMeshAni.Get()) mesh->Play(std::string(names[size_t(i)]));
}

void SoldierBaseEntity::PlayAnimationTrigger(const std::string& name) {
    ResetTrigger(name);
    PlayAnimationBool(name, true);
}

// Mind the sense of the parameter: true stops the mesh animator and false lets it run.
void SoldierBaseEntity::EnableAnim(bool isStop) {
    if (engine::MeshAnimator* mesh = m_SnapshotMeshAni.Get()) mesh->SetEnabled(!isStop);
}

// The reverse of PlayAnimationInteger: looks up the running clip's name in AniNames. Returns -1
// without an animator or when the clip is not in the table.
int SoldierBaseEntity::GetAnimationInteger() {
    engine::MeshAnimator* mesh = m_SnapshotMeshAni.Get();
    if (!mesh) return -1;
    const auto& names = Constant::Ant::AniNames;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == mesh->CurrentClipName()) return int(i);
    return -1;
}

// ---- behaviour tree ----

void SoldierBaseEntity::RefreshBehavior() {
    RefreshBehavior(GetInsectGroupType());
}

void SoldierBaseEntity::RefreshBehavior(InsectGroupType group) {
    platform::BehaviorTree* tree = m_BehaviourTree.Get();
    if (!tree) return;
    // DefAnt gets the defence tree; every other group gets the attack tree.
    bool defence = group == InsectGroupType::DefAnt;
    InsectBaseEntity::RefreshBehavior(std::string(defence ? DefenceTree() : AttackTree()));
    if (defence) tree->startOnEnable = true;
}

// ---- attacks ----

void SoldierBaseEntity::Attack(InsectBaseEntity* target) {
    // Starts the blow only; damage follows when the clip reaches its strike event. While
    // isAttacking is set, ApplyDamage does not play the Hit clip, which would cut the attack short
    // before it strikes.
    isAttacking = true;
    PlayAnimationTrigger("Attack");
    beAttacker = target;
    if (target) LookAtUtils::LookAtTarget2DLerp(transform(), target->transform(), 0.15f);
}

void SoldierBaseEntity::AttackDamageEvent(const std::string& text) {
    if (text != "AttackDamageEvent") return;
    // Opened before the target checks, so isAttacking is cleared half a second after the strike
    // even when the blow does not land.
    TimerOpenOnce(0.5f, [this] { isAttacking = false; });
    InsectBaseEntity* target = beAttacker.Get();
    // The target may have died or vanished between the start of the clip and the strike, and so
    // may the soldier's own health, hence both are tested again.
    if (!target || !target->IsHealth() || !IsHealth()) return;
    // The target can also have moved away since the attack began; out of reach the blow is lost.
    if (glm::distance(target->transform()->position(), transform()->position()) > MeleeReach) return;
    bool crit = m_FightBuff && m_FightBuff->IsCrit();
    IdleNum damage = DamageStep(GetATK(), target->GetDEF(), crit);
    if (target->m_FightBuff && target->m_FightBuff->IsImmunity()) return;
    target->ApplyDamage(transform(), damage, 0.f, crit, false, FlyHpType::soldierAttackHp);
}

// A skill with no entry, or with an empty action, is silently skipped, so callers need no check of
// their own.
void SoldierBaseEntity::InvokeSkill(LineupType type) {
    auto it = skillDicAction.find(type);
    if (it != skillDicAction.end() && it->second) it->second();
}

void SoldierBaseEntity::ApplyDamage(engine::Transform* attacker, const IdleNum& damageIn, float hitHeight,
                                    bool isCrit, bool isSkillAttack, FlyHpType flyHpType) {
    // Order matters from here on: invincibility and dodge end the hit before any rage, skill or HP
    // change, then the skills, then the shield, and only then is HP reduced.
    if (!IsHealth() || isInvincible) return;
    if (m_FightBuff && m_FightBuff->IsDodge()) {
        if (auto* anim = AnimationSystem::Instance())
            anim->CreateDodgeEff(transform()->position() + glm::vec3(0.f, 0.5f, 0.f));
        return;
    }
    if (!(m_InsectBaseData->HP() > IdleNum::zero())) return;
    IdleNum damage = damageIn;
    // The reduction applies before the shield, so both multiply: a hit of 100 becomes 30, and a
    // shield value of 20 then leaves 24.
    if (HasSkill(LineupType::JediSurvive)) {
        damage = damage * 0.3f;
        InvokeSkill(LineupType::JediSurvive);
    }
    // Tests the HP this hit would leave, before the shield is counted. With MaxHP 1000 and HP 200,
    // a hit of 60 would leave 140, below the limit of 150, so the skill fires even if a shield
    // then softens the blow.
    if (HasSkill(LineupType::Counterattack) &&
        m_InsectBaseData->HP() - damage <= m_InsectBaseData->MaxHP() * 0.15f)
        InvokeSkill(LineupType::Counterattack);
    float shield = m_FightBuff ? m_FightBuff->GetShieldBuffValue() : 0.f;
    if (shield > 0.f) {
        if (auto* anim = AnimationSystem::Instance()) {
            auto* dictionary = framework::Svc<framework::Localization>();
            // Without the localization service the key itself is shown as text.
            anim->CreateCommonTxt(dictionary ? dictionary->GetString("65000") : std::string("65000"),
                                  transform()->position() + glm::vec3(0.f, 0.5f, 0.f), false);
        }
        // The shield value is a percentage taken off the damage: 25 leaves three quarters of it.
        damage = damage * ((100.f - shield) / 100.f);
    }
    m_Rage += isSkillAttack ? 40.f : 15.f;
    m_InsectBaseData->SetHP(m_InsectBaseData->HP() - damage);
    if (m_UI) m_UI->RefreshBar(m_InsectBaseData->HPRatio());
    // A shielded hit is not shown as critical, although the damage passed in may already include
    // the critical bonus.
    bool critText = shield <= 0.f && isCrit;
    // Without an attacker both points are the same, which gives the damage text a zero direction.
    glm::vec3 a = attacker ? attacker->position() : transform()->position(), b = transform()->position();
    if (auto* anim = AnimationSystem::Instance())
        anim->CreateHpTxt(damage.ToString(), glm::vec3(0.f, critText ? 0.7f : 0.6f, 0.f),
                          glm::vec3(b.x - a.x, 0.f, b.z - a.z), critText ? FlyHpType::CritHp : flyHpType,
                          transform());
    HitBack(attacker, hitHeight, 0.5f);
    // A fatal hit goes to OnDead and skips the Hit clip, so the two animations do not compete.
    if (m_InsectBaseData->HP() == IdleNum::zero())
        OnDead();
    else if (!isAttacking)
        PlayAnimationTrigger("Hit");
}

// ---- death, resurrection and cure ----

void SoldierBaseEntity::OnDead() {
    // Returns before the health state, the fight's entity list or the timers are touched. Whether
    // the soldier revives is left to the invoked action; OnResurrection calls OnDead again when
    // the chance fails.
    if (HasSkill(LineupType::Resurrection)) {
        InvokeSkill(LineupType::Resurrection);
        return;
    }
    if (HasSkill(LineupType::AngerPower)) InvokeSkill(LineupType::AngerPower);
    auto record = Record();
    // Settled at the moment of death and passed by value, because RouteFallen runs three seconds
    // later. A soldier without a record in the player's soldier data counts as temporary.
    bool temporary = !record || !SavePlayerMgr::Instance().GetSholdierData().HaveSoldierData(record);
    if (m_InsectBaseData) m_InsectBaseData->m_healthState = HealthState::Die;
    PlayAnimationInteger(AnimConditionId::Die);
    if (auto* agent = m_Agent.Get()) agent->SetEnabled(false);
    if (IFight* owner = m_OwnerCtr) owner->RemoveEntity(transform(), nullptr, false);
    // SceneType::None makes FightFinish leave the behaviour tree switched off, so the fallen
    // soldier does not act during the delay.
    FightFinish(SceneType::None);
    TimerOpenOnce(3.f, [this, temporary] { RouteFallen(temporary); });
}

void SoldierBaseEntity::RouteFallen(bool temporary) {
    auto* entities = framework::Svc<framework::EntityService>();
    // Temporary soldiers are only hidden: they can't be wounded, leave no soul and change no save
    // list.
    if (temporary) {
        if (entities && Available()) EntityExtension::HideEntity(*entities, this);
        return;
    }
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    GameUIMgr* ui = GameUIMgr::Instance();
    bool usable = ui && ui->JudgeJumpOfRoom(RoomType::Medical);
    // Without world data a rate of 75 is used. The soldier is wounded when the rate exceeds the
    // draw: at 75 a draw of 74 sends it to InjuryRemove and a draw of 75 means death. If the
    // medical room can't be used, death is certain.
    float woundedRate = world ? world->roomMedicalData.woundedRate : 75.f;
    if (usable && woundedRate > float(engine::Rng::Int(0, 100))) {
        if (SoldierSystem* soldiers = SoldierSystem::Existing()) soldiers->InjuryRemove(this);
        return;
    }
    // Held as a shared pointer before DeadRemove, so the record stays alive after it leaves the
    // soldier data and can still be used for the soul and the death lists.
    auto record = Record();
    DeadRemove();
    if (record) SaveAntSoulMgr::Instance().SetSoldierSoul(record);
    if (entities && Available()) EntityExtension::HideEntity(*entities, this);
    FireEvent<SoldierNumChangeEventArgs>(this);
    // Fallen soldiers are listed only while the medical room count is at most one. The record's
    // type picks the ranged or the melee list.
    if (record && world && world->roomMedicalData.count <= 1) {
        SaveSoldierAntData& data = SavePlayerMgr::Instance().GetSholdierData();
        if (auto remote = std::dynamic_pointer_cast<SaveRemoteAntData>(record))
            data.deathRemoteLst.push_back(remote);
        else if (auto melee = std::dynamic_pointer_cast<SaveShortAntData>(record))
            data.deathShortLst.push_back(melee);
    }
}

void SoldierBaseEntity::OnResurrection(float chance, float share) {
    // Removed before the draw, so that InvokeSkill finds no action for this skill on a later
    // death: the revival is tried once.
    skillDicAction.erase(LineupType::Resurrection);
    int r = engine::Rng::Int(0, 100);
    // The chance is a fraction: 0.25 becomes 25, so a draw of 24 revives and a draw of 25 falls
    // through to OnDead.
    if (!(chance * 100.f > float(r))) {
        OnDead();
        return;
    }
    // From here the soldier plays dead: invincible, with agent and behaviour tree off, until the
    // timer below ends it. HealthState::Die is not set on this path.
    isInvincible = true;
    if (auto* agent = m_Agent.Get()) agent->SetEnabled(false);
    PlayAnimationInteger(AnimConditionId::Die);
    DisableBehavior();
    if (auto* entities = framework::Svc<framework::EntityService>()) {
        int serialId = EntityExtension::GenerateSerialId();
        auto data = engine::MakeKeptShared<EffectData>(serialId, ResurrectionEffect);
        // The effect appears later through a callback, so the soldier is held by reference and its
        // id is remembered. The id check keeps the effect off an object that has meanwhile been
        // shown as another entity.
        engine::Ref<SoldierBaseEntity> self(this);
        int selfId = Id();
        EntityExtension::ShowEffect(
            *entities,
            [self, selfId, serialId](framework::Entity* shown) {
                SoldierBaseEntity* soldier = self.Get();
                if (!shown || !soldier || !soldier->Available() || soldier->Id() != selfId) return;
                if (auto* service = framework::Svc<framework::EntityService>())
                    service->Attach(serialId, selfId, soldier->transform());
                // Set after attaching, since local position and scale are relative to the soldier
                // as the new parent.
                shown->transform()->SetLocalPosition(glm::vec3(0.f));
                shown->transform()->SetLocalScale(glm::vec3(0.2f));
            },
            data);
    }
    TimerOpenOnce(3.f, [this, share] {
        // The fake death always ends, also when the fight ended meanwhile: no soldier stays
        // invincible at zero HP.
        isInvincible = false;
        // Invincibility has already been lifted at this point; a soldier that is no longer healthy
        // gets no HP and stays inactive.
        if (!IsHealth()) return;
        if (auto* agent = m_Agent.Get()) agent->SetEnabled(true);
        // The share is a fraction of MaxHP: 0.5 of 1000 brings the soldier back with 500 HP.
        m_InsectBaseData->SetHP(m_InsectBaseData->MaxHP() * share);
        EnableBehavior();
        PlayAnimationInteger(AnimConditionId::IdleId);
    });
}

// Takes the record out of the player's soldier data only; hiding the entity is left to the caller.
void SoldierBaseEntity::DeadRemove() {
    if (auto record = Record()) SavePlayerMgr::Instance().GetSholdierData().RemoveSoldierData(record);
}

void SoldierBaseEntity::Cure() {
    if (m_InsectBaseData) m_InsectBaseData->Cure();
    // OnDead switched the agent off, so it is enabled again before being warped to the cure point.
    // Without a PointMgr or cure point the soldier stays where it is.
    if (engine::NavAgent* agent = m_Agent.Get()) {
        agent->SetEnabled(true);
        if (PointMgr* points = PointMgr::Existing())
            if (engine::Transform* cure = points->medicalCurePoint.Get()) agent->Warp(cure->position());
    }
    // Has to come before BornMoveLand, which plans its route from the current path information.
    SetPathfId(MedicalNode, PathType::AI);
    gameObject()->SetActive(true);
    BornMoveLand(RemoteGroundPoint());
}

// Starts from a default PathInfo if none is set. The state change happens last because the new
// state measures its distance to endPoint, which is only updated when a path was found.
void SoldierBaseEntity::BornMoveLand(const glm::vec3& target) {
    PathInfo current = curPathInfo ? *curPathInfo : PathInfo{};
    std::vector<PathInfo> path = DTMovePathMgr::Instance().GetPath(current, GroundNode, target);
    if (!path.empty()) {
        endPoint = target;
        StartMove(path, target);
    }
    if (m_Fms) m_Fms->ChangeState<AntSoldierMoveToLandState>();
}

void SoldierBaseEntity::UpdateMoveSpeedOffset(float factor) {
    // Zero is refused because the factor is stored and the next call divides by it.
    if (factor == 0.f) return;
    // Dividing by the stored factor takes the old one out, so factors replace each other instead
    // of piling up: speed 1.5 at factor 0.5, changed to factor 2, gives 6.
    SetMoveSpeed(moveSpeed / m_SpeedOffset * factor);
    m_SpeedOffset = factor;
}

// ---- fights ----

void SoldierBaseEntity::EnterFight() {
    InsectBaseEntity::EnterFight();
    isFighting = true;
    if (m_FightBuff && m_SaveData) {
        // Both training buffs are added before the run starts, and HP is filled last, from MaxHP
        // as it reads by then.
        m_FightBuff->AddBuffTrain(m_SaveData->trainBuffType01, m_SaveData->trainAddition01);
        m_FightBuff->AddBuffTrain(m_SaveData->trainBuffType02, m_SaveData->trainAddition02);
        m_FightBuff->StartRun();
    }
    if (m_InsectBaseData) m_InsectBaseData->SetHP(m_InsectBaseData->MaxHP());
}

void SoldierBaseEntity::FightFinish(SceneType sceneType) {
    InsectBaseEntity::FightFinish(sceneType);
    // The tree is always switched off first; hunting and invasion switch it on again, while other
    // scene types leave it off.
    DisableBehavior();
    if (sceneType == SceneType::Hunting || sceneType == SceneType::Invade) EnableBehavior();
    isFighting = false;
    if (m_FightBuff) m_FightBuff->FightFinish();
    if (m_UI) m_UI->HideHpBar(true);
}

// ---- melee ----

void AntShortSoldierEntity::OnInit(const framework::UserData& userData) {
    SoldierBaseEntity::OnInit(userData);
}

// Sets up an endless walk between two points, heading for the start point first. OnUpdate carries
// it on and swaps the goal after each arrival.
void AntShortSoldierEntity::BackAndForth(const glm::vec3& start, const glm::vec3& end) {
    m_StartPoint = start;
    m_EndPoint = end;
    if (engine::NavAgent* agent = m_Agent.Get()) {
        agent->SetEnabled(true);
        agent->speed = 1.f;
    }
    PlayAnimationInteger(AnimConditionId::RunId);
    stone = transform()->FindChild("stone");
    isStart = true;
    m_Walking = true;
    MoveToDestination(m_StartPoint);
}

void AntShortSoldierEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    SoldierBaseEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_Walking) return;
    engine::NavAgent* agent = m_Agent.Get();
    if (!agent) return;
    glm::vec3 goal = isStart ? m_StartPoint : m_EndPoint;
    // The small margin on top of the stopping distance absorbs rounding, so an agent that halts
    // right at its limit still counts as arrived.
    if (glm::distance(transform()->position(), goal) <= agent->stoppingDistance + 1e-3f) {
        PlayAnimationInteger(AnimConditionId::IdleId);
        // Cleared before the timer opens, so the pause is entered once per arrival and not again
        // on each update during the three seconds.
        m_Walking = false;
        TimerOpenOnce(3.f, [this] {
            isStart = !isStart;
            isWalkBack = !isStart;
            m_Walking = true;
            PlayAnimationInteger(AnimConditionId::RunId);
        });
        return;
    }
    // Issued on each walking update; this is also what sends the soldier to the other point after
    // the timer has swapped isStart.
    MoveToDestination(goal);
    // Scaled by the elapsed time, so the stone rolls at the same rate at any frame rate: a step of
    // 0.02 seconds turns it by 3.
    if (engine::Transform* s = stone.Get()) s->Rotate(glm::vec3(150.f * elapseSeconds, 0.f, 0.f));
}

// ---- ranged ----

void AntRemoteSoldierEntity::OnInit(const framework::UserData& userData) {
    SoldierBaseEntity::OnInit(userData);
}

void AntRemoteSoldierEntity::Attack(InsectBaseEntity* target) {
    // Unlike the melee attack, this does not turn the soldier towards the target. isAttacking
    // stays set until ShootArrow runs.
    beAttacker = target;
    PlayAnimationTrigger("Attack");
    isAttacking = true;
}

void AntRemoteSoldierEntity::AttackDamageEvent(const std::string& text) {
    if (text != "AttackDamageEvent") return;
    int n = m_FightBuff ? m_FightBuff->GetMoreTimesAttack() : 0;
    // Kept as a reference instead of a raw pointer, because the delayed shots below may outlive
    // the target; ShootArrow then receives null and fires nothing.
    engine::Ref<InsectBaseEntity> target = beAttacker;
    if (n < 1) {
        ShootArrow(target.Get());
        return;
    }
    for (int i = 1; i <= n; ++i) {
        // Each shot draws its own factor and multiplies it by its number: the third arrow leaves
        // after 0.3 to 0.9 seconds. Shots may therefore swap order, for example the first at 0.3
        // and the second at 0.2.
        float r = engine::Rng::Float(0.1f, 0.3f);
        TimerOpenOnce(r * float(i), [this, target] { ShootArrow(target.Get()); });
    }
}

void AntRemoteSoldierEntity::ShootArrow(InsectBaseEntity* target) {
    engine::Transform* self = transform();
    if (!self) return;
    // Cleared before the target check, so a lost target can't leave the soldier marked as
    // attacking.
    isAttacking = false;
    auto* entities = framework::Svc<framework::EntityService>();
    if (!target || !entities) return;
    // The critical roll and the damage are fixed at launch, separately for each arrow; later
    // changes to the soldier's attack do not alter an arrow in flight.
    bool crit = m_FightBuff && m_FightBuff->IsCrit();
    IdleNum damage = DamageStep(GetATK(), target->GetDEF(), crit);
    auto data = engine::MakeKeptShared<ArrowData>(EntityExtension::GenerateSerialId(), ArrowEntityId,
                                                  ArrowSpeed, damage, target->transform(), self, crit);
    // Starts a quarter unit behind the soldier's origin and 0.4 units above it, following the
    // soldier's own axes.
    data->SetPosition(self->position() - 0.25f * self->forward() + 0.4f * self->up());
    data->OwnerCtr = m_OwnerCtr;
    data->flyHpType = FlyHpType::soldierAttackHp;
    // Copied now, so the sound callback needs no access to the soldier, which may be gone when the
    // arrow is shown.
    glm::vec3 at = self->position();
    EntityExtension::ShowEntityCallBack(
        *entities, [at](framework::Entity*) { SoundExtension::PlayAt(ShotSound, at); }, data);
}

// Sends an arrow at a fixed point instead of a target, with no damage value. withKind decides
// whether the hit text type is set.
void AntRemoteSoldierEntity::ShootDisplayArrow(const glm::vec3& point, bool withKind) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !transform()) return;
    auto data = engine::MakeKeptShared<ArrowData>(EntityExtension::GenerateSerialId(), ArrowEntityId, 3.f,
                                                  point, transform());
    data->SetPosition(transform()->position());
    data->OwnerCtr = m_OwnerCtr;
    if (withKind) data->flyHpType = FlyHpType::soldierAttackHp;
    EntityExtension::ShowEntityCallBack(
        *entities, [](framework::Entity*) {}, data);
}

void AntRemoteSoldierEntity::Attack(const glm::vec3& point) {
    PlayAnimationInteger(AnimConditionId::AttackId);
    // The first arrow waits 0.18 seconds for the attack clip to get going, then a loop timer
    // repeats it every 1.6 seconds. Only that first arrow sets the hit text type.
    TimerOpenOnce(0.18f, [this, point] {
        ShootDisplayArrow(point, true);
        TimerOpenLoop(1.6f, -1, [this, point] { ShootDisplayArrow(point, false); });
    });
}

// ---- states ----

void AntSoldierIdleState::OnEnter(SoldierBaseEntity::Machine& fsm) {
    if (SoldierBaseEntity* owner = fsm.Owner()) owner->PlayAnimationInteger(AnimConditionId::IdleId);
}

void AntSoldierMoveState::OnEnter(SoldierBaseEntity::Machine& fsm) {
    SoldierBaseEntity* owner = fsm.Owner();
    if (!owner) return;
    owner->StopMove(false);
    owner->PlayAnimationInteger(AnimConditionId::RunId);
}

void AntSoldierMoveState::OnUpdate(SoldierBaseEntity::Machine& fsm, float, float) {
    SoldierBaseEntity* owner = fsm.Owner();
    // Measures the full three-dimensional distance, so a height difference to endPoint counts as
    // well.
    if (owner && glm::distance(owner->transform()->position(), owner->endPoint) <= m_StopDistance)
        ChangeState<AntSoldierIdleState>(fsm);
}

void AntSoldierMoveToLandState::OnEnter(SoldierBaseEntity::Machine& fsm) {
    SoldierBaseEntity* owner = fsm.Owner();
    m_CurMoveSpeed = 1.f;
    if (!owner) return;
    owner->StopMove(false);
    owner->PlayAnimationInteger(AnimConditionId::RunId);
}

void AntSoldierMoveToLandState::OnUpdate(SoldierBaseEntity::Machine& fsm, float, float) {
    SoldierBaseEntity* owner = fsm.Owner();
    if (!owner) return;
    glm::vec3 d = owner->transform()->position() - owner->endPoint;
    // Compares squared lengths to avoid a square root: with a stop distance of 0.5, a gap of 0.6
    // gives 0.36 against 0.25 and the walk goes on.
    if (glm::dot(d, d) > m_StopDistance * m_StopDistance) return;
    // Sent at once, not queued, so its handlers run before the soldier is added to the healthy
    // ones. The state change comes last because it leaves this state.
    FireEventNow<SoldierAutoAssignEventArgs>(owner, owner->transform());
    if (SoldierSystem* soldiers = SoldierSystem::Existing()) soldiers->AddHeathSoldier(owner);
    ChangeState<AntSoldierIdleState>(fsm);
}

void AntSoldierMoveToLandState::OnLeave(SoldierBaseEntity::Machine&, bool) {
    // Zero means no effect is held. The entity check covers an effect that has already gone, and
    // the id is reset because this pooled state may next serve another soldier.
    if (effect != 0)
        if (auto* entities = framework::Svc<framework::EntityService>();
            entities && entities->HasEntity(effect))
            entities->HideEntity(effect);
    effect = 0;
}

} // namespace Moru

/*
 * Runs the common life of a fighter: it takes its stats record, tree and bar, gathers rage and
 * regenerates in the update, and turns attacks, buffs and element volleys into HP changes. A plain
 * attack goes through a delayed timer to the target's ApplyDamage, which lowers HP, shows the
 * number, fires events and ends in OnDead or a hit reaction. HP lives in the shared record, while
 * rage, timers and element properties live in the entity. Units are reused, so delayed steps
 * compare entity ids, and OnHide closes the timers before the next show.
 */
#include "combat/fighters/InsectBaseEntity.h"

#include <glm/geometric.hpp>

#include "combat/IFight.h"
#include "combat/effects/AnimationSystem.h"
#include "combat/effects/Effect.h"
#include "combat/buffs/FightPropertyHelper.h"
#include "combat/effects/Projectiles.h"
#include "combat/fighters/DamageStep.h"
#include "core/ResourcesLoadMgr.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "engine/KeptMemory.h"
#include "platform/TransformTweens.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

namespace {
constexpr int HealEffectId = 47012;

// The result is not normalised: from (1, 2, 3) to (4, 5, 7) it is (3, 0, 4). A missing end gives
// +Z, so a damage number still has a direction.
glm::vec3 HorizontalFrom(const engine::Transform* from, const engine::Transform* to) {
    if (!from || !to) return glm::vec3(0.f, 0.f, 1.f);
    glm::vec3 a = from->position(), b = to->position();
    return glm::vec3(b.x - a.x, 0.f, b.z - a.z);
}
} // namespace

// The save and stats records are shared with the source, not cloned; OnShow later assigns the
// stats record from its own user data. The bar and tree handles still point at the source's
// components here, and RemapReferences moves them to the clone's.
InsectBaseEntity::InsectBaseEntity(const InsectBaseEntity& other)
    : EntityMoru(other), m_SaveData(other.m_SaveData), m_InsectBaseData(other.m_InsectBaseData),
      isFighting(other.isFighting), canPropertypeAtk(other.canPropertypeAtk),
      preAttackType(other.preAttackType), atkProperty(other.atkProperty),
      defPropertiesDic(other.defPropertiesDic), m_UI(other.m_UI), m_BehaviourTree(other.m_BehaviourTree),
      m_PreFightPos(other.m_PreFightPos), m_PreFightRotation(other.m_PreFightRotation), m_Rage(other.m_Rage),
      m_MaxPage(other.m_MaxPage), m_OwnerCtr(other.m_OwnerCtr) {}

InsectBaseEntity::~InsectBaseEntity() = default;

InsectBaseEntity* InsectBaseEntity::Of(const engine::Transform* unit) {
    if (!unit || !unit->gameObject()) return nullptr;
    return unit->gameObject()->Get<InsectBaseEntity>();
}

// ---- life cycle ----

void InsectBaseEntity::OnInit(const framework::UserData& userData) {
    EntityMoru::OnInit(userData);
    InitCustomEvent();
    // Keeps the present record when the user data is of another type. OnShow replaces it in either
    // case, with null on a mismatch.
    if (auto data = std::dynamic_pointer_cast<InsectBaseData>(EntityData::Of(userData)))
        m_InsectBaseData = data;
    m_BehaviourTree = gameObject()->Get<platform::BehaviorTree>();
    m_UI = gameObject()->FindInChildren<InsectBaseUI>(true);
}

void InsectBaseEntity::OnRecycle() {
    EntityMoru::OnRecycle();
}

void InsectBaseEntity::OnShow(const framework::UserData& userData) {
    EntityMoru::OnShow(userData);
    m_Damaging = false;
    m_InsectBaseData = std::dynamic_pointer_cast<InsectBaseData>(EntityData::Of(userData));
    // Without a save record the base camp reads as None, so the bar is left as it was.
    if (m_UI && m_SaveData) m_UI->SetCamp(GetCampType());
}

void InsectBaseEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
    // The tree goes off first, so it cannot start new actions while the unit is being put away.
    // Timer callbacks may hold a bare this, so the timers must be closed before the unit is shown
    // again as another.
    if (auto* tree = m_BehaviourTree.Get()) tree->SetEnabled(false);
    isAttacking = false;
    isHitTime = false;
    if (engine::Transform* t = transform()) platform::Tweens::CompleteTarget(t);
    EntityMoru::OnHide(isShutdown, userData);
    DestroyTimers();
}

void InsectBaseEntity::DestroyTimers() {
    for (auto& timer : timerLst)
        if (TimerTool* t = timer.Get()) t->Close();
    timerLst.clear();
}

void InsectBaseEntity::OnAttached(framework::EntityLogic* childEntity, engine::Transform* parentTransform,
                                  const framework::UserData& userData) {
    EntityMoru::OnAttached(childEntity, parentTransform, userData);
}

void InsectBaseEntity::OnDetached(framework::EntityLogic* childEntity, const framework::UserData& userData) {
    EntityMoru::OnDetached(childEntity, userData);
}

void InsectBaseEntity::OnAttachTo(framework::EntityLogic* parentEntity, engine::Transform* parentTransform,
                                  const framework::UserData& userData) {
    EntityMoru::OnAttachTo(parentEntity, parentTransform, userData);
}

void InsectBaseEntity::OnDetachFrom(framework::EntityLogic* parentEntity,
                                    const framework::UserData& userData) {
    EntityMoru::OnDetachFrom(parentEntity, userData);
}

void InsectBaseEntity::InternalSetVisible(bool visible) {
    EntityMoru::InternalSetVisible(visible);
}

void InsectBaseEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityMoru::OnUpdate(elapseSeconds, realElapseSeconds);
    // Regeneration pauses during a fight, and the record can be null after a show with other data.
    if (!isFighting && m_InsectBaseData) m_InsectBaseData->ResumeHP(elapseSeconds);
    // One point per half second gathered; the excess above half a second is dropped.
    curRageGap += elapseSeconds;
    // With frames of 0.3 s the second one reaches 0.6, gives one point and restarts the count at
    // 0. A single long frame also yields just one point.
    if (curRageGap > 0.5f) {
        curRageGap = 0.f;
        m_Rage += 1.f;
    }
    // ElementVolley dereferences atkProperty without a check, so the test belongs here.
    if (canPropertypeAtk && atkProperty) ElementVolley(elapseSeconds);
}

// ---- camp and group ----

CampType InsectBaseEntity::GetCampType() const {
    return m_SaveData ? m_SaveData->campType : CampType::None;
}

void InsectBaseEntity::SetCampTypeValue(CampType camp) {
    if (m_SaveData) m_SaveData->campType = camp;
}

InsectGroupType InsectBaseEntity::GetInsectGroupType() const {
    return m_SaveData ? m_SaveData->groupType : InsectGroupType::None;
}

void InsectBaseEntity::SetInsectGroupType(InsectGroupType group) {
    if (m_SaveData) m_SaveData->groupType = group;
}

void InsectBaseEntity::SetCampType(CampType camp) {
    SetCampTypeValue(camp);
    if (m_UI) m_UI->SetCamp(GetCampType());
}

bool InsectBaseEntity::IsBigInsect() const {
    InsectGroupType g = GetInsectGroupType();
    return g == InsectGroupType::Boss || g == InsectGroupType::SpecialAnt;
}

// ---- stats and rage ----

IdleNum InsectBaseEntity::GetDamage(const IdleNum& atk, const IdleNum& def) {
    // A plain blow, neither scaled nor critical: 100 against 25 gives 100 x (1 - 25 / 125) = 80.
    return DamageStep(atk, def);
}

// The timed buff multiplies the record's result instead of joining its sum: base 100 with 50 in
// the record and a buff of 20 gives 100 x 1.5 x 1.2 = 180, not 170.
IdleNum InsectBaseEntity::GetATK() const {
    if (!m_InsectBaseData) return IdleNum();
    float buff = m_FightBuff ? m_FightBuff->GetATKBuffValue() : 0.f;
    return m_InsectBaseData->ATK() * (1.f + buff / 100.f);
}

IdleNum InsectBaseEntity::GetDEF() const {
    if (!m_InsectBaseData) return IdleNum();
    float buff = m_FightBuff ? m_FightBuff->GetDefBuffValue() : 0.f;
    return m_InsectBaseData->DEF() * (1.f + buff / 100.f);
}

// Each skill lowers the threshold by 10. With two skills it is 80, which three plain hits of 15
// reach from 40 (85), even before the points gained by time.
void InsectBaseEntity::SetRage(int skillCount) {
    m_Rage = 40.f;
    m_MaxPage = 100.f - 10.f * float(skillCount);
}

// Silence blocks the skill but keeps the rage, so the skill is ready once the silence ends.
bool InsectBaseEntity::CanSkillAttack() const {
    bool silenced = m_FightBuff && m_FightBuff->IsSilence();
    return m_Rage >= m_MaxPage && preAttackType == AttackType::Attack && !silenced;
}

// This reads the record's m_Rage, a separate counter from the entity's m_Rage that SetRage, time
// and hits change.
AttackType InsectBaseEntity::GetNextAttackType() {
    return m_InsectBaseData && m_InsectBaseData->m_Rage > 79 ? AttackType::Jump : AttackType::Attack;
}

// ---- timers ----

// Only the timers still running need closing at the hide: a full list first lets go of
// those that ended, so a long fight neither grows it nor keeps their handles.
void InsectBaseEntity::KeepTimer(const engine::Ref<TimerTool>& timer) {
    // With room for 8 and six timers ended, the sweep leaves two and the new handle fits without
    // growth. If all are still running, the list grows as usual.
    if (timerLst.size() == timerLst.capacity())
        std::erase_if(timerLst, [](const engine::Ref<TimerTool>& t) { return !t; });
    timerLst.push_back(timer);
}

// The action may capture a bare this because the kept handle lets OnHide close the timer. A timer
// opened directly through TimerTool would not have that cover.
engine::Ref<TimerTool> InsectBaseEntity::TimerOpenOnce(float seconds, std::function<void()> action) {
    engine::Ref<TimerTool> timer = TimerTool::OpenOnce(seconds, std::move(action));
    KeepTimer(timer);
    return timer;
}

engine::Ref<TimerTool> InsectBaseEntity::TimerOpenLoop(float seconds, int loopCount,
                                                       std::function<void()> action,
                                                       std::function<void()> finishAction) {
    engine::Ref<TimerTool> timer =
        TimerTool::OpenLoop(seconds, loopCount, std::move(action), false, std::move(finishAction));
    KeepTimer(timer);
    return timer;
}

// ---- attack and damage ----

void InsectBaseEntity::Attack(InsectBaseEntity* target) {
    PlayAnimationTrigger("IsTgAttack");
    isAttacking = true;
    engine::Ref<InsectBaseEntity> targetRef(target);
    int targetId = target ? target->Id() : 0;
    // The hit lands 0.18 s after the trigger. isAttacking drops before the early returns, or a
    // lost target would leave it set. GetATK is read at the hit, so a buff that starts or ends in
    // between counts.
    TimerOpenOnce(0.18f, [this, targetRef, targetId] {
        isAttacking = false;
        InsectBaseEntity* t = targetRef.Get();
        // A target hidden and shown again as another unit is not the one aimed at.
        if (!t || !t->Available() || t->Id() != targetId) return;
        // An immune target skips the whole hit: no HP loss, no rage, no reaction.
        if (t->m_FightBuff && t->m_FightBuff->IsImmunity()) return;
        // The hit height of 0 makes the base HitBack return at once, so this attack does not lift
        // the target. The attacker's size decides only the style of the number.
        t->ApplyDamage(transform(), GetATK(), 0.f, false, false,
                       IsBigInsect() ? FlyHpType::BigInsertAttackHp : FlyHpType::soldierAttackHp);
    });
}

void InsectBaseEntity::FireHpChange(const IdleNum& amount, bool isDamage) {
    FireEvent<HPChangeEventArgs>(this, engine::Ref<InsectBaseEntity>(this), amount, isDamage);
}

void InsectBaseEntity::ApplyDamage(engine::Transform* attacker, const IdleNum& damage, float hitHeight,
                                   bool isCrit, bool isSkillAttack, FlyHpType flyHpType) {
    // IsHealth is also false without a record, so this guard covers the dereferences below.
    if (!IsHealth()) return;
    m_InsectBaseData->SetHP(m_InsectBaseData->HP() - damage);
    // A critical hit starts its number higher and replaces the caller's flyHpType.
    if (auto* anim = AnimationSystem::Instance())
        anim->CreateHpTxt(damage.ToString(), isCrit ? glm::vec3(0.f, 0.7f, 0.f) : glm::vec3(0.f, 0.6f, 0.f),
                          HorizontalFrom(attacker, transform()), isCrit ? FlyHpType::CritHp : flyHpType,
                          transform());
    // The rage goes to the fighter that is hit, not to the attacker.
    m_Rage += isSkillAttack ? 40.f : 15.f;
    HitBack(attacker, hitHeight, 0.15f);
    FireHpChange(damage, true);
    // The sender is the event's id cast to a pointer, not an object, so a handler must not
    // dereference it.
    FireEvent<PersonalBossBattleEventArgs>(
        reinterpret_cast<const void*>(intptr_t(PersonalBossBattleEventArgs::EventId())));
    // Death is decided last, so OnDead runs after the number, the rage and the events of the hit.
    if (m_InsectBaseData->HP() == IdleNum::zero())
        OnDead();
    else
        PlayAnimationTrigger("IsTgHit");
}

void InsectBaseEntity::ApplyDamage(const IdleNum& damage) {
    // This tests the HP, not the health state, so a fighter already at zero cannot die a second
    // time this way.
    if (!m_InsectBaseData || !(m_InsectBaseData->HP() > IdleNum::zero())) return;
    m_InsectBaseData->SetHP(m_InsectBaseData->HP() - damage);
    if (auto* anim = AnimationSystem::Instance())
        anim->CreateHpTxt(damage.ToString(), glm::vec3(0.f, 0.6f, 0.f), glm::vec3(0.f, 0.f, 1.f),
                          FlyHpType::missHP, transform());
    FireHpChange(damage, true);
    if (m_InsectBaseData->HP() == IdleNum::zero())
        OnDead();
    else
        PlayAnimationTrigger("IsTgHit");
}

// The number and the event carry the full amount even when SetHP caps the heal: at 95 of 100, a
// heal of 20 shows 20 and leaves 100.
void InsectBaseEntity::HpChange(const IdleNum& amount, int increaseType, bool isShowEffect) {
    if (!IsHealth()) return;
    if (increaseType >= 1) {
        m_InsectBaseData->SetHP(m_InsectBaseData->HP() + amount);
        if (auto* anim = AnimationSystem::Instance())
            anim->CreateHpTxt(amount.ToString(), glm::vec3(0.f, 0.6f, 0.f), glm::vec3(0.f, 0.f, 1.f),
                              FlyHpType::ResumeHp, transform());
        auto* entities = framework::Svc<framework::EntityService>();
        if (isShowEffect && entities) {
            // The serial id is taken up front so that the callback can name the effect it
            // attaches.
            int serialId = EntityExtension::GenerateSerialId();
            auto data = engine::MakeKeptShared<EffectData>(serialId, HealEffectId, 1.f);
            data->SetPosition(transform()->position());
            engine::Ref<InsectBaseEntity> self(this);
            int selfId = Id();
            // The fighter may be gone or reused by the time the effect is shown, so the callback
            // holds a handle and the id, and attaches only while both still match.
            EntityExtension::ShowEffect(
                *entities,
                [self, selfId, serialId](framework::Entity* shown) {
                    InsectBaseEntity* owner = self.Get();
                    if (!shown || !owner || !owner->Available() || owner->Id() != selfId) return;
                    if (auto* service = framework::Svc<framework::EntityService>())
                        service->Attach(serialId, selfId, owner->transform());
                },
                data);
        }
    } else {
        m_InsectBaseData->SetHP(m_InsectBaseData->HP() - amount);
        if (auto* anim = AnimationSystem::Instance())
            anim->CreateHpTxt(amount.ToString(), glm::vec3(0.f, 0.6f, 0.f), glm::vec3(0.f, 0.f, 1.f),
                              FlyHpType::missHP, transform());
    }
    if (m_UI) m_UI->RefreshBar(m_InsectBaseData->HPRatio());
    FireHpChange(amount, increaseType < 0);
}

void InsectBaseEntity::HpBuffChange(const IdleNum& amount, int increaseType) {
    // Only a change that takes a healthy fighter to zero kills it: a fighter already
    // dead keeps its lowering buffs to the end of the fight without dying again.
    bool couldDie = IsHealth() && m_InsectBaseData->HP() > IdleNum::zero();
    // HpChange does not call OnDead itself, so the state before it has to be taken first and
    // compared afterwards.
    HpChange(amount, increaseType, true);
    // couldDie is false without a record, which also guards the dereference here.
    if (couldDie && m_InsectBaseData->HP() == IdleNum::zero()) OnDead();
}

void InsectBaseEntity::HitBack(engine::Transform* attacker, float hitHeight, float duration) {
    (void)attacker;
    // No height means no hop, and the agent stays enabled.
    if (hitHeight == 0.f) return;
    engine::Transform* t = transform();
    // The agent is off during the hop so that it does not compete for the transform's height;
    // OnComplete turns it back on.
    if (auto* agent = m_Agent.Get()) agent->SetEnabled(false);
    // The fall returns to this height. With a duration of 0.15 the rise starts at 0 and the fall
    // at 0.075, before the rise has ended, so the whole hop takes 0.225 s.
    float y = t->position().y;
    // The sequence's target is this fighter's own transform: its callbacks never run once
    // the fighter is gone, so the fighter itself is all they hold (no handle to copy at
    // every hit).
    platform::Tweens::Sequence()
        .Insert(0.f, platform::Tweens::MoveY(t, y + hitHeight, duration))
        .Insert(duration * 0.5f, platform::Tweens::MoveY(t, y, duration))
        .OnComplete([this] {
            if (auto* a = m_Agent.Get()) a->SetEnabled(true);
        })
        .Target(t);
}

void InsectBaseEntity::InitBar() {
    if (m_UI && m_InsectBaseData) m_UI->InitBar(m_InsectBaseData->HPRatio());
}

// ---- behaviour tree and movement ----

void InsectBaseEntity::RefreshBehavior(const std::string& treeName) {
    platform::BehaviorTree* tree = m_BehaviourTree.Get();
    if (!tree) return;
    if (tree->HasTree() && tree->TreeAssetName() == treeName) return;
    // A failed load leaves the present tree in place.
    if (auto asset = ResourcesLoadMgr::LoadBehaviorTree(treeName)) tree->SetTreeAsset(asset);
}

void InsectBaseEntity::Stop(bool flag) {
    engine::Log::Debug(flag ? ">>>>>>>>>停止:True" : ">>>>>>>>>停止:False");
    StopMove(flag);
    if (flag)
        DisableBehavior();
    else
        EnableBehavior();
}

void InsectBaseEntity::DisableBehavior() {
    platform::BehaviorTree* tree = m_BehaviourTree.Get();
    if (!tree) return;
    tree->SetEnabled(false);
    // With startOnEnable off, starting is left to the explicit Start call in EnableBehavior.
    tree->startOnEnable = false;
}

void InsectBaseEntity::EnableBehavior() {
    platform::BehaviorTree* tree = m_BehaviourTree.Get();
    // A fighter that is not healthy keeps its tree off, so neither Stop(false) nor EnterFight sets
    // it acting again.
    if (!tree || !IsHealth()) return;
    tree->SetEnabled(true);
    // A tree that is already running is not started again, so enabling twice does no harm to its
    // progress.
    if (tree->HasTree() && !tree->IsRunning()) tree->Start();
}

void InsectBaseEntity::SetPathfId(int nodeId, PathType pathType) {
    // Starting from a fresh PathInfo resets the fields not set here to their defaults, so nothing
    // of the previous path carries over.
    PathInfo info;
    info.nodeID = nodeId;
    info.pathType = pathType;
    curPathInfo = info;
}

void InsectBaseEntity::Clear() {
    // Resets the same attack flags and tweens as OnHide, but leaves the tree and timers alone, so
    // a hit already timed can still land.
    isAttacking = false;
    isHitTime = false;
    if (engine::Transform* t = transform()) platform::Tweens::CompleteTarget(t);
}

// ---- fights ----

void InsectBaseEntity::EnterFight() {
    // The pose is stored before the tree is enabled, since the tree may move the unit.
    // BackPreFightPos returns to this pose, so it needs an earlier EnterFight.
    m_PreFightPos = transform()->position();
    m_PreFightRotation = transform()->rotation();
    RefreshBehavior();
    EnableBehavior();
}

void InsectBaseEntity::BackPreFightPos(bool isSoldierAnt) {
    if (!IsHealth()) return;
    // Soldier ants do not go back to their own spot but to one around x 2, z -9: draws of -1 and 0
    // give x 1, z -9. The stored height is kept.
    if (isSoldierAnt) {
        int a = engine::Rng::Int(-1, 1);
        int b = engine::Rng::Int(-1, 1);
        m_PreFightPos.x = 2.f + float(a);
        m_PreFightPos.z = float(b) - 9.f;
    }
    // The position goes through the agent, so a fighter without one gets only its rotation back.
    if (auto* agent = m_Agent.Get()) agent->Warp(m_PreFightPos);
    transform()->SetRotation(m_PreFightRotation);
}

void InsectBaseEntity::SetFightUI() {
    if (!m_UI) return;
    // The order matters: everything is hidden first, then the HP bar alone is brought back.
    m_UI->HideAllUI(true);
    m_UI->HideHpBar(false);
}

void InsectBaseEntity::BreakAwayFightEvent(int nestPosId) {
    if (auto* tree = m_BehaviourTree.Get()) tree->Send("BreakAwayEvent", {nestPosId});
}

// ---- element properties ----

void InsectBaseEntity::RefreshPropertyIcons() {
    if (m_UI) m_UI->RefreshPropertype(defPropertiesDic, atkProperty);
}

void InsectBaseEntity::AddDefProperty(AttachedpropertyType element, const FightProperty& property) {
    auto it = defPropertiesDic.find(element);
    if (it != defPropertiesDic.end()) {
        // Shares of one element add up in a single entry. The set of elements does not change, so
        // the icons need no refresh.
        it->second.addDEF += property.addDEF;
        return;
    }
    FightProperty own = property;
    // The key decides the element, whatever type the passed property carries.
    own.propertyType = element;
    defPropertiesDic[element] = own;
    RefreshPropertyIcons();
}

void InsectBaseEntity::RemoveDefProperty(AttachedpropertyType element, int amount) {
    auto it = defPropertiesDic.find(element);
    if (it == defPropertiesDic.end()) return;
    // Shares of 10 and 15 make 25, and taking back 10 leaves 15. The entry goes only at exactly 0,
    // so a caller must return the same amount it added.
    it->second.addDEF -= amount;
    if (it->second.addDEF == 0) {
        defPropertiesDic.erase(it);
        RefreshPropertyIcons();
    }
}

// Takes this fighter's defence share back from its friends. The owner and the camp must still be
// set, as they choose the list. The final reset makes a second call return at once, so the share
// is not subtracted twice.
void InsectBaseEntity::RemoveDefPropertyDead() {
    if (!atkProperty) return;
    canPropertypeAtk = false;
    FightProperty own = *atkProperty;
    platform::TransformList scratch;
    platform::WalkList(GetAllFriends(), scratch, [&](engine::Transform* unit) {
        if (InsectBaseEntity* f = Of(unit)) f->RemoveDefProperty(own.propertyType, own.addDEF);
    });
    atkProperty.reset();
}

void InsectBaseEntity::ClearDefProperty() {
    defPropertiesDic.clear();
    atkProperty.reset();
    canPropertypeAtk = false;
    RefreshPropertyIcons();
}

// The element bonus multiplies the buffed attack: 120 with addATK 50 gives 180.
IdleNum InsectBaseEntity::GetATKPropertyATK() const {
    float add = atkProperty ? float(atkProperty->addATK) : 0.f;
    return GetATK() * (1.f + add / 100.f);
}

// The bonus counts only against its own element: a defence of 40 with addDEF 50 is 60 against that
// element and 40 against others.
IdleNum InsectBaseEntity::GetDEFProperty(AttachedpropertyType element) const {
    auto it = defPropertiesDic.find(element);
    if (it == defPropertiesDic.end()) return GetDEF();
    return GetDEF() * (1.f + float(it->second.addDEF) / 100.f);
}

// Sides are relative to this fighter. A camp other than Enemy, None included, counts as the ants'
// side.
platform::TransformListPtr InsectBaseEntity::GetAllEnemys() const {
    if (!m_OwnerCtr) return nullptr;
    return GetCampType() == CampType::Enemy ? m_OwnerCtr->GetAnts() : m_OwnerCtr->GetEnemys();
}

platform::TransformListPtr InsectBaseEntity::GetAllFriends() const {
    if (!m_OwnerCtr) return nullptr;
    return GetCampType() == CampType::Enemy ? m_OwnerCtr->GetEnemys() : m_OwnerCtr->GetAnts();
}

void InsectBaseEntity::ElementVolley(float elapseSeconds) {
    FightProperty& p = *atkProperty;
    p.cd -= elapseSeconds;
    if (p.cd > 0.f) return;
    // The cooldown restarts before the effect is looked up, so a fighter with no effect for its
    // element waits a full interval before trying again.
    p.cd = p.cdInterval;
    auto* entities = framework::Svc<framework::EntityService>();
    int effectId = FightPropertyHelper::GetIdAttackEffect(p.propertyType);
    if (!entities || effectId == 0) return;
    platform::WalkList(GetAllEnemys(), m_VolleyTargets, [&](engine::Transform* unit) {
        InsectBaseEntity* enemy = Of(unit);
        if (!enemy || !enemy->IsHealth()) return;
        auto data =
            engine::MakeKeptShared<FlyMineProperTypeData>(EntityExtension::GenerateSerialId(), effectId);
        data->Target = unit;
        data->ownerTransform = transform();
        // Damage is worked out per target at launch, so later buff changes do not alter it: 180
        // against 60 gives 180 x (1 - 60 / 240) = 135.
        data->damageNum = GetDamage(GetATKPropertyATK(), enemy->GetDEFProperty(p.propertyType));
        // The shot starts half a unit in front of the fighter.
        data->SetPosition(transform()->position() + 0.5f * transform()->forward());
        EntityExtension::ShowEntityCallBack(
            *entities, [](framework::Entity*) {}, data);
    });
}

void InsectBaseEntity::RemapReferences(const engine::CloneMap& map) {
    EntityMoru::RemapReferences(map);
    // After a clone these handles still name the source's bar and tree. Without the remap the copy
    // would drive the source's components.
    if (auto* ui = m_UI.Get()) m_UI = map.Find(ui);
    if (auto* tree = m_BehaviourTree.Get()) m_BehaviourTree = map.Find(tree);
}

} // namespace Moru

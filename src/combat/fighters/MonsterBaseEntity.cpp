/*
 * Carries an insect monster from spawn to corpse: stats record, overhead label, attacks, damage
 * and death. OnInit gathers the clip relay, the UI and the materials; OnShow then binds the stats
 * record of that showing and starts the behaviour tree. Attacks and hits set animator triggers,
 * and the clips answer through OnClipEvent with sounds and the death hop. Rage joins the two
 * halves of a fight, since ApplyDamage raises it and Attack spends it. After death the owning
 * fight is asked to remove the entity, while CreateDeadEntity writes the saved corpse record and
 * hides the monster.
 */
#include "combat/fighters/MonsterBaseEntity.h"

#include <algorithm>

#include "combat/CombatPorts.h"
#include "combat/IFight.h"
#include "shell/scenes/PointMgr.h"
#include "combat/effects/AnimationSystem.h"
#include "combat/steering/LookAtUtils.h"
#include "core/CommonUtility.h"
#include "formulas/EquationUtility.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "events/ColonyEvents.h"
#include "events/FightEvents.h"
#include "events/RecordEvents.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "platform/BehaviorTree.h"
#include "platform/TransformTweens.h"
#include "platform/TreeNodes.h"
#include "save/records/SaveMeatCollectMgr.h"
#include "save/records/SaveMonsterMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/sound/SoundExtension.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/rows/InsectRows.h"

namespace Moru {

// ---- MonsterData ----

MonsterData::MonsterData(int serialId, int entityId, int insectId, FightType fightType)
    : InsectBaseData(serialId, entityId, fightType) {
    Id = insectId;
}

MonsterData::MonsterData(int serialId, int entityId, FightType fightType, std::shared_ptr<SaveNestData> nest)
    : InsectBaseData(serialId, entityId, fightType), m_NestData(std::move(nest)) {
    // Without a nest the record keeps the base values, as everything below reads the nest.
    if (!m_NestData) return;
    m_NestPosID = m_NestData->posId;
    Id = m_NestData->id;
    // With no PointMgr alive the position stays at its default; the rest of the record is still
    // filled.
    if (auto* points = PointMgr::Existing())
        SetPosition(points->GetInsectNestRandomPoints(m_NestData->posId));
    SetRotation(engine::Quat::Euler(glm::vec3(0.f, float(engine::Rng::Int(0, 360)), 0.f)));
    MonsterInfo info = SaveMonsterMgr::Instance().GetMonsterInfo(*m_NestData);
    SetATK(info.ATK);
    SetDEF(info.DEF);
    // The order matters: MaxHP takes the HP adjusted for the fight type, HP is filled from MaxHP,
    // and CE is computed last from the HP just set.
    SetMaxHP(EquationUtility::GetHpAddition(info.HP, fightType));
    SetHP(MaxHP());
    SetCE(EquationUtility::GetCE(ATK(), DEF(), HP()));
}

// ---- MonsterUI ----

void MonsterUI::OnCreate() {
    InsectBaseUI::OnCreate();
    infoTF = transform()->FindChild("Info");
    engine::Transform* text = transform()->FindChild("Info/Text (TMP)");
    // A model without this text leaves m_InfoTxt null; Init and RefreshInfo test for that before
    // writing.
    m_InfoTxt = text ? text->gameObject()->Get<engine::WorldText>() : nullptr;
}

// A null tip returns before the base Init and the subscriptions, so such a UI has no tip from here
// and never refreshes its label.
void MonsterUI::Init(InsectBaseEntity* owner, std::shared_ptr<UIMonsterTipData> tip) {
    if (!tip) return;
    InsectBaseUI::Init(owner, tip);
    // foodNum is the amount per block, so the label shows the product: 5 per block and 4 blocks
    // read 20.
    if (m_InfoTxt) m_InfoTxt->text = (tipData->foodNum * tipData->blockNum).ToString();
    m_OnRoomUpgrade.Subscribe<RoomUpgradeEventArgs>([this](RoomUpgradeEventArgs& e) {
        if (e.roomType == RoomType::WorkAnt) RefreshInfo();
    });
    auto onBuff = [this](BuffType type) {
        if (type == BuffType::WorkAntCarryCapacity) RefreshInfo();
    };
    // Adding and removing the carry buff both lead to a full recalculation, so no earlier value
    // has to be restored when the buff ends.
    m_OnAddBuff.Subscribe<AddBuffEventArgs>([onBuff](AddBuffEventArgs& e) { onBuff(e.m_BuffType); });
    m_OnRemoveBuff.Subscribe<RemoveBuffEventArgs>([onBuff](RemoveBuffEventArgs& e) { onBuff(e.m_BuffType); });
}

// Recalculates the per-block amount from the tip's id, level, first-kill flag and guard type. Only
// the text changes; tipData->foodNum keeps the value computed when the tip was built.
void MonsterUI::RefreshInfo() {
    if (!tipData || !m_InfoTxt) return;
    IdleNum bite = EquationUtility::CalculateLoadMeatCapacity(tipData->id, tipData->lv, tipData->isFirstKill,
                                                              true, tipData->guardPosType);
    m_InfoTxt->text = (bite * tipData->blockNum).ToString();
}

// The handlers capture this, so they are dropped as soon as the UI is disabled. Only Init
// subscribes again.
void MonsterUI::OnDisabled() {
    m_OnRoomUpgrade.Unsubscribe();
    m_OnAddBuff.Unsubscribe();
    m_OnRemoveBuff.Unsubscribe();
}

void MonsterUI::HideName(bool hide) {
    // The active state equals hide exactly when a change is needed: an active label with hide true
    // is switched off, an inactive one with hide true is left alone.
    if (infoTF && infoTF->gameObject()->IsActiveSelf() == hide) infoTF->gameObject()->SetActive(!hide);
}

void MonsterUI::HideAllUI(bool hide) {
    InsectBaseUI::HideAllUI(hide);
    HideName(hide);
}

void MonsterUI::RemapReferences(const engine::CloneMap& map) {
    InsectBaseUI::RemapReferences(map);
    // A cloned UI must point at its own children, so each reference is exchanged for its
    // counterpart in the clone map.
    if (auto* t = infoTF.Get()) infoTF = map.Find(t);
    if (auto* t = m_InfoTxt.Get()) m_InfoTxt = map.Find(t);
}

// ---- MonsterBaseEntity ----

MonsterBaseEntity::MonsterBaseEntity(const MonsterBaseEntity& other)
    : engine::ComponentT<MonsterBaseEntity, InsectBaseEntity>(other), m_IsBoss(other.m_IsBoss),
      m_InsectGroupType(other.m_InsectGroupType), m_InsectType(other.m_InsectType),
      m_campType(other.m_campType), IsBoss(other.IsBoss), IsFly(other.IsFly) {}

void MonsterBaseEntity::ShowCorpse(const std::shared_ptr<SaveMonsterDeadData>& record) {
    if (Port<IColonyRooms>::Get().ShowCorpse(record)) return;
    // The corpse record is saved either way: a colony without its meat collection shows it
    // at the next build.
    engine::Log::Warn("no meat collection shows corpse " + std::to_string(record ? record->entityId : 0) +
                      " now");
}

// Stops early when there is no animation transform. The clip relay, UI, materials and buff holder
// are then not set up here, which is why later methods test m_UI and m_FightBuff for null.
void MonsterBaseEntity::OnInit(const framework::UserData& userData) {
    InsectBaseEntity::OnInit(userData);
    engine::Transform* anim = m_EntityAnimTr.Get();
    if (!anim) {
        engine::Log::Error("昆虫动画为空>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>");
        return;
    }
    aniEvt = anim->gameObject()->Get<AnimatorEvent>();
    // An AnimatorEvent already on the model is reused, and one is added only when none is found.
    if (!aniEvt) aniEvt = anim->gameObject()->AddComponent<AnimatorEvent>();
    aniEvt->AddCustomEventBack(this, [this](const std::string& text) { OnClipEvent(text); });
    if (engine::Transform* ui = transform()->FindChild("UI")) m_UI = ui->gameObject()->Get<MonsterUI>();
    m_Material.clear();
    // The object is not active yet while it is set up: the renderers that are on in the
    // model count.
    for (auto* renderer : gameObject()->FindAllInChildren<engine::SkinnedMeshRenderer>(true)) {
        if (!renderer->gameObject()->IsActiveSelf() || !renderer->enabled()) continue;
        // Renderers may share a material. Listing it once keeps FlashEmission to one colour change
        // and one timer per material and hit.
        for (const auto& material : renderer->Materials())
            if (std::find(m_Material.begin(), m_Material.end(), material) == m_Material.end())
                m_Material.push_back(material);
    }
    m_FightBuff = std::make_unique<FightBuff>(m_InsectBaseData, nullptr, this);
}

void MonsterBaseEntity::OnShow(const framework::UserData& userData) {
    InsectBaseEntity::OnShow(userData);
    SetRage(2);
    // The cast gives null when the entity was shown with another kind of record; GetUITipInfo and
    // CreateDeadEntity both handle that.
    m_MonsterData = std::dynamic_pointer_cast<MonsterData>(EntityData::Of(userData));
    // The buff holder reads the stats record of this showing.
    if (m_FightBuff) m_FightBuff->m_Data = m_InsectBaseData;
    // The tree is chosen before it is enabled, so a boss starts directly on its wander or fight
    // tree.
    RefreshBehavior();
    EnableBehavior();
    HideAllUI(true);
    // Subscribed for each showing and dropped in OnHide, so a hidden monster does not react to a
    // withdrawal.
    m_OnWithdraw.Subscribe<InvadeWithdrawEventArgs>(
        [this](const void* sender, InvadeWithdrawEventArgs& e) { SendWithdrawEvent(sender, e); });
}

void MonsterBaseEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
    if (auto* tree = m_BehaviourTree.Get()) tree->SetEnabled(false);
    m_OnWithdraw.Unsubscribe();
    InsectBaseEntity::OnHide(isShutdown, userData);
}

void MonsterBaseEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    InsectBaseEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_FightBuff) m_FightBuff->Update(elapseSeconds);
}

// Sets the stored camp and passes it to the UI as well. SetCampTypeValue alone changes only the
// field.
void MonsterBaseEntity::SetCampType(CampType camp) {
    SetCampTypeValue(camp);
    if (m_UI) m_UI->SetCamp(camp);
}

void MonsterBaseEntity::HideAllUI(bool hide) {
    if (m_UI) m_UI->HideAllUI(hide);
}

void MonsterBaseEntity::InitBar() {
    if (m_UI && m_InsectBaseData) m_UI->InitBar(m_InsectBaseData->HPRatio());
}

// The bar is redrawn here only while HP remains above zero.
void MonsterBaseEntity::HpChange(const IdleNum& hp, int increaseType, bool showEffect) {
    InsectBaseEntity::HpChange(hp, increaseType, showEffect);
    if (m_InsectBaseData && m_InsectBaseData->HP() > IdleNum::zero() && m_UI)
        m_UI->RefreshBar(m_InsectBaseData->HPRatio());
}

// Full rage announces a jump unless the monster is silenced. A missing buff holder counts as not
// silenced.
AttackType MonsterBaseEntity::GetNextAttackType() {
    bool silenced = m_FightBuff && m_FightBuff->IsSilence();
    return m_Rage >= m_MaxPage && !silenced ? AttackType::Jump : AttackType::Attack;
}

void MonsterBaseEntity::Attack(InsectBaseEntity* target) {
    isAttacking = true;
    beAttacker = target;
    if (target) LookAtUtils::LookAtTarget2D(transform(), target->transform());
    if (CanSkillAttack()) {
        preAttackType = AttackType::Jump;
        // Rage is spent before the kind of skill is drawn, so both a hit and a jump cost all of
        // it, and preAttackType reads Jump for either.
        m_Rage = 0.f;
        int r = engine::Rng::Int(0, 100);
        // The draw runs from 0 to 99: 60 to 99 jump, 40 in 100, and 0 to 59 hit, 60 in 100.
        // JumpAttack is empty in this class, so the jump itself comes from a species' override.
        if (r > 59)
            JumpAttack(target);
        else
            HitAttack(target);
        return;
    }
    preAttackType = AttackType::Attack;
    NormalAttack(target);
}

// Starts like Attack but skips the skill check: rage is not spent, preAttackType stays as it was,
// and the attack is always the plain one.
void MonsterBaseEntity::HuntingAttack(InsectBaseEntity* target) {
    isAttacking = true;
    beAttacker = target;
    if (target) LookAtUtils::LookAtTarget2D(transform(), target->transform());
    NormalAttack(target);
}

void MonsterBaseEntity::NormalAttack(InsectBaseEntity* target) {
    (void)target;
    // Animator triggers stay set until a transition consumes them. Clearing the other ones first
    // keeps an old hit or jump request from firing after this attack.
    ResetTrigger("IsTgHit");
    ResetTrigger("IsTgHitAttack");
    ResetTrigger("IsTgJump");
    PlayAnimationTrigger("IsTgAttack");
}

void MonsterBaseEntity::HitAttack(InsectBaseEntity* target) {
    (void)target;
    ResetTrigger("IsTgHit");
    ResetTrigger("IsTgAttack");
    ResetTrigger("IsTgJump");
    PlayAnimationTrigger("IsTgHitAttack");
    // The agent stops steering for this attack, and this method does not switch it on again.
    if (auto* agent = m_Agent.Get()) agent->SetEnabled(false);
}

void MonsterBaseEntity::ApplyDamage(engine::Transform* attacker, const IdleNum& damage, float hitHeight,
                                    bool isCrit, bool isSkillAttack, FlyHpType flyHpType) {
    // A monster that is not healthy, a missing attacker and zero or negative damage all leave HP,
    // rage and the number display untouched.
    if (!IsHealth() || !attacker || !transform() || !(damage > IdleNum::zero())) return;
    // A critical hit doubles the damage and overrides the caller's number style: 30 becomes 60,
    // both in the floating text and in the HP taken.
    IdleNum amount = isCrit ? damage * 2 : damage;
    FlyHpType kind = isCrit ? FlyHpType::CritHp : flyHpType;
    float height = isCrit ? 0.85f : 0.75f;
    glm::vec3 a = attacker->position(), b = transform()->position();
    if (auto* anim = AnimationSystem::Instance())
        anim->CreateHpTxt(amount.ToString(), glm::vec3(0.f, height, 0.f),
                          glm::vec3(b.x - a.x, 0.f, b.z - a.z), kind, transform());
    // Being hit builds rage: two plain hits and one skill hit add 15 + 15 + 40 = 70.
    m_Rage += isSkillAttack ? 40.f : 15.f;
    m_InsectBaseData->SetHP(m_InsectBaseData->HP() - amount);
    if (m_UI) m_UI->RefreshBar(m_InsectBaseData->HPRatio());
    HitBack(attacker, hitHeight, 0.15f);
    FlashEmission();
    // Death is tested as equality with zero, so it relies on the stored HP not going below zero. A
    // survivor in the middle of its own attack gets no hit trigger, which would otherwise compete
    // with the attack clip.
    if (m_InsectBaseData->HP() == IdleNum::zero())
        OnDead();
    else if (!isAttacking)
        PlayAnimationTrigger("IsTgHit");
}

void MonsterBaseEntity::FlashEmission() {
    for (const auto& material : m_Material) {
        material->EnableKeyword("_EMISSION");
        material->SetColor("_EmissionColor", glm::vec4(0.5f, 0.4f, 0.f, 1.f));
        // The timer holds the material weakly, so a pending flash neither keeps it alive nor
        // touches it once it is gone.
        std::weak_ptr<engine::Material> flashed = material;
        TimerOpenOnce(0.1f, [flashed] {
            if (auto m = flashed.lock()) m->DisableKeyword("_EMISSION");
        });
    }
}

void MonsterBaseEntity::OnDead() {
    // The tree stops first, so it cannot order another attack while the death state is being set.
    DisableBehavior();
    if (m_InsectBaseData) m_InsectBaseData->m_healthState = HealthState::Die;
    ResetTrigger("IsTgHit");
    ResetTrigger("IsTgAttack");
    ResetTrigger("IsTgHitAttack");
    PlayAnimationInteger(AnimConditionId::Die);
    HideAllUI(true);
    // The delay leaves three seconds for the death to be seen. m_OwnerCtr is read when the timer
    // fires, so a monster that has no owner by then is not removed here.
    TimerOpenOnce(3.f, [this] {
        if (IFight* owner = m_OwnerCtr)
            owner->RemoveEntity(
                transform(), [] {}, false);
    });
}

void MonsterBaseEntity::EnterFight() {
    InsectBaseEntity::EnterFight();
    SetRage(2);
    if (m_UI && m_InsectBaseData) {
        // HP is filled before the UI reset, then the bar replaces the name label for the fight.
        // FightFinish and BreakAwayFightEvent swap them back for survivors.
        m_InsectBaseData->SetHP(m_InsectBaseData->MaxHP());
        m_UI->Reset();
        m_UI->HideHpBar(false);
        m_UI->HideName(true);
    }
}

void MonsterBaseEntity::FightFinish(SceneType sceneType) {
    InsectBaseEntity::FightFinish(sceneType);
    SetRage(2);
    DisableBehavior();
    if (IsHealth()) {
        if (m_UI) {
            m_UI->HideHpBar(true);
            m_UI->HideName(false);
        }
        return;
    }
    // The id is kept because the entity may be shown again under another one within six seconds.
    // If 41 died and the object now runs as 57, the ids differ and nothing is hidden.
    int id = Id();
    TimerOpenOnce(6.f, [this, id] {
        auto* entities = framework::Svc<framework::EntityService>();
        if (entities && Available() && Id() == id) EntityExtension::HideEntity(*entities, this);
    });
}

// Restores the label like a survivor's FightFinish, but leaves rage alone and does not stop the
// tree itself.
void MonsterBaseEntity::BreakAwayFightEvent(int nestPosId) {
    InsectBaseEntity::BreakAwayFightEvent(nestPosId);
    if (IsHealth() && m_UI) {
        m_UI->HideHpBar(true);
        m_UI->HideName(false);
    }
}

void MonsterBaseEntity::RefreshBehavior() {
    // Only bosses switch trees here; other monsters keep the one they have.
    if (!m_BehaviourTree || !m_IsBoss) return;
    // A boss with no owning fight wanders; otherwise the fight decides.
    bool wander = !m_OwnerCtr || m_OwnerCtr->BossesWander();
    InsectBaseEntity::RefreshBehavior(std::string(wander ? WanderTree : FightTree));
}

// ---- clip handlers ----

void MonsterBaseEntity::OnClipEvent(const std::string& text) {
    // Each clip name is offered to every handler, and a handler ignores names other than its own.
    // A species can therefore override one handler without touching this dispatch.
    AniStartEvent(text);
    AttackEvent(text);
    Attack02Event(text);
    AttackDamageEvent(text);
    HitAttackEvent(text);
    DieEvent(text);
    DieEvent02(text);
    JumpEvent(text);
    Jump02Event(text);
}

void MonsterBaseEntity::PlaySoundHere(int soundId) {
    if (auto* sound = framework::Svc<framework::SoundService>())
        SoundExtension::PlaySound(*sound, soundId, transform()->position());
}

void MonsterBaseEntity::AttackEvent(const std::string& text) {
    if (text == "AttackEvent") PlaySoundHere(10000);
}

void MonsterBaseEntity::Attack02Event(const std::string& text) {
    if (text == "Attack02Event") PlaySoundHere(10000);
}

void MonsterBaseEntity::HitAttackEvent(const std::string& text) {
    if (text == "HitAttackEvent") PlaySoundHere(10002);
}

void MonsterBaseEntity::JumpEvent(const std::string& text) {
    if (text == "JumpEvent") PlaySoundHere(10004);
}

void MonsterBaseEntity::Jump02Event(const std::string& text) {
    if (text == "Jump02Event") PlaySoundHere(10003);
}

void MonsterBaseEntity::DieEvent(const std::string& text) {
    if (text != "DieEvent") return;
    if (m_InsectBaseData) m_InsectBaseData->m_healthState = HealthState::Die;
    HideAllUI(true);
    engine::Transform* t = transform();
    glm::vec3 p = t->position(), f = t->forward();
    // The knock-back and the hop run together for half a second. From the origin facing +z, the
    // monster ends at z = -0.6, with y rising to 0.3 at 0.25 s and back to 0 at 0.5 s.
    platform::Tweens::Sequence()
        .Insert(0.f, platform::Tweens::Move(t, p - 0.6f * f, 0.5f).Ease(platform::Ease::OutCubic))
        .Insert(0.f, platform::Tweens::MoveY(t, p.y + 0.3f, 0.25f).Ease(platform::Ease::OutCubic))
        .Insert(0.25f, platform::Tweens::MoveY(t, p.y, 0.25f).Ease(platform::Ease::InQuart))
        .Target(t);
}

void MonsterBaseEntity::DieEvent02(const std::string& text) {
    // A boss is handed to its owner at this point of the clip, without waiting for the timer in
    // OnDead.
    if (text != "DieEvent02" || !m_IsBoss) return;
    if (m_InsectBaseData) m_InsectBaseData->m_healthState = HealthState::Die;
    if (IFight* owner = m_OwnerCtr)
        owner->RemoveEntity(
            transform(), [] {}, false);
}

void MonsterBaseEntity::SendWithdrawEvent(const void*, InvadeWithdrawEventArgs&) {
    platform::BehaviorTree* tree = m_BehaviourTree.Get();
    if (m_IsBoss || !tree) return;
    for (auto* listener : tree->FindTasks<platform::EventReceived>())
        if (listener->IsListening()) {
            tree->Send("Withdraw");
            return;
        }
}

// ---- info and corpse ----

std::shared_ptr<UIMonsterTipData> MonsterBaseEntity::GetUITipInfo() {
    if (!m_MonsterData || !m_MonsterData->NestData()) return nullptr;
    const SaveNestData& nest = *m_MonsterData->NestData();
    const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetDataById(nest.id);
    if (!row) return nullptr;
    auto tip = std::make_shared<UIMonsterTipData>();
    tip->id = row->Id();
    tip->Name = row->Name();
    tip->blockNum = row->BlockNum();
    tip->lv = nest.lv;
    tip->ownerTr = transform();
    IdleNum ce = m_MonsterData->CE();
    // Small groups get a bonus on the shown strength. With a CE of 100, one monster shows 120, two
    // show 220 and three show 300.
    if (nest.monsterNum == 2)
        tip->fightNum = ce * 2 * 1.1f;
    else if (nest.monsterNum == 1)
        tip->fightNum = ce * 1.2f;
    else
        tip->fightNum = ce * nest.monsterNum;
    tip->isFirstKill = SaveMonsterMgr::Instance().IsFirstKillBoss(nest.posId);
    tip->guardPosType = CommonUtility::GetGuardPosTypeByNestId(nest.posId);
    // Uses the same formula as MonsterUI::RefreshInfo, so a refreshed label agrees with this tip
    // as long as the bonuses are unchanged.
    tip->foodNum = EquationUtility::CalculateLoadMeatCapacity(row->Id(), nest.lv, tip->isFirstKill, true,
                                                              tip->guardPosType);
    return tip;
}

void MonsterBaseEntity::CreateDeadEntity(int corpseEntityId, const glm::vec3& position) {
    std::shared_ptr<SaveMonsterDeadData> record = SaveMeatCollectMgr::Instance().CreateNewData();
    record->entityId = corpseEntityId;
    // The nest's id comes first, then the id in the stats record, and 0 when neither exists.
    record->Id = m_MonsterData && m_MonsterData->NestData() ? m_MonsterData->NestData()->id
                                                            : (m_InsectBaseData ? m_InsectBaseData->Id : 0);
    record->nestPosId = m_InsectBaseData ? m_InsectBaseData->m_NestPosID : 0;
    // The exact zero vector means "no position given". MonsterSystem::CreatDeathEntity passes it,
    // so its corpses lie where the monsters stood before the fight.
    record->pos = position == glm::vec3(0.f) ? m_PreFightPos : position;
    record->rotation = transform()->rotation();
    record->waitCD = 1000;
    record->createTime = GameDataUtils::GetCurDayTotalSeconds();
    record->deadState = MonsterDeadState::WaitUnionCarry;
    record->Lv = m_MonsterData && m_MonsterData->NestData() ? m_MonsterData->NestData()->lv : 0;
    record->IsFirstKill = m_MonsterData && m_MonsterData->IsFirstKill;
    // The record must be complete before it is shown, and the monster is hidden only after its
    // rotation and positions have been read.
    ShowCorpse(record);
    if (auto* entities = framework::Svc<framework::EntityService>())
        EntityExtension::HideEntity(*entities, this);
}

void MonsterBaseEntity::RemapReferences(const engine::CloneMap& map) {
    InsectBaseEntity::RemapReferences(map);
    if (auto* e = aniEvt.Get()) aniEvt = map.Find(e);
}

// ---- MonsterAttack ----

platform::TreeStatus MonsterAttack::OnTick() {
    engine::Transform* t = target.Value().Get();
    auto* self = transform() ? transform()->gameObject()->Get<MonsterBaseEntity>() : nullptr;
    if (t && self)
        if (InsectBaseEntity* fighter = InsectBaseEntity::Of(t)) self->HuntingAttack(fighter);
    // Reports success even without a target or a monster, and does not wait for the attack clip,
    // so the tree moves on after one tick.
    return platform::TreeStatus::Success;
}

} // namespace Moru

/*
 * Keeps one hero posted beside a nest and sends it against the nest's monsters. BuildScene shows
 * the saved hero and subscribes to guard, monster and form events; these lead, directly or after a
 * delay, to TryHunting, which starts a fight if IsCanHunting allows it. StartHunting fills both
 * sides and scales the hero, EnterFight sets them going, RemoveEntity takes out the fallen, and
 * FinishFight follows some seconds after a side runs empty. Entities arrive later than they are
 * requested, so references are paired with serial ids and guard changes are counted.
 */
#include "battles/HeroHuntingBaseSystem.h"

#include "battles/homemap/UIGuardView.h"
#include "combat/effects/Effect.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/MonsterSystem.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/SceneDocument.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "events/HeroFightEvents.h"
#include "framework/AssetEvents.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "heroes/SpecialAntBaseData.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "platform/BehaviorTree.h"
#include "platform/Tween.h"
#include "platform/TransformTweens.h"
#include "save/records/SaveGuardMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/AssetUtility.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/UIFormId.h"
#include "shell/scenes/PointMgr.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

namespace {

framework::EntityService* GuardEntities() {
    return framework::Svc<framework::EntityService>();
}

// An entity logic on the entry, while it is still shown as the entity of that serial id.
template <class T> T* ShownAs(const engine::Ref<T>& ref, int serialId) {
    // The reference alone is not enough: a logic object that went back to its pool can be shown
    // again as another entity, and then its id differs from the stored one.
    T* logic = ref.Get();
    return logic && logic->Available() && logic->Id() == serialId ? logic : nullptr;
}

} // namespace

SpecialAntBaseEntity* HeroHuntingBaseSystem::CurGuard() const {
    return ShownAs(curGuardAnt, m_GuardSerialId);
}

Effect* HeroHuntingBaseSystem::GuardEff() const {
    return ShownAs(guardEffEntity, m_EffSerialId);
}

void HeroHuntingBaseSystem::ReadFields(const engine::FieldReader& f) {
    nestPosId = f.Int("nestPosId", nestPosId);
    guardPosType = static_cast<GuardPosType>(f.Int("guardPosType", int(guardPosType)));
}

// The timer is not cancelled when the state changes, so fn must cope with running late: TryHunting
// tests its conditions again, and FinishFight returns if the fight is already over.
void HeroHuntingBaseSystem::Later(float seconds, std::function<void(HeroHuntingBaseSystem&)> fn) {
    engine::Ref<HeroHuntingBaseSystem> self(this);
    TimerTool::OpenOnce(seconds, [self, fn = std::move(fn)] {
        if (HeroHuntingBaseSystem* s = self.Get()) fn(*s);
    });
}

engine::Transform* HeroHuntingBaseSystem::PostTR() const {
    PointMgr* points = PointMgr::Existing();
    return points ? points->GetGuardPosTR(nestPosId) : nullptr;
}

// On false nothing was requested and shown will not be called. On true it hears the result, which
// is null if no hero entity came in. Behaviour, group and camp are set before shown runs, so
// callers get a finished hero.
bool HeroHuntingBaseSystem::ShowGuard(int heroId, std::function<void(SpecialAntBaseEntity*)> shown) {
    auto info = SaveSpecialAntMgr::Instance().GetSpecialAntById(heroId);
    const Rows::DRSpecialAnt* row = info ? TableManagers::RowOf<Rows::DRSpecialAnt>(info->Id) : nullptr;
    framework::EntityService* entities = GuardEntities();
    if (!entities || !row || !HasEntityRow(row->EntityId(), "HeroHuntingBaseSystem")) {
        engine::Log::Error("HeroHuntingBaseSystem: guard hero " + std::to_string(heroId) +
                           " has no record or row");
        return false;
    }
    const int serialId = EntityExtension::GenerateSerialId();
    const bool melee = info->antType == SpecialAntType::ShortTank;
    EntityExtension::ShowEntityCallBack(
        *entities,
        [shown = std::move(shown), melee](framework::Entity* e) {
            auto* hero = e ? e->LogicAs<SpecialAntBaseEntity>() : nullptr;
            if (hero) {
                hero->RefreshBehavior(
                    std::string(melee ? "SpecialAnt_Short_Behavior" : "SpecialAnt_Remote_Behavior"));
                hero->SetInsectGroupType(InsectGroupType::SpecialAnt);
                hero->SetCampType(CampType::Player);
            }
            shown(hero);
        },
        std::make_shared<SpecialAntBaseData>(serialId, row->EntityId(), FightType::LandHunting, info));
    return true;
}

// ---- the colony scene's steps ----

void HeroHuntingBaseSystem::BuildScene(std::function<void(int)> callBack) {
    // The saved guard counts towards the scene's loading, so its key is taken before WaitLoad is
    // called. If ShowGuard refuses, no arrival will ever mark the key, so it is erased.
    if (auto info = SaveGuardMgr::Instance().GetGuardHeroInfo(guardPosType)) {
        const int key = AddPendingShow();
        // The request remembers the count it raised. If this makes it 1 and ClearGuard then makes
        // it 2, the hero arriving with 1 is hidden instead of taking the post.
        const int generation = ++m_GuardGeneration;
        engine::Ref<HeroHuntingBaseSystem> self(this);
        if (ShowGuard(info->Id, [self, key, generation](SpecialAntBaseEntity* hero) {
                HeroHuntingBaseSystem* s = self.Get();
                if (!s) return;
                // Marked before the tests below, so a hero that failed to show or came too late
                // still settles its loading entry.
                s->m_WaitLoadAssets[key] = true;
                if (!hero) return;
                if (generation != s->m_GuardGeneration) {
                    if (auto* entities = GuardEntities()) EntityExtension::HideEntity(*entities, hero);
                    return;
                }
                s->curGuardAnt = hero;
                s->m_GuardSerialId = hero->Id();
                s->SetGuardPos();
            }))
            engine::StartRoutine(this, ShowGuardEff(true));
        else
            m_WaitLoadAssets.erase(key);
    }
    WaitLoad(std::move(callBack));
    if (!m_OnGuard.Active())
        m_OnGuard.Subscribe<GuardEventAgrs>([this](GuardEventAgrs& e) { GuardEvent(e); });
    if (!m_OnCreateMonster.Active())
        m_OnCreateMonster.Subscribe<CreateMonsterEventArgs>([this](CreateMonsterEventArgs& e) {
            if (e.posId != nestPosId) return;
            if (e.isFirst) {
                // A crowned group is the boss fight's: the guard leaves the post.
                SaveGuardMgr::Instance().SetGuardHeroInfo(guardPosType, 0);
                if (CurGuard()) ClearGuard();
                return;
            }
            TryHunting();
        });
    if (!m_OnCloseUI.Active())
        m_OnCloseUI.Subscribe<framework::CloseUIFormCompleteEventArgs>(
            [this](framework::CloseUIFormCompleteEventArgs& e) {
                // IsCanHunting refuses while this form is open on the nest, so a hunt it held back
                // gets a new try once the form has closed.
                if (AssetUtility::BareName(e.assetName) != "UIGuardView") return;
                Later(FormClosedDelay, [](HeroHuntingBaseSystem& s) { s.TryHunting(); });
            });
    if (auto* ui = framework::Svc<framework::UIService>())
        if (auto* tip = UIExtension::GetUIForm(*ui, UIFormId::UIMonsterInfo))
            UIExtension::CloseUIForm(*ui, tip);
}

void HeroHuntingBaseSystem::Init() {
    isFinishFight = true;
    if (PointMgr* points = PointMgr::Existing())
        platform::Globals::Set("SoldierHuntingPoint", points->huntingPoint);
}

void HeroHuntingBaseSystem::DelayStart() {
    TryHunting();
}

void HeroHuntingBaseSystem::OnDestroyed() {
    // The event handlers capture a plain this, unlike the timers with their references, so they
    // must be dropped before the object goes.
    m_OnGuard.Unsubscribe();
    m_OnCreateMonster.Unsubscribe();
    m_OnCloseUI.Unsubscribe();
}

// ---- the fight ----

bool HeroHuntingBaseSystem::IsCanHunting() const {
    if (!isFinishFight) return false;
    // The form's post value is one higher than the nest number: a form open on post 2 blocks nest
    // 1, since 2 - 1 == 1.
    if (auto* ui = framework::Svc<framework::UIService>())
        if (auto* form = dynamic_cast<UIGuardView*>(UIExtension::GetUIForm(*ui, UIFormId::UIGuardView)))
            if (int(form->guardPosType) - 1 == nestPosId) return false;
    auto list = MonsterSystem::NestListOf(nestPosId);
    if (!list) return false;
    // A fallen guard is not sent again until it is shown anew.
    SpecialAntBaseEntity* guard = CurGuard();
    if (!guard || !guard->IsHealth()) return false;
    return !list->empty();
}

void HeroHuntingBaseSystem::TryHunting() {
    if (IsCanHunting()) StartHunting();
}

HeroHuntingBaseSystem::GuardStats HeroHuntingBaseSystem::ScaledStats(const InsectBaseData& firstMonster,
                                                                     int monsterCount) {
    // Three monsters give f = 3 * 0.5 + 1 = 2.5. With 100 health and 20 defence on the first
    // monster, the hero gets 100 * 7 * 2.5 = 1750 health, 100 * 0.75 = 75 attack and 20 * 1.5 *
    // 2.5 = 75 defence.
    const float f = float(monsterCount) * 0.5f + 1.f;
    GuardStats out;
    out.maxHP = (firstMonster.HP() * 7) * f;
    out.atk = firstMonster.HP() * (0.3f * f);
    out.def = (firstMonster.DEF() * 1.5f) * f;
    return out;
}

void HeroHuntingBaseSystem::StartHunting() {
    SpecialAntBaseEntity* guard = CurGuard();
    auto list = MonsterSystem::NestListOf(nestPosId);
    if (!guard || !list) return;
    // Refilled in place, because EnemyLst is the shared pointer that the behaviour trees receive.
    // It is a copy of the nest's own list, so a fallen monster has to leave both.
    EnemyLst->clear();
    EnemyLst->insert(EnemyLst->end(), list->begin(), list->end());
    // Appended without clearing, which relies on FinishFight having emptied AntLst; a leftover
    // entry would keep the side from running empty when the hero falls.
    AntLst->push_back(guard->transform());
    auto* first = EnemyLst->empty() ? nullptr : InsectBaseEntity::Of(LiveUnit(EnemyLst->front()));
    InsectBaseData* data = guard->insectBaseData().get();
    // The first entry stands for the whole group. Without a live unit or data there, the hero
    // fights with the stats it already has.
    if (first && first->insectBaseData() && data) {
        const GuardStats stats = ScaledStats(*first->insectBaseData(), int(EnemyLst->size()));
        data->SetMaxHP(stats.maxHP);
        data->SetHP(stats.maxHP);
        data->SetATK(stats.atk);
        // A single monster with 1 health gives 1 * 0.3 * 1.5 = 0.45 attack, which falls under this
        // floor.
        if (data->ATK() < 1) data->SetATK(IdleNum(1, 0, 0, 0));
        data->SetDEF(stats.def);
    }
    EnterFight();
}

void HeroHuntingBaseSystem::EnterFight() {
    SetFightState(FightState::fighting);
    isFinishFight = false;
    // Both loops run over copies, so a change to the side lists while a unit enters the fight does
    // not upset the iteration.
    for (const auto& entry : platform::TransformList(*EnemyLst))
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
            unit->EnterFight();
            unit->SetCampType(CampType::Enemy);
            unit->m_OwnerCtr = this;
            unit->isFighting = true;
        }
    for (const auto& entry : platform::TransformList(*AntLst))
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
            unit->EnterFight();
            unit->m_OwnerCtr = this;
            unit->isFighting = true;
        }
    // The hero is warped from its post straight to the nest point. The agent is enabled first
    // because the warp goes through it; SetGuardPos later brings the hero back.
    if (SpecialAntBaseEntity* guard = CurGuard()) {
        guard->StopMove(false);
        if (engine::NavAgent* agent = guard->m_Agent.Get()) {
            agent->SetEnabled(true);
            if (PointMgr* points = PointMgr::Existing()) agent->Warp(points->GetInsectNestPoints(nestPosId));
        }
    }
    // Called after the warp because it also enables the hero's behaviour. In the event, 1 marks
    // the start of the hunt; FinishFight sends 0 for its end.
    SetBehavoirGlobalVariables();
    FireEvent<HuntEventAgrs>(this, nestPosId, 1);
}

void HeroHuntingBaseSystem::SetBehavoirGlobalVariables() {
    const glm::vec3 centre =
        PointMgr::Existing() ? PointMgr::Existing()->GetInsectNestPoints(nestPosId) : glm::vec3(0.f);
    for (const auto& entry : *AntLst)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry)))
            if (platform::BehaviorTree* tree = unit->m_BehaviourTree.Get()) {
                // The tree gets the shared pointer, so entries that RemoveEntity takes out are
                // gone for the tree as well. The behaviour is enabled afterwards, so it does not
                // begin without targets.
                tree->SetVariable("AllEnemy", EnemyLst);
                unit->EnableBehavior();
            }
    for (const auto& entry : *EnemyLst)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry)))
            if (platform::BehaviorTree* tree = unit->m_BehaviourTree.Get()) {
                tree->SetVariable("AllEnemy", AntLst);
                tree->SetVariable("FightCenterPos", centre);
            }
}

void HeroHuntingBaseSystem::RemoveEntity(engine::Transform* tr, std::function<void()> callBack,
                                         bool isWithdraw) {
    (void)callBack;
    (void)isWithdraw;
    // With the state past fighting, further removals are ignored, so a late death can neither
    // change the result nor queue another finish.
    if (fightState() > FightState::fighting) return;
    auto* unit = InsectBaseEntity::Of(tr);
    if (unit) {
        unit->RemoveDefPropertyDead();
        unit->isFighting = false;
    }
    if (Take(*AntLst, tr)) {
        if (AntLst->empty()) {
            PreFinishFight();
            Later(FinishDelay, [](HeroHuntingBaseSystem& s) { s.FinishFight(false); });
        }
        FireEvent<SoldierNumChangeEventArgs>(this);
        return;
    }
    if (!Take(*EnemyLst, tr)) return;
    if (dynamic_cast<MonsterBaseEntity*>(unit)) {
        // Without this the next StartHunting would copy the fallen monster as an opponent.
        // m_DeadLst keeps it until FinishFight makes a corpse of it or hides it.
        if (auto list = MonsterSystem::NestListOf(nestPosId)) Take(*list, tr);
        m_DeadLst->push_back(tr);
    }
    if (EnemyLst->empty()) {
        PreFinishFight();
        Later(FinishDelay, [](HeroHuntingBaseSystem& s) { s.FinishFight(true); });
    }
}

void HeroHuntingBaseSystem::FinishFight(bool success) {
    if (isFinishFight) return;
    isFinishFight = true;
    if (SpecialAntBaseEntity* guard = CurGuard()) {
        guard->FightFinish(SceneType::Hunting);
        guard->isFighting = false;
        SetGuardPos();
    }
    FireEvent<HuntEventAgrs>(this, nestPosId, 0);
    if (success) {
        if (MonsterSystem* monsters = MonsterSystem::Existing(); monsters && !m_DeadLst->empty())
            monsters->CreatDeathEntity(*m_DeadLst, nestPosId, false, true);
    } else {
        // The group stays: the monsters that fell before the guard go, as after a lost hunt.
        for (const auto& entry : *m_DeadLst)
            HideUnit(LiveUnit(entry));
    }
    // Cleared last, since the branches above still read m_DeadLst, and emptied in place for the
    // next StartHunting.
    AntLst->clear();
    EnemyLst->clear();
    m_DeadLst->clear();
}

// ---- the guard at its post ----

void HeroHuntingBaseSystem::SetGuardPos() {
    SpecialAntBaseEntity* guard = CurGuard();
    if (!guard) return;
    // Movement and behaviour stop before the hero is placed; otherwise either could carry it off
    // the post again.
    guard->StopMove(true);
    guard->DisableBehavior();
    if (engine::Transform* post = PostTR()) {
        guard->transform()->SetPosition(post->position());
        guard->transform()->SetRotation(post->rotation());
    }
}

void HeroHuntingBaseSystem::ClearGuard() {
    // Raising the count puts a hero still on its way out of date. Hiding comes before the reset,
    // because CurGuard needs the stored reference and id.
    ++m_GuardGeneration;
    if (SpecialAntBaseEntity* guard = CurGuard())
        if (auto* entities = GuardEntities()) EntityExtension::HideEntity(*entities, guard);
    curGuardAnt.Reset();
    m_GuardSerialId = 0;
    engine::StartRoutine(this, ShowGuardEff(false));
}

void HeroHuntingBaseSystem::GuardEvent(const GuardEventAgrs& e) {
    if (e.guardPosType != guardPosType) return;
    SpecialAntBaseEntity* guard = CurGuard();
    if (guard && !e.isUnload && guard->Info() && guard->Info()->Id == e.heroId) return;
    if (guard) ClearGuard();
    if (!e.isUnload) engine::StartRoutine(this, CreateGuardHero(e.heroId));
}

engine::Routine HeroHuntingBaseSystem::CreateGuardHero(int heroId) {
    // Of two quick postings the later one wins, even if its hero comes in first: the earlier hero
    // then finds a higher count and is hidden.
    const int generation = ++m_GuardGeneration;
    struct Arrival {
        bool in = false;
        engine::Ref<SpecialAntBaseEntity> hero;
    };
    // Owned by both the routine and the callback, so an arrival after the routine has ended still
    // has somewhere to write.
    auto arrival = std::make_shared<Arrival>();
    if (!ShowGuard(heroId, [arrival](SpecialAntBaseEntity* hero) {
            arrival->in = true;
            arrival->hero = hero;
        }))
        co_return;
    co_await engine::Until([in = &arrival->in] { return *in; });
    SpecialAntBaseEntity* hero = arrival->hero.Get();
    if (!hero) co_return;
    if (generation != m_GuardGeneration) {
        // Taken off or replaced while it was on its way.
        if (auto* entities = GuardEntities()) EntityExtension::HideEntity(*entities, hero);
        co_return;
    }
    if (SpecialAntBaseEntity* old = CurGuard(); old && old != hero) {
        // GuardAni may still be growing the old hero from scale 0. Completing the tween brings it
        // to full size, so it does not go back to the pool half grown.
        platform::Tweens::CompleteTarget(old->transform());
        platform::Tweens::KillTarget(old->transform());
        if (auto* entities = GuardEntities()) EntityExtension::HideEntity(*entities, old);
    }
    curGuardAnt = hero;
    m_GuardSerialId = hero->Id();
    // The order matters: GuardAni reads the landing spot from the hero's position and hides the
    // marker for the arrival, so the hero is placed and the marker loaded first.
    SetGuardPos();
    FormTips::UISound(ArriveSound);
    co_await ShowGuardEff(true);
    // Runs beside this routine. The streak's 0.4 and the growth's 0.6 seconds fit into the 3
    // seconds below, with 2 to spare for loading.
    engine::StartRoutine(this, GuardAni());
    co_await engine::Seconds(FirstFightDelay);
    TryHunting();
}

engine::Routine HeroHuntingBaseSystem::ShowGuardEff(bool isShow) {
    // The latest wish is stored before any wait: a marker still loading is hidden on arrival after
    // a false, and kept if true follows in time.
    m_EffWanted = isShow;
    if (!isShow) {
        if (Effect* marker = GuardEff())
            if (auto* entities = GuardEntities()) EntityExtension::HideEntity(*entities, marker);
        guardEffEntity.Reset();
        m_EffSerialId = 0;
        co_return;
    }
    if (m_EffPending) {
        co_await engine::Until([this] { return !m_EffPending; });
        co_return;
    }
    framework::EntityService* entities = GuardEntities();
    engine::Transform* post = PostTR();
    if (GuardEff() || !entities || !post) co_return;
    m_EffPending = true;
    struct Arrival {
        bool in = false;
        engine::Ref<Effect> marker;
    };
    auto arrival = std::make_shared<Arrival>();
    const int serialId = EntityExtension::GenerateSerialId();
    EntityExtension::ShowEffect(
        *entities,
        [arrival](framework::Entity* e) {
            arrival->in = true;
            arrival->marker = e ? e->LogicAs<Effect>() : nullptr;
        },
        std::make_shared<EffectData>(serialId, GuardEffectId, -1.f));
    co_await engine::Until([in = &arrival->in] { return *in; });
    // Cleared before the null test, so a marker that failed to load does not leave other calls
    // waiting.
    m_EffPending = false;
    Effect* marker = arrival->marker.Get();
    if (!marker) co_return;
    if (!m_EffWanted) {
        // The guard left while its marker was loading.
        EntityExtension::HideEntity(*entities, marker);
        co_return;
    }
    guardEffEntity = marker;
    m_EffSerialId = marker->Id();
    if (engine::Transform* at = PostTR())
        marker->transform()->SetPosition(at->position() + glm::vec3(0.f, MarkerRaise, 0.f));
}

engine::Routine HeroHuntingBaseSystem::GuardAni() {
    SpecialAntBaseEntity* guard = CurGuard();
    framework::EntityService* entities = GuardEntities();
    if (!guard || !entities) co_return;
    const int guardId = m_GuardSerialId;
    if (Effect* marker = GuardEff()) marker->gameObject()->SetActive(false);
    guard->gameObject()->SetActive(false);
    struct Arrival {
        bool in = false;
        engine::Ref<Effect> streak;
    };
    auto arrival = std::make_shared<Arrival>();
    EntityExtension::ShowEffect(
        *entities,
        [arrival](framework::Entity* e) {
            arrival->in = true;
            arrival->streak = e ? e->LogicAs<Effect>() : nullptr;
        },
        std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), ArriveEffectId, -1.f));
    co_await engine::Until([in = &arrival->in] { return *in; });
    guard = m_GuardSerialId == guardId ? CurGuard() : nullptr;
    Effect* streak = arrival->streak.Get();
    if (!guard) {
        if (streak) EntityExtension::HideEntity(*entities, streak);
        co_return;
    }
    const glm::vec3 landing = guard->transform()->position();
    engine::Ref<HeroHuntingBaseSystem> self(this);
    // The tween may call this after the routine has ended, so it holds references and values and
    // looks up the hero again. The streak is hidden first, so it goes even if the hero was
    // replaced in flight.
    auto land = [self, guardId, landing, streakRef = arrival->streak] {
        auto* entities = GuardEntities();
        // The streak has no time of its own: it goes where it lands.
        if (Effect* s = streakRef.Get(); s && entities) EntityExtension::HideEntity(*entities, s);
        HeroHuntingBaseSystem* sys = self.Get();
        SpecialAntBaseEntity* g = sys && sys->m_GuardSerialId == guardId ? sys->CurGuard() : nullptr;
        if (!g || !entities) return;
        g->gameObject()->SetActive(true);
        g->transform()->SetLocalScale(glm::vec3(0.f));
        platform::Tweens::Scale(g->transform(), 1.f, GrowSeconds)
            .Ease(platform::Ease::OutBack)
            .Target(g->transform());
        auto flash =
            std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), LandEffectId, LandFlashSeconds);
        flash->SetPosition(landing);
        EntityExtension::ShowEffect(*entities, flash);
    };
    if (streak) {
        const glm::vec3 forward = guard->transform()->forward();
        // The start is 8 up and 8 behind: landing at (0, 0, 0) with forward (0, 0, 1), the streak
        // comes from (0, 8, -8).
        streak->transform()->SetPosition(landing + glm::vec3(0.f, StreakOffset, 0.f) -
                                         StreakOffset * forward);
        platform::Tweens::Move(streak->transform(), landing, StreakSeconds)
            .OnComplete(land)
            .Target(streak->transform());
    } else {
        // Without a streak no tween would call land, and the hero would stay inactive.
        land();
    }
    // As long as the flight, so the marker returns about when the hero lands.
    co_await engine::Seconds(StreakSeconds);
    if (Effect* marker = GuardEff()) marker->gameObject()->SetActive(true);
}

} // namespace Moru

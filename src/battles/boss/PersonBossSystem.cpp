/*
 * Runs the personal boss fight from loading to leaving. OnStart requests the line-up's heroes and
 * the boss, WaitLoad holds back Init until the requests have reported, and EnterFight then wires
 * up the units, behaviour trees and panel. During the fight, HP events on the boss are summed into
 * damage. The fight ends when the last hero is gone or Defeat is called, and the total goes to the
 * report; the exit event then hides the units, saves the total and unloads the scene.
 */
#include "battles/boss/PersonBossSystem.h"

#include "battles/boss/BossLadybugEntity.h"
#include "battles/fight/BattleCameras.h"
#include "battles/occupy/OccupyCommon.h"
#include "combat/buffs/FightBuff.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/tasks/FightSeekTasks.h"
#include "core/TimerTool.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SceneService.h"
#include "heroes/SpecialAntBaseData.h"
#include "platform/BehaviorTree.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWelfareData.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/scenes/PointMgr.h"
#include "shell/scenes/SceneExtension.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/ShellRows.h"
#include "tables/rows/InsectRows.h"

namespace Moru {

namespace {

using TableManagers::RowOf;

// Null when there is no main camera or it lacks the component; callers test for both at once.
CameraLevel02* BattleCamera() {
    engine::Camera* main = engine::Cameras::Main();
    return main ? main->gameObject()->Get<CameraLevel02>() : nullptr;
}

} // namespace

// Runs fn only if this system still exists when the time is up, which is why callers may capture a
// plain this.
void PersonBossSystem::Later(float seconds, std::function<void()> fn) {
    engine::Ref<PersonBossSystem> self(this);
    TimerTool::OpenOnce(seconds, [self, fn = std::move(fn)] {
        if (self.Get()) fn();
    });
}

void PersonBossSystem::OnCreate() {
    s_Instance = this;
    const auto& root = SavePlayerMgr::Instance().SaveData();
    // Points at the boss record but shares ownership of the whole save root, so the record cannot
    // be freed while this system holds it.
    saveBossBattleData = std::shared_ptr<SaveBossBattleData>(root, &root->saveBossBattleData);
    m_HpSubscription.Subscribe<HPChangeEventArgs>(
        [this](const void* s, HPChangeEventArgs& e) { OnHpChange(s, e); });
}

// A missing battle camera is logged but does not stop the fight from loading.
void PersonBossSystem::OnStart() {
    if (CameraLevel02* cam = BattleCamera())
        cam->OwnerCtr = this;
    else
        engine::Log::Error("PersonBossSystem: the main camera has no battle camera");
    BuildScene([this](int) { Init(); });
}

void PersonBossSystem::OnDestroyed() {
    m_HpSubscription.Unsubscribe();
    m_ExitSubscription.Unsubscribe();
    // Cleared only while it still points here, so a late teardown cannot wipe out a newer system's
    // registration.
    if (s_Instance.Is(this)) s_Instance.Reset();
}

// Requests each unit under its own serial id and returns before the fight begins. The callback
// given here runs through WaitLoad, after the show callbacks have ticked off their ids.
void PersonBossSystem::BuildScene(std::function<void(int)> callBack) {
    rect = platform::Rect{995.f, -20.f, 10.f, 20.f};
    auto* entities = framework::Svc<framework::EntityService>();
    engine::Ref<PersonBossSystem> self(this);
    for (const auto& info : SavePlayerMgr::Root().specialAntData.antInfoList) {
        if (!info || !info->isFightLst) continue;
        const Rows::DRSpecialAnt* row = RowOf<Rows::DRSpecialAnt>(info->Id);
        // A hero without a row never enters the wait: the fight cannot hang on it.
        if (!row || !entities) {
            engine::Log::Error("PersonBossSystem: hero " + std::to_string(info->Id) + " has no row");
            continue;
        }
        // Registered before the show request, so the wait already knows the id even if the
        // callback runs at once.
        const int serialId = AddPendingShow();
        const SpecialAntType type = info->antType;
        EntityExtension::ShowEntityCallBack(
            *entities,
            [this, self, serialId, type](framework::Entity* e) {
                // The Ref is tested before anything else, since the captured this may be gone when
                // the entity arrives.
                if (!self.Get()) return;
                if (auto* unit = dynamic_cast<InsectBaseEntity*>(e->Logic())) {
                    unit->SetInsectGroupType(InsectGroupType::SpecialAnt);
                    // Only these two types get their behaviour refreshed here; other heroes keep
                    // the one they have.
                    if (type == SpecialAntType::ShortTank)
                        unit->RefreshBehavior(std::string("SpecialAnt_Short_Behavior"));
                    else if (type == SpecialAntType::RemoteTank)
                        unit->RefreshBehavior(std::string("SpecialAnt_Remote_Behavior"));
                    AntLst->push_back(unit->transform());
                }
                // Set outside the cast check: an entity of an unexpected type must still be ticked
                // off, or the wait would go on without end.
                m_WaitLoadAssets[serialId] = true;
            },
            std::make_shared<SpecialAntBaseData>(serialId, row->EntityId(), FightType::None, info));
    }
    const Rows::DRInsectNest* nest = RowOf<Rows::DRInsectNest>(nestID);
    if (nest && entities) {
        const int serialId = AddPendingShow();
        // Copied out of the nest row as plain values for the callback to use. HP is left out
        // because the ladybug fills its own from baseHP when shown.
        const IdleNum atk = OccupyCommon::Big(nest->ATK()), def = OccupyCommon::Big(nest->DEF());
        const InsectType insectType = nest->InsectType();
        const bool fly = nest->IsFly();
        EntityExtension::ShowEntityCallBack(
            *entities,
            [this, self, serialId, atk, def, insectType, fly](framework::Entity* e) {
                if (!self.Get()) return;
                if (auto* boss = dynamic_cast<MonsterBaseEntity*>(e->Logic())) {
                    if (auto& d = boss->m_InsectBaseData) {
                        d->SetATK(atk);
                        d->SetDEF(def);
                    }
                    // The boss joins EnemyLst last, when its stats, type and group are already
                    // set, so whoever walks the list finds it complete.
                    boss->IsBoss = true;
                    boss->SetInsectType(insectType);
                    boss->IsFly = fly;
                    boss->SetInsectGroupType(InsectGroupType::Boss);
                    EnemyLst->push_back(boss->transform());
                }
                m_WaitLoadAssets[serialId] = true;
            },
            std::make_shared<MonsterData>(serialId, nest->EntityID(), nest->Id(), FightType::None));
    } else {
        engine::Log::Error("PersonBossSystem: no boss nest row " + std::to_string(nestID));
    }
    // Reached even when the nest row is missing; the error is logged and the heroes load without a
    // boss.
    WaitLoad(std::move(callBack));
}

// The exit event is subscribed to only now, with loading over, so the cleanup handler never meets
// a half-filled set of units.
void PersonBossSystem::Init() {
    m_ExitSubscription.Subscribe<ExitFightSceneEventArgs>(
        [this](const void* s, ExitFightSceneEventArgs& e) { OnExitFightScene(s, e); });
    EnterFight();
}

// Turns the loaded units into fighters: owner and flags first, then positions, then behaviour
// trees, and the panel last.
void PersonBossSystem::EnterFight() {
    isFinishFight = false;
    SetFightState(FightState::fighting);
    if (CameraLevel02* cam = BattleCamera()) cam->isEnterFight = true;
    for (const auto& entry : *AntLst)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
            // The owner link is what lets a unit find its opponents; the ladybug's strike asks it
            // for the other side's list and hits no one without it.
            unit->m_OwnerCtr = this;
            unit->SetCampType(CampType::Player);
            unit->Stop(false);
            unit->isFighting = true;
        }
    for (const auto& entry : *EnemyLst)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
            unit->m_OwnerCtr = this;
            unit->Stop(false);
            unit->isFighting = true;
        }
    // The lines stand at this scene's own anchors: the colony's lie far from the arena
    // the battle camera looks at.
    if (PointMgr* points = PointMgr::Existing()) {
        engine::Transform* self = gameObject()->transform();
        points->AntArrange(ArrangeUnits(*AntLst), CampType::Player, self->FindChild("PlayerStartPos"));
        points->MonsterArrange(ArrangeUnits(*EnemyLst), self->FindChild("EnemyStartPos"));
    }
    SetBehavoirGlobalVariables();
    // The cast hands over an IFight pointer, so a receiver that unpacks the user data as that type
    // finds a match. The panel matters to the fight itself too: the ladybug loses HP only while it
    // can be found.
    if (GameUIMgr* ui = GameUIMgr::Instance())
        ui->OpenUI(UIFormId::UIBossSkillPanel, static_cast<IFight*>(this));
}

// Gives each side's trees the other side as targets and sets how close they go before they stop
// seeking.
void PersonBossSystem::SetBehavoirGlobalVariables() {
    for (const auto& entry : *EnemyLst)
        if (auto* boss = InsectBaseEntity::Of(LiveUnit(entry)))
            if (platform::BehaviorTree* tree = boss->m_BehaviourTree.Get()) {
                // Passes the shared list pointer rather than a fresh list. RemoveEntity and the
                // exit cleanup edit that list in place; putting a new list in AntLst would leave
                // the tree with the old one.
                tree->SetVariable("AllEnemy", AntLst);
                for (SeekMonster* seek : tree->FindTasks<SeekMonster>()) {
                    // The boss closes in to 8 units, while heroes with the remote seek task stop
                    // at 25.
                    seek->arriveDistance.SetValue(8.f);
                    seek->angularSpeed.SetValue(60.f);
                }
                // Set only in trees that declare the variable.
                if (tree->Variable("FightRect")) tree->SetVariable("FightRect", rect);
            }
    for (const auto& entry : *AntLst)
        if (auto* hero = InsectBaseEntity::Of(LiveUnit(entry)))
            if (platform::BehaviorTree* tree = hero->m_BehaviourTree.Get()) {
                tree->SetVariable("AllEnemy", EnemyLst);
                for (SeekRemoteEntity* seek : tree->FindTasks<SeekRemoteEntity>())
                    seek->arriveDistance.SetValue(25.f);
                if (tree->Variable("FightRect")) tree->SetVariable("FightRect", rect);
            }
}

// Counts damage to members of EnemyLst and ignores HP changes on the heroes. The full amount of a
// hit is added even if the boss had less HP left: 50 damage against 30 HP adds 50.
void PersonBossSystem::OnHpChange(const void*, HPChangeEventArgs& hit) {
    InsectBaseEntity* unit = hit.target.Get();
    if (!unit || !Holds(*EnemyLst, unit->transform())) return;
    damage = damage + hit.changeHP;
    // The ladybug raises its index before it fires the event, so the hit that clears a level
    // already brings the new value.
    if (auto* boss = dynamic_cast<BossLadybugEntity*>(unit)) damageIndex = boss->DamageIndex();
}

// Records the fallen unit once and ends the fight when the last hero goes.
void PersonBossSystem::RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool isWithdraw) {
    FightBaseCore::RemoveEntity(tr, callBack, isWithdraw);
    if (!Holds(*deathLst, tr)) deathLst->push_back(tr);
    // Take must succeed as well as leave the list empty, so a repeated call for a unit already
    // removed does not start another timer. The delay leaves two seconds between the last fall and
    // the report.
    if (Take(*AntLst, tr) && AntLst->empty()) Later(EmptyDelay, [this] { FinishFight(false); });
}

void PersonBossSystem::Skippable() {
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(UIFormId::UIPause, static_cast<IFight*>(this));
}

void PersonBossSystem::Defeat() {
    Later(DefeatDelay, [this] { FinishFight(false); });
}

// Ends the fight the same way whatever success says: the boss cannot be killed, so the state
// becomes fail and the enemy camp is reported as the winner.
void PersonBossSystem::FinishFight(bool success) {
    (void)success;
    // Defeat and the loss of the last hero each start their own timer and may both be pending; the
    // first to fire wins and the other stops here.
    if (isFinishFight) return;
    isFinishFight = true;
    SetFightState(FightState::fail);
    if (CameraLevel02* cam = BattleCamera()) cam->isFightFinish = true;
    // Freezes both sides, since the boss and any surviving heroes would otherwise fight on behind
    // the report.
    for (const auto& side : {EnemyLst, AntLst})
        for (const auto& entry : *side)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
                unit->PlayAnimationInteger(AnimConditionId::IdleId);
                unit->Stop(true);
                if (engine::NavAgent* agent = unit->m_Agent.Get()) agent->SetEnabled(false);
                if (unit->m_FightBuff) unit->m_FightBuff->RemoveAllBuff();
                unit->isFighting = false;
            }
    FireEvent<FightFinishEventArgs>(this, framework::UserData(CampType::Enemy), FightType::None);
    // The report gets the total as it stands now; the saved running total is raised later, on
    // exit.
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(UIFormId::UIPersonBossReport, damage);
}

void PersonBossSystem::OnExitFightScene(const void*, ExitFightSceneEventArgs&) {
    // Dropped first, so a second exit event cannot add the damage to the saved total again.
    m_ExitSubscription.Unsubscribe();
    // The dead are included because RemoveEntity takes fallen heroes out of AntLst and keeps them
    // in deathLst.
    for (const auto& list : {AntLst, EnemyLst, deathLst})
        for (const auto& entry : *list)
            HideUnit(LiveUnit(entry));
    ClearTombStone();
    AntLst->clear();
    EnemyLst->clear();
    deathLst->clear();
    // Added on leaving and not at the finish, so damage dealt before an early exit counts too.
    if (saveBossBattleData) saveBossBattleData->totalDamage = saveBossBattleData->totalDamage + damage;
    // The leave event saved before this handler ran: save again so the damage is kept
    // with the rewards the report paid.
    if (ArchiveMgr* archive = ArchiveMgr::Existing()) archive->Save(true);
    // Last, after the units are hidden and the save is written.
    if (const Rows::DRScene* row = OccupyCommon::SceneRowOf(sceneType))
        if (auto* scenes = framework::Svc<framework::SceneService>())
            SceneExtension::UnloadScene(*scenes, row->Id());
}

} // namespace Moru

/*
 * Runs one forest battle from loading the units to giving the scene back. Starting registers the
 * system as the current fight and requests the units; once the pending shows are done, Init
 * subscribes to the leave event and enters the fight. From then on AntLst and EnemyLst carry the
 * state: a removed unit is taken out of its list, and the side whose list empties first loses.
 * Skippable and Defeat settle the battle without fighting on, and both end in FinishFight, which
 * accepts one result per battle. Cleanup waits for the leave event, so the result forms open over
 * a scene that still exists.
 */
#include "battles/forest/ForestFightSystem.h"

#include "battles/fight/BattleCameras.h"
#include "battles/fight/FightTrees.h"
#include "battles/occupy/OccupyCommon.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "core/TimerTool.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "formulas/EquationUtility.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SceneService.h"
#include "heroes/SpecialAntBaseData.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "platform/BehaviorTree.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveForestMapData.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/scenes/PointMgr.h"
#include "shell/scenes/SceneExtension.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ForestRows.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/ShellRows.h"

namespace Moru {

namespace {

using TableManagers::RowOf;

} // namespace

int ForestFightSystem::SkipChance(float ratio) {
    if (ratio > 2.f) return 100;
    if (ratio > 1.5f) return 80;
    if (ratio > 1.f) return 60;
    if (ratio > 0.7f) return 45;
    if (ratio > 0.5f) return 25;
    if (ratio > 0.3f) return 10;
    return 0;
}

engine::Transform* ForestFightSystem::Child(const char* name) const {
    return gameObject()->transform()->FindChild(name);
}

// The instance, the camera's owner and the current fight are set before the build, because loading
// finishes later and Init runs from its callback.
void ForestFightSystem::OnStart() {
    s_Instance = this;
    if (engine::Camera* main = engine::Cameras::Main())
        if (auto* cam = main->gameObject()->Get<CameraLevel02>()) cam->OwnerCtr = this;
    if (GameMgr* game = GameMgr::Existing()) game->curIFight = this;
    BuildScene([this](int) { Init(); });
}

// Both shared pointers are cleared only while they still point at this fight, so a late
// destruction cannot wipe out one that has registered since.
void ForestFightSystem::OnDestroyed() {
    m_ExitSubscription.Unsubscribe();
    if (s_Instance.Is(this)) s_Instance.Reset();
    if (GameMgr* game = GameMgr::Existing(); game && game->curIFight == this) game->curIFight = nullptr;
}

// Requests one hero and returns at once; the unit joins its side's list in the callback, so the
// list order is the order of arrival, not of the request.
void ForestFightSystem::ShowHero(const std::shared_ptr<SaveSpecialAntInfo>& info, CampType camp) {
    auto* entities = framework::Svc<framework::EntityService>();
    const Rows::DRSpecialAnt* row = info ? RowOf<Rows::DRSpecialAnt>(info->Id) : nullptr;
    // A hero without a row never enters the wait, so the fight cannot hang on it.
    if (!entities || !row) {
        engine::Log::Error("ForestFightSystem: hero " + std::to_string(info ? info->Id : 0) + " has no row");
        return;
    }
    // The pending entry is made before the show request, and its id doubles as the entity's serial
    // id, which lets the callback mark exactly this entry as done.
    const int serialId = AddPendingShow();
    auto data = std::make_shared<SpecialAntBaseData>(serialId, row->EntityId(), FightType::Forest, info);
    engine::Ref<ForestFightSystem> self(this);
    const bool shortTank = info->antType == SpecialAntType::ShortTank;
    EntityExtension::ShowEntityCallBack(
        *entities,
        [this, self, serialId, camp, shortTank](framework::Entity* e) {
            // The entity can arrive after the fight object is gone. The captured raw pointer is
            // used only after the reference confirms that the fight still exists.
            if (!self.Get()) return;
            if (auto* unit = dynamic_cast<InsectBaseEntity*>(e->Logic())) {
                unit->SetInsectGroupType(InsectGroupType::SpecialAnt);
                unit->SetCampType(camp);
                unit->RefreshBehavior(
                    std::string(shortTank ? "SpecialAnt_Short_Behavior" : "SpecialAnt_Remote_Behavior"));
                (camp == CampType::Enemy ? EnemyLst : AntLst)->push_back(unit->transform());
            }
            // Marked done even when the entity's logic is not an insect, since an entry left open
            // would hold up the start of the battle.
            m_WaitLoadAssets[serialId] = true;
        },
        data);
}

// Wild heroes come from the spot stored in GameMgr before the scene was entered, own heroes from
// the save's fight list. Without a spot the enemy side stays empty and an error is logged, but the
// build goes on.
void ForestFightSystem::BuildScene(std::function<void(int)> callBack) {
    GameMgr* game = GameMgr::Existing();
    fightAntInfo = game ? game->willFightForestAntInfo : nullptr;
    if (fightAntInfo)
        for (const auto& wild : fightAntInfo->antInfoList)
            ShowHero(wild, CampType::Enemy);
    else
        engine::Log::Error("ForestFightSystem: no capture spot to fight");
    for (const auto& info : SavePlayerMgr::Root().specialAntData.antInfoList)
        if (info && info->isFightLst) ShowHero(info, CampType::Player);
    // The wait starts after the ShowHero calls, so the pending entries of both sides are already
    // registered when it begins.
    WaitLoad(std::move(callBack));
    if (auto* ui = framework::Svc<framework::UIService>())
        if (framework::UIFormLogic* form = UIExtension::GetUIForm(*ui, UIFormId::UIMonsterInfo))
            UIExtension::CloseUIForm(*ui, form);
}

void ForestFightSystem::Init() {
    m_ExitSubscription.Subscribe<ExitFightSceneEventArgs>(
        [this](const void* s, ExitFightSceneEventArgs& e) { OnExitFightScene(s, e); });
    EnterFight();
}

// Brings both sides from loaded to fighting. The order matters: soldiers join the list first, then
// the units get their owner and behaviour, then they are placed, and last the behaviour trees
// learn who their foes are.
void ForestFightSystem::EnterFight() {
    if (GameMgr* game = GameMgr::Existing()) game->isFighting = true;
    isFinishFight = false;
    SetFightState(FightState::fighting);
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(UIFormId::UISkillPanel, static_cast<IFight*>(this));
    // Soldiers are appended before the loop below, so they get the same owner, fighting flag and
    // behaviour start as the heroes.
    if (SavePlayerMgr::Root().soldierJoinCatch)
        if (SoldierSystem* soldiers = SoldierSystem::Existing()) soldiers->GetAttackSoldiers(*AntLst);
    // Loops over a copy of the list, so a call inside that adds or removes units cannot invalidate
    // the iteration.
    for (const auto& entry : platform::TransformList(*AntLst))
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
            unit->m_OwnerCtr = this;
            unit->isFighting = true;
            unit->EnterFight();
            unit->EnableBehavior();
        }
    for (const auto& entry : platform::TransformList(*EnemyLst))
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
            unit->m_OwnerCtr = this;
            unit->isFighting = true;
            unit->RefreshBehavior();
            unit->EnableBehavior();
        }
    if (PointMgr* points = PointMgr::Existing()) {
        points->AntArrange(ArrangeUnits(*AntLst), Child("PlayerStartPos"));
        points->MonsterArrange(ArrangeUnits(*EnemyLst), Child("EnemyStartPos"));
    }
    SetBehavoirGlobalVariables();
    OpenPropertypeAtk();
}

// Publishes the lists to the behaviour trees through their pointers rather than as copies made
// here, and gives each living unit's tree the opposite side as "AllEnemy". Units that join later
// are not covered by this pass; AddFightInsect sets the variable for them.
void ForestFightSystem::SetBehavoirGlobalVariables() {
    platform::Globals::Set("AllHealthSoldiers", AntLst);
    platform::Globals::Set("FightCenterPos", glm::vec3(1000.f, 27.28f, -10.f));
    platform::Globals::Set("FightCenterTr", engine::Ref<engine::Transform>(Child("CenterPos")));
    platform::Globals::Set("FightingInserts", EnemyLst);
    for (const auto& [side, foes] : {std::pair{AntLst, EnemyLst}, std::pair{EnemyLst, AntLst}})
        for (const auto& entry : *side)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry)))
                if (platform::BehaviorTree* tree = unit->m_BehaviourTree.Get())
                    tree->SetVariable("AllEnemy", foes);
}

// Takes a unit out of the battle and ends it when that empties a side. The enemy list is tried
// first; a transform not found there is treated as an own unit. The callback is not called and the
// withdraw flag changes nothing here.
void ForestFightSystem::RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool isWithdraw) {
    (void)callBack;
    (void)isWithdraw;
    if (auto* unit = InsectBaseEntity::Of(tr)) {
        unit->RemoveDefPropertyDead();
        unit->isFighting = false;
    }
    if (Take(*EnemyLst, tr)) {
        if (EnemyLst->empty()) {
            PreFinishFight();
            FinishFight(true);
        }
    } else {
        Take(*AntLst, tr);
        GameMgr* game = GameMgr::Existing();
        // Only soldiers who fall while the battle is running get a tombstone this way. Skippable
        // clears isFighting first and places its own stones, so a removal during a skip does not
        // schedule a second one.
        if (game && game->isFighting && dynamic_cast<SoldierBaseEntity*>(InsectBaseEntity::Of(tr))) {
            // The position is copied now because the transform may no longer exist when the timer
            // fires three seconds later.
            const glm::vec3 at = tr->position();
            engine::Ref<ForestFightSystem> self(this);
            TimerTool::OpenOnce(TombstoneDelay, [self, at] {
                if (ForestFightSystem* s = self.Get()) s->CreateTombStone(at);
            });
        }
        if (AntLst->empty()) {
            PreFinishFight();
            FinishFight(false);
        }
    }
    // Reached for both sides, and after a possible FinishFight; OnExitFightScene later goes
    // through this list to hide the fallen heroes.
    deathLst->push_back(tr);
}

// Lets a unit join a running battle on either side. A transform without an insect entity is
// ignored, so it never enters the lists.
void ForestFightSystem::AddFightInsect(engine::Transform* tf, CampType campType) {
    auto* unit = InsectBaseEntity::Of(tf);
    if (!unit) return;
    unit->m_OwnerCtr = this;
    unit->RefreshBehavior();
    unit->EnableBehavior();
    unit->SetCampType(campType);
    const bool player = campType == CampType::Player;
    (player ? AntLst : EnemyLst)->push_back(tf);
    if (platform::BehaviorTree* tree = unit->m_BehaviourTree.Get())
        tree->SetVariable("AllEnemy", player ? EnemyLst : AntLst);
}

bool ForestFightSystem::IsSkippable() {
    return fightAntInfo && fightAntInfo->isDefeat;
}

// Freezes a unit in place. The behaviour and the navigation agent are switched off before the
// animation is set, so neither goes on steering a unit that should stand idle or lie dead.
void ForestFightSystem::StopUnit(InsectBaseEntity& unit, bool die) {
    unit.DisableBehavior();
    if (engine::NavAgent* agent = unit.m_Agent.Get()) agent->SetEnabled(false);
    if (die) {
        if (unit.m_InsectBaseData) unit.m_InsectBaseData->m_healthState = HealthState::Die;
        unit.PlayAnimationInteger(AnimConditionId::Die);
    } else {
        unit.PlayAnimationInteger(AnimConditionId::IdleId);
    }
}

// Gives up the battle: both sides stop in the idle pose and stay in their lists, where the leave
// event finds them. Nobody is marked dead.
void ForestFightSystem::Defeat() {
    for (const auto& side : {AntLst, EnemyLst})
        for (const auto& entry : *side)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) StopUnit(*unit, false);
    PreFinishFight();
    FinishFight(false);
}

// Decides the battle by one draw weighted with combat power, then puts the units into the matching
// end state. Clearing isFighting at the top makes a second call return at once.
void ForestFightSystem::Skippable() {
    GameMgr* game = GameMgr::Existing();
    if (!game || !game->isFighting) return;
    game->isFighting = false;
    IdleNum own, enemy;
    // Sums attack, defence and current HP as combat power per side, so damage already taken lowers
    // the chance. With 900 against 1000 the ratio is 0.9, which SkipChance turns into 45.
    for (const auto& [side, sum] : {std::pair{AntLst, &own}, std::pair{EnemyLst, &enemy}})
        for (const auto& entry : *side)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry)))
                if (unit->m_InsectBaseData)
                    *sum = *sum + EquationUtility::GetCE(unit->GetATK(), unit->GetDEF(),
                                                         unit->m_InsectBaseData->HP());
    // No enemy left is a win outright; no own unit a loss.
    const float ratio = enemy > IdleNum::zero() ? own / enemy : (own > IdleNum::zero() ? 1e9f : 0.f);
    const int chance = SkipChance(ratio);
    bool win = chance >= 100;
    // The draw is 0 to 99, so a chance of 45 wins on 0 to 44. Chances of 0 and 100 are settled
    // without a draw.
    if (chance > 0 && chance < 100) win = engine::Rng::Int(0, 100) < chance;

    if (win) {
        // The beaten enemies move to deathLst before their list is cleared, as the leave event
        // handles the two lists differently.
        for (const auto& entry : *EnemyLst)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
                StopUnit(*unit, true);
                deathLst->push_back(entry);
            }
        EnemyLst->clear();
        for (const auto& entry : *AntLst)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) StopUnit(*unit, false);
        FinishFight(true);
        return;
    }
    for (const auto& entry : *EnemyLst)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) StopUnit(*unit, false);
    GameUIMgr* ui = GameUIMgr::Instance();
    const bool medical = ui && ui->JudgeJumpOfRoom(RoomType::Medical);
    const float woundedRate = SaveWorldMgr::CurrentWorld().roomMedicalData.woundedRate;
    SoldierSystem* soldiers = SoldierSystem::Existing();
    // Works on a copy, because removing a soldier may change the list it stands in.
    for (const auto& entry : platform::TransformList(*AntLst)) {
        engine::Transform* t = LiveUnit(entry);
        auto* unit = InsectBaseEntity::Of(t);
        if (!unit) continue;
        StopUnit(*unit, true);
        // Read before the removal calls, after which the unit may be hidden or moved; the
        // tombstone further down needs the place where it fell.
        const glm::vec3 at = t->position();
        auto* soldier = dynamic_cast<SoldierBaseEntity*>(unit);
        // Heroes and units held in tempLst are merely recorded as fallen. The wounded-or-dead draw
        // below applies to the remaining soldiers.
        if (Holds(*tempLst, t) || !soldier) {
            deathLst->push_back(entry);
        } else {
            const int r = engine::Rng::Int(0, 100);
            // A woundedRate of 30 beats the draws 0 to 29, so 30 in 100 soldiers are wounded
            // instead of lost, provided the medical room check passes and the soldier system
            // exists.
            if (woundedRate > float(r) && medical && soldiers) {
                soldiers->InjuryRemove(soldier);
            } else {
                soldier->DeadRemove();
                HideUnit(t);
            }
        }
        CreateTombStone(at);
    }
    AntLst->clear();
    FinishFight(false);
    // Sent last, so listeners that count soldiers see the losses already applied.
    FireEvent<SoldierNumChangeEventArgs>(this);
}

// The guard keeps the first result. Several paths can arrive here for one battle, for example a
// giveup after the last enemy fell, and a later one must not open a second form.
void ForestFightSystem::FinishFight(bool success) {
    if (isFinishFight) return;
    isFinishFight = true;
    SetFightState(success ? FightState::success : FightState::fail);
    engine::Ref<ForestFightSystem> self(this);
    // The timer holds a reference, not a raw pointer, and opens nothing if the fight or the UI is
    // gone by then. The victory form receives the spot, the defeat form the fight itself. The
    // finish event below does not wait for this delay.
    TimerTool::OpenOnce(ResultDelay, [self, success] {
        ForestFightSystem* s = self.Get();
        GameUIMgr* ui = GameUIMgr::Instance();
        if (!s || !ui) return;
        if (success)
            ui->OpenUI(UIFormId::UIForestVictory, s->fightAntInfo);
        else
            ui->OpenUI(UIFormId::UIForestDefeat, static_cast<IFight*>(s));
    });
    // The forest reports the player's side and no fight type, on a loss too.
    FireEvent<FightFinishEventArgs>(this, framework::UserData(CampType::Player), FightType::None);
}

// Empties the lists and unloads the scene. Unsubscribing first makes this run once per battle.
void ForestFightSystem::OnExitFightScene(const void*, ExitFightSceneEventArgs&) {
    m_ExitSubscription.Unsubscribe();
    if (GameMgr* game = GameMgr::Existing()) game->isFighting = false;
    SoldierSystem* soldiers = SoldierSystem::Existing();
    platform::TransformList back;
    for (const auto& entry : *AntLst) {
        engine::Transform* t = LiveUnit(entry);
        auto* unit = InsectBaseEntity::Of(t);
        if (!unit) continue;
        unit->isFighting = false;
        // Soldiers outside tempLst return to their former place and behaviour; heroes and tempLst
        // units existed for this battle's list only as guests and are hidden.
        if (dynamic_cast<SoldierBaseEntity*>(unit) && !Holds(*tempLst, t)) {
            // The owner is cleared before the behaviour is rebuilt, so the soldier no longer
            // refers to a fight whose scene is about to go.
            unit->m_OwnerCtr = nullptr;
            unit->BackPreFightPos(true);
            unit->RefreshBehavior();
            unit->EnableBehavior();
            back.push_back(entry);
        } else {
            HideUnit(t);
        }
    }
    AntLst->clear();
    // The returning soldiers follow the player again, and the soldier system then republishes its
    // own behaviour globals, since this fight had set globals of its own.
    if (soldiers) {
        for (const auto& entry : back)
            soldiers->FollowLst()->push_back(entry);
        soldiers->SetBehavoirGlobalVariables();
    }
    for (const auto& entry : *EnemyLst)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
            unit->isFighting = false;
            HideUnit(unit->transform());
        }
    EnemyLst->clear();
    // Of the fallen, only heroes are hidden here. Entries whose unit no longer lives are skipped.
    for (const auto& entry : *deathLst)
        if (engine::Transform* t = LiveUnit(entry);
            t && dynamic_cast<SpecialAntBaseEntity*>(InsectBaseEntity::Of(t)))
            HideUnit(t);
    deathLst->clear();
    ClearTombStone();
    FireEvent<SoldierNumChangeEventArgs>(this);
    // The scene is found from the spot's map through the map row to the scene row. If a link is
    // missing, nothing is unloaded. It comes last because the steps above still use objects of the
    // scene.
    const Rows::DRForestMap* map = fightAntInfo ? RowOf<Rows::DRForestMap>(fightAntInfo->mapId) : nullptr;
    if (const Rows::DRScene* row = map ? OccupyCommon::SceneRowOf(map->SceneType()) : nullptr)
        if (auto* scenes = framework::Svc<framework::SceneService>())
            SceneExtension::UnloadScene(*scenes, row->Id());
}

} // namespace Moru

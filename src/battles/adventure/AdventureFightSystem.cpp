// The run's life and its level loop: the start of the scene, a level's battle, its
// result, the next level after a pick, the hold of the player's units, the record of the
// units' state and the leave.
#include "battles/adventure/AdventureFightSystem.h"

#include <algorithm>

#include "battles/cards/OccupyCardSystem.h"
#include "battles/fight/AntEmbattle.h"
#include "battles/fight/BattleCameras.h"
#include "battles/occupy/OccupyCommon.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "core/Format.h"
#include "core/Port.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SceneService.h"
#include "framework/UIForm.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "platform/BehaviorTree.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/scenes/SceneExtension.h"

namespace Moru {

namespace {

// The result has one entry for each name, in the order given, so index k stands for the k-th name
// even when children are missing. A missing child is logged and held as an empty reference, and a
// null parent gives nothing but empty ones, so users must check the entry they take.
std::vector<engine::Ref<engine::Transform>> NamedChildren(engine::Transform* parent,
                                                          std::initializer_list<const char*> names) {
    std::vector<engine::Ref<engine::Transform>> out;
    for (const char* name : names) {
        engine::Transform* child = parent ? parent->FindChild(name) : nullptr;
        if (!child) engine::Log::Error(Format("AdventureFightSystem: the scene has no {0}", name));
        out.emplace_back(child);
    }
    return out;
}

// Every unit of a side that is still on the field.
template <class F> void EachOnField(const platform::TransformListPtr& list, F&& f) {
    // Entries that resolve to no live unit are passed over without being taken out of the list.
    // The callback must not add to or erase from the same list, because this loop is still walking
    // it.
    for (const auto& entry : *list)
        if (InsectBaseEntity* unit = InsectBaseEntity::Of(FightBaseCore::LiveUnit(entry))) f(*unit);
}

// Used for leaving, where the units are hidden right afterwards. It also switches the navigation
// agent off, which the settling after a battle does not do, since surviving player units have to
// move again at the next level.
void StopUnit(InsectBaseEntity& unit) {
    unit.Stop(true);
    if (engine::NavAgent* agent = unit.m_Agent.Get()) agent->SetEnabled(false);
    unit.PlayAnimationInteger(AnimConditionId::IdleId);
}

} // namespace

// ---------------------------------------------------------------- start

void AdventureFightSystem::OnStart() {
    isOccupyAutoBattle = true;
    s_Instance = this;
    const auto& root = SavePlayerMgr::Instance().SaveData();
    // The pointer aims at the adventure record inside the save root but shares ownership of the
    // whole root. The record therefore stays alive as long as the run holds it, and writes through
    // saveData land directly in the player's save.
    saveData = std::shared_ptr<SaveAdventureData>(root, &root->adventureData);

    antEmbattle = gameObject()->Get<AntEmbattle>();
    CameraLevel04* camera = nullptr;
    if (engine::Camera* main = engine::Cameras::Main()) camera = main->gameObject()->Get<CameraLevel04>();
    // The main camera may be absent or carry no CameraLevel04, so the whole scene is searched
    // before the run goes on without one. Later uses check cameraControl for null for that reason.
    if (!camera) camera = engine::Query::FindComponent<CameraLevel04>();
    cameraControl = camera;
    if (camera) camera->OwnerCtr = this;

    engine::GameObject* point = engine::Query::FindByName("PointFight");
    if (!point) engine::Log::Error("AdventureFightSystem: the scene has no PointFight");
    pointTR = point ? point->transform() : nullptr;
    engine::Transform* p = pointTR.Get();
    slotArrangeTrLst = NamedChildren(p ? p->FindChild("BornSlotPos") : nullptr, {"Pos1", "Pos2", "Pos3"});
    bornSlotTrLst = NamedChildren(p ? p->FindChild("BornSlotPos2") : nullptr,
                                  {"solt1", "solt2", "solt3", "solt4", "solt5"});
    pointCenterLst.clear();
    if (engine::Transform* centres = p ? p->FindChild("CenterPos") : nullptr)
        for (size_t i = 0; i < centres->ChildCount(); ++i)
            pointCenterLst.push_back(centres->Child(i)->position());
    // With MaxLevel at 20 the run asks for 21 points. Too few is only logged, because Point falls
    // back on the last one.
    if (int(pointCenterLst.size()) < MaxLevel + 1)
        engine::Log::Error(Format("AdventureFightSystem: the scene has {0} battle points, the run needs {1}",
                                  int(pointCenterLst.size()), MaxLevel + 1));

    SetFightState(FightState::getingReady);
    arrangeCount = 0;

    // A level below 1 means that no run is in progress. The difficulty values are worked out once
    // here and kept in the record, so a run resumed at level 7 skips this block and goes on with
    // the values it started from.
    if (saveData->level < 1) {
        ResetData();
        const SaveSpecialAntMgr& heroes = SaveSpecialAntMgr::Instance();
        saveData->levelAdd = heroes.CalculateAdventrueAddLevel();
        saveData->startLevel = heroes.CalculateAdventrueEnemyLevelInit();
        saveData->startStar = heroes.CalculateAdventrueEnemyStarInit(0);
        saveData->startQuality = heroes.GetAdventureEnemyQualityType();
    }

    // InitGame is started only when the units' loads have ended, because it places the enemies and
    // may start the battle at once. Binding the task to the run stops it if the run goes while the
    // HUD is still opening.
    BuildScene([this](int) {
        platform::Task<void> opening = InitGame();
        opening.BindTo(this);
        platform::Tasks::Run(opening, "AdventureFightSystem.InitGame");
    });
    m_ExitSubscription.Subscribe<ExitFightSceneEventArgs>(
        [this](const void* s, ExitFightSceneEventArgs& e) { ExitFightSceneEvent(s, e); });
}

// Both sides are created before WaitLoad is called, so that the loads they start are already
// pending when the wait begins.
void AdventureFightSystem::BuildScene(std::function<void(int)> callBack) {
    CreateEnemy();
    InitPlayerAntLst();
    WaitLoad(std::move(callBack));
}

platform::Task<void> AdventureFightSystem::InitGame() {
    framework::UIFormLogic* hud = nullptr;
    try {
        if (GameUIMgr* forms = GameUIMgr::Instance())
            hud = co_await forms->OpenUIAsync(UIFormId::UIAdventureFight);
    } catch (const std::exception& e) {
        // The run goes on without its HUD rather than standing still for good.
        engine::Log::Error(Format("AdventureFightSystem: the battle form did not open: {0}", e.what()));
    }
    uiAdventureFight = hud;
    if (CameraLevel04* camera = cameraControl.Get()) camera->OwnerCtr = this;
    if (OccupyCardSystem* cards = OccupyCardSystem::Instance()) cards->Init();
    SetEnemyPos();
    if (saveData->level <= 1) {
        // The battle waits for the line-up panel's start button.
        if (auto* panel = dynamic_cast<IAdventureFightHud*>(uiAdventureFight.Get())) panel->OpenArrangeUI();
    } else {
        // A run resumed at level 2 or later already has its line-up, so it goes straight into
        // battle.
        EnterFight();
    }
}

// An index outside the list, on either side, gives the last point: with 5 points, both Point(7)
// and Point(-1) return the one at index 4. With no points at all the run's own position is used.
glm::vec3 AdventureFightSystem::Point(int k) const {
    if (pointCenterLst.empty()) {
        engine::Log::Error(Format("AdventureFightSystem: no battle point {0}; the scene has none", k));
        return transform()->position();
    }
    if (k < 0 || k >= int(pointCenterLst.size())) {
        engine::Log::Error(Format("AdventureFightSystem: no battle point {0}; the last ({1}) is taken", k,
                                  int(pointCenterLst.size()) - 1));
        return pointCenterLst.back();
    }
    return pointCenterLst[size_t(k)];
}

glm::vec3 AdventureFightSystem::GetCenterPos() const {
    AntEmbattle* embattle = antEmbattle.Get();
    return embattle ? embattle->GetCenterPos() : transform()->position();
}

// The action is wrapped so that it runs only while the run still exists. The timer is also kept in
// timeLst so that leaving can close it before it fires. Fired timers stay listed until the list is
// cleared, which is why closing checks each reference for null.
engine::Ref<TimerTool> AdventureFightSystem::TimerOpenOnce(float time, std::function<void()> act) {
    engine::Ref<AdventureFightSystem> self(this);
    auto timer = TimerTool::OpenOnce(time, [self, act = std::move(act)] {
        if (self.Get() && act) act();
    });
    timeLst.push_back(timer);
    return timer;
}

// The pattern's single placeholder takes the current level, so level 3 gives
// Activity_Adventure_Start_Level_3 at the start of a battle. Call it before the level is changed.
void AdventureFightSystem::Record(const char* pattern) const {
    Port<IGameRecord>::Get().NormalRecord(Format(pattern, saveData->level));
}

// ---------------------------------------------------------------- a level

void AdventureFightSystem::EnterFight() {
    // With no player units the level is lost at once, without the usual loss delay. The return
    // also protects the call to front() below, which needs a list that is not empty.
    if (AntLst->empty()) {
        FinishFight(false);
        return;
    }
    Record("Activity_Adventure_Start_Level_{0}");
    if (CameraLevel04* camera = cameraControl.Get()) camera->EnterFight();
    SetFightState(FightState::gotoFight);

    engine::Transform* firstAnt = LiveUnit(AntLst->front());
    EachOnField(EnemyLst, [&](InsectBaseEntity& unit) {
        unit.m_OwnerCtr = this;
        unit.SetCampType(CampType::Enemy);
        unit.Stop(false);
        // The first entry may no longer resolve to a live unit although the list has entries; the
        // enemies then keep the direction they already have.
        if (firstAnt) {
            glm::vec3 face = firstAnt->position();
            // The target is moved to the enemy's own height so that the unit turns without
            // tilting. If the two positions then coincide there is no direction to look in, and
            // the turn is skipped.
            face.y = unit.transform()->position().y;
            if (face != unit.transform()->position()) unit.transform()->LookAt(face);
        }
        if (engine::NavAgent* agent = unit.m_Agent.Get()) agent->SetEnabled(true);
        unit.isFighting = true;
        // The behaviour tree gets the list pointer itself. The methods here empty or trim AntLst
        // in place instead of replacing it, so that pointer does not go stale between levels.
        if (platform::BehaviorTree* tree = unit.m_BehaviourTree.Get()) tree->SetVariable("AllEnemy", AntLst);
    });
    EachOnField(AntLst, [&](InsectBaseEntity& unit) {
        unit.SetCampType(CampType::Player);
        unit.m_OwnerCtr = this;
        unit.Stop(false);
        unit.isFighting = true;
    });
    if (OccupyCardSystem* cards = OccupyCardSystem::Instance()) cards->FightStart();
}

// Takes a fallen unit off its side and decides the level when that side becomes empty. The unit is
// only parked in deathLst here and is hidden by FinishFight; who died is noted in separate lists,
// which SaveLastLevel later writes to the save.
void AdventureFightSystem::RemoveEntity(engine::Transform* tr, std::function<void()> callBack,
                                        bool isWithdraw) {
    (void)callBack;
    (void)isWithdraw;
    // Once the level is being decided (or the scene is being left) a fall changes nothing.
    if (!tr || fightState() > FightState::fighting) return;
    InsectBaseEntity* unit = InsectBaseEntity::Of(tr);
    if (unit) {
        unit->RemoveDefPropertyDead();
        unit->isFighting = false;
    }
    if (Take(*EnemyLst, tr)) {
        if (EnemyLst->empty()) {
            // The level counts as decided before the timer starts, so a player unit falling during
            // the half second of WinDelay cannot turn the win into a loss.
            PreFinishFight();
            TimerOpenOnce(WinDelay, [this] { FinishFight(true); });
        }
    } else if (Take(*AntLst, tr)) {
        if (auto card = unit ? cardInsectDic.find(unit->Id()) : cardInsectDic.end();
            card != cardInsectDic.end()) {
            // The record is copied to the death list before the map entry that holds it is erased.
            // With the entry gone, SaveLastLevel no longer writes a health share for this unit.
            deathCardInsectLst.push_back(card->second.record);
            cardInsectDic.erase(card);
        } else if (auto* hero = dynamic_cast<SpecialAntBaseEntity*>(unit); hero && hero->Info()) {
            const int instanceId = hero->Info()->InstanceId;
            const auto& lineUp = saveData->playerSpecialInfoLst;
            // Only heroes of the saved line-up are noted by instance id, because SaveLastLevel
            // looks these ids up in that same list.
            if (std::any_of(lineUp.begin(), lineUp.end(),
                            [instanceId](const auto& r) { return r && r->InstanceId == instanceId; }))
                deathPlayerSpecialIDLst.push_back(instanceId);
        }
        if (AntLst->empty()) {
            PreFinishFight();
            TimerOpenOnce(LossDelay, [this] { FinishFight(false); });
        }
    }
    deathLst->push_back(tr);
}

// Gives the level up immediately, without the LossDelay that follows the fall of the last player
// unit.
void AdventureFightSystem::Defeat() {
    PreFinishFight();
    FinishFight(false);
}

void AdventureFightSystem::Fighting(bool isFight) {
    (void)isFight;
    SetFightState(FightState::fighting);
    if (CameraLevel04* camera = cameraControl.Get()) camera->EnterFight();
}

void AdventureFightSystem::FinishFight(bool success) {
    // The first result stands. If Defeat is called while a win timer is pending, the timer's later
    // FinishFight(true) stops here and pays no award.
    if (fightState() > FightState::willFinish) return;
    SetFightState(success ? FightState::success : FightState::fail);
    Record(success ? "Activity_AdventureWin_{0}" : "Activity_AdventureLose_{0}");

    for (const auto& entry : *deathLst)
        HideUnit(LiveUnit(entry));
    deathLst->clear();
    // A unit that fell in the moments before the result was not recorded: it goes here.
    for (size_t i = AntLst->size(); i-- > 0;) {
        engine::Transform* t = LiveUnit((*AntLst)[i]);
        InsectBaseEntity* unit = InsectBaseEntity::Of(t);
        if (!unit || unit->IsHealth()) continue;
        HideUnit(t);
        // The loop runs from the back, so erasing entry i does not move the entries still to be
        // visited.
        AntLst->erase(AntLst->begin() + std::ptrdiff_t(i));
    }
    // Surviving player units are carried into the next level, so fight data, buffs and the
    // fighting flag must be cleared between battles. The enemy side goes through the same steps.
    auto settle = [](InsectBaseEntity& unit) {
        if (unit.m_InsectBaseData) unit.m_InsectBaseData->ResetFight();
        unit.Stop(true);
        if (unit.m_FightBuff) unit.m_FightBuff->RemoveAllBuff();
        unit.PlayAnimationInteger(AnimConditionId::IdleId);
        unit.isFighting = false;
    };
    EachOnField(EnemyLst, settle);
    EachOnField(AntLst, [&](InsectBaseEntity& unit) {
        settle(unit);
        // OriPos is reset only in trees that already have the variable, so no new variable is
        // added to the others.
        if (platform::BehaviorTree* tree = unit.m_BehaviourTree.Get(); tree && tree->Variable("OriPos"))
            tree->SetVariable("OriPos", glm::vec3(0.f));
    });

    if (success) {
        // The pause form is closed and the continue event fired before the award starts, so its
        // forms and delays do not begin under a pause.
        OccupyCommon::CloseForm(UIFormId::UIPause);
        FireEvent<FightPauseContinueEventArgs>(this, 0);
        platform::Task<void> award = PopPassLevelAward();
        award.BindTo(this);
        platform::Tasks::Run(award, "AdventureFightSystem.PopPassLevelAward");
        return;
    }
    // A loss ends the run: line-up, cards and won units leave the record. The level is not touched
    // here; ResetData is what sets it back to 1.
    ClearStage();
    saveData->canRewards = true;
    saveData->failCountToday += 1;
    OccupyCommon::OpenForm(UIFormId::UIForestDefeat, static_cast<IFight*>(this));
    if (CameraLevel04* camera = cameraControl.Get()) camera->isPause = true;
}

// The caller must have raised saveData->level already, since the HUD and the new enemy group go by
// it. The pending loads are emptied first, so the wait covers those entered from here on.
void AdventureFightSystem::FightContinue() {
    m_WaitLoadAssets.clear();
    if (auto* hud = dynamic_cast<IAdventureFightHud*>(uiAdventureFight.Get())) hud->SetLevel();
    CreateEnemy();
    WaitLoad([this](int) {
        SetEnemyPos();
        // The units' state is saved before EnterFight, so the record holds what the last level
        // left and no damage from the coming battle.
        SaveLastLevel();
        // SelectCard calls PauseAntList right after this method, so the flag tells whether that 2
        // second hold is still running when the loads end. Loads ending after 0.5 seconds put the
        // battle at about 2.5 seconds; loads ending after 3 seconds start it at once.
        if (isStop)
            TimerOpenOnce(HoldTime, [this] { EnterFight(); });
        else
            EnterFight();
    });
}

void AdventureFightSystem::PauseAntList(float time) {
    // The hold is always the same; the asked time is not used.
    (void)time;
    isStop = true;
    EachOnField(AntLst, [](InsectBaseEntity& unit) {
        unit.Stop(true);
        unit.PlayAnimationInteger(AnimConditionId::IdleId);
    });
    TimerOpenOnce(HoldTime, [this] {
        // The flag is cleared before the form check, so it drops after the hold even when the
        // units are left standing.
        isStop = false;
        // The offer form keeps the units still while the player chooses.
        if (OccupyCommon::IsOpen(UIFormId::UIOccupyCardSelect)) return;
        EachOnField(AntLst, [](InsectBaseEntity& unit) { unit.Stop(false); });
    });
}

void AdventureFightSystem::SaveLastLevel() {
    auto& lineUp = saveData->playerSpecialInfoLst;
    // Marking a hero dead twice has no further effect, so ids that stay in the list over several
    // levels do no harm. An id that has left the line-up is skipped.
    for (int instanceId : deathPlayerSpecialIDLst) {
        auto it = std::find_if(lineUp.begin(), lineUp.end(),
                               [instanceId](const auto& r) { return r && r->InstanceId == instanceId; });
        if (it != lineUp.end()) (*it)->healthState = HealthState::Die;
    }
    for (const auto& record : deathCardInsectLst)
        if (record) record->healthState = HealthState::Die;
    // A unit won without stats (a soldiers offer) has no maximum health: its share is 0,
    // never the undefined quotient, which would poison the save.
    auto share = [](const InsectBaseEntity& unit) {
        const auto& d = unit.m_InsectBaseData;
        if (!d || d->MaxHP() <= IdleNum()) return 0.f;
        return d->HPRatio();
    };
    // RemoveEntity erases fallen units from this map, so only won units still standing get a new
    // share here.
    for (const auto& [serial, card] : cardInsectDic)
        if (InsectBaseEntity* unit = card.unit.Get(); unit && card.record) card.record->ratio = share(*unit);
    EachOnField(AntLst, [&](InsectBaseEntity& unit) {
        auto* hero = dynamic_cast<SpecialAntBaseEntity*>(&unit);
        if (!hero || !hero->Info()) return;
        // Line-up heroes have no entry in the map above and are matched by instance id. A hero
        // without a line-up record changes nothing in this pass.
        const int instanceId = hero->Info()->InstanceId;
        for (const auto& record : lineUp)
            if (record && record->InstanceId == instanceId) {
                record->ratio = share(unit);
                break;
            }
    });
}

void AdventureFightSystem::ClearStage() {
    saveData->playerSpecialInfoLst.clear();
    saveData->cardLst.clear();
    saveData->cardInsectInfoLst.clear();
    // The ids go together with the line-up they refer to; otherwise a hero that fell in the last
    // run would be marked dead in the next one.
    deathPlayerSpecialIDLst.clear();
    if (OccupyCardSystem* cards = OccupyCardSystem::Instance()) cards->CleanAllCard();
}

void AdventureFightSystem::ResetData() {
    saveData->level = 1;
    saveData->failCountToday = 0;
    ClearStage();
}

// ---------------------------------------------------------------- leaving

void AdventureFightSystem::ExitFightSceneEvent(const void*, ExitFightSceneEventArgs&) {
    Record("Activity_Adventure_Exit_{0}");
    // Units that fall while the scene goes change nothing.
    SetFightState(FightState::success);
    EachOnField(AntLst, StopUnit);
    EachOnField(EnemyLst, StopUnit);
    // The timers are closed here because ClearScene only drops the references. A pending result
    // timer would otherwise still call FinishFight after the lists are emptied.
    for (auto& timer : timeLst)
        if (TimerTool* t = timer.Get()) t->Close();
    timeLst.clear();
    UnloadScene();
}

// The units are hidden and the forms closed while the scene still exists, and only then is the
// scene unloaded.
void AdventureFightSystem::UnloadScene() {
    ClearScene();
    Port<IRedPoints>::Get().CheckWar();
    if (auto* scenes = framework::Svc<framework::SceneService>())
        SceneExtension::UnloadScene(*scenes, SceneRowId);
}

void AdventureFightSystem::ClearScene() {
    // The braces hold the list pointers, not copies of the units. All units are hidden before any
    // list is emptied, since the lists are the only way to reach them here.
    for (const auto& list : {deathLst, AntLst, EnemyLst})
        for (const auto& entry : *list)
            HideUnit(LiveUnit(entry));
    // The source exists only after a first won level, hence the check. Cancelling stops an award
    // that is waiting on a form or a delay, so it cannot open offers in a cleared scene.
    if (passLevelAwardCancellationTokenSource) passLevelAwardCancellationTokenSource->Cancel();
    AntLst->clear();
    EnemyLst->clear();
    deathLst->clear();
    tempLst->clear();
    deathPlayerSpecialIDLst.clear();
    for (UIFormId form : {UIFormId::UIAdventureFight, UIFormId::UIOccupyCardSelect, UIFormId::UIReward})
        OccupyCommon::CloseForm(form);
    SetFightState(FightState::getingReady);
    timeLst.clear();
}

// Clears the field and the map of won units only. Forms, timers, the fight state and a running
// award stay as they are, unlike in ClearScene.
void AdventureFightSystem::ClearScence() {
    for (const auto& list : {deathLst, AntLst, EnemyLst})
        for (const auto& entry : *list)
            HideUnit(LiveUnit(entry));
    cardInsectDic.clear();
    AntLst->clear();
    EnemyLst->clear();
    deathLst->clear();
    tempLst->clear();
}

void AdventureFightSystem::OnDisabled() {
    // The HUD may have sped the battle up.
    engine::Time::timeScale = 1.f;
}

void AdventureFightSystem::OnDestroyed() {
    m_ExitSubscription.Unsubscribe();
    // The run can be destroyed without the leave event having run, so timers and the award are
    // stopped here as well. After a normal leave the list is already empty.
    for (auto& timer : timeLst)
        if (TimerTool* t = timer.Get()) t->Close();
    timeLst.clear();
    if (passLevelAwardCancellationTokenSource) passLevelAwardCancellationTokenSource->Cancel();
    // Another run may have taken the camera over in the meantime, so the owner is reset only if it
    // is still this one. The static instance is treated the same way.
    if (CameraLevel04* camera = cameraControl.Get(); camera && camera->OwnerCtr == this)
        camera->OwnerCtr = nullptr;
    if (s_Instance.Is(this)) s_Instance.Reset();
}

} // namespace Moru

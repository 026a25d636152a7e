/*
 * Runs an occupy battle one level at a time: the line-up stands in fixed slots, the level's
 * enemies appear at the centre, and the side that empties first loses. LoadAndStart loads or
 * reuses the stage, BuildScene shows both sides, and once the shows are waited for, EnterFight
 * lays out the enemies and starts the delayed release of the units. RemoveEntity or Defeat leads
 * to FinishFight, which moves the saved progress on after a win. NextLevel then clears the scene
 * and goes round again, while the exit event ends in Unload. The occupy record and the fight state
 * are shared by these steps.
 */
#include "battles/fight/OccFightSystemNew.h"

#include <algorithm>

#include "battles/cards/OccupyCardSystem.h"
#include "battles/fight/AntEmbattle.h"
#include "battles/fight/BattleCameras.h"
#include "battles/fight/FightTrees.h"
#include "battles/fight/UIOccupyFight.h"
#include "battles/occupy/OccupyCommon.h"
#include "combat/buffs/FightPropertyHelper.h"
#include "combat/effects/Effect.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/SoldierData.h"
#include "core/Format.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Scene.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "events/RecordEvents.h"
#include "formulas/EquationUtility.h"
#include "framework/DataTable.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/SceneService.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"
#include "heroes/SpecialAntBaseData.h"
#include "platform/BehaviorTree.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "shell/GameMgr.h"
#include "save/records/RecordServices.h"
#include "shell/SystemMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/scenes/SceneExtension.h"
#include "shell/sound/SoundExtension.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/InsectRows.h"
#include "tables/rows/ShellRows.h"
#include "tables/managers/TableManagers.h"

namespace Moru {

namespace {

using TableManagers::RowOf;

// Level texts are checked when the asset is read; an empty one is zero.
using OccupyCommon::Big;

// Health passes through the Level addition of EquationUtility, while defence and attack are taken
// from the entry as they are. The unit starts at full health, since the same figure serves as
// maximum and current value.
void SetEntryStats(InsectBaseData& data, const InsectData& entry) {
    const IdleNum hp = EquationUtility::GetHpAddition(Big(entry.hp), FightType::Level);
    data.SetMaxHP(hp);
    data.SetHP(hp);
    data.SetDEF(Big(entry.def));
    data.SetATK(Big(entry.atk));
}

// Forms the war asks for: through the form manager of the scene when there is one.
void RequestForm(UIFormId id, framework::UserData data = {}) {
    // Stays empty when neither the form manager nor the UI service exists, so that case ends in
    // the same warning as a refused form. A manager that fails to open the form is not followed by
    // a try through the service.
    std::optional<int> serial;
    if (GameUIMgr* mgr = GameUIMgr::Instance()) {
        serial = mgr->OpenUI(id, std::move(data));
    } else if (auto* ui = framework::Svc<framework::UIService>()) {
        serial = UIExtension::OpenUIForm(*ui, id, std::move(data));
    }
    if (!serial) engine::Log::Warn("OccFightSystemNew: form " + std::to_string(int(id)) + " did not open");
}

// Looks up a form and opens nothing itself. Callers must expect null and fall back to RequestForm
// or skip the update.
framework::UIFormLogic* OpenFightForm(UIFormId id) {
    auto* ui = framework::Svc<framework::UIService>();
    return ui ? UIExtension::GetUIForm(*ui, id) : nullptr;
}

void CloseFightForm(UIFormId id) {
    auto* ui = framework::Svc<framework::UIService>();
    if (!ui) return;
    if (framework::UIFormLogic* form = UIExtension::GetUIForm(*ui, id)) UIExtension::CloseUIForm(*ui, form);
}

// May be null; the callers in this file test the pointer before using it.
GameMgr* Game() {
    return GameMgr::Existing();
}

} // namespace

// Falls back to the world origin when the scene object carries no AntEmbattle.
glm::vec3 OccFightSystemNew::GetCenterPos() const {
    AntEmbattle* e = antEmbattle.Get();
    return e ? e->GetCenterPos() : glm::vec3(0.f);
}

// The callback first checks that this component still exists, which is why the functions passed in
// may capture a bare this. The returned reference matters where the timer has to be closed early:
// such callers keep it in timeLst.
engine::Ref<TimerTool> OccFightSystemNew::Later(float seconds, std::function<void()> fn) {
    engine::Ref<OccFightSystemNew> self(this);
    return TimerTool::OpenOnce(seconds, [self, fn = std::move(fn)] {
        if (self.Get()) fn();
    });
}

// ---------------------------------------------------------------- start

void OccFightSystemNew::OnStart() {
    isOccupyAutoBattle = false;
    ClaimInstance();
    SetRunning();
    itemLst = std::make_shared<platform::TransformList>();
    antEmbattle = gameObject()->Get<AntEmbattle>();
    const auto& root = SavePlayerMgr::Instance().SaveData();
    // The pointer shares ownership of the whole player save but points at its occupy part. Changes
    // made through saveData therefore land directly in the save, and the root cannot be freed
    // while the battle holds it.
    saveData = std::shared_ptr<SaveOccupyData>(root, &root->occupyData);

    // A slot missing from the scene is skipped and leaves no gap, so an index here is a place in
    // the packed list and not the number in the slot's name. With slots 1, 2 and 4 present, index
    // 2 is slot 4. The list's size also caps the line-up in CreatePlayerAntLst.
    slotPosLst.clear();
    if (engine::GameObject* point = engine::Query::FindByName("PointFight")) {
        pointTr = point->transform();
        if (engine::Transform* slots = pointTr->FindChild("AntPos"))
            for (int i = 1; i <= 5; ++i)
                if (engine::Transform* slot = slots->FindChild("solt0" + std::to_string(i)))
                    slotPosLst.push_back(slot->position());
    }
    if (engine::Camera* main = engine::Cameras::Main())
        cameraLevel02 = main->gameObject()->Get<CameraLevel02>();
    // The main camera need not carry the component, so any other holder in the scene is accepted;
    // with none, the later camera calls are skipped.
    if (!cameraLevel02) cameraLevel02 = engine::Query::FindComponent<CameraLevel02>();
    if (CameraLevel02* cam = cameraLevel02.Get()) cam->OwnerCtr = this;
    if (GameMgr* game = Game()) game->curIFight = this;

    LoadAndStart();
    // The check keeps a repeated OnStart from adding a second subscription, which would handle one
    // exit twice.
    if (!m_ExitSubscription.Active())
        m_ExitSubscription.Subscribe<ExitFightSceneEventArgs>(
            [this](const void* s, ExitFightSceneEventArgs& e) { OnExitFightScene(s, e); });
}

// Entry point for the first battle and for every NextLevel. While the saved stage is still the
// loaded one, the assets are reused and just the next level is built. Winning the last level
// raises the saved stageId, so the comparison fails and the new stage is loaded.
void OccFightSystemNew::LoadAndStart() {
    auto enter = [this](int) { EnterFight(); };
    if (stageData && saveData && curStateId == saveData->stageId) {
        BuildScene(enter);
        return;
    }
    LoadOccupyData([this, enter] {
        // stageData was emptied before the load, so null here means that no stage arrived.
        if (!stageData) {
            LeaveWithoutBattle("stage " + std::to_string(saveData->stageId) + " has no asset");
            return;
        }
        SortLevels(levelLst);
        BuildScene(enter);
    });
}

void OccFightSystemNew::LoadOccupyData(std::function<void()> done) {
    // Emptied before the request: levels of the former stage must not mix with the new ones, and a
    // failed load must not leave the old stage looking valid.
    levelLst.clear();
    stageData = nullptr;
    // Copied so that the callback records the stage that was requested, even if the save names
    // another one by then.
    const int stageId = saveData->stageId;
    // Every level of the stage; this mode places no scene items.
    LoadStageAssets(
        stageId, -1,
        [this, stageId](std::shared_ptr<StageData> stage) {
            stageData = stage;
            sceneType = stage->sceneType;
            curStateId = stageId;
        },
        levelLst);
    WaitLoad([done = std::move(done)](int) { done(); });
}

// On a bad index it leaves the battle and never calls done, so EnterFight can count on a level
// having been chosen.
void OccFightSystemNew::BuildScene(std::function<void(int)> done) {
    SortLevels(levelLst);
    // smallLevel is 0-based and indexes the sorted list: with five levels 0 to 4 are valid. A
    // missing save gives -1 and fails the same check.
    const int index = saveData ? saveData->smallLevel : -1;
    if (index < 0 || index >= int(levelLst.size())) {
        LeaveWithoutBattle("stage " + std::to_string(saveData ? saveData->stageId : 0) + " has no level " +
                           std::to_string(index));
        return;
    }
    // Both sides register their pending shows before WaitLoad is called; waiting earlier could
    // start the fight with units still absent.
    CreateLevel(levelLst[size_t(index)]);
    CreatePlayerAntLst();
    WaitLoad(std::move(done));
    CloseFightForm(UIFormId::UIMonsterInfo);
}

void OccFightSystemNew::CreateLevel(const std::shared_ptr<LevelData>& level) {
    curLevelData = level;
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !level) return;
    engine::Ref<OccFightSystemNew> self(this);
    // Every enemy appears on this one point. EnterFight spreads them afterwards through Embattle,
    // when the enemy list is filled.
    const glm::vec3 centre = GetCenterPos();

    for (const SoldierData& entry : level->soldierDataLst) {
        // An entry stands for count soldiers; anything below one shows one.
        const int count = std::max(1, entry.count);
        // Each soldier of an entry gets its own serial id and data object, so a count of 3 adds
        // three separate shows to wait for.
        for (int i = 0; i < count; ++i) {
            const int serialId = AddPendingShow();
            std::shared_ptr<SoldierBaseData> data =
                LevelSoldierData(serialId, entry.antType == AntType::Remote);
            data->SetPosition(centre);
            // The entry is captured by value because the callback may run after this loop has
            // ended and the level list has been cleared.
            EntityExtension::ShowEntityCallBack(
                *entities,
                [this, self, serialId, entry](framework::Entity* e) {
                    // Must come before any member is touched: the entity can arrive when the
                    // battle component is already gone.
                    if (!self.Get()) return;
                    if (auto* unit = dynamic_cast<InsectBaseEntity*>(e->Logic())) {
                        unit->SetInsectGroupType(InsectGroupType::AttackAnt);
                        if (unit->m_InsectBaseData) SetEntryStats(*unit->m_InsectBaseData, entry);
                        // Holds the unit still until StartFightByButton releases it with
                        // Stop(false).
                        unit->Stop(true);
                        AddFightInsect(unit->transform(), CampType::Enemy);
                    }
                    // Set outside the type check, so an entity with an unexpected logic class is
                    // still marked as shown and does not hold up the wait.
                    m_WaitLoadAssets[serialId] = true;
                },
                data);
        }
    }

    for (const BossInsectData& entry : level->bossInsectDataLst) {
        const Rows::DRInsectNest* row = RowOf<Rows::DRInsectNest>(entry.Id);
        // The row is checked before AddPendingShow. Registering first would leave a pending show
        // that no callback ever completes.
        if (!row) continue;
        const int serialId = AddPendingShow();
        auto data = std::make_shared<MonsterData>(serialId, row->EntityID(), entry.Id, FightType::Level);
        data->SetPosition(centre);
        const bool fly = row->IsFly();
        EntityExtension::ShowEntityCallBack(
            *entities,
            [this, self, serialId, entry, fly](framework::Entity* e) {
                if (!self.Get()) return;
                // A nest entity whose logic is not a monster still joins the enemies with the
                // entry's stats in the branch below, but without the boss mark, the flying flag or
                // its own EnterFight.
                if (auto* monster = dynamic_cast<MonsterBaseEntity*>(e->Logic())) {
                    monster->m_IsBoss = true;
                    monster->IsFly = fly;
                    monster->SetInsectGroupType(InsectGroupType::Boss);
                    if (auto& d = monster->m_InsectBaseData) {
                        SetEntryStats(*d, entry);
                        d->lv = entry.lv;
                        d->Id = entry.Id;
                    }
                    monster->Stop(true);
                    monster->EnterFight();
                    AddFightInsect(monster->transform(), CampType::Enemy);
                } else if (auto* unit = dynamic_cast<InsectBaseEntity*>(e->Logic())) {
                    if (unit->m_InsectBaseData) SetEntryStats(*unit->m_InsectBaseData, entry);
                    unit->Stop(true);
                    AddFightInsect(unit->transform(), CampType::Enemy);
                }
                m_WaitLoadAssets[serialId] = true;
            },
            data);
    }

    for (const SpecialAntData& entry : level->specialAntDataLst) {
        const Rows::DRSpecialAnt* row = RowOf<Rows::DRSpecialAnt>(entry.Id);
        if (!row) continue;
        const int serialId = AddPendingShow();
        // The enemy hero is built on a record made from the level entry's id and level, not on one
        // of the player's saved heroes.
        auto info = LevelHeroRecord(entry.Id, entry.lv);
        auto data = std::make_shared<SpecialAntBaseData>(serialId, row->EntityId(), FightType::Level, info);
        data->SetPosition(centre);
        EntityExtension::ShowEntityCallBack(
            *entities,
            [this, self, serialId, entry](framework::Entity* e) {
                if (!self.Get()) return;
                if (auto* unit = dynamic_cast<InsectBaseEntity*>(e->Logic())) {
                    unit->SetInsectGroupType(InsectGroupType::SpecialAnt);
                    // The level's stats replace the record's.
                    if (unit->m_InsectBaseData) SetEntryStats(*unit->m_InsectBaseData, entry);
                    unit->Stop(true);
                    AddFightInsect(unit->transform(), CampType::Enemy);
                }
                m_WaitLoadAssets[serialId] = true;
            },
            data);
    }
}

void OccFightSystemNew::CreatePlayerAntLst() {
    std::vector<std::shared_ptr<SaveSpecialAntInfo>> heroes;
    for (const auto& info : SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList)
        if (info && info->isFightLst) heroes.push_back(info);
    // Slots are handed out by ascending antType, and the stable sort keeps the saved order among
    // equals. Heroes A, B and C of types 2, 1 and 2 stand as B, A, C in slots 0, 1 and 2.
    std::stable_sort(heroes.begin(), heroes.end(),
                     [](const auto& a, const auto& b) { return int(a->antType) < int(b->antType); });
    // Rebuilt for every level, so it describes the present line-up and does not grow from battle
    // to battle.
    saveData->specialInfoLst.clear();
    for (size_t i = 0; i < heroes.size(); ++i) {
        // The scene has five slots; a larger line-up has nowhere to stand.
        if (i >= slotPosLst.size()) {
            engine::Log::Warn("OccFightSystemNew: no slot for line-up hero " + std::to_string(i + 1));
            break;
        }
        CreateSpecialAnt(heroes[i], 1.f, slotPosLst[i], nullptr, false);
        auto occupyInfo = std::make_shared<SaveOccupyAntInfo>();
        occupyInfo->id = heroes[i]->serialId;
        saveData->specialInfoLst.push_back(occupyInfo);
    }
}

void OccFightSystemNew::CreateSpecialAnt(const std::shared_ptr<SaveSpecialAntInfo>& info, float ratio,
                                         const glm::vec3& pos,
                                         const std::shared_ptr<SaveOccupyAntInfo>& occupyInfo,
                                         bool isRecovery) {
    (void)occupyInfo;
    // A null info also yields a null row, so both failures share the warning below, with id 0
    // standing for the missing record.
    const Rows::DRSpecialAnt* row = info ? RowOf<Rows::DRSpecialAnt>(info->Id) : nullptr;
    if (!framework::Svc<framework::EntityService>() || !row) {
        engine::Log::Warn("OccFightSystemNew: hero " + std::to_string(info ? info->Id : 0) + " has no row");
        return;
    }
    ShowPlayerHero(info, row->EntityId(), ratio, pos, [this, pos, isRecovery](InsectBaseEntity& unit) {
        // Warp moves the navigation agent together with the unit. The transform is set directly
        // only if there is no agent or the warp is refused.
        if (engine::NavAgent* agent = unit.m_Agent.Get(); !agent || !agent->Warp(pos))
            unit.transform()->SetPosition(pos);
        unit.transform()->SetEuler({0.f, -90.f, 0.f});
        if (OccupyCardSystem* cards = OccupyCardSystem::Instance()) cards->SetInsectInit(unit);
        // The rest is the recovery entrance: the body is hidden at once while the effect and sound
        // play at its place, and it comes back a second later.
        if (!isRecovery) return;
        engine::GameObject* go = unit.gameObject();
        go->SetActive(false);
        if (auto* entities = framework::Svc<framework::EntityService>()) {
            auto effect = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), RecoveryEffectId);
            effect->SetPosition(pos);
            EntityExtension::ShowEffect(*entities, effect);
        }
        if (auto* sound = framework::Svc<framework::SoundService>())
            SoundExtension::PlaySound(*sound, RecoverySoundId, pos);
        unit.DisableBehavior();
        engine::Ref<engine::GameObject> body(go);
        // Holds a reference and not the raw pointer, since the unit may be removed during that
        // second. The body returns at half size and grows to full size in 0.7 s, so it is complete
        // about 1.7 s after being hidden; OutBack overshoots slightly before settling.
        Later(1.f, [body] {
            engine::GameObject* g = body.Get();
            if (!g) return;
            g->SetActive(true);
            g->transform()->SetLocalScale(glm::vec3(0.5f));
            platform::Tweens::Scale(g->transform(), glm::vec3(1.f), 0.7f).Ease(platform::Ease::OutBack);
        });
    });
}

// ---------------------------------------------------------------- battle

void OccFightSystemNew::EnterFight() {
    auto* dictionary = framework::Svc<framework::Localization>();
    const int stage = stageData ? stageData->stageId : saveData->stageId;
    // Players see levels counted from 1, so the saved index 0 reads as level 1. Without a
    // dictionary the bare key is shown.
    const std::string label =
        dictionary ? dictionary->GetString("90006", stage, saveData->smallLevel + 1) : std::string("90006");
    // After NextLevel the form may still be open and just needs the new label; otherwise the label
    // travels along as its opening data.
    if (auto* form = dynamic_cast<UIOccupyFight*>(OpenFightForm(UIFormId::UIOccupyFight)))
        form->SetLevel(label);
    else
        RequestForm(UIFormId::UIOccupyFight, label);

    if (AntEmbattle* e = antEmbattle.Get()) e->Embattle(*EnemyLst, CampType::Enemy);
    Port<IGameRecord>::Get().NormalRecord(Format("Occupy_Battle_{0}_{1}", stage, saveData->smallLevel + 1));
    // Bonuses are added here because both side lists have been filled by now; a unit joining later
    // is not covered by these two calls.
    FightPropertyHelper::AddHeroProperty(AntLst);
    FightPropertyHelper::AddEnemyProperty(EnemyLst);
    OpenPropertypeAtk();
    Later(StartDelay, [this] { StartFightByButton(); });
}

void OccFightSystemNew::StartFightByButton() {
    if (GameMgr* game = Game()) game->isFighting = true;
    SetFightState(FightState::fighting);
    // Set before the units are released below, so that trees starting to run find this level's
    // centre and not the previous one.
    SetBehavoirGlobalVariables();
    for (const auto& side : {AntLst, EnemyLst}) {
        // Works on a copy, because releasing a unit may lead to AddFightInsect or RemoveEntity
        // changing the side list during the loop.
        platform::TransformList units(side->begin(), side->end());
        for (const auto& entry : units)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
                unit->m_OwnerCtr = this;
                unit->InitBar();
                unit->Stop(false);
                unit->isFighting = true;
            }
    }
    if (auto* form = dynamic_cast<UIOccupyFight*>(OpenFightForm(UIFormId::UIOccupyFight)))
        form->SetFightingState(true);
}

// Publishes the centre twice: as a position taken now and as a reference to the transform. Without
// an AntEmbattle these are the origin and an empty reference.
void OccFightSystemNew::SetBehavoirGlobalVariables() {
    platform::Globals::Set("FightCenterPos", GetCenterPos());
    AntEmbattle* e = antEmbattle.Get();
    engine::Transform* centre = e ? e->centerPos.Get() : nullptr;
    platform::Globals::Set("FightCenterTr", engine::Ref<engine::Transform>(centre));
}

void OccFightSystemNew::AddFightInsect(engine::Transform* tf, CampType campType) {
    auto* unit = InsectBaseEntity::Of(tf);
    if (!unit) return;
    AntEmbattle* e = antEmbattle.Get();
    // The fight area is passed as a pointer into the AntEmbattle, or null when there is none.
    JoinFightSide(*unit, this, campType, e ? &e->rect : nullptr);
    (campType == CampType::Player ? AntLst : EnemyLst)->push_back(tf);
}

void OccFightSystemNew::RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool isWithdraw) {
    (void)callBack;
    (void)isWithdraw;
    InsectBaseEntity* unit = InsectBaseEntity::Of(tr);
    // Relies on the order of the FightState values: once the fight is past fighting, further
    // departures are ignored and cannot alter a decided result.
    if (!unit || fightState() > FightState::fighting) return;
    unit->RemoveDefPropertyDead();
    unit->isFighting = false;
    bool win = false;
    platform::TransformList* side = TakeFromSide(tr, win);
    // A unit found on neither side cannot decide the battle, but it still goes to deathLst so that
    // it gets hidden with the others.
    if (!side) {
        deathLst->push_back(tr);
        return;
    }
    if (side->empty()) {
        PreFinishFight();
        // The result is captured now and applied after the delay. The timer is kept in timeLst so
        // that leaving the scene can close it before it fires.
        timeLst.push_back(Later(win ? WinDelay : LossDelay, [this, win] { FinishFight(win); }));
    }
    deathLst->push_back(tr);
}

// Ends the battle at once, without the LossDelay that follows the fall of the last player unit. It
// does nothing if a finish is already under way.
void OccFightSystemNew::Defeat() {
    if (fightState() >= FightState::willFinish) return;
    PreFinishFight();
    FinishFight(false);
}

void OccFightSystemNew::FinishFight(bool success) {
    // Lets a finish through once: the state set next is beyond willFinish, so a late timer or a
    // second call returns here and cannot advance the progress twice.
    if (fightState() > FightState::willFinish) return;
    SetFightState(success ? FightState::success : FightState::fail);
    // Written before smallLevel is raised, so the record names the level that was just fought.
    Port<IGameRecord>::Get().NormalRecord(
        Format(success ? "Map_BattleWin_{0}" : "Map_BattleLose_{0}",
               Format("{0}-{1}", saveData->stageId, saveData->smallLevel + 1)));
    if (auto* form = dynamic_cast<UIOccupyFight*>(OpenFightForm(UIFormId::UIOccupyFight)))
        form->SetFightingState(false);
    if (GameMgr* game = Game()) game->isFighting = false;

    HideRemovedAndVisit(*deathLst, [](InsectBaseEntity& unit, bool player) {
        if (unit.m_InsectBaseData) unit.m_InsectBaseData->ResetFight();
        unit.Stop(true);
        if (unit.m_FightBuff) unit.m_FightBuff->RemoveAllBuff();
        unit.PlayAnimationInteger(AnimConditionId::IdleId);
        unit.isFighting = false;
        // Only trees that define OriPos are reset; the check avoids writing the variable to a tree
        // without it.
        if (player)
            if (auto* tree = unit.m_BehaviourTree.Get(); tree && tree->Variable("OriPos"))
                tree->SetVariable("OriPos", glm::vec3(0.f));
    });
    CloseFightForm(UIFormId::UIPause);

    // A loss leaves stageId and smallLevel untouched, so the next LoadAndStart builds the same
    // level again.
    if (!success) {
        FireEvent<OccupyFightEventArgs>(this, saveData->maxLevel, saveData->smallLevel,
                                        int(FightState::fail));
        RequestForm(UIFormId::UIOccupyDefeat);
        return;
    }
    saveData->smallLevel += 1;
    saveData->levelPassRecord += 1;
    // Kept before the stage change can reset smallLevel; the last record needs the 1-based number
    // of the level won.
    const int n = saveData->smallLevel;
    // Winning the last level moves to the next stage. For stage 3 with five levels, smallLevel
    // goes from 4 to 5, the award entry of stage 3 becomes false, stageId becomes 4, smallLevel 0
    // and maxLevel 3. The award entry must be written before stageId is raised.
    if (saveData->smallLevel >= int(levelLst.size())) {
        saveData->defeatAwardDic.insert_or_assign(saveData->stageId, false);
        saveData->stageId += 1;
        saveData->againCont = 0;
        saveData->smallLevel = 0;
        saveData->maxLevel = saveData->stageId - 1;
        Port<IGameRecord>::Get().NormalRecord(Format(
            "StageTime_{0}_{1}", int(SavePlayerMgr::Instance().SaveData()->gameLength), saveData->maxLevel));
    }
    // Fired after the save has been updated, so listeners see the new progress.
    FireEvent<OccupyFightEventArgs>(this, saveData->maxLevel, saveData->smallLevel, int(FightState::success));
    FireEvent<OfflineNumChangeEventArgs>(this);
    // stageData is still the stage just fought, even if the save already names the next one; it is
    // replaced on the next load.
    RequestForm(UIFormId::UIOccupyVictory, stageData);
    Port<IGameRecord>::Get().NormalRecord(
        Format("Occupy_Win_{0}_{1}", stageData ? stageData->stageId : 0, n));
}

// ---------------------------------------------------------------- scene

void OccFightSystemNew::ClearScene() {
    for (const auto& list : {deathLst, AntLst, EnemyLst, itemLst})
        if (list)
            for (const auto& entry : *list) {
                engine::Transform* t = entry.Get();
                if (!t) continue;
                // Scene items are hidden through the entity service, and only while still
                // available; everything else in these lists is treated as a unit.
                if (auto* item = t->gameObject()->Get<ChickenEntity>()) {
                    if (auto* entities = framework::Svc<framework::EntityService>();
                        entities && item->Available())
                        EntityExtension::HideEntity(*entities, item);
                } else {
                    HideUnit(LiveUnit(entry));
                }
            }
    AntLst->clear();
    EnemyLst->clear();
    if (itemLst) itemLst->clear();
    deathLst->clear();
    tempLst->clear();
    // Reopens the state checks in RemoveEntity, Defeat and FinishFight; without it the next battle
    // could never be decided.
    SetFightState(FightState::getingReady);
    // The timers themselves run on.
    timeLst.clear();
}

// Clearing comes first because building a level appends to the side lists. Which level follows
// depends on the save alone: the next one after a win, the same one after a loss, which is why
// RePlay can simply call this.
void OccFightSystemNew::NextLevel() {
    ClearScene();
    if (CameraLevel02* cam = cameraLevel02.Get()) cam->ResetCamera();
    LoadAndStart();
}

void OccFightSystemNew::RePlay() {
    NextLevel();
}

void OccFightSystemNew::OnExitFightScene(const void*, ExitFightSceneEventArgs&) {
    for (const auto& side : {AntLst, EnemyLst})
        for (const auto& entry : *side)
            if (auto* unit = InsectBaseEntity::Of(entry.Get())) {
                unit->Stop(true);
                if (engine::NavAgent* agent = unit->m_Agent.Get()) agent->SetEnabled(false);
                unit->PlayAnimationInteger(AnimConditionId::IdleId);
            }
    // Closed and not merely forgotten, so that a scheduled finish cannot change the save or open a
    // result form after the player has left.
    for (auto& timer : timeLst)
        if (TimerTool* t = timer.Get()) t->Close();
    timeLst.clear();
    // Only a running fight gets the delay. The timer goes into timeLst, so a second exit event
    // during the wait closes it and starts the delay anew.
    if (fightState() == FightState::fighting)
        timeLst.push_back(Later(UnloadDelay, [this] { Unload(); }));
    else
        Unload();
}

void OccFightSystemNew::Unload() {
    ClearScene();
    // Without a scene row the unload is skipped, but the remaining steps still run and the war
    // form is requested.
    if (const Rows::DRScene* row = OccupyCommon::SceneRowOf(sceneType))
        if (auto* scenes = framework::Svc<framework::SceneService>())
            SceneExtension::UnloadScene(*scenes, row->Id());
    if (GameMgr* game = Game()) game->isFighting = false;
    auto& systems = SaveSystemMgr::Instance();
    // Happens on the first departure whatever the battle's result. The Gift state alone decides
    // for both systems, and the save is written directly when there is no system manager.
    if (!systems.IsUnlockState(SystemType::Gift)) {
        if (SystemMgr* mgr = SystemMgr::Existing()) {
            mgr->UnlockSystem(SystemType::Gift, false);
            mgr->UnlockSystem(SystemType::BoostGift, false);
        } else {
            systems.UnlockSystem(SystemType::Gift);
            systems.UnlockSystem(SystemType::BoostGift);
        }
    }
    RequestForm(UIFormId::UIWar);
}

// Takes the ordinary way out after logging, so a missing stage or level brings the player to the
// war form and not into an empty battle scene.
void OccFightSystemNew::LeaveWithoutBattle(const std::string& why) {
    engine::Log::Error("OccFightSystemNew: no battle to fight: " + why);
    Unload();
}

void OccFightSystemNew::OnDestroyed() {
    if (framework::Svc<framework::UIService>()) CloseFightForm(UIFormId::UIOccupyFight);
    m_ExitSubscription.Unsubscribe();
    ReleaseInstance();
    ClearRunning();
    // Cleared only if it still points here; another battle may have registered itself in the
    // meantime and must keep its entry.
    if (GameMgr* game = Game(); game && game->curIFight == this) game->curIFight = nullptr;
}

void OccFightSystemNew::OnDisabled() {
    // The time scale is global and outlives this component, so a speed-up or pause left over from
    // the battle must not carry on elsewhere.
    engine::Time::timeScale = 1.f;
}

} // namespace Moru

/*
 * Runs the fight against the monsters of one nest, from loading the units to handing the survivors
 * back to the home map. OnStart registers the fight and loads both sides; when the wait is over,
 * Init starts the combat through EnterFight. Deaths reach RemoveEntity, while Defeat and Skippable
 * cut the fight short, and all three lead to FinishFight, which settles the result once. The later
 * exit event moves units back, updates the nest and unloads the scene. AntLst and EnemyLst are
 * shared with the behaviour trees, so they are changed in place and not replaced.
 */
#include "battles/homemap/LandBossFightSystem.h"

#include "battles/fight/AntEmbattle.h"
#include "battles/fight/BattleCameras.h"
#include "battles/homemap/VictoryControl.h"
#include "combat/buffs/FightPropertyHelper.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/MonsterSystem.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "core/Format.h"
#include "core/Port.h"
#include "core/TimerTool.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Physics.h"
#include "engine/Screen.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "events/RecordEvents.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SceneService.h"
#include "heroes/SpecialAntBaseData.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "platform/BehaviorTree.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveMonsterMgr.h"
#include "shell/GameMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/scenes/FightScenes.h"
#include "shell/scenes/PointMgr.h"
#include "shell/scenes/SceneExtension.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/InsectRows.h"

namespace Moru {

namespace {

// The ground under the centre of the screen, or the zero point.
glm::vec3 ScreenCentreGround() {
    engine::Camera* cam = engine::Cameras::Main();
    engine::RayHit hit;
    const glm::vec2 centre(0.5f * float(engine::Screen::Width()), 0.5f * float(engine::Screen::Height()));
    // The ray has no length limit and tests all layers, so the nearest thing under the centre
    // counts, whatever it is.
    if (cam && engine::Physics::RayCast(cam->ScreenRay(centre), engine::Physics::kUnlimited,
                                        engine::Physics::kAllLayers, hit))
        return hit.point;
    return glm::vec3(0.f);
}

} // namespace

// The callback holds a reference that is checked when the timer fires. If the system is destroyed
// during the delay, fn is dropped instead of running on a dead object.
void LandBossFightSystem::Later(float seconds, std::function<void(LandBossFightSystem&)> fn) {
    engine::Ref<LandBossFightSystem> self(this);
    TimerTool::OpenOnce(seconds, [self, fn = std::move(fn)] {
        if (LandBossFightSystem* s = self.Get()) fn(*s);
    });
}

void LandBossFightSystem::OnCreate() {
    s_Instance = this;
}

void LandBossFightSystem::OnStart() {
    fightingDelay = 4.f;
    antEmbattle = gameObject()->Get<AntEmbattle>();
    if (CameraLevel02* cam = CameraLevel02::OfMain())
        cam->OwnerCtr = this;
    else
        engine::Log::Error("LandBossFightSystem: the main camera has no battle camera");
    if (VictoryControl* chests = VictoryControl::Existing()) chests->OwnerCtr = this;
    if (GameMgr* game = GameMgr::Existing()) game->curIFight = this;
    // Loading starts last, so the camera, the chests and GameMgr already know this fight when the
    // first unit arrives.
    BuildScene([this](int) { Init(); });
}

void LandBossFightSystem::OnDestroyed() {
    m_ExitSubscription.Unsubscribe();
    // Each shared pointer is cleared only while it still points here, so a fight that has
    // registered in the meantime keeps its place.
    if (s_Instance.Is(this)) s_Instance.Reset();
    if (VictoryControl* chests = VictoryControl::Existing(); chests && chests->OwnerCtr == this)
        chests->OwnerCtr = nullptr;
    if (GameMgr* game = GameMgr::Existing(); game && game->curIFight == this) game->curIFight = nullptr;
}

void LandBossFightSystem::ShowHero(const std::shared_ptr<SaveSpecialAntInfo>& info) {
    auto* entities = framework::Svc<framework::EntityService>();
    const Rows::DRSpecialAnt* row = TableManagers::RowOf<Rows::DRSpecialAnt>(info->Id);
    // A hero without its rows never enters the wait, so the fight cannot hang on it.
    if (!entities || !row || !HasEntityRow(row->EntityId(), "LandBossFightSystem")) {
        engine::Log::Error("LandBossFightSystem: hero " + std::to_string(info->Id) + " has no row");
        return;
    }
    // Each pending show must be matched by a true entry under the same serial in m_WaitLoadAssets.
    // An unmatched one would keep the wait from ending.
    const int serialId = AddPendingShow();
    engine::Ref<LandBossFightSystem> self(this);
    const bool melee = info->antType == SpecialAntType::ShortTank;
    EntityExtension::ShowEntityCallBack(
        *entities,
        [this, self, serialId, melee](framework::Entity* e) {
            // Loading may finish after this system is gone, so the reference is tested before any
            // member is touched.
            if (!self.Get()) return;
            if (auto* unit = e ? dynamic_cast<InsectBaseEntity*>(e->Logic()) : nullptr) {
                unit->RefreshBehavior(
                    std::string(melee ? "SpecialAnt_Short_Behavior" : "SpecialAnt_Remote_Behavior"));
                if (engine::NavAgent* agent = unit->m_Agent.Get()) agent->SetEnabled(false);
                unit->SetInsectGroupType(InsectGroupType::SpecialAnt);
                unit->SetCampType(CampType::Player);
                SpecialAntLst->push_back(unit->transform());
            }
            // Set outside the check on purpose: an entity that failed to load or has the wrong
            // type still counts as answered, and the fight starts without it.
            m_WaitLoadAssets[serialId] = true;
        },
        std::make_shared<SpecialAntBaseData>(serialId, row->EntityId(), FightType::LandBoss, info));
}

void LandBossFightSystem::ShowMonsters() {
    std::shared_ptr<SaveNestData> nest = SaveMonsterMgr::Instance().GetSaveNestData(nestPosId);
    if (!nest) return;
    const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetDataById(nest->id);
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !row || !HasEntityRow(row->EntityID(), "LandBossFightSystem")) {
        engine::Log::Error("LandBossFightSystem: nest " + std::to_string(nestPosId) + " holds no shown row " +
                           std::to_string(nest->id));
        return;
    }
    engine::Ref<LandBossFightSystem> self(this);
    // The callbacks run later, so they take copies of the kind and the id instead of reaching back
    // into the row or the nest record.
    const InsectType insectType = row->InsectType();
    const int id = nest->id;
    // Each monster gets its own serial and its own pending show, so a nest with monsterNum 3 adds
    // three entries to the wait. All of them share the one nest record.
    for (int i = 0; i < nest->monsterNum; ++i) {
        const int serialId = AddPendingShow();
        EntityExtension::ShowEntityCallBack(
            *entities,
            [this, self, serialId, insectType, id](framework::Entity* e) {
                if (!self.Get()) return;
                if (auto* monster = e ? e->LogicAs<MonsterBaseEntity>() : nullptr) {
                    monster->SetInsectGroupType(InsectGroupType::Boss);
                    monster->SetInsectType(insectType);
                    monster->SetCampType(CampType::Enemy);
                    if (monster->m_InsectBaseData) monster->m_InsectBaseData->Id = id;
                    EnemyLst->push_back(monster->transform());
                }
                m_WaitLoadAssets[serialId] = true;
            },
            std::make_shared<MonsterData>(serialId, row->EntityID(), FightType::LandBoss, nest));
    }
}

void LandBossFightSystem::BuildScene(std::function<void(int)> callBack) {
    GameMgr* game = GameMgr::Existing();
    if (game) game->isFighting = true;
    // ShowMonsters looks the nest up by this position, so it must be set before the units are
    // requested. Without a GameMgr it is 0.
    nestPosId = game ? game->willFightNestPosId : 0;
    for (const auto& info : SavePlayerMgr::Root().specialAntData.antInfoList)
        if (info && info->isFightLst) ShowHero(info);
    ShowMonsters();
    // The wait begins after all shows have been registered, so that it covers both sides and not
    // just the units requested so far.
    WaitLoad(std::move(callBack));
}

void LandBossFightSystem::Init() {
    // The subscription is made before the combat starts, so an exit event is heard from the first
    // moment of the fight.
    m_ExitSubscription.Subscribe<ExitFightSceneEventArgs>(
        [this](const void* s, ExitFightSceneEventArgs& e) { ExitFightSceneEvent(s, e); });
    EnterFight();
}

void LandBossFightSystem::EnterFight() {
    isFinishFight = false;
    SetFightState(FightState::fighting);
    // Heroes were collected in SpecialAntLst while loading and join the player's side here. This
    // has to come before the property, setup and placement steps, which work on AntLst.
    // SpecialAntLst itself keeps its entries until the exit.
    AntLst->insert(AntLst->end(), SpecialAntLst->begin(), SpecialAntLst->end());
    FightPropertyHelper::AddHeroProperty(AntLst);
    FightPropertyHelper::AddEnemyProperty(EnemyLst);
    // The loop walks a copy of each side, so a unit that changes the lists while it enters the
    // fight cannot upset the iteration. The owner is set before EnterFight and the behaviour is
    // switched on last, when the unit is fully set up.
    for (const auto& [side, camp] :
         {std::pair{AntLst, CampType::Player}, std::pair{EnemyLst, CampType::Enemy}})
        for (const auto& entry : platform::TransformList(*side))
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
                unit->m_OwnerCtr = this;
                unit->SetCampType(camp);
                unit->EnterFight();
                unit->isFighting = true;
                unit->EnableBehavior();
            }
    if (AntEmbattle* embattle = antEmbattle.Get()) {
        embattle->Embattle(*EnemyLst, CampType::Enemy);
        embattle->Embattle(*AntLst, CampType::Player);
    }
    SetBehavoirGlobalVariables();
    // The cast matters: the payload is read back by its exact type, so it has to travel as an
    // IFight*.
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(UIFormId::UISkillPanel, static_cast<IFight*>(this));
    OpenPropertypeAtk();
}

void LandBossFightSystem::SetBehavoirGlobalVariables() {
    // Each pair is a side and its opponents, so a player unit gets EnemyLst as AllEnemy and an
    // enemy gets AntLst. The trees receive the shared list itself, so later deaths show up there
    // without another call.
    for (const auto& [side, foes] : {std::pair{EnemyLst, AntLst}, std::pair{AntLst, EnemyLst}})
        for (const auto& entry : *side)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry)))
                if (platform::BehaviorTree* tree = unit->m_BehaviourTree.Get())
                    tree->SetVariable("AllEnemy", foes);
    platform::Globals::Set("FightCenterTr",
                           engine::Ref<engine::Transform>(gameObject()->transform()->FindChild("CenterPos")));
    platform::Globals::Set("FightingInserts", EnemyLst);
}

void LandBossFightSystem::RemoveEntity(engine::Transform* tr, std::function<void()> callBack,
                                       bool isWithdraw) {
    (void)callBack;
    (void)isWithdraw;
    // Once the state has passed fighting the result is being settled, and further deaths must not
    // change the sides or plan a second finish.
    if (fightState() > FightState::fighting) return;
    auto* unit = InsectBaseEntity::Of(tr);
    if (unit) {
        unit->RemoveDefPropertyDead();
        unit->isFighting = false;
    }
    // A unit reported twice is listed as dead once.
    if (!Holds(*m_DeadLst, tr)) m_DeadLst->push_back(tr);
    // Take removes the unit and tells whether it was there, so a transform that belongs to neither
    // side falls through both branches.
    if (Take(*AntLst, tr)) {
        GameMgr* game = GameMgr::Existing();
        if (game && game->isFighting && dynamic_cast<SoldierBaseEntity*>(unit)) {
            // The position is copied now because the tombstone appears after a delay, when the
            // body may have been moved or reused. Heroes fail the soldier test and get no
            // tombstone.
            const glm::vec3 at = tr->position();
            Later(TombstoneDelay, [at](LandBossFightSystem& s) { s.CreateTombStone(at); });
        }
        // When the last unit of a side falls, the fight is closed to further changes at once, but
        // the result follows after FinishDelay.
        if (AntLst->empty()) {
            PreFinishFight();
            Later(FinishDelay, [](LandBossFightSystem& s) { s.FinishFight(false); });
        }
    } else if (Take(*EnemyLst, tr)) {
        // This separate list is needed later: FinishFight takes the chest's kind from it, and the
        // exit handler lays out the corpses.
        if (dynamic_cast<MonsterBaseEntity*>(unit)) m_DeadBossLst->push_back(tr);
        if (EnemyLst->empty()) {
            PreFinishFight();
            Later(FinishDelay, [](LandBossFightSystem& s) { s.FinishFight(true); });
        }
    }
}

void LandBossFightSystem::AddFightInsect(engine::Transform* tf, CampType campType) {
    JoinSide(tf, campType);
}

void LandBossFightSystem::Defeat() {
    if (fightState() > FightState::fighting) return;
    // Both sides are stopped and set to idle first, since the loss is then declared without the
    // delay that a last death gets.
    for (const auto& side : {AntLst, EnemyLst})
        for (const auto& entry : *side)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
                unit->DisableBehavior();
                unit->PlayAnimationInteger(AnimConditionId::IdleId);
            }
    PreFinishFight();
    FinishFight(false);
}

bool LandBossFightSystem::IsSkippable() {
    // A nest boss has to be beaten in a real fight once before its fights can be skipped.
    return !SaveMonsterMgr::Instance().IsFirstKillBoss(nestPosId);
}

void LandBossFightSystem::Skippable() {
    GameMgr* game = GameMgr::Existing();
    if (fightState() > FightState::fighting || !game || !game->isFighting) return;
    // The win would read the first kill: with no enemy left there is nothing to skip.
    if (EnemyLst->empty()) {
        engine::Log::Warn("LandBossFightSystem: a skip with no enemy left is refused");
        return;
    }
    // Cleared before the roll, so a second skip is refused by the check above. RemoveEntity also
    // reads this flag and plans no tombstones from here on.
    game->isFighting = false;
    if (RollSkip()) {
        // The enemies are recorded as dead before their list is emptied. Without these entries
        // FinishFight would find no monster and drop no chest.
        for (const auto& entry : *EnemyLst)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
                HaltUnit(*unit, true);
                if (dynamic_cast<MonsterBaseEntity*>(unit)) m_DeadBossLst->push_back(entry);
            }
        EnemyLst->clear();
        for (const auto& entry : *AntLst)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) HaltUnit(*unit, false);
        PreFinishFight();
        FinishFight(true);
        return;
    }
    SkipLostPlayerSide(*m_DeadLst);
    PreFinishFight();
    FinishFight(false);
    FireEvent<SoldierNumChangeEventArgs>(this);
}

void LandBossFightSystem::FinishFight(bool success) {
    // The first result stands. A delayed finish that arrives after another one must not drop a
    // second chest or open a second form.
    if (isFinishFight) return;
    isFinishFight = true;
    isFightSuccess = success;
    if (CameraLevel02* cam = CameraLevel02::OfMain()) cam->isFightFinish = true;
    CampType winner = CampType::Enemy;
    if (success) {
        winner = CampType::Player;
        for (auto it = AntLst->rbegin(); it != AntLst->rend(); ++it)
            if (auto* soldier = dynamic_cast<SoldierBaseEntity*>(InsectBaseEntity::Of(LiveUnit(*it)))) {
                soldier->FightFinish(SceneType::Boss);
                soldier->isFighting = false;
            }
        const glm::vec3 ground = ScreenCentreGround();
        // Read before the exit handler reports the kill with CrownKillSuccess, so the chest can
        // still tell a first win from a repeat.
        isFirstKill = SaveMonsterMgr::Instance().IsFirstKillBoss(nestPosId);
        VictoryControl* chests = VictoryControl::Existing();
        if (!m_DeadBossLst->empty() && chests) {
            // A pooled corpse may be gone already: the nest's row still names its kind.
            InsectType type = InsectType(0);
            if (auto* first =
                    dynamic_cast<MonsterBaseEntity*>(InsectBaseEntity::Of(LiveUnit(m_DeadBossLst->front()))))
                type = first->GetInsectType();
            else if (auto nest = SaveMonsterMgr::Instance().GetSaveNestData(nestPosId))
                if (const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetDataById(nest->id))
                    type = row->InsectType();
            chests->FallingTreasure(type, ground, isFirstKill);
        } else {
            // No monster on record (or no chest keeper): nothing drops, and the fight
            // leaves as when no chest fell.
            engine::Log::Error("LandBossFightSystem: a won fight with no chest to drop");
            // This timer captures nothing and does not use Later, so the player still leaves the
            // scene if this system is gone by then.
            TimerTool::OpenOnce(VictoryControl::NoLootExitDelay, [] {
                FightScenes::Leave(framework::EventMode::Queued, nullptr,
                                   framework::UserData(CampType::Player));
            });
        }
        FireEvent<OfflineNumChangeEventArgs>(this);
    } else {
        if (GameUIMgr* ui = GameUIMgr::Instance())
            ui->OpenUI(UIFormId::UIForestDefeat, static_cast<IFight*>(this));
        // The losing side needs no such call here. Monsters that died before the defeat are no
        // longer in this list, and the exit handler finishes them.
        for (const auto& entry : *EnemyLst)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
                unit->FightFinish(SceneType::Boss);
                unit->isFighting = false;
            }
    }
    // Sent last, so that listeners find the result flags already set. The payload names the
    // winning camp.
    FireEvent<FightFinishEventArgs>(this, framework::UserData(winner), FightType::LandBoss);
}

void LandBossFightSystem::ExitFightSceneEvent(const void*, ExitFightSceneEventArgs&) {
    // Unsubscribing first keeps a repeated exit event from running this cleanup again.
    m_ExitSubscription.Unsubscribe();
    if (GameMgr* game = GameMgr::Existing()) game->isFighting = false;
    SoldierSystem* soldiers = SoldierSystem::Existing();
    for (const auto& entry : *AntLst) {
        engine::Transform* t = LiveUnit(entry);
        auto* unit = InsectBaseEntity::Of(t);
        if (!unit) continue;
        // Soldiers that are not in tempLst go back to their old place and follow the player again.
        // Heroes and units in tempLst are hidden instead.
        if (dynamic_cast<SoldierBaseEntity*>(unit) && !Holds(*tempLst, t)) {
            unit->BackPreFightPos(true);
            unit->m_OwnerCtr = nullptr;
            unit->RefreshBehavior();
            unit->EnableBehavior();
            t->gameObject()->SetActive(true);
            if (soldiers) soldiers->FollowLst()->push_back(entry);
        } else {
            HideUnit(t);
        }
    }
    AntLst->clear();
    SaveMonsterMgr& monsters = SaveMonsterMgr::Instance();
    // The index is read before CrownKillSuccess can change it, so the record names the nest level
    // at which the fight was fought. With 3 and a win it reads Main_Hunt_3_Win.
    const int before = monsters.saveData ? monsters.saveData->curHighestNestIndex : 0;
    std::string word = "Lose";
    if (isFightSuccess) {
        MonsterSystem* nests = MonsterSystem::Existing();
        // The corpses lie at the nest, where the group stood on the home map.
        std::vector<glm::vec3> spots;
        if (nests) {
            auto it = nests->nestDic.find(nestPosId);
            if (it != nests->nestDic.end() && it->second) {
                for (const auto& entry : *it->second)
                    if (engine::Transform* t = LiveUnit(entry)) {
                        // The position is noted before the unit is hidden, since it is needed
                        // below as a place for a corpse.
                        spots.push_back(t->position());
                        HideUnit(t);
                    }
                it->second->clear();
            }
        }
        const glm::vec3 nestPoint =
            PointMgr::Existing() ? PointMgr::Existing()->GetInsectNestPoints(nestPosId) : glm::vec3(0.f);
        // Corpse k takes spot k, and any left over go to the nest point. With three corpses and
        // two spots, the first two take the spots and the third lies at the nest point.
        for (size_t k = 0; k < m_DeadBossLst->size(); ++k)
            if (auto* dead = InsectBaseEntity::Of(LiveUnit((*m_DeadBossLst)[k])))
                dead->m_PreFightPos = k < spots.size() ? spots[k] : nestPoint;
        // The answer is kept because CrownKillSuccess may change it, and CreatDeathEntity still
        // needs the value from before.
        const bool crown = monsters.IsFirstKillBoss(nestPosId);
        if (crown) monsters.CrownKillSuccess();
        if (nests && !m_DeadBossLst->empty())
            nests->CreatDeathEntity(*m_DeadBossLst, nestPosId, crown, false);
        word = "Win";
    } else {
        for (const auto& entry : *m_DeadBossLst)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) unit->FightFinish(SceneType::Boss);
        for (auto it = EnemyLst->rbegin(); it != EnemyLst->rend(); ++it)
            HideUnit(LiveUnit(*it));
    }
    Port<IGameRecord>::Get().NormalRecord(Format("Main_Hunt_{0}_{1}", before, word));
    // Of the dead, just the heroes are hidden here, and this has to happen before m_DeadLst is
    // cleared.
    for (const auto& entry : *m_DeadLst)
        if (engine::Transform* t = LiveUnit(entry);
            t && dynamic_cast<SpecialAntBaseEntity*>(InsectBaseEntity::Of(t)))
            HideUnit(t);
    ClearTombStone();
    EnemyLst->clear();
    m_DeadLst->clear();
    SpecialAntLst->clear();
    // The fight has overwritten shared behaviour variables, so SoldierSystem sets its own once the
    // returned soldiers are back in its follow list.
    if (soldiers) soldiers->SetBehavoirGlobalVariables();
    // Unloading comes last because the steps above still use the units and lists of this fight.
    if (auto* scenes = framework::Svc<framework::SceneService>())
        SceneExtension::UnloadScene(*scenes, SceneRowId);
}

} // namespace Moru

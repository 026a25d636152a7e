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

engine::Transform* ForestFightSystem::Child(const char* name) const {
    return gameObject()->transform()->FindChild(name);
}

void ForestFightSystem::OnStart() {
    s_Instance = this;
    if (engine::Camera* main = engine::Cameras::Main())
        if (auto* cam = main->gameObject()->Get<CameraLevel02>()) cam->OwnerCtr = this;
    if (GameMgr* game = GameMgr::Existing()) game->curIFight = this;
    BuildScene([this](int) { Init(); });
}

void ForestFightSystem::OnDestroyed() {
    m_ExitSubscription.Unsubscribe();
    if (s_Instance.Is(this)) s_Instance.Reset();
    if (GameMgr* game = GameMgr::Existing(); game && game->curIFight == this) game->curIFight = nullptr;
}

void ForestFightSystem::ShowHero(const std::shared_ptr<SaveSpecialAntInfo>& info, CampType camp) {
    auto* entities = framework::Svc<framework::EntityService>();
    const Rows::DRSpecialAnt* row = info ? RowOf<Rows::DRSpecialAnt>(info->Id) : nullptr;
    // A hero without a row never enters the wait, so the fight cannot hang on it.
    if (!entities || !row) {
        engine::Log::Error("ForestFightSystem: hero " + std::to_string(info ? info->Id : 0) + " has no row");
        return;
    }
    const int serialId = AddPendingShow();
    auto data = std::make_shared<SpecialAntBaseData>(serialId, row->EntityId(), FightType::Forest, info);
    engine::Ref<ForestFightSystem> self(this);
    const bool shortTank = info->antType == SpecialAntType::ShortTank;
    EntityExtension::ShowEntityCallBack(
        *entities,
        [this, self, serialId, camp, shortTank](framework::Entity* e) {
            if (!self.Get()) return;
            if (auto* unit = dynamic_cast<InsectBaseEntity*>(e->Logic())) {
                unit->SetInsectGroupType(InsectGroupType::SpecialAnt);
                unit->SetCampType(camp);
                unit->RefreshBehavior(
                    std::string(shortTank ? "SpecialAnt_Short_Behavior" : "SpecialAnt_Remote_Behavior"));
                (camp == CampType::Enemy ? EnemyLst : AntLst)->push_back(unit->transform());
            }
            m_WaitLoadAssets[serialId] = true;
        },
        data);
}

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

void ForestFightSystem::EnterFight() {
    if (GameMgr* game = GameMgr::Existing()) game->isFighting = true;
    isFinishFight = false;
    SetFightState(FightState::fighting);
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(UIFormId::UISkillPanel, static_cast<IFight*>(this));
    if (SavePlayerMgr::Root().soldierJoinCatch)
        if (SoldierSystem* soldiers = SoldierSystem::Existing()) soldiers->GetAttackSoldiers(*AntLst);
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
        if (game && game->isFighting && dynamic_cast<SoldierBaseEntity*>(InsectBaseEntity::Of(tr))) {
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
    deathLst->push_back(tr);
}

void ForestFightSystem::AddFightInsect(engine::Transform* tf, CampType campType) {
    JoinSide(tf, campType);
}

bool ForestFightSystem::IsSkippable() {
    return fightAntInfo && fightAntInfo->isDefeat;
}

void ForestFightSystem::Defeat() {
    for (const auto& side : {AntLst, EnemyLst})
        for (const auto& entry : *side)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) HaltUnit(*unit, false);
    PreFinishFight();
    FinishFight(false);
}

void ForestFightSystem::Skippable() {
    GameMgr* game = GameMgr::Existing();
    if (!game || !game->isFighting) return;
    game->isFighting = false;
    const bool win = RollSkip();

    if (win) {
        for (const auto& entry : *EnemyLst)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
                HaltUnit(*unit, true);
                deathLst->push_back(entry);
            }
        EnemyLst->clear();
        for (const auto& entry : *AntLst)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) HaltUnit(*unit, false);
        FinishFight(true);
        return;
    }
    SkipLostPlayerSide(*deathLst);
    FinishFight(false);
    FireEvent<SoldierNumChangeEventArgs>(this);
}

void ForestFightSystem::FinishFight(bool success) {
    if (isFinishFight) return;
    isFinishFight = true;
    SetFightState(success ? FightState::success : FightState::fail);
    engine::Ref<ForestFightSystem> self(this);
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
        if (dynamic_cast<SoldierBaseEntity*>(unit) && !Holds(*tempLst, t)) {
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
    for (const auto& entry : *deathLst)
        if (engine::Transform* t = LiveUnit(entry);
            t && dynamic_cast<SpecialAntBaseEntity*>(InsectBaseEntity::Of(t)))
            HideUnit(t);
    deathLst->clear();
    ClearTombStone();
    FireEvent<SoldierNumChangeEventArgs>(this);
    const Rows::DRForestMap* map = fightAntInfo ? RowOf<Rows::DRForestMap>(fightAntInfo->mapId) : nullptr;
    if (const Rows::DRScene* row = map ? OccupyCommon::SceneRowOf(map->SceneType()) : nullptr)
        if (auto* scenes = framework::Svc<framework::SceneService>())
            SceneExtension::UnloadScene(*scenes, row->Id());
}

} // namespace Moru

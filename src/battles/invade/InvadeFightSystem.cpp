/*
 * Runs an invasion from the countdown in the save to the clean-up. OnUpdate counts down, then
 * StartInvade picks a nest, shows the invaders and, once they have loaded, has EnterFight gather
 * the defenders and start the behavior trees of both sides. From there RemoveEntity watches AntLst
 * and EnemyLst: a side that empties during the fight starts a timer towards Plunder or
 * FinishFight, and both endings lead to EndFight. Timers and load callbacks hold an engine::Ref
 * and look the system up again when they run, while isInvading, isFinishFight and the fight state
 * tell them whether the invasion still needs them.
 */
#include "battles/invade/InvadeFightSystem.h"

#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "core/TimerTool.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "platform/BehaviorTree.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveMonsterMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveWorldData.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/scenes/PointMgr.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/rows/InsectRows.h"

namespace Moru {

namespace {
// Seconds the invaders plunder undisturbed before they leave with the loot.
constexpr float PlunderDelay = 8.f;
// Half the side of the ground the defenders fight on, round the gathering point.
constexpr float DefenceReach = 10.f;

// Does nothing when the form is not open, so EndFight can call it whichever way the invasion
// ended.
void CloseInvadeForm(UIFormId id) {
    auto* ui = framework::Svc<framework::UIService>();
    framework::UIFormLogic* form = ui ? UIExtension::GetUIForm(*ui, id) : nullptr;
    if (!form) return;
    if (GameUIMgr* mgr = GameUIMgr::Instance()) mgr->CloseUI(form);
}
} // namespace

void InvadeFightSystem::BuildScene(std::function<void(int)> callBack) {
    ClaimInstance();
    WaitLoad(std::move(callBack));
}

// Only a wait at or below zero is seeded with 900 seconds; a countdown still running in the save,
// say at 300, carries on from there.
void InvadeFightSystem::Init() {
    if (SaveInvadeData* record = Record(); record && record->nextWaitTime <= 0.f)
        record->nextWaitTime = FirstWait;
}

// Null when there is no current world. The pointer leads into that world's data, so callers fetch
// it anew for each use instead of storing it.
SaveInvadeData* InvadeFightSystem::Record() const {
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    return world ? &world->saveInvadeData : nullptr;
}

// Prefers invadePoint05, falls back to invadePoint01, and gives the origin when neither exists.
glm::vec3 InvadeFightSystem::GatherPos() const {
    PointMgr* points = PointMgr::Existing();
    if (!points) return glm::vec3(0.f);
    if (points->invadePoint05) return points->invadePoint05->position();
    return points->invadePoint01 ? points->invadePoint01->position() : glm::vec3(0.f);
}

// A missing GameMgr counts as no other fight going on.
bool InvadeFightSystem::CanInvade() const {
    GameMgr* game = GameMgr::Existing();
    return SaveSystemMgr::Instance().IsUnlockState(SystemType::Hunt) && !(game && game->isFighting) &&
           !GameEntry::IsGuide();
}

// The countdown stands still during an invasion and while CanInvade refuses; the time already
// waited is kept.
void InvadeFightSystem::OnUpdate() {
    if (isInvading || !CanInvade()) return;
    SaveInvadeData* record = Record();
    if (!record) return;
    record->nextWaitTime -= engine::Time::dt;
    if (record->nextWaitTime > 0.f) return;
    // Set before the start, so a StartInvade that fails is tried again after 1800 seconds and not
    // on the next frame.
    record->nextWaitTime = NextWait;
    StartInvade();
}

// ---- the arrival ----

bool InvadeFightSystem::StartInvade() {
    // Every check that can refuse comes before isInvading is set, so a false return leaves the
    // lists and the fight state as they were.
    if (isInvading) return false;
    SaveMonsterMgr& monsters = SaveMonsterMgr::Instance();
    if (!monsters.saveData || !PointMgr::Existing()) {
        engine::Log::Error("InvadeFightSystem: no nest progression or scene points to invade");
        return false;
    }
    const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetInvadeRandomNestID(
        SavePlayerMgr::Instance().WorldId(), monsters.saveData->curHighestNestIndex);
    if (!row) {
        engine::Log::Error("InvadeFightSystem: the world has no nest to invade from");
        return false;
    }
    // The entity row follows from the nest's insect type: type 3, for example, gives 301003.
    const int entityId = InvaderEntityBase + int(row->InsectType());
    if (!HasEntityRow(entityId, "InvadeFightSystem")) return false;
    auto nest = monsters.CreateInvadeData(*row, monsters.saveData->invadeLv);
    isInvading = true;
    isFinishFight = false;
    invadeNestId = row->Id();
    SetFightState(FightState::getingReady);
    AntLst->clear();
    EnemyLst->clear();
    m_DeadLst->clear();
    const glm::vec3 arrive = GatherPos() + glm::vec3(ArriveOffsetX, 0.f, 0.f);
    // InvaderCount / 2 is an integer division, so the three invaders get -1, 0 and 1 and stand at
    // z offsets of -1.5, 0 and 1.5 round the arrival point.
    for (int i = 0; i < InvaderCount; ++i)
        ShowInvader(entityId, nest, arrive + glm::vec3(0.f, 0.f, 1.5f * float(i - InvaderCount / 2)));
    engine::Ref<InvadeFightSystem> self(this);
    // The invasion may be over by the time loading completes, hence the second look at isInvading.
    WaitLoad([self](int) {
        if (InvadeFightSystem* s = self.Get(); s && s->isInvading) s->EnterFight();
    });
    return true;
}

void InvadeFightSystem::ShowInvader(int entityId, const std::shared_ptr<SaveNestData>& nest,
                                    const glm::vec3& at) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    // The same serial id goes into the entity data and marks the show as done in the callback
    // below.
    const int serialId = AddPendingShow();
    auto data = std::make_shared<MonsterData>(serialId, entityId, FightType::None, nest);
    data->SetPosition(at);
    engine::Ref<InvadeFightSystem> self(this);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self, serialId](framework::Entity* e) {
            InvadeFightSystem* s = self.Get();
            if (!s) return;
            if (auto* monster = e ? e->LogicAs<MonsterBaseEntity>() : nullptr) {
                monster->SetInsectGroupType(InsectGroupType::Invade);
                monster->SetCampType(CampType::Enemy);
                s->EnemyLst->push_back(monster->transform());
            }
            // Set even when no monster came, so that a failed show does not leave its id open. The
            // invader is then simply absent from EnemyLst.
            s->m_WaitLoadAssets[serialId] = true;
        },
        data);
}

// ---- the fight ----

void InvadeFightSystem::EnterFight() {
    SetFightState(FightState::fighting);
    // Only healthy units from the defence list join; the others stay out of the fight and out of
    // AntLst.
    if (SoldierSystem* soldiers = SoldierSystem::Existing())
        for (const auto& entry : *soldiers->DefLst())
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry)); unit && unit->IsHealth())
                AntLst->push_back(unit->transform());
    // Walks a copy of each list, because the calls on a unit may add or remove entries while the
    // loop runs.
    for (const auto& side : {EnemyLst, AntLst})
        for (const auto& entry : platform::TransformList(*side))
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
                // The owner is set before the unit enters the fight, since InvadeDelete reports a
                // leaving invader through this pointer.
                unit->m_OwnerCtr = this;
                unit->EnterFight();
                unit->isFighting = true;
                unit->EnableBehavior();
            }
    SetBehavoirGlobalVariables();
    if (GameUIMgr* ui = GameUIMgr::Instance()) {
        ui->OpenUI(UIFormId::UIBannerTips);
        ui->OpenUI(UIFormId::UIInvadeDrive, GatherPos());
    }
    // Nobody stays home to defend: the invaders plunder at their leisure.
    if (AntLst->empty()) {
        // RemoveEntity starts this timer when the last defender falls; with no defender to remove,
        // it has to be started here.
        engine::Ref<InvadeFightSystem> self(this);
        TimerTool::OpenOnce(PlunderDelay, [self] {
            if (InvadeFightSystem* s = self.Get()) s->Plunder();
        });
    }
}

void InvadeFightSystem::SetBehavoirGlobalVariables() {
    const glm::vec3 c = GatherPos();
    // The rect lies on the x and z axes and starts at its low corner: a centre at x 30, z 50 gives
    // a corner at 20, 40 and sides of 20.
    const platform::Rect rect{c.x - DefenceReach, c.z - DefenceReach, 2.f * DefenceReach, 2.f * DefenceReach};
    for (const auto& entry : *AntLst)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry)))
            if (platform::BehaviorTree* tree = unit->m_BehaviourTree.Get()) {
                tree->SetVariable("AllEnemy", EnemyLst);
                tree->SetVariable("FightRect", rect);
                tree->SetVariable("FightCenterPos", c);
            }
    for (const auto& entry : *EnemyLst)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry)))
            if (platform::BehaviorTree* tree = unit->m_BehaviourTree.Get())
                tree->SetVariable("AllEnemy", AntLst);
}

// A unit is looked for among the defenders first, then among the invaders; one found in neither
// list changes nothing further.
void InvadeFightSystem::RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool isWithdraw) {
    (void)callBack;
    if (auto* unit = InsectBaseEntity::Of(tr)) unit->RemoveDefPropertyDead();
    // Only a running fight may start an ending. After a plunder the state is fail, so the last
    // invader to withdraw does not count as a win.
    const bool running = fightState() == FightState::fighting;
    engine::Ref<InvadeFightSystem> self(this);
    if (Take(*AntLst, tr)) {
        if (AntLst->empty() && running)
            TimerTool::OpenOnce(PlunderDelay, [self] {
                if (InvadeFightSystem* s = self.Get()) s->Plunder();
            });
        return;
    }
    if (!Take(*EnemyLst, tr)) return;
    // The dead are kept for EndFight to hide; a withdrawing invader is hidden by its own tree
    // action.
    if (!isWithdraw) m_DeadLst->push_back(tr);
    if (EnemyLst->empty() && running)
        TimerTool::OpenOnce(FinishDelay, [self] {
            if (InvadeFightSystem* s = self.Get()) s->FinishFight(true);
        });
}

// The newcomer's tree gets the opposing list as its enemies: AntLst for an invader, EnemyLst for a
// defender.
void InvadeFightSystem::AddFightInsect(engine::Transform* ent, CampType campType) {
    auto* unit = InsectBaseEntity::Of(ent);
    if (!unit) return;
    const bool enemy = campType == CampType::Enemy;
    (enemy ? EnemyLst : AntLst)->push_back(ent);
    unit->m_OwnerCtr = this;
    if (platform::BehaviorTree* tree = unit->m_BehaviourTree.Get())
        tree->SetVariable("AllEnemy", enemy ? AntLst : EnemyLst);
}

void InvadeFightSystem::Plunder() {
    if (!isInvading || fightState() != FightState::fighting) return;
    // Leaving the fighting state first keeps the withdrawals ordered below from reaching
    // FinishFight through RemoveEntity.
    SetFightState(FightState::fail);
    isFinishFight = true;
    lastDefended = false;
    if (SaveInvadeData* record = Record()) {
        // The event takes the flag before it is cleared, so only the first recorded plunder
        // reports true.
        FireEventNow<InvadePlunderEventArgs>(this, record->isFirstPlunder);
        record->isFirstPlunder = false;
    }
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(UIFormId::UIDefenseFailureTips);
    // They leave with the loot; whoever has not gone by then is taken away.
    FireEventNow<InvadeWithdrawEventArgs>(this);
    engine::Ref<InvadeFightSystem> self(this);
    TimerTool::OpenOnce(LeaveSeconds, [self] {
        if (InvadeFightSystem* s = self.Get()) s->EndFight();
    });
}

// Handles victories only, as a defeat goes through Plunder. isFinishFight lets the first ending
// win, so beatCount rises once per invasion.
void InvadeFightSystem::FinishFight(bool success) {
    if (isFinishFight || !success) return;
    isFinishFight = true;
    SetFightState(FightState::success);
    lastDefended = true;
    if (SaveInvadeData* record = Record()) ++record->beatCount;
    EndFight();
}

void InvadeFightSystem::EndFight() {
    if (!isInvading) return;
    // Cleared first, so a second call returns at once.
    isInvading = false;
    CloseInvadeForm(UIFormId::UIInvadeDrive);
    CloseInvadeForm(UIFormId::UIBannerTips);
    // Besides the dead, this hides invaders that have not left by themselves.
    for (const auto& side : {m_DeadLst, EnemyLst})
        for (const auto& entry : *side)
            HideUnit(LiveUnit(entry));
    for (const auto& entry : *AntLst)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
            // An owner set by another battle in the meantime is left alone.
            if (unit->m_OwnerCtr == this) unit->m_OwnerCtr = nullptr;
            if (platform::BehaviorTree* tree = unit->m_BehaviourTree.Get())
                tree->SetVariable("AllEnemy", platform::TransformListPtr());
            unit->FightFinish(SceneType::Invade);
        }
    AntLst->clear();
    EnemyLst->clear();
    m_DeadLst->clear();
    // The pause is counted from the end of the invasion, also when StartInvade was called directly
    // and not by the countdown.
    if (SaveInvadeData* record = Record()) record->nextWaitTime = NextWait;
}

} // namespace Moru

/*
 * Runs the soldiers' hunts as a loop: when a countdown ends, StartHunting picks a nest at random,
 * EnterFight takes over the soldiers in SoldierSystem's follow list, and the fight lasts until a
 * side is empty or time runs out; then a new countdown starts. FinishFight, StopFight and
 * HuntPosId all call StopHunt before ReturnSoldiers, because the first needs the side lists that
 * the second empties. HuntPosId attacks a given nest without a countdown. Separately, OnUpdate
 * watches for a tap on the hunt camp, which opens the hunt form.
 */
#include "battles/HuntingFightSystem.h"

#include <algorithm>

#include "combat/effects/HPFlyEffect.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/MonsterSystem.h"
#include "combat/fighters/SoldierSystem.h"
#include "core/GameDataUtils.h"
#include "core/TimerTool.h"
#include "core/Tools.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "events/FightEvents.h"
#include "events/HeroFightEvents.h"
#include "events/FireEvent.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "platform/BehaviorTree.h"
#include "save/records/SaveMonsterMgr.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/forms/WidgetHelpers.h"
#include "shell/input/InputComponent.h"
#include "shell/scenes/PointMgr.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

namespace {

bool HuntFormOpen() {
    auto* ui = framework::Svc<framework::UIService>();
    return ui && UIExtension::HasUIForm(*ui, int(UIFormId::UISoldierHunt));
}

} // namespace

void HuntingFightSystem::BuildScene(std::function<void(int)> callBack) {
    ClaimInstance();
    WaitLoad(std::move(callBack));
}

void HuntingFightSystem::Init() {
    if (PointMgr* points = PointMgr::Existing())
        platform::Globals::Set("SoldierHuntingPoint", points->huntingPoint);
}

// ---- the countdown ----

void HuntingFightSystem::StartCountdown(int time) {
    // A countdown already running is not stopped here; StopHunt does that, so it has to come
    // before this call, not after it.
    engine::StartRoutine(this, StartHunting(time));
}

std::vector<int> HuntingFightSystem::Candidates() const {
    std::vector<int> out;
    SaveMonsterMgr& mgr = SaveMonsterMgr::Instance();
    GameMgr* game = GameMgr::Existing();
    if (!mgr.saveData) return out;
    for (const auto& [posId, nest] : mgr.saveData->nestMonsterDic) {
        // A nest is passed over while isCD or isDie is set, when it is the one in
        // willFightNestPosId, when IsFirstKillBoss holds for it, or when it has no monster list to
        // copy.
        if (!nest || nest->isCD || nest->isDie) continue;
        if (game && nest->posId == game->willFightNestPosId) continue;
        if (mgr.IsFirstKillBoss(nest->posId) || !MonsterSystem::NestListOf(nest->posId)) continue;
        out.push_back(nest->posId);
    }
    return out;
}

engine::Routine HuntingFightSystem::StartHunting(int time) {
    // A time of 3 shows 3, 2 and 1 and goes on after three seconds; zero or less goes on at once.
    while (time > 0) {
        if (isDisplayTxt) SetTime(time);
        co_await engine::Seconds(1.f);
        time -= 1;
    }
    // Silence lasts for one countdown: the flag is restored here, and a failed attempt below
    // clears it again before starting its retry.
    isDisplayTxt = true;
    HideTxt();
    int wait = 0;
    SoldierSystem* soldiers = SoldierSystem::Existing();
    if (!soldiers || soldiers->FollowLst()->empty()) {
        wait = NoSoldierWait;
    } else {
        const std::vector<int> nests = Candidates();
        if (nests.empty()) {
            wait = NoNestWait;
        } else {
            EnemyLst->clear();
            nestPosId = nests[size_t(engine::Rng::Int(0, int(nests.size())))];
            if (auto list = MonsterSystem::NestListOf(nestPosId))
                EnemyLst->insert(EnemyLst->end(), list->begin(), list->end());
            EnterFight();
            co_return;
        }
    }
    // A silent retry: the next countdown runs without its text.
    isDisplayTxt = false;
    StartCountdown(wait);
}

void HuntingFightSystem::HideTxt() {
    if (NumberTxtEntity* txt = txtEntity.Get()) txt->gameObject()->SetActive(false);
}

void HuntingFightSystem::SetTime(int time) {
    // Kept in a member because the text entity may arrive after further seconds have passed; the
    // callback then shows the latest time, not the one that was current at the request. Until it
    // arrives, each shown second requests another, hence the check for duplicates.
    timeStr = GameDataUtils::GetDownTimeStr(int64_t(time), std::string_view{});
    if (NumberTxtEntity* txt = txtEntity.Get(); txt && txt->Available()) {
        txt->SetString(timeStr);
        txt->gameObject()->SetActive(true);
        return;
    }
    auto* entities = framework::Svc<framework::EntityService>();
    PointMgr* points = PointMgr::Existing();
    if (!entities || !points || !points->huntingPoint) return;
    auto data = std::make_shared<CommonData>(EntityExtension::GenerateSerialId(), TextEntityId);
    data->SetPosition(points->huntingPoint->position() + glm::vec3(1.f, 1.5f, -1.f));
    engine::Ref<HuntingFightSystem> self(this);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self](framework::Entity* e) {
            HuntingFightSystem* s = self.Get();
            auto* txt = e ? e->LogicAs<NumberTxtEntity>() : nullptr;
            if (!txt) return;
            // The countdown is shown once: a duplicate goes at once.
            if (!s || (s->txtEntity && s->txtEntity->Available())) {
                if (auto* entities = framework::Svc<framework::EntityService>())
                    EntityExtension::HideEntity(*entities, txt);
                return;
            }
            s->txtEntity = txt;
            txt->SetString(s->timeStr);
        },
        data);
}

// ---- the fight ----

void HuntingFightSystem::EnterFight() {
    isFinishFight = false;
    fightTime = 0.f;
    isHunting = true;
    if (SoldierSystem* soldiers = SoldierSystem::Existing()) {
        // The soldiers move from the follow list to this side rather than being in both.
        // ReturnSoldiers appends those still in AntLst to the follow list again.
        AntLst->insert(AntLst->end(), soldiers->FollowLst()->begin(), soldiers->FollowLst()->end());
        soldiers->FollowLst()->clear();
    }
    for (const auto& entry : platform::TransformList(*EnemyLst))
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
            unit->SetCampType(CampType::Enemy);
            unit->m_OwnerCtr = this;
            unit->EnterFight();
        }
    for (const auto& entry : platform::TransformList(*AntLst))
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
            unit->m_OwnerCtr = this;
            unit->EnterFight();
        }
    SetBehavoirGlobalVariables();
    FireEventNow<HuntEventAgrs>(this, nestPosId, 1);
}

void HuntingFightSystem::SetBehavoirGlobalVariables() {
    const glm::vec3 c =
        PointMgr::Existing() ? PointMgr::Existing()->GetInsectNestPoints(nestPosId) : glm::vec3(0.f);
    // A 6 by 6 square on the ground around the nest: a centre at x 10, z 4 covers x 7 to 13 and z
    // 1 to 7. It is stored because AddFightInsect hands it to later summons.
    rect = platform::Rect{c.x - 3.f, c.z - 3.f, 6.f, 6.f};
    for (const auto& entry : *AntLst)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry)))
            if (platform::BehaviorTree* tree = unit->m_BehaviourTree.Get()) {
                tree->SetVariable("AllEnemy", EnemyLst);
                tree->SetVariable("FightRect", rect);
            }
    for (const auto& entry : *EnemyLst)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry)))
            if (platform::BehaviorTree* tree = unit->m_BehaviourTree.Get()) {
                tree->SetVariable("AllEnemy", AntLst);
                tree->SetVariable("FightCenterPos", c);
            }
}

void HuntingFightSystem::OnUpdate() {
    if (isHunting) {
        fightTime += engine::Time::dt;
        // Running out of time counts as a loss. FinishFight clears isHunting through StopHunt, so
        // the clock stops with it.
        if (fightTime > MaxFightTime) FinishFight(false);
    }
    TapHuntCamp();
}

bool HuntingFightSystem::HitsHuntCamp() const {
    InputComponent* input = GameEntry::Input();
    engine::Camera* cam = engine::Cameras::Main();
    if (!input || !input->rayInput || !cam) return false;
    engine::RayHit hit;
    const glm::vec3 pointer = input->rayInput->GetMousePos();
    if (!engine::Physics::RayCast(cam->ScreenRay(glm::vec2(pointer)), TapDistance,
                                  engine::Physics::kAllLayers, hit) ||
        !hit.transform)
        return false;
    // The tag is looked for on the parent of the object that was hit, so a hit on an object
    // without a parent does not count.
    engine::Transform* parent = hit.transform->parent();
    return parent && parent->gameObject()->CompareTag("HuntCamp");
}

void HuntingFightSystem::TapHuntCamp() {
    InputComponent* input = GameEntry::Input();
    if (!input || !input->rayInput) return;
    // The form and widget checks cost a hit test of the whole screen: only for a press or
    // the release of a tap.
    const bool down = input->rayInput->IsMouseDown();
    if (!down && !(isClick && input->rayInput->IsMouseUp())) return;
    if (HuntFormOpen() || Tools::IsPointerOverGameObject()) return;
    // A tap has two halves: the press must hit the camp and records the time, and the release must
    // come within TapTime and hit it again. Real time is used for the length of the hold.
    if (down && HitsHuntCamp()) {
        isClick = true;
        clickTime = engine::Time::realSinceStart;
    }
    if (input->rayInput->IsMouseUp() && isClick) {
        // A hold longer than a tap is a drag of the map.
        if (engine::Time::realSinceStart - clickTime > TapTime) {
            isClick = false;
            return;
        }
        if (!HitsHuntCamp()) return;
        isClick = false;
        if (auto* sound = framework::Svc<framework::SoundService>())
            if (PointMgr* points = PointMgr::Existing(); points && points->huntingPoint)
                SoundExtension::PlaySound(*sound, TapSound, points->huntingPoint->position());
        if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(UIFormId::UISoldierHunt);
    }
}

void HuntingFightSystem::RemoveEntity(engine::Transform* tr, std::function<void()> callBack,
                                      bool isWithdraw) {
    (void)callBack;
    (void)isWithdraw;
    auto* unit = InsectBaseEntity::Of(tr);
    if (unit) unit->RemoveDefPropertyDead();
    engine::Ref<HuntingFightSystem> self(this);
    if (Take(*AntLst, tr)) {
        // The finish is delayed, so the time limit can get there first; FinishFight then finds
        // isFinishFight set and does nothing.
        if (AntLst->empty())
            TimerTool::OpenOnce(FinishDelay, [self] {
                if (HuntingFightSystem* s = self.Get()) s->FinishFight(false);
            });
        FireEvent<SoldierNumChangeEventArgs>(this);
        return;
    }
    Take(*EnemyLst, tr);
    if (dynamic_cast<MonsterBaseEntity*>(unit)) {
        // The nest's own list is updated too, or the next hunt on it would copy the fallen monster
        // into EnemyLst.
        if (auto list = MonsterSystem::NestListOf(nestPosId)) Take(*list, tr);
        m_DeadLst->push_back(tr);
    }
    if (EnemyLst->empty())
        TimerTool::OpenOnce(FinishDelay, [self] {
            if (HuntingFightSystem* s = self.Get()) s->FinishFight(true);
        });
}

void HuntingFightSystem::AddFightInsect(engine::Transform* ent, CampType campType) {
    (void)campType;
    auto* unit = InsectBaseEntity::Of(ent);
    if (!unit) return;
    // Summons always join the soldiers.
    AntLst->push_back(ent);
    // A summon joins after SetBehavoirGlobalVariables has run for the others, so it gets its
    // owner, targets and area here.
    unit->m_OwnerCtr = this;
    if (platform::BehaviorTree* tree = unit->m_BehaviourTree.Get()) {
        tree->SetVariable("AllEnemy", EnemyLst);
        tree->SetVariable("FightRect", rect);
    }
}

void HuntingFightSystem::ReturnSoldiers() {
    // Whatever is still in m_DeadLst is hidden, which is why a win empties that list beforehand.
    // The event goes out last, when the soldiers are already back in the follow list.
    for (const auto& entry : *m_DeadLst)
        HideUnit(LiveUnit(entry));
    if (SoldierSystem* soldiers = SoldierSystem::Existing())
        soldiers->FollowLst()->insert(soldiers->FollowLst()->end(), AntLst->begin(), AntLst->end());
    AntLst->clear();
    EnemyLst->clear();
    m_DeadLst->clear();
    FireEventNow<SoldierAutoAssignEventArgs>(this, nullptr);
}

void HuntingFightSystem::FinishFight(bool success) {
    if (isFinishFight) return;
    isFinishFight = true;
    // StopHunt stops all routines of this system, so the next countdown has to be started after
    // it; the other way round, the hunts would end here.
    StopHunt();
    if (success) {
        StartCountdown(WinWait);
        // The corpses are made from m_DeadLst, which is then cleared so that ReturnSoldiers does
        // not hide those same monsters.
        if (MonsterSystem* monsters = MonsterSystem::Existing(); monsters && !m_DeadLst->empty())
            monsters->CreatDeathEntity(*m_DeadLst, nestPosId, false, false);
        m_DeadLst->clear();
    } else {
        StartCountdown(LoseWait);
    }
    ReturnSoldiers();
}

void HuntingFightSystem::StopHunt() {
    isHunting = false;
    engine::StopAllRoutines(this);
    HideTxt();
    // Survivors of both sides leave the fight and lose their target list. This needs the side
    // lists still filled, so it runs before ReturnSoldiers.
    for (const auto& side : {EnemyLst, AntLst})
        for (const auto& entry : *side)
            if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) {
                unit->FightFinish(SceneType::Hunting);
                if (platform::BehaviorTree* tree = unit->m_BehaviourTree.Get())
                    tree->SetVariable("AllEnemy", platform::TransformListPtr());
            }
    FireEventNow<HuntEventAgrs>(this, nestPosId, 0);
}

void HuntingFightSystem::StopFight(int posId) {
    // A request for a nest that is not being hunted right now is ignored, and a running countdown
    // goes on.
    if (!isHunting || posId != nestPosId) return;
    StopHunt();
    ReturnSoldiers();
    isDisplayTxt = true;
    StartCountdown(StopFightWait);
}

void HuntingFightSystem::HuntPosId(int posId) {
    auto list = MonsterSystem::NestListOf(posId);
    // Checked before anything is stopped, so a nest without a list leaves the present hunt alone.
    // After that the order counts: StopHunt reports the end for the old nestPosId, ReturnSoldiers
    // refills the follow list that EnterFight draws from, and then the nest changes.
    if (!list) return;
    StopHunt();
    ReturnSoldiers();
    nestPosId = posId;
    EnemyLst->insert(EnemyLst->end(), list->begin(), list->end());
    EnterFight();
}

void HuntingFightSystem::Continue() {
    // Set before the start, so the countdown shows its text even after a silent retry.
    isDisplayTxt = true;
    StartCountdown(ContinueWait);
}

} // namespace Moru

/*
 * Keeps the nests populated: it spawns their groups, cools and refills beaten nests, records
 * kills, places the crown and opens the info form on a tap. The saved nestMonsterDic holds each
 * nest's state, while nestDic holds the transforms of the shown monsters under the same posId.
 * BuildScene has to fetch m_SaveData before the tick, the kill handling or the crown can do
 * anything. Monsters and crown arrive through callbacks, so a group counts as complete only when
 * its last member has been shown.
 */
#include "combat/fighters/MonsterSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "combat/IFight.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "formulas/EquationUtility.h"
#include "core/TimerTool.h"
#include "core/Tools.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Rng.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "save/records/SaveMeatCollectMgr.h"
#include "save/records/SaveMonsterMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/input/InputComponent.h"
#include "shell/sound/SoundExtension.h"
#include "shell/forms/WidgetHelpers.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/rows/InsectRows.h"

namespace Moru {

namespace {
// Gives null for an empty reference or an object without a monster component, so callers can pass
// list entries on unchecked.
MonsterBaseEntity* MonsterOf(engine::Transform* t) {
    return t && t->gameObject() ? t->gameObject()->Get<MonsterBaseEntity>() : nullptr;
}

bool IsFighting() {
    GameMgr* mgr = GameMgr::Existing();
    return mgr && mgr->isFighting;
}
} // namespace

// ---- CrownEntity ----

void CrownEntity::OnLateUpdate() {
    engine::Transform* self = transform();
    engine::Transform* target = targetTF.Get();
    if (!self || !target || !Available()) return;
    self->Rotate(glm::vec3(0.f, TurnSpeed * engine::Time::dt, 0.f));
    // The position is set in the late update, after regular updates have moved the target, so the
    // crown does not trail behind. It sits half a unit along the target's own up axis.
    self->SetPosition(target->position() + 0.5f * target->up());
}

// ---- build and refill ----

void MonsterSystem::BuildScene(std::function<void(int)> callback) {
    m_SaveData = SaveMonsterMgr::Instance().saveData.get();
    if (m_SaveData) {
        for (auto& [posId, nest] : m_SaveData->nestMonsterDic) {
            if (!nest) continue;
            // Nest 0 is unlocked on every build, whatever the save says.
            if (posId == 0) nest->isUnLock = true;
            // Dead and cooling nests are left out; NestTick brings them back.
            if (!nest->isDie && !nest->isCD && nest->isUnLock) CreatNestMonster(nest);
        }
    }
    // Waiting starts after the spawn requests, so m_FinishLoadAssets already lists them.
    StartWaitLoad(std::move(callback));
}

void MonsterSystem::Init() {
    // A second Init must not start a second routine, as two would run every cooldown at double
    // speed.
    if (!m_Ticking) {
        m_Ticking = true;
        engine::StartRoutine(this, MonsterCDTime());
    }
    m_OnEnterFight.Subscribe<EnterFightEventArgs>(
        [this](const void* s, EnterFightEventArgs& e) { EnterFightEvent(s, e); });
    m_OnExitFightScene.Subscribe<ExitFightSceneEventArgs>(
        [this](const void* s, ExitFightSceneEventArgs& e) { ExitFightSceneEvent(s, e); });
}

void MonsterSystem::OnDestroyed() {
    m_OnEnterFight.Unsubscribe();
    m_OnExitFightScene.Unsubscribe();
    ReleaseInstance();
}

// Fills one nest with a fresh group, hiding whatever group it still had. The nest counts as alive
// from the start of the call, before any monster is shown.
void MonsterSystem::CreatNestMonster(const std::shared_ptr<SaveNestData>& nest) {
    if (!nest) return;
    nest->isDie = false;
    nest->isCD = false;
    const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetDataById(nest->id);
    // This is a reference to the slot in nestDic, so assigning to it below stores the new list in
    // the map.
    auto& list = nestDic[nest->posId];
    if (list) {
        auto* entities = framework::Svc<framework::EntityService>();
        for (auto& ref : *list)
            if (MonsterBaseEntity* old = MonsterOf(ref.Get()); old && entities)
                EntityExtension::HideEntity(*entities, old);
        list->clear();
    } else {
        list = std::make_shared<platform::TransformList>();
    }
    if (!row) {
        engine::Log::Error("nest " + std::to_string(nest->posId) + " holds no nest row " +
                           std::to_string(nest->id));
        return;
    }
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    // The callbacks share ownership of the list, because the slot behind the reference may be
    // erased by CreatDeathEntity before they run.
    platform::TransformListPtr group = list;
    for (int i = 0; i < nest->monsterNum; ++i) {
        int serialId = EntityExtension::GenerateSerialId();
        // The entry is set before the request, so a callback that comes at once finds it and its
        // true is not overwritten.
        m_FinishLoadAssets[serialId] = false;
        auto data = std::make_shared<MonsterData>(serialId, row->EntityID(), FightType::LandHunting, nest);
        InsectType insectType = row->InsectType();
        EntityExtension::ShowEntityCallBack(
            *entities,
            [this, nest, group, serialId, insectType](framework::Entity* shown) {
                auto* monster = shown ? shown->LogicAs<MonsterBaseEntity>() : nullptr;
                // Set even when no monster came, so a failed load does not stay pending.
                m_FinishLoadAssets[serialId] = true;
                if (!monster) return;
                monster->SetPathfId(NestPathNode, PathType::AI);
                monster->SetInsectGroupType(InsectGroupType::Boss);
                monster->SetCampTypeValue(CampType::Enemy);
                if (monster->m_InsectBaseData) monster->m_InsectBaseData->Id = nest->id;
                monster->SetInsectType(insectType);
                group->emplace_back(monster->transform());
                // Only the callback that completes the group goes on. With three monsters the
                // first two return here and the third fires the event; if one fails to show, the
                // count is not reached and no event is fired.
                if (int(group->size()) != nest->monsterNum) return;
                bool isFirst = SaveMonsterMgr::Instance().IsFirstKillBoss(nest->posId);
                if (isFirst) DisplayCrown();
                FireEvent<CreateMonsterEventArgs>(this, nest->posId, nest->lv, monster->GetInsectType(),
                                                  isFirst);
            },
            data);
    }
}

engine::Routine MonsterSystem::MonsterCDTime() {
    // The one-second wait is the unit of the countdown in NestTick, which takes 1 off CD on each
    // call.
    co_await engine::Seconds(1.f);
    while (true) {
        NestTick();
        co_await engine::Seconds(1.f);
    }
}

void MonsterSystem::NestTick() {
    if (!m_SaveData) return;
    for (auto& [posId, nest] : m_SaveData->nestMonsterDic) {
        if (!nest) continue;
        // A beaten nest starts cooling only once its corpses have been carried off. It then skips
        // the rest of this tick, so a CD of 10 reaches 0, and the refill is tried, on the tenth
        // tick after this one.
        if (nest->isDie && SaveMeatCollectMgr::Instance().CheckPosCarryFinish(nest->posId)) {
            nest->isCD = true;
            nest->isDie = false;
            nest->CD = 10.f;
            nest->id = 0;
            continue;
        }
        if (!nest->isCD) continue;
        nest->CD -= 1.f;
        if (nest->CD > 0.f) continue;
        // The refresh shows its success by clearing isCD, which is what the next test reads.
        SaveMonsterMgr::Instance().RefreshNestMonster(*nest);
        // No free row: the nest keeps cooling and tries again on the next tick.
        if (nest->isCD) continue;
        CreatNestMonster(nest);
    }
}

// ---- kills ----

void MonsterSystem::CreatDeathEntity(const platform::TransformList& monsters, int nestPosId, bool isCrown,
                                     bool isHunting) {
    if (monsters.empty()) {
        engine::Log::Error("error.......");
        return;
    }
    if (!m_SaveData) return;
    auto it = m_SaveData->nestMonsterDic.find(nestPosId);
    // A position with no saved nest leaves everything unchanged: no corpse, no kill record and no
    // event.
    if (it == m_SaveData->nestMonsterDic.end() || !it->second) return;
    std::shared_ptr<SaveNestData> nest = it->second;
    InsectType firstType = static_cast<InsectType>(0);
    bool typed = false;
    for (const auto& ref : monsters) {
        MonsterBaseEntity* monster = MonsterOf(ref.Get());
        if (!monster) continue;
        // The first monster still present gives the type recorded for the whole group.
        if (!typed) {
            firstType = monster->GetInsectType();
            typed = true;
        }
        monster->CreateDeadEntity(nest->deadEntityId, glm::vec3(0.f));
    }
    // The nest is marked dead in the save and leaves nestDic together, so the crown and
    // GetInsectPos no longer find the hidden group.
    nest->isDie = true;
    nestDic.erase(nestPosId);
    int id = nest->id, lv = nest->lv;
    const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetDataById(id);
    float growth = row ? row->GrowthFactor() : 0.f;
    auto& kills = m_SaveData->killInfoList;
    // There is one record per insect type. A later kill changes only its level: a type beaten at
    // level 3 and then at 5 keeps its first id and growth factor and reads level 5.
    auto known = std::find_if(kills.begin(), kills.end(),
                              [&](const auto& k) { return k && k->insectType == firstType; });
    std::shared_ptr<SaveInsectInfo> record;
    if (known != kills.end()) {
        record = *known;
        record->lv = lv;
    } else {
        record = std::make_shared<SaveInsectInfo>();
        record->id = id;
        record->lv = lv;
        record->growthFactor = growth;
        record->insectType = firstType;
        kills.push_back(record);
    }
    SaveMonsterMgr::Instance().KillBossSuccess();
    // Fired last, when the save already holds the kill. The id sent is the record's, which for a
    // known type is the one from its first kill.
    FireEvent<KillInsectEventAgrs>(this, lv, firstType, nestPosId, isCrown, isHunting, record->id);
}

// ---- crown ----

void MonsterSystem::DisplayCrown() {
    if (nestDic.empty() || IsFighting() || !m_SaveData) return;
    std::shared_ptr<SaveNestData> crowned;
    // If several nests qualify, the last one visited gets the crown.
    for (auto& [posId, nest] : m_SaveData->nestMonsterDic)
        if (nest && SaveMonsterMgr::Instance().IsFirstKillBoss(nest->posId)) crowned = nest;
    platform::TransformListPtr list;
    if (crowned) {
        auto it = nestDic.find(crowned->posId);
        // A nest whose monsters are not shown yet gives no list, so the crown is hidden for now.
        // The spawn callback calls this again when the group is complete.
        if (it != nestDic.end() && it->second && !it->second->empty()) list = it->second;
    }
    if (!list) {
        if (CrownEntity* crown = crownEnt.Get()) crown->gameObject()->SetActive(false);
        return;
    }
    // The crown entity is created once and then reused, so later calls only move it to another
    // group.
    if (crownEnt) {
        FollowCrown(list);
        return;
    }
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    auto data = std::make_shared<CommonData>(EntityExtension::GenerateSerialId(), CrownEntity::EntityId);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [this, list](framework::Entity* shown) {
            auto* crown = shown ? shown->LogicAs<CrownEntity>() : nullptr;
            if (!crown) return;
            crownEnt = crown;
            FollowCrown(list);
        },
        data);
}

void MonsterSystem::FollowCrown(const platform::TransformListPtr& monsters) {
    CrownEntity* crown = crownEnt.Get();
    // The list is checked again because the crown may arrive after the group has been cleared.
    if (!crown || !monsters || monsters->empty()) return;
    crown->gameObject()->SetActive(true);
    // The upper bound is exclusive: a group of three draws index 0, 1 or 2.
    engine::Transform* monster = (*monsters)[size_t(engine::Rng::Int(0, int(monsters->size())))].Get();
    // A monster without a "UI" child gives no target, and OnLateUpdate then leaves the crown where
    // it is.
    crown->SetFollowTarget(monster ? monster->FindChild("UI") : nullptr);
    crown->transform()->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}

void MonsterSystem::EnterFightEvent(const void*, EnterFightEventArgs& enter) {
    if (enter.sceneType != SceneType::Boss) return;
    // The nest stays marked as the coming fight until ExitFightSceneEvent sets it back to 0.
    if (GameMgr* mgr = GameMgr::Existing()) mgr->willFightNestPosId = enter.nestPosId;
    if (CrownEntity* crown = crownEnt.Get()) crown->gameObject()->SetActive(false);
}

void MonsterSystem::ExitFightSceneEvent(const void*, ExitFightSceneEventArgs&) {
    if (GameMgr* mgr = GameMgr::Existing()) mgr->willFightNestPosId = 0;
    // DisplayCrown does nothing while isFighting is set, so it is called a frame's length later
    // and not inside the exit event. The Ref gives null if the system is destroyed in the
    // meantime.
    engine::Ref<MonsterSystem> self(this);
    TimerTool::OpenOnce(engine::Time::dt, [self] {
        if (MonsterSystem* s = self.Get()) s->DisplayCrown();
    });
}

// ---- queries ----

void MonsterSystem::PauseBehavior(bool pause) {
    for (auto& [posId, list] : nestDic) {
        if (!list) continue;
        for (auto& ref : *list)
            if (MonsterBaseEntity* monster = MonsterOf(ref.Get())) {
                if (pause)
                    monster->DisableBehavior();
                else
                    monster->EnableBehavior();
            }
    }
}

glm::vec3 MonsterSystem::GetInsectPos(InsectType type) const {
    for (const auto& [posId, list] : nestDic) {
        if (!list || list->empty()) continue;
        // Looking at the first monster is enough, since CreatNestMonster gives a whole group the
        // type of its row.
        MonsterBaseEntity* first = MonsterOf(list->front().Get());
        if (first && first->GetInsectType() == type) return first->transform()->position();
    }
    // The zero vector stands for "none found", so callers cannot tell it from a monster at the
    // origin.
    return glm::vec3(0.f);
}

IdleNum MonsterSystem::GetCurHighestCE() const {
    SaveMonsterMgr& mgr = SaveMonsterMgr::Instance();
    if (!mgr.saveData) return IdleNum();
    std::shared_ptr<SaveNestData> nest = mgr.GetTempNest(mgr.saveData->curHighestNestIndex);
    if (!nest) return IdleNum();
    MonsterInfo info = mgr.GetMonsterInfo(*nest);
    // A plain product without the small-group bonus of GetUITipInfo: two monsters of CE 100 give
    // 200 here, while the info form shows 220.
    return EquationUtility::GetCE(info.ATK, info.DEF, info.HP) * nest->monsterNum;
}

#if ANT_DEVELOPER_TOOLS
void MonsterSystem::SetTestMonster(int id) {
    // The monsters are hidden before the lists are cleared, because the lists hold the references
    // needed to reach them.
    if (auto* entities = framework::Svc<framework::EntityService>())
        for (auto& [posId, list] : nestDic)
            if (list)
                for (auto& ref : *list)
                    if (MonsterBaseEntity* m = MonsterOf(ref.Get()))
                        EntityExtension::HideEntity(*entities, m);
    nestDic.clear();
    SaveMonsterMgr::Instance().SetTestData(id);
    // The raw pointer is fetched again after SetTestData, so the loop below does not rest on save
    // data that was replaced.
    m_SaveData = SaveMonsterMgr::Instance().saveData.get();
    if (!m_SaveData) return;
    // Every nest is spawned, including locked, dead or cooling ones.
    for (auto& [posId, nest] : m_SaveData->nestMonsterDic)
        CreatNestMonster(nest);
}
#endif

// ---- taps ----

void MonsterSystem::OnUpdate() {
    TapMonster();
}

void MonsterSystem::TapMonster() {
    InputComponent* input = GameEntry::Input();
    if (!input || !input->rayInput || !input->rayInput->IsMouseUp()) return;
    // A tap on the interface must not also reach the monster behind it.
    if (IsFighting() || Tools::IsPointerOverGameObject()) return;
    engine::Camera* cam = engine::Cameras::Main();
    if (!cam) return;
    glm::vec3 pointer = input->rayInput->GetMousePos();
    engine::RayHit hit;
    int layer = engine::Layers::ByName("Monster");
    // ByName gives a negative number for an unknown layer. The test comes first because shifting
    // by a negative amount is undefined.
    if (layer < 0 || !engine::Physics::RayCast(cam->ScreenRay(glm::vec2(pointer)),
                                               engine::Physics::kUnlimited, 1u << layer, hit))
        return;
    if (!hit.transform) return;
    glm::vec3 d = hit.transform->position() - cam->transform()->position();
    // Both sides are squared distances, which saves a square root. The distance runs to the hit
    // object's own position, not to the point the ray struck.
    if (!(glm::dot(d, d) < TapDistanceSqr)) return;
    // The object that is hit is a child; the monster component is looked up on its parent.
    engine::Transform* parent = hit.transform->parent();
    MonsterBaseEntity* monster = MonsterOf(parent);
    if (!monster || !monster->IsHealth()) return;
    if (monster->m_OwnerCtr && monster->isFighting) return;
    // The sound plays before the tip is built, so a monster of no nest still answers a tap, though
    // no form opens for it.
    if (auto* sound = framework::Svc<framework::SoundService>())
        SoundExtension::PlaySound(*sound, TapSound, static_cast<EntityMoru*>(monster));
    if (auto tip = monster->GetUITipInfo())
        if (GameUIMgr* ui = GameUIMgr::Instance()) ui->OpenUI(UIFormId::UIMonsterInfo, tip);
}

} // namespace Moru

/*
 * Shows the state of the cure queue in the scene: models, props, bars, effects and bodies.
 * OnBuildScene binds the queue to the room and soldier records, and DelayStart begins the first
 * cure pass a second later. The queue then calls back through the overrides to open or close a bed
 * and to place bodies. Bars and effects are tracked by soldier in barDic and effectDic, so closing
 * a bed can find what opening it made. The model and props arrive by callback, so code that needs
 * them waits or tries again.
 */
#include "colony/rooms/RoomMedicalSystem.h"

#include <glm/gtc/quaternion.hpp>

#include "shell/scenes/PointMgr.h"
#include "colony/rooms/RoomProps.h"
#include "combat/effects/Effect.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/KeptMemory.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "events/ColonyEvents.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "platform/Ease.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/TipForms.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

void RoomMedicalEntity::OnInit(const framework::UserData& userData) {
    EntityOther::OnInit(userData);
    saveData = &SaveWorldMgr::Instance().SaveData()->roomMedicalData;
    // Child n is the place of bed n + 1: with count 2, children 0 and 1 show and the rest are
    // hidden.
    for (size_t n = 0; n < transform()->ChildCount(); ++n)
        transform()->Child(n)->gameObject()->SetActive(int(n) < saveData->count);
}

void RoomMedicalSystem::OnBuildScene() {
    soldierData = &SavePlayerMgr::Instance().GetSholdierData();
    BindQueue(m_SaveData, soldierData);
}

void RoomMedicalSystem::DelayStart() {
    RoomSystemBase::DelayStart();
    if (!m_SaveData) return;
    engine::Ref<RoomMedicalSystem> self(this);
    TimerTool::OpenOnce(1.f, [self] {
        if (RoomMedicalSystem* room = self.Get()) {
            // Set before the first pass, so InitCureAnt already runs with the room marked as
            // initialised.
            room->isInit = true;
            room->InitCureAnt();
        }
    });
}

void RoomMedicalSystem::OnStart() {
    engine::StartRoutine(this, DeadSoldierReminder());
}

void RoomMedicalSystem::GenerateMedicalItems() {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    engine::Ref<RoomMedicalSystem> self(this);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self](framework::Entity* shown) {
            RoomMedicalSystem* room = self.Get();
            auto* model = shown ? dynamic_cast<RoomMedicalEntity*>(shown->Logic()) : nullptr;
            if (!room || !model) return;
            room->entity = model;
            // The props cover the locked beds from the last one backwards.
            std::vector<glm::vec3> places;
            // The test runs before the decrement, so the unsigned index goes from the last child
            // down to 0 without wrapping.
            for (size_t n = model->transform()->ChildCount(); n-- > 0;)
                places.push_back(model->transform()->Child(n)->position());
            auto* service = framework::Svc<framework::EntityService>();
            // With 6 places and 2 open beds, 4 props are requested, over children 5, 4, 3 and 2.
            // The last test guards against a model with fewer children than MaxBeds.
            for (int i = 0; service && i < MaxBeds - room->m_SaveData->count && i < int(places.size()); ++i) {
                auto prop =
                    std::make_shared<SundriesData>(EntityExtension::GenerateSerialId(), SundriesEntityId);
                prop->SetPosition(places[size_t(i)] + glm::vec3(0.f, 0.85f, 0.f));
                EntityExtension::ShowSundries(
                    *service,
                    [self](framework::Entity* p) {
                        RoomMedicalSystem* r = self.Get();
                        // Props join the list as they arrive. When they arrive in the order
                        // requested, the back of the list covers the lowest locked bed, which is
                        // the one ShowRoomMedicalItems opens next.
                        if (auto* s = p ? dynamic_cast<SundriesEntity*>(p->Logic()) : nullptr; r && s)
                            r->sundriesEntity.emplace_back(s);
                    },
                    prop);
            }
        },
        ModelData(EntityExtension::GenerateSerialId(), ModelEntityId));
}

engine::Transform* RoomMedicalSystem::BedOf(int bed) const {
    RoomMedicalEntity* model = entity.Get();
    // Beds are numbered from 1 and children from 0, so bed 1 is child 0. Callers must handle null,
    // which also stands for a model that has not arrived.
    if (!model || bed < 1 || size_t(bed) > model->transform()->ChildCount()) return nullptr;
    return model->transform()->Child(size_t(bed - 1));
}

void RoomMedicalSystem::ShowRoomMedicalItems(int count) {
    // Bed 1 is not opened through here, and a count past the last bed is ignored.
    if (count < 2 || count > MaxBeds) return;
    if (sundriesEntity.empty()) {
        engine::Log::Error("医疗装置暂未生成");
        engine::Ref<RoomMedicalSystem> self(this);
        // With no prop to take away, the whole step is put off for a second, so neither the bed
        // nor the queue changes yet.
        TimerTool::OpenOnce(1.f, [self, count] {
            if (RoomMedicalSystem* room = self.Get()) room->ShowRoomMedicalItems(count);
        });
        return;
    }
    // Taken before pop_back removes the entry; the result can be null if the prop is already gone,
    // and then just the hiding is skipped.
    SundriesEntity* last = sundriesEntity.back().Get();
    sundriesEntity.pop_back();
    auto* entities = framework::Svc<framework::EntityService>();
    if (entities && last) EntityExtension::HideEntity(*entities, last);
    PopInPlace(BedOf(count));
    OpenBeds(count);
}

void RoomMedicalSystem::HealSoldier(const Soldier& soldier) {
    if (SoldierSystem* soldiers = SoldierSystem::Existing()) soldiers->CureSholdier(soldier);
}

// The soldier is taken by value because the routine can outlive the caller's reference while it is
// suspended.
engine::Routine RoomMedicalSystem::SetProgressBar(Soldier soldier, int bed) {
    // The bar and the effect are both placed from the bed's transform, so nothing starts until the
    // model exists.
    while (!entity)
        co_await engine::EndOfFrame();
    engine::Transform* place = BedOf(bed);
    if (GameUIMgr* forms = GameUIMgr::Instance(); forms && place) {
        UIProgressBarData bar;
        bar.needTime = soldier->needTime;
        bar.finishTime = soldier->finishTime;
        bar.transform = place;
        if (std::optional<int> id = forms->OpenUI(
                UIFormId::UIProgressBar, framework::UserData(engine::MakeKeptRef<UIProgressBarData>(bar)))) {
            engine::Ref<RoomMedicalSystem> self(this);
            const int barId = *id;
            TimerTool::OpenOnce(engine::Time::dt, [self, soldier, barId] {
                if (RoomMedicalSystem* room = self.Get()) room->barDic[soldier.get()] = barId;
            });
        }
    }
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !place) co_return;
    auto effect = std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), BedEffectId, 0.f);
    // Half a unit down along the bed's own up direction, so a tilted bed keeps the effect beneath
    // it.
    effect->SetPosition(place->position() - place->up() * 0.5f);
    effect->SetRotation(glm::quat(glm::radians(glm::vec3(-90.f, 0.f, 0.f))));
    const int effectId = effect->SerialId();
    // Recorded when the effect is requested, without waiting for it to show.
    effectDic[soldier.get()] = effectId;
    EntityExtension::ShowEffect(*entities, effect);
}

void RoomMedicalSystem::OpenCureBed(const Soldier& soldier, int bed) {
    if (soldier) engine::StartRoutine(this, SetProgressBar(soldier, bed));
}

namespace {
void CloseBar(int id) {
    auto* ui = framework::Svc<framework::UIService>();
    // A form still loading is closed as well, so it does not open over a bed already vacated; an
    // unknown id is ignored.
    if (ui && (ui->HasUIForm(id) || ui->IsLoadingUIForm(id))) ui->CloseUIForm(id);
}

void HideCureEffect(int id) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    if (framework::Entity* e = entities->GetEntity(id)) EntityExtension::HideEntity(*entities, e->Logic());
}
} // namespace

void RoomMedicalSystem::CloseCureBed(const Soldier& soldier) {
    if (!soldier) return;
    if (auto it = effectDic.find(soldier.get()); it != effectDic.end()) {
        HideCureEffect(it->second);
        // The key is a bare pointer, so the entry goes together with the effect and cannot match a
        // later record at the same address.
        effectDic.erase(it);
    }
    if (auto it = barDic.find(soldier.get()); it != barDic.end()) {
        CloseBar(it->second);
        barDic.erase(it);
    }
}

void RoomMedicalSystem::CloseAllCureBeds() {
    for (const auto& [s, id] : barDic)
        CloseBar(id);
    for (const auto& [s, id] : effectDic)
        HideCureEffect(id);
    // The maps are emptied after both loops, because erasing inside them would invalidate the
    // iterators in use.
    barDic.clear();
    effectDic.clear();
}

void RoomMedicalSystem::PlaceBody(const Soldier& soldier, int p) {
    auto* entities = framework::Svc<framework::EntityService>();
    framework::Entity* body = entities && soldier ? entities->GetEntity(soldier->entityId) : nullptr;
    if (!body) return;
    // Navigation is switched off before the body is posed, so the agent does not steer it away
    // from its place in the line.
    if (auto* agent = body->gameObject()->Get<engine::NavAgent>()) agent->SetEnabled(false);
    if (auto* insect = dynamic_cast<InsectBaseEntity*>(body->Logic())) {
        insect->SetPathfId(12, PathType::AI);
        insect->PlayAnimationBool("IsIdle", true);
    }
    // Positions up to inCureNum belong to beds, and those bodies are hidden. The rest are counted
    // from the head of the line: with 2 in cure, position 5 takes waiting point 3.
    if (p <= inCureNum) {
        body->gameObject()->SetActive(false);
        return;
    }
    body->transform()->SetEuler(glm::vec3(40.f, 90.f, 90.f));
    if (PointMgr* points = PointMgr::Existing())
        body->transform()->SetPosition(points->GetSoldierWaitCureQueuePoint(p - inCureNum));
}

// Moves the line up after the queue has changed. It sets just visibility and position; the lying
// pose, idle animation and disabled agent come from PlaceBody.
void RoomMedicalSystem::RefreshBodies() {
    auto* entities = framework::Svc<framework::EntityService>();
    PointMgr* points = PointMgr::Existing();
    for (const Soldier& s : Wounded()) {
        framework::Entity* body = entities && s ? entities->GetEntity(s->entityId) : nullptr;
        if (!body) continue;
        if (s->isCure)
            body->gameObject()->SetActive(false);
        else if (points)
            body->transform()->SetPosition(points->GetSoldierWaitCureQueuePoint(s->cureIndex - inCureNum));
    }
}

void RoomMedicalSystem::FullTips(bool display) {
    FireEventNow<RoomTipsEventArgs>(this, RoomTipsType::Full, RoomType::Medical, display);
}

engine::Routine RoomMedicalSystem::DeadSoldierReminder() {
    while (true) {
        // The wait comes first, so no reminder appears at start, and a new random pause precedes
        // each check.
        co_await engine::Seconds(float(engine::Rng::Int(120, 180)));
        // Ends the routine for good once a second bed is open; a reminder that is merely not due
        // keeps it looping.
        if (!m_SaveData || m_SaveData->count > 1) co_return;
        if (soldierData &&
            DeadSoldierReminderDue(SaveWorldMgr::Instance().SaveData()->roomQueen, *soldierData))
            FireEventNow<GameTipsEventArgs>(this, GameTipsType::SoldierAntCollect, false);
    }
}

} // namespace Moru

/*
 * Runs the hatchery: shows the room, lays out its nests, sends ants for eggs, times the eggs and
 * turns each hatched one into a worker or a soldier. A nest moves through none, willUse, hatching,
 * canClickAni and clickedAni, then back to none, and most decisions here read that state together
 * with the record's eggId. Three routines start once the model is shown: one lays out the nests,
 * one sends carriers and one looks for ripe eggs. A tap then hatches the ripe eggs together.
 * Nests, eggs and soldiers live in the save records, so LayOutNests can rebuild the room and
 * recover carries that were cut short.
 */
#include "colony/queen/RoomHatchSystem.h"

#include <algorithm>
#include <limits>

#include "colony/ants/AntWorkEggStates.h"
#include "colony/ants/FreeAntSystem.h"
#include "shell/scenes/PointMgr.h"
#include "colony/rooms/RoomProps.h"
#include "colony/queen/RoomQueenSystem.h"
#include "colony/queen/WorkEggLaying.h"
#include "combat/effects/Effect.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/TimerTool.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/KeptMemory.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "events/ColonyEvents.h"
#include "events/EggEvents.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "events/RecordEvents.h"
#include "framework/DataTable.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"
#include "shell/forms/UIFingerData.h"
#include "platform/Ease.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "save/records/RecordServices.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/TipForms.h"
#include "shell/sound/SoundExtension.h"
#include "tables/rows/RoomLevelRows.h"

namespace Moru {

namespace {
// Gives null both when there is no PointMgr and when it finds no such point, so callers need a
// fallback position.
engine::Transform* PointNamed(const char* name) {
    PointMgr* points = PointMgr::Existing();
    return points ? points->GetChild(name) : nullptr;
}

// Used when the room is laid out, to pick out soldier eggs that wait to hatch but lie in no nest.
bool IsSoldierEgg(const SaveEggInfo& egg) {
    return egg.antType == AntType::Remote || egg.antType == AntType::Short;
}
} // namespace

// Both saved counters go up before either event is fired, so a listener that reads them finds the
// new totals.
void CountHatchedWorkAnt(const void* sender, AntType kind) {
    SaveRoomHatchData& hatch = SaveWorldMgr::Instance().SaveData()->roomHatch;
    ++hatch.areadyHatchCount;
    ++hatch.areadyHatchCountWorld;
    FireEvent<AntTotalChangeEventArgs>(sender, 0, 1);
    FireEvent<FinishHatchEggEventArgs>(sender, kind, 1);
}

// ---- the room model and its nests ----

void RoomHatchEntity::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    // Points into the live world record rather than at a copy, so writes through it reach the save
    // data.
    saveData = &SaveWorldMgr::Instance().SaveData()->roomHatch;
    // The room lays its nests out itself once it has started.
    gameObject()->SetActive(false);
    // The first two children of the model are the floors, and their children are the nest places.
    // All of them start hidden; LayOutNests turns on just those that have a record.
    for (size_t floor = 0; floor < 2 && floor < transform()->ChildCount(); ++floor) {
        engine::Transform* group = transform()->Child(floor);
        for (size_t k = 0; k < group->ChildCount(); ++k)
            group->Child(k)->gameObject()->SetActive(false);
    }
}

NestItem::NestItem(engine::GameObject* place, std::shared_ptr<UserNestInfo> record)
    : obj(place), userData(std::move(record)) {
    // The egg's resting place and size are taken before any animation touches it, because
    // FinishHatching puts the egg back to these values for the next use.
    if (engine::Transform* egg = Egg()) {
        eggOriPos = egg->position();
        eggOriScale = egg->localScale();
    }
    // The state is not read from the record but derived from eggId. An egg that was already ripe
    // therefore comes back as hatching, and the next hatching pass finds it ripe again from its
    // start time.
    const bool holdsEgg = userData && userData->eggId > 0;
    ShowEgg(holdsEgg);
    hatchNestState = holdsEgg ? HatchNestState::hatching : HatchNestState::none;
}

// The egg model is the first child of the nest place. Null means the place is gone or has no
// child, and callers must handle both.
engine::Transform* NestItem::Egg() const {
    engine::GameObject* place = obj.Get();
    return place && place->transform()->ChildCount() > 0 ? place->transform()->Child(0) : nullptr;
}

void NestItem::ShowEgg(bool show) {
    if (engine::Transform* egg = Egg()) egg->gameObject()->SetActive(show);
}

// Expects a nest with a record. The record is filled in before the progress bar is tried, so the
// egg hatches even when there is no UI to show the bar.
void NestItem::StartHatching(int eggId) {
    ShowEgg(true);
    hatchNestState = HatchNestState::hatching;
    const int64_t now = GameDataUtils::GetCurDayTotalSeconds();
    userData->eggId = eggId;
    userData->startTime = now;
    // With fewer than three work ants an egg takes 5 seconds, otherwise 10. The time is stored
    // with the egg, so a later change in the number of ants does not alter an egg already
    // hatching.
    userData->hatchingTime = SaveWorldMgr::Instance().GetTotalWorkAntNum() < 3 ? 5 : 10;
    GameUIMgr* forms = GameUIMgr::Instance();
    if (!forms || !obj) return;
    UIProgressBarData bar;
    bar.needTime = userData->hatchingTime;
    bar.finishTime = double(now + userData->hatchingTime);
    bar.transform = obj->transform();
    bar.scale = glm::vec3(0.25f);
    forms->OpenUI(UIFormId::UIProgressBar, framework::UserData(engine::MakeKeptRef<UIProgressBarData>(bar)));
}

// The record and state are cleared before the model is looked up, so the nest becomes free even if
// its egg model is missing.
void NestItem::FinishHatching() {
    userData->eggId = 0;
    hatchNestState = HatchNestState::none;
    engine::Transform* egg = Egg();
    if (!egg) return;
    // Running tweens must stop first, or they would go on to overwrite the scale and position
    // restored below.
    platform::Tweens::KillTarget(egg);
    egg->SetLocalScale(eggOriScale);
    egg->SetPosition(eggOriPos);
    egg->gameObject()->SetActive(false);
}

// ---- building the room ----

void RoomHatchSystem::BuildScene(std::function<void(int)> callBack) {
    // Must be set before GenerateSpiderWeb, which may go straight on to GenerateItems, where the
    // level and the ant number are accessed through it.
    m_SaveData = &SaveWorldMgr::Instance().SaveData()->roomHatch;
    GenerateSpiderWeb();
    StartWaitLoad(std::move(callBack));
}

void RoomHatchSystem::Init() {
    SubscribeAntAssign();
    // Other systems' buffs arrive here too, so both handlers let through only the type that brings
    // a temporary carrier. They capture this directly, which is why OnDisabled drops them.
    m_OnAddBuff.Subscribe<AddBuffEventArgs>([this](AddBuffEventArgs& buff) {
        if (buff.m_BuffType == BuffType::TMPCarryEggAnt) AddTMPBuffEvent(buff.buffId);
    });
    m_OnRemoveBuff.Subscribe<RemoveBuffEventArgs>([this](RemoveBuffEventArgs& buff) {
        if (buff.m_BuffType == BuffType::TMPCarryEggAnt) RemoveTMPBuffEvent(buff.buffId);
    });
}

void RoomHatchSystem::OnDisabled() {
    StandardAntSystem::OnDisabled();
    m_OnAddBuff.Unsubscribe();
    m_OnRemoveBuff.Unsubscribe();
}

// While the first room is locked, a web is shown in place of the hatchery, and neither the model
// nor a carrier is created here.
void RoomHatchSystem::GenerateSpiderWeb() {
    if (!SaveWorldMgr::Instance().SaveData()->roomHall.firstRoomLock) {
        GenerateItems();
        return;
    }
    spiderWebId = ShowAwaitedSundries(this, SpiderWebEntityId, glm::vec3(0.f));
}

void RoomHatchSystem::GenerateItems() {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    entityId = EntityExtension::GenerateSerialId();
    const int id = entityId;
    // Set to false before the model is requested, so a callback that runs at once can still leave
    // it true.
    m_FinishLoadAssets[id] = false;
    // The callbacks hold a handle instead of a bare pointer, since the room may be gone by the
    // time something is shown.
    engine::Ref<RoomHatchSystem> self(this);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self, id](framework::Entity* shown) {
            RoomHatchSystem* room = self.Get();
            if (!room) return;
            // Marked as finished even when nothing was shown, so a failed model does not leave
            // this entry open.
            room->m_FinishLoadAssets[id] = true;
            room->entity = shown ? dynamic_cast<RoomHatchEntity*>(shown->Logic()) : nullptr;
            if (!room->entity) return;
            // The delays keep these in order: nests are laid out after 1 second, ripe eggs are
            // first looked for after 3, and carriers are first sent after 10.
            engine::StartRoutine(room, room->InitializeRoom());
            engine::StartRoutine(room, room->StartCarryEgg());
            engine::StartRoutine(room, room->EggHatching());
        },
        std::make_shared<RoomHatchData>(id, ModelEntityId));
    // With no callback pending, none is left to set the flag later, so it is set here.
    if (!EntityExtension::HasPendingCallback(id)) m_FinishLoadAssets[id] = true;

    // The upper floor stays covered until an upgrade row with a station count completes.
    bool cleared = false;
    // Row n counts as completed once the level is n + 1. At level 4 rows 1, 2 and 3 are checked;
    // at level 1 none are, so the floor stays covered.
    if (auto* tables = framework::Svc<framework::DataTableService>())
        if (auto* table = tables->GetDataTable<Rows::DRRoomHatch>())
            for (int row = 1; row <= m_SaveData->levelNum() - 1 && !cleared; ++row)
                if (const Rows::DRRoomHatch* r = table->GetDataRow(row)) cleared = !r->UnlockCount().empty();
    if (!cleared) {
        auto clutter = std::make_shared<SundriesData>(EntityExtension::GenerateSerialId(), ClutterEntityId);
        clutter->SetPosition(ClutterPos);
        EntityExtension::ShowSundries(
            *entities,
            [self](framework::Entity* shown) {
                RoomHatchSystem* room = self.Get();
                if (room && shown) room->sundries = dynamic_cast<SundriesEntity*>(shown->Logic());
            },
            clutter);
    }

    // The hatchery always keeps exactly one regular carrier.
    m_SaveData->SetAntAssignNum(1);
    CreateCarryEggAnt(nullptr, EntityExtension::GenerateSerialId());
}

engine::Routine RoomHatchSystem::InitializeRoom() {
    co_await engine::Seconds(1.f);
    LayOutNests();
}

// Places are gathered floor by floor into one list, and place i belongs to record i of nestLst.
// That shared index is what ties a saved nest to its spot in the model, so the order of either
// list must not change.
void RoomHatchSystem::LayOutNests() {
    RoomHatchEntity* model = entity.Get();
    if (!model) return;
    // OnShow switched the whole model off; it becomes visible only now that the nests are about to
    // be set up.
    model->gameObject()->SetActive(true);
    m_AllNestLst.clear();
    for (size_t floor = 0; floor < 2 && floor < model->transform()->ChildCount(); ++floor) {
        engine::Transform* group = model->transform()->Child(floor);
        for (size_t k = 0; k < size_t(FloorPlaces) && k < group->ChildCount(); ++k)
            m_AllNestLst.emplace_back(group->Child(k)->gameObject());
    }
    auto& nests = m_SaveData->nestLst;
    // A save without any nests gets its first one here.
    if (nests.empty()) m_SaveData->CreateNest();
    auto& eggs = SaveEggMgr::Instance();
    m_UnlockNest.clear();
    for (size_t i = 0; i < m_AllNestLst.size(); ++i) {
        engine::GameObject* place = m_AllNestLst[i].Get();
        if (!place) continue;
        const bool used = i < nests.size();
        place->SetActive(used);
        if (!used) continue;
        // A nest holding an egg this game does not know (or no longer has) is emptied.
        if (int id = nests[i]->eggId; id > 0) {
            auto egg = eggs.GetEggById(id);
            if (!egg || !IsKnownEgg(*egg)) {
                engine::Log::Error(Format("hatchery nest {0}: egg {1} unknown, nest emptied", int(i), id));
                nests[i]->eggId = 0;
            }
        }
        AddNest(place, nests[i]);
    }
    // Carries cut short by leaving the game: into a free nest at once, else back onto the
    // queen room floor where a carrier fetches it when a nest frees.
    auto inNest = [&nests](int eggId) {
        return std::any_of(nests.begin(), nests.end(), [eggId](const auto& n) { return n->eggId == eggId; });
    };
    // Two kinds of egg have lost their way: those recorded as being carried, whose carrier is gone
    // after a restart, and soldier eggs waiting to hatch that no nest lists. The inNest check
    // keeps eggs that are already lying in a nest out of the list.
    std::vector<std::shared_ptr<SaveEggInfo>> lost = eggs.GetEggByEggState(EggState::Carrying);
    for (const auto& egg : eggs.GetEggByEggState(EggState::WaitHatch))
        if (IsSoldierEgg(*egg) && !inNest(egg->Id)) lost.push_back(egg);
    RoomQueenSystem* queen = RoomQueenSystem::Existing();
    for (const auto& egg : lost) {
        if (!IsKnownEgg(*egg)) continue;
        // Eggs lying in a nest are in WaitHatch, so the state is set before a nest is tried and
        // changed again below if none is free.
        egg->eggState = EggState::WaitHatch;
        if (NestItem* nest = GetFreeNest()) {
            nest->StartHatching(egg->Id);
            continue;
        }
        // The state is set even without a queen room; only placing the egg on its floor depends on
        // that room.
        egg->eggState = EggState::WaitCarry;
        if (queen) queen->CreateEggBySave(queen->GetNextLayEggPos(), egg);
    }
    // These eggs were promised to a carrier that had not picked them up. The promise ends with the
    // session, so they are open to be fetched again.
    for (const auto& egg : eggs.GetEggByEggState(EggState::WillCarry))
        egg->eggState = EggState::WaitCarry;
}

void RoomHatchSystem::AddNest(engine::GameObject* place, std::shared_ptr<UserNestInfo> record) {
    // Each nest is allocated on its own, so the list can grow without moving a NestItem that a
    // timer or an egg animation still points to.
    m_UnlockNest.push_back(std::make_shared<NestItem>(place, std::move(record)));
}

// Searches from the back, so of several nests in the same state the one added last is chosen. Null
// means no nest is in that state.
NestItem* RoomHatchSystem::LastInState(HatchNestState state) const {
    for (auto it = m_UnlockNest.rbegin(); it != m_UnlockNest.rend(); ++it)
        if ((*it)->hatchNestState == state) return it->get();
    return nullptr;
}

bool RoomHatchSystem::IsFull() const {
    // Looks at eggs, not states: a nest reserved for an egg still on its way does not count as
    // filled. The empty check is needed because all_of is true for an empty list.
    return !m_UnlockNest.empty() && std::all_of(m_UnlockNest.begin(), m_UnlockNest.end(),
                                                [](const auto& n) { return n->userData->eggId > 0; });
}

bool RoomHatchSystem::CanHatchNewAnt() const {
    // Counts only eggs waiting for a tap; those already tapped have moved on to clickedAni.
    return std::any_of(m_UnlockNest.begin(), m_UnlockNest.end(), [](const auto& n) {
        return n->userData->eggId > 0 && n->hatchNestState == HatchNestState::canClickAni;
    });
}

int RoomHatchSystem::GetHatchingAntNum() const {
    // Includes ripe and tapped eggs, because eggId is cleared only when the hatching is complete.
    return int(std::count_if(m_UnlockNest.begin(), m_UnlockNest.end(),
                             [](const auto& n) { return n->userData->eggId > 0; }));
}

// ---- hatching ----

engine::Routine RoomHatchSystem::EggHatching() {
    co_await engine::Seconds(1.f);
    co_await engine::Seconds(2.f);
    while (true) {
        EggHatchingPass();
        // An egg can stay unnoticed for about 2 seconds after it ripens, as that is the gap
        // between passes.
        co_await engine::Seconds(2.f);
    }
}

void RoomHatchSystem::EggHatchingPass() {
    // The comparison is strict. An egg started at 1000 with a time of 5 is not ripe at 1005, where
    // 5 < 5 fails, but is at 1006.
    const int64_t now = GameDataUtils::GetCurDayTotalSeconds();
    for (const auto& nest : m_UnlockNest)
        if (nest->userData->eggId > 0 && nest->hatchNestState == HatchNestState::hatching &&
            nest->userData->hatchingTime < now - nest->userData->startTime)
            EggHatchAni(nest.get());
}

void RoomHatchSystem::EggHatchAni(NestItem* nest) {
    // Changing the state first keeps the next pass from raising the same egg again and lets
    // ShowFinger count this nest as ready.
    nest->hatchNestState = HatchNestState::canClickAni;
    if (engine::Transform* egg = nest->Egg()) WorkEggLaying::RaiseReadyEgg(egg);
    FireEventNow<RoomTipsEventArgs>(this, RoomTipsType::Can, RoomType::Hatch, true);
    ShowFinger();
}

void RoomHatchSystem::ShowFinger() {
    // Besides requiring an egg in every nest, this rules out an empty list, so the average below
    // never divides by zero.
    if (!IsFull()) return;
    auto* ui = framework::Svc<framework::UIService>();
    // A finger that is open or still loading is left alone, so repeated calls do not stack a
    // second one.
    if (ui && uiFingerId != 0 && (ui->HasUIForm(uiFingerId) || ui->IsLoadingUIForm(uiFingerId))) return;
    if (!std::all_of(m_UnlockNest.begin(), m_UnlockNest.end(),
                     [](const auto& n) { return n->hatchNestState == HatchNestState::canClickAni; }))
        return;
    GameUIMgr* forms = GameUIMgr::Instance();
    if (!forms) return;
    UIFingerData finger;
    // Up to nine nests, the finger goes to the average of the eggs' resting places, shifted a
    // little. Two eggs at x 1 and 3 average 2, giving x 1.3. From ten nests on, where new nests
    // belong to floor 2, a fixed position is used.
    if (m_UnlockNest.size() < 10) {
        glm::vec3 sum(0.f);
        for (const auto& n : m_UnlockNest)
            sum += n->eggOriPos;
        finger.pos = sum / float(m_UnlockNest.size()) + glm::vec3(-0.7f, 0.7f, 0.f);
    } else {
        finger.pos = ManyNestsFingerPos;
    }
    finger.isLand = false;
    finger.offest = glm::vec3(0.f, -100.f, 0.f);
    finger.directionId = 2;
    // Zero stands for no finger, which is also what a failed opening leaves here.
    uiFingerId = forms->OpenUI(UIFormId::UIFinger, framework::UserData(finger)).value_or(0);
}

// Also closes a finger that is still loading, which would otherwise appear after the eggs were
// tapped.
void RoomHatchSystem::CloseFinger() {
    auto* ui = framework::Svc<framework::UIService>();
    if (ui && uiFingerId != 0 && (ui->HasUIForm(uiFingerId) || ui->IsLoadingUIForm(uiFingerId)))
        ui->CloseUIForm(uiFingerId);
    uiFingerId = 0;
}

bool RoomHatchSystem::ClickHatchEgg() {
    engine::Camera* cam = engine::Cameras::Main();
    if (!cam) return false;
    engine::RayHit hit;
    // The ray only decides whether some egg was hit. Which one does not matter, since a tap on any
    // of them hatches every ripe egg.
    if (!engine::Physics::RayCast(cam->ScreenRay(engine::Input::PointerPosition()),
                                  std::numeric_limits<float>::infinity(), engine::Layers::Mask({"Egg"}), hit))
        return false;
    // Ripe eggs are split by floor because each floor has its own shaking spot. Walking backwards
    // puts the newest nest first in its queue.
    std::vector<NestItem*> floor1, floor2;
    for (auto it = m_UnlockNest.rbegin(); it != m_UnlockNest.rend(); ++it) {
        NestItem* nest = it->get();
        if (nest->userData->eggId <= 0 || nest->hatchNestState != HatchNestState::canClickAni) continue;
        (nest->userData->floor == 1 ? floor1 : floor2).push_back(nest);
    }
    if (!floor1.empty()) HatchAni(floor1);
    if (!floor2.empty()) HatchAni(floor2);
    // False tells the caller that the tap hatched nothing, even if it did hit an egg.
    return !floor1.empty() || !floor2.empty();
}

// The queue must not be empty, and its eggs must share a floor, as the spot is taken from the
// first one.
void RoomHatchSystem::HatchAni(const std::vector<NestItem*>& queue) {
    PointMgr* points = PointMgr::Existing();
    engine::Transform* shake = points ? points->GetEggShakeAniPos(queue.front()->userData->floor) : nullptr;
    const glm::vec3 base = shake ? shake->position() : glm::vec3(0.f);
    const int n = int(queue.size());
    engine::Ref<RoomHatchSystem> self(this);
    for (int k = 0; k < n; ++k) {
        NestItem* nest = queue[size_t(k)];
        // All nests are marked at once although their shaking starts 0.3 seconds apart, so a
        // second tap cannot queue an egg that is still waiting its turn.
        nest->hatchNestState = HatchNestState::clickedAni;
        // Spreads the eggs 1.5 apart, centred on the spot. Three eggs stand at base.x + 1.5,
        // base.x and base.x - 1.5.
        const glm::vec3 at(base.x + float(n - 1) * 0.75f - 1.5f * float(k), base.y, base.z);
        // Nests live as long as the room; the handle tells when the room itself has gone.
        TimerTool::OpenOnce(float(k) * 0.3f, [self, nest, at] {
            if (RoomHatchSystem* room = self.Get()) room->EggHatchShakeAni(nest, at);
        });
    }
    CloseFinger();
}

void RoomHatchSystem::EggHatchShakeAni(NestItem* nest, const glm::vec3& shakePos) {
    engine::Transform* egg = nest->Egg();
    // Without a model there is nothing to animate, but the egg still has to hatch and free its
    // nest, so the sequence is skipped.
    if (!egg) {
        EggHatchComplete(nest);
        return;
    }
    PointMgr* points = PointMgr::Existing();
    engine::Transform* shake = points ? points->GetEggShakeAniPos(nest->userData->floor) : nullptr;
    // The egg flies to the first child of the floor's shaking spot, or stays at its own shaking
    // position when there is none.
    const glm::vec3 flyTo = shake && shake->ChildCount() > 0 ? shake->Child(0)->position() : shakePos;
    engine::Ref<RoomHatchSystem> self(this);
    WorkEggLaying::PlayHatchSequence(egg, shakePos, flyTo, [self, nest] {
        if (RoomHatchSystem* room = self.Get()) room->EggHatchComplete(nest);
    });
    SoundExtension::PlayAt(HatchSoundId, egg->position());
    // Tapped eggs no longer count, so the room's tip is switched off once no other ripe egg
    // remains.
    const bool more = std::any_of(m_UnlockNest.begin(), m_UnlockNest.end(), [](const auto& n) {
        return n->hatchNestState == HatchNestState::canClickAni;
    });
    FireEventNow<RoomTipsEventArgs>(this, RoomTipsType::Can, RoomType::Hatch, more);
}

void RoomHatchSystem::EggHatchComplete(NestItem* nest) {
    auto& eggs = SaveEggMgr::Instance();
    // The order matters: the record is fetched while the nest still knows the egg's id, and this
    // pointer keeps its antType readable after RemoveEgg.
    std::shared_ptr<SaveEggInfo> egg = eggs.GetEggById(nest->userData->eggId);
    if (egg) eggs.RemoveEgg(egg->Id);
    engine::Transform* model = nest->Egg();
    // Read before FinishHatching moves the egg back to its nest, so the newcomer appears where the
    // animation ended.
    const glm::vec3 at = model ? model->position() : nest->eggOriPos;
    nest->FinishHatching();
    // The nest has already been freed at this point, so a missing record costs the hatchling but
    // does not block the nest.
    if (!egg) {
        engine::Log::Error("hatchery: the hatched egg has no record");
        return;
    }
    switch (egg->antType) {
    case AntType::WorkAnt:
        if (FreeAntSystem* pool = FreeAntSystem::Existing()) {
            engine::Ref<RoomHatchSystem> self(this);
            pool->HatchFreeAnt(
                [self](AntWorkEntity*) {
                    if (RoomHatchSystem* room = self.Get()) room->HatchFinish(AntType::WorkAnt);
                },
                at, HatchNode);
        }
        Port<IGameRecord>::Get().NormalRecord("Hatchery_Hatch_WA");
        break;
    case AntType::Remote:
        ShowSoldier(AntType::Remote, at);
        Port<IGameRecord>::Get().NormalRecord("Hatchery_Hatch_MA");
        break;
    case AntType::Short:
        ShowSoldier(AntType::Short, at);
        Port<IGameRecord>::Get().NormalRecord("Hatchery_Hatch_RA");
        break;
    default:
        break;
    }
}

void RoomHatchSystem::ShowSoldier(AntType kind, const glm::vec3& at) {
    // The record is the soldier: it is kept even when no soldier system shows it now.
    SaveSoldierAntData& soldiers = SavePlayerMgr::Instance().GetSholdierData();
    SoldierSystem* system = SoldierSystem::Existing();
    engine::Ref<RoomHatchSystem> self(this);
    // Runs once the soldier is on show, so the events for the new number and the finished egg wait
    // for the model rather than for the record.
    auto shown = [self, kind](SoldierBaseEntity* soldier) {
        RoomHatchSystem* room = self.Get();
        if (!soldier || !room) return;
        FireEvent<SoldierNumChangeEventArgs>(room);
        soldier->StopMove(true);
        PointMgr* points = PointMgr::Existing();
        soldier->BornMoveLand(points ? points->GetRemoteSoldierRandomPoint()
                                     : soldier->transform()->position());
        FireEventNow<FinishHatchEggEventArgs>(room, kind, 1);
    };
    if (kind == AntType::Remote) {
        auto record = soldiers.CreateRemoteAntData(at.x, at.y, at.z);
        if (system) system->CreateRemoteAnt(shown, EntityExtension::GenerateSerialId(), record, HatchNode);
    } else {
        auto record = soldiers.CreateShortAntData(at.x, at.y, at.z);
        if (system) system->CreateShortAnt(shown, EntityExtension::GenerateSerialId(), record, HatchNode);
    }
}

// ---- nests and the upper floor from upgrades ----

void RoomHatchSystem::DisplayHatchedEggs(int count) {
    // The count is the new total of nests, not how many to add. The first nest comes from
    // LayOutNests, so counts start at 2 here.
    if (count < 2 || count >= NestPlaces) return;
    if (m_AllNestLst.empty()) {
        // The room has not laid its nests out yet.
        engine::Ref<RoomHatchSystem> self(this);
        // Tries again each second until the places are known.
        TimerTool::OpenOnce(1.f, [self, count] {
            if (RoomHatchSystem* room = self.Get()) room->DisplayHatchedEggs(count);
        });
        return;
    }
    // The total maps to the last place: count 5 opens index 4.
    const size_t index = size_t(count - 1);
    engine::GameObject* place = index < m_AllNestLst.size() ? m_AllNestLst[index].Get() : nullptr;
    if (!place) return;
    // Keeps a repeated announcement from creating a second record for the same place.
    if (index < m_UnlockNest.size()) {
        engine::Log::Warn(Format("hatchery: nest place {0} is in use already", count - 1));
        return;
    }
    place->SetActive(true);
    // The full size must be read before the place is halved, as it is the target the tween grows
    // back to.
    const glm::vec3 full = place->transform()->localScale();
    place->transform()->SetLocalScale(full * 0.5f);
    platform::Tweens::Scale(place->transform(), full, 1.5f).Ease(platform::Ease::OutBack);
    std::shared_ptr<UserNestInfo> record = m_SaveData->CreateNest();
    // The floor decides where the egg shakes and which queue it joins on a tap: the ninth nest is
    // on floor 1, the tenth on floor 2.
    record->floor = count < 10 ? 1 : 2;
    AddNest(place, record);
    if (std::any_of(m_UnlockNest.begin(), m_UnlockNest.end(),
                    [](const auto& n) { return n->hatchNestState == HatchNestState::canClickAni; }))
        FireEventNow<RoomTipsEventArgs>(this, RoomTipsType::Can, RoomType::Hatch, true);
    ShowOpenEffect(place->transform()->position());
}

// Uncovers the upper floor after an upgrade. It can be called before the model is shown, in which
// case it tries again each second.
void RoomHatchSystem::CleanSundries() {
    RoomHatchEntity* model = entity.Get();
    if (!model) {
        engine::Log::Warn("entity is null");
        engine::Ref<RoomHatchSystem> self(this);
        TimerTool::OpenOnce(1.f, [self] {
            if (RoomHatchSystem* room = self.Get()) room->CleanSundries();
        });
        return;
    }
    if (SundriesEntity* clutter = sundries.Get())
        if (auto* entities = framework::Svc<framework::EntityService>())
            EntityExtension::HideEntity(*entities, clutter);
    sundries.Reset();
    if (model->transform()->ChildCount() < 2) return;
    engine::Transform* upper = model->transform()->Child(1);
    upper->gameObject()->SetActive(true);
    ShowOpenEffect(upper->position() - glm::vec3(0.f, 1.f, 0.f));
}

// ---- the egg carriers ----

void RoomHatchSystem::CreateCarryEggAnt(std::function<void(AntWorkEntity*)> callback, int serialId) {
    engine::Transform* spot = PointMgr::Existing() ? PointMgr::Existing()->eggAntWaitPos.Get() : nullptr;
    const glm::vec3 pos = spot ? spot->position() : glm::vec3(0.f);
    // Without a waiting spot the ant stands at the origin unturned; glm takes w first, so this is
    // the identity rotation.
    const glm::quat turn = spot ? spot->rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    ShowJobAnt(
        serialId, pos, WorkAntType::Egg, HatchNode,
        [callback, turn](AntWorkEntity* ant) {
            ant->transform()->SetRotation(turn);
            if (callback) callback(ant);
        },
        true);
}

void RoomHatchSystem::CreateTMPCarryEggAnt(std::function<void(AntWorkEntity*)> callback, int serialId,
                                           int buffId) {
    // A buff id has at most one entry, and with it at most one temporary carrier at a time.
    if (TMPAntDic.count(buffId)) return;
    // Held from now, so a repeated announcement during the arrival makes no second one.
    TMPAntDic[buffId] = engine::Ref<AntWorkEntity>();
    engine::Transform* point = PointNamed("TMPEggCarryAnt");
    // Moves each newcomer half a unit further along x so that carriers do not overlap: with one
    // ant in the list the shift is 0, with three it is 1.
    const glm::vec3 spot = (point ? point->position() : glm::vec3(0.f)) +
                           glm::vec3((float(m_AntLst.size()) - 1.f) * 0.5f, 0.f, 0.f);
    const glm::quat turn = point ? point->rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    if (auto* entities = framework::Svc<framework::EntityService>())
        EntityExtension::ShowEffect(
            *entities,
            [spot](framework::Entity* shown) {
                if (shown) shown->transform()->SetPosition(spot);
            },
            std::make_shared<EffectData>(EntityExtension::GenerateSerialId(), TmpCarrierEffectId));
    engine::Ref<RoomHatchSystem> self(this);
    // The arrival effect gets a second to play before the ant appears. The spot is captured, so
    // both use the same place even if the list changes meanwhile.
    TimerTool::OpenOnce(1.f, [self, callback, serialId, buffId, spot, turn] {
        RoomHatchSystem* room = self.Get();
        if (!room) return;
        room->ShowJobAnt(
            serialId, spot, WorkAntType::Egg, QueenNode,
            [self, callback, buffId, turn](AntWorkEntity* ant) {
                RoomHatchSystem* room = self.Get();
                if (!room) return;
                // The entry is looked up afresh, because RemoveTMPBuffEvent may have erased it
                // during the delay or while the ant was loading.
                auto held = room->TMPAntDic.find(buffId);
                if (held == room->TMPAntDic.end()) {
                    // Its buff ended while it was on its way.
                    room->RemoveAnt(ant);
                    ant->DestroyEntity();
                    return;
                }
                held->second = ant;
                ant->transform()->SetRotation(turn);
                ant->transform()->SetLocalScale(glm::vec3(0.1f));
                platform::Tweens::Scale(ant->transform(), 1.f, 0.7f).Ease(platform::Ease::OutBack);
                if (callback) callback(ant);
                SoundExtension::PlayAt(TmpCarrierSoundId, ant->transform()->position());
            },
            false);
    });
}

void RoomHatchSystem::AddTMPBuffEvent(int buffId) {
    engine::Ref<RoomHatchSystem> self(this);
    CreateTMPCarryEggAnt(
        [self](AntWorkEntity*) {
            RoomHatchSystem* room = self.Get();
            // Sends the new carrier off at once instead of leaving it idle until the next 10
            // second round.
            if (room && !room->pauseCarry) room->CarryEgg();
        },
        EntityExtension::GenerateSerialId(), buffId);
}

void RoomHatchSystem::RemoveTMPBuffEvent(int buffId) {
    auto held = TMPAntDic.find(buffId);
    if (held == TMPAntDic.end()) return;
    AntWorkEntity* ant = held->second.Get();
    // Erased even when no ant has arrived yet; the missing entry is what tells a late arrival to
    // leave.
    TMPAntDic.erase(held);
    if (!ant) return;
    RemoveAnt(ant);
    ant->DestroyByBuff();
}

engine::Routine RoomHatchSystem::StartCarryEgg() {
    while (true) {
        co_await engine::Seconds(10.f);
        // A pause skips the round but keeps the routine alive, so carrying resumes at the first
        // round after the pause ends.
        if (!pauseCarry) CarryEgg();
    }
}

// Needs an ant, a free nest and an egg from the queen room. If any is missing it returns false and
// leaves nest and ant as they were.
bool RoomHatchSystem::SendForEgg(AntWorkEntity* ant) {
    NestItem* nest = GetFreeNest();
    RoomQueenSystem* queen = RoomQueenSystem::Existing();
    if (!ant || !nest || !queen || !queen->GetCarryEgg()) return false;
    // Reserves the nest, so a search for an empty one passes it over while this ant is away.
    nest->hatchNestState = HatchNestState::willUse;
    ant->ChangeFmsState<AntWorkEggCollectState>();
    return true;
}

void RoomHatchSystem::CarryEgg() {
    // A carrier sent here has already taken its egg, so each further one needs one more.
    for (const auto& ref : WalkAnts())
        if (AntWorkEntity* ant = ref.Get(); ant && !ant->IsWorking()) SendForEgg(ant);
}

void RoomHatchSystem::AssiginAnt(EntityMoru* antEnt) {
    auto* ant = dynamic_cast<AntWorkEntity*>(antEnt);
    if (!ant) return;
    m_AntLst.push_back(ant);
    // A busy ant is not asked to fetch an egg and goes to BackRest, as does an idle one that finds
    // no egg or no free nest.
    if (ant->IsWorking() || !SendForEgg(ant)) BackRest(ant);
}

void RoomHatchSystem::BackRest(EntityMoru* antEnt) {
    // The same waiting spot that CreateCarryEggAnt uses, with the same fallback to the origin.
    engine::Transform* spot = PointMgr::Existing() ? PointMgr::Existing()->eggAntWaitPos.Get() : nullptr;
    IAntControlExtension::BackRestExt(this, dynamic_cast<AntWorkEntity*>(antEnt),
                                      spot ? spot->position() : glm::vec3(0.f), HatchNode);
}

} // namespace Moru

/*
 * Runs the plant and meat stores: their digs, warehouse models, props over closed storage groups,
 * and the unloading of carried food. BuildScene binds the saved record first; the late start then
 * resumes a dig or shows the warehouse again. The warehouse arrives by callback, and until then
 * the stock refreshes do nothing. When a dig ends, the models are requested if the store was not
 * yet usable, and the stock is redrawn half a second later. The plant store also turns plant
 * blocks into mushrooms and sends idle ants to collect them.
 */
#include "colony/rooms/RoomStoreSystems.h"

#include <algorithm>
#include <cmath>

#include <glm/vec4.hpp>

#include "colony/ColonyPorts.h"
#include "colony/ants/AntWorkMushroomStates.h"
#include "colony/dig/DigSystem.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "shell/scenes/PointMgr.h"
#include "colony/rooms/RoomProps.h"
#include "combat/effects/AnimationSystem.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Rng.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "events/PlantEvents.h"
#include "save/records/SaveRoomStoreMgrs.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/entities/EntityExtension.h"
#include "tables/managers/WorldTableMgrs.h"

namespace Moru {

// ---- shared ----

template <class TSystem, class TWarehouse>
void StoreRoom<TSystem, TWarehouse>::ShowItems(int warehouseId, int propId, const glm::vec3* propPos,
                                               int groups, int openGroups) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    // The callbacks can outlive the store, so they hold a Ref and check it instead of capturing
    // this.
    engine::Ref<TSystem> self(static_cast<TSystem*>(this));
    using Data = std::conditional_t<std::is_same_v<TWarehouse, PlantWarehouseEntity>, PlantWarehouseData,
                                    MeatWarehouseData>;
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self](framework::Entity* shown) {
            TSystem* store = self.Get();
            if (!store) return;
            if (auto* w = shown ? dynamic_cast<TWarehouse*>(shown->Logic()) : nullptr) store->entity = w;
            // Redraws the stock now, since a refresh requested before the model arrived returned
            // without drawing.
            store->RefreshShowFood();
        },
        std::make_shared<Data>(EntityExtension::GenerateSerialId(), warehouseId));
    // One prop per closed group: 3 groups with 1 open give props at points 0 and 1, and with all
    // open none. openGroups must be at least 1, because the stores' position arrays hold one point
    // fewer than their groups.
    for (int i = 0; i < groups - openGroups; ++i) {
        auto prop = std::make_shared<SundriesData>(EntityExtension::GenerateSerialId(), propId);
        prop->SetPosition(propPos[i]);
        EntityExtension::ShowSundries(
            *entities,
            [self](framework::Entity* shown) {
                TSystem* store = self.Get();
                if (auto* s = shown ? dynamic_cast<SundriesEntity*>(shown->Logic()) : nullptr; store && s)
                    store->sundriesEntity.emplace_back(s);
            },
            prop);
    }
}

// Takes props from the back of the list, which is the order their callbacks came in. If they came
// in request order, the ones left are those ShowItems would create for the higher count after a
// restart. A reference whose prop is already gone is still removed from the list.
template <class TSystem, class TWarehouse> void StoreRoom<TSystem, TWarehouse>::HideLastSundries() {
    if (sundriesEntity.empty()) return;
    SundriesEntity* last = sundriesEntity.back().Get();
    sundriesEntity.pop_back();
    if (auto* entities = framework::Svc<framework::EntityService>(); entities && last)
        EntityExtension::HideEntity(*entities, last);
}

template <class TSystem, class TWarehouse>
void StoreRoom<TSystem, TWarehouse>::RestoreAtStart(SaveRoomBaseData& record) {
    TSystem* self = static_cast<TSystem*>(this);
    if (record.roomState == RoomState::Digging) {
        self->StartDig(record.diggingPos);
        return;
    }
    if (!record.canUse) return;
    // The stores name this method differently; if constexpr drops the branch that does not fit the
    // store being compiled.
    if constexpr (std::is_same_v<TSystem, RoomPlantStoreSystem>)
        self->GenerateItems();
    else
        self->InitGenerateItems();
}

// The template bodies live in this file, so both stores are instantiated here for other files to
// link against; a further store type would need its own line.
template class StoreRoom<RoomPlantStoreSystem, PlantWarehouseEntity>;
template class StoreRoom<RoomMeatStoreSystem, MeatWarehouseEntity>;

namespace {
// Counts the finished dig positions that belong to the room. A position without a row in the dig
// table is left out.
int DugPositionsOf(RoomType room) {
    int n = 0;
    for (int pos : SaveWorldMgr::Instance().SaveData()->digData.areadyDigPosLst)
        if (const auto* row = DTDigSequenceMgr::Instance().GetDataById(pos); row && row->RoomType() == room)
            ++n;
    return n;
}

} // namespace

// ---- plant store ----

void RoomPlantStoreSystem::BuildScene(std::function<void(int)> callBack) {
    // Until this is bound, digs, restores and group openings return at once.
    m_SaveData = &SaveWorldMgr::Instance().SaveData()->saveRoomPlantStoreData;
    StartWaitLoad(std::move(callBack));
}

void RoomPlantStoreSystem::DelayStart() {
    if (m_SaveData) RestoreAtStart(*m_SaveData);
}

void RoomPlantStoreSystem::InitDig() {
    InitRoomDig(m_SaveData);
}

void RoomPlantStoreSystem::StartDig(int digPosId) {
    if (m_SaveData) StartRoomDig(*m_SaveData, this, digPosId);
}

void RoomPlantStoreSystem::RoomDigFinish(int digFloor) {
    if (!m_SaveData) return;
    m_SaveData->saveRoomDigInfo.digFloor = digFloor;
    // canUse is tested before it is set, so the models are requested when the first dig finishes
    // and not again by a later one, which would add a second warehouse and second props.
    if (!m_SaveData->canUse) GenerateItems();
    m_SaveData->canUse = true;
    Port<IMapRoomDig>::Get().RoomDigFinish(RoomType::PlantStore);
    engine::Ref<RoomPlantStoreSystem> self(this);
    // The dug positions are counted when the timer fires, not when the dig ends, and the store may
    // be gone by then, hence the Ref check.
    TimerTool::OpenOnce(0.5f, [self] {
        RoomPlantStoreSystem* store = self.Get();
        if (!store) return;
        // The room's second dug position opens the second storage group.
        if (DugPositionsOf(RoomType::PlantStore) == 2) store->HideSundries(2);
        store->RefreshShowFood();
    });
}

void RoomPlantStoreSystem::GenerateItems() {
    // Without a record one group counts as open, which gives two props.
    ShowItems(WarehouseEntityId, SundriesEntityId, sundriesPos.data(), Groups,
              m_SaveData ? m_SaveData->count : 1);
}

// Does by hand what the callback in ShowItems does: keeps the warehouse and draws the stock into
// it.
void RoomPlantStoreSystem::GetPlantWarehouseEntity(PlantWarehouseEntity* warehouse) {
    entity = warehouse;
    RefreshShowFood();
}

void RoomPlantStoreSystem::RefreshShowFood() {
    PlantWarehouseEntity* w = entity.Get();
    // Returning here also keeps the manager from being given the capacity of 0 that
    // GetMaximumCapacity reports without a warehouse.
    if (!w) return;
    SaveRoomPlantStoreMgr::Instance().CalculateMushroomNeedFood(GetMaximumCapacity());
    w->ShowFood();
}

void RoomPlantStoreSystem::HideSundries(int count) {
    // The saved count only rises, so repeated calls are harmless: from 1, a call with 2 opens the
    // second group and removes one prop, another call with 2 does nothing, and 4 is refused as
    // above Groups. Raise it by one at a time, because one call removes one prop whatever the
    // step.
    if (!m_SaveData || count > Groups || count <= m_SaveData->count) return;
    m_SaveData->count = count;
    HideLastSundries();
    if (PlantWarehouseEntity* w = entity.Get()) w->ChangeMaxCapacity();
}

void RoomPlantStoreSystem::UnloadFood(IFragment* fc, const IdleNum& foodNum) {
    engine::Transform* t = fc ? fc->GetTransform() : nullptr;
    if (t) {
        // The piece is reparented before it is hidden, and the text below takes its position after
        // both steps.
        if (PointMgr* points = PointMgr::Existing(); points && points->plantBlockCarryTargetPoint)
            t->SetParent(points->plantBlockCarryTargetPoint.Get(), true);
        t->gameObject()->SetActive(false);
        if (auto* texts = AnimationSystem::Existing())
            texts->CreateAddMushroomTxt("+" + foodNum.ToString(), t->position(), glm::vec3(0.f),
                                        glm::vec4(1.f), true);
    }
    // Sent even when the piece has no transform, so the collected amount is announced with or
    // without the text.
    FireEventNow<PlantCollectEventAgrs>(this, foodNum);
}

// ---- mushroom ants ----

void RoomPlantStoreSystem::ShowMushroomAnt(int serialId, const glm::vec3& at,
                                           std::function<void(AntWorkEntity*)> callBack) {
    ShowJobAnt(
        serialId, at, WorkAntType::Mushrooom, MushroomNodeId,
        [callBack](AntWorkEntity* ant) {
            // The ant is stopped before the caller's callback runs, so a callback that starts it
            // moving is not undone here.
            ant->StopMove(true);
            if (callBack) callBack(ant);
        },
        false);
}

void RoomPlantStoreSystem::CreateMushroomWorkAnt() {
    // No callback is passed, and the ant is placed at x = 1000000 instead of the mushroom ants'
    // born point.
    ShowMushroomAnt(EntityExtension::GenerateSerialId(), glm::vec3(1000000.f, 0.f, 0.f), nullptr);
}

void RoomPlantStoreSystem::CreateMushroomWorkAnt(std::function<void(AntWorkEntity*)> callBack, int serialId) {
    PointMgr* points = PointMgr::Existing();
    ShowMushroomAnt(serialId, points ? points->GetCarryMushroomAntBornPos() : glm::vec3(100000.f, 0.f, 0.f),
                    std::move(callBack));
}

// Waits before the first try and has no exit of its own, so it runs until its owner ends it.
engine::Routine RoomPlantStoreSystem::CreateMushroomUpdate() {
    while (true) {
        co_await engine::Seconds(5.f);
        TryCreateMushroom();
    }
}

void RoomPlantStoreSystem::TryCreateMushroom() {
    auto& mgr = SaveRoomPlantStoreMgr::Instance();
    if (!mgr.CanCreateMushroom(GetMaximumCapacity())) return;
    const float ratio = mgr.CalculateOneMushroomNeedFoodRatio();
    // Rounds up, so a part of a block uses a whole one: a ratio of 0.25 with 10 blocks gives 2.5
    // and takes 3. A ratio above 1 asks for more blocks than there are, and the empty check in the
    // loop stops it.
    const int n = int(std::ceil(ratio * float(m_PlantBlockLst.size())));
    for (int k = 0; k < n && !m_PlantBlockLst.empty(); ++k) {
        IFragment* block = m_PlantBlockLst.back().Get();
        m_PlantBlockLst.pop_back();
        // A block whose fragment or scene object is gone still counts towards n; there is just
        // nothing to hide.
        if (engine::GameObject* o = block ? block->GetSceneObject() : nullptr) o->SetActive(false);
    }
    mgr.OffFermentFood();
    CreateMushroom();
}

void RoomPlantStoreSystem::CreateMushroom() {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    engine::Ref<RoomPlantStoreSystem> self(this);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self](framework::Entity* shown) {
            RoomPlantStoreSystem* store = self.Get();
            auto* mushroom = shown ? dynamic_cast<MushroomEntity*>(shown->Logic()) : nullptr;
            if (!store || !mushroom) return;
            // Listed and placed before the ants are started, so GetCarryMushroom can already
            // return it when they enter the collect state.
            store->m_MushroomLst.emplace_back(mushroom);
            if (PointMgr* points = PointMgr::Existing())
                mushroom->transform()->SetPosition(points->GetMushroomBornRandomPoint());
            store->StartCarryMushroom();
        },
        std::make_shared<CommonData>(EntityExtension::GenerateSerialId(),
                                     MushroomEntityId + engine::Rng::Int(0, 4)));
}

void RoomPlantStoreSystem::DestroyMushroom(MushroomEntity* mushroom) {
    auto it = std::find_if(m_MushroomLst.begin(), m_MushroomLst.end(),
                           [mushroom](const engine::Ref<MushroomEntity>& m) { return m.Raw() == mushroom; });
    // A mushroom not in the list is left alone, so a second call for the same one does not hide it
    // twice.
    if (it == m_MushroomLst.end()) return;
    m_MushroomLst.erase(it);
    if (auto* entities = framework::Svc<framework::EntityService>())
        EntityExtension::HideEntity(*entities, mushroom);
}

// Only idle ants change state, so one already at work is not interrupted. The ants enter the
// collect state whether or not a mushroom is waiting.
void RoomPlantStoreSystem::StartCarryMushroom() {
    for (const auto& ref : WalkAnts())
        if (AntWorkEntity* ant = ref.Get(); ant && !ant->IsWorking())
            ant->ChangeFmsState<AntWorkMushroomCollectState>();
}

// Returns the earliest listed mushroom that still exists without reserving it, so repeated calls,
// also from different ants, get the same one until DestroyMushroom removes it or it is gone.
MushroomEntity* RoomPlantStoreSystem::GetCarryMushroom() const {
    for (const auto& m : m_MushroomLst)
        if (MushroomEntity* mushroom = m.Get()) return mushroom;
    return nullptr;
}

// Ants of another type are ignored. Starting the carry here reaches the other idle ants as well as
// the new one.
void RoomPlantStoreSystem::AssiginAnt(EntityMoru* antEnt) {
    auto* ant = dynamic_cast<AntWorkEntity*>(antEnt);
    if (!ant) return;
    m_AntLst.push_back(ant);
    StartCarryMushroom();
}

void RoomPlantStoreSystem::BackRest(EntityMoru* antEnt) {
    auto* ant = dynamic_cast<AntWorkEntity*>(antEnt);
    if (!ant) return;
    // Stopped before the move, so that an old walk does not carry on from the born point.
    ant->StopMove(true);
    PointMgr* points = PointMgr::Existing();
    ant->transform()->SetPosition(points ? points->GetCarryMushroomAntBornPos()
                                         : glm::vec3(100000.f, 0.f, 0.f));
}

// ---- meat store ----

void RoomMeatStoreSystem::BuildScene(std::function<void(int)> callBack) {
    m_SaveData = &SaveWorldMgr::Instance().SaveData()->saveRoomMeatStoreData;
    // Calls back at once, where the plant store goes through StartWaitLoad.
    if (callBack) callBack(1);
}

void RoomMeatStoreSystem::Init() {
    SaveRoomMeatStoreMgr::Instance().CalculateCapacity();
}

void RoomMeatStoreSystem::DelayStart() {
    if (m_SaveData) RestoreAtStart(*m_SaveData);
}

void RoomMeatStoreSystem::InitDig() {
    InitRoomDig(m_SaveData);
}

void RoomMeatStoreSystem::StartDig(int digPosId) {
    if (m_SaveData) StartRoomDig(*m_SaveData, this, digPosId);
}

void RoomMeatStoreSystem::RoomDigFinish(int digFloor) {
    if (!m_SaveData) return;
    m_SaveData->saveRoomDigInfo.digFloor = digFloor;
    if (!m_SaveData->canUse) InitGenerateItems();
    m_SaveData->canUse = true;
    // Recalculated after digFloor and canUse are written, so the manager works from the updated
    // record; Init made the same call for the saved state.
    SaveRoomMeatStoreMgr::Instance().CalculateCapacity();
    Port<IMapRoomDig>::Get().RoomDigFinish(RoomType::MeatStore);
    engine::Ref<RoomMeatStoreSystem> self(this);
    // Redraws the stock only; unlike in the plant store, finishing a dig opens no storage group
    // here.
    TimerTool::OpenOnce(0.5f, [self] {
        if (RoomMeatStoreSystem* store = self.Get()) store->RefreshShowFood();
    });
}

void RoomMeatStoreSystem::InitGenerateItems() {
    ShowItems(WarehouseEntityId, SundriesEntityId, sundriesPos.data(), Groups,
              m_SaveData ? m_SaveData->count : 1);
}

void RoomMeatStoreSystem::RefreshShowFood() {
    // With no warehouse yet there is nothing to draw; the callback in ShowItems calls this again
    // once the model is there.
    MeatWarehouseEntity* w = entity.Get();
    if (!w) return;
    SaveRoomMeatStoreMgr::Instance().CalculateOneMeatNeedFood(GetMaximumCapacity());
    w->ShowFood();
}

void RoomMeatStoreSystem::HideSundries(int count) {
    if (!m_SaveData || count > Groups || count == 1) return;
    HideLastSundries();
    m_SaveData->count = count;
    if (MeatWarehouseEntity* w = entity.Get()) w->ChangeMaxCapacity();
}

void RoomMeatStoreSystem::UnloadFood(IFragment* fc, const IdleNum& num) {
    engine::Transform* t = fc ? fc->GetTransform() : nullptr;
    if (t) {
        if (PointMgr* points = PointMgr::Existing())
            if (engine::Transform* target = points->GetMeatStoreTargetPos(0)) t->SetParent(target, true);
        t->gameObject()->SetActive(false);
        if (auto* texts = AnimationSystem::Existing())
            texts->CreateMeatTxt("+" + num.ToString(), t->position(), glm::vec3(0.f), glm::vec4(1.f), true);
    }
    FireEventNow<MeatCollectEventAgrs>(this, num);
}

} // namespace Moru

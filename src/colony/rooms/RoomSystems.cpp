/*
 * Fills in the steps where the worker-ant and special-hatch rooms differ from the shared room life
 * cycle. OnModelShown keeps a reference to the shown model, and DisplayItem passes a level on to
 * it, doing nothing until that reference is set.
 */
#include "colony/rooms/RoomSystems.h"

#include "events/FireEvent.h"
#include "events/RecordEvents.h"
#include "framework/Entity.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"

namespace Moru {

void RoomAntWorkSystem::OnModelShown(framework::Entity* shown) {
    if (shown) entity = dynamic_cast<RoomWorkAntEntity*>(shown->Logic());
}

void RoomAntWorkSystem::DisplayItem(int lv) {
    if (RoomWorkAntEntity* model = entity.Get()) model->DisplayItem(lv);
}

void RoomSpecialAntHatchSystem::BuildScene(std::function<void(int)> callBack) {
    // Taken before the base call, which reports through the callback, so the field is set by the
    // time the callback runs.
    saveData = SaveSpecialAntHatchInfoMgr::Instance().SaveData();
    RoomSystemBase::BuildScene(std::move(callBack));
}

void RoomSpecialAntHatchSystem::OnModelShown(framework::Entity* shown) {
    if (shown) entity = dynamic_cast<RoomSpecialHatchEntity*>(shown->Logic());
}

void RoomSpecialAntHatchSystem::DisplayItem(int lv) {
    if (RoomSpecialHatchEntity* model = entity.Get()) model->DisplayItem(lv);
}

int RoomSpecialAntHatchSystem::GetAllFreeCount(EggSpecialType eggSpecialType) const {
    if (!saveData) return 0;
    const size_t kind = size_t(eggSpecialType);
    // With 2 in stock and one free nest out of three the result is 3; a kind past the end of
    // freeCount adds 0.
    int count = kind < saveData->freeCount.size() ? saveData->freeCount[kind] : 0;
    if (const auto* nests = saveData->nestList.TryGet(eggSpecialType))
        for (const auto& nest : *nests)
            count += nest && nest->isFree ? 1 : 0;
    return count;
}

void RoomSpecialAntHatchSystem::AfterDigFinish() {
    FireEvent<SpecialAntHatchEggChangeEvent>(this);
}

} // namespace Moru

/*
 * Admits injured soldiers to beds, holds the rest in a queue and cures them when their finish time
 * passes. InitCureAnt rebuilds beds and queue from the soldiers' records, ProduceInjuredAnt adds
 * newcomers, and OnUpdate frees beds and refills them from the front of the queue. The isCure,
 * cureIndex, needTime and finishTime fields written on admission are what a later InitCureAnt
 * reads back.
 */
#include "colony/RoomMedicalSystem.h"

#include <algorithm>

#include "colony/PointMgr.h"
#include "combat/SoldierSystem.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldData.h"

namespace Moru {

void RoomMedicalSystem::BuildScene(std::function<void(int)> callback) {
    if (auto world = SavePlayerMgr::Instance().GetCurWorldData()) m_SaveData = &world->roomMedicalData;
    StartWaitLoad(std::move(callback));
}

// At least one bed, even without a save record or with a count of 0.
int RoomMedicalSystem::BedCount() const {
    return m_SaveData ? std::max(1, m_SaveData->count) : 1;
}

// A cureRate of 25 gives 360 x 0.75 = 270 seconds; without a record the full 360 apply.
float RoomMedicalSystem::GetCureTime() const {
    float rate = m_SaveData ? m_SaveData->cureRate : 0.f;
    return 360.f * (1.f - rate / 100.f);
}

void RoomMedicalSystem::Park(const std::shared_ptr<SaveSoldierAntDataBase>& soldier, bool inBed, int queueIndex) {
    auto* entities = framework::Svc<framework::EntityService>();
    framework::Entity* entity = entities && soldier ? entities->GetEntity(soldier->entityId) : nullptr;
    if (!entity) return;
    if (inBed) {
        entity->gameObject()->SetActive(false);
        return;
    }
    if (PointMgr* points = PointMgr::Existing())
        entity->transform()->SetPosition(points->GetSoldierWaitCureQueuePoint(queueIndex));
}

// Bed and soldier record get the same finish time, so the cure can resume from the record alone.
void RoomMedicalSystem::PutInBed(size_t bed, const std::shared_ptr<SaveSoldierAntDataBase>& soldier,
                                 double finishTime) {
    beds[bed] = {soldier, finishTime};
    soldier->isCure = true;
    soldier->cureIndex = int(bed);
    soldier->finishTime = finishTime;
    Park(soldier, true, 0);
}

void RoomMedicalSystem::LayQueue() {
    for (size_t i = 0; i < waiting.size(); ++i)
        Park(waiting[i], false, int(i));
}

void RoomMedicalSystem::ProduceInjuredAnt(const std::shared_ptr<SaveSoldierAntDataBase>& soldier, float seconds) {
    if (!soldier) return;
    // The bed count is read again on each admission, so beds added since the last one are usable
    // at once.
    beds.resize(size_t(BedCount()));
    soldier->needTime = seconds;
    double now = GameDataUtils::GetCurDayTotalSecondsDouble();
    for (size_t i = 0; i < beds.size(); ++i)
        if (!beds[i].soldier) {
            PutInBed(i, soldier, now + seconds);
            return;
        }
    soldier->isCure = false;
    // Waiting soldiers are numbered after the beds: with 2 beds and 1 soldier already waiting, the
    // newcomer gets 3.
    soldier->cureIndex = int(beds.size() + waiting.size());
    waiting.push_back(soldier);
    LayQueue();
}

void RoomMedicalSystem::InitCureAnt() {
    SaveSoldierAntData& data = SavePlayerMgr::Instance().GetSholdierData();
    std::vector<std::shared_ptr<SaveSoldierAntDataBase>> injured;
    for (auto& r : data.shortInjuredAntLst)
        injured.push_back(r);
    for (auto& r : data.remoteInjuredAntLst)
        injured.push_back(r);
    double now = GameDataUtils::GetCurDayTotalSecondsDouble();
    std::vector<std::shared_ptr<SaveSoldierAntDataBase>> again;
    for (auto& r : injured) {
        if (!r) continue;
        // A cure that ran out in the meantime ends here without taking a bed.
        if (r->isCure && r->finishTime <= now) {
            if (SoldierSystem* soldiers = SoldierSystem::Existing()) soldiers->CureSholdier(r);
        } else {
            again.push_back(r);
        }
    }
    // Lower indices are placed first, so soldiers who had a bed come before those numbered behind
    // the beds.
    std::stable_sort(again.begin(), again.end(), [](const auto& a, const auto& b) { return a->cureIndex < b->cureIndex; });
    beds.assign(size_t(BedCount()), Bed{});
    waiting.clear();
    for (auto& r : again) {
        bool placed = false;
        for (size_t i = 0; i < beds.size() && !placed; ++i)
            if (!beds[i].soldier) {
                // A cure under way keeps its finish time; a soldier who was still waiting starts
                // the full needTime now.
                PutInBed(i, r, r->isCure ? r->finishTime : now + r->needTime);
                placed = true;
            }
        if (!placed) waiting.push_back(r);
    }
    LayQueue();
}

void RoomMedicalSystem::OnUpdate() {
    if (beds.empty()) return;
    double now = GameDataUtils::GetCurDayTotalSecondsDouble();
    for (size_t i = 0; i < beds.size(); ++i) {
        Bed& bed = beds[i];
        if (!bed.soldier || bed.finishTime > now) continue;
        // The local reference keeps the soldier alive once the bed is cleared, and the bed is
        // already empty when the cure runs.
        auto cured = bed.soldier;
        bed = Bed{};
        if (SoldierSystem* soldiers = SoldierSystem::Existing()) soldiers->CureSholdier(cured);
        if (!waiting.empty()) {
            auto next = waiting.front();
            waiting.erase(waiting.begin());
            PutInBed(i, next, now + next->needTime);
            LayQueue();
        }
    }
}

} // namespace Moru

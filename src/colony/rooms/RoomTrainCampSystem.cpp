/*
 * Shows the train camp's device places and judges line-up unlocks. GenerateItems asks for the
 * model and its clutter props, and its callbacks fill entity and sundriesEntity. HideSundrise
 * needs both: it opens a place, removes a prop and stores the new count. OnInit switches places on
 * from that same stored count, so a model built later agrees with it. LineupUnlock stands apart
 * and reads only the table row, the player's soldiers and the camp's soldier limits.
 */
#include "colony/rooms/RoomTrainCampSystem.h"

#include <algorithm>

#include "colony/rooms/RoomProps.h"
#include "core/AsciiText.h"
#include "core/NumberParse.h"
#include "core/TimerTool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/entities/EntityExtension.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/TrainBuffRows.h"

namespace Moru {

void RoomTrainCampEntity::OnInit(const framework::UserData& userData) {
    EntityOther::OnInit(userData);
    saveData = &SaveWorldMgr::Instance().SaveData()->roomTrainCampData;
    // A count of 3 leaves children 0, 1 and 2 active and switches the later ones off.
    for (size_t n = 0; n < transform()->ChildCount(); ++n)
        transform()->Child(n)->gameObject()->SetActive(int(n) < saveData->count);
}

void RoomTrainCampSystem::OnBuildScene() {
    soldierData = &SavePlayerMgr::Instance().GetSholdierData();
}

void RoomTrainCampSystem::GenerateItems() {
    engine::Ref<RoomTrainCampSystem> self(this);
    // The first place has no prop, so a count of 3 asks for 5 - 3 = 2 props; without a record one
    // open place is assumed, which gives 4. The clamp keeps the number within sunPos for any other
    // count.
    const int props = std::clamp(Places - (m_SaveData ? m_SaveData->count : 1), 0, int(sunPos.size()));
    ShowRoomWithProps(
        ModelData(EntityExtension::GenerateSerialId(), ModelEntityId), SundriesEntityId, sunPos.data(), props,
        [self](framework::Entity* shown) {
            if (RoomTrainCampSystem* room = self.Get(); room && shown)
                room->entity = dynamic_cast<RoomTrainCampEntity*>(shown->Logic());
        },
        [self](SundriesEntity* prop) {
            if (RoomTrainCampSystem* room = self.Get()) room->sundriesEntity.emplace_back(prop);
        });
}

void RoomTrainCampSystem::HideSundrise(int count) {
    if (count < 2 || count > Places) return;
    if (sundriesEntity.empty() || !entity) {
        engine::Log::Error("装置暂未生成");
        engine::Ref<RoomTrainCampSystem> self(this);
        TimerTool::OpenOnce(1.f, [self, count] {
            if (RoomTrainCampSystem* room = self.Get()) room->HideSundrise(count);
        });
        return;
    }
    engine::Transform* model = entity->transform();
    // Places count from 1 and children from 0, so count 3 opens child 2. If the model has no such
    // child, the prop is still removed and the count still stored.
    engine::Transform* place =
        size_t(count) <= model->ChildCount() ? model->Child(size_t(count - 1)) : nullptr;
    if (place) place->gameObject()->SetActive(true);
    SundriesEntity* last = sundriesEntity.back().Get();
    sundriesEntity.pop_back();
    if (auto* entities = framework::Svc<framework::EntityService>(); entities && last)
        EntityExtension::HideEntity(*entities, last);
    if (m_SaveData) m_SaveData->count = count;
    if (place) PopInPlace(place);
}

bool RoomTrainCampSystem::LineupUnlock(int trainBuffId) const {
    auto* table = TableManagers::TakeTable<Rows::DRTrainBuff>();
    const Rows::DRTrainBuff* row = table ? table->GetDataRow(trainBuffId) : nullptr;
    if (!row) return false;
    SaveSoldierAntData& soldiers = SavePlayerMgr::Instance().GetSholdierData();
    bool remote = trainBuffId > 5;
    // A null entry is kept as 0 stars, so it still adds to the number of soldiers compared with
    // StarNum.
    std::vector<int> stars;
    if (remote)
        for (auto& r : soldiers.remoteAntLst)
            stars.push_back(r ? r->starNum : 0);
    else
        for (auto& r : soldiers.shortAntLst)
            stars.push_back(r ? r->starNum : 0);
    int32_t need = 0;
    if (!TryParseInt(row->StarNum(), need)) {
        engine::Log::Error("TrainBuff row " + std::to_string(trainBuffId) + " StarNum is no whole number");
        return false;
    }
    // Both counts are read first, so a bad row is reported whatever the soldiers.
    std::string second(Ascii::Trim(row->StarNum02()));
    int32_t n = 0, s = 0;
    if (!second.empty()) {
        auto parts = Ascii::Split(second, "|", false);
        if (parts.size() != 2 || !TryParseInt(parts[0], n) || !TryParseInt(parts[1], s)) {
            engine::Log::Error("TrainBuff row " + std::to_string(trainBuffId) + " StarNum02 is not n|s");
            return false;
        }
    }
    if (int(stars.size()) < need) return false;
    if (second.empty()) return true;
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    int limit = world ? (remote ? world->roomTrainCampData.remoteSoldierLimit
                                : world->roomTrainCampData.shortSoldierLimit)
                      : 0;
    // Stars are judged only among the first `limit` soldiers in list order. With limit 3, stars 1,
    // 4, 4, 5 and a StarNum02 of 2|4, two of the first three reach 4, so the slot opens. A
    // negative limit is raised to 0 first, since the cast to size_t would turn it into a huge
    // number.
    size_t considered = std::min(stars.size(), size_t(std::max(limit, 0)));
    int starred =
        int(std::count_if(stars.begin(), stars.begin() + long(considered), [s](int v) { return v >= s; }));
    return starred >= n;
}

} // namespace Moru

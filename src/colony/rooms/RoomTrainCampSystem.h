#pragma once
#include <array>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "colony/rooms/RoomSystems.h"
#include "colony/rooms/SundriesEntity.h"
#include "engine/Ref.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveRoomData.h"
#include "shell/ISystem.h"
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityOther.h"

namespace Moru {

class RoomTrainCampData : public EntityData {
public:
    using EntityData::EntityData;
};

// The train camp's model: its open device places shown.
class RoomTrainCampEntity : public engine::ComponentT<RoomTrainCampEntity, EntityOther> {
public:
    SaveRoomTrainCampData* saveData = nullptr;
    void OnInit(const framework::UserData& userData) override;
};

// The train camp: its device places open with its level, and it judges whether a
// strengthening line-up slot is open.
class RoomTrainCampSystem : public RoomSystemBase<RoomTrainCampSystem, SaveRoomTrainCampData> {
public:
    static constexpr RoomType Type = RoomType::TrainCamp;
    static constexpr int ModelEntityId = 30800;
    static constexpr RoomModelStart Start = RoomModelStart::ByState;
    static constexpr bool ShowOnEveryDig = false;
    static constexpr const char* DigFinishRecord = "TrainCamp_unlock_finish";
    static SaveRoomTrainCampData& RecordOf(SaveWorldData& world) { return world.roomTrainCampData; }
    static std::shared_ptr<EntityData> ModelData(int serialId, int entityId) {
        return std::make_shared<RoomTrainCampData>(serialId, entityId);
    }
    static constexpr int SundriesEntityId = 50100;
    static constexpr int Places = 5;
    static constexpr std::array<glm::vec3, 4> sunPos{
        glm::vec3(-6.83f, -5.72f, 6.69f), glm::vec3(-3.07f, -5.04f, 4.53f), glm::vec3(-7.62f, -2.88f, 6.08f),
        glm::vec3(-7.36f, 0.31f, 6.08f)};

    engine::Ref<RoomTrainCampEntity> entity;
    std::vector<engine::Ref<SundriesEntity>> sundriesEntity;
    SaveSoldierAntData* soldierData = nullptr;

    // The model and its props.
    void ShowModel() override { GenerateItems(); }
    void GenerateItems();
    // Opens device place `count` (2..5); before the model and props exist it retries every second.
    void HideSundrise(int count);
    SundriesEntity* GetCleanSunEt() const {
        return sundriesEntity.empty() ? nullptr : sundriesEntity.back().Get();
    }
    // Whether the line-up skill of a TrainBuff row is open: enough healthy soldiers of its
    // kind (rows above 5 are ranged) and, when the row asks, enough of them with stars. A
    // row whose counts are not whole numbers keeps its slot closed, with a logged error.
    bool LineupUnlock(int trainBuffId) const;
    void ShowTrainAnt(int count) { (void)count; }

protected:
    void OnBuildScene() override;
};

} // namespace Moru

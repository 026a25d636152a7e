#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "shell/IRoom.h"
#include "colony/rooms/RoomModels.h"
#include "core/GameEnums.h"
#include "engine/Ref.h"
#include "save/records/SaveRoomData.h"
#include "save/records/SaveSpecialAntHatchInfo.h"
#include "save/records/SaveWorldData.h"
#include "shell/entities/EntityData.h"
#include "shell/ISystem.h"

namespace framework {
class Entity;
}

namespace Moru {

// How a room of the family decides, at its delayed start, whether its model shows.
enum class RoomModelStart {
    // The dug states (DigFinish, Upgrading, UpgradeFinish) show it.
    ByState,
    // A room the player can reach shows it.
    ByReach,
};

// The rooms that little more than dig out, show their model and grow their decorations
// (the medical room, the soldier room and the train camp among them). Each member names
// its room type, record, model and analytics event; the life cycle is shared:
// - build: takes the world's record and reports at once;
// - delayed start: a room still Digging resumes at its saved dig position, otherwise the
//   model shows as the member's start rule says;
// - the soil is handed to the dig system at scene build and when digging starts;
// - dug out: the dig record keeps its floor, the model shows (the first time, or every
//   time for members that show it always), the room is usable, the analytics event is
//   recorded and the nest map is told.
template <class TSystem, class TSave> class RoomSystemBase : public BaseSystem<TSystem, TSave>, public IRoom {
public:
    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override {}
    void DelayStart() override;
    void InitDig() override;
    void StartDig(int digPosId) override;
    void RoomDigFinish(int digFloor) override;

    // Shows the room model (entity table row of the member's model id); members that show
    // clutter props with it show both.
    virtual void ShowModel();

protected:
    // The member's own records and services, taken at scene build before it reports.
    virtual void OnBuildScene() {}
    // The member's shown model, once it is there.
    virtual void OnModelShown(framework::Entity* shown) { (void)shown; }
    virtual void AfterDigFinish() {}
};

class RoomAntWorkSystem : public RoomSystemBase<RoomAntWorkSystem, SaveRoomAntWorkData> {
public:
    static constexpr RoomType Type = RoomType::WorkAnt;
    static constexpr int ModelEntityId = 30900;
    static constexpr RoomModelStart Start = RoomModelStart::ByState;
    static constexpr bool ShowOnEveryDig = false;
    static constexpr const char* DigFinishRecord = "WorkerAntH_unlock_finish";
    static SaveRoomAntWorkData& RecordOf(SaveWorldData& world) { return world.roomAntWorkData; }
    static std::shared_ptr<EntityData> ModelData(int serialId, int entityId) {
        return std::make_shared<RoomWorkAntData>(serialId, entityId);
    }

    engine::Ref<RoomWorkAntEntity> entity;

    // The upgrade timer's level effect, with the level reached: grows that row's
    // decorations while the model is shown.
    void DisplayItem(int lv);
    void UpGrade() {}

protected:
    void OnModelShown(framework::Entity* shown) override;
};

class RoomVariationCentreSystem
    : public RoomSystemBase<RoomVariationCentreSystem, SaveRoomVariationCentreData> {
public:
    static constexpr RoomType Type = RoomType::VariationCenter;
    static constexpr int ModelEntityId = 31200;
    static constexpr RoomModelStart Start = RoomModelStart::ByReach;
    static constexpr bool ShowOnEveryDig = true;
    static constexpr const char* DigFinishRecord = "Variation_unlock_finish";
    static SaveRoomVariationCentreData& RecordOf(SaveWorldData& world) { return world.variationCenterData; }
    static std::shared_ptr<EntityData> ModelData(int serialId, int entityId) {
        return std::make_shared<RoomWorkAntData>(serialId, entityId);
    }
};

class RoomSpecialAntHatchSystem
    : public RoomSystemBase<RoomSpecialAntHatchSystem, SaveRoomSpecialAntHatchData> {
public:
    static constexpr RoomType Type = RoomType::SpecialHatch;
    static constexpr int ModelEntityId = 31000;
    static constexpr RoomModelStart Start = RoomModelStart::ByReach;
    static constexpr bool ShowOnEveryDig = false;
    static constexpr const char* DigFinishRecord = "SpecialAntH_unlock_finish";
    static SaveRoomSpecialAntHatchData& RecordOf(SaveWorldData& world) { return world.roomSpecialHatchData; }
    static std::shared_ptr<EntityData> ModelData(int serialId, int entityId) {
        return std::make_shared<RoomSpecialHatchData>(serialId, entityId);
    }

    engine::Ref<RoomSpecialHatchEntity> entity;
    std::shared_ptr<SaveSpecialAntHatchInfo> saveData;
    // Seconds left of each egg kind's free-egg wait. Nothing refills free eggs yet, so
    // nothing advances it.
    std::array<double, 3> RemainTime{0, 0, 0};

    void BuildScene(std::function<void(int)> callBack) override;
    // The upgrade timer's level effect, with the level left.
    void DisplayItem(int lv);
    // Free eggs of a kind: in stock and in free nests.
    int GetAllFreeCount(EggSpecialType eggSpecialType) const;

protected:
    void OnModelShown(framework::Entity* shown) override;
    void AfterDigFinish() override;
};

class RoomAntSoulSystem : public RoomSystemBase<RoomAntSoulSystem, SaveRoomAntSoulData> {
public:
    static constexpr RoomType Type = RoomType::AntSoul;
    static constexpr int ModelEntityId = 31100;
    static constexpr RoomModelStart Start = RoomModelStart::ByReach;
    static constexpr bool ShowOnEveryDig = false;
    static constexpr const char* DigFinishRecord = "Sanctum_unlock_finish";
    static SaveRoomAntSoulData& RecordOf(SaveWorldData& world) { return world.roomAntSoulData; }
    static std::shared_ptr<EntityData> ModelData(int serialId, int entityId) {
        return std::make_shared<RoomAntSoulData>(serialId, entityId);
    }

    void UpGrade() {}
};

} // namespace Moru

#include "colony/rooms/RoomSystems.inl"

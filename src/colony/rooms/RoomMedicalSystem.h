#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "colony/rooms/MedicalCureQueue.h"
#include "colony/rooms/RoomSystems.h"
#include "colony/rooms/SundriesEntity.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveRoomData.h"
#include "shell/ISystem.h"
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityOther.h"

namespace Moru {

class RoomMedicalData : public EntityData {
public:
    using EntityData::EntityData;
};

// The medical room's model: one child per bed place, the open ones shown.
class RoomMedicalEntity : public engine::ComponentT<RoomMedicalEntity, EntityOther> {
public:
    SaveRoomMedicalData* saveData = nullptr;
    void OnInit(const framework::UserData& userData) override;
};

// The medical room: wounded soldiers lie on its beds until they are healed on the wall
// clock, the others wait in a line beside it. The queue itself is MedicalCureQueue; this
// is the room around it: the model and its clutter props, the bars and effects over the
// beds, the bodies in the line and the nest map's full tip.
class RoomMedicalSystem : public RoomSystemBase<RoomMedicalSystem, SaveRoomMedicalData>,
                          public MedicalCureQueue {
public:
    static constexpr RoomType Type = RoomType::Medical;
    static constexpr int ModelEntityId = 30300;
    static constexpr RoomModelStart Start = RoomModelStart::ByState;
    static constexpr bool ShowOnEveryDig = false;
    static constexpr const char* DigFinishRecord = "Sanatorium_unlock_finish";
    static SaveRoomMedicalData& RecordOf(SaveWorldData& world) { return world.roomMedicalData; }
    static std::shared_ptr<EntityData> ModelData(int serialId, int entityId) {
        return std::make_shared<RoomMedicalData>(serialId, entityId);
    }
    static constexpr int SundriesEntityId = 50100;
    static constexpr int BedEffectId = 45004;
    static constexpr int MaxBeds = 6;

    SaveSoldierAntData* soldierData = nullptr;
    engine::Ref<RoomMedicalEntity> entity;
    std::vector<engine::Ref<SundriesEntity>> sundriesEntity;
    std::map<SaveSoldierAntDataBase*, int> barDic;
    std::map<SaveSoldierAntDataBase*, int> effectDic;

    // A dug room shows its model; one second later the first pass over the wounded runs.
    void DelayStart() override;
    // The model and its props.
    void ShowModel() override { GenerateMedicalItems(); }
    void OnStart() override;
    void OnUpdate() override { UpdateCures(); }

    void GenerateMedicalItems();
    // Opens bed `count` (2..6): one prop goes, the bed pops in, one waiting soldier moves on.
    void ShowRoomMedicalItems(int count);
    SundriesEntity* GetCleanSun() const {
        return sundriesEntity.empty() ? nullptr : sundriesEntity.back().Get();
    }
    // The dead-soldier reminder while the room has one bed.
    engine::Routine DeadSoldierReminder();

protected:
    void OnBuildScene() override;
    void HealSoldier(const Soldier& soldier) override;
    void OpenCureBed(const Soldier& soldier, int bed) override;
    void CloseCureBed(const Soldier& soldier) override;
    void CloseAllCureBeds() override;
    void PlaceBody(const Soldier& soldier, int p) override;
    void RefreshBodies() override;
    void FullTips(bool display) override;

private:
    engine::Transform* BedOf(int bed) const;
    engine::Routine SetProgressBar(Soldier soldier, int bed);
};

} // namespace Moru

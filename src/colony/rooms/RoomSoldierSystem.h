#pragma once
#include <array>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "colony/rooms/RoomSystems.h"
#include "colony/rooms/SundriesEntity.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "save/records/SaveRoomData.h"
#include "shell/ISystem.h"
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityOther.h"

namespace Moru {

class RoomSoldierAntData : public EntityData {
public:
    glm::vec3 position{-4.62f, 4.26f, 4.5f};
    RoomSoldierAntData(int serialId, int entityId) : EntityData(serialId, entityId) { SetPosition(position); }
};

// The soldier room's model: its open places shown.
class RoomSoldierAntEntity : public engine::ComponentT<RoomSoldierAntEntity, EntityOther> {
public:
    SaveRoomSoldierData* saveData = nullptr;
    void OnInit(const framework::UserData& userData) override;
};

// The soldier room: the stats of one melee and one ranged soldier at its level, which
// every soldier copies, and the combat-power questions.
class RoomSoldierSystem : public RoomSystemBase<RoomSoldierSystem, SaveRoomSoldierData> {
public:
    static constexpr RoomType Type = RoomType::SoldierAnt;
    static constexpr int ModelEntityId = 30700;
    static constexpr RoomModelStart Start = RoomModelStart::ByState;
    static constexpr bool ShowOnEveryDig = false;
    static constexpr const char* DigFinishRecord = "SoilderAntH_unlock_finish";
    static SaveRoomSoldierData& RecordOf(SaveWorldData& world) { return world.roomSoldierData; }
    static std::shared_ptr<EntityData> ModelData(int serialId, int entityId) {
        return std::make_shared<RoomSoldierAntData>(serialId, entityId);
    }
    static constexpr int SundriesEntityId = 50200;
    static constexpr std::array<glm::vec3, 2> sunPos{glm::vec3(-5.66f, 5.16f, 7.06f),
                                                     glm::vec3(-5.64f, 7.3f, 6.92f)};

    IdleNum m_ATK_Short, m_ATK_Remote;
    IdleNum m_HP_Short, m_HP_Remote;
    IdleNum m_DEF_Short, m_DEF_Remote;
    IdleNum m_CE;
    IdleNum m_CETotal;
    engine::Ref<RoomSoldierAntEntity> entity;
    std::vector<engine::Ref<SundriesEntity>> sundriesEntity;

    const IdleNum& CE() const { return m_CE; }

    // Hears the ranged-soldier buffs and computes the stats once.
    void Init() override;
    void OnDisabled() override;
    // The model and its props.
    void ShowModel() override { GenerateItems(); }
    // Recomputes the stats from the room's level and announces the change.
    void RefreshData();
    // One soldier's combat power at a room level; level 0 uses the room's current stats.
    IdleNum GetOneAntCE(bool isRemote, int level) const;
    // The combat power of the heroes in the fighting line-up (kept in m_CETotal).
    IdleNum GetCETotal();
    int Level() const;
    void GenerateItems();
    SundriesEntity* GetCleanSunEnt() const {
        return sundriesEntity.empty() ? nullptr : sundriesEntity.back().Get();
    }

protected:
    void OnBuildScene() override { RefreshData(); }

private:
    EventSubscription m_OnAddBuff;
    EventSubscription m_OnRemoveBuff;
};

} // namespace Moru

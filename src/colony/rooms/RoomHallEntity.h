#pragma once
#include <glm/vec3.hpp>

#include "shell/entities/EntityData.h"
#include "shell/entities/EntityOther.h"

namespace Moru {

class SaveRoomHallData;

// The hall model (entity 30200): a first child always shown and decorations that grow
// with the hall's level.
class RoomHallEntity : public engine::ComponentT<RoomHallEntity, EntityOther> {
public:
    static constexpr int EntityId = 30200;

    SaveRoomHallData* saveData = nullptr;

    void OnShow(const framework::UserData& userData) override;
    // The decorations of every level below the hall's: rows 0 .. level - 1 of the hall
    // table (the row of a level is shown when the hall leaves that level).
    void InitializeRoom();
};

class RoomHallData : public EntityData {
public:
    RoomHallData(int serialId, int entityId) : EntityData(serialId, entityId) { SetPosition(position); }
    glm::vec3 position{2.21f, 15.84f, 1.75f};
};

} // namespace Moru

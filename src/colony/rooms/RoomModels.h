#pragma once
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityOther.h"

namespace Moru {

class SaveRoomAntWorkData;
class SaveRoomSpecialAntHatchData;
class SaveRoomAntSoulData;
class SaveRoomVariationCentreData;

// The work-ant room's model: decorations by level. Row r of the room's level table
// belongs to level r: a room at level L shows the rows 0 .. L, and reaching a level grows
// that level's row, so a restart shows what the player saw before it.
class RoomWorkAntEntity : public engine::ComponentT<RoomWorkAntEntity, EntityOther> {
public:
    SaveRoomAntWorkData* saveData = nullptr;
    void OnShow(const framework::UserData& userData) override;
    void InitializeRoom();
    // Grows the decorations of row lv (the level reached); a row the table lacks or an
    // empty one shows nothing.
    void DisplayItem(int lv);
};

// The special hatch room's model: a room at level L shows the rows 0 .. L - 1; leaving a
// level grows that level's row.
class RoomSpecialHatchEntity : public engine::ComponentT<RoomSpecialHatchEntity, EntityOther> {
public:
    SaveRoomSpecialAntHatchData* saveData = nullptr;
    void OnShow(const framework::UserData& userData) override;
    void InitializeRoom();
    void DisplayItem(int lv);
};

class RoomAntSoulEntity : public engine::ComponentT<RoomAntSoulEntity, EntityOther> {
public:
    SaveRoomAntSoulData* saveData = nullptr;
    void OnShow(const framework::UserData& userData) override;
    void InitializeRoom() {}
};

class VariationCenterEntity : public engine::ComponentT<VariationCenterEntity, EntityOther> {
public:
    SaveRoomVariationCentreData* saveData = nullptr;
    void OnShow(const framework::UserData& userData) override;
    void InitializeRoom() {}
};

class RoomWorkAntData : public EntityData {
public:
    using EntityData::EntityData;
};
class RoomAntSoulData : public EntityData {
public:
    using EntityData::EntityData;
};
class RoomSpecialHatchData : public EntityData {
public:
    using EntityData::EntityData;
};
class VariationCenterData : public EntityData {
public:
    using EntityData::EntityData;
};

} // namespace Moru

#pragma once
#include <vector>

#include "colony/ui/UIMeatWarehouse.h"

namespace Moru {

// The room upgrade forms that start their upgrade on the map's timer and show its finish.
// Each member only names its room and how it differs (RoomFormMember).
class UIRoomTimedForm : public UIRoomUpgradeForm {};

template <class Self, RoomType TRoom>
class UIRoomTimedMember : public engine::ComponentT<Self, UIRoomTimedForm> {
public:
    RoomType Room() const override { return TRoom; }
    const RoomFormMember& Member() const override { return Self::kMember; }
};

class UIRoomHall : public UIRoomTimedMember<UIRoomHall, RoomType::Hall> {
public:
    static const RoomFormMember kMember;
};
class UIRoomQueen : public UIRoomTimedMember<UIRoomQueen, RoomType::Queen> {
public:
    static const RoomFormMember kMember;
};
class UIRoomHatch : public UIRoomTimedMember<UIRoomHatch, RoomType::Hatch> {
public:
    static const RoomFormMember kMember;
};
class UIRoomMedical : public UIRoomTimedMember<UIRoomMedical, RoomType::Medical> {
public:
    static const RoomFormMember kMember;
};
class UIRoomTrainCamp : public UIRoomTimedMember<UIRoomTrainCamp, RoomType::TrainCamp> {
public:
    static const RoomFormMember kMember;
};
class UIRoomSpecialAntHatch : public UIRoomTimedMember<UIRoomSpecialAntHatch, RoomType::SpecialHatch> {
public:
    static const RoomFormMember kMember;
};

// The plant store's form: the stores' own older path.
class UIPlantWarehouse : public engine::ComponentT<UIPlantWarehouse, UIRoomUpgradeForm> {
public:
    RoomType Room() const override { return RoomType::PlantStore; }

protected:
    void OnLevelApplied() override;
};

} // namespace Moru

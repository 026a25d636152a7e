#pragma once
#include <array>
#include <memory>
#include <span>

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityOther.h"

namespace engine {
class Transform;
}

namespace Moru {

class SavePlayerData;
class SaveRoomMeatStoreData;
class SaveRoomPlantStoreData;

class PlantWarehouseData : public EntityData {
public:
    using EntityData::EntityData;
};

class MeatWarehouseData : public EntityData {
public:
    using EntityData::EntityData;
};

// A store's warehouse model: storage groups (children of the model's root) of food-model
// slots, filled in order. It holds no goods: it shows the bag's stock as models, at most
// as many as the open groups have slots, and reports when the stock is more than that.
//
// After drawing, `index` is the current group (a child number of the root) and `foodNum`
// the models shown in it.
class WarehouseEntity : public EntityOther {
public:
    int maxCapacity = 0;
    int foodNum = 0;
    int index = 0;
    int freeLocationId = 0;
    int count = 0;
    std::shared_ptr<SavePlayerData> saveData;

    // The slots of the open storage groups.
    void ChangeMaxCapacity();
    // Whether num models exceed the open slots; tells the nest map and the side tips.
    bool CapacityFull(int num);
    // Draws the bag's stock.
    void ShowFood();
    // One model more, unless the open slots are all shown.
    void AddFood();
    // The storage group the next delivery goes to.
    int GetMushroomTargetCarryPos();

    // The second filling scheme: a group takes two thirds of its slots before the next one
    // receives a model, the rest fill in order. The stores do not use it.
    void ShowFood2();
    void AddFood2();
    int GetMushroomTargetCarryPos2();

protected:
    virtual int OpenGroups() const = 0;
    virtual int StockModels() const = 0;
    virtual RoomType Room() const = 0;
    virtual int FirstGroup() const = 0; // child number of the first storage group
    // The plant model's first child holds parts the stock display keeps hidden.
    virtual void HideExtras() {}
    // Whether the next delivery goes to the next group, with s slots in the current one.
    virtual bool NextGroupDue(int s) const = 0;
    virtual std::span<int> FoodNumbers() = 0;

    engine::Transform* Group(int child) const;
    int Slots(int child) const;
    // Shows the first `shown` models of a group and hides the rest.
    void ShowModels(int child, int shown) const;
    int ShownBefore() const;
    int NextOfSecondScheme();
};

class PlantWarehouseEntity : public engine::ComponentT<PlantWarehouseEntity, WarehouseEntity> {
public:
    std::array<int, 3> foodNumbers{0, 0, 0};
    std::shared_ptr<SaveRoomPlantStoreData> plantStoreData;

    PlantWarehouseEntity() { index = 1; }
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;

protected:
    int OpenGroups() const override;
    int StockModels() const override;
    RoomType Room() const override { return RoomType::PlantStore; }
    int FirstGroup() const override { return 1; }
    void HideExtras() override;
    bool NextGroupDue(int s) const override { return foodNum >= s - 1; }
    std::span<int> FoodNumbers() override { return foodNumbers; }
};

class MeatWarehouseEntity : public engine::ComponentT<MeatWarehouseEntity, WarehouseEntity> {
public:
    std::array<int, 4> foodNumbers{0, 0, 0, 0};
    std::shared_ptr<SaveRoomMeatStoreData> meatStoreData;

    void OnInit(const framework::UserData& userData) override;

protected:
    int OpenGroups() const override;
    int StockModels() const override;
    RoomType Room() const override { return RoomType::MeatStore; }
    int FirstGroup() const override { return 0; }
    bool NextGroupDue(int s) const override { return foodNum == s - 1; }
    std::span<int> FoodNumbers() override { return foodNumbers; }
};

} // namespace Moru

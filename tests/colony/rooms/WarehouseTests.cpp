// The stores' warehouse models: how many food models the bag's stock shows, in which
// storage group, where the next delivery goes, and when the full tips are raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "colony/rooms/WarehouseEntities.h"
#include "engine/GameObject.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"
#include "events/ColonyEvents.h"
#include "events/EventSubscription.h"
#include "events/FightEvents.h"
#include "save/SaveTablesFixture.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveRoomStoreMgrs.h"

namespace {

using Moru::IdleNum;
using nlohmann::json;

json Group(const std::string& name, int slots) {
    json children = json::array();
    for (int k = 0; k < slots; ++k)
        children.push_back({{"name", name + "_" + std::to_string(k)}});
    return {{"name", name}, {"children", children}};
}

class Warehouses : public savetest::SaveRecords {
protected:
    void SetUp() override {
        SaveRecords::SetUp();
        Fill<Moru::Rows::DRItem>(savetest::BagItems());
        m_Room.Subscribe<Moru::RoomTipsEventArgs>(
            [this](Moru::RoomTipsEventArgs& e) { roomTips.push_back(e.isDisplay); });
        m_Game.Subscribe<Moru::GameTipsEventArgs>(
            [this](Moru::GameTipsEventArgs& e) { gameTips.push_back(e.tipType); });
    }

    // The plant model: a hidden-parts group, then storage groups of 3, 4 and 5 slots.
    Moru::PlantWarehouseEntity* Plant(int openGroups) {
        Moru::SaveRoomPlantStoreMgr::Instance().SaveData()->count = openGroups;
        auto* w = Make<Moru::PlantWarehouseEntity>(
            {Group("Extras", 2), Group("G1", 3), Group("G2", 4), Group("G3", 5)});
        Moru::SaveRoomPlantStoreMgr::Instance().CalculateMushroomNeedFood(w->maxCapacity);
        return w;
    }
    // The meat model: storage groups of 2, 3, 3 and 4 slots from the first child.
    Moru::MeatWarehouseEntity* Meat(int openGroups) {
        auto& mgr = Moru::SaveRoomMeatStoreMgr::Instance();
        mgr.SaveData()->count = openGroups;
        mgr.CalculateCapacity();
        auto* w =
            Make<Moru::MeatWarehouseEntity>({Group("G0", 2), Group("G1", 3), Group("G2", 3), Group("G3", 4)});
        mgr.CalculateOneMeatNeedFood(w->maxCapacity);
        return w;
    }
    template <class T> T* Make(json groups) {
        objects.push_back(
            engine::SceneDocument::BuildTemplate({{"name", "Warehouse"}, {"children", groups}}));
        T* w = objects.back()->AddComponent<T>();
        w->OnInit({});
        return w;
    }
    static void SetPlant(int n) {
        auto& bag = Moru::SaveBagMgr::Instance();
        bag.UsePlant(bag.GetPlant(), false);
        bag.AddPlant(IdleNum(n, 0, 0, 0), false);
    }
    static void SetMeat(int n) {
        auto& bag = Moru::SaveBagMgr::Instance();
        bag.UseMeat(bag.GetMeat(), false);
        bag.AddMeat(IdleNum(n, 0, 0, 0), false);
    }
    static int ActiveChildren(engine::Transform* group) {
        int n = 0;
        for (size_t k = 0; k < group->ChildCount(); ++k)
            n += group->Child(k)->gameObject()->IsActiveSelf() ? 1 : 0;
        return n;
    }
    // Shown models per storage group, as "3/4/0".
    static std::string Shown(Moru::WarehouseEntity* w, int firstGroup) {
        std::string out;
        engine::Transform* root = w->transform();
        for (size_t g = size_t(firstGroup); g < root->ChildCount(); ++g)
            out += (out.empty() ? "" : "/") + std::to_string(ActiveChildren(root->Child(g)));
        return out;
    }

    std::vector<std::unique_ptr<engine::GameObject>> objects;
    std::vector<bool> roomTips;
    std::vector<Moru::GameTipsType> gameTips;

private:
    Moru::EventSubscription m_Room;
    Moru::EventSubscription m_Game;
};

TEST_F(Warehouses, PlantStockFillsTheOpenGroupsInOrderAndTipsOnlyWhenOver) {
    struct Case {
        int openGroups;
        int plant; // 1500 capacity over the open slots per model
        std::string shown;
        int index, foodNum, target;
        bool full;
    };
    const Case cases[] = {
        {1, 499, "0/0/0", 1, 0, 1, false},  // less than one model's food
        {1, 1000, "2/0/0", 1, 2, 0, false}, // one free slot in the last open group: no room
        {1, 1500, "3/0/0", 1, 3, 0, false}, // exactly the capacity: no tip
        {1, 2000, "3/0/0", 1, 3, 0, true},  // one model more: every slot and both tips
        {2, 643, "3/0/0", 1, 3, 2, false},  // 1500 / 7 per model: the first group exactly full
        {2, 858, "3/1/0", 2, 1, 2, false},  // one model more: the second group is current
        {2, 1286, "3/3/0", 2, 3, 0, false}, // the last open group has one free slot
        {3, 1500, "3/4/5", 3, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.openGroups) + " groups, plant " + std::to_string(c.plant));
        SetPlant(c.plant);
        auto* w = Plant(c.openGroups);
        roomTips.clear();
        gameTips.clear();
        w->OnShow({});
        EXPECT_EQ(Shown(w, 1), c.shown);
        EXPECT_EQ(ActiveChildren(w->transform()->Child(0)), 0) << "the first child's parts stay hidden";
        EXPECT_EQ(w->index, c.index);
        EXPECT_EQ(w->foodNum, c.foodNum);
        EXPECT_EQ(w->GetMushroomTargetCarryPos(), c.target);
        EXPECT_EQ(roomTips, std::vector<bool>{c.full});
        EXPECT_EQ(gameTips.size(), c.full ? 1u : 0u);
        if (c.full) {
            EXPECT_EQ(gameTips[0], Moru::GameTipsType::FoodFull);
        }
    }
}

TEST_F(Warehouses, AddingModelsMovesToTheNextGroupAndStopsAtTheOpenSlots) {
    SetPlant(643);
    auto* w = Plant(2);
    w->OnShow({});
    ASSERT_EQ(Shown(w, 1), "3/0/0");
    std::vector<std::string> steps;
    for (int k = 0; k < 5; ++k) {
        w->AddFood();
        steps.push_back(Shown(w, 1));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"3/1/0", "3/2/0", "3/3/0", "3/4/0", "3/4/0"}));
    EXPECT_EQ(gameTips, std::vector<Moru::GameTipsType>{Moru::GameTipsType::FoodFull})
        << "only the model past the open slots tips";
}

TEST_F(Warehouses, MeatGroupsStartAtTheFirstChildAndPointPastTheLastOpenGroup) {
    // Two open groups of 2 and 3 slots; the stock is given in models.
    struct Case {
        int models;
        std::string shown;
        int target;
    };
    const Case cases[] = {
        {1, "1/0/0/0", 1}, // one free slot in the current group: the next one
        {2, "2/0/0/0", 0}, // the first group full, still current
        {4, "2/2/0/0", 2}, // exactly one free slot in the last open group: past it
        {5, "2/3/0/0", 1}, // full: the current group again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.models) + " models");
        auto* w = Meat(2);
        SetMeat(0);
        const IdleNum perModel =
            Moru::SaveRoomMeatStoreMgr::Instance().CalculateOneMeatNeedFood(w->maxCapacity);
        Moru::SaveBagMgr::Instance().AddMeat(perModel * IdleNum(c.models, 0, 0, 0), false);
        w->ShowFood();
        EXPECT_EQ(Shown(w, 0), c.shown);
        EXPECT_EQ(w->GetMushroomTargetCarryPos(), c.target);
    }
}

TEST_F(Warehouses, SecondSchemeFillsTwoThirdsOfAGroupBeforeTheNext) {
    // Three open groups of 3, 4, 5: 12 slots, 125 a model.
    SetPlant(125 * 7);
    auto* w = Plant(3);
    w->ShowFood2();
    // Each group up to two thirds (2 of 3, 3 of 4, 4 of 5) before the next one.
    EXPECT_EQ(Shown(w, 1), "2/3/2");
    EXPECT_EQ(w->GetMushroomTargetCarryPos2(), 3);
    w->AddFood2();
    EXPECT_EQ(Shown(w, 1), "2/3/3");
}

} // namespace

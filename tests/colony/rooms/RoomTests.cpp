// The room family: models by state or reach, decorations by level, dig finish, debris.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "colony/ColonyTestSupport.h"
#include "colony/meat/DebrisEntity.h"
#include "colony/dig/DigSystem.h"
#include "colony/rooms/RoomDecorations.h"
#include "colony/rooms/RoomSystems.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "events/RecordEvents.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"

namespace colonytest {
namespace {

using Moru::RoomState;
using Moru::RoomType;

// A model with its first child and the named decoration children.
engine::GameObject* Model(const std::vector<std::string>& names) {
    // The test builds a bare model instead of loading one, so the child names are known exactly.
    // Children keep the order in which they are created, and the expected lists below rely on
    // that.
    engine::GameObject* model = engine::GameObject::Create("model");
    // Base must be created first: Restore leaves child 0 visible although no row names it, and
    // hides later children that no row asks for.
    engine::GameObject::Create("Base", model);
    for (const auto& n : names)
        engine::GameObject::Create(n, model);
    return model;
}

// Reads each child's own active flag and returns names in child order. Comparing with the full
// list therefore catches a child wrongly left visible as well as one missing.
std::vector<std::string> Shown(engine::GameObject* model) {
    std::vector<std::string> out;
    for (size_t i = 0; i < model->ChildCount(); ++i)
        if (model->Child(i)->IsActiveSelf()) out.push_back(model->Child(i)->name());
    return out;
}

// The three Restore calls work on one model, so each starts from what the previous one left and
// has to hide children as well as show them.
TEST(Decorations, RowsBelowTheLastShowTheirChildrenAndNothingElseButTheFirst) {
    harness::Loop runtime(harness::EngineOnly);
    engine::GameObject* model = Model({"a", "b", "c", "d", "late"});
    // One row can name several children, split by a bar. Row 1 exists but is empty, ids 3 and 4
    // are absent, and row 100 lies past the limit of 99 used below.
    const std::map<int, std::string> table = {{0, "a|b"}, {1, ""}, {2, "c"}, {5, "d"}, {100, "late"}};
    // A null result means there is no such row, which differs from row 1, whose string is present
    // but empty. The returned pointer refers into table, which outlives the calls.
    auto rows = [&table](int id) -> const std::string* {
        auto it = table.find(id);
        return it == table.end() ? nullptr : &it->second;
    };
    // Level 3: rows 0, 1 and 2; a row the table lacks is skipped.
    Moru::RoomDecorations::Restore(model->transform(), rows, 2, 99);
    // The number passed is the last row taken, itself included: 2 brings in c from row 2, while d
    // from row 5 stays hidden.
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"Base", "a", "b", "c"}));
    // Rows above 99 never count, however high the level.
    Moru::RoomDecorations::Restore(model->transform(), rows, 400, 99);
    // With 400 the range is cut at 99, so d from row 5 joins and late from row 100 does not. The
    // gaps at ids such as 3 and 4 do not end the walk.
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"Base", "a", "b", "c", "d"}));
    // A lower level hides what it does not have.
    Moru::RoomDecorations::Restore(model->transform(), rows, 0, 99);
    // Row 0 still counts at 0, so a and b remain, while c and d from the previous call are hidden
    // again.
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"Base", "a", "b"}));
}

// Fixture for rooms in a running colony. A test hands Start an edit of the player and world saves,
// so the rooms come up from that state, and then calls the room systems directly and looks at
// their models.
class Rooms : public ColonyTest {
protected:
    std::vector<RoomType> overlay;
    void Start(const Edit& edit) {
        StartColony(edit);
        HearDugRooms([this](RoomType t) { overlay.push_back(t); });
    }
    // Counts loaded entities by the id in their data, so a model shown twice counts as two.
    // Entities with another kind of logic, or without data yet, are passed over by the null
    // checks.
    static int ShownModels(int entityId) {
        int n = 0;
        for (framework::Entity* e : framework::Svc<framework::EntityService>()->AllLoadedEntities())
            if (auto* logic = dynamic_cast<Moru::EntityOther*>(e->Logic());
                logic && logic->m_EntityData && logic->m_EntityData->EntityId() == entityId)
                ++n;
        return n;
    }
};

// This room includes the row of its own level. Level 24 stops just short of row 25, and a restart
// at a saved 25 has to show the same children as the live upgrade did.
TEST_F(Rooms, TheWorkAntRoomShowsTheRowOfItsOwnLevelSoARestartShowsWhatTheUpgradeGrew) {
    Start([](Moru::SavePlayerData&, Moru::SaveWorldData& world) {
        world.roomAntWorkData.roomState = RoomState::UpgradeFinish;
        world.roomAntWorkData.SetLevelNum(24);
    });
    auto* room = Moru::RoomAntWorkSystem::Existing();
    // The model arrives some time after the start, so entity must be filled before it is
    // dereferenced.
    ASSERT_TRUE(RunUntil([room] { return bool(room->entity); }, 10));
    engine::GameObject* model = room->entity->gameObject();
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"Base", "Deco000"}));
    // The upgrade timer reaches level 25 and grows that level's row.
    World().roomAntWorkData.SetLevelNum(25);
    // DisplayItem adds the row to the model on screen. The level was written to the save just
    // before, because the restart further down rebuilds the model from that saved value.
    room->DisplayItem(25);
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"Base", "Deco000", "Deco025"}));
    room->DisplayItem(26); // a row without decorations shows nothing
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"Base", "Deco000", "Deco025"}));
    Shutdown();
    RestartColony();
    // The earlier room and model pointers belong to the run that was shut down, so the system is
    // looked up again.
    room = Moru::RoomAntWorkSystem::Existing();
    ASSERT_TRUE(RunUntil([room] { return bool(room->entity); }, 10));
    EXPECT_EQ(Shown(room->entity->gameObject()), (std::vector<std::string>{"Base", "Deco000", "Deco025"}));
}

// Unlike the work ant room, this one leaves out the row of its current level: at level 10 it shows
// rows 0 and 5, and row 10 appears when DisplayItem is called for the level being left.
TEST_F(Rooms, TheSpecialHatchShowsTheRowsBelowItsLevelAndGrowsTheLevelItLeaves) {
    Start([](Moru::SavePlayerData&, Moru::SaveWorldData& world) {
        world.roomSpecialHatchData.roomState = RoomState::DigFinish;
        world.roomSpecialHatchData.SetLevelNum(10);
        world.digData.areadyDigPosLst = {7}; // its dig position is dug: the room is reachable
        world.roomHall.firstRoomLock = false;
    });
    auto* room = Moru::RoomSpecialAntHatchSystem::Existing();
    ASSERT_TRUE(RunUntil([room] { return bool(room->entity); }, 10));
    engine::GameObject* model = room->entity->gameObject();
    EXPECT_EQ(Shown(model), (std::vector<std::string>{"Base", "Deco00", "Deco00B", "Deco05"}));
    room->DisplayItem(10); // leaving level 10
    EXPECT_EQ(Shown(model),
              (std::vector<std::string>{"Base", "Deco00", "Deco00B", "Deco05", "Deco10", "Deco10B"}));
}

// Finishing each dig twice separates the two behaviours: the variation centre ends with two
// models, the soul room with one because its first finish sets canUse.
TEST_F(Rooms, ADugRoomOpensOnceExceptTheVariationCentreAndTheHatchTellsOfItsEggsAfterTheMap) {
    Start([](Moru::SavePlayerData& player, Moru::SaveWorldData&) { player.autoAssignWorkAnt = false; });
    auto* variation = Moru::RoomVariationCentreSystem::Existing();
    auto* soul = Moru::RoomAntSoulSystem::Existing();
    auto* hatch = Moru::RoomSpecialAntHatchSystem::Existing();
    // Starting from zero means the later count of 2 comes from the two calls below.
    EXPECT_EQ(ShownModels(31200), 0);
    for (int i = 0; i < 2; ++i) {
        variation->RoomDigFinish(0);
        soul->RoomDigFinish(0);
    }
    // Shown models need frames to load before ShownModels can find them.
    Frames(3);
    EXPECT_EQ(ShownModels(31200), 2); // shown on every dig finish
    EXPECT_EQ(ShownModels(31100), 1); // only while it was not usable yet
    EXPECT_TRUE(World().roomAntSoulData.canUse);
    std::vector<std::string> order;
    HearDugRooms([&order](RoomType t) { order.push_back("map " + std::to_string(int(t))); });
    // Both listeners write into the same vector, so it records the order across the two kinds of
    // announcement.
    framework::Svc<framework::EventPool>()->Subscribe<Moru::SpecialAntHatchEggChangeEvent>(
        [&order](Moru::SpecialAntHatchEggChangeEvent&) { order.push_back("eggs"); });
    hatch->RoomDigFinish(0);
    EXPECT_EQ(order, (std::vector<std::string>{"map 11"})); // the egg event is queued
    // One frame lets the event pool deliver what RoomDigFinish queued.
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"map 11", "eggs"}));
}

TEST_F(Rooms, ARoomStillDiggingResumesAtItsDelayedStart) {
    Start([](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
        player.autoAssignWorkAnt = false;
        world.roomAntSoulData.roomState = RoomState::Digging;
        world.roomAntSoulData.diggingPos = 9;
    });
    auto* dig = Moru::DigSystem::Existing();
    EXPECT_FALSE(dig->digFinish());
    // The room is cast to IRoom first so that both sides compare the same base pointer.
    EXPECT_EQ(dig->m_RoomContrl, static_cast<Moru::IRoom*>(Moru::RoomAntSoulSystem::Existing()));
    EXPECT_EQ(dig->m_CurBlockName, "Soil_AntSoul_1");
    EXPECT_EQ(World().roomAntSoulData.diggingPos, 9);
}

// Two eggs in stock plus one free nest make 3. The second nest keeps its default state, which is
// not free, and adds nothing.
TEST_F(Rooms, TheFreeEggsOfAKindAreTheStockAndTheFreeNests) {
    Start({});
    auto info = Moru::SaveSpecialAntHatchInfoMgr::Instance().SaveData();
    info->freeCount[0] = 2;
    auto nest = std::make_shared<Moru::SaveSpecialNestInfo>();
    nest->isFree = true;
    info->nestList[Moru::EggSpecialType::normal].push_back(nest);
    info->nestList[Moru::EggSpecialType::normal].push_back(std::make_shared<Moru::SaveSpecialNestInfo>());
    EXPECT_EQ(Moru::RoomSpecialAntHatchSystem::Existing()->GetAllFreeCount(Moru::EggSpecialType::normal), 3);
}

TEST(Debris, OnlyTheChildOfItsLevelShowsAtItsScaleOrAtOneForABoss) {
    harness::Loop runtime(harness::EngineOnly);
    engine::GameObject* model = engine::GameObject::Create("debris");
    // The scales become 0.2, 0.4 and 0.6, so the value read back also tells which child was used.
    for (int n = 1; n <= 3; ++n)
        engine::GameObject::Create("LV" + std::to_string(n), model)
            ->transform()
            ->SetLocalScale(glm::vec3(0.2f * n));
    auto* debris = model->AddComponent<Moru::DebrisEntity>();
    debris->OnInit({});
    // One component serves both passes. The ordinary piece comes first, while LV2 still has its
    // own 0.4; the boss piece then has to bring the same child to 1.
    for (bool boss : {false, true}) {
        auto data = std::make_shared<Moru::DebrisData>(-1, 0);
        data->lv = 2;
        data->isBoss = boss;
        debris->OnShow(framework::UserData(std::shared_ptr<Moru::EntityData>(data)));
        EXPECT_EQ(Shown(model), (std::vector<std::string>{"LV2"}));
        EXPECT_FLOAT_EQ(model->transform()->FindChild("LV2")->localScale().x, boss ? 1.f : 0.4f);
    }
}

} // namespace
} // namespace colonytest

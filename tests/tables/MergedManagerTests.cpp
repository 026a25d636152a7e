/*
 * Checks the managers that present several tables of the same kind, such as one per mine, task
 * type or element, through one common row type. A lookup copies the source row by property name
 * into a common record and caches it per kind and id, so asking again returns the same pointer.
 * The tests therefore compare addresses as well as values, and look into the caches to see that a
 * failed lookup leaves nothing behind. Tables are filled before the first lookup, because the
 * records are made from them on demand.
 */
#include "TableTestSupport.h"

#include "engine/Log.h"
#include "tables/PropertyCopier.h"
#include "tables/managers/MergedTableMgrs.h"
#include "tables/managers/TaskGuideMgrs.h"
#include "tables/rows/AllRows.h"

using namespace Moru;
using namespace Moru::Rows;

namespace {

// Several cells are computed from the id, so rows are told apart by content. Only id 3 carries a
// super reward item, 2001; the others have 0.
std::string MineLine(int id, const std::string& award) {
    return Line({"", std::to_string(id), "", std::to_string(id * 60), "13", "5", "1",
                 std::to_string(id) + "_1", "2001", award, "0", "", std::to_string(id == 3 ? 2001 : 0), "s",
                 "200", "pic", "x", "deco"});
}

// The default handler 1 has no row in the handler table that the task test fills, so only a task
// given another handler, such as 7, resolves to one.
std::string TaskLine(int id, int sequence, int world, int handler = 1) {
    return Line({"", std::to_string(id), "", std::to_string(handler), "0", "name", "msg" + std::to_string(id),
                 "5", "410|100", "", "", std::to_string(sequence), std::to_string(world)});
}

template <class T> std::vector<int> RowIds(const std::vector<const T*>& rows) {
    std::vector<int> out;
    for (auto* r : rows)
        out.push_back(r->Id());
    return out;
}

class MergedManagers : public TableStoreTest {};

TEST_F(MergedManagers, MineRowsAreCopiedOncePerMineAndLevel) {
    // Level 5 exists in both mines with different awards, which shows that the cache is keyed by
    // mine as well as by level.
    Fill<DRRoomMine01Fire>(Text({MineLine(1, "5_1"), MineLine(3, "7_1"), MineLine(5, "9_1")}));
    Fill<DRRoomMine02Ice>(Text({MineLine(5, "1_2")}));
    auto& mines = DTRoomMineMgr::Instance();

    const DRRoomMine* fire = mines.GetDataById(5, RoomType::Mine1_Fire);
    ASSERT_NE(fire, nullptr);
    // The same address proves that the second lookup is served from the cache and makes no new
    // copy.
    EXPECT_EQ(mines.GetDataById(5, RoomType::Mine1_Fire), fire);
    const DRRoomMine* ice = mines.GetDataById(5, RoomType::Mine2_Ice);
    EXPECT_NE(ice, fire);
    EXPECT_EQ(ice->AwardNum01(), "1_2");

    // Field for field, the Id included.
    const DRRoomMine* three = mines.GetDataById(3, RoomType::Mine1_Fire);
    const auto* row = store->GetDataTable<DRRoomMine01Fire>()->GetDataRow(3);
    // Walks the properties of the common row and finds each one by name in the source row, so a
    // property added to only one of the two stops the test under its name.
    for (const auto& p : DRRoomMine::Schema().Properties()) {
        const PropertyInfo* source = nullptr;
        for (const auto& q : DRRoomMine01Fire::Schema().Properties())
            if (q.name == p.name) source = &q;
        ASSERT_NE(source, nullptr) << p.name;
        // Anything that is not an int is read as a string. A property of a third type in the
        // common row would need its own branch here, as the cast is unchecked.
        if (p.type == typeid(int))
            EXPECT_EQ(*static_cast<const int*>(p.get(three)), *static_cast<const int*>(source->get(row)))
                << p.name;
        else
            EXPECT_EQ(*static_cast<const std::string*>(p.get(three)),
                      *static_cast<const std::string*>(source->get(row)))
                << p.name;
    }
    EXPECT_EQ(three->Id(), 3);
    EXPECT_EQ(three->SuperRewardItemId(), 2001);

    // Not a mine: no row, nothing cached, no table.
    EXPECT_EQ(mines.GetDataById(1, RoomType::PlantStore), nullptr);
    EXPECT_FALSE(mines.HasDataRow(1, RoomType::PlantStore));
    EXPECT_FALSE(mines.GetAllDataRows(RoomType::Hall).has_value());
    // Uses count because it asks without adding an entry, which indexing a standard map would do.
    EXPECT_EQ(mines.mineCaches.count(RoomType::PlantStore), 0u);
    EXPECT_TRUE(mines.HasDataRow(3, RoomType::Mine1_Fire));
    EXPECT_FALSE(mines.HasDataRow(3, RoomType::Mine2_Ice));

    // A level the table lacks is logged, gives no row and caches nothing.
    {
        engine::LogCapture log;
        EXPECT_EQ(mines.GetDataById(4, RoomType::Mine1_Fire), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "DRRoomMine01Fire has no row 4"));
    }
    EXPECT_EQ(mines.mineCaches[RoomType::Mine1_Fire].count(4), 0u);

    // Every call gives a new array of the shared rows, in table order.
    auto first = *mines.GetAllDataRows(RoomType::Mine1_Fire);
    auto second = *mines.GetAllDataRows(RoomType::Mine1_Fire);
    EXPECT_EQ(RowIds(first), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(first, second);
    EXPECT_NE(first.data(), second.data());
    // The full list and the single lookup hand out the same cached record, not separate copies.
    EXPECT_EQ(first[2], fire);
}

TEST_F(MergedManagers, TasksSortedBySequenceAndFilteredByWorld) {
    // Sorted by sequence this gives 11 (1), 13 (2), then 10 and 12, which share 3 and keep their
    // table order.
    Fill<DRTaskMain>(
        Text({TaskLine(10, 3, 1), TaskLine(11, 1, 2), TaskLine(12, 3, 2), TaskLine(13, 2, 2, 7)}));
    Fill<DRTaskHandler>(Text({Line({"", "7", "", "TaskHandlerKillInsect", "", "", "True", "", ""})}));
    auto& tasks = DTTaskMgr::Instance();

    EXPECT_EQ(RowIds(tasks.GetAllDataRows(TaskType::MainTask)), (std::vector<int>{11, 13, 10, 12}));
    EXPECT_EQ(RowIds(tasks.GetDataByWorldID(2, TaskType::MainTask)), (std::vector<int>{11, 13, 12}));
    EXPECT_EQ(tasks.GetDataById(13, TaskType::MainTask), tasks.GetAllDataRows(TaskType::MainTask)[1]);
    EXPECT_EQ(tasks.GetDataById(10, TaskType::MainTask)->Msg(), "msg10");
    EXPECT_EQ(tasks.GetDataById(10, TaskType::MainTask)->Award01(), "410|100");

    EXPECT_EQ(tasks.GetTaskHandlerByTaskId(13, TaskType::MainTask)->HandlerName(), "TaskHandlerKillInsect");
    EXPECT_TRUE(tasks.GetTaskHandlerByTaskId(13, TaskType::MainTask)->CanJump());
    EXPECT_EQ(tasks.GetTaskHandlerByTaskId(10, TaskType::MainTask), nullptr);
    // The handler can also be found straight from a source table row, without going through the
    // common record.
    EXPECT_EQ(tasks.GetTaskHandler(*store->GetDataTable<DRTaskMain>()->GetDataRow(13))->Id(), 7);

    // Daily tasks have no table: an empty record, kept as such.
    const Moru::DRTask* daily = tasks.GetDataById(4, TaskType::DailyTask);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->Id(), 0);
    EXPECT_EQ(daily->Name(), "");
    EXPECT_EQ(tasks.GetDataById(4, TaskType::DailyTask), daily);
    EXPECT_FALSE(tasks.HasDataRow(4, TaskType::DailyTask));
    EXPECT_TRUE(tasks.HasDataRow(12, TaskType::MainTask));
    EXPECT_FALSE(tasks.HasDataRow(12, TaskType::GrowthTask));
    // A missing id in a table that exists gives null and is not cached, unlike the empty record
    // for a type that has no table.
    EXPECT_EQ(tasks.GetDataById(99, TaskType::MainTask), nullptr);
    EXPECT_EQ(tasks.taskCaches[TaskType::MainTask].count(99), 0u);
}

TEST_F(MergedManagers, EveryNonEmptyAwardOfATaskOrChestIsPaid) {
    // Award02 empty and Award03 set: both Award01 and Award03 are paid, whichever way the
    // reward is shown.
    auto task = [](int id, const std::string& a1, const std::string& a2, const std::string& a3) {
        return Line({"", std::to_string(id), "", "1", "0", "", "", "1", a1, a2, a3, "1", "1"});
    };
    // Only the bar separates id from amount. The amount stays text, so "1.5_1" comes through
    // unchanged.
    Fill<DRTaskGrowth>(Text({task(1, "410|100", "", "2004|3"), task(2, "411|1.5_1", "412|5", "")}));
    using A = std::vector<TaskAward>;
    auto& tasks = DTTaskMgr::Instance();
    EXPECT_EQ(DTTaskMgr::GetAwards(*tasks.GetDataById(1, TaskType::GrowthTask)),
              (A{{410, "100"}, {2004, "3"}}));
    EXPECT_EQ(DTTaskMgr::GetAwards(*tasks.GetDataById(2, TaskType::GrowthTask)),
              (A{{411, "1.5_1"}, {412, "5"}}));

    auto node = ParseRow<DRTaskNode>(Line({"", "3", "", "MainTask", "1", "1", "5", "", "", "420|2"}));
    EXPECT_EQ(DTTaskNodeMgr::GetAwards(node), (A{{420, "2"}}));
    // A non-empty award without a bar has no amount and is rejected, while empty ones are simply
    // skipped.
    EXPECT_THROW(GetTaskAwards("410", "", ""), std::invalid_argument);
}

TEST_F(MergedManagers, CrystalPropertiesPerElementAndLevel) {
    auto levels = [](int n) {
        std::string text;
        for (int i = 1; i <= n; ++i)
            text += Line({"", std::to_string(i), "", std::to_string(i * 2), std::to_string(i),
                          std::to_string(i) + "_1"}) +
                    "\n";
        return text;
    };
    // The tables differ in length on purpose: level 26 exists for fire but not for ice, and the
    // highest level reported is 30.
    Fill<DRSpAntPropertyFire>(levels(30));
    Fill<DRSpAntPropertyIce>(levels(25));
    auto& crystals = DTCrystalPropertyMgr::Instance();

    const DRCrystalProperty* fire3 = crystals.GetDataById(3, AttachedpropertyType::Fire);
    ASSERT_NE(fire3, nullptr);
    EXPECT_EQ(fire3->AtkRate(), 6);
    EXPECT_EQ(fire3->MatNum(), "3_1");
    EXPECT_EQ(crystals.GetDataById(3, AttachedpropertyType::Fire), fire3);
    EXPECT_NE(crystals.GetDataById(3, AttachedpropertyType::Ice), fire3);

    EXPECT_EQ(crystals.GetDataById(1, AttachedpropertyType::None), nullptr);
    EXPECT_EQ(crystals.crystalPropertyCaches.count(AttachedpropertyType::None), 0u);
    EXPECT_EQ(crystals.GetDataById(26, AttachedpropertyType::Ice), nullptr);
    EXPECT_EQ(crystals.crystalPropertyCaches[AttachedpropertyType::Ice].count(26), 0u);
    EXPECT_EQ(crystals.GetMaxLevel(), 30);
    EXPECT_EQ(crystals.GetAllDataRows(AttachedpropertyType::Ice)->size(), 25u);
    EXPECT_FALSE(crystals.GetAllDataRows(AttachedpropertyType::None).has_value());
}

TEST_F(MergedManagers, PropertyCopierMatchesNamesAndKinds) {
    // A destination property the source lacks keeps its default.
    auto daily = ParseRow<DRTaskDaily>(Line({"", "9", "", "4", "2", "name", "msg", "3", "410|5", "", ""}));
    Moru::DRTask record;
    // Set to a value other than the default, so that a property left alone can be told from one
    // reset to 0.
    record.SetSequence(77);
    PropertyCopier::CopyProperties(&daily, record);
    EXPECT_EQ(record.Id(), 9);
    EXPECT_EQ(record.ChildrenTaskTypeId(), 2);
    EXPECT_EQ(record.Award01(), "410|5");
    EXPECT_EQ(record.HandlerType(), 0);
    EXPECT_EQ(record.Sequence(), 77);

    // The null pointer needs a declared type, since the copier works out the source row type from
    // its argument.
    const DRTaskDaily* none = nullptr;
    EXPECT_THROW(PropertyCopier::CopyProperties(none, record), std::invalid_argument);
    // Same name, different kind (an int StarNum against a text one) is refused.
    DRLineup lineup;
    DRTrainBuff buff;
    EXPECT_THROW(PropertyCopier::CopyProperties(&lineup, buff), std::logic_error);
}

} // namespace

// The badge trees as scripted writes, and the badge rules on the save.
#include "TaskTestSupport.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "events/FireEvent.h"
#include "events/RecordEvents.h"
#include "meta/redpoints/RedPoint.h"
#include "meta/redpoints/RedPointSystem.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "shell/forms/GameUIMgr.h"

namespace metatest {
namespace {

using Moru::RedPointMgr;
using Moru::RedPointState;
using Moru::TaskType;
constexpr auto Show = RedPointState::Show;
constexpr auto Hide = RedPointState::Hide;

// Tests on this fixture write node states straight through RedPointMgr, without any save rule in
// between, and then read the nodes back.
class RedPoints : public TaskGame {
protected:
    void SetUp() override {
        TaskGame::SetUp();
        Moru::RedPointSystem::DeclareTrees();
    }
    // Both lookups are dereferenced unchecked, so key and sub must name a declared node; GetState
    // is the call for names that may be missing. A root is reached here by its own name, as in
    // Node("bag", "bag"), while SetState and GetState take an empty sub for it.
    static Moru::RedPoint& Node(const std::string& key, const std::string& sub) {
        return *RedPointMgr::Instance().GetRootInTreeList(key)->GetChild(sub);
    }
    // A badge with a count text under it.
    engine::GameObject* Badge(engine::Text** text = nullptr) {
        auto* go = engine::GameObject::Create("RedPoint");
        // The label is a child of the badge, so hiding the badge hides its count too.
        auto* label = engine::GameObject::Create("Text", go)->AddComponent<engine::Text>();
        if (text) *text = label;
        return go;
    }
};

TEST_F(RedPoints, ParentsFollowTheirChildrenAndTheRootSumsThemAll) {
    auto& mgr = RedPointMgr::Instance();
    // One write to a leaf climbs two levels: MainTaskBox passes Show and 3 to MainTaskToggle,
    // which passes both on to the root TaskMainBtn.
    mgr.SetState("TaskMainBtn", "MainTaskBox", Show, 3);
    EXPECT_EQ(Node("TaskMainBtn", "MainTaskToggle").State(), Show);
    EXPECT_EQ(Node("TaskMainBtn", "MainTaskToggle").Data(), 3);
    EXPECT_EQ(Node("TaskMainBtn", "TaskMainBtn").State(), Show);
    EXPECT_EQ(Node("TaskMainBtn", "TaskMainBtn").Data(), 3);
    // A hidden leaf keeps its count, and the root sums its children shown or not.
    mgr.SetState("bag", "bag01", Hide, 4);
    mgr.SetState("bag", "bag02", Show, 3);
    // One shown child is enough to show the root, although bag01 is hidden.
    EXPECT_EQ(mgr.GetState("bag", ""), Show);
    EXPECT_EQ(Node("bag", "bag").Data(), 4 + 3);

    mgr.SetState("TaskMainBtn", "Reborn", Show, 2);
    // Reborn sits under the same toggle as the box, so once the box drops to hidden and 0, the
    // toggle stays shown on Reborn's 2.
    mgr.SetState("TaskMainBtn", "MainTaskBox", Hide, 0);
    EXPECT_EQ(Node("TaskMainBtn", "MainTaskToggle").State(), Show);
    EXPECT_EQ(Node("TaskMainBtn", "MainTaskToggle").Data(), 2);

    // A root written directly keeps what it was given until a change below it.
    mgr.SetState("war", "numerical", Show, 0);
    mgr.SetState("war", "", Hide, 0);
    EXPECT_EQ(mgr.GetState("war", ""), Hide);
    // Writing a hidden leaf still makes the root work itself out again. "numerical" is still
    // shown, so the Hide written directly to the root gives way to Show.
    mgr.SetState("war", "Level", Hide, 0);
    EXPECT_EQ(mgr.GetState("war", ""), Show);

    // An unknown node and an unknown tree both answer None, which callers can tell apart from
    // Hide.
    EXPECT_EQ(mgr.GetState("war", "nothing"), RedPointState::None);
    EXPECT_EQ(mgr.GetState("nothing", ""), RedPointState::None);
}

TEST_F(RedPoints, ABadgeShowsItsNodeCountsAndWigglesFromEachChangeToShown) {
    auto* system = engine::GameObject::Create("RedPointSystem")->AddComponent<Moru::RedPointSystem>();
    auto& mgr = RedPointMgr::Instance();
    // The node is written before the badge exists, so the checks after Init prove that binding
    // applies the current state and doesn't wait for the next change.
    mgr.SetState("specialAnt", "Feed", Show, 100);
    engine::Text* text = nullptr;
    auto* badge = Badge(&text);
    system->Init("specialAnt", "Feed", badge, nullptr, text);
    EXPECT_TRUE(badge->IsActiveSelf()); // bound late, shown at once
    EXPECT_EQ(text->text(), "99+");
    // 99 is the largest count written out in full; the 100 above was cut to "99+".
    mgr.SetState("specialAnt", "Feed", Show, 99);
    EXPECT_EQ(text->text(), "99");

    // Thirty frames bring the wiggle to some angle off rest. The exact value doesn't matter,
    // because it serves as the reference for the next write.
    Frames(30);
    const float turned = badge->transform()->localEuler().z;
    EXPECT_NE(turned, 0.f);
    mgr.SetState("specialAnt", "Feed", Show, 98); // the same state: the wiggle runs on
    // No frame runs between the write and this read, so an equal angle means that the write didn't
    // restart the wiggle.
    EXPECT_EQ(badge->transform()->localEuler().z, turned);
    mgr.SetState("specialAnt", "Feed", Hide, 0);
    EXPECT_FALSE(badge->IsActiveSelf());
    // Going through Hide makes this a real change of state, and the angle is back at 0 before a
    // frame has run.
    mgr.SetState("specialAnt", "Feed", Show, 1);
    EXPECT_EQ(badge->transform()->localEuler().z, 0.f); // restarted from rest

    auto* lost = Badge();
    // Init with an unknown tree must neither fail nor touch the object, which stays active as it
    // was created.
    system->Init("nothing", "", lost);
    EXPECT_TRUE(lost->IsActiveSelf()); // nothing bound
}

// Tests on this fixture set up the save, call one Check method of the badge system and read the
// nodes it wrote. The expected states therefore follow from save values, not from direct writes.
class BadgeRules : public RedPoints {
protected:
    void SetUp() override {
        RedPoints::SetUp();
        Rebuild();
    }
    // The form manager, the badges and the task manager; again after each table fill,
    // which drops them.
    void Rebuild() {
        // Both members are overwritten here, so a copy of ui or system taken before a rebuild must
        // not be used after it. The form manager has to exist before a check runs, since checks
        // write nothing without it.
        ui = engine::GameObject::Create("GameUIMgr")->AddComponent<Moru::GameUIMgr>();
        system = engine::GameObject::Create("RedPointSystem")->AddComponent<Moru::RedPointSystem>();
        Start();
        Frames(1);
    }
    static void Unlock(Moru::SystemType type) { Moru::SaveSystemMgr::Instance().UnlockSystem(type); }
    static RedPointState State(const std::string& key, const std::string& sub) {
        return RedPointMgr::Instance().GetState(key, sub);
    }
    Moru::GameUIMgr* ui = nullptr;
    Moru::RedPointSystem* system = nullptr;
};

TEST_F(BadgeRules, HeroEggsLightTheHatchButtons) {
    Unlock(Moru::SystemType::SpecialHatch);
    auto& nums = Moru::SavePlayerMgr::Root().hatchInfo.nums;
    // The first button needs five eggs: 4 leaves it dark and 5 lights it. The second lights with a
    // single egg.
    nums[0] = 4;
    system->CheckSpecialHatch();
    EXPECT_EQ(State("hatchMainBtn", "hatchBtn01"), Hide);
    EXPECT_EQ(Node("hatchMainBtn", "hatchBtn01").Data(), 4); // dark, its count kept
    // nums refers into the save itself, so the next check sees these values without further calls.
    nums[0] = 5;
    nums[1] = 1;
    system->CheckSpecialHatch();
    EXPECT_EQ(State("hatchMainBtn", "hatchBtn01"), Show);
    EXPECT_EQ(Node("hatchMainBtn", "hatchBtn01").Data(), 5);
    EXPECT_EQ(State("hatchMainBtn", "hatchBtn02"), Show);
}

TEST_F(BadgeRules, TheMainTabCountsTenCompleteTasksAChestAndTheRebirth) {
    std::vector<TaskRow> rows;
    // Eleven rows carry "0" where row 12 carries "9", yet the tab's count below takes in ten
    // tasks.
    for (int id = 1; id <= 11; ++id)
        rows.push_back({id, "Pvp", 0, "0", id});
    rows.push_back({12, "CollectHallFood", 0, "9", 12});
    Main(rows);
    // Two chest nodes, to match the finish count of 2 set after the rebuild.
    Nodes({{1, "MainTask", 1, 1, 0, "412|30"}, {2, "MainTask", 1, 2, 0, "412|30"}});
    Rebuild();
    // As many chests opened as the world has (rebirth), and the first one still claimable.
    Tasks(TaskType::MainTask).curFinishNodeCount = 2;
    system->CheckTask(TaskType::MainTask);
    EXPECT_EQ(State("TaskMainBtn", "MainTaskToggle"), Show);
    // Ten tasks, one claimable chest and one rebirth make 12.
    EXPECT_EQ(Node("TaskMainBtn", "MainTaskToggle").Data(), 10 + 1 + 1);
    EXPECT_EQ(State("TaskMainBtn", "Reborn"), Show);

    // A growth list with nothing to claim hides its tab even after its chest showed.
    RedPointMgr::Instance().SetState("TaskMainBtn", "GrowTaskBox", Show, 0);
    // The chest node was forced to Show just before, so the Hide expected below can come only from
    // a write by this check.
    system->CheckTask(TaskType::GrowthTask);
    EXPECT_EQ(State("TaskMainBtn", "GrowthTaskToggle"), Hide);
    EXPECT_EQ(State("TaskMainBtn", "GrowTaskBox"), Hide);
}

TEST_F(BadgeRules, TheShopFreesASlotWhoseTimeHasPassed) {
    Unlock(Moru::SystemType::Shop);
    auto& hatch = Moru::SavePlayerMgr::Root().hatchInfo;
    hatch.isFree = {false, false, false};
    // The middle time is long past and the other two lie far in the future, so slot 1 alone may
    // come free.
    hatch.finishTime = {1e18, 1.0, 1e18};
    hatch.isAdFresh = true;
    system->CheckShop();
    // The check changes the save as well as the badge: it frees the slot and clears isAdFresh.
    EXPECT_EQ(hatch.isFree, (std::array<bool, 3>{false, true, false}));
    EXPECT_FALSE(hatch.isAdFresh);
    EXPECT_EQ(State("shopMainBtn", "freeEgg"), Show);
}

TEST_F(BadgeRules, ItemChangesAreRoutedByTheirItem) {
    Unlock(Moru::SystemType::SpecialHatch);
    auto& bag = Moru::SaveBagMgr::Instance();
    bag.AddItem(1, 2, false); // a new resource item (group 1)
    // Six eggs are past the limit of five, and the bag holds a new item, so both rules are ready
    // to light their node. Which one does depends on the item id in the event.
    Moru::SavePlayerMgr::Root().hatchInfo.nums[0] = 6;
    struct Case {
        int itemId;
        const char* node; // the node the change lights
        const char* key;
    };
    for (const Case& c :
         {Case{410, nullptr, nullptr}, Case{420, "hatchBtn01", "hatchMainBtn"}, Case{1, "bag01", "bag"}}) {
        SCOPED_TRACE(c.itemId);
        // Both nodes are darkened first, or a badge lit by the previous case would pass for one
        // lit by this event.
        RedPointMgr::Instance().SetState("bag", "bag01", Hide, 0);
        RedPointMgr::Instance().SetState("hatchMainBtn", "hatchBtn01", Hide, 0);
        Moru::FireEvent<Moru::ItemChangeEventArgs>(nullptr, c.itemId, 1, Moru::IdleNum(), true, false);
        EXPECT_EQ(State("bag", "bag01"), Hide); // one update later
        Frames(1);
        // The null test comes first because building a std::string from a null pointer is
        // undefined; item 410 has no node and expects both to stay dark.
        EXPECT_EQ(State("bag", "bag01"), c.node && std::string(c.node) == "bag01" ? Show : Hide);
        EXPECT_EQ(State("hatchMainBtn", "hatchBtn01"),
                  c.node && std::string(c.node) == "hatchBtn01" ? Show : Hide);
    }
}

TEST_F(BadgeRules, WarStaysAsItWasWhenNoRuleDecides) {
    Unlock(Moru::SystemType::War);
    Unlock(Moru::SystemType::DigMine);
    auto& root = Moru::SavePlayerMgr::Root();
    // Together with the fail count and the five finished dig tasks, this flag leaves CheckWar with
    // nothing to decide.
    root.occupyData.isTsCD = true;
    root.adventureData.failCountToday = 1;
    for (int i = 0; i < 5; ++i)
        Tasks(TaskType::DigTask).finishTaskLst.push_back(std::make_shared<Moru::UserTaskInfo>());
    // The check is run from Show and again from Hide. Keeping both proves that it writes nothing,
    // where one starting state could match by chance.
    RedPointMgr::Instance().SetState("war", "", Show, 0);
    system->CheckWar();
    EXPECT_EQ(State("war", ""), Show);
    RedPointMgr::Instance().SetState("war", "", Hide, 0);
    system->CheckWar();
    EXPECT_EQ(State("war", ""), Hide);
    // Clearing this one flag is enough for the check to light the root.
    root.occupyData.isTsCD = false;
    system->CheckWar();
    EXPECT_EQ(State("war", ""), Show);
}

TEST_F(BadgeRules, WithoutTheFormManagerNoCheckWrites) {
    Unlock(Moru::SystemType::SpecialHatch);
    Unlock(Moru::SystemType::Shop);
    // Nine eggs would light hatchBtn01 if the check ran, so a dark node below means something.
    Moru::SavePlayerMgr::Root().hatchInfo.nums[0] = 9;
    engine::Destroy(ui->gameObject());
    // Destruction takes effect with the frame, so Instance() is read after it. The ui member
    // dangles from here on.
    Frames(1);
    ASSERT_EQ(Moru::GameUIMgr::Instance(), nullptr);
    system->CheckInit();
    EXPECT_EQ(State("hatchMainBtn", "hatchBtn01"), Hide);
    EXPECT_EQ(State("shopMainBtn", "freeEgg"), Hide);
}

} // namespace
} // namespace metatest

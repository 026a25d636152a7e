// Goods reaching the player on the real content, through the main screen and the frame
// loop: the tracker's flying claim, the bag from the right panel and what a fresh process
// reads back.
#include <string>

#include "colony/ui/ColonyUiTest.h"
#include "colony/ui/MainForms.h"
#include "formulas/EquationUtility.h"
#include "meta/rewards/RoomBonusForms.h"
#include "meta/rewards/UIReward.h"
#include "meta/rewards/UITreasureReward.h"
#include "meta/shop/ItemPickers.h"
#include "tables/managers/PlainTableMgrs.h"
#include "meta/shop/UIBag.h"
#include "meta/tasks/TaskMainMgr.h"
#include "save/records/SaveTaskData.h"
#include "shell/SystemMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIProp.h"

namespace metatest {
namespace {

using Moru::UIFormId;
using uitest::UiDriver;

// Each test calls Start itself, then clicks through the driver and compares the forms with the
// save. Waiting is part of every step, because forms open and rewards land over several frames.
class RewardRoads : public uitest::ColonyUiTest {
protected:
    void Start() {
        Prepare(false);
        StartColony();
        for (auto type : {Moru::SystemType::Task, Moru::SystemType::Bag})
            Moru::SystemMgr::Instance()->UnlockSystem(type, false);
        // The unlocks get two frames to settle before the lower bar is fetched.
        Frames(2);
        low = dynamic_cast<Moru::UIMainLow*>(Moru::GameUIMgr::Instance()->uiMainLow.Get());
        ASSERT_NE(low, nullptr);
    }
    // Runs the game until the form is open and is a T, or until the limit of 200 is reached. A
    // timeout or a form of another type gives null, so callers assert the result before using it.
    template <class T> T* Await(UIFormId id) {
        T* form = nullptr;
        RunUntil([&] { return (form = dynamic_cast<T*>(Form(id))) != nullptr; }, 200);
        // Two more frames let the form finish opening before a test clicks in it.
        Frames(2);
        return form;
    }
    static std::string TopText(const std::string& path) {
        auto* main = Moru::GameUIMgr::Instance()->uiMain.Get();
        return UiDriver::TextOf(UiDriver::Find(main, path));
    }
    Moru::UIMainLow* low = nullptr;
};

TEST_F(RewardRoads, ATrackerClaimFliesItsIconsAndTheDiamondsLandInTheBagAndTheTopBar) {
    Start();
    // The lookup is dereferenced twice without a check, so the world must already hold a main task
    // list. tasks refers to the saved list, not to a copy.
    auto& tasks = **Moru::SaveWorldMgr::CurrentWorld().taskDataDic.TryGet(Moru::TaskType::MainTask);
    auto task = tasks.unFinishTaskLst.front();
    ASSERT_EQ(task->Id, 1); // "RoomDig" of the plant store, paying 10 diamonds
    task->curNum = 1;
    task->taskState = Moru::TaskState::Complete;
    // Points the tracker at task 1 after its state was set by hand, so the click below claims a
    // complete task.
    low->SetFirstTask(1);
    // Read before the click, as the baseline for both the "not yet paid" and the "+10" checks.
    const int diamonds = Moru::SaveBagMgr::Instance().GetDiamond();
    driver->Click(low, "TaskMgr/taskTips");
    Frames(2);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds) << "paid when the icons land, not before";
    EXPECT_EQ(Form(UIFormId::UIReward), nullptr) << "the tracker's claim flies instead of a popup";
    // Two game seconds cover the icons' flight, after which the bag and the top bar must agree.
    GameSeconds(2.f);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds + 10);
    EXPECT_EQ(TopText("TopPanel/Diamond/DiamondText (TMP)"), std::to_string(diamonds + 10));
    EXPECT_EQ(Moru::TaskMainMgr::Instance().Find(1, Moru::TaskType::MainTask), nullptr) << "claimed";
}

TEST_F(RewardRoads, TheBagButtonOpensTheBagAPlantItemRaisesThePlantFigureAndAFreshProcessReadsItBack) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    const int gift = 11; // plant food, Award "2"
    // Four are given and one is used, which leaves the 3 expected after the restart.
    bag.AddItem(gift, 4, true);
    Frames(2);
    driver->Click(low, "RightPanel/BagButton");
    auto* form = Await<Moru::UIBag>(UIFormId::UIBag);
    ASSERT_NE(form, nullptr);
    Moru::UIProp* card = nullptr;
    // The bag may hold empty entries, hence the null test before ItemId is read.
    for (auto& prop : form->Props(Moru::ItemGroupType::Resource))
        if (prop && prop->ItemId == gift) card = prop.Get();
    ASSERT_NE(card, nullptr);
    driver->Click(card->gameObject(), "UseButton");
    auto* picker = Await<Moru::UIUseTips>(UIFormId::UIUseTips);
    ASSERT_NE(picker, nullptr);
    // The old figure and the gain are both taken before the use. The gain is the item's Award of 2
    // times the calculated base amount.
    const Moru::IdleNum before = bag.GetPlant();
    const Moru::IdleNum gain = Moru::EquationUtility::CalculateRewardUsePlantResourceProp() * 2;
    driver->Click(picker, "Panel/btnUse");
    Frames(3);
    auto* tips = Form(UIFormId::UITips);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(tips, "Panel/Msg01")),
              Moru::FormTips::Text("21000") + " +" + gain.ToString());
    EXPECT_EQ(bag.GetPlant(), before + gain) << "the figure rises by the amount shown";
    EXPECT_EQ(TopText("TopPanel/Food/MeatText (TMP)"), (before + gain).ToString());
    // Kept by value, since the restart replaces the running game; low, form and picker must not be
    // used after it.
    const Moru::IdleNum plant = bag.GetPlant();

    Restart();
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetPlant(), plant);
    auto held = Moru::SaveBagMgr::Instance().GetItem(gift, false);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Num, 3);
}

TEST_F(RewardRoads, ASoldierRoomUpgradeToABreakthroughOpensTheDoubleAwardWhoseItemTheTapUses) {
    Start();
    auto& soldier = World().roomSoldierData;
    // One level below the breakthrough, so with upNum at 1 the upgrade ends exactly on 20.
    soldier.SetLevelNum(19); // 20 is a breakthrough level
    soldier.upNum = 1;
    soldier.roomState = Moru::RoomState::DigFinish;
    auto count = [] {
        auto info = Moru::SaveBagMgr::Instance().GetItem(308, false);
        // GetItem gives null for an item the bag doesn't hold, which counts as 0 here.
        return info ? info->Num : 0;
    };
    const int held = count();
    Moru::UIMapRoomLevelUp::Existing()->SetRoomLevelUp(Moru::RoomType::SoldierAnt, 2);
    // The upgrade takes time to finish; the level is read after four seconds.
    Seconds(4.f);
    EXPECT_EQ(soldier.levelNum(), 20);
    auto* form = Await<Moru::UIDoubleAward>(UIFormId::UIDoubleAward);
    ASSERT_NE(form, nullptr);
    // The item is granted before the tap, so the count goes from held to held + 1 and back to held
    // once the tap has used it.
    EXPECT_EQ(count(), held + 1) << "the breakthrough's item is in the bag while the form shows";
    Seconds(1.5f); // the count-up
    // The form takes two taps: this one moves it on from the attribute panel, and the later one
    // uses the item.
    driver->Click(form, "Attribute/Panel");
    Seconds(1.f);
    driver->Click(form, "Item/Button");
    Frames(3);
    EXPECT_EQ(Form(UIFormId::UIDoubleAward), nullptr);
    EXPECT_EQ(count(), held) << "the tap used it";
}

TEST_F(RewardRoads, TheWarFormsTerritoryTreasureOpensTheRewardFormListingWhatItPutInTheBag) {
    Start();
    // Start unlocks the task and bag systems only, so this test opens Occupy itself.
    Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::Occupy, false);
    Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIWar);
    auto* war = Await<framework::UIFormLogic>(UIFormId::UIWar);
    ASSERT_NE(war, nullptr);
    Frames(5);
    driver->Click(war, "Treasure/Icon");
    auto* reward = Await<Moru::UIReward>(UIFormId::UIReward);
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->rewardData, nullptr);
    const auto& items = reward->rewardData->itemDic;
    ASSERT_FALSE(items.empty());
    // Equal sizes are asserted first because the loop indexes the cells in step with the map.
    ASSERT_EQ(reward->itemLst.size(), items.size());
    size_t i = 0;
    for (const auto& [id, count] : items) {
        const Moru::UITreasureReward* cell = reward->itemLst[i++].Get();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->NumStr, "x" + count) << id;
        EXPECT_EQ(cell->IconName, Moru::DTItemMgr::Instance().GetDataById(id)->Icon()) << id;
        // At least the count, not exactly, because the bag may have held some before. std::stoi
        // reads leading digits, so this suits plain counts and not the "12_1" form of big numbers.
        EXPECT_GE(Moru::SaveBagMgr::Instance().GetItem(id, false)->Num, std::stoi(count)) << id;
    }
    // The form ignores taps for its first half second, so the test waits just past that.
    GameSeconds(0.6f);
    driver->Click(reward, "BG");
    GameSeconds(1.f);
    EXPECT_EQ(Form(UIFormId::UIReward), nullptr) << "one page of items: one tap closes it";
}

} // namespace
} // namespace metatest

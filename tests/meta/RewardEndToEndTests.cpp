// Goods reaching the player on the real content, through the main screen and the frame
// loop: the tracker's flying claim, the bag from the right panel and what a fresh process
// reads back.
#include <string>

#include "colony/ui/ColonyUiTest.h"
#include "colony/ui/MainForms.h"
#include "formulas/EquationUtility.h"
#include "meta/shop/ItemPickers.h"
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

class RewardRoads : public uitest::ColonyUiTest {
protected:
    void Start() {
        Prepare(false);
        StartColony();
        for (auto type : {Moru::SystemType::Task, Moru::SystemType::Bag})
            Moru::SystemMgr::Instance()->UnlockSystem(type, false);
        Frames(2);
        low = dynamic_cast<Moru::UIMainLow*>(Moru::GameUIMgr::Instance()->uiMainLow.Get());
        ASSERT_NE(low, nullptr);
    }
    template <class T> T* Await(UIFormId id) {
        T* form = nullptr;
        RunUntil([&] { return (form = dynamic_cast<T*>(Form(id))) != nullptr; }, 200);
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
    auto& tasks = **Moru::SaveWorldMgr::CurrentWorld().taskDataDic.TryGet(Moru::TaskType::MainTask);
    auto task = tasks.unFinishTaskLst.front();
    ASSERT_EQ(task->Id, 1); // "CollectHallFood 3", paying 10 diamonds
    task->curNum = 3;
    task->taskState = Moru::TaskState::Complete;
    low->SetFirstTask(1);
    const int diamonds = Moru::SaveBagMgr::Instance().GetDiamond();
    driver->Click(low, "TaskMgr/taskTips");
    Frames(2);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds) << "paid when the icons land, not before";
    EXPECT_EQ(Form(UIFormId::UIReward), nullptr) << "the tracker's claim flies instead of a popup";
    GameSeconds(2.f);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds + 10);
    EXPECT_EQ(TopText("TopPanel/Diamond/DiamondText (TMP)"), std::to_string(diamonds + 10));
    EXPECT_EQ(Moru::TaskMainMgr::Instance().Find(1, Moru::TaskType::MainTask), nullptr) << "claimed";
}

TEST_F(RewardRoads, TheBagButtonOpensTheBagAPlantItemRaisesThePlantFigureAndAFreshProcessReadsItBack) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    const int gift = 11; // plant food, Award "2"
    bag.AddItem(gift, 4, true);
    Frames(2);
    driver->Click(low, "RightPanel/BagButton");
    auto* form = Await<Moru::UIBag>(UIFormId::UIBag);
    ASSERT_NE(form, nullptr);
    Moru::UIProp* card = nullptr;
    for (auto& prop : form->Props(Moru::ItemGroupType::Resource))
        if (prop && prop->ItemId == gift) card = prop.Get();
    ASSERT_NE(card, nullptr);
    driver->Click(card->gameObject(), "UseButton");
    auto* picker = Await<Moru::UIUseTips>(UIFormId::UIUseTips);
    ASSERT_NE(picker, nullptr);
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
    const Moru::IdleNum plant = bag.GetPlant();

    Restart();
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetPlant(), plant);
    auto held = Moru::SaveBagMgr::Instance().GetItem(gift, false);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Num, 3);
}

} // namespace
} // namespace metatest

/*
 * Covers the speed-up form: how its cards spend items, when it asks for a quantity, what finishing
 * at once costs, and when it closes itself. Start puts the hall into a long upgrade; tests then
 * adjust its finish time or the bag, open the form and click. Results are read from the hall
 * record, the bag and the open forms. The quantity picker is replaced by a probe that keeps the
 * data it was opened with, so a test can call its callback directly. Time left is measured against
 * a running clock, hence the tolerances.
 */
#include <string>
#include <vector>

#include "ColonyUiTest.h"
#include "colony/ui/UISpeedUp.h"
#include "core/GameDataUtils.h"
#include "shell/forms/RewardFormData.h"
#include "shell/forms/UIProp.h"
#include "save/records/SaveRoomData.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {
namespace {

using Moru::RoomState;
using Moru::RoomType;
using Moru::UIFormId;

// Speed-up items of the content: 100 takes 60 s off, 101 300 s, 102 1800 s.
class SpeedUpTest : public ColonyUiTest {
protected:
    // The probe has to be registered and put in place of UIUseTips before the colony starts. Item
    // 412 is what GetDiamond counts, so the price tests have diamonds to spend.
    void Start() {
        Prepare(false);
        ProbeForm::Register();
        ProbeForm::Use(*content, "UIUseTips");
        StartColony();
        Moru::SaveBagMgr::Instance().AddItem(412, 1000, true);
        // A long hall upgrade runs; the marker's bar climbs slowly.
        Hall().SetLevelNum(20);
        Hall().roomState = RoomState::Upgrading;
        Timer().upTimeDic[RoomType::Hall] = 100000;
        SetLeft(5000);
    }
    static Moru::SaveRoomBaseData& Hall() { return World().roomHall; }
    static double Now() { return double(Moru::GameDataUtils::GetCurDayTotalSeconds()); }
    static void SetLeft(double seconds) { Hall().roomFinishTime = Now() + seconds; }
    static double Left() { return Hall().roomFinishTime - Now(); }
    // The room travels as the form's user data, which tells the form whose upgrade to shorten.
    Moru::UISpeedUp* Open(RoomType room = RoomType::Hall) {
        Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UISpeedUp, framework::UserData(room));
        Frames(10);
        return dynamic_cast<Moru::UISpeedUp*>(Form(UIFormId::UISpeedUp));
    }
    // Cards that have been put away can stay in propList as inactive objects, so only active ones
    // are listed.
    static std::vector<int> CardIds(Moru::UISpeedUp* form) {
        std::vector<int> ids;
        for (auto& p : form->propList)
            if (p && p->gameObject()->IsActiveSelf()) ids.push_back(p->ItemId);
        return ids;
    }
    static engine::GameObject* UseButton(Moru::UISpeedUp* form, int id) {
        for (auto& p : form->propList)
            if (p && p->ItemId == id) return p->gameObject()->FindChild(Moru::UIProp::kUse.path);
        ADD_FAILURE() << "no card of item " << id;
        return nullptr;
    }
};

TEST_F(SpeedUpTest, OneKeyCostsADiamondPerWholeMinuteLeft) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    struct Case {
        double left;
        int price;
    };
    // The price is the seconds left divided by 60 and rounded down: 59 gives 0, 61 gives 1, and
    // 3599 gives 59 rather than 60.
    for (const Case& c : {Case{59, 0}, Case{61, 1}, Case{3599, 59}}) {
        SCOPED_TRACE(c.left);
        // Level 21 grants no diamonds of its own.
        Hall().SetLevelNum(21);
        // A finished case leaves the hall in UpgradeFinish, so the state is put back before the
        // form is opened again.
        Hall().roomState = RoomState::Upgrading;
        SetLeft(c.left);
        Moru::UISpeedUp* form = Open();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/OneKey/Text")), std::to_string(c.price));
        const int diamonds = bag.GetDiamond();
        driver->Click(form, "BG/OneKey/Button");
        Frames(30);
        EXPECT_EQ(bag.GetDiamond(), diamonds - c.price);
        EXPECT_EQ(Hall().levelNum(), 22);
        EXPECT_EQ(Hall().roomState, RoomState::UpgradeFinish);
        EXPECT_EQ(Form(UIFormId::UISpeedUp), nullptr);
    }
}

TEST_F(SpeedUpTest, OneKeyWithTooFewDiamondsSpendsNothing) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    bag.UseItem(412, bag.GetDiamond());
    // The 5000 seconds left would cost 83 diamonds, against a balance of none.
    Moru::UISpeedUp* form = Open();
    ASSERT_NE(form, nullptr);
    driver->Click(form, "BG/OneKey/Button");
    EXPECT_TRUE(TipShows("25103"));
    EXPECT_EQ(Hall().roomState, RoomState::Upgrading);
    EXPECT_NE(Form(UIFormId::UISpeedUp), nullptr);
}

TEST_F(SpeedUpTest, ACardUsesOneItemOrAsksHowMany) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    bag.AddItem(101, 10, true);
    bag.AddItem(100, 11, true);
    Moru::UISpeedUp* form = Open();
    ASSERT_NE(form, nullptr);
    // Ten or fewer: one at once.
    double left = Left();
    driver->Click(UseButton(form, 101));
    EXPECT_NEAR(Left(), left - 300, 1.0);
    EXPECT_EQ(bag.GetNum(101), "9");
    EXPECT_EQ(UiDriver::TextOf(UseButton(form, 101)->parent()->FindChild("NumText")), "x9");
    // Eleven with more than three items' time left: the picker, capped at the time left.
    left = Left();
    driver->Click(UseButton(form, 100));
    Frames(10);
    const ProbeForm::Opening* picker = ProbeForm::Last("UIUseTips");
    ASSERT_NE(picker, nullptr);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
    // assertion below can report it.
    const auto* data = std::any_cast<Moru::UIUseTipsData>(&picker->data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->itemId, 100);
    // About 4700 seconds remain after the first item, so the cap is 4700 / 60 = 78, rounded down.
    EXPECT_EQ(data->maxNum, int(left) / 60);
    EXPECT_NEAR(Left(), left, 1.0);
    EXPECT_EQ(bag.GetNum(100), "11");
    // The picker's confirmation uses the count chosen.
    data->callBack(4);
    // Four items of 60 s take off 240 s, and 11 - 4 leaves 7 in the bag.
    EXPECT_NEAR(Left(), left - 240, 1.0);
    EXPECT_EQ(bag.GetNum(100), "7");
    // With no more than three items' time left, one at once again.
    SetLeft(150);
    driver->Click(UseButton(form, 100));
    EXPECT_EQ(bag.GetNum(100), "6");
}

TEST_F(SpeedUpTest, TheLastItemsCardSlidesAwayAndTheOthersKeepTheirOrder) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    bag.AddItem(102, 2, true);
    bag.AddItem(100, 3, true);
    bag.AddItem(101, 1, true);
    Moru::UISpeedUp* form = Open();
    ASSERT_NE(form, nullptr);
    // The items were added as 102, 100, 101, so this ascending order does not come from the order
    // of adding.
    EXPECT_EQ(CardIds(form), (std::vector<int>{100, 101, 102}));
    driver->Click(UseButton(form, 101));
    // Gives the used-up card time to slide out and become inactive, which is what drops it from
    // CardIds.
    Frames(40);
    EXPECT_EQ(CardIds(form), (std::vector<int>{100, 102}));
    EXPECT_EQ(bag.GetNum(100), "3");
}

TEST_F(SpeedUpTest, OnlyItsOwnRoomsFinishClosesTheForm) {
    Start();
    Moru::SaveBagMgr::Instance().AddItem(102, 3, true);
    Moru::UISpeedUp* form = Open();
    ASSERT_NE(form, nullptr);
    World().roomQueen.roomState = RoomState::DigFinish;
    // Announces a finish for the queen's room while the form is open for the hall, so the form
    // must stay.
    Timer().RoomLvUpFinish(RoomType::Queen);
    Frames(30);
    EXPECT_NE(Form(UIFormId::UISpeedUp), nullptr);
    // Items can push the end into the past; the map's timer then finishes it.
    driver->Click(UseButton(form, 102));
    driver->Click(UseButton(form, 102));
    driver->Click(UseButton(form, 102));
    // Three items of 1800 s take 5400 s from about 5000, leaving the finish some 400 s in the
    // past.
    EXPECT_LT(Left(), 0);
    Seconds(3.f);
    EXPECT_EQ(Hall().levelNum(), 21);
    EXPECT_EQ(Form(UIFormId::UISpeedUp), nullptr);
}

TEST_F(SpeedUpTest, OpenedWithoutARoomItClosesItself) {
    Start();
    // Calls the manager directly because the Open helper would pass the hall as the default room.
    Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UISpeedUp);
    Frames(30);
    EXPECT_EQ(Form(UIFormId::UISpeedUp), nullptr);
}

} // namespace
} // namespace uitest

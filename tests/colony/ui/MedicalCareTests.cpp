/*
 * Wounded soldiers are admitted to a medical room in a started colony, then the care form is
 * opened and judged by what its entries show and what its buttons take from the bag.
 * StartWithWounded sets up both sides and leaves the form in a shared pointer, so a test that
 * reads the form calls it first. The row arithmetic is checked on its own, with no colony started.
 */
#include <string>

#include "ColonyUiTest.h"
#include "colony/rooms/RoomMedicalSystem.h"
#include "colony/ui/UIMedicalCare.h"
#include "save/records/SaveFightData.h"
#include "shell/forms/GameUIMgr.h"

namespace uitest {
namespace {

using Moru::UIFormId;

class MedicalCareTest : public ColonyUiTest {
protected:
    // A medical room with `beds` beds and `wounded` melee soldiers admitted for 60 s each.
    void StartWithWounded(int beds, int wounded) {
        Prepare(false);
        StartColony();
        World().roomMedicalData.count = beds;
        auto& soldiers = Moru::SavePlayerMgr::Instance().GetSholdierData();
        auto* room = Moru::RoomMedicalSystem::Existing();
        ASSERT_NE(room, nullptr);
        for (int i = 0; i < wounded; ++i) {
            auto s = std::make_shared<Moru::SaveShortAntData>();
            s->starNum = i % 3;
            // The saved list and the room get the same record, so both refer to one soldier.
            soldiers.shortInjuredAntLst.push_back(s);
            room->ProduceInjuredAnt(s, 60.0);
        }
        Moru::GameUIMgr::Instance()->OpenUI(UIFormId::UIMedicalCare);
        Frames(10);
        form = dynamic_cast<Moru::UIMedicalCare*>(Form(UIFormId::UIMedicalCare));
        ASSERT_NE(form, nullptr);
    }
    Moru::UIMedicalCare* form = nullptr;
};

TEST_F(MedicalCareTest, TwoBedsAndFiveWoundedShowFiveEntriesTwoWithBars) {
    StartWithWounded(2, 5);
    ASSERT_EQ(form->antList.size(), 5u);
    int onBed = 0, waiting = 0;
    for (auto& entry : form->antList) {
        // Shown counts as 0 or 1, so these sums are the numbers of visible bars and waiting
        // labels.
        onBed += UiDriver::Shown(entry->inCure.Get());
        waiting += UiDriver::Shown(entry->textObject.Get());
    }
    EXPECT_EQ(onBed, 2);
    EXPECT_EQ(waiting, 3);
    EXPECT_TRUE(UiDriver::Shown(form->antList[0]->inCure.Get()));
    EXPECT_TRUE(UiDriver::Shown(form->antList[1]->inCure.Get()));
    // The bar empties as the cure runs out; the time reads the whole seconds left, rounded up.
    Seconds(0.5f);
    EXPECT_EQ(UiDriver::TextOf(form->antList[0]->timeText->gameObject()), "01:00");
    EXPECT_NEAR(form->antList[0]->proImg->fill(), 59.5f / 60.f, 0.01f);
    // The two waits make 59.95 s; the frames run since admission, ten of them while the form
    // opened, carry the cure past its 60 s.
    Seconds(59.45f);
    Frames(1); // the form shows what the room counted on the frame before
    EXPECT_EQ(UiDriver::TextOf(form->antList[0]->timeText->gameObject()), "00:00");
}

TEST_F(MedicalCareTest, TheGridGrowsARowForEveryFiveEntriesPastFifteen) {
    // Rows are the entries past fifteen divided by five, rounded up: 21 is six over, which gives
    // two.
    const std::pair<int, int> cases[] = {{0, 0}, {15, 0}, {16, 1}, {20, 1}, {21, 2}, {25, 2}, {26, 3}};
    for (auto [entries, rows] : cases)
        EXPECT_EQ(Moru::UIMedicalCare::ExtraRows(entries), rows) << entries;
}

TEST_F(MedicalCareTest, WithNobodyInCareTheSpeedUpsTakeNothing) {
    StartWithWounded(2, 0);
    auto& bag = Moru::SaveBagMgr::Instance();
    // Stock both currencies first, so an unchanged balance can't come from an empty bag.
    bag.AddItem(412, 100, true);
    bag.AddMeat(Moru::IdleNum("1_2"), true);
    const int diamonds = bag.GetDiamond();
    const Moru::IdleNum meat = bag.GetMeat();
    driver->Click(form, "BG/masonryBtn");
    driver->Click(form, "BG/Button");
    EXPECT_EQ(bag.GetDiamond(), diamonds);
    EXPECT_EQ(bag.GetMeat(), meat);
}

// With exactly the price cure-all succeeds and leaves no diamonds; one fewer changes nothing.
TEST_F(MedicalCareTest, CureAllPaysExactlyItsDiamonds) {
    StartWithWounded(2, 3);
    auto& bag = Moru::SaveBagMgr::Instance();
    // Item 412 is the diamonds. Emptying them first makes the next balance exactly one below the
    // price, whatever the colony started with.
    bag.UseItem(412, bag.GetDiamond());
    bag.AddItem(412, form->diamond - 1, true);
    driver->Click(form, "BG/masonryBtn");
    EXPECT_TRUE(TipShows("25103"));
    EXPECT_EQ(bag.GetDiamond(), form->diamond - 1);
    // This brings the balance level with the price, so the second click proves that equality is
    // enough.
    bag.AddItem(412, 1, true);
    driver->Click(form, "BG/masonryBtn");
    EXPECT_EQ(bag.GetDiamond(), 0);
}

} // namespace
} // namespace uitest

// The blind box run's rules on the real prize table, and its form through the driver.
#include "BlindBoxTestSupport.h"

#include <algorithm>

#include "core/Format.h"
#include "events/MetaEvents.h"
#include "formulas/EquationUtility.h"
#include "meta/redpoints/RedPoint.h"
#include "tables/managers/PlainTableMgrs.h"

namespace blindboxtest {
namespace {

// Follows one run record through refused build, build, play, daily clear and refused rebuild. Two
// things hold a build back here: points still held, and cells that already exist.
TEST_F(BlindBoxTest, ARunIsBuiltFromTheTableKeptWhilePointsAreHeldAndClearedDaily) {
    Start();
    auto& box = Box();
    // Emptied by hand so that the points alone decide the next build. With cells present it would
    // change nothing whatever the points are, as the end of this test shows.
    box.blindBoxInfos.clear();
    SetPoints(3);
    Runs().InitBlindBoxData();
    EXPECT_TRUE(box.blindBoxInfos.empty()) << "a build while points are held changes nothing";
    SetPoints(0);
    Runs().InitBlindBoxData();
    ASSERT_EQ(box.blindBoxInfos.size(), 25u);
    ASSERT_EQ(box.rewardInfos.size(), 25u);
    // The rows lie in id order, so the row with BoxId n is at index n - 1: index 0 is row 1, the
    // big reward's row, and index 24 is row 25.
    EXPECT_EQ(box.rewardInfos[0]->BoxType, 2);
    EXPECT_EQ(box.rewardInfos[24]->BoxId, 25);
    EXPECT_EQ(box.curDigLayer, 1);
    for (const auto& cell : box.blindBoxInfos)
        EXPECT_EQ(cell->boxState, BoxState::None);

    // A run in progress on layer 3, then the daily clear.
    box.curDigLayer = 3;
    // The choice is written straight into the record, so that the clear has a flag to drop and an
    // item id to put back to -1.
    box.isSelectBigReward = true;
    box.bigReward->ItemId = 412;
    // Inside reads the weights and won marks as they are now, so it has to run after the build.
    // Prize row and cell are independent: row index 3 is won here by the cell at index 4.
    Script({Inside(3)});
    Runs().DigReward(4);
    SetPoints(9);
    // The counter is created before the clear, because it has to be listening when the event is
    // raised.
    shoptest::EventCount<Moru::BlindBoxEventArgs> events;
    Runs().ClearBlindBoxData();
    Frames(2);
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(box.curDigLayer, 1);
    EXPECT_EQ(box.openBoxNum, 0);
    EXPECT_FALSE(box.isSelectBigReward);
    EXPECT_EQ(box.bigReward->ItemId, -1);
    for (const auto& cell : box.blindBoxInfos)
        EXPECT_EQ(cell->boxState, BoxState::None);
    for (const auto& row : box.rewardInfos)
        EXPECT_FALSE(row->isHave);
    // An assert rather than an expect: without an event, reading seen[0] below would go past the
    // end of the list.
    ASSERT_EQ(events.count, 1);
    EXPECT_EQ(events.seen[0]->actionId, 9999);
    // The cells remain, so the build that follows changes nothing.
    box.curDigLayer = 2;
    // The layer 2 set above is a marker. It survives only if this call leaves the record alone.
    Runs().InitBlindBoxData();
    EXPECT_EQ(box.curDigLayer, 2);
}

// The doubling depends on three things: the number of openings in the layer, whether the exit hole
// was found, and whether the weight was doubled already. Each dig below varies one of them.
TEST_F(BlindBoxTest, TheBigRewardDoublesOnceFromTheFourteenthOpeningAndTheNextLayerUndoesIt) {
    StartRun();
    auto& box = Box();
    // The reference comes from the table row, because the doubling is applied to the run record's
    // own BoxRatio and the table keeps its value.
    const float table = Moru::TableManagers::RowOf<Moru::Rows::DRBlindBoxReward>(1)->RewardRatio();
    // With no scripted draws every dig takes its number from the seeded stream. Which prize comes
    // out does not matter here, only the weight of row 1.
    Script({}, 11);
    // A dig raises the count by one, so 12 before the call makes this the 13th opening, the last
    // one without the doubling.
    box.openBoxNum = 12;
    Runs().DigReward(0);
    EXPECT_FLOAT_EQ(box.rewardInfos[0]->BoxRatio, table) << "the 13th opening";
    // The draw before may have hit the big reward row and set this flag, which would hold the
    // doubling back. Clearing it leaves the count as the only condition.
    box.isHavaBigReward = false;
    Runs().DigReward(1);
    EXPECT_FLOAT_EQ(box.rewardInfos[0]->BoxRatio, 2 * table) << "the 14th opening, no exit hole yet";
    box.isHavaBigReward = false;
    Runs().DigReward(2);
    EXPECT_FLOAT_EQ(box.rewardInfos[0]->BoxRatio, 2 * table) << "the 15th does not double again";
    // Moving to the next layer restores the weight and restarts the count, so the doubling can be
    // earned again there.
    Runs().NextBlindBoxData();
    EXPECT_FLOAT_EQ(box.rewardInfos[0]->BoxRatio, table);
    EXPECT_EQ(box.openBoxNum, 0);
    // With the exit hole already found the weight is left alone.
    box.openBoxNum = 14;
    // The dig makes this the 15th opening, late enough to double, and the weight is still the
    // table's. The flag is therefore the one thing that can keep it unchanged.
    box.isHavaBigReward = true;
    Runs().DigReward(3);
    EXPECT_FLOAT_EQ(box.rewardInfos[0]->BoxRatio, table);
}

// Each dig is steered to a chosen row by a scripted draw, and the cells at index 0 to 4 are used
// once each so that no earlier result is overwritten.
TEST_F(BlindBoxTest, TheDrawTakesARowWhileWeightIsLeftSkipsOtherKindsAndPaysOutputByTheMinute) {
    StartRun();
    auto& box = Box();
    // The big reward is filled in by hand, since no option is picked through the form here. The
    // exit hole further down copies these values.
    box.bigReward->ItemId = 412;
    box.bigReward->ItemType = 1;
    box.bigReward->ItemNum = "100";
    // At the very top of the total the last row is still taken, never "no prize".
    Script({1.0});
    // A draw of 1.0 lies just outside the source's usual range [0, 1). Scaled by the total it
    // equals the full sum of the weights, where a search for a row could run past the last one.
    auto top = Runs().DigReward(0);
    EXPECT_EQ(top->ItemId, 2002) << "row 25 pays ice output";
    EXPECT_EQ(top->boxState, BoxState::Unlock);
    EXPECT_TRUE(box.rewardInfos[24]->isHave);

    // A row of another kind passes the draw on to the next unwon row.
    box.rewardInfos[2]->BoxType = 4;
    // Inside looks at weight and won mark but not at the kind, so the changed row still has its
    // share of the range and the draw really lands in it.
    Script({Inside(2)});
    auto next = Runs().DigReward(1);
    EXPECT_EQ(next->ItemId, 410) << "row 4 pays plant output";
    // The row that was passed over is not marked as won, so its weight still counts in the total
    // for later draws.
    EXPECT_FALSE(box.rewardInfos[2]->isHave);
    EXPECT_TRUE(box.rewardInfos[3]->isHave);

    // Time-of-output: n minutes of the colony's rate, at least 1 when the rate is zero.
    EXPECT_EQ(next->ItemNum.value_or(""), Moru::SaveBlindBoxMgr::OutputAmount(2010, 2, true));
    // The rate is per second, hence the factor 60: a rate of 3 for 2 minutes gives 3 * 2 * 60 =
    // 360.
    const Moru::IdleNum plant = Moru::EquationUtility::GetOfflineFoodNum() * 2 * 60;
    EXPECT_EQ(*next->ItemNum,
              (plant == Moru::IdleNum::zero() ? Moru::IdleNum::One() : plant).ToStringFormat());
    Script({Inside(18)});
    auto fire = Runs().DigReward(2);
    EXPECT_EQ(fire->ItemId, 2001);
    EXPECT_EQ(*fire->ItemNum, Moru::IdleNum::One().ToStringFormat()) << "no fire mine yet: rate 0 pays 1";
    EXPECT_EQ(Moru::SaveBlindBoxMgr::OutputAmount(2012, 5, false), Moru::IdleNum::zero().ToStringFormat());

    // The big reward row makes the exit hole with the chosen prize.
    Script({Inside(0)});
    auto exit = Runs().DigReward(3);
    EXPECT_EQ(exit->boxState, BoxState::BigReward);
    EXPECT_EQ(exit->ItemId, 412);
    EXPECT_EQ(*exit->ItemNum, "100");
    EXPECT_TRUE(box.isHavaBigReward);

    // Every row won: nothing is left, the cell becomes an exit hole without a prize.
    for (auto& row : box.rewardInfos)
        row->isHave = true;
    // With every row won the total weight is 0, so Inside could not be used here: it would divide
    // by zero. No draw is scripted for this dig.
    auto none = Runs().DigReward(4);
    EXPECT_EQ(none->boxState, BoxState::BigReward);
    EXPECT_EQ(none->ItemId, -1);
    EXPECT_FALSE(none->ItemNum.has_value());
    // Five digs, five openings: the dig that found no prize is counted like the others.
    EXPECT_EQ(box.openBoxNum, 5);
}

// Draws without replacement: a won row leaves the total, so the remaining rows share the whole
// range and the last one is certain to come.
TEST_F(BlindBoxTest, AnyDrawWhileWeightIsLeftPays) {
    StartRun();
    // The big reward must be set, because its row hands out this item id. Left at -1, the exit
    // hole would look like a draw without a prize.
    Box().bigReward->ItemId = 412;
    Box().bigReward->ItemType = 1;
    Script({}, 2026);
    // With every weight positive, 25 draws win the 25 rows one by one, each paying.
    for (size_t i = 0; i < 25; ++i) {
        auto prize = Runs().DigReward(i);
        ASSERT_NE(prize, nullptr);
        EXPECT_NE(prize->ItemId, -1) << "draw " << i;
    }
    // 25 draws for 25 rows leave no room for a repeat: if a row were taken twice, another would
    // still be unwon here.
    for (const auto& row : Box().rewardInfos)
        EXPECT_TRUE(row->isHave) << "row " << row->BoxId;
}

TEST_F(BlindBoxTest, DiggingSpendsTwoPointsOnlyOnceABigRewardIsChosen) {
    Start();
    auto* form = OpenBox();
    ASSERT_NE(form, nullptr);
    // The points are given after the form has opened, because a run is not built while points are
    // held.
    SetPoints(5);
    // Cells are named from 1 in the form and stored from 0 in the record, so cell 7 is
    // blindBoxInfos[6]. Five points would pay for two digs, so only the missing choice stops this
    // one.
    driver->Click(CellObj(form, 7));
    EXPECT_TRUE(TipShows("51149"));
    EXPECT_EQ(Points(), 5);

    // Layer 1 offers row 1's options; the first is 100 diamonds.
    Choose(form, 1);
    ASSERT_TRUE(Box().isSelectBigReward);
    EXPECT_EQ(Box().bigReward->ItemId, 412);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/Content/Top/BigReward/Button/Item/Text")), "100");
    // The button does nothing once a big reward is chosen.
    Tap(form, "BG/Content/Top/BigReward/Button");
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/BlindBoxSelectPanel")));

    // One point short of the price of two. The refusal must leave both the point and the cell as
    // they were.
    SetPoints(1);
    driver->Click(CellObj(form, 7));
    EXPECT_TRUE(TipShows("51150"));
    EXPECT_EQ(Points(), 1);
    EXPECT_EQ(Box().blindBoxInfos[6]->boxState, BoxState::None);

    SetPoints(2);
    OnlyLeft(1); // 10 diamonds
    const int diamonds = Held(412);
    driver->Click(CellObj(form, 7));
    // The price is taken at the click, while the prize is checked only after the cell's opening
    // has run its course.
    EXPECT_EQ(Points(), 0);
    Settle();
    EXPECT_EQ(Box().blindBoxInfos[6]->boxState, BoxState::Unlock);
    EXPECT_EQ(Held(412), diamonds + 10);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/Content/Top/Tip/CurPoint/Text")),
              Moru::FormTips::Text("51147") + "0");

    // An award-row prize pays its own kind by the amount shown: 20 diamonds.
    SetPoints(2);
    // This also marks row index 1 as won again and frees row index 5. Cell 8 is used because cell
    // 7 is open by now.
    OnlyLeft(5);
    driver->Click(CellObj(form, 8));
    // Half-way through the show, since the amount is read while the prize is still on the cell.
    // Settle then lets the rest finish.
    Seconds(0.8f);
    EXPECT_EQ(UiDriver::TextOf(CellObj(form, 8)->FindChild("Icon/Text")), "20") << "shown while it shows";
    Settle();
    // 10 from the first dig and 20 from this one, counted from the stock before both.
    EXPECT_EQ(Held(412), diamonds + 30);
}

TEST_F(BlindBoxTest, BombsOpenTheirCellsForFreeAndThePickGivesPointsBack) {
    // The cells form five rows of five, and neighbours come in the order up, down, left, right.
    // Cell 10 ends its row, so it has 5, 15 and 9 but not 11, which starts the next row.
    EXPECT_EQ(Moru::UIBlindBox::Neighbours(1), (std::vector<int>{6, 2}));
    EXPECT_EQ(Moru::UIBlindBox::Neighbours(25), (std::vector<int>{20, 24}));
    EXPECT_EQ(Moru::UIBlindBox::Neighbours(10), (std::vector<int>{5, 15, 9}));
    EXPECT_EQ(Moru::UIBlindBox::Neighbours(13), (std::vector<int>{8, 18, 12, 14}));
    Start();
    auto* form = OpenBox();
    Choose(form, 1);
    auto* box = Form456();
    ASSERT_NE(box, nullptr);
    // Cell 5 is open already: the golden bomb in 10 leaves it and opens 15 and 9.
    Box().blindBoxInfos[4]->boxState = BoxState::Unlock;
    // The id 77 is a marker: digging the cell again would replace it.
    Box().blindBoxInfos[4]->ItemId = 77;
    Script({}, 5);
    SetPoints(0);
    // The special award is called directly, so no draw has to produce it: the first number picks
    // the award, the second is the cell it starts from. With 0 points, any price would show.
    box->GetSpecialAward(1, 10);
    Settle();
    EXPECT_EQ(Box().blindBoxInfos[4]->ItemId, 77);
    EXPECT_NE(Box().blindBoxInfos[14]->boxState, BoxState::None);
    EXPECT_NE(Box().blindBoxInfos[8]->boxState, BoxState::None);
    // Cells 15 and 9 count as openings. Cell 5 was open before, and the centre cell 10 is not dug
    // by this call.
    EXPECT_EQ(Box().openBoxNum, 2);

    // The pick: two points, and the label says so at once.
    SetPoints(3);
    box->GetSpecialAward(3, 1);
    EXPECT_EQ(Points(), 5);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/Content/Top/Tip/CurPoint/Text")),
              Moru::FormTips::Text("51147") + "5");

    // A bomb with no closed cell left does nothing.
    for (auto& cell : Box().blindBoxInfos)
        cell->boxState = BoxState::Unlock;
    const int opened = Box().openBoxNum;
    box->GetSpecialAward(2, 1);
    Settle();
    EXPECT_EQ(Box().openBoxNum, opened);
}

TEST_F(BlindBoxTest, TheChoiceComesFromTheSecondRowOnEveryFifthLayerAndNeedsATapAndThreeOptions) {
    // Options are separated by | and written as item#amount. The edit comes before Start, so that
    // the colony starts on the changed row.
    EditCells("BlindBoxSpecialReward", 1, {{"SpeicalReward", "412#100|420#3|2012#5"}});
    Start();
    auto* form = OpenBox();
    auto* panel = Form456()->blindBoxSelectPanel.Get();
    // A function rather than a stored reference, because the list is read again for each layer.
    const auto firstOption = [&] { return panel->blindBoxInfos.at(0)->ItemNum.value_or(""); };
    // Layers 1, 4 and 6 take the first row, whose first option is 100. Layers 5 and 10 divide by
    // five and take the second, with 300.
    for (int layer : {1, 4, 5, 6, 10}) {
        Box().curDigLayer = layer;
        Tap(form, "BG/Content/Top/BigReward/Button");
        ASSERT_EQ(panel->blindBoxInfos.size(), 3u);
        EXPECT_EQ(firstOption(), layer % 5 == 0 ? "300" : "100") << "layer " << layer;
        Tap(form, std::string(kSelect) + "PayBtn");
        EXPECT_TRUE(TipShows("51149")) << "confirming without a tapped option";
        EXPECT_FALSE(Box().isSelectBigReward);
        // A refused confirm leaves the panel open, so it is closed here and the next layer's tap
        // starts from a closed one.
        panel->OnClose();
        Frames(2);
    }
    // A time-of-output option of a mine not dug yet offers zero.
    Box().curDigLayer = 1;
    Tap(form, "BG/Content/Top/BigReward/Button");
    EXPECT_EQ(panel->blindBoxInfos[2]->ItemId, 2001);
    // The offer shows the plain zero, without the minimum of 1 that a dug prize gets.
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, std::string(kSelect) + "Content/Select/Reward3/Text")),
              "0");
    Tap(form, std::string(kSelect) + "Content/Select/Reward2");
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(form, std::string(kSelect) + "Content/Select/Reward2/Bg")));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, std::string(kSelect) + "Content/Select/Reward1/Bg")));
    Tap(form, std::string(kSelect) + "PayBtn");
    EXPECT_TRUE(Box().isSelectBigReward);
    EXPECT_EQ(Box().bigReward->ItemId, 420);
}

TEST_F(BlindBoxTest, ASpecialRowWithoutThreeOptionsConfirmsNothing) {
    // The second entry has no amount and is left out, so one option remains instead of two.
    EditCells("BlindBoxSpecialReward", 1, {{"SpeicalReward", "412#100|420"}});
    Start();
    auto* form = OpenBox();
    Tap(form, "BG/Content/Top/BigReward/Button");
    EXPECT_EQ(Form456()->blindBoxSelectPanel->blindBoxInfos.size(), 1u);
    // The option is tapped first, so that the confirm cannot fail for want of a tap and the number
    // of options is what stops it.
    Tap(form, std::string(kSelect) + "Content/Select/Reward1");
    Tap(form, std::string(kSelect) + "PayBtn");
    EXPECT_FALSE(Box().isSelectBigReward);
}

TEST_F(BlindBoxTest, AClaimedDigTaskPaysItsPointsWithoutAPopupAndShowsItsMark) {
    Start();
    auto* form = OpenBox();
    ASSERT_FALSE(DigTasks().empty());
    auto task = DigTasks().front();
    // Completed by hand before the panel is opened, so that its first shown row already offers the
    // claim.
    task->taskState = Moru::TaskState::Complete;
    SetPoints(0);
    Tap(form, "BG/Content/TaskBtn");
    auto* rows = UiDriver::Find(form, kTaskRows);
    ASSERT_NE(rows, nullptr);
    engine::GameObject* row = nullptr;
    // Hidden children are skipped, so the row found is the first one the player sees.
    for (size_t i = 0; i < rows->ChildCount(); ++i)
        if (rows->Child(i)->IsActiveSelf()) {
            row = rows->Child(i);
            break;
        }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(UiDriver::TextOf(row->FindChild("Button/btntips")), Moru::FormTips::Text("36000"));
    EXPECT_EQ(UiDriver::TextOf(row->FindChild("TaskInfo/Point")), Moru::FormTips::Text("51114") + "\uFF1A10");
    shoptest::EventCount<Moru::BlindBoxEventArgs> events;
    driver->Click(row->FindChild("Button"));
    EXPECT_EQ(Points(), 10);
    const auto tips = Tips();
    EXPECT_NE(std::find(tips.begin(), tips.end(), Moru::Format(Moru::FormTips::Text("51200"), "10")),
              tips.end());
    EXPECT_EQ(Form(UIFormId::UIReward), nullptr) << "no reward popup";
    ASSERT_GE(events.count, 1);
    EXPECT_EQ(events.seen[0]->actionId, 0);
    // The same row object is read after the claim: the row stays in place and swaps its button for
    // the finish mark.
    EXPECT_FALSE(UiDriver::Shown(row->FindChild("Button")));
    EXPECT_TRUE(UiDriver::Shown(row->FindChild("FinishIcon")));
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/Content/Top/Tip/CurPoint/Text")),
              Moru::FormTips::Text("51147") + "10");
}

TEST_F(BlindBoxTest, AnOpenTaskGoesWhereItIsDoneOrWaitsWhenItCannot) {
    Start();
    auto* form = OpenBox();
    Tap(form, "BG/Content/TaskBtn");
    auto* rows = UiDriver::Find(form, kTaskRows);
    std::vector<engine::GameObject*> shown;
    // If the list is not found the loop is skipped, and the size check below reports it instead of
    // a null access.
    for (size_t i = 0; rows && i < rows->ChildCount(); ++i)
        if (rows->Child(i)->IsActiveSelf()) shown.push_back(rows->Child(i));
    ASSERT_GE(shown.size(), 2u);
    // Collecting hall food cannot be jumped to: its button only says it runs.
    EXPECT_EQ(UiDriver::TextOf(shown[0]->FindChild("Button/btntips")), Moru::FormTips::Text("36193"));
    driver->Click(shown[0]->FindChild("Button"));
    // Time enough for a jump to close the form, if the tap had started one.
    Frames(10);
    EXPECT_NE(Form(UIFormId::UIBlindBox), nullptr);
    // Hatching leads to the queen's room, and the blind box closes behind.
    EXPECT_EQ(UiDriver::TextOf(shown[1]->FindChild("Button/btntips")), Moru::FormTips::Text("36001"));
    driver->Click(shown[1]->FindChild("Button"));
    Frames(30);
    EXPECT_EQ(Form(UIFormId::UIBlindBox), nullptr);
    EXPECT_FALSE(TipShows("36351"));
}

TEST_F(BlindBoxTest, ClosingTheFormAsksForTheWarBadge) {
    Start();
    Unlock(Moru::SystemType::War);
    Unlock(Moru::SystemType::DigMine);
    auto* form = OpenBox();
    // Hidden after the form has opened, so that a badge seen at the end was set by the closing and
    // not by the unlocks or the opening.
    Moru::RedPointMgr::Instance().SetState("war", "", Moru::RedPointState::Hide, 0);
    Tap(form, "BG/Content/Top/CloseBtn");
    Frames(20);
    EXPECT_EQ(Form(UIFormId::UIBlindBox), nullptr);
    EXPECT_EQ(Moru::RedPointMgr::Instance().GetState("war", ""), Moru::RedPointState::Show);
}

// The controls start hidden in every build; shown by hand, they work only in a developer
// build.
TEST_F(BlindBoxTest, TheDeveloperControlsWorkOnlyInADeveloperBuild) {
    Start();
    auto* form = OpenBox();
    auto* points = UiDriver::Find(form, "BG/Button");
    auto* count = UiDriver::Find(form, "BG/Add");
    EXPECT_FALSE(UiDriver::Shown(points));
    EXPECT_FALSE(UiDriver::Shown(count));
    points->SetActive(true);
    count->SetActive(true);
    // Starting from 0 makes the two builds easy to tell apart: the tap gives 100 points in a
    // developer build and nothing otherwise.
    SetPoints(0);
    driver->Click(points);
    driver->Click(count);
#if ANT_DEVELOPER_TOOLS
    EXPECT_EQ(Points(), 100);
    EXPECT_EQ(UiDriver::TextOf(count->FindChild("Text")), "+1:1");
#else
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(UiDriver::TextOf(count->FindChild("Text")), "+1:0");
#endif
}

} // namespace
} // namespace blindboxtest
